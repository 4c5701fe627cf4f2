#!/usr/bin/env bash
# DemoCorvane says when a file cannot be played: an empty file, a text file
# under a media file's name and an mp4 cut short before its index each give
# the error dialog naming the file; after each the window goes on, and then
# plays a good file.
# Usage: SaysWhatFails.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
source "$(dirname "$0")/../lib/linux-player.sh"

command -v ffmpeg >/dev/null || fail "ffmpeg is missing; run tools/setup"
mkdir -p "$work/clips"
: >"$work/clips/empty.mp4"
echo "Notes, not a clip." >"$work/clips/notes.mp4"
# ffmpeg writes an mp4's index at its end: half the file has none.
ffmpeg -v error -f lavfi -i testsrc2=size=320x240:rate=25 -f lavfi -i sine=frequency=440 \
  -t 4 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest "$work/clips/whole.mp4" ||
  fail "ffmpeg could not make the clip"
head -c $(($(stat -c %s "$work/clips/whole.mp4") / 2)) "$work/clips/whole.mp4" >"$work/clips/cut short.mp4"
good="$work/clips/good.y4m"
good_bars=(00FF00 FF00FF)
make_clip "$good" "${good_bars[@]}"

start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
client_area "$main"
for name in empty.mp4 notes.mp4 "cut short.mp4"; do
  open_file "$main" "$work/clips/$name"
  box=$(wait_window "^$error_caption\$" 30)
  shot "error $name"
  check_box "$box" "$error_caption" "Cannot play ${name//./\\.}: .+\\."
  xdotool key Return
  wait_gone "^$error_caption\$" 10 "the error dialog for $name"
  player_running || fail "the player ended after $name"
  poll 10 shows_bars "black after $name" 000000 || fail "the client area is not black after $name"
done

open_file "$main" "$good"
poll 60 shows_bars good "${good_bars[@]}" || fail "the good file does not play after the failures"
alone_on_screen "$main" "the good file"
quit "$main"
