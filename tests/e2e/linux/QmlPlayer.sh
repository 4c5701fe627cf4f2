# The QML player example plays a clip of red, green and blue bars with Qt
# Quick's software backend: its window shows the bars in the VideoItem above
# the controls, and it closes at the clip's end (EndOfMedia).
# Arguments after linux-player.sh's: <qml_player>
source "$(dirname "$0")/../lib/linux-player.sh"
example=$6

start_example qml_player "$example" QT_QUICK_BACKEND=software
window=$example_window
IFS=, read -r x y width height < <(window_geometry "$window")
[ "$((width * height))" -gt 0 ] || fail "the example's window has no size"

# The picture keeps its aspect in the item, centred: the bars at a third of
# the height, a bar each side of the middle.
item_bars() {
  import -window root "$work/playing.png"
  local row=$((y + height / 3)) seen
  mapfile -t seen < <("$x11_probe" pixels "$((x + width / 5)),$row" "$((x + width / 2)),$row" \
    "$((x + width * 4 / 5)),$row" | sed 's/^.*=//')
  close_enough "${seen[0]:-000000}" FF0000 && close_enough "${seen[1]:-000000}" 00FF00 &&
    close_enough "${seen[2]:-000000}" 0000FF
}
poll 60 item_bars || fail "the item does not show the clip's bars"
alone_on_screen "$window" "the example started playing"
ends_cleanly "$example_pid" "the clip's end"
