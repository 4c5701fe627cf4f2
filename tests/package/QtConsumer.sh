#!/usr/bin/env bash
# The Qt library as a program outside this tree gets it: the shared form
# built and installed into a prefix of its own, then examples/qml_player and
# examples/qt_video_widget built against it (find_package(Corvane COMPONENTS
# qt)), and a program compiled with pkg-config's corvane-qt. Each plays a
# clip of bars to its end under Xvfb (the display with-xvfb gives), which
# ends it with status 0: the end came as EndOfMedia.
# Usage: QtConsumer.sh <work directory> <source directory> <MakeClip>
set -euo pipefail
work=$1 source=$2 clip_maker=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
prefix=$work/prefix
cmake -S "$source" -B "$work/library" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DCORVANE_BUILD_APP=OFF -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/library" --parallel 3 >/dev/null
cmake --install "$work/library" >/dev/null
qml=$(find "$prefix" -path '*/qml/Corvane/qmldir' -printf '%h\n')
[ -n "$qml" ] || fail "no QML module Corvane installed"
[ -e "$prefix/lib/pkgconfig/corvane-qt.pc" ] || fail "no corvane-qt.pc installed"

cmake -S "$source/examples" -B "$work/examples" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/examples" --parallel 3 --target qml_player qt_video_widget >/dev/null
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# shellcheck disable=SC2046 # pkg-config's flags are separate words
g++ -std=c++20 -fPIC "$source/examples/qt_video_widget/main.cpp" -o "$work/widget-pkg-config" \
  $(pkg-config --cflags --libs corvane-qt) -Wl,-rpath,"$prefix/lib"

"$clip_maker" "$work/bars.y4m" 2 FF0000 00FF00 0000FF
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
# QML finds the module below QML_IMPORT_PATH; its plugin finds the library
# through LD_LIBRARY_PATH, as it would in /usr/lib without it.
for program in "$work/examples/qml_player/qml_player" "$work/examples/qt_video_widget/qt_video_widget" \
  "$work/widget-pkg-config"; do
  env CORVANE_REGISTRY="$work/no-registry.reg" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QUICK_BACKEND=software QML_IMPORT_PATH="$(dirname "$qml")" LD_LIBRARY_PATH="$prefix/lib" \
    timeout 60 "$program" "$work/bars.y4m" || fail "$program did not play the clip to its end ($?)"
done
echo "the installed Qt library plays in QML, in a widget, and with pkg-config"
