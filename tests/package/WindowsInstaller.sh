#!/usr/bin/env bash
# The installer as a scripted install uses it, under Wine: CPack makes it,
# it installs silently (/S) into Program Files of the player's architecture
# with a Start-menu entry, an uninstall entry and "Open with" entries; the
# installed player plays a file as the "Open with" command starts it; the
# uninstaller leaves the files and the registry as they were. Without VLC
# the silent install says so in its log, and installs all the same.
# Runs under with-xvfb and wine-run --host (a prefix of its own).
# Usage: WindowsInstaller.sh <work directory> <build tree> <version> <32|64>
#          <WindowProbe.exe> <.reg that registers a stub engine>
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/lib.sh"
tree=$2 version=$3 bits=$4 probe_exe=$5 engine_reg=$6
here=$(cd "$(dirname "$0")" && pwd)
e2e_start "$1"

window_probe() { wine "$probe_exe" "$@"; }
key() { wine reg "$@" "/reg:$bits" 2>&1 | tr -d '\r'; }
# The data of one value as reg query prints it; nothing when it is missing
# or, for a default value, not set.
value_of() {
  key query "$1" "${@:2}" |
    sed -nE '/^    \(Default\)    REG_SZ    \(value not set\)$/d; s/^    [^ ].*    REG_[A-Z_]+    (.*)$/\1/p' ||
    true
}

install_dir="$WINEPREFIX/drive_c/Program Files/DemoCorvane"
windows_dir='C:\Program Files\DemoCorvane'
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/DemoCorvane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\DemoCorvane'
progid_key='HKLM\Software\Classes\DemoCorvane.MediaFile'
no_vlc="DemoCorvane needs VLC to play anything, and no $bits-bit VLC is installed on this computer. Install VLC for Windows, $bits-bit, from www.videolan.org, then start DemoCorvane."

cpack -G NSIS --config "$tree/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  fail "cpack did not make the installer"
installer=$work/packages/DemoCorvane-$version-win$bits.exe
[ -f "$installer" ] || fail "no $installer"

# What an install may touch and an uninstall must give back: the files on
# C: outside Windows' own folders and the temporary ones, and the machine's
# and the user's Software keys as Wine keeps them on disk once its server
# has ended, without the times of their last changes. (Outside them Wine
# keeps its display's state, and the uninstaller's copy of itself in the
# temporary folder is marked to go at the next start of Windows.)
snapshot() {
  wineserver --wait
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -ipath '*/temp' -prune -o -print |
    sort) >"$work/$1.files"
  local hive
  for hive in system user; do
    awk '/^\[/ { software = /^\[Software[\\\]]/; sub(/\] [0-9]+$/, "]") }
             software && !/^#time=/' "$WINEPREFIX/$hive.reg" >"$work/$1-$hive.reg"
  done
}
same_as() {
  local hive
  diff "$work/$1.files" "$work/$2.files" >&2 || fail "the uninstall left other files"
  for hive in system user; do
    diff "$work/$1-$hive.reg" "$work/$2-$hive.reg" >"$work/$hive.diff" ||
      fail "the uninstall left the $hive registry otherwise: $(head -20 "$work/$hive.diff")"
  done
}
# A silent run that asks something would wait for ever: bounded.
install() { timeout 120 wine "$installer" /S || fail "the installer ended with status $?"; }

read_description window_probe
wine regedit /S "$(windows_path "$here/../e2e/windows/unmanaged-windows.reg")"
# Wine tidies its own keys when it first starts in the prefix: the
# snapshot comes after that.
snapshot before
mp4_default=$(value_of 'HKLM\Software\Classes\.mp4' /ve)

# --- without VLC, silently: the note in the log, and installed all the same -----------
install
[ -f "$install_dir/DemoCorvane.exe" ] || fail "without VLC, nothing was installed"
[ "$(tr -d '\r' <"$install_dir/install.log")" = "$no_vlc" ] ||
  fail "the log says: $(cat "$install_dir/install.log" 2>/dev/null)"

