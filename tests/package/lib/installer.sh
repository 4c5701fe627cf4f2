# What the Windows installer tests share: the registry as `wine reg` reads
# it, the state of the prefix before and after, and what one installed
# DemoCorvane must have. Sourced after tests/e2e/lib/lib.sh, under wine-run
# --host (WINEPREFIX is the test's own prefix).

# key <registry view 32|64> <reg arguments...>
key() {
  local view=$1
  shift
  wine reg "$@" "/reg:$view" 2>&1 | tr -d '\r'
}
# value_of <view> <key> <reg query arguments...>: the data of one value as
# reg query prints it; nothing when it is missing or, for a default value,
# not set.
value_of() {
  key "$1" query "$2" "${@:3}" |
    sed -nE '/^    \(Default\)    REG_SZ    \(value not set\)$/d; s/^    [^ ].*    REG_[A-Z_]+    (.*)$/\1/p' ||
    true
}
# type_of <view> <key> <value name>: REG_SZ, REG_DWORD...
type_of() {
  key "$1" query "$2" /v "$3" | sed -nE 's/^    [^ ].*    (REG_[A-Z_]+)    .*$/\1/p' || true
}

# names_of <32|64>: the names of that architecture's DemoCorvane, as its
# installer makes them: install_dir (on Linux), windows_dir, start_menu,
# uninstall_key, progid and the name its entries carry.
names_of() {
  bits=$1
  name="DemoCorvane ($bits-bit)"
  local program_files='Program Files'
  # A 32-bit program's own Program Files, on 64-bit Windows.
  [ "$bits" = 64 ] || [ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ] || program_files='Program Files (x86)'
  install_dir="$WINEPREFIX/drive_c/$program_files/DemoCorvane"
  windows_dir="C:\\$program_files\\DemoCorvane"
  start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name"
  uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
  progid=DemoCorvane$bits.MediaFile
}

# Some of the types that get an "Open with" entry.
open_with_types=(.mp4 .mkv .mp3 .flac)

# installed <32|64> <version>: that DemoCorvane is there, whole: its files,
# (and, without VLC, its log), its Start-menu entries leading to its program, its uninstall entry as
# Add/Remove Programs reads it, its program id and its "Open with" entries.
installed() {
  names_of "$1"
  local version=$2 what
  [ "$(ls "$install_dir" 2>&1 | grep -vx install.log | sort | tr '\n' ' ')" = "DemoCorvane.exe LICENSE README.txt Uninstall.exe " ] ||
    fail "$name: installed: $(ls "$install_dir" 2>&1)"
  [ "$(ls "$start_menu" 2>&1 | sort | tr '\n' '|')" = "$name.lnk|Uninstall $name.lnk|" ] ||
    fail "$name: the Start menu holds: $(ls "$start_menu" 2>&1)"
  # Wine's links keep the target's path as its ANSI text.
  grep -qaF "$windows_dir\\DemoCorvane.exe" "$start_menu/$name.lnk" ||
    fail "$name: the Start-menu entry leads elsewhere: $(strings "$start_menu/$name.lnk" | grep -i exe)"
  local -A expected=(
    [DisplayName]="DemoCorvane $version ($bits-bit)"
    [DisplayVersion]=$version
    [InstallLocation]=$windows_dir
    [UninstallString]="\"$windows_dir\\Uninstall.exe\""
    [QuietUninstallString]="\"$windows_dir\\Uninstall.exe\" /S"
    [NoModify]=0x1
    [NoRepair]=0x1
  )
  for what in "${!expected[@]}"; do
    [ "$(value_of "$bits" "$uninstall_key" /v "$what")" = "${expected[$what]}" ] ||
      fail "$name: uninstall entry $what: $(key "$bits" query "$uninstall_key")"
  done
  for what in NoModify NoRepair EstimatedSize; do
    [ "$(type_of "$bits" "$uninstall_key" "$what")" = REG_DWORD ] ||
      fail "$name: uninstall entry $what is no DWORD: $(key "$bits" query "$uninstall_key")"
  done
  # In KiB: the player alone is some hundred.
  local size
  size=$(($(value_of "$bits" "$uninstall_key" /v EstimatedSize)))
  [ "$size" -ge 100 ] && [ "$size" -le 100000 ] || fail "$name: EstimatedSize $size KiB"
  [ "$(value_of "$bits" "HKLM\\Software\\Classes\\$progid\\shell\\open\\command" /ve)" = \
    "\"$windows_dir\\DemoCorvane.exe\" \"%1\"" ] ||
    fail "$name: open command: $(key "$bits" query "HKLM\\Software\\Classes\\$progid" /s)"
  for what in "${open_with_types[@]}"; do
    key "$bits" query "HKLM\\Software\\Classes\\$what\\OpenWithProgids" /v "$progid" >/dev/null ||
      fail "$name: no \"Open with\" entry for $what"
  done
}

