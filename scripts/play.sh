#!/usr/bin/env bash
# Installs what is missing, builds, assembles the sample demo and plays it under Wine: windowed on the
# current display, or on an Xvfb display started for it when there is none. The start dialog is
# answered ("Play", windowed); the demo ends by itself after its length, or with Escape.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export VELMORIX_DEPS=${VELMORIX_DEPS:-$root/build/deps}
scripts/setup.sh
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIX_DEPS="$VELMORIX_DEPS" >/dev/null
cmake --build build/windows -j "$(nproc)"

source scripts/services.sh
trap velmorix_stop_services EXIT
velmorix_start_display
velmorix_start_sound
velmorix_start_wine "$root/build/windows/wineprefix"
scripts/assemble-demo.sh build/windows build/demo
echo "play: playing build/demo on display $DISPLAY"
build/windows/wine-run build/windows/player/ui_driver.exe --start windowed --timeout 600 --cwd "$(winepath -w build/demo)" \
  -- "$(winepath -w build/demo/player.exe)"
