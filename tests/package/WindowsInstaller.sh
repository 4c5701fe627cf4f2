#!/usr/bin/env bash
# The installer as a person and as a scripted install use it, under Wine:
# CPack makes it, with its version resource; it installs silently (/S) into
# Program Files of the player's architecture with a Start-menu entry, an
# uninstall entry and "Open with" entries, all named after the
# architecture; the installed player plays a file as the "Open with"
# command starts it; the silent uninstaller leaves the files and the
# registry as they were, and in the temporary folder only its own copy,
# marked to go at the next start of Windows. Without VLC the silent install says
# so in its log, and installs all the same; the wizard says the architecture
# on its first page and runs the player from its last.
# Runs under with-xvfb and wine-run --host (a prefix of its own).
# Usage: WindowsInstaller.sh <work directory> <build tree> <version> <32|64>
#          <WindowProbe.exe> <.reg that registers a stub engine>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib/lib.sh"
source "$here/lib/installer.sh"
tree=$2 version=$3 bits=$4 probe_exe=$5 engine_reg=$6
e2e_start "$1"

window_probe() { wine "$probe_exe" "$@"; }
names_of "$bits"
no_vlc="DemoCorvane needs VLC to play anything, and no $bits-bit VLC is installed on this computer. Install VLC for Windows, $bits-bit, from www.videolan.org, then start DemoCorvane."

cpack -G NSIS --config "$tree/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  fail "cpack did not make the installer"
installer=$work/packages/DemoCorvane-$version-win$bits.exe
[ -f "$installer" ] || fail "no $installer"

# What a file's Properties > Details show of the installer.
wrestool -x --raw --type=16 "$installer" | strings -e l >"$work/version.txt"
for expected in "DemoCorvane $version ($bits-bit) installer" "$version" DemoCorvane \
  "The Corvane developers" "DemoCorvane-$version-win$bits.exe"; do
  grep -qxF -- "$expected" "$work/version.txt" ||
    fail "the installer's version resource lacks '$expected': $(tr '\n' '|' <"$work/version.txt")"
done

read_description window_probe
wine regedit /S "$(windows_path "$here/../e2e/windows/unmanaged-windows.reg")"
# Wine tidies its own keys when it first starts in the prefix: the
# snapshot comes after that.
snapshot before
mp4_default=$(value_of "$bits" 'HKLM\Software\Classes\.mp4' /ve)
temp_dir=$(windows_temp)
ls -A "$temp_dir" >"$work/temp-before.txt"

# --- without VLC, silently: the note in the log, and installed all the same -----------
install "$installer"
[ -f "$install_dir/DemoCorvane.exe" ] || fail "without VLC, nothing was installed"
[ "$(tr -d '\r' <"$install_dir/install.log")" = "$no_vlc" ] ||
  fail "the log says: $(cat "$install_dir/install.log" 2>/dev/null)"

# --- without VLC, as a person installs: the note in a box ------------------------------
# Return takes each page's default button: Next, I Agree, Next, Install. The
# note comes while the files are copied, in a box captioned as the wizard
# (whose own caption gains a space once past its first page).
setup_caption="$name Setup"
spawn setup_pid setup wine "$installer"
wizard=$(wait_window "^${setup_caption//[()]/.}\$" 60)
# What the wizard's page shows: its texts, its buttons and boxes.
wizard_shows() { window_probe box "$(xdotool getwindowname "$wizard")" >"$work/wizard.txt" 2>/dev/null; }
wizard_shows || fail "the wizard's first page could not be read"
grep -qF "for $bits-bit Windows" <<<"$(value "$work/wizard.txt" text)" ||
  fail "the Welcome page does not say the architecture: $(value "$work/wizard.txt" text)"
! grep -q Nullsoft "$work/wizard.txt" || fail "the wizard shows NSIS's branding: $(value "$work/wizard.txt" text)"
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
# The note's box has the wizard's caption: the window of that caption that
# is not the wizard gets the keyboard, so that its OK takes the Return even
# when the box came up behind the wizard's focus.
focus_note() {
  local window
  for window in $(xdotool search --name "^${setup_caption//[()]/.}\$" 2>/dev/null); do
    [ "$window" = "$wizard" ] || xdotool windowfocus "$window" 2>/dev/null || true
  done
}
focus_note
# OK, then Next once the files are in, to the last page: its "Run
# DemoCorvane" box, ticked, and Finish, which starts the player.
xdotool key Return
on_last_page() {
  poll 10 page_drawn || true
  wizard_shows && grep -q '^buttons=.*Run DemoCorvane' "$work/wizard.txt" && return 0
  if note_shown; then focus_note; fi
  xdotool key Return
  return 1
}
wait_for 60 "the wizard never came to a last page with \"Run DemoCorvane\"" on_last_page
xdotool key Return
ends_cleanly "$setup_pid" "the installer"
setup_pid=
# Without VLC the player says so, then shows its window.
player_says_no_vlc() {
  window_probe box "$error_caption" >"$work/player-box.txt" 2>/dev/null &&
    grep -qF 'Library not found libvlc.dll' "$work/player-box.txt"
}
wait_for 30 "\"Run DemoCorvane\" started no player" player_says_no_vlc
xdotool key Return
wait_for 30 "the player's window never got the focus" focus_titled "$window_caption"
xdotool key alt+F4
wait_gone "^$window_caption\$" 30 "the player started from the wizard"

# --- with VLC registered: no note; the entries; the player ------------------------------
rm "$install_dir/install.log"
key "$bits" import "$(windows_path "$engine_reg")" >/dev/null || fail "the engine could not be registered"
install "$installer"
installed "$bits" "$version"
[ ! -e "$install_dir/install.log" ] || fail "with VLC, the log says: $(cat "$install_dir/install.log")"
[ "$(value_of "$bits" 'HKLM\Software\Classes\.mp4' /ve)" = "$mp4_default" ] ||
  fail "the installer took .mp4 over: '$mp4_default' before, now $(key "$bits" query 'HKLM\Software\Classes\.mp4' /ve)"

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

key "$bits" delete 'HKLM\Software\VideoLAN' /f >/dev/null
uninstall "$bits"
snapshot after
same_as before after
# An uninstaller runs from a copy of itself in %TEMP%, and a running
# program's file cannot be removed: NSIS marks that copy's folder to go at
# the next start of Windows, and the uninstall leaves nothing else there.
ls -A "$temp_dir" >"$work/temp-after.txt"
# Read from the hive that the ended server wrote: the next start of Wine
# takes the value up, as a start of Windows would.
pending=$(grep -F '"PendingFileRenameOperations"=' "$WINEPREFIX/system.reg" || true)
for left in $(comm -13 "$work/temp-before.txt" "$work/temp-after.txt"); do
  [[ $left == '~nsu'*.tmp ]] && grep -qF "\\$left" <<<"$pending" ||
    fail "the uninstall left $left in %TEMP%: $(ls -R "$temp_dir/$left")"
done

echo "PASS (windows installer, $bits-bit)"
