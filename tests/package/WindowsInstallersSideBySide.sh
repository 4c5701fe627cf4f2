#!/usr/bin/env bash
# The 32- and the 64-bit installer on one 64-bit Windows, under Wine: both
# install silently, each with its own folder, Start-menu entry, uninstall
# entry, program id and "Open with" entries; uninstalling either leaves the
# other whole, in both orders; the two uninstalls give the files and the
# registry back as they were.
# Runs under with-xvfb and wine-run --host (a 64-bit prefix of its own).
# Usage: WindowsInstallersSideBySide.sh <work directory> <64-bit build tree> <version>
#          <32-bit installer>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib/lib.sh"
source "$here/lib/installer.sh"
tree=$2 version=$3 installer32=$4
e2e_start "$1"

cpack -G NSIS --config "$tree/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  fail "cpack did not make the installer"
installer64=$work/packages/DemoCorvane-$version-win64.exe
for installer in "$installer64" "$installer32"; do
  [ -f "$installer" ] || fail "no $installer"
done

# Wine tidies its own keys when it first starts in the prefix: the
# snapshot comes after that.
wine reg query 'HKLM\Software' >/dev/null
snapshot before

install "$installer64"
install "$installer32"
installed 64 "$version"
installed 32 "$version"

# The 64-bit one goes first, then (installed again) the 32-bit one.
uninstall 64
removed 64
installed 32 "$version"
install "$installer64"
installed 64 "$version"
uninstall 32
removed 32
installed 64 "$version"

uninstall 64
snapshot after
same_as before after

echo "PASS (windows installers side by side)"
