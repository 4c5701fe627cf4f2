# The end-to-end toolkit that the drivers of both platforms share
# (linux-player.sh here, tests/e2e/windows/DemoCorvaneTest.sh): waiting, failing
# with a reason and a screenshot, processes stopped by their id, the menu,
# typing that is checked. Sourced; the driver runs under with-xvfb, which
# gives it a display of its own. See HACKING.md, "Adding a test scenario".

set -euo pipefail -o errtrace

# xdotool types text as the locale's multi-byte characters, so anything
# beyond ASCII needs a UTF-8 locale; a fresh machine sets none, and C.UTF-8
# comes with libc itself. It also keeps the toolkits' dialogs in English.
export LC_ALL=C.UTF-8
unset LANGUAGE

e2e_pids=()
shot_count=0
window_depth=1

# e2e_start <work directory>: the directory keeps the screenshots and logs of
# a failing run; a passing run removes it. Whatever the driver started is
# stopped by its process id at the end, also when the test fails.
e2e_start() {
  work=$1
  rm -rf "$work"
  mkdir -p "$work"
  local tool
  for tool in xdotool import; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run tools/setup"
  done
  [ -n "${DISPLAY:-}" ] && [ -n "${CORVANE_SCREEN:-}" ] ||
    fail "no DISPLAY or CORVANE_SCREEN: run the driver under tests/e2e/lib/with-xvfb"
  IFS=x read -r screen_width screen_height <<<"$CORVANE_SCREEN"
  trap e2e_finish EXIT
  # A command that fails outside fail() still says what it was.
  trap 'e2e_command=$BASH_COMMAND e2e_line=$LINENO' ERR
  # A test stopped from outside (a timeout, Ctrl+C) cleans up as well.
  trap 'fail "stopped by a signal"' INT TERM HUP
}

e2e_finish() {
  local status=$? i
  if [ "$status" -ne 0 ] && [ ! -e "$work/FAIL" ]; then
    fail_once "ended with status $status at line ${e2e_line:-?}: ${e2e_command:-?}"
  fi
  for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do stop_pid "${e2e_pids[i]}"; done
  if [ "$status" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "screenshots and logs of this run: $work" >&2
  fi
  exit "$status"
}

# shot <name>: a screenshot of the whole screen, <work>/NN-<name>.png.
shot() {
  shot_count=$((shot_count + 1))
  last_shot=$(printf '%s/%02d-%s.png' "$work" "$shot_count" "$1")
  import -window root "$last_shot"
}

# fail <reason>: "FAIL: <reason>", a screenshot, the logs of what the driver
# started, and the end of the test. Also from inside $(...): the mark file
# keeps the outer shell from reporting the same failure again.
fail() {
  fail_once "$@"
  exit 1
}

fail_once() {
  [ -e "$work/FAIL" ] && return
  echo "FAIL: $*" >&2
  echo "$*" >"$work/FAIL"
  if shot failure 2>/dev/null; then echo "screenshot: $last_shot" >&2; fi
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] && sed "s/^/$(basename "$log" .log): /" "$log" >&2
  done
  return 0
}

# poll <seconds> <command...>: runs the command every 0.2 s until it
# succeeds; returns 1 when the time is up. Bounded, so a slow machine only waits.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# wait_for <seconds> <reason> <command...>: poll, failing with the reason.
wait_for() {
  local seconds=$1 reason=$2
  shift 2
  poll "$seconds" "$@" || fail "$reason (waited $seconds s)"
}

# spawn <variable> <log name> <command...>: starts the command in the
# background, its output in <work>/<log name>.log, and sets the variable to its
# process id, which the end of the test stops.
spawn() {
  local -n pid_of=$1
  local log=$2
  shift 2
  "$@" >"$work/$log.log" 2>&1 &
  pid_of=$!
  e2e_pids+=("$pid_of")
}

running() { kill -0 "$1" 2>/dev/null; }

# forget_pid <pid>: a process that has been reaped is not stopped again.
forget_pid() {
  local kept=() pid
  for pid in "${e2e_pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  e2e_pids=("${kept[@]}")
}

# stop_pid <pid>: ends that process (if it still runs) and reaps it.
stop_pid() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# ends_cleanly <pid> <what made it end>: the process ends within 30 s, with
# status 0.
ends_cleanly() {
  local pid=$1 status=0
  poll 30 eval "! running $pid" || fail "the player did not end after $2"
  wait "$pid" || status=$?
  forget_pid "$pid"
  [ "$status" -eq 0 ] || fail "the player ended with status $status after $2"
}

