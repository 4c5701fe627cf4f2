# Shared by the end-to-end tests of DemoCorvane: a private X server, the
# player under it, and what a person does there with mouse and keyboard.
# Sourced by a test script, with its arguments:
#   <work directory> <DemoCorvane> <MakeClip> <ReadClipboard>
# The work directory keeps the screenshots and logs of a failing run; a
# passing run removes it.

set -euo pipefail

work=$1
player=$2
clip_maker=$3
read_clipboard=$4

for tool in Xvfb xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run tools/setup" >&2; exit 1; }
done

rm -rf "$work"
mkdir -p "$work"
xvfb_pid=""
window_manager_pid=""
player_pid=""
shot_count=0

# Stops what the test started, by process id, also when the test fails.
finish() {
  local status=$?
  if [ -n "$player_pid" ]; then kill "$player_pid" 2>/dev/null || true; wait "$player_pid" 2>/dev/null || true; fi
  if [ -n "$window_manager_pid" ]; then
    kill "$window_manager_pid" 2>/dev/null || true
    wait "$window_manager_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work/clips"
  if [ "$status" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "screenshots and logs of this run: $work" >&2
  fi
  exit "$status"
}
trap finish EXIT
# A test stopped from outside (a timeout, Ctrl+C) cleans up as well.
trap 'exit 1' INT TERM HUP

# Saves a screenshot of the whole screen under a numbered name.
shot() {
  shot_count=$((shot_count + 1))
  last_shot=$(printf '%s/%02d-%s.png' "$work" "$shot_count" "$1")
  import -window root "$last_shot"
}

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$xvfb_pid" ]; then shot failure || true; fi
  if [ -s "$work/player.log" ]; then sed 's/^/player: /' "$work/player.log" >&2; fi
  exit 1
}

# poll <seconds> <command...>: runs the command every 0.2 s until it
# succeeds; fails when the time is up. Bounded, so a slow machine only waits.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# A 24-bit screen on a display number that the server chooses itself.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  poll 30 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# make_clip <path> <RRGGBB>...: a two-minute clip of vertical colour bars.
make_clip() {
  local path=$1
  shift
  mkdir -p "$(dirname "$path")"
  "$clip_maker" "$path" 120 "$@"
}

# write_registry <file> <installation directory>: a registry file for
# CORVANE_REGISTRY, its InstallDir naming the directory. Backslashes and
# double quotes are escaped, as a .reg string needs them.
write_registry() {
  local directory=${2//\\/\\\\}
  directory=${directory//\"/\\\"}
  printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\VideoLAN\\VLC]\n"InstallDir"="%s"\n' \
    "$directory" >"$1"
}

# Starts the player as a new user would, with a home of its own and no
# session services to reach, so nothing outlives the test.
start_player() {
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" \
    PULSE_SERVER="unix:$work/no-sound-server" \
    "$@" "$player" >"$work/player.log" 2>&1 &
  player_pid=$!
}

player_running() { kill -0 "$player_pid" 2>/dev/null; }

# How deep below the root the player's windows sit: right below it, or one
# level further down, inside the frames of a window manager.
window_depth=1

# start_window_manager: openbox frames the windows from now on.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is missing; run tools/setup"
  env -u XDG_CONFIG_HOME HOME="$work/home" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  window_manager_pid=$!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  poll 30 wm_running || fail "openbox did not start"
  window_depth=2
}

# The visible top-level windows, one id a line (under a window manager,
# frames and the windows in them). Menus have no title of their own that a
# name search would match, so every name matches, the root's too.
top_windows() {
  local root
  root=$(($(xwininfo -root | awk '/Window id:/ { print $4; exit }')))
  xdotool search --onlyvisible --maxdepth "$window_depth" --name '' 2>/dev/null | grep -vx "$root" || true
}

# find_window <title regex>: prints the id of the visible top-level window
# with that title; fails when there is none.
find_window() {
  local id
  id=$(xdotool search --onlyvisible --maxdepth "$window_depth" --name "$1" 2>/dev/null | head -n 1) || true
  [ -n "$id" ] && echo "$id"
}

window_visible() { find_window "$1" >/dev/null; }

# wait_window <title regex> <seconds>: prints the window's id once it shows.
wait_window() {
  poll "$2" window_visible "$1" || fail "no window titled '$1' within $2 s"
  find_window "$1"
}

# window_geometry <window>: prints its left, top, width and height on the screen.
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                           /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# outer_geometry <window>: the same for the window with its frame, the
# window's ancestor right below the root (the window itself when there is
# no window manager), its X border included.
outer_geometry() {
  local window=$1 parent root
  while :; do
    read -r parent root < <(xwininfo -tree -id "$window" |
      awk '/Parent window id:/ { p = $4 } /Root window id:/ { r = $4 } END { print p, r }')
    [ "$((parent))" -ne "$((root))" ] || break
    window=$parent
  done
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } /Border width:/ { b = $3 }
    END { print x - b, y - b, w + 2 * b, h + 2 * b }'
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# menu <main window> <item number>: File, then the item (1 Open, 2 Quit),
# chosen with the keyboard once the menu is open.
menu() {
  local main=$1 item=$2 keys=() i
  local windows
  windows=$(top_windows | wc -l)
  xdotool mousemove --window "$main" 15 9 click 1
  menu_open() { [ "$(top_windows | wc -l)" -gt "$windows" ]; }
  poll 10 menu_open || fail "the File menu did not open"
  for ((i = 0; i < item; i++)); do keys+=(Down); done
  xdotool key --delay 100 "${keys[@]}" Return
}

