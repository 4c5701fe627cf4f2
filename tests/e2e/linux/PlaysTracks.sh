#!/usr/bin/env bash
# DemoCorvane switches tracks with the real engine: an mkv with two audio
# tracks (the second half as loud) and a subtitle track plays its first
# audio track and no subtitles; B plays the second track, V shows the
# subtitles and V again hides them; a subtitle file dropped on the video
# shows. S saves the picture in the user's pictures folder.
# Usage: PlaysTracks.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe> <DropFiles>
source "$(dirname "$0")/../lib/linux-player.sh"
drop_files=$6

command -v ffmpeg >/dev/null || fail "ffmpeg is missing; run tools/setup"
mkdir -p "$work/clips"
# A cue every second, so one starts soon after the track is chosen.
for ((i = 0; i < 60; i++)); do
  printf '%d\n00:%02d:%02d,000 --> 00:%02d:%02d,900\nSUBTITLES HERE\n\n' $((i + 1)) \
    $((i / 60)) $((i % 60)) $((i / 60)) $((i % 60))
done >"$work/clips/cues.srt"
clip="$work/clips/tracks.mkv"
ffmpeg -v error -f lavfi -i "color=c=black:size=320x240:rate=25:duration=60,format=yuv420p" \
  -f lavfi -i "sine=frequency=440:duration=60" -f lavfi -i "sine=frequency=880:duration=60" \
  -i "$work/clips/cues.srt" -map 0 -map 1 -map 2 -map 3 -filter:a:1 volume=0.5 \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -c:s srt \
  -metadata:s:a:0 language=eng -metadata:s:a:1 language=ger -metadata:s:s:0 language=eng "$clip" ||
  fail "ffmpeg could not make the clip"

# Text on the black picture: some bright pixels in the lower third of the
# client area, where the engine puts subtitles (the keys' texts are at the top).
subtitles_show() {
  local top=$((client_y + client_height * 2 / 3)) height=$((client_height / 3))
  import -window root -crop "${client_width}x$height+$client_x+$top" +repage "$work/bottom.png"
  [ "$(convert "$work/bottom.png" -threshold 50% -format '%[fx:mean]' info:)" != 0 ]
}

sound_to_file
start_window_manager
# The user's pictures folder, as xdg-user-dirs names it.
mkdir -p "$work/home/.config"
echo 'XDG_PICTURES_DIR="$HOME/shots"' >"$work/home/.config/user-dirs.dirs"
start_player CORVANE_REGISTRY="$work/no-registry.reg" ALSA_CONFIG_PATH="$work/asound.conf"
keep_small
main=$(wait_window "$main_title" 60)
client_area "$main"
open_file "$main" "$clip"
poll 10 has_focus "$main" || fail "the window has no keyboard focus after File > Open"
looking
poll 30 sounds 0.11 0.14 || fail "the first audio track does not play: $(cat "$work/level.txt")"
subtitles_show && fail "subtitles show before V"

xdotool key b
poll 10 sounds 0.05 0.075 ||
  fail "B: the loudest sample is $(cat "$work/level.txt"), not the second track's"
keep_small
xdotool key v
poll 10 subtitles_show || fail "V shows no subtitles"
shot subtitles
xdotool key v
poll 10 eval '! subtitles_show' || fail "V again does not hide the subtitles"
"$drop_files" "$main" 200 200 "$work/clips/cues.srt" || fail "the window did not take the drop"
poll 10 subtitles_show || fail "a dropped subtitle file shows no subtitles"
poll 10 has_focus "$main" || fail "the window has no keyboard focus after the drop"

xdotool key s
saved() {
  picture=$(find "$work/home/shots" -name 'tracks *.png' 2>/dev/null | head -n 1)
  [ -n "$picture" ] && [ "$(identify -format '%m %wx%h' "$picture" 2>/dev/null)" = "PNG 320x240" ]
}
poll 10 saved || fail "S saved no 320x240 PNG in the pictures folder: $(ls -R "$work/home/shots" 2>&1)"
quit "$main"