# --- without VLC, as a person installs: the note in a box ------------------------------
# Return takes each page's default button: Next, I Agree, Next, Install. The
# note comes while the files are copied, in a box captioned as the wizard
# (whose own caption gains a space once past its first page).
setup_caption="DemoCorvane Setup"
spawn setup_pid setup wine "$installer"
wizard=$(wait_window "^$setup_caption\$" 60)
page() { import -window "$wizard" -depth 8 rgb:- 2>/dev/null | md5sum; }
# A page is drawn once it stops changing.
page_drawn() {
  local before
  before=$(page)
  sleep 0.3
  [ "$(page)" = "$before" ]
}
page_is_not() { [ "$(page)" != "$1" ]; }
press_on() {
  local shown
  poll 10 page_drawn || true
  shown=$(page)
  xdotool key Return
  wait_for 30 "the wizard did not go on from its $1 button" page_is_not "$shown"
}
for button in Next "I Agree" Next Install; do press_on "$button"; done
note_shown() {
  window_probe box "$setup_caption" >"$work/setup.txt" 2>/dev/null &&
    [ "$(value "$work/setup.txt" text)" = "$no_vlc" ]
}
wait_for 60 "no box with the note about VLC: $(value "$work/setup.txt" text)" note_shown
# OK, then the default buttons to the end: Next once the files are in, Finish.
xdotool key Return
gone_on_to_the_end() {
  running "$setup_pid" || return 0
  poll 10 page_drawn || true
  xdotool key Return
  return 1
}
wait_for 60 "the installer did not come to its end" gone_on_to_the_end
ends_cleanly "$setup_pid" "the installer"
setup_pid=

# --- with VLC registered: no note; the entries; the player ------------------------------
rm "$install_dir/install.log"
key import "$(windows_path "$engine_reg")" >/dev/null || fail "the engine could not be registered"
install
[ "$(ls "$install_dir" | sort | tr '\n' ' ')" = "DemoCorvane.exe LICENSE README.md Uninstall.exe " ] ||
  fail "installed: $(ls "$install_dir")"
for link in DemoCorvane.lnk Uninstall.lnk; do
  [ -f "$start_menu/$link" ] || fail "no Start-menu entry $link"
done
grep -qa 'DemoCorvane.exe' "$start_menu/DemoCorvane.lnk" || fail "the Start-menu entry leads elsewhere"
[ "$(value_of "$uninstall_key" /v DisplayName)" = "DemoCorvane $version ($bits-bit)" ] ||
  fail "uninstall entry: $(key query "$uninstall_key")"
[ "$(value_of "$uninstall_key" /v UninstallString)" = "\"$windows_dir\\Uninstall.exe\"" ] ||
  fail "uninstall entry: $(key query "$uninstall_key")"
open_command="\"$windows_dir\\DemoCorvane.exe\" \"%1\""
[ "$(value_of "$progid_key\\shell\\open\\command" /ve)" = "$open_command" ] ||
  fail "open command: $(key query "$progid_key" /s)"
for type in .mp4 .mkv .mp3 .flac; do
  key query "HKLM\\Software\\Classes\\$type\\OpenWithProgids" /v DemoCorvane.MediaFile >/dev/null ||
    fail "no \"Open with\" entry for $type"
done
[ "$(value_of 'HKLM\Software\Classes\.mp4' /ve)" = "$mp4_default" ] ||
  fail "the installer took .mp4 over: '$mp4_default' before, now $(key query 'HKLM\Software\Classes\.mp4' /ve)"

# The player, as "Open with" starts it: it finds the engine and plays the file.
log=$work/stub.log
clip=$work/clip.mp4
echo "not really a clip: the stub engine does not read it" >"$clip"
spawn player_pid player env CORVANE_STUB_LOG="$(windows_path "$log")" \
  wine "$windows_dir\\DemoCorvane.exe" "$(windows_path "$clip")"
wait_for 30 "the installed player never played the file" \
  grep -qF "libvlc_media_new_path $(windows_path "$clip")" "$log"
wait_for 30 "the player's window never got the focus" focus_titled "$window_caption"
xdotool key alt+F4
ends_cleanly "$player_pid" "the installed player"
player_pid=

key delete 'HKLM\Software\VideoLAN' /f >/dev/null
timeout 120 wine "$windows_dir\\Uninstall.exe" /S || fail "the uninstaller ended with status $?"
# It runs on from a copy of itself, which removes the original.
wait_for 60 "the uninstaller left $install_dir" test ! -e "$install_dir"
snapshot after
same_as before after

echo "PASS (windows installer, $bits-bit)"
