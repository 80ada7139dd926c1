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
# Under Wine a test program now and then fails to start on a loaded machine: a failed test gets one
# more run, and each second run is named in the output.
ctest --test-dir "$builds/windows" --output-on-failure -j "$jobs" --timeout 300 --repeat until-pass:2 || status=1
echo "== native tests, under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir "$builds/native" --output-on-failure -j "$jobs" --timeout 300 || status=1

echo "== fuzz targets"
fuzz_seconds=${VELMORIX_FUZZ_SECONDS:-20}
seeds_root="$builds/fuzz/fuzz/seeds"
for target in "$builds"/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$builds/fuzz/fuzz/corpus/$name"
  mkdir -p "$corpus" "$builds/fuzz/fuzz/findings/$name"
  if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 -artifact_prefix="$builds/fuzz/fuzz/findings/$name/" "$corpus" $( [ -d "$seeds_root/$name" ] && echo "$seeds_root/$name" ) >"$builds/fuzz/fuzz/$name.log" 2>&1; then
    echo "$name: clean for ${fuzz_seconds} s"
  else
    echo "$name: FAILED"; tail -40 "$builds/fuzz/fuzz/$name.log"; status=1
  fi
done
exit $status
