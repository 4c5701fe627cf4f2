#!/usr/bin/env bash
# File > Open starts in the folder of the file chosen there last, not in the
# player's working directory: a bare file name typed into the dialog plays
# the file of that folder, although the working directory holds another file
# of the same name.
# Usage: OpenDialogFolder.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
source "$(dirname "$0")/../lib/linux-player.sh"

first_bars=(FF0000 00FF00 0000FF FFFFFF)
second_bars=(FFFF00 FF00FF 00FFFF 808080)
make_clip "$work/clips/elsewhere/first.y4m" "${first_bars[@]}"
make_clip "$work/clips/elsewhere/second.y4m" "${second_bars[@]}"
make_clip "$work/started here/second.y4m" 000080

cd "$work/started here"
start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
client_area "$main"
open_file "$main" "$work/clips/elsewhere/first.y4m"
poll 60 shows_bars first "${first_bars[@]}" || fail "the first clip does not play"
open_file "$main" second.y4m
poll 60 shows_bars second "${second_bars[@]}" ||
  fail "second.y4m is not the one beside the first clip: the dialog did not start in its folder"
quit "$main"
