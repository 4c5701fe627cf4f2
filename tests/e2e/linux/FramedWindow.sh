#!/usr/bin/env bash
# DemoCorvane under a window manager, which puts a frame around the window:
# the window opens with its frame at 192,107 and 561x447, the client area
# giving up the frame's share; the window manager's close command ends the
# player with status 0, as File > Quit does.
# Usage: FramedWindow.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
source "$(dirname "$0")/../lib/linux-player.sh"

start_window_manager
start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
framed() { [ "$(outer_geometry "$main")" != "$(window_geometry "$main")" ]; }
poll 10 framed || fail "the window manager put no frame around the window"
stored_outer_size() { [ "$(outer_geometry "$main")" = "$window_frame" ]; }
poll 10 stored_outer_size ||
  fail "the window with its frame is at $(outer_geometry "$main"), not at $window_frame (left,top,width,height)"
shot framed

# Alt+F4 is openbox's close command.
poll 10 has_focus "$main" || fail "the window has no keyboard focus"
xdotool key alt+F4
player_ends "the window manager's close command"
