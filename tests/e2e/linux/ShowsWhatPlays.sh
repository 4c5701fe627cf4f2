#!/usr/bin/env bash
# DemoCorvane shows what plays where the engine draws nothing: the idle
# window its hint, an mp3 its title and its time as it goes, a video at its
# end the time at the end, and Space plays that video again. A FIFO and
# /dev/zero are named at once as not regular files; a 2 GB file of zeros
# (sparse) as not a media file, once the engine found no stream in 10 s.
# Usage: ShowsWhatPlays.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
source "$(dirname "$0")/../lib/linux-player.sh"

command -v ffmpeg >/dev/null || fail "ffmpeg is missing; run tools/setup"
mkdir -p "$work/clips"
song="$work/clips/song.mp3"
ffmpeg -v error -f lavfi -i "sine=frequency=440:duration=30" -metadata title="Test Tone" \
  -c:a libmp3lame "$song" || fail "ffmpeg could not make the mp3"
# Five seconds, so its end comes within the test.
clip="$work/clips/short.y4m"
clip_bars=(FF0000 0000FF)
"$clip_maker" "$clip" 5 "${clip_bars[@]}"
mkfifo "$work/clips/pipe.mp4"
truncate -s 2G "$work/clips/zeros.mp4"

# bright_in <name> <top> <bottom>: some pixels of the client area's rows
# from top to bottom (shares of its height, in %) are bright, as text on
# the black background is; <work>/<name>.png keeps the band.
bright_in() {
  local top=$((client_y + client_height * $2 / 100)) height=$((client_height * ($3 - $2) / 100))
  import -window root -crop "${client_width}x$height+$client_x+$top" +repage "$work/$1.png"
  [ "$(convert "$work/$1.png" -threshold 50% -format '%[fx:mean]' info:)" != 0 ]
}
# The title above the area's middle, the time below it.
shows_title() { bright_in title 35 49; }
shows_time() { bright_in time 51 64; }

start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
client_area "$main"
poll 10 shows_title || fail "the idle window shows no hint"

# The mp3: its title and its time, which goes on.
open_file "$main" "$song"
poll 20 shows_time || fail "the mp3 shows no time"
shows_title || fail "the mp3 shows no title"
cp "$work/time.png" "$work/time-before.png"
time_changes() { shows_time && ! compare -metric AE "$work/time.png" "$work/time-before.png" null: 2>/dev/null; }
poll 10 time_changes || fail "the mp3's time does not go on"
xdotool key t
poll 5 bright_in note 0 15 || fail "T shows no time at the top left"

# A video to its end: its picture goes, the time at the end shows; Space
# plays it again.
open_file "$main" "$clip"
poll 30 shows_bars playing "${clip_bars[@]}" || fail "the video does not play"
poll 30 shows_time || fail "the end of the video shows no time"
poll 5 shows_bars ended 000000 || fail "the picture stays after the end"
xdotool key space
poll 30 shows_bars again "${clip_bars[@]}" || fail "Space after the end does not play the video again"

# Not regular files: named at once.
for name in pipe.mp4 /dev/zero; do
  path=$name
  [ "${name#/}" != "$name" ] || path="$work/clips/$name"
  open_file "$main" "$path"
  box=$(wait_window "^$error_caption\$" 2)
  check_box "$box" "$error_caption" "Cannot play ${name##*/}: it is not a regular file\\."
  xdotool key Return
  wait_gone "^$error_caption\$" 10 "the error dialog for $name"
done
open_file "$main" "$work/clips/zeros.mp4"
box=$(wait_window "^$error_caption\$" 30)
check_box "$box" "$error_caption" "Cannot play zeros\\.mp4: the file is not a media file the engine can read\\."
xdotool key Return
wait_gone "^$error_caption\$" 10 "the error dialog for zeros.mp4"
quit "$main"
