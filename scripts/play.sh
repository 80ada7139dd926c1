#!/usr/bin/env bash
# Installs what is missing, builds, assembles the sample demo and plays it under Wine: windowed on the
# current display, or on an Xvfb display started for it when there is none. The start dialog is
# answered ("Play", windowed); the demo ends by itself after its length, or with Escape. Builds go under
# $VELMORIX_BUILD_ROOT (default build/), as with test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/build.sh
scripts/setup.sh
velmorix_build windows

source scripts/services.sh
trap velmorix_stop_services EXIT
velmorix_start_display
velmorix_start_sound
velmorix_start_wine "$builds/windows/wineprefix"
scripts/assemble-demo.sh "$builds/windows" "$builds/demo"
echo "play: playing $builds/demo on display $DISPLAY"
"$builds/windows/wine-run" "$builds/windows/player/ui_driver.exe" --start windowed --timeout 600 \
  --cwd "$(winepath -w "$builds/demo")" -- "$(winepath -w "$builds/demo/player.exe")"