# removed <32|64>: nothing of that DemoCorvane is left.
removed() {
  names_of "$1"
  [ ! -e "$install_dir" ] || fail "$name: the uninstall left $(ls "$install_dir")"
  [ ! -e "$start_menu" ] || fail "$name: the uninstall left the Start-menu folder"
  ! key "$bits" query "$uninstall_key" >/dev/null || fail "$name: the uninstall left its uninstall entry"
  ! key "$bits" query "HKLM\\Software\\Classes\\$progid" >/dev/null || fail "$name: the uninstall left $progid"
  local type
  for type in "${open_with_types[@]}"; do
    ! key "$bits" query "HKLM\\Software\\Classes\\$type\\OpenWithProgids" /v "$progid" >/dev/null ||
      fail "$name: the uninstall left the \"Open with\" entry for $type"
  done
}

# install <installer.exe>: silently (/S). A silent run that asks something
# would wait for ever: bounded.
install() {
  timeout 120 wine "$1" /S || fail "$(basename "$1") ended with status $?"
}

# uninstall <32|64>: silently, as Add/Remove Programs runs its
# QuietUninstallString. The uninstaller runs on from a copy of itself, which
# removes the original; it is done once the folder has gone.
uninstall() {
  names_of "$1"
  timeout 120 wine "$windows_dir\\Uninstall.exe" /S || fail "$name: the uninstaller ended with status $?"
  wait_for 60 "$name: the uninstaller left $install_dir" test ! -e "$install_dir"
  wineserver --wait
}

# windows_temp: the temporary folder (%TEMP%) of Windows programs, as a Linux path.
windows_temp() {
  wine winepath -u "$(wine cmd /c echo %TEMP% | tr -d '\r')" | tr -d '\r'
}

# What an install may touch and an uninstall must give back: the files on
# C: outside Windows' own folders and the temporary ones, and the machine's
# and the user's Software keys as Wine keeps them on disk once its server
# has ended, without the times of their last changes. (Outside them Wine
# keeps its display's state, and the uninstaller's copy of itself in the
# temporary folder is marked to go at the next start of Windows: see
# WindowsInstaller.sh.)
snapshot() {
  wineserver --wait
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -ipath '*/temp' -prune -o -print |
    sort) >"$work/$1.files"
  local hive
  for hive in system user; do
    awk '/^\[/ { software = /^\[Software[\\\]]/; sub(/\] [0-9]+$/, "]") }
             software && !/^#time=/' "$WINEPREFIX/$hive.reg" >"$work/$1-$hive.reg"
  done
}
same_as() {
  local hive
  diff "$work/$1.files" "$work/$2.files" >&2 || fail "the uninstall left other files"
  for hive in system user; do
    diff "$work/$1-$hive.reg" "$work/$2-$hive.reg" >"$work/$hive.diff" ||
      fail "the uninstall left the $hive registry otherwise: $(head -20 "$work/$hive.diff")"
  done
}
