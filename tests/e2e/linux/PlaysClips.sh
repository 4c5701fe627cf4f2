#!/usr/bin/env bash
# DemoCorvane with the real engine: File > Open plays a clip in the client
# area; a file that the engine cannot play stops it and the error dialog
# names the file; a second clip then plays in the same window, and
# File > Quit ends the player with status 0.
# Usage: PlaysClips.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe> <player.png>
source "$(dirname "$0")/../lib/linux-player.sh"
picture=$6

# Spaces, and a character beyond U+FFFF, which only UTF-16 text keeps whole.
first="$work/clips/my clips/first 🎬 clip.y4m"
second="$work/clips/my clips/second clip ü.y4m"
first_bars=(FF0000 00FF00 0000FF FFFFFF)
second_bars=(FFFF00 FF00FF 00FFFF 808080)
make_clip "$first" "${first_bars[@]}"
make_clip "$second" "${second_bars[@]}"
unplayable="$work/clips/my clips/not a clip.y4m"
echo "This is no clip." >"$unplayable"

# No registry file: the player finds the engine where Debian installs it.
start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
shot started
# With no window manager there is no frame: the client window itself is at
# the stored place and size. Whether the stored size counts the frame in is
# seen only under a window manager (FramedWindow.sh).
[ "$(outer_geometry "$main")" = "$window_frame" ] ||
  fail "the window is at $(outer_geometry "$main"), not at $window_frame (left,top,width,height)"
client_area "$main"
client=$client_x,$client_y,${client_width}x$client_height

open_file "$main" "$first"
poll 60 shows_bars first-clip "${first_bars[@]}" || fail "the first clip does not fill the client area"
alone_on_screen "$main" "the first clip started"
import -window "$main" "$picture"

# A file that the engine cannot play: once the engine has given up on it (a
# few seconds), the first clip is gone from the client area, the error
# dialog names the file, and after OK the window goes on.
open_file "$main" "$unplayable"
box=$(wait_window "^$error_caption\$" 30)
check_box "$box" "$error_caption" "Cannot play not a clip\.y4m: .+\."
xdotool key Return
wait_gone "^$error_caption\$" 10 "the error dialog"
player_running || fail "the player ended on a file the engine cannot play"
poll 10 shows_bars unplayable 000000 || fail "the client area is not black after a file the engine cannot play"

open_file "$main" "$second"
poll 60 shows_bars second-clip "${second_bars[@]}" || fail "the second clip does not fill the client area"
alone_on_screen "$main" "the second clip started"
client_area "$main"
[ "$client_x,$client_y,${client_width}x$client_height" = "$client" ] || fail "the client area moved"

quit "$main"
