#!/usr/bin/env bash
# DemoCorvane.exe end to end under Wine, driven with xdotool as a user would;
# WindowProbe.exe reads what the windows show. Runs with DISPLAY on an Xvfb
# of its own (with-xvfb) and WINEPREFIX on a prefix of its own (wine-run).
#
#   DemoCorvaneTest.sh SCENARIO WORK_DIR PLAYER_EXE PROBE_EXE [REGISTRY_FILE [DROP_FILES]]
#
# SCENARIO: no-engine, engine-1.0, engine-2.1, command-line, drop,
# error-event, keys, remembered, malformed-settings or other-architecture; REGISTRY_FILE registers the engine; DROP_FILES is the host's
# drag-and-drop source (tests/e2e/lib/DropFiles.cpp). WORK_DIR receives the stub
# engine's call log and, when a step fails, a screenshot of the screen.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/lib.sh"

scenario=$1
player=$(realpath "$3")
probe_exe=$(realpath "$4")
registry=${5:-}
drop_files=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
e2e_start "$2"

log=$work/stub.log
clip=$work/clip.mp4
echo "not really a clip: the stub engine does not read it" >"$clip"
# A name that no ANSI code page holds whole: Cyrillic, Greek and a snowman.
wide_clip="$work/клип ψ ☃.mp4"
cp "$clip" "$wide_clip"
player_pid=

# --- reading and driving the windows --------------------------------------------

window_probe() { wine "$probe_exe" "$@"; }
probe() { window_probe "$@" >"$work/probe.txt" || fail "no window for: $*"; }
expect() {
  local actual
  actual=$(value "$work/probe.txt" "$1")
  [ "$actual" = "$2" ] || fail "$1 is '$actual', expected '$2'"
}
click() { xdotool mousemove "${1%,*}" "${1#*,}" click 1; }

# A message box captioned $1 with the text $2, one OK button, the error icon
# and no owner, centred on the screen; answered with a click on OK.
answer_box() {
  probe box "$1"
  expect text "$2"
  expect buttons OK
  expect icon 1
  expect owner 0
  local centre screen
  centre=$(value "$work/probe.txt" centre)
  screen=$(value "$work/probe.txt" screen)
  local dx=$((${centre%,*} - ${screen%,*})) dy=$((${centre#*,} - ${screen#*,}))
  [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] || fail "box \"$1\" at $centre, screen centre $screen"
  click "$(value "$work/probe.txt" button)"
}

# The main window as stored: caption, place, size, style, background, menu.
check_main_window() { check_main_window_sized "$window_frame"; }
# The same with another frame: left,top,width,height.
check_main_window_sized() {
  probe main "$(windows_path "$player")"
  expect frame "$1"
  expect overlapped 1
  expect clipchildren 1
  expect menubar 1
  expect menu "$window_menu"
  main_window=$(value "$work/probe.txt" hwnd)
  file_menu=$(value "$work/probe.txt" file)
  client_centre=$(value "$work/probe.txt" client)
  button_face=$(value "$work/probe.txt" buttonface)
  wait_for 30 "the client area never showed the button face, $button_face" painted_button_face
}
# The colour on the screen at x,y, as r,g,b.
screen_colour() {
  import -window root -crop "1x1+${1%,*}+${1#*,}" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | tail -1
}
painted_button_face() { [ "$(screen_colour "$client_centre")" = "$button_face" ]; }

# File ▸ Open or File ▸ Quit: a click on File, then the item by keyboard.
menu_file() {
  case $1 in
    Open) menu_choose 1 "${file_menu%,*}" "${file_menu#*,}" ;;
    Quit) menu_choose 2 "${file_menu%,*}" "${file_menu#*,}" ;;
  esac
}

# The open dialog's file name field, read by the probe.
file_name_field() { window_probe focus Open | sed -n 's/^text=//p' | tr -d '\r'; }
# The open dialog is the foreground window, a control of it has the focus.
dialog_has_focus() {
  window_probe focus Open >"$work/focus.txt" 2>/dev/null &&
    [ "$(value "$work/focus.txt" foreground)" = 1 ]
}

choose_clip() {
  # The dialog's focus as Windows knows it: with no window manager, Wine
  # often leaves the X focus on the main window for a while (in one run of
  # three here, once for over 30 s). Keys reach the dialog all the same,
  # and type_checked reads back what arrived.
  poll 30 dialog_has_focus ||
    fail "no open-file dialog with the keyboard focus" \
      "(X focus on '$(xdotool getwindowfocus getwindowname 2>/dev/null)')"
  type_checked "$(windows_path "$clip")" file_name_field
  xdotool key Return
}

# File ▸ Quit, or the window's own close command (Alt+F4); either ends the
# program, cleanly.
close_and_wait() {
  case $1 in
    menu) menu_file Quit ;;
    window)
      wait_for 30 "the main window never got the focus back" focus_titled "$window_caption"
      xdotool key alt+F4
      ;;
  esac
  ends_cleanly "$player_pid" "closing ($1)"
  player_pid=
}

