#!/usr/bin/env bash
# The .debs as a user gets them: CPack makes libcorvane-dev and democorvane,
# lintian finds no error in either, and the player, unpacked into a root of
# its own (dpkg -x), brings a valid desktop entry, metainfo and icons, starts
# from there with its icon and plays a clip.
# Usage: Debs.sh <work directory> <build tree> <MakeClip> <ReadClipboard> <X11Probe>
tree=$2
source "$(dirname "$0")/../gui/GuiDriver.sh" "$1" "" "$3" "$4" "$5"
app_id=org.corvane.DemoCorvane
for tool in cpack lintian dpkg-deb desktop-file-validate appstreamcli xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run tools/setup"
done

cpack --config "$tree/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb() { local found=("$work"/packages/"$1"_*.deb); [ -f "${found[0]}" ] || fail "no $1 package"; echo "${found[0]}"; }
dev=$(deb libcorvane-dev)
player_deb=$(deb democorvane)
lintian --tag-display-limit 0 "$dev" "$player_deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then fail "lintian: $(grep '^E:' "$work/lintian.log")"; fi

# The developers' package holds both forms of the library.
contents=$(dpkg-deb -c "$dev")
for file in usr/lib/libcorvane.a usr/lib/libcorvane.so usr/include/corvane/CorvaneUnit.h \
    usr/lib/cmake/Corvane/CorvaneConfig.cmake usr/lib/pkgconfig/corvane.pc; do
  grep -q " \./$file\( ->\|$\)" <<<"$contents" || fail "libcorvane-dev lacks $file"
done

root="$work/root"
dpkg-deb -x "$player_deb" "$root"
desktop_entry="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop_entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=DemoCorvane %f' "$desktop_entry" || fail "the desktop entry does not start DemoCorvane %f"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
  fail "the metainfo is not valid: $(cat "$work/appstream.log")"
for size in 16 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon"
done
[ -s "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"

clip="$work/clips/clip.y4m"
bars=(FF0000 00FF00 0000FF FFFFFF)
make_clip "$clip" "${bars[@]}"
player="$root/usr/bin/DemoCorvane"
start_player CORVANE_REGISTRY="$work/no-registry.reg"
main=$(wait_window "$main_title" 60)
xprop -id "$main" _NET_WM_ICON >"$work/icon.txt" 2>&1 || true
# xprop draws each size of the icon after a line "Icon (W x H):"; Qt hands
# the window manager the sizes up to 128.
for size in 16 128; do
  grep -q "Icon ($size x $size):" "$work/icon.txt" || fail "the window has no ${size}x$size icon"
done
client_area "$main"
open_file "$main" "$clip"
poll 60 shows_bars clip "${bars[@]}" || fail "the clip does not fill the client area"
quit "$main"
