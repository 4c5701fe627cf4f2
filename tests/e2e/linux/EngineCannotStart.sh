#!/usr/bin/env bash
# DemoCorvane when the engine library loads but cannot start, for VLC's
# plugins are missing: the error dialog says so before the main window;
# after OK the window opens without an engine, File > Open shows no dialog
# and File > Quit ends the player with status 0.
# Usage: EngineCannotStart.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
source "$(dirname "$0")/../lib/linux-player.sh"

# Debian's engine, copied into a directory of its own. The engine looks for
# its plugins beside the libvlccore that it runs with, so that one is the
# copy too (LD_LIBRARY_PATH): there are none there.
library() { /sbin/ldconfig -p | awk -v name="$1" '$1 == name { print $NF; exit }'; }
mkdir -p "$work/engine"
cp "$(library libvlc.so.5)" "$work/engine/libvlc.so"
cp "$(library libvlccore.so.9)" "$work/engine/"
write_registry "$work/registry.reg" "$work/engine"

start_player CORVANE_REGISTRY="$work/registry.reg" LD_LIBRARY_PATH="$work/engine"
error=$(wait_window "^$error_caption\$" 60)
shot error
alone_on_screen "$error" "the engine could not start"
check_box "$error" "$error_caption" \
  "The media engine could not start(: .+)?\\. VLC's plugins may be missing: they come with the package vlc-plugin-base\\."

xdotool key Return
main=$(wait_window "$main_title" 20)
wait_gone "^$error_caption\$" 10 "the error dialog"
menu "$main" 1
sleep 3
alone_on_screen "$main" "File > Open without an engine"
quit "$main"
