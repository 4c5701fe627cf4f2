#!/usr/bin/env bash
# The .debs as a user gets them: CPack makes libcorvane0.1, libcorvane-dev,
# libcorvane-doc and democorvane; lintian at its pedantic level says nothing
# of any; each holds what Debian puts there (multiarch paths, Multi-Arch,
# the ldconfig trigger and no maintainer scripts). corvane.pc names the
# system's directories, which pkg-config leaves out. In a root of their own
# (dpkg -x), a program built against the shared library from the docs
# package's example needs libcorvane.so.0.1, and dpkg-shlibdeps makes it
# depend on libcorvane0.1, not on the -dev package.
# The player brings a valid desktop entry, metainfo, icons and its manual
# page, starts from there with its icon and plays a clip.
# Usage: Debs.sh <work directory> <build tree> <MakeClip> <ReadClipboard> <X11Probe>
tree=$2
source "$(dirname "$0")/../e2e/lib/linux-player.sh" "$1" "" "$3" "$4" "$5"
app_id=org.corvane.DemoCorvane
for tool in cpack lintian dpkg-deb dpkg-shlibdeps dpkg-architecture pkg-config readelf man \
  desktop-file-validate appstreamcli xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run tools/setup"
done

cpack --config "$tree/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb() {
  local found=("$work"/packages/"$1"_*.deb)
  [ -f "${found[0]}" ] || fail "no $1 package"
  echo "${found[0]}"
}
runtime=$(deb libcorvane0.1)
dev=$(deb libcorvane-dev)
doc=$(deb libcorvane-doc)
player_deb=$(deb democorvane)
lintian -I -E --pedantic --tag-display-limit 0 "$runtime" "$dev" "$doc" "$player_deb" \
  >"$work/lintian.log" 2>&1 || true
if grep -q '^[A-Z]: ' "$work/lintian.log"; then fail "lintian: $(grep '^[A-Z]: ' "$work/lintian.log")"; fi

field() { dpkg-deb --field "$1" "$2"; }
holds() { # holds PACKAGE FILE...: each file (or link) is in the package
  local contents file
  contents=$(dpkg-deb --contents "$1")
  for file in "${@:2}"; do
    grep -q " \./$file\( ->\|$\)" <<<"$contents" || fail "$(field "$1" Package) lacks $file"
  done
}
lib=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
docs=usr/share/doc/libcorvane-doc
holds "$runtime" "$lib/libcorvane.so.0.1" "$lib/libcorvane.so.0.1.0"
holds "$dev" "$lib/libcorvane.a" "$lib/libcorvane.so" usr/include/corvane/CorvaneUnit.h \
  "$lib/cmake/Corvane/CorvaneConfig.cmake" "$lib/pkgconfig/corvane.pc"
holds "$doc" "$docs/html/index.html" "$docs/examples/CMakeLists.txt" "$docs/examples/engine_info.cpp" \
  "$docs/examples/play_headless.cpp"
holds "$player_deb" usr/share/man/man1/DemoCorvane.1.gz
if dpkg-deb --contents "$dev" | grep -q '\./[^ ]*/libcorvane\.so\.0\.1'; then
  fail "the shared library is in the -dev package"
fi
# "package field value": the control fields as Debian wants them.
version=$(field "$runtime" Version)
while read -r package name value; do
  actual=$(field "${!package}" "$name")
  [ "$actual" = "$value" ] || fail "$(field "${!package}" Package): $name is '$actual', not '$value'"
done <<EXPECTED
runtime Multi-Arch same
runtime Recommends libvlc5
dev Multi-Arch same
dev Depends libcorvane0.1 (= $version)
doc Multi-Arch foreign
doc Architecture all
EXPECTED
control="$work/runtime-control"
dpkg-deb --control "$runtime" "$control"
if [ -e "$control/postinst" ] || [ -e "$control/postrm" ]; then
  fail "libcorvane0.1 has maintainer scripts: $(ls "$control")"
fi
grep -qx 'activate-noawait ldconfig' "$control/triggers" || fail "libcorvane0.1 has no ldconfig trigger"
grep -q '^libcorvane\.so\.0\.1 libcorvane0\.1 ' "$control/symbols" || fail "libcorvane0.1 has no symbols file"

# A consumer of the shared library, built against the unpacked packages
# with pkg-config. dpkg-shlibdeps takes the library's symbols file from
# the root's DEBIAN/, as from a package being built.
sysroot="$work/sysroot"
for package in "$runtime" "$dev" "$doc"; do dpkg-deb -x "$package" "$sysroot"; done
cp -r "$control" "$sysroot/DEBIAN"
consumer="$work/consumer"
mkdir -p "$consumer/debian"
printf 'Source: consumer\n\nPackage: consumer\nArchitecture: any\n' >"$consumer/debian/control"
flags=$(PKG_CONFIG_PATH="$sysroot/$lib/pkgconfig" pkg-config --cflags --libs corvane) ||
  fail "pkg-config finds no corvane in the -dev package"
[[ $flags =~ ^-lcorvane\ *$ ]] || fail "pkg-config --cflags --libs corvane: $flags, not -lcorvane alone"
# The same paths below the root.
flags=$(PKG_CONFIG_SYSROOT_DIR="$sysroot" PKG_CONFIG_PATH="$sysroot/$lib/pkgconfig" \
  pkg-config --cflags --libs corvane)
read -ra flags <<<"$flags"
c++ -std=c++20 "$sysroot/$docs/examples/engine_info.cpp" -o "$consumer/engine_info" "${flags[@]}" \
  >"$work/consumer.log" 2>&1 || fail "the consumer does not build: $(cat "$work/consumer.log")"
readelf -d "$consumer/engine_info" | grep -q 'NEEDED.*\[libcorvane\.so\.0\.1\]' ||
  fail "the consumer does not need libcorvane.so.0.1"
depends=$(cd "$consumer" && dpkg-shlibdeps -O -S"$sysroot" engine_info 2>"$work/shlibdeps.log") ||
  fail "dpkg-shlibdeps: $(cat "$work/shlibdeps.log")"
grep -q 'libcorvane0\.1 (>= ' <<<"$depends" || fail "the consumer does not depend on libcorvane0.1: $depends"
if grep -q 'libcorvane-dev' <<<"$depends"; then fail "the consumer depends on the -dev package: $depends"; fi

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
MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/DemoCorvane.1.gz" >"$work/man.txt" 2>"$work/man.log" ||
  fail "man cannot show the manual page: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "the manual page has faults: $(cat "$work/man.log")"
grep -q "DemoCorvane $version" "$work/man.txt" || fail "the manual page does not name version $version"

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
