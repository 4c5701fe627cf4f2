#!/usr/bin/env bash
# DemoCorvane.exe end to end under Wine, driven with xdotool as a user would;
# WindowProbe.exe reads what the windows show. Runs with DISPLAY on an Xvfb
# of its own (with-xvfb) and WINEPREFIX on a prefix of its own (wine-run).
#
#   DemoCorvaneTest.sh SCENARIO WORK_DIR PLAYER_EXE PROBE_EXE [REGISTRY_FILE]
#
# SCENARIO: no-engine, engine-1.0 or engine-2.1; REGISTRY_FILE registers the
# engine. WORK_DIR receives the stub engine's call log and, when a step
# fails, a screenshot of the screen.
set -euo pipefail

scenario=$1
work=$2
player=$(realpath "$3")
probe_exe=$(realpath "$4")
registry=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
windows_path() { local path=$1; echo "Z:${path//\//\\}"; }
log=$work/stub.log
clip=$work/clip.mp4
echo "not really a clip: the stub engine does not read it" >"$clip"

player_pid=
fail() {
    echo "FAIL ($scenario): $*" >&2
    import -window root "$work/failure.png" && echo "screenshot: $work/failure.png" >&2
    exit 1
}
stop_player() {
    if [ -n "$player_pid" ]; then kill "$player_pid" 2>/dev/null || true; fi
}
trap stop_player EXIT

# --- reading and driving the windows --------------------------------------------

probe() { wine "$probe_exe" "$@" >"$work/probe.txt" || fail "no window for: $*"; }
value() { sed -n "s/^$1=//p" "$work/probe.txt" | tr -d '\r'; }
expect() {
    local actual
    actual=$(value "$1")
    [ "$actual" = "$2" ] || fail "$1 is '$actual', expected '$2'"
}
click() { xdotool mousemove "${1%,*}" "${1#*,}" click 1; }
visible_window() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# wait_until WHAT COMMAND...: waits up to 30 s for COMMAND to succeed, and
# fails with WHAT when it does not.
wait_until() {
    local what=$1 tries=0
    shift
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -le 300 ] || fail "$what"
        sleep 0.1
    done
}
# Keys go to the window with the keyboard focus: wait for the right one.
focused() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }

# A message box captioned $1 with the text $2, one OK button, the error icon
# and no owner, centred on the screen; answered with a click on OK.
answer_box() {
    probe box "$1"
    expect text "$2"
    expect buttons OK
    expect icon 1
    expect owner 0
    local centre screen
    centre=$(value centre)
    screen=$(value screen)
    local dx=$((${centre%,*} - ${screen%,*})) dy=$((${centre#*,} - ${screen#*,}))
    [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] || fail "box \"$1\" at $centre, screen centre $screen"
    click "$(value button)"
}

# The main window as stored: caption, place, size, style, background, menu.
check_main_window() {
    probe main "$(windows_path "$player")"
    expect frame 192,107,561,447
    expect overlapped 1
    expect clipchildren 1
    expect menubar 1
    expect menu "File:Open,Quit"
    main_window=$(value hwnd)
    file_menu=$(value file)
    client_centre=$(value client)
    button_face=$(value buttonface)
    wait_until "the client area never showed the button face, $button_face" painted_button_face
}
# The colour on the screen at x,y, as r,g,b.
screen_colour() {
    import -window root -crop "1x1+${1%,*}+${1#*,}" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | tail -1
}
painted_button_face() { [ "$(screen_colour "$client_centre")" = "$button_face" ]; }

# File ▸ Open or File ▸ Quit: a click on File, then the item by keyboard.
menu_file() {
    click "$file_menu"
    sleep 0.3
    case $1 in
        Open) xdotool key Down Return ;;
        Quit) xdotool key Down Down Return ;;
    esac
}

choose_clip() {
    wait_until "no open-file dialog" focused Open
    xdotool type --delay 5 "$(windows_path "$clip")"
    xdotool key Return
}

# File ▸ Quit, or the window's own close command (Alt+F4); either ends the
# program, cleanly.
close_and_wait() {
    case $1 in
        menu) menu_file Quit ;;
        window)
            wait_until "the main window never got the focus back" focused DemoCorvane
            xdotool key alt+F4
            ;;
    esac
    wait_until "still running after closing ($1)" player_ended
    local status=0
    wait "$player_pid" || status=$?
    player_pid=
    [ $status -eq 0 ] || fail "exit status $status"
}
player_ended() { ! kill -0 "$player_pid" 2>/dev/null; }

logged() { grep -q "^$1" "$log" 2>/dev/null; }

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

wine regedit /S "$(windows_path "$here/unmanaged-windows.reg")"
if [ -n "$registry" ]; then wine regedit /S "$(windows_path "$registry")"; fi

CORVANE_STUB_LOG=$(windows_path "$log") wine "$player" &
player_pid=$!

case $scenario in
    no-engine)
        # The error dialog comes before the window.
        answer_box Error "Library not found libvlc.dll, GetLastError() = 126"
        expect main hidden
        check_main_window
        menu_file Open
        sleep 2
        visible_window Open && fail "File > Open showed a dialog without an engine"
        close_and_wait menu
        ;;
    engine-1.0)
        check_main_window
        visible_window Error && fail "an error dialog for a usable engine"
        menu_file Open
        choose_clip
        answer_box libvlc "libvlc_media_new_path require libvlc 1.1.0"
        close_and_wait menu
        expect_log libvlc_get_version libvlc_new libvlc_release
        ;;
    engine-2.1)
        check_main_window
        menu_file Open
        choose_clip
        wait_until "the engine got no libvlc_media_release" logged libvlc_media_release
        close_and_wait window
        expect_log libvlc_get_version libvlc_new \
            libvlc_media_new_path libvlc_media_player_new_from_media \
            libvlc_video_set_key_input libvlc_video_set_mouse_input \
            "libvlc_media_player_set_hwnd $main_window" libvlc_media_player_play \
            libvlc_media_release \
            libvlc_media_player_stop libvlc_media_player_get_state \
            libvlc_media_player_release libvlc_release
        ;;
    *)
        fail "unknown scenario"
        ;;
esac
echo "PASS ($scenario)"
