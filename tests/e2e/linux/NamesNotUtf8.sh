#!/usr/bin/env bash
# A file whose name is bytes that are not UTF-8 (E9 FF, as an old Latin-1
# system leaves them) plays from the command line and when dropped on the
# window; a file of such a name that cannot be played gives the error dialog
# naming it as a file manager shows it, each such byte as U+FFFD.
# Usage: NamesNotUtf8.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe> <DropFiles>
source "$(dirname "$0")/../lib/linux-player.sh"
drop_files=$6

mkdir -p "$work/clips/"$'\xe9'
given="$work/clips/"$'\xe9\xff.y4m'
given_bars=(FF0000 00FF00 0000FF)
make_clip "$given" "${given_bars[@]}"
# In a directory whose name is not UTF-8 either.
dropped="$work/clips/"$'\xe9/\xe9\xff dropped.y4m'
dropped_bars=(FFFF00 00FFFF)
make_clip "$dropped" "${dropped_bars[@]}"
notes="$work/clips/"$'\xe9\xff.mp4'
echo "Notes, not a clip." >"$notes"

player_arguments=("$given")
start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
client_area "$main"
poll 60 shows_bars given "${given_bars[@]}" || fail "the file named E9 FF on the command line does not play"
alone_on_screen "$main" "a file named E9 FF on the command line"

"$drop_files" "$main" 200 200 "$dropped" || fail "the window did not take the drop"
poll 30 shows_bars dropped "${dropped_bars[@]}" || fail "the dropped file named E9 FF does not play"

"$drop_files" "$main" 200 200 "$notes" || fail "the window did not take the second drop"
box=$(wait_window "^$error_caption\$" 30)
check_box "$box" "$error_caption" "^Cannot play ��\\.mp4: .+\\.$"
xdotool key Return
wait_gone "^$error_caption\$" 10 "the error dialog"
quit "$main"
