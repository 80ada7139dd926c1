#!/usr/bin/env bash
# Builds the fuzz configuration and fuzzes every target for MINUTES (default 10), one target per core at a
# time, each on its growing corpus; then prints each target's runs and findings.
#
#   scripts/fuzz.sh [MINUTES]
#
# The corpus of a target is <build>/fuzz/fuzz/corpus/<target>, the one the test script's short runs use,
# so every run starts where the last one stopped; the kept seeds in <build>/fuzz/fuzz/seeds/<target> are
# read as well, and a target's dictionary of its input format, <build>/fuzz/fuzz/dicts/<target>.dict
# (velmorix_fuzz DICT), is passed with -dict. A finding (crash, leak, timeout or out-of-memory input) ends
# its target's run and is written to <build>/fuzz/fuzz/findings/<target>/; replay one with
# `<build>/fuzz/fuzz/<target> FILE`. A finding, once understood and mended, is kept as a seed
# (velmorix_fuzz SEEDS) so that every test run replays it. VELMORIX_BUILD_ROOT and VELMORIX_DEPS as for
# scripts/test.sh; VELMORIX_JOBS sets the number of cores used (default: all).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
builds=${VELMORIX_BUILD_ROOT:-$root/build}
jobs=${VELMORIX_JOBS:-$(nproc)}
minutes=${1:-10}
if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [MINUTES]   (a whole number of minutes, at least 1)" >&2
  exit 2
fi

export VELMORIX_DEPS=${VELMORIX_DEPS:-$root/build/deps}
scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B "$builds/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELMORIX_SANITIZE=ON -DVELMORIX_FUZZ=ON -DVELMORIX_DEPS="$VELMORIX_DEPS" >/dev/null
cmake --build "$builds/fuzz" -j "$jobs" --target velmorix_fuzz_targets

out="$builds/fuzz/fuzz"
targets=()
for target in "$out"/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] && targets+=("$(basename "$target")")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets were built in $out" >&2
  exit 1
fi

stamp="$out/fuzz-run.stamp"
# Every fuzzer this script starts, so that an interrupted run ends them all and leaves none behind.
pids=()
stop_fuzzers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -f "$stamp"
}
trap 'stop_fuzzers; exit 130' INT TERM

touch "$stamp"
echo "== fuzzing ${#targets[@]} targets for $minutes min each, $jobs at a time"
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  corpus="$out/corpus/$name"
  findings="$out/findings/$name"
  seeds="$out/seeds/$name"
  mkdir -p "$corpus" "$findings"
  dict="$out/dicts/$name.dict"
  inputs=("$corpus")
  [ -d "$seeds" ] && inputs+=("$seeds")
  options=()
  [ -f "$dict" ] && options+=("-dict=$dict")
  "$out/$name" -max_total_time=$((minutes * 60)) -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${options[@]}" "${inputs[@]}" >"$out/$name.fuzz.log" 2>&1 &
  pids+=("$!")
done
wait || true
trap - INT TERM

status=0
printf '%-22s %12s %8s  %s\n' target runs seconds findings
for name in "${targets[@]}"; do
  log="$out/$name.fuzz.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # A run that ends at a finding prints no total time: its rate gives it.
  seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  finished=$seconds
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if [ -z "$seconds" ] && [ -n "$runs" ] && [ "${rate:-0}" -gt 0 ]; then seconds=$((runs / rate)); fi
  mapfile -t found < <(find "$out/findings/$name" -type f -newer "$stamp" | sort)
  if [ ${#found[@]} -gt 0 ]; then
    result="${#found[@]}: ${found[*]}"
  elif [ -n "$finished" ]; then
    result=none
  else
    # Neither a finding nor the end of the time: the fuzzer did not run as asked.
    result="no result, see $log"
  fi
  [ "$result" = none ] || status=1
  printf '%-22s %12s %8s  %s\n' "$name" "${runs:-?}" "${seconds:-?}" "$result"
done
rm -f "$stamp"
[ $status -eq 0 ] || echo "each target's log: $out/<target>.fuzz.log"
exit $status
