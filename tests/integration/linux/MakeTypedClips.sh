#!/bin/sh
# The clips of TypedRealEngineTest, made with ffmpeg into directory $1:
#   clip.mp4       2 s of a test picture (MPEG-4 part 2) and a tone (AAC)
#   two-audio.mp4  the same picture with two tones, English and French
#   notes.mp4      a text file under a media file's name
set -e
out=$1
mkdir -p "$out"
make() { ffmpeg -hide_banner -loglevel error -y "$@"; }
make -f lavfi -i testsrc=duration=2:size=160x120:rate=25 -f lavfi -i sine=frequency=440:duration=2 \
  -c:v mpeg4 -c:a aac -metadata title="Test picture" "$out/clip.mp4"
make -f lavfi -i testsrc=duration=2:size=160x120:rate=25 -f lavfi -i sine=frequency=440:duration=2 \
  -f lavfi -i sine=frequency=880:duration=2 -map 0:v -map 1:a -map 2:a -c:v mpeg4 -c:a aac \
  -metadata:s:a:0 language=eng -metadata:s:a:1 language=fra "$out/two-audio.mp4"
printf 'Not a media file, only notes.\n' >"$out/notes.mp4"
