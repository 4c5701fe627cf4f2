#!/usr/bin/env bash
# The 64-bit installer on 32-bit Windows (a 32-bit Wine prefix): it refuses
# before its first page. Silently (/S) it ends with status 2, says why in one
# line of %TEMP%\DemoCorvane-setup.log and changes nothing else; as a person
# starts it, a box says why, and once it is answered the installer ends with
# status 2, no wizard page shown.
# Runs under with-xvfb and wine-run win32 --host (a prefix of its own).
# Usage: WindowsInstallerRefusal.sh <work directory> <64-bit build tree> <version>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib/lib.sh"
source "$here/lib/installer.sh"
tree=$2 version=$3
e2e_start "$1"

[ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ] || fail "the prefix is not a 32-bit one"
cpack -G NSIS --config "$tree/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  fail "cpack did not make the installer"
installer=$work/packages/DemoCorvane-$version-win64.exe
[ -f "$installer" ] || fail "no $installer"
refusal="DemoCorvane-$version-win64.exe is for 64-bit Windows, and this Windows is 32-bit: install the 32-bit DemoCorvane (DemoCorvane-$version-win32.exe) instead."

wine regedit /S "$(windows_path "$here/../e2e/windows/unmanaged-windows.reg")"
snapshot before
setup_log="$(windows_temp)/DemoCorvane-setup.log"

# --- silently ---------------------------------------------------------------------------
status=0
timeout 60 wine "$installer" /S || status=$?
[ "$status" = 2 ] || fail "the silent installer ended with status $status, not 2"
[ "$(tr -d '\r' <"$setup_log")" = "$refusal" ] || fail "the log says: $(cat "$setup_log" 2>&1)"
[ "$(grep -c $'\r$' "$setup_log")" = 1 ] || fail "the log is not one line: $(cat "$setup_log")"
rm "$setup_log"
snapshot after
same_as before after

# --- as a person starts it: one box, then the end -------------------------------------
spawn setup_pid setup wine "$installer"
wait_window '^DemoCorvane .64-bit. Setup$' 60 >/dev/null
wait_for 10 "the installer's box never got the focus" focus_titled "DemoCorvane (64-bit) Setup"
xdotool key Return
poll 30 eval "! running $setup_pid" || fail "the installer went on after its box"
status=0
wait "$setup_pid" || status=$?
forget_pid "$setup_pid"
[ "$status" = 2 ] || fail "the installer ended with status $status after its box, not 2"
[ ! -e "$setup_log" ] || fail "the installer, not silent, wrote $(cat "$setup_log")"
snapshot after
same_as before after

echo "PASS (the 64-bit installer refuses 32-bit Windows)"
