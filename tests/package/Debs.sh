#!/usr/bin/env bash
# The .debs as a user gets them: CPack makes libcorvane0.1, libcorvane-dev,
# libcorvane-doc, democorvane, libcorvane-qt0.1 and libcorvane-qt-dev; lintian at its pedantic level says nothing
# of any; each holds what Debian puts there (multiarch paths, Multi-Arch,
# the ldconfig trigger and no maintainer scripts). corvane.pc names the
# system's directories, which pkg-config leaves out. In a root of their own
# (dpkg -x), a program built against the shared library from the docs
# package's example needs libcorvane.so.0.1, and dpkg-shlibdeps makes it
# depend on libcorvane0.1, not on the -dev package. The same for the Qt
# library: the docs package's widget example, built with
# find_package(Corvane COMPONENTS qt) and with pkg-config's corvane-qt.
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
qt=$(deb libcorvane-qt0.1)
qt_dev=$(deb libcorvane-qt-dev)
lintian -I -E --pedantic --tag-display-limit 0 "$runtime" "$dev" "$doc" "$player_deb" "$qt" "$qt_dev" \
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
qml=$lib/qt6/qml/Corvane
holds "$qt" "$lib/libcorvane-qt.so.0.1" "$lib/libcorvane-qt.so.0.1.0" "$qml/qmldir" "$qml/libcorvane_qt_qml.so" \
  "$qml/corvane_qt.qmltypes"
holds "$qt_dev" "$lib/libcorvane-qt.a" "$lib/libcorvane-qt.so" usr/include/corvane/qt/MediaPlayer.h \
  usr/include/corvane/qt/Export.h "$lib/cmake/Corvane/CorvaneQtSharedTargets.cmake" \
  "$lib/cmake/Corvane/CorvaneQtStaticTargets.cmake" "$lib/pkgconfig/corvane-qt.pc"
if dpkg-deb --contents "$dev" "$qt_dev" | grep -q '\./[^ ]*/libcorvane\(-qt\)\?\.so\.0\.1'; then
  fail "a shared library is in a -dev package"
fi
# Qt's -dev packages come with the Qt library's, not with the binding's.
if dpkg-deb --contents "$dev" | grep -q '/qt/\|CorvaneQt\|corvane-qt'; then fail "libcorvane-dev holds Qt files"; fi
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
qt Multi-Arch same
qt_dev Multi-Arch same
qt_dev Depends libcorvane-qt0.1 (= $version), libcorvane-dev (= $version), qt6-base-dev, qt6-declarative-dev
doc Multi-Arch foreign
doc Architecture all
EXPECTED
# The Qt library depends on the binding's package of its own version, and
# on Qt's libraries through their shlibs.
qt_depends=$(field "$qt" Depends)
for package in "libcorvane0.1 (= $version)" "libqt6quick6 (>= " "libqt6widgets6 (>= "; do
  grep -qF "$package" <<<"$qt_depends" || fail "libcorvane-qt0.1 does not depend on $package…: $qt_depends"
done
# The shared libraries' packages: the ldconfig trigger and symbols, no
# maintainer scripts.
for package in runtime qt; do
  control="$work/$package-control"
  name=$(field "${!package}" Package)
  dpkg-deb --control "${!package}" "$control"
  if [ -e "$control/postinst" ] || [ -e "$control/postrm" ]; then
    fail "$name has maintainer scripts: $(ls "$control")"
  fi
  grep -qx 'activate-noawait ldconfig' "$control/triggers" || fail "$name has no ldconfig trigger"
  soname=$(sed -n 's/^\([^ ]*\) .*#MINVER#$/\1/p' "$control/symbols")
  [ "$soname" = "${name%0.1}.so.0.1" ] || fail "$name has no symbols file of ${name%0.1}.so.0.1"
done

# A consumer of the shared library, built against the unpacked packages
# with pkg-config. dpkg-shlibdeps takes the library's symbols file from
# the root's DEBIAN/, as from a package being built.
sysroot="$work/sysroot"
for package in "$runtime" "$dev" "$doc" "$qt" "$qt_dev"; do dpkg-deb -x "$package" "$sysroot"; done
# Both libraries' shlibs and symbols, as dpkg-shlibdeps reads them from a
# package being built.
mkdir -p "$sysroot/DEBIAN"
cat "$work"/{runtime,qt}-control/shlibs >"$sysroot/DEBIAN/shlibs"
cat "$work"/{runtime,qt}-control/symbols >"$sysroot/DEBIAN/symbols"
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

# The Qt widget example against the Qt -dev package: with CMake's
# find_package(Corvane COMPONENTS qt) below the root, each form of the
# library the -dev package holds, and with pkg-config,
# whose flags name only the system's directories (Qt's among them), so the
# root's own are added as the compiler would find them there.
qt_consumer="$work/qt-consumer"
mkdir -p "$qt_consumer"
cat >"$qt_consumer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(QtConsumer LANGUAGES CXX)
find_package(Corvane 0.1 REQUIRED COMPONENTS qt \${FORM})
add_subdirectory($sysroot/$docs/examples/qt_video_widget widget)
CMAKE
for form in static:libcorvane-qt.a shared:libcorvane-qt.so.0.1.0; do
  build="$qt_consumer/${form%%:*}"
  { cmake -S "$qt_consumer" -B "$build" -G Ninja -DCMAKE_PREFIX_PATH="$sysroot/usr" -DFORM="${form%%:*}" &&
    cmake --build "$build"; } >"$work/qt-consumer.log" 2>&1 ||
    fail "the Qt consumer does not build with CMake (${form%%:*}): $(tail -30 "$work/qt-consumer.log")"
  grep -qF "$sysroot/$lib/${form#*:}" "$build/build.ninja" || fail "the Qt consumer is not linked to ${form#*:}"
done
flags=$(PKG_CONFIG_PATH="$sysroot/$lib/pkgconfig" pkg-config --cflags --libs corvane-qt) ||
  fail "pkg-config finds no corvane-qt in the -dev packages"
if grep -q "pkgconfig\|$sysroot" <<<"$flags"; then fail "pkg-config --cflags --libs corvane-qt: $flags"; fi
read -ra flags <<<"$flags"
c++ -std=c++20 -fPIC "$sysroot/$docs/examples/qt_video_widget/main.cpp" -o "$qt_consumer/widget" \
  -I"$sysroot/usr/include" -L"$sysroot/$lib" "${flags[@]}" >"$work/qt-pkg-config.log" 2>&1 ||
  fail "the Qt consumer does not build with pkg-config: $(cat "$work/qt-pkg-config.log")"
readelf -d "$qt_consumer/widget" | grep -q 'NEEDED.*\[libcorvane-qt\.so\.0\.1\]' ||
  fail "the Qt consumer does not need libcorvane-qt.so.0.1"
depends=$(cd "$consumer" && dpkg-shlibdeps -O -S"$sysroot" "$qt_consumer/widget" 2>"$work/shlibdeps.log") ||
  fail "dpkg-shlibdeps: $(cat "$work/shlibdeps.log")"
grep -q 'libcorvane-qt0\.1 (>= ' <<<"$depends" || fail "the Qt consumer does not depend on libcorvane-qt0.1: $depends"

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
