#!/usr/bin/env bash
# DemoCorvane controlled from the keyboard and the mouse under a window
# manager, with the real engine: Space pauses (the picture stops changing)
# and resumes, Right and Left jump 10 s, Down and Up change the loudness of
# what the engine plays and M silences it and gives it back, each key with
# its text on the video; F and a double click fill the screen with the video
# and F again or Esc give back the window exactly as it was; the window
# manager's close during fullscreen ends the player with status 0. --help
# lists the keys.
# Usage: PlayerKeys.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
source "$(dirname "$0")/../lib/linux-player.sh"

command -v ffmpeg >/dev/null || fail "ffmpeg is missing; run tools/setup"
mkdir -p "$work/clips"
# A grey that brightens steadily over a minute: its level tells the time.
# Y runs from 40 to 220, so RGB from about 28 to 237, 3.5 a second.
# A tone with it, at an amplitude of 1/8.
clip="$work/clips/grey.mp4"
ffmpeg -v error -f lavfi -i "color=c=black:size=320x240:rate=25:duration=60,format=yuv420p" \
  -f lavfi -i "sine=frequency=440:duration=60" -vf "geq=lum='40+3*T':cb=128:cr=128" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac "$clip" ||
  fail "ffmpeg could not make the clip"
env -u DISPLAY "$player" --help | grep -q '^  Space  *pause or resume' || fail "--help lists no keys"

sound_to_file

start_window_manager
start_player CORVANE_REGISTRY="$work/no-registry.reg" ALSA_CONFIG_PATH="$work/asound.conf"
keep_small
main=$(wait_window "$main_title" 60)
poll 10 has_focus "$main" || fail "the window has no keyboard focus"
client_area "$main"

# The grey level in the middle of the client area, away from the text at
# the top left; 0 while nothing shows.
level() {
  local pixel
  pixel=$("$x11_probe" pixels "$((client_x + client_width / 2)),$((client_y + client_height * 3 / 4))")
  echo $((16#${pixel: -6:2}))
}
# The seconds of the clip that the level stands for.
clip_time() { awk -v level="$(level)" 'BEGIN { printf "%d", (level / 1.164 - 24) / 3 }'; }
playing() { [ "$(level)" -gt 20 ]; }

# Keys with no file playing do nothing: the window stays as it is.
before=$(outer_geometry "$main")
xdotool key --window "$main" f space Right
sleep 1
[ "$(outer_geometry "$main")" = "$before" ] || fail "F without a file changed the window"

open_file "$main" "$clip"
# Well under way, as a person would press Space: seconds into the clip and
# brightening. Not the dialog's white, which stays where the dialog was
# until the engine's first picture, while Space does nothing yet.
under_way() {
  local seconds before
  seconds=$(clip_time) before=$(level)
  sleep 1
  [ "$seconds" -ge 2 ] && [ "$seconds" -le 20 ] && [ "$(level)" -gt "$before" ]
}
poll 60 under_way || fail "the clip does not play: the level stands for $(clip_time) s"
poll 10 has_focus "$main" || fail "the window has no keyboard focus after File > Open"

# Space: the picture stops changing; Space again: it goes on.
xdotool key space
stands_still() {
  paused=$(level)
  sleep 2
  [ "$(level)" -eq "$paused" ]
}
poll 10 stands_still || fail "the picture goes on changing after Space: $paused, then $(level)"
shot paused
xdotool key space
changes() { [ "$(level)" -gt "$((paused + 3))" ]; }
poll 10 changes || fail "the picture stands still after Space again"

# Right: the time jumps 10 s; the level would take 10 s to get there.
xdotool key space
sleep 1
from=$(clip_time)
xdotool key Right
jumped() { [ "$(clip_time)" -ge "$((from + 9))" ]; }
poll 5 jumped || fail "Right did not jump 10 s: from ${from} s to $(clip_time) s"
to=$(clip_time)
xdotool key Left
back() { [ "$(clip_time)" -le "$((to - 9))" ]; }
poll 5 back || fail "Left did not jump back 10 s: from ${to} s to $(clip_time) s"
xdotool key space

# Down, Up and M: the tone softer, as loud again, silent, back; each with
# its text at the top left of the video, where the grey was even. The engine
# makes the volume felt cubically: 90 % plays at 0.9^3 of the amplitude.
text_shows() {
  local pixels
  pixels=$("$x11_probe" pixels $(for x in $(seq 4 4 120); do for y in $(seq 4 4 40); do
    echo "$((client_x + x)),$((client_y + y))"
  done; done) | sed 's/^.*=//' | sort -u | wc -l)
  [ "$pixels" -gt 3 ]
}
looking
poll 10 sounds 0.11 0.14 || fail "the tone does not play at its own amplitude: $(cat "$work/level.txt")"
for step in Down,0.07,0.11 Up,0.11,0.14 m,0,0.001 m,0.11,0.14; do
  IFS=, read -r key low high <<<"$step"
  poll 5 eval '! text_shows' || fail "the text on the video does not go"
  xdotool key "$key"
  poll 5 text_shows || fail "$key shows no text on the video"
  shot "key-$key"
  poll 10 sounds "$low" "$high" ||
    fail "after $key the loudest sample is $(cat "$work/level.txt"), not within $low to $high"
done
keep_small
# F: the client area is the screen; F again: the window as it was.
before=$(outer_geometry "$main")
fills_screen() { [ "$(client_geometry "$main")" = "0,0,$screen_width,$screen_height" ]; }
as_before() { [ "$(outer_geometry "$main")" = "$before" ]; }
for leave in f Escape; do
  xdotool key f
  poll 10 fills_screen || fail "F: the client area is at $(client_geometry "$main"), not the screen"
  client_area "$main"
  poll 10 playing || fail "F: the video does not fill the screen"
  shot fullscreen
  xdotool key "$leave"
  poll 10 as_before || fail "$leave: the window is at $(outer_geometry "$main"), not at $before"
  client_area "$main"
done
# A double click on the video, twice.
xdotool mousemove --window "$main" 200 200 click --repeat 2 --delay 80 1
poll 10 fills_screen || fail "a double click: the client area is at $(client_geometry "$main")"
xdotool mousemove --window "$main" 200 200 click --repeat 2 --delay 80 1
poll 10 as_before || fail "a double click back: the window is at $(outer_geometry "$main"), not at $before"

# Closed while it fills the screen.
xdotool key f
poll 10 fills_screen || fail "F: the client area is at $(client_geometry "$main"), not the screen"
xdotool key alt+F4
player_ends "the window manager's close in fullscreen"
