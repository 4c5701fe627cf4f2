#!/usr/bin/env bash
# DemoCorvane ends cleanly however soon it is closed after File > Open: a
# run opens an H.264+AAC clip and closes the window, by File > Quit or by the
# window manager's close (Alt+F4 under openbox), at one moment of a cycle:
# 0 to 300 ms after the open dialog's Return, during playback, or at the end
# of the clip. Every run must end with status 0 within 5 s of the close:
# under 0.2 s here, but 2 s and more when ctest starts its heaviest
# tests beside this one, so the bound catches a hang rather than a busy
# machine. Busy loops load the machine meanwhile.
# Usage: QuitAnyMoment.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
#          <runs> [<busy loops>]
# (build/linux/tests/e2e/linux/QuitAnyMoment <runs> fills in the rest)
source "$(dirname "$0")/../lib/linux-player.sh"
runs=$6
busy=${7:-2}

command -v ffmpeg >/dev/null || fail "ffmpeg is missing; run tools/setup"
mkdir -p "$work/clips"
# One second: the end of the clip is reached within a run.
clip="$work/clips/c.mp4"
ffmpeg -v error -f lavfi -i testsrc2=size=640x360:rate=25 -f lavfi -i sine=frequency=440 \
  -t 1 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest "$clip" ||
  fail "ffmpeg could not make the clip"

# Each busy loop ends by itself once this script has ended.
for ((i = 0; i < busy; i++)); do
  (while kill -0 $$ 2>/dev/null; do :; done) &
done

start_window_manager

now_ms() { date +%s%3N; }
slowest=0
# The moments after Return, in seconds: soon, during playback, at the end.
moments=(0 0.05 0.1 0.15 0.2 0.3 0.6 0.95 1.1)
for ((run = 1; run <= runs; run++)); do
  moment=${moments[run % ${#moments[@]}]}
  if [ $((run / ${#moments[@]} % 2)) -eq 0 ]; then
    what="File > Quit $moment s after Return"
    close_now() { xdotool mousemove --window "$main" 15 9 click 1 sleep 0.05 key Down Down Return; }
  else
    what="the window manager's close $moment s after Return"
    close_now() { xdotool key alt+F4; }
  fi
  start_player CORVANE_REGISTRY="$work/no-registry.reg"
  main=$(wait_window "$main_title" 60)
  wait_for 10 "run $run: the main window has no focus" has_focus "$main"
  menu "$main" 1
  dialog=$(wait_window '^Open$' 20)
  wait_for 10 "run $run: the open dialog has no focus" has_focus "$dialog"
  type_checked "$clip" file_name_field

  xdotool key Return sleep "$moment"
  close_now
  closed=$(now_ms)
  # A close sent while the dialog was still closing may be lost, or leave
  # the File menu open: the menu goes and the close comes again.
  taken() { ! player_running || ! window_visible "$main_title"; }
  for attempt in 1 2 3; do
    poll 1 taken && break
    [ "$attempt" -lt 3 ] || fail "run $run ($what): the close was not taken"
    xdotool key Escape sleep 0.3
    close_now
    closed=$(now_ms)
  done
  while player_running; do
    [ $(($(now_ms) - closed)) -le 5000 ] || fail "run $run ($what): still running 5 s after the close"
    sleep 0.02
  done
  took=$(($(now_ms) - closed))
  status=0
  wait "$player_pid" || status=$?
  forget_pid "$player_pid"
  player_pid=""
  [ "$status" -eq 0 ] || fail "run $run ($what): status $status"
  slowest=$((took > slowest ? took : slowest))
  [ $((run % 50)) -ne 0 ] || echo "$run runs, the slowest end $slowest ms after its close"
done
echo "$runs runs: every one ended with status 0, at most $slowest ms after the close"
