# What the tests of the two recipes for the .debs share (ReadmeRecipe.sh,
# DebianSource.sh): a copy of the sources as a fresh clone holds them, and
# the comparison of two builds' packages. Sourced.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# copy_sources <source directory> <copy>: the files git tracks (and new ones
# it does not ignore), as the working tree has them, committed once in a
# repository of their own at the time of the sources' last commit, which is
# what a clone's packages take their time stamps from.
copy_sources() {
  local source=$1 copy=$2 date
  git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || fail "$source is not a git checkout"
  mkdir -p "$copy"
  copy=$(cd "$copy" && pwd)
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$copy")
  date=$(git -C "$source" log -1 --format=%cI)
  git -C "$copy" init -q
  git -C "$copy" add -A
  GIT_COMMITTER_DATE=$date git -C "$copy" -c user.name=copy -c user.email=copy@localhost \
    commit -q --date="$date" -m "the sources as they are"
}

# deb_files <.deb> <directory>: the checksum of every file in the package,
# its control files (DEBIAN/) and its data, one line a file.
deb_files() {
  rm -rf "$2"
  dpkg-deb --raw-extract "$1" "$2"
  (cd "$2" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

# same_debs <directory> <other directory> <scratch>: each .deb of the first
# is in the second, bit for bit; diffoscope, where it is installed, or the
# checksums of the files inside say what differs.
same_debs() {
  local deb name other differ=()
  for deb in "$1"/*.deb; do
    name=$(basename "$deb")
    other=$2/$name
    [ -f "$other" ] || fail "$name is in $1, not in $2"
    cmp -s "$deb" "$other" && continue
    differ+=("$name")
    if command -v diffoscope >/dev/null; then
      diffoscope --text "$3/$name.diffoscope" "$deb" "$other" >/dev/null || true
    else
      { sha256sum "$deb" "$other" &&
        diff <(deb_files "$deb" "$3/unpacked-first") <(deb_files "$other" "$3/unpacked-second") || true; } >"$3/$name.diff"
    fi
    echo "$name differs: $(head -c 2000 "$3/$name".diff*)" >&2
  done
  [ ${#differ[@]} -eq 0 ] || fail "two builds of the same sources differ: ${differ[*]}"
}
