#!/usr/bin/env bash
# Builds the fuzz configuration and fuzzes every target for MINUTES (default 10), one target per core at a
# time, each on its growing corpus; then prints each target's runs and findings.
#
#   scripts/fuzz.sh [MINUTES]
#
# The corpus of a target is <build>/fuzz/fuzz/corpus/<target>, the one the test script's short runs use,
# so every run starts where the last one stopped; the kept seeds in <build>/fuzz/fuzz/seeds/<target> are
# read as well. A finding (crash, leak, timeout or out-of-memory input) ends its target's run and is
# written to <build>/fuzz/fuzz/findings/<target>/; replay one with `<build>/fuzz/fuzz/<target> FILE`. A
# finding, once understood and mended, is kept as a seed (velmorix_fuzz SEEDS) so that every test run
# replays it. VELMORIX_BUILD_ROOT, VELMORIX_DEPS and VELMORIX_JOBS (the number of cores used, default:
# all) as for scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
minutes=${1:-10}
if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [MINUTES]   (a whole number of minutes, at least 1)" >&2
  exit 2
fi
source scripts/build.sh
source scripts/fuzz_targets.sh

scripts/setup.sh
velmorix_build fuzz --target velmorix_fuzz_targets

out="$builds/fuzz/fuzz"
stamp="$out/fuzz-run.stamp"
touch "$stamp"
trap 'rm -f "$stamp"' EXIT
velmorix_fuzz_find "$out"
echo "== fuzzing ${#velmorix_fuzz_names[@]} targets for $minutes min each, $jobs at a time"
velmorix_fuzz_run "$out" $((minutes * 60)) "$jobs"

status=0
printf '%-22s %12s %8s  %s\n' target runs seconds findings
for name in "${velmorix_fuzz_names[@]}"; do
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
[ $status -eq 0 ] || echo "each target's log: $out/<target>.fuzz.log"
exit $status