# The visible top-level windows, one id a line; window_depth is 2 under a
# window manager (its frames and the windows in them). Menus have no title
# that a name search would match, so every name matches, the root's too.
top_windows() {
  local root
  root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n 1) || true
  xdotool search --onlyvisible --maxdepth "$window_depth" --name '' 2>/dev/null |
    grep -vx "${root:-0}" || true
}

# find_window <title regex>: prints the id of the visible top-level window
# with that title; returns 1 when there is none.
find_window() {
  local id
  id=$(xdotool search --onlyvisible --maxdepth "$window_depth" --name "$1" 2>/dev/null |
    head -n 1) || true
  [ -n "$id" ] && echo "$id"
}

window_visible() { find_window "$1" >/dev/null; }

# wait_window <title regex> <seconds>: prints the window's id once it shows.
wait_window() {
  poll "$2" window_visible "$1" || fail "no window titled '$1' within $2 s"
  find_window "$1"
}

# wait_gone <title regex> <seconds> <what>: the window goes within the time.
wait_gone() {
  poll "$2" eval "! window_visible '$1'" || fail "$3 did not close (waited $2 s)"
}

# windows_path <path>: the path as Wine's Z: drive names it, for a Windows
# program's command line.
windows_path() {
  local path=$1
  echo "Z:${path//\//\\}"
}

# alone_on_screen <window> <what happened>: no other top-level window shows.
alone_on_screen() {
  [ "$(top_windows)" = "$1" ] || fail "another window shows after $2: $(top_windows)"
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
focus_titled() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }

# menu_choose <item number> <where the menu is, as xdotool mousemove takes
# it>: a click there opens the menu (a new top-level window shows), then the
# item is chosen with the keyboard: 1 the first, 2 the second...
menu_choose() {
  local item=$1 keys=() i windows
  shift
  windows=$(top_windows | wc -l)
  xdotool mousemove "$@" click 1
  menu_open() { [ "$(top_windows | wc -l)" -gt "$windows" ]; }
  wait_for 10 "the menu did not open on a click at $*" menu_open
  for ((i = 0; i < item; i++)); do keys+=(Down); done
  xdotool key --delay 100 "${keys[@]}" Return
}

# type_text <text> [<ms between keys>]: types it into the window with the
# keyboard focus (40 ms between keys unless told); fails saying why when
# xdotool cannot (for one, a locale that is not UTF-8).
type_text() {
  xdotool type --delay "${2:-40}" -- "$1" 2>"$work/xdotool.err" && ! grep -q . "$work/xdotool.err" ||
    fail "xdotool could not type '$1'; it needs a UTF-8 locale, this one is LC_ALL=${LC_ALL:-}" \
      "LANG=${LANG:-} (charmap $(locale charmap 2>/dev/null)): $(tr '\n' ' ' <"$work/xdotool.err")"
}

# type_checked <text> <read-back command...>: empties the focused field,
# types the text and reads the field back with the command (which prints
# what it holds); types it again when they differ. xdotool now and then loses
# a character that the keyboard map lacks (it maps one for each such key),
# so the field is checked as a person would look at it, and each attempt
# types more slowly (a busy machine handles the remapped key later).
type_checked() {
  local text=$1 attempt
  shift
  field_holds_text() { [ "$("$@")" = "$text" ]; }
  for attempt in 1 2 3 4 5; do
    xdotool key End shift+Home BackSpace
    type_text "$text" $((40 * attempt))
    poll 3 field_holds_text "$@" && return 0
  done
  fail "the field holds '$("$@")', not '$text' as typed (5 attempts)"
}

# value <file> <key>: the value of the key in a probe's output.
value() { sed -n "s/^$2=//p" "$1" | tr -d '\r'; }

# read_description <probe command...>: the window description, from the
# probe's "describe": sets window_caption, window_frame (left,top,width,height),
# window_menu (File:Open,Quit) and error_caption.
read_description() {
  "$@" describe >"$work/description.txt" || fail "the probe gave no window description: $*"
  window_caption=$(value "$work/description.txt" caption)
  window_frame=$(value "$work/description.txt" frame)
  window_menu=$(value "$work/description.txt" menu)
  error_caption=$(value "$work/description.txt" error)
}
