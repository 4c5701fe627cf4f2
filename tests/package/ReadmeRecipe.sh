#!/usr/bin/env bash
# README's recipe for the .debs, as written, in a copy of the sources that
# holds what a fresh clone holds: its cmake commands make the four .debs,
# and apt, in a simulation, installs what each of its apt lines names; its
# apt line for the engine names the packages of tools/engine-packages.
# The .debs are bit for bit those that this build tree makes, from other
# directories at another time. tools/setup is left out: the machine that
# runs the tests has run it.
# Usage: ReadmeRecipe.sh <work directory> <source directory> <build tree>
source "$(dirname "$0")/DebTools.sh"
work=$1 source=$2 tree=$3

rm -rf "$work"
clone="$work/clone"
copy_sources "$source" "$clone"

# The first sh block of the section "Packages", comments dropped.
recipe=$(awk '/^## Packages/ { section = 1 } section && /^```sh$/ { block = 1; next }
  block && /^```$/ { exit } block { sub(/ +#.*/, ""); print }' "$source/README.md")
[ -n "$recipe" ] || fail "README has no package recipe"
echo "$recipe"
# The engine that a player built from the sources runs on: README's line
# names the packages of the list, and apt knows each.
engine=($(sed '/^#/d' "$source/tools/engine-packages"))
engine_line="sudo apt install ${engine[*]}"
# From a string, not a pipe: grep -q ends at its match, and sed, still
# writing, would die of SIGPIPE.
grep -qxF "$engine_line" <<<"$(sed 's/^ *//' "$source/README.md")" ||
  fail "README does not say '$engine_line', the packages of tools/engine-packages"
apt-get install --simulate "${engine[@]}" >"$work/apt.log" 2>&1 ||
  fail "$engine_line: $(cat "$work/apt.log")"

export CMAKE_BUILD_PARALLEL_LEVEL=4
cd "$clone"
debs=
while read -r -a command; do
  case ${command[0]} in
    tools/setup) ;;
    cmake) "${command[@]}" >>"$work/recipe.log" 2>&1 || fail "${command[*]}: $(tail -20 "$work/recipe.log")" ;;
    cd)
      cd "${command[1]}" || fail "no ${command[1]} in $PWD"
      debs=$PWD
      ;;
    sudo)
      [ "${command[*]:1:2}" = "apt install" ] || fail "not an apt line: ${command[*]}"
      apt-get install --simulate "${command[@]:3}" >"$work/apt.log" 2>&1 ||
        fail "${command[*]}: $(cat "$work/apt.log")"
      ;;
    *) fail "a command the recipe test does not know: ${command[*]}" ;;
  esac
done <<<"$recipe"

[ -n "$debs" ] || fail "the recipe does not say where the packages are"
for package in libcorvane0.1 libcorvane-dev libcorvane-doc democorvane; do
  found=("$debs/${package}"_*.deb)
  [ -f "${found[0]}" ] || fail "the recipe makes no $package package"
done
echo "the recipe made: $(cd "$debs" && ls ./*.deb)"
cpack --config "$tree/CPackConfig.cmake" -B "$work/tree" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
same_debs "$work/tree" "$debs" "$work"
cd "$work"
rm -rf "$clone"
