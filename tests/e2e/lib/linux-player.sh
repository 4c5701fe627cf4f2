# Shared by the end-to-end tests of the Linux DemoCorvane: the player under
# the display that with-xvfb gives, and what a person does there with mouse
# and keyboard, on top of the toolkit in lib.sh. Sourced by a test
# script, with its arguments:
#   <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

player=$2
clip_maker=$3
read_clipboard=$4
x11_probe=$5
e2e_start "$1"
player_pid=""
read_description "$x11_probe"
main_title="^$window_caption\$"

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
# session services to reach, so nothing outlives the test. The arguments are
# the environment's settings; player_arguments, the player's command line.
player_arguments=()
start_player() {
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  spawn player_pid player \
    env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" \
    PULSE_SERVER="unix:$work/no-sound-server" \
    "$@" "$player" "${player_arguments[@]}"
}

player_running() { running "$player_pid"; }

# start_example <title> <program> [VAR=value...]: an example of the Qt library
# plays a clip of red, green and blue bars, with a home of its own and no
# registry file, under these settings; sets example_pid and example_window.
start_example() {
  local title=$1 program=$2
  shift 2
  mkdir -p "$work/clips" "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  "$clip_maker" "$work/clips/bars.y4m" 6 FF0000 00FF00 0000FF
  spawn example_pid "$title" \
    env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" CORVANE_REGISTRY="$work/no-registry.reg" \
    "$@" "$program" "$work/clips/bars.y4m"
  example_window=$(wait_window "^$title\$" 60)
}

# start_window_manager: openbox frames the windows from now on.
start_window_manager() {
  local openbox_pid
  command -v openbox >/dev/null || fail "openbox is missing; run tools/setup"
  spawn openbox_pid openbox env -u XDG_CONFIG_HOME HOME="$work/home" openbox --sm-disable
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 30 "openbox did not start" wm_running
  window_depth=2
}

# probe_window <window>: the X11 probe's lines on the window, in
# <work>/window.txt (see X11Probe.cpp).
probe_window() {
  "$x11_probe" id "$1" >"$work/window.txt" || fail "the X11 probe cannot read the window $1"
}

# window_geometry, outer_geometry, client_geometry <window>: the window's
# inside, the window with its frame (and X border), and its client area (the
# largest native child) on the screen, as left,top,width,height.
window_geometry() { probe_window "$1" && value "$work/window.txt" geometry; }
outer_geometry() { probe_window "$1" && value "$work/window.txt" frame; }
client_geometry() { probe_window "$1" && value "$work/window.txt" client; }

# client_area <window>: sets client_x, client_y, client_width and
# client_height to the screen rectangle of the window's client area.
client_area() {
  IFS=, read -r client_x client_y client_width client_height < <(client_geometry "$1")
  [ "$((client_width * client_height))" -gt 0 ] || fail "the main window has no client area"
}

# close_enough <RRGGBB> <RRGGBB>: every channel within 48 of the other.
close_enough() {
  local i a b
  for i in 0 2 4; do
    a=$((16#${1:i:2})) b=$((16#${2:i:2}))
    [ $((a > b ? a - b : b - a)) -le 48 ] || return 1
  done
}

# shows_bars <name> <RRGGBB>...: these vertical bars fill the client area:
# each bar near its top, middle and bottom, and the first and last bar at the
# area's left and right edges. The screen is kept as <name>.png.
shows_bars() {
  last_shot="$work/$1.png"
  shift
  local count=$# bars=("$@") points=() expected=() i x y
  import -window root "$last_shot"
  for ((i = 0; i < count; i++)); do
    x=$((client_x + (2 * i + 1) * client_width / (2 * count)))
    for y in $((client_height * 5 / 100)) $((client_height / 2)) $((client_height * 95 / 100)); do
      points+=("$x,$((client_y + y))")
      expected+=("${bars[i]}")
    done
  done
  y=$((client_y + client_height / 2))
  points+=("$((client_x + 2)),$y" "$((client_x + client_width - 3)),$y")
  expected+=("${bars[0]}" "${bars[count - 1]}")

  local seen
  mapfile -t seen < <("$x11_probe" pixels "${points[@]}" | sed 's/^.*=//')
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
  wait_for 10 "the $caption box has no keyboard focus" has_focus "$box"
  xdotool key ctrl+c
  copied() { clipboard >"$work/copied.txt" && [ -s "$work/copied.txt" ]; }
  wait_for 10 "nothing was copied from the $caption box" copied
  mapfile -t lines <"$work/copied.txt"
  [ "${#lines[@]}" -eq 7 ] && [ "${lines[1]}" = "$caption" ] && [[ ${lines[3]} =~ ^$text$ ]] &&
    [ "${lines[5]}" = OK ] || fail "the box does not read $caption, $text, OK: $(cat "$work/copied.txt")"
}

# menu <main window> <item number>: File (at the menu bar's left), then the
# item: 1 Open, 2 Quit.
menu() { menu_choose "$2" --window "$1" 15 9; }

# The open dialog's file name field, as a person would see it: selected,
# copied, pasted.
file_name_field() {
  xdotool key ctrl+a ctrl+c
  clipboard
}

# open_file <main window> <path>: File ▸ Open, the path typed into the
# dialog's file name field (and checked), confirmed with Return.
open_file() {
  local main=$1 path=$2 dialog
  menu "$main" 1
  dialog=$(wait_window '^Open$' 20)
  wait_for 10 "the open dialog has no keyboard focus" has_focus "$dialog"
  type_checked "$path" file_name_field
  shot typed
  xdotool key Return
  wait_gone '^Open$' 20 "the open dialog"
}

# quit <main window>: File ▸ Quit; the player ends, with status 0.
quit() {
  menu "$1" 2
  player_ends "File > Quit"
}

# player_ends <what made it end>: the player ends, with status 0.
player_ends() {
  ends_cleanly "$player_pid" "$1"
  player_pid=""
}

# The engine's sound goes to a file, as 32-bit float samples: ALSA's default
# device, the sound server being out of reach. The device takes them faster
# than they play, so the file is emptied before each look at it.
# sound_to_file: <work>/asound.conf sends it to $sound, for the player's
# ALSA_CONFIG_PATH.
sound_to_file() {
  sound="$work/sound.raw"
  printf 'pcm.!default {\n  type file\n  slave { pcm { type null } }\n  file "%s"\n  format "raw"\n}\n' \
    "$sound" >"$work/asound.conf"
}
# Emptied every second while no step looks at it, so it stays small.
keep_small() {
  spawn trimmer trimmer bash -c 'while :; do : >"$0"; sleep 1; done' "$sound"
}
looking() {
  stop_pid "$trimmer"
  forget_pid "$trimmer"
}
# The largest amplitude of what the engine played in the last second.
loudest() {
  : >"$sound"
  sleep 1
  tail -c 8000000 "$sound" | od -An -v -f |
    awk '{ for (i = 1; i <= NF; i++) { a = $i < 0 ? -$i : $i; if (a > m) m = a } } END { printf "%.4f", m }'
}
# sounds <low> <high>: the loudest sample is within these.
sounds() {
  local level
  level=$(loudest)
  echo "$level" >"$work/level.txt"
  awk -v l="$level" -v low="$1" -v high="$2" 'BEGIN { exit !(l >= low && l <= high) }'
}
