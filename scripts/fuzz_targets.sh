# The one fuzz loop of the scripts, sourced by test.sh (short runs, pass or fail per target) and fuzz.sh
# (long runs, then a table of runs and findings).

# velmorix_fuzz_find OUT: sets velmorix_fuzz_names to the targets built in OUT; fails when there is none.
velmorix_fuzz_find() {
  local target
  velmorix_fuzz_names=()
  for target in "$1"/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] && velmorix_fuzz_names+=("$(basename "$target")")
  done
  if [ ${#velmorix_fuzz_names[@]} -eq 0 ]; then
    echo "no fuzz targets were built in $1" >&2
    return 1
  fi
}

# velmorix_fuzz_run OUT SECONDS AT_ONCE [ON_DONE]: fuzzes every target OUT/fuzz_* for SECONDS, AT_ONCE
# at a time, each on its corpus OUT/corpus/<name> (which grows from run to run) and its kept seeds
# OUT/seeds/<name>, with its dictionary OUT/dicts/<name>.dict when it has one. A finding (crash, leak,
# timeout or out-of-memory input) ends the target's run and is written to OUT/findings/<name>/; the run's
# output goes to OUT/<name>.fuzz.log. As each run ends, `ON_DONE NAME STATUS` is called with the fuzzer's
# exit status. Leaves the names in velmorix_fuzz_names (see velmorix_fuzz_find); fails when no target was
# built. An interrupt ends every fuzzer it started.
velmorix_fuzz_run() {
  local out=$1 seconds=$2 at_once=$3 on_done=${4:-}
  local name
  velmorix_fuzz_find "$out" || return 1
  velmorix_fuzz_running=()
  trap 'velmorix_fuzz_stop; exit 130' INT TERM
  for name in "${velmorix_fuzz_names[@]}"; do
    while [ ${#velmorix_fuzz_running[@]} -ge "$at_once" ]; do velmorix_fuzz_reap "$on_done"; done
    mkdir -p "$out/corpus/$name" "$out/findings/$name"
    local options=(-max_total_time="$seconds" -timeout=25 -print_final_stats=1
                   -artifact_prefix="$out/findings/$name/")
    [ -f "$out/dicts/$name.dict" ] && options+=(-dict="$out/dicts/$name.dict")
    local inputs=("$out/corpus/$name")
    [ -d "$out/seeds/$name" ] && inputs+=("$out/seeds/$name")
    "$out/$name" "${options[@]}" "${inputs[@]}" >"$out/$name.fuzz.log" 2>&1 &
    velmorix_fuzz_running[$!]=$name
  done
  while [ ${#velmorix_fuzz_running[@]} -gt 0 ]; do velmorix_fuzz_reap "$on_done"; done
  trap - INT TERM
}

# Waits for a running fuzzer to end, then hands the name and exit status of each one that has ended to
# ON_DONE. Bash may reap several at once and keep the others' statuses only for `wait PID`, so every
# fuzzer whose process is gone is asked for its status by its own id.
velmorix_fuzz_reap() {
  local on_done=$1 pid name status
  wait -n "${!velmorix_fuzz_running[@]}" 2>/dev/null || true
  for pid in "${!velmorix_fuzz_running[@]}"; do
    kill -0 "$pid" 2>/dev/null && continue
    status=0
    wait "$pid" 2>/dev/null || status=$?
    name=${velmorix_fuzz_running[$pid]}
    unset "velmorix_fuzz_running[$pid]"
    if [ -n "$on_done" ]; then "$on_done" "$name" "$status"; fi
  done
}

# Ends every fuzzer still running (and only those: the caller may have services of its own running).
velmorix_fuzz_stop() {
  local pid
  for pid in "${!velmorix_fuzz_running[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${!velmorix_fuzz_running[@]}"; do wait "$pid" 2>/dev/null || true; done
}
