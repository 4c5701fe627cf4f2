#!/usr/bin/env bash
# The source package as a distribution builds it: dpkg-buildpackage -us -uc,
# in a copy of the sources, makes the .dsc and the four packages that the
# CPack recipe makes, with the same files, control files and fields (all but
# Installed-Size), and the -dbgsym packages of the library and the player,
# which hold the debug files of the packaged ones' build ids. lintian at its
# pedantic level says nothing at all of the .changes, the .dsc and every
# .deb. A second build, later, from a copy in another directory, makes the
# same .debs bit for bit. dpkg-buildpackage checks that the build
# dependencies are installed (tools/setup installs them).
# Usage: DebianSource.sh <work directory> <source directory> <build tree>
source "$(dirname "$0")/DebTools.sh"
work=$1 source=$2 tree=$3
for tool in dpkg-buildpackage dh lintian cpack readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run tools/setup"
done
rm -rf "$work"
mkdir -p "$work"

# build <directory>: the packages, beside a copy of the sources in it.
build() {
  copy_sources "$source" "$1/corvane"
  (cd "$1/corvane" && DEB_BUILD_OPTIONS=parallel=4 dpkg-buildpackage -us -uc) >"$1/build.log" 2>&1 ||
    fail "dpkg-buildpackage in $1: $(tail -30 "$1/build.log")"
}
first=$work/first
build "$first"
# The second build runs while the first one's packages are checked.
second=$work/second/elsewhere
build "$second" &
second_build=$!
# A failure below still lets it end, so that nothing runs on after the test.
trap 'wait' EXIT

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -SVersion)
changes=$first/corvane_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes
[ -f "$first/corvane_$version.dsc" ] || fail "no source package corvane_$version.dsc"
lintian -I -E --pedantic --tag-display-limit 0 "$changes" >"$work/lintian.log" 2>&1 || true
if grep -q '^[A-Z]: ' "$work/lintian.log"; then fail "lintian: $(grep '^[A-Z]: ' "$work/lintian.log")"; fi

cpack --config "$tree/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
# listing <.deb> <scratch directory>: its files without their sizes and
# times, its control files, its fields in one order; and what each file
# holds, but the ELF files (each recipe strips them its own way) and PNG
# images (dh_strip_nondeterminism writes Doxygen's again).
listing() {
  dpkg-deb --contents "$1" | awk '{ $3 = $4 = $5 = ""; print }' | sort
  dpkg-deb --ctrl-tarfile "$1" | tar -t | sort
  dpkg-deb --field "$1" Package Source Version Architecture Multi-Arch Section Priority Maintainer \
    Homepage Depends Recommends Suggests Description
  dpkg-deb -x "$1" "$2"
  (cd "$2" && find . -type f ! -name '*.png' -print0 | sort -z |
    while IFS= read -r -d '' file; do
      [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = 177ELF ] || sha256sum "$file"
    done)
}
for deb in "$work"/cpack/*.deb; do
  name=$(basename "$deb")
  [ -f "$first/$name" ] || fail "dpkg-buildpackage makes no $name"
  diff <(listing "$deb" "$work/cpack/${name%.deb}") <(listing "$first/$name" "$work/${name%.deb}") \
    >"$work/$name.diff" ||
    fail "$name differs between the recipes (<: CPack, >: dpkg-buildpackage): $(cat "$work/$name.diff")"
done

# Each -dbgsym package holds the debug file of its package's program.
for pair in libcorvane0.1:usr/lib/*/libcorvane.so.0.1.0 democorvane:usr/bin/DemoCorvane; do
  package=${pair%%:*}
  dpkg-deb -x "$first/${package}_${version}_"*.deb "$work/$package"
  program=("$work/$package/"${pair#*:})
  id=$(readelf -n "${program[0]}" | sed -n 's/^ *Build ID: //p')
  [ -n "$id" ] || fail "${program[0]} has no build id"
  debug_files=$(dpkg-deb --contents "$first/$package-dbgsym_${version}_"*.deb)
  grep -q " \./usr/lib/debug/\.build-id/${id:0:2}/${id:2}\.debug$" <<<"$debug_files" ||
    fail "$package-dbgsym holds no debug file for build id $id"
done

wait "$second_build" || fail "the second build failed"
same_debs "$first" "$second" "$work"
rm -rf "$work"