# client_area <main window>: sets client_x, client_y, client_width and
# client_height to the screen rectangle of the client area, the largest
# native child of the main window.
client_area() {
  local line best=0 geometry w h x y
  while read -r line; do
    geometry=$(grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+' <<<"$line") || continue
    read -r w h _ _ x y < <(tr 'x+' '  ' <<<"$geometry")
    if [ $((w * h)) -gt "$best" ]; then
      best=$((w * h))
      client_x=$x client_y=$y client_width=$w client_height=$h
    fi
  done < <(xwininfo -children -id "$1" | sed -n '/children:/,$p' | tail -n +2)
  [ "$best" -gt 0 ] || fail "the main window has no client area"
}

# close_enough <RRGGBB> <RRGGBB>: every channel within 48 of the other.
close_enough() {
  local i a b
  for i in 0 2 4; do
    a=$((16#${1:i:2})) b=$((16#${2:i:2}))
    [ $((a > b ? a - b : b - a)) -le 48 ] || return 1
  done
}

# shows_bars <name> <RRGGBB>...: a fresh screenshot, <name>.png, shows these
# vertical bars filling the client area: each bar near its top, middle and
# bottom, and the first and last bar at the area's left and right edges.
shows_bars() {
  last_shot="$work/$1.png"
  shift
  local count=$# bars=("$@") format="" expected=() i x y
  import -window root "$last_shot"
  for ((i = 0; i < count; i++)); do
    x=$((client_x + (2 * i + 1) * client_width / (2 * count)))
    for y in $((client_height * 5 / 100)) $((client_height / 2)) $((client_height * 95 / 100)); do
      format+="%[hex:p{$x,$((client_y + y))}] "
      expected+=("${bars[i]}")
    done
  done
  y=$((client_y + client_height / 2))
  format+="%[hex:p{$((client_x + 2)),$y}] %[hex:p{$((client_x + client_width - 3)),$y}]"
  expected+=("${bars[0]}" "${bars[count - 1]}")

  local seen
  read -r -a seen < <(convert "$last_shot" -depth 8 -format "$format" info:)
  for i in "${!expected[@]}"; do
    close_enough "${seen[i]:-000000}" "${expected[i]}" || return 1
  done
}

# Prints the text on the clipboard, as pasting it would give it.
clipboard() { QT_QPA_PLATFORM=xcb "$read_clipboard" 2>/dev/null; }

# check_box <box> <caption> <text regex>: reads the message box as a person
# would (Ctrl+C, then paste) and checks its caption, its text and its one OK
# button.
check_box() {
  local box=$1 caption=$2 text=$3 lines
  poll 10 has_focus "$box" || fail "the $caption box has no keyboard focus"
  xdotool key ctrl+c
  copied() { clipboard >"$work/copied.txt" && [ -s "$work/copied.txt" ]; }
  poll 10 copied || fail "nothing was copied from the $caption box"
  mapfile -t lines <"$work/copied.txt"
  [ "${#lines[@]}" -eq 7 ] && [ "${lines[1]}" = "$caption" ] && [[ ${lines[3]} =~ ^$text$ ]] &&
    [ "${lines[5]}" = OK ] || fail "the box does not read $caption, $text, OK: $(cat "$work/copied.txt")"
}

# open_file <main window> <path>: File ▸ Open, the path typed into the
# dialog's file name field, confirmed with Return.
open_file() {
  local main=$1 path=$2 dialog attempt
  menu "$main" 1
  dialog=$(wait_window '^Open$' 20)
  poll 10 has_focus "$dialog" || fail "the open dialog has no keyboard focus"
  # xdotool now and then loses a character that the keyboard map lacks (it
  # maps one for each such key press), so the field is read back, as a
  # person would look at it, and typed again when it is wrong.
  field_holds_path() { [ "$(clipboard)" = "$path" ]; }
  for attempt in 1 2 3 4 5; do
    xdotool key ctrl+a BackSpace
    xdotool type --delay 40 -- "$path"
    xdotool key ctrl+a ctrl+c
    poll 3 field_holds_path && break
    [ "$attempt" -lt 5 ] || fail "the open dialog's file name field holds '$(clipboard)', not the path typed"
  done
  shot typed
  xdotool key Return
  poll 20 eval '! window_visible "^Open$"' || fail "the open dialog did not close"
}

# player_ends <what made it end>: the player ends, with status 0.
player_ends() {
  local status=0
  poll 30 eval '! player_running' || fail "the player did not end after $1"
  wait "$player_pid" || status=$?
  player_pid=""
  [ "$status" -eq 0 ] || fail "the player ended with status $status after $1"
}

# quit <main window>: File ▸ Quit; the player ends, with status 0.
quit() {
  menu "$1" 2
  player_ends "File > Quit"
}
