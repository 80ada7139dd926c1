#!/usr/bin/env bash
# Assembles the sample demo folder from a windows build: player.exe, fmod.dll and data/ with the plugin
# modules, the graphics device driver, the music and data01.dat written by the document builder.
#   scripts/assemble-demo.sh WINDOWS_BUILD OUT_DIR [DESCRIPTION]
# Needs Wine ready (scripts/services.sh) for the builder and the music generator. data/ is emptied first,
# so the player never loads a module left from an earlier build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=$2
description=${3:-$root/demo/sample/demo.txt}
run="$build/wine-run"

modules=("$build"/data/*.kvl)
[ -f "${modules[0]}" ] || { echo "assemble-demo: no modules in $build/data: build the windows configuration first" >&2; exit 1; }
rm -rf "$out/data"
mkdir -p "$out/data"
cp "$build/player/player.exe" "$build/sound/fmod.dll" "$out/"
cp "${modules[@]}" "$out/data/"
cp "$description" "$out/demo.txt"
# The files the description imports (the scene and its textures) stand beside it.
for asset in "$(dirname "$description")"/*.orv "$(dirname "$description")"/*.png; do
    [ -e "$asset" ] && cp "$asset" "$out/"
done
( cd "$out" && "$run" "$build/sound/velmorix_tune.exe" data/tune.wav data/tune.ogg >/dev/null )
( cd "$out" && "$run" "$build/host/builder.exe" --accept-dialogs --plugins data --out data/data01.dat demo.txt )
echo "assemble-demo: $out is ready"
