#!/usr/bin/env bash
# A stalled output device stalls the stream clock: plays through a private PulseAudio server, freezes
# the server for 1.2 s, and looks for a stretch of at least 0.8 s in which the position stood still,
# followed by more playing. Arguments: the wine-run script, the stall probe program.
set -euo pipefail
wine_run=$1
probe=$2
dir=$(mktemp -d /tmp/velmorix-stall.XXXXXX)
pulse_pid=
cleanup() {
  set +e
  if [ -n "$pulse_pid" ]; then
    kill -CONT "$pulse_pid"
    kill "$pulse_pid"
    wait "$pulse_pid"
  fi 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
mkdir -m 700 "$dir/run"
XDG_RUNTIME_DIR=$dir/run pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load="module-null-sink sink_name=null" --load="module-native-protocol-unix socket=$dir/run/native" \
  >"$dir/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 100); do [ -S "$dir/run/native" ] && break; sleep 0.1; done
[ -S "$dir/run/native" ] || { echo "private PulseAudio did not start"; cat "$dir/pulse.log"; exit 1; }

cd "$dir"
PULSE_SERVER=unix:$dir/run/native "$wine_run" "$probe" playing >"$dir/positions.txt" 2>/dev/null &
probe_pid=$!
for _ in $(seq 300); do [ -e "$dir/playing" ] && break; sleep 0.1; done
[ -e "$dir/playing" ] || { echo "the probe never reached 300 ms"; cat "$dir/positions.txt"; exit 1; }
kill -STOP "$pulse_pid"
sleep 1.2
kill -CONT "$pulse_pid"
status=0
wait "$probe_pid" || status=$?
[ "$status" -eq 0 ] || { echo "probe failed with $status"; exit 1; }

awk '
  NR == 1 || $2 != pos { pos = $2; since = $1; if (held_pos != "" && pos > held_pos) after = pos }
  { if (pos > 300 && $1 - since > held) { held = $1 - since; held_pos = pos; after = "" } }
  END {
    printf "longest stand-still: %d ms at %s ms; position after it: %s\n", held, held_pos, after
    exit !(held >= 800 && after != "" && after > held_pos + 200)
  }' "$dir/positions.txt" || { cat "$dir/positions.txt"; exit 1; }
