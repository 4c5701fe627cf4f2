#!/usr/bin/env bash
# DemoCorvane when the engine cannot be loaded: the error dialog shows why
# before the main window; after OK the window opens, File > Open shows no
# dialog and File > Quit ends the player with status 0.
# Usage: OpensWithoutEngine.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
source "$(dirname "$0")/../lib/linux-player.sh"

# The registered installation directory holds no engine.
mkdir -p "$work/empty installation"
write_registry "$work/registry.reg" "$work/empty installation"

start_player CORVANE_REGISTRY="$work/registry.reg"
error=$(wait_window "^$error_caption\$" 60)
shot error
alone_on_screen "$error" "the player found no engine"
IFS=, read -r x y w h < <(window_geometry "$error")
offset_x=$((x + w / 2 - screen_width / 2)) offset_y=$((y + h / 2 - screen_height / 2))
[ "${offset_x#-}" -le 4 ] && [ "${offset_y#-}" -le 4 ] ||
  fail "the error dialog at $x,$y (${w}x$h) is not centred on the ${CORVANE_SCREEN} screen"

check_box "$error" "$error_caption" 'Library not found libvlc\.so, GetLastError\(\) = [0-9]+'

xdotool key Return
main=$(wait_window "$main_title" 20)
wait_gone "^$error_caption\$" 10 "the error dialog"
shot main-window

# File > Open without an engine: no dialog, for a few seconds.
menu "$main" 1
sleep 3
alone_on_screen "$main" "File > Open without an engine"
player_running || fail "the player ended after File > Open"

quit "$main"
