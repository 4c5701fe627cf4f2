#!/usr/bin/env bash
# DemoCorvane on an engine of version 1.0.0, which lacks what opening a file
# needs: File > Open and a chosen file show the binding's "libvlc" box naming
# the missing entry point; after OK the window goes on, and File > Quit ends
# the player with status 0.
# Usage: OldEngine.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <engine directory>
source "$(dirname "$0")/GuiDriver.sh"

# The engine is reached through a link whose name needs escaping in the
# registry file, so a wrongly written file finds no engine.
installation="$work/old \"engine\" \\ 1.0.0"
ln -s "$5" "$installation"
write_registry "$work/registry.reg" "$installation"
# The engine never gets to read the file.
clip="$work/clips/clip.y4m"
mkdir -p "$work/clips"
echo "not read" >"$clip"

start_display
start_player CORVANE_REGISTRY="$work/registry.reg"
main=$(wait_window '^DemoCorvane$' 60)

open_file "$main" "$clip"
box=$(wait_window '^libvlc$' 20)
shot libvlc-box
check_box "$box" libvlc 'libvlc_media_new_path require libvlc 1\.1\.0'

xdotool key Return
poll 10 eval '! window_visible "^libvlc$"' || fail "the libvlc box did not close"
[ "$(top_windows)" = "$main" ] || fail "a window is left beside the player: $(top_windows)"
quit "$main"
