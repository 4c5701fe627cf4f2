#!/usr/bin/env bash
# DemoCorvane remembers between runs, in QSettings' file below the user's
# configuration directory: the volume and the mute, the window's size and
# the open dialog's folder; the wheel changes the volume. A malformed
# settings file is ignored with one line on standard error.
# Usage: RemembersSettings.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
source "$(dirname "$0")/../lib/linux-player.sh"

command -v ffmpeg >/dev/null || fail "ffmpeg is missing; run tools/setup"
mkdir -p "$work/clips"
clip="$work/clips/tone.mp4"
ffmpeg -v error -f lavfi -i "color=c=gray:size=320x240:rate=25:duration=60,format=yuv420p" \
  -f lavfi -i "sine=frequency=440:duration=60" -c:v libx264 -preset veryfast -pix_fmt yuv420p \
  -c:a aac "$clip" || fail "ffmpeg could not make the clip"
make_clip "$work/clips/red.y4m" FF0000
# An audio output that takes the sound and plays none: the volume keys
# need one.
printf 'pcm.!default { type null }\n' >"$work/asound.conf"
settings="$work/home/.config/corvane/DemoCorvane.conf"
setting() { sed -n "s/^$1=//p" "$settings" 2>/dev/null; }
is_setting() { [ "$(setting "$1")" = "$2" ]; }

start_window_manager
start_player CORVANE_REGISTRY="$work/no-registry.reg" ALSA_CONFIG_PATH="$work/asound.conf"
main=$(wait_window "$main_title" 60)
[ ! -e "$settings" ] || fail "a settings file before anything was changed"
open_file "$main" "$clip"
poll 10 has_focus "$main" || fail "the window has no keyboard focus after File > Open"
# The engine takes the volume keys once its audio output is there; the
# wheel turned down over the video does as Down.
volume_down() {
  xdotool mousemove --window "$main" 200 200 click 5
  sleep 0.3
  is_setting volume 90
}
poll 20 volume_down || fail "the wheel changed no volume: $(cat "$settings" 2>/dev/null)"
xdotool key Down Down Down Down m
poll 5 is_setting volume 50 || fail "the volume kept is '$(setting volume)', not 50"
poll 5 is_setting muted 1 || fail "the mute kept is '$(setting muted)', not 1"
xdotool windowsize "$main" 900 560
sized() { [ "$(window_geometry "$main" | cut -d, -f3,4)" = 900,560 ]; }
poll 10 sized || fail "the window did not take the size 900x560: $(window_geometry "$main")"
quit "$main"
is_setting size 900x560 || fail "the size kept is '$(setting size)', not 900x560"

# The next run: the same size; a bare name plays from the folder of the
# last run's file; the volume goes on from 50: Up gives 60.
start_player CORVANE_REGISTRY="$work/no-registry.reg" ALSA_CONFIG_PATH="$work/asound.conf"
main=$(wait_window "$main_title" 60)
poll 10 sized || fail "the next run's window is $(window_geometry "$main"), not 900x560"
client_area "$main"
open_file "$main" red.y4m
# The picture keeps its shape: the middle of the area is red.
red() {
  close_enough "$("$x11_probe" pixels "$((client_x + client_width / 2)),$((client_y + client_height / 3))" |
    sed 's/^.*=//')" FF0000
}
poll 60 red || fail "red.y4m does not play from the last run's folder"
poll 10 has_focus "$main" || fail "the window has no keyboard focus after File > Open"
volume_up() {
  xdotool key Up
  sleep 0.3
  is_setting volume 60
}
poll 20 volume_up || fail "Up after the restart kept '$(setting volume)', not 60: the volume was not 50"
quit "$main"

# A malformed file: one line says so, the window opens as with none.
printf '[General\nvolume=\x01\n' >"$settings"
start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
quit "$main"
said=$(grep -c 'DemoCorvane: the settings in .* are malformed; they are ignored' "$work/player.log" || true)
[ "$said" = 1 ] || fail "the malformed settings were said $said times: $(cat "$work/player.log")"
