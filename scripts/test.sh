#!/usr/bin/env bash
# Installs, builds both configurations and runs every test: the windows build under Wine, the native
# build under the sanitizers, and each fuzz target for a short fixed time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
builds=${VELMORIX_BUILD_ROOT:-$root/build}
jobs=$(nproc)

export VELMORIX_DEPS=${VELMORIX_DEPS:-$root/build/deps}
scripts/setup.sh

cmake -S . -B "$builds/windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIX_DEPS="$VELMORIX_DEPS" >/dev/null
cmake --build "$builds/windows" -j "$jobs"
CC=clang CXX=clang++ cmake -S . -B "$builds/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELMORIX_SANITIZE=ON -DVELMORIX_FUZZ=OFF -DVELMORIX_DEPS="$VELMORIX_DEPS" >/dev/null
cmake --build "$builds/native" -j "$jobs"
CC=clang CXX=clang++ cmake -S . -B "$builds/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELMORIX_SANITIZE=ON -DVELMORIX_FUZZ=ON -DVELMORIX_DEPS="$VELMORIX_DEPS" >/dev/null
cmake --build "$builds/fuzz" -j "$jobs" --target velmorix_fuzz_targets

source scripts/services.sh
trap velmorix_stop_services EXIT
velmorix_start_display
velmorix_start_sound
velmorix_start_wine "$builds/windows/wineprefix"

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
seeds_root="$builds/fuzz/fuzz/seeds"
dicts_root="$builds/fuzz/fuzz/dicts"
for target in "$builds"/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$builds/fuzz/fuzz/corpus/$name"
  mkdir -p "$corpus" "$builds/fuzz/fuzz/findings/$name"
  # The kept seeds are replayed and the target's dictionary of its input format used, when it has them.
  inputs=("$corpus")
  [ -d "$seeds_root/$name" ] && inputs+=("$seeds_root/$name")
  options=()
  [ -f "$dicts_root/$name.dict" ] && options+=("-dict=$dicts_root/$name.dict")
  if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 -artifact_prefix="$builds/fuzz/fuzz/findings/$name/" "${options[@]}" "${inputs[@]}" >"$builds/fuzz/fuzz/$name.log" 2>&1; then
    echo "$name: clean for ${fuzz_seconds} s"
  else
    echo "$name: FAILED"; tail -40 "$builds/fuzz/fuzz/$name.log"; status=1
  fi
done
if [ ${#retried[@]} -gt 0 ]; then
  echo "== windows tests that needed a second run (killed by the Wine server the first time):"
  printf '   %s\n' "${retried[@]}"
fi
exit $status
