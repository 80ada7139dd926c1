#!/usr/bin/env bash
# Installs, builds both configurations and runs every test: the windows build under Wine, the native
# build under the sanitizers, and each fuzz target for a short fixed time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/build.sh
source scripts/fuzz_targets.sh

scripts/setup.sh
velmorix_build windows
velmorix_build native
velmorix_build fuzz --target velmorix_fuzz_targets

source scripts/services.sh
trap velmorix_stop_services EXIT
velmorix_start_display
velmorix_start_sound
velmorix_start_wine "$builds/windows/wineprefix"
velmorix_start_desktop "$builds/windows/wineprefix-desktop"

status=0
echo "== windows tests, under Wine"
# On a loaded machine the Wine server now and then kills a test program that takes long to unwind after
# its last thread has ended (ctest: "Subprocess killed"), though the test itself passed. Such tests, and
# only those, get a second run; each is named at the end of the run.
windows_log=$builds/windows/windows-tests.log
ctest --test-dir "$builds/windows" --output-on-failure -j "$jobs" --timeout 300 2>&1 | tee "$windows_log" ||
  status=1
grep -q '^100% tests passed' "$windows_log" || status=1
killed=$(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*Subprocess killed.*/\1/p' "$windows_log")
retried=()
if [ -n "$killed" ]; then
  echo "== windows tests killed by the Wine server, run once more"
  retry_status=0
  ctest --test-dir "$builds/windows" --output-on-failure --timeout 300 -R "^($(echo "$killed" | paste -sd'|'))\$" ||
    retry_status=1
  while read -r name; do retried+=("$name"); done <<<"$killed"
  # The retry decides only when every other windows test passed.
  others=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#.*\*\*\*(Failed|Timeout|Exception|Not Run)' "$windows_log" || true)
  if [ "$retry_status" -eq 0 ] && [ "$others" -eq "${#retried[@]}" ]; then status=0; fi
fi
echo "== native tests, under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir "$builds/native" --output-on-failure -j "$jobs" --timeout 300 || status=1

echo "== fuzz targets"
fuzz_seconds=${VELMORIX_FUZZ_SECONDS:-20}
fuzz_out=$builds/fuzz/fuzz
# One target at a time, each told clean or failed (with the end of its log) as its run ends.
fuzz_result() {
  if [ "$2" -eq 0 ]; then
    echo "$1: clean for ${fuzz_seconds} s"
  else
    echo "$1: FAILED"
    tail -40 "$fuzz_out/$1.fuzz.log"
    status=1
  fi
}
velmorix_fuzz_run "$fuzz_out" "$fuzz_seconds" 1 fuzz_result || status=1
if [ ${#retried[@]} -gt 0 ]; then
  echo "== windows tests that needed a second run (killed by the Wine server the first time):"
  printf '   %s\n' "${retried[@]}"
fi
exit $status