logged() { grep -q "^$1" "$log" 2>/dev/null; }
# logged_line LINE: the log holds exactly this line.
logged_line() { tr -d '\r' <"$log" | grep -qxF "$1"; }

expect_log() {
  local expected
  expected=$(printf '%s\n' "$@")
  [ "$(tr -d '\r' <"$log" 2>/dev/null)" = "$expected" ] ||
    fail "engine calls were:
$(cat "$log" 2>/dev/null)
expected:
$expected"
}

# --- the run -----------------------------------------------------------------------

read_description window_probe
wine regedit /S "$(windows_path "$here/unmanaged-windows.reg")"
# The engine is registered where the player looks: in the registry view of
# its own architecture (a 64-bit prefix has both views, wine-run says which).
view=32
[ "${WINEARCH:-}" != win64 ] || view=64
# What an earlier run (or a hand) left in the user's registry.
# Start, File > Open of the clip, close (by the window's button or by
# File > Quit: `window` or `menu`), and the engine's calls of all that with
# no settings, exactly.
open_clip_and_close() {
  check_main_window
  menu_file Open
  choose_clip
  wait_for 30 "the engine got no libvlc_media_release" logged libvlc_media_release
  close_and_wait "$1"
  expect_log libvlc_get_version libvlc_new \
    "libvlc_media_new_path $(windows_path "$clip")" libvlc_media_player_new_from_media \
    libvlc_video_set_key_input libvlc_video_set_mouse_input \
    "libvlc_media_player_set_hwnd $main_window" \
    libvlc_media_player_event_manager libvlc_event_attach libvlc_event_attach \
    libvlc_media_player_play libvlc_media_release \
    libvlc_media_player_stop libvlc_media_player_get_state \
    libvlc_media_player_release libvlc_release
}

case $scenario in
  remembered | malformed-settings)
    wine reg import "$(windows_path "$here/$scenario.reg")" >"$work/reg.log" 2>&1 ||
      fail "reg import $scenario.reg: $(cat "$work/reg.log")"
    ;;
esac
if [ -n "$registry" ]; then
  wine reg import "$(windows_path "$registry")" "/reg:$view" >"$work/reg.log" 2>&1 ||
    fail "reg import $registry: $(cat "$work/reg.log")"
fi

# The file named on the command line, if the scenario gives one.
arguments=()
[ "$scenario" != command-line ] || arguments=("$(windows_path "$wide_clip")")
spawn player_pid player env CORVANE_STUB_LOG="$(windows_path "$log")" wine "$player" "${arguments[@]}"

