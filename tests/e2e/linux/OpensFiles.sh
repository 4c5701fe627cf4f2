#!/usr/bin/env bash
# DemoCorvane opens files the way desktops hand them over. --help and
# --version answer without a window; a wrong command line is refused with
# status 2. A file named on the command line plays once the window shows, as
# if chosen in File > Open. Files dropped on the window (the X drag and
# drop protocol, as from a file manager) play one after the other. When the
# last clip ends, the client area is black again.
# Usage: OpensFiles.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe> <DropFiles>
source "$(dirname "$0")/../lib/linux-player.sh"
drop_files=$6

# answers <status> <output regex> <argument>...: the player, with no display
# to open a window on, prints what the regex matches and ends with the status.
answers() {
  local expected=$1 pattern=$2 status=0
  shift 2
  env -u DISPLAY "$player" "$@" >"$work/answer.txt" 2>&1 || status=$?
  [ "$status" -eq "$expected" ] && grep -qE "$pattern" "$work/answer.txt" ||
    fail "'DemoCorvane $*' ended with $status, not $expected, saying: $(cat "$work/answer.txt")"
}
answers 0 '^Usage: .*DemoCorvane \[options\] \[file\.\.\.\]$' --help
answers 0 '^DemoCorvane [0-9]+\.[0-9]+\.[0-9]+$' --version
answers 2 "^DemoCorvane: Unknown option 'loud'\.$" --loud
answers 2 '^DemoCorvane: no file name given$' ""
answers 2 "^DemoCorvane: Unknown option '-dash\.mp4'\. .*put '--' before it: DemoCorvane -- -dash\.mp4$" -dash.mp4
answers 0 '^Usage: .*DemoCorvane \[options\] \[file\.\.\.\]$' -h

given="$work/clips/given ü.y4m"
given_bars=(FF0000 00FF00 0000FF FFFFFF)
make_clip "$given" "${given_bars[@]}"
# Five seconds each, so their ends come within the test.
dropped="$work/clips/dropped 🎬.y4m"
dropped_bars=(FFFF00 FF00FF 00FFFF 808080)
"$clip_maker" "$dropped" 5 "${dropped_bars[@]}"
second="$work/clips/second.y4m"
"$clip_maker" "$second" 5 000080

player_arguments=("$given")
start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
client_area "$main"
poll 60 shows_bars given "${given_bars[@]}" || fail "the file on the command line does not play"
alone_on_screen "$main" "a file on the command line"

"$drop_files" "$main" 200 200 "$dropped" "$second" || fail "the window did not take the drop"
poll 30 shows_bars dropped "${dropped_bars[@]}" || fail "the first dropped file does not play"
poll 30 shows_bars second 000080 || fail "the second dropped file does not play after the first"
poll 30 shows_bars ended 000000 || fail "the last picture stays after the clip's end"
alone_on_screen "$main" "the end of a clip"

quit "$main"
