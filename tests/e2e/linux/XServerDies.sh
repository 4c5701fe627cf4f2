#!/usr/bin/env bash
# DemoCorvane's X server dies while an H.264 clip plays: the player ends by
# itself within 30 s, with a non-zero status that is not a signal's (no
# crash, no core), run after run. Each run has an X server of its own, killed
# at a moment between 0 and 1.5 s into playback.
# Usage: XServerDies.sh <work directory> <DemoCorvane> <MakeClip> <ReadClipboard> <X11Probe>
#          <runs>
# (build/linux/tests/e2e/linux/XServerDies <runs> fills in the rest)
source "$(dirname "$0")/../lib/linux-player.sh"
runs=$6

command -v ffmpeg >/dev/null || fail "ffmpeg is missing; run tools/setup"
# A busy picture in motion, so that the engine's decoder and drawing threads
# are at work when the server goes.
mkdir -p "$work/clips"
clip="$work/clips/motion.mp4"
ffmpeg -v error -f lavfi -i testsrc2=size=1280x720:rate=30 -t 20 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p "$clip" || fail "ffmpeg could not make the clip"

# plays: a picture in the client area, which is black before the first one.
plays() {
  local points=() x
  for x in 1 2 3 4; do points+=("$((client_x + x * client_width / 5)),$((client_y + client_height / 2))"); done
  "$x11_probe" pixels "${points[@]}" | grep -qv '=000000$'
}

# A crash would leave its core in the work directory (where the kernel's
# core pattern names a plain file).
cd "$work"
ulimit -c unlimited
test_display=$DISPLAY
moments=(0 0.3 0.7 1 1.5)
for ((run = 1; run <= runs; run++)); do
  moment=${moments[run % ${#moments[@]}]}
  # A server of the run's own, so that this script can kill it by its pid.
  rm -f "$work/display"
  # -noreset, as with-xvfb's: the player's connection is never dropped by a
  # reset as a probe ends, so that only the kill ends it.
  spawn xvfb_pid xvfb Xvfb -displayfd 3 -screen 0 "${CORVANE_SCREEN}x24" -nolisten tcp -noreset 3>"$work/display"
  wait_for 10 "run $run: Xvfb gave no display number" test -s "$work/display"
  export DISPLAY=:$(cat "$work/display")

  player_arguments=("$clip")
  start_player CORVANE_REGISTRY="$work/no-registry.reg"
  main=$(wait_window "$main_title" 60)
  client_area "$main"
  poll 60 plays || fail "run $run: the clip does not play"
  sleep "$moment"

  # Killed outright, or told to end: either way its clients' connections break.
  if ((run % 2)); then kill -KILL "$xvfb_pid"; else kill -TERM "$xvfb_pid"; fi
  wait "$xvfb_pid" 2>/dev/null || true
  forget_pid "$xvfb_pid"
  poll 30 eval "! running $player_pid" ||
    fail "run $run: the player still runs 30 s after its X server died ($moment s into playback)"
  status=0
  wait "$player_pid" || status=$?
  forget_pid "$player_pid"
  player_pid=""
  [ "$status" -ne 0 ] && [ "$status" -lt 128 ] ||
    fail "run $run: the player ended with status $status when its X server died ($moment s in)"
  ! compgen -G "$work/core*" >/dev/null || fail "run $run: the player left a core"
  export DISPLAY=$test_display
done
echo "$runs runs: every player ended with a non-zero status of its own, no signal, no core"
