#!/usr/bin/env bash
# DemoCorvane on an engine of version 1.0.0, which lacks what opening a file
# needs: File > Open and a chosen file show the binding's "libvlc" box naming
# the missing entry point; after OK the window goes on, and File > Quit ends
# the player with status 0.
# Usage: OldEngine.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe> <engine directory>
source "$(dirname "$0")/../lib/linux-player.sh"

# The engine is reached through a link whose name needs escaping in the
# registry file, so a wrongly written file finds no engine.
installation="$work/old \"engine\" \\ 1.0.0"
ln -s "$6" "$installation"
write_registry "$work/registry.reg" "$installation"
# The engine never gets to read the file.
clip="$work/clips/clip.y4m"
mkdir -p "$work/clips"
echo "not read" >"$clip"

start_player CORVANE_REGISTRY="$work/registry.reg"
main=$(wait_window "$main_title" 60)

open_file "$main" "$clip"
box=$(wait_window '^libvlc$' 20)
shot libvlc-box
check_box "$box" libvlc 'libvlc_media_new_path require libvlc 1\.1\.0'

xdotool key Return
wait_gone '^libvlc$' 10 "the libvlc box"
alone_on_screen "$main" "OK in the libvlc box"
quit "$main"
