#!/usr/bin/env bash
# DemoCorvane.exe as Windows sees it: its icon, its version resource and
# its application manifest, read back from the file; and the .zip that
# CPack makes of it: the program, README and licence in one folder.
# Usage: WindowsPackage.sh <work directory> <build tree> <DemoCorvane.exe> <version> <win32|win64>
set -euo pipefail
work=$1 tree=$2 exe=$3 version=$4 platform=$5
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in wrestool icotool strings; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run tools/setup"
done

# The icon: one group, every size, the 256-pixel one included.
wrestool -x --type=14 -o "$work/DemoCorvane.ico" "$exe"
sizes=$(icotool -l "$work/DemoCorvane.ico" | grep -o -- '--width=[0-9]* --height=[0-9]*' | sort -u)
for size in 16 24 32 48 256; do
  grep -qx -- "--width=$size --height=$size" <<<"$sizes" || fail "the icon lacks ${size}x$size: $sizes"
done

# The version: the strings a file's Properties dialog shows.
wrestool -x --raw --type=16 "$exe" >"$work/version.bin"
strings -e l "$work/version.bin" >"$work/version.txt"
bits=32-bit
[ "$platform" = win32 ] || bits=64-bit
for expected in ProductName DemoCorvane ProductVersion FileVersion "$version" \
  "DemoCorvane media player ($bits)" "Copyright (c) 2026 The Corvane developers, MIT License"; do
  grep -qxF -- "$expected" "$work/version.txt" || fail "the version resource lacks '$expected': $(tr '\n' '|' <"$work/version.txt")"
done

# The manifest: common controls 6 and per-monitor DPI awareness.
wrestool -x --raw --type=24 --name=1 "$exe" >"$work/manifest.xml"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$work/manifest.xml" ||
  fail "the manifest asks for no common controls 6"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' "$work/manifest.xml" || fail "the manifest is not DPI-aware"
# The program's own identity: its version and its architecture.
architecture=x86
[ "$platform" = win32 ] || architecture=amd64
tr -s ' \n' ' ' <"$work/manifest.xml" |
  grep -q "name=\"Corvane.DemoCorvane\" version=\"$version.0\" processorArchitecture=\"$architecture\"" ||
  fail "the manifest names another version or architecture: $(grep -A1 Corvane.DemoCorvane "$work/manifest.xml")"

cpack -G ZIP --config "$tree/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" || fail "cpack: $(cat "$work/cpack.log")"
zip="$work/packages/DemoCorvane-$version-$platform.zip"
[ -f "$zip" ] || fail "no $zip"
listing=$(cd "$work" && cmake -E tar tf "$zip" | grep -v '/$' | sort)
expected=$(printf "DemoCorvane-$version-$platform/%s\n" DemoCorvane.exe LICENSE README.txt)
[ "$listing" = "$expected" ] || fail "the .zip holds: $listing"
# Its README is the user's, as Notepad reads it (CRLF, every line): which
# VLC, which Windows, how to start, the keys and their amounts, the warning
# about an unsigned program.
readme_file="$work/DemoCorvane-$version-$platform/README.txt"
(cd "$work" && cmake -E tar xf "$zip" "DemoCorvane-$version-$platform/README.txt")
[ "$(grep -c $'\r$' "$readme_file")" = "$(wc -l <"$readme_file")" ] || fail "README.txt has lines without CRLF"
readme=$(tr -d '\r' <"$readme_file")
for expected in "DemoCorvane $version for Windows, $bits" "VLC for Windows, $bits" \
  "installed with VLC's own installer" '(a "portable" VLC)' "Windows 7 or later" "File > Open" \
  "back / forward 10 seconds" "back / forward 1 minute" "volume up / down by 10 %" \
  "F, F11 or double-click" '"Windows protected your PC"' '"More info", then "Run anyway"'; do
  grep -qF -- "$expected" <<<"$readme" || fail "the README lacks '$expected'"
done
rm -rf "$work"