case $scenario in
  no-engine)
    # The error dialog comes before the window.
    answer_box "$error_caption" "Library not found libvlc.dll, GetLastError() = 126"
    expect main hidden
    check_main_window
    menu_file Open
    sleep 2
    window_visible '^Open$' && fail "File > Open showed a dialog without an engine"
    close_and_wait menu
    ;;
  engine-1.0)
    check_main_window
    window_visible "^$error_caption\$" && fail "an error dialog for a usable engine"
    menu_file Open
    choose_clip
    answer_box libvlc "libvlc_media_new_path require libvlc 1.1.0"
    close_and_wait menu
    expect_log libvlc_get_version libvlc_new libvlc_release
    ;;
  engine-2.1)
    open_clip_and_close window
    ;;
  command-line)
    # Played once the window shows, as if chosen in File > Open: the
    # name reaches the engine as UTF-8.
    check_main_window
    wait_for 30 "the engine got no libvlc_media_release" logged libvlc_media_release
    logged_line "libvlc_media_new_path $(windows_path "$wide_clip")" ||
      fail "the engine got another path: $(grep media_new_path "$log")"
    close_and_wait menu
    ;;
  drop)
    # Two files dragged from the host onto the client area: the first plays
    # at once (the second would once it ends, which the stub never says).
    check_main_window
    x_window=$(xdotool search --onlyvisible --name "^$window_caption\$" | head -n 1)
    "$drop_files" "$x_window" 200 200 "$wide_clip" "$clip" || fail "the drop was not taken"
    wait_for 30 "the engine got no libvlc_media_release" logged libvlc_media_release
    [ "$(grep -c media_new_path "$log")" = 1 ] &&
      logged_line "libvlc_media_new_path $(windows_path "$wide_clip")" ||
      fail "the engine got other paths: $(grep media_new_path "$log")"
    close_and_wait window
    ;;
  error-event)
    # The engine reports from a thread of its own that it cannot play
    # the file: the window names it in the error dialog and stays usable.
    check_main_window
    menu_file Open
    choose_clip
    answer_box "$error_caption" "Cannot play clip.mp4: the engine could not open or read it."
    close_and_wait menu
    ;;
  keys)
    # The player's keys reach the form: the stub answers 0 to every
    # question, so Space finds a media that cannot pause, Right one that
    # cannot seek, while Up sets a volume and M mutes, each with its text
    # on the video. F, a double click and Esc: the window fills the
    # screen, borderless, without its menu and topmost, and returns as it
    # was; closed while it fills the screen, the player ends cleanly.
    check_main_window
    menu_file Open
    choose_clip
    wait_for 30 "the engine got no libvlc_media_release" logged libvlc_media_release
    wait_for 30 "the main window never got the focus back" focus_titled "$window_caption"
    : >"$log"
    xdotool key space Right Up m
    marquee=(libvlc_video_get_size libvlc_video_set_marquee_string libvlc_video_set_marquee_int
      libvlc_video_set_marquee_int libvlc_video_set_marquee_int libvlc_video_set_marquee_int)
    muted() { [ "$(grep -c marquee "$log")" = 10 ]; }
    wait_for 10 "no text on the video after M" muted
    expect_log libvlc_media_player_can_pause libvlc_media_player_is_seekable \
      libvlc_audio_get_volume libvlc_audio_set_volume libvlc_audio_get_mute "${marquee[@]}" \
      libvlc_audio_get_mute libvlc_audio_set_mute "${marquee[@]}"

    full_screen() {
      window_probe main "$(windows_path "$player")" >"$work/probe.txt" &&
        [ "$(value "$work/probe.txt" frame)" = "0,0,$screen_width,$screen_height" ]
    }
    as_before() {
      window_probe main "$(windows_path "$player")" >"$work/probe.txt" &&
        [ "$(value "$work/probe.txt" frame)" = "$window_frame" ]
    }
    double_click() { xdotool mousemove "${client_centre%,*}" "${client_centre#*,}" click --repeat 2 --delay 80 1; }
    press() { if [ "$1" = double-click ]; then double_click; else xdotool key "$1"; fi; }
    for way in f,f f,Escape double-click,double-click; do
      press "${way%,*}"
      wait_for 10 "${way%,*}: the window does not fill the screen" full_screen
      expect overlapped 0
      expect menubar 0
      expect topmost 1
      press "${way#*,}"
      wait_for 10 "${way#*,}: the window is not as it was" as_before
      expect overlapped 1
      expect menubar 1
      expect topmost 0
    done
    xdotool key F11
    wait_for 10 "F11: the window does not fill the screen" full_screen
    : >"$log"
    close_and_wait window
    expect_log libvlc_media_player_stop libvlc_media_player_get_state \
      libvlc_media_player_release libvlc_release
    ;;
  remembered)
    # What an earlier run left: the window opens at its size, and a file
    # plays with the player's own calls first, then the volume and
    # the mute; closing keeps the size for the next run.
    check_main_window_sized "${window_frame%,*,*},700,500"
    menu_file Open
    choose_clip
    wait_for 30 "the engine got no libvlc_audio_set_mute" logged libvlc_audio_set_mute
    close_and_wait menu
    expect_log libvlc_get_version libvlc_new \
      "libvlc_media_new_path $(windows_path "$clip")" libvlc_media_player_new_from_media \
      libvlc_video_set_key_input libvlc_video_set_mouse_input \
      "libvlc_media_player_set_hwnd $main_window" \
      libvlc_media_player_event_manager libvlc_event_attach libvlc_event_attach \
      libvlc_media_player_play libvlc_media_release libvlc_audio_set_volume libvlc_audio_set_mute \
      libvlc_media_player_stop libvlc_media_player_get_state \
      libvlc_media_player_release libvlc_release
    wine reg query 'HKCU\Software\Corvane\DemoCorvane' /v size >"$work/size.txt" 2>&1 ||
      fail "no size kept: $(cat "$work/size.txt")"
    grep -q '700x500' "$work/size.txt" || fail "the size kept is not 700x500: $(cat "$work/size.txt")"
    ;;
  malformed-settings)
    # A volume of the wrong type: one line on standard error, and the
    # player's calls as with no settings.
    open_clip_and_close menu
    said=$(grep -c 'the setting volume in .* is not a text; it is ignored' "$work/player.log" || true)
    [ "$said" = 1 ] || fail "the malformed volume was said $said times: $(cat "$work/player.log")"
    ;;
  other-architecture)
    # The registered engine is a libvlc.dll of the other architecture:
    # the loader refuses it, the player names the error and opens all
    # the same.
    answer_box "$error_caption" "Library not found libvlc.dll, GetLastError() = 193"
    check_main_window
    close_and_wait menu
    ;;
  *)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"
