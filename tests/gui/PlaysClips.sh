#!/usr/bin/env bash
# DemoCorvane with the real engine: File > Open plays a clip in the client
# area, a second clip replaces the first in the same window, and File > Quit
# ends the player with status 0.
# Usage: PlaysClips.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <player.png>
source "$(dirname "$0")/GuiDriver.sh"
picture=$5

# Spaces, and a character beyond U+FFFF, which only UTF-16 text keeps whole.
first="$work/clips/my clips/first 🎬 clip.y4m"
second="$work/clips/my clips/second clip ü.y4m"
first_bars=(FF0000 00FF00 0000FF FFFFFF)
second_bars=(FFFF00 FF00FF 00FFFF 808080)
make_clip "$first" "${first_bars[@]}"
make_clip "$second" "${second_bars[@]}"

start_display
# No registry file: the player finds the engine where Debian installs it.
start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window '^DemoCorvane$' 60)
shot started
[ "$(window_geometry "$main")" = "192 107 561 447" ] ||
  fail "the window is at $(window_geometry "$main"), not at 192,107 with 561x447"
client_area "$main"
client=$client_x,$client_y,${client_width}x$client_height

open_file "$main" "$first"
poll 60 shows_bars first-clip "${first_bars[@]}" || fail "the first clip does not fill the client area"
[ "$(top_windows)" = "$main" ] || fail "another window appeared beside the player: $(top_windows)"
import -window "$main" "$picture"

open_file "$main" "$second"
poll 60 shows_bars second-clip "${second_bars[@]}" || fail "the second clip does not fill the client area"
[ "$(top_windows)" = "$main" ] || fail "another window appeared beside the player: $(top_windows)"
client_area "$main"
[ "$client_x,$client_y,${client_width}x$client_height" = "$client" ] || fail "the client area moved"

quit "$main"
