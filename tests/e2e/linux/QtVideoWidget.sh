# The Qt widget example plays a clip of red, green and blue bars: its window
# shows the bars, painted from the frames of the engine's video callbacks
# (no window of the engine's own), and closes at the clip's end.
# Arguments after linux-player.sh's: <qt_video_widget>
source "$(dirname "$0")/../lib/linux-player.sh"
example=$6

start_example qt_video_widget "$example"
window=$example_window
IFS=, read -r client_x client_y client_width client_height < <(window_geometry "$window")
[ "$((client_width * client_height))" -gt 0 ] || fail "the example's window has no size"
poll 60 shows_bars playing FF0000 00FF00 0000FF || fail "the window does not show the clip's bars"
# Only the example's own window: the engine opened none.
alone_on_screen "$window" "the example started playing"
ends_cleanly "$example_pid" "the clip's end"
