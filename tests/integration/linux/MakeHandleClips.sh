#!/bin/sh
# The clips of HandlesRealEngineTest, made with ffmpeg into directory $1:
#   bars.y4m  2 s at 25 frames a second, 160x120, red on the left half and
#             blue on the right, uncompressed (4:2:0)
set -e
out=$1
mkdir -p "$out"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0xFF0000:size=80x120:rate=25:duration=2[left];color=c=0x0000FF:size=80x120:rate=25:duration=2[right];[left][right]hstack" \
  -pix_fmt yuv420p "$out/bars.y4m"
# broken.avi: 2 s of a test picture (Motion JPEG) without its index, which
# makes the engine ask whether to fix it
ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=duration=2:size=160x120:rate=25 \
  -c:v mjpeg "$out/indexed.avi"
index=$(grep -obUa idx1 "$out/indexed.avi" | tail -n 1 | cut -d: -f1)
head -c "$index" "$out/indexed.avi" >"$out/broken.avi"
rm "$out/indexed.avi"
