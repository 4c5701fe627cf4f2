#!/usr/bin/env bash
# Runs one libFuzzer target for CORVANE_FUZZ_SECONDS seconds (15 unless set):
#   run-fuzzer.sh <fuzzer> <work directory> [libFuzzer options] [seed directories]
# New inputs collect in <work directory>/corpus, findings in .../findings;
# any finding ends the run with a non-zero status.
set -euo pipefail
fuzzer=$1
work=$2
shift 2
mkdir -p "$work/corpus" "$work/findings"
exec "$fuzzer" -max_total_time="${CORVANE_FUZZ_SECONDS:-15}" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$work/corpus" "$@"
