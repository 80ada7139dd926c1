# Starts and stops what the windows tests and the player need: an X display, a PulseAudio server with a
# null sink, a Wine prefix with a persistent server, and for the tests that need the desktop to
# themselves a second prefix on a display of its own. Sourced by test.sh and play.sh.
#
# Each run keeps its state in a fresh folder of its own ($VELMORIX_RUN_DIR: the process ids it started,
# the sound server's socket), so two runs at once never share a display, a sound server or a file.
# velmorix_stop_services ends everything the run started and removes the folder; when the shell that
# sourced this file dies without calling it (killed, say), a watcher does the same a second later.
# Every start function returns non-zero with a message on stderr when its service is not ready.

# The run's folder, made on first use, and the watcher that cleans up after a shell that died.
velmorix_run_dir() {
  if [ -n "${VELMORIX_RUN_DIR:-}" ] && [ -d "$VELMORIX_RUN_DIR" ]; then return; fi
  VELMORIX_RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/velmorix-run.XXXXXX") ||
    { echo "services: cannot make a runtime folder under ${TMPDIR:-/tmp}" >&2; return 1; }
  export VELMORIX_RUN_DIR
  local owner=$$ dir=$VELMORIX_RUN_DIR
  # A session of its own and deaf to the usual signals, so that whatever ends the run's process group
  # leaves it alive to clean up; its own stdio, so that it never holds a pipe that a caller waits on.
  setsid bash -c "$(declare -f _velmorix_end_process _velmorix_end_services)
    trap '' INT HUP TERM
    while kill -0 $owner 2>/dev/null && [ -d '$dir' ]; do sleep 1; done
    _velmorix_end_services '$dir'" </dev/null >/dev/null 2>&1 &
  echo $! >"$dir/watcher.pid"
  disown $!
}

# Ends a process this run started (its id in FILE), first politely, then for good; waits for it to go.
_velmorix_end_process() {
  local file=$1 pid i
  [ -f "$file" ] || return 0
  pid=$(cat "$file")
  rm -f "$file"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || return 0
  for i in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
}

# Ends the Wine servers, the sound server and the displays of the run kept in DIR, then removes DIR.
_velmorix_end_services() {
  local dir=$1 prefix pid_file
  [ -d "$dir" ] || return 0
  if [ -f "$dir/wineprefixes" ]; then
    while read -r prefix; do
      WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
      WINEPREFIX=$prefix timeout 20 wineserver -w >/dev/null 2>&1 || true
    done <"$dir/wineprefixes"
    rm -f "$dir/wineprefixes"
  fi
  _velmorix_end_process "$dir/pulse.pid"
  for pid_file in "$dir"/*xvfb.pid; do _velmorix_end_process "$pid_file"; done
  rm -rf "$dir"
}

# An Xvfb of the run's own, its files named after NAME in the run's folder; prints its display (":N").
# Xvfb picks a free display number itself and writes it once it accepts connections.
_velmorix_start_xvfb() {
  local name=$1 dir=$VELMORIX_RUN_DIR number= i
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/$name.display" </dev/null \
    >"$dir/$name.log" 2>&1 &
  echo $! >"$dir/$name.pid"
  for i in $(seq 100); do
    number=$(tr -dc 0-9 <"$dir/$name.display")
    [ -n "$number" ] && break
    kill -0 "$(cat "$dir/$name.pid")" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$number" ] || ! DISPLAY=:$number xdpyinfo >/dev/null 2>&1; then
    echo "services: Xvfb did not start; its output:" >&2
    cat "$dir/$name.log" >&2
    return 1
  fi
  echo ":$number"
}

# An X display: the current one when it answers, or an Xvfb of the run's own.
velmorix_start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return; fi
  velmorix_run_dir || return 1
  local display
  display=$(_velmorix_start_xvfb xvfb) || return 1
  export DISPLAY=$display
}

# A PulseAudio server of the run's own with a null sink, so Wine has an output device that plays in real
# time. Wine's sound driver finds it through PULSE_SERVER; a PULSE_SERVER already set is used as it is.
velmorix_start_sound() {
  if [ -n "${PULSE_SERVER:-}" ]; then return; fi
  velmorix_run_dir || return 1
  local dir=$VELMORIX_RUN_DIR i
  mkdir -p -m 700 "$dir/pulse"
  XDG_RUNTIME_DIR=$dir/pulse pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=null" --load="module-native-protocol-unix socket=$dir/pulse/native" \
    </dev/null >"$dir/pulse.log" 2>&1 &
  echo $! >"$dir/pulse.pid"
  for i in $(seq 100); do
    PULSE_SERVER=unix:$dir/pulse/native pactl info >/dev/null 2>&1 && break
    kill -0 "$(cat "$dir/pulse.pid")" 2>/dev/null || break
    sleep 0.1
  done
  if ! PULSE_SERVER=unix:$dir/pulse/native pactl info >/dev/null 2>&1; then
    echo "services: PulseAudio did not start; its output:" >&2
    cat "$dir/pulse.log" >&2
    return 1
  fi
  export PULSE_SERVER=unix:$dir/pulse/native
}

# A Wine prefix (created on first use) with a persistent, detached server, so that each program starts
# quickly and no server keeps a test runner's pipes open. The server stays 30 s after its last program
# ends, so even a run that is killed leaves none behind for long.
velmorix_start_wine() {
  # Without its preloader Wine reserves the fixed ranges of a Windows address space (the shared user data
  # page at 0x7ffe0000 among them) only after the C library's heap is placed, and the kernel places that
  # heap anywhere in the gigabyte above the loader at 0x7d000000: about one start in ten thousand finds
  # the page taken and ends with status 1 before the program runs, silently under WINEDEBUG=-all.
  if [ -x /usr/lib/wine/wine64 ] && [ ! -e /usr/lib/wine/wine64-preloader ]; then
    echo "services: Wine's preloader /usr/lib/wine/wine64-preloader is missing:" \
      "run scripts/setup.sh, which installs the package wine64-preloader" >&2
    return 1
  fi
  velmorix_run_dir || return 1
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "services: creating Wine prefix $WINEPREFIX" >&2
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1 ||
      { echo "services: wineboot could not create the prefix $WINEPREFIX" >&2; return 1; }
    # Without a window manager an X11-managed window makes every DestroyWindow wait two seconds.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 ||
      { echo "services: cannot write the registry of $WINEPREFIX" >&2; return 1; }
    wineserver -w
  fi
  # The server forks into the background and its first process returns once it accepts connections.
  # A server still running in this prefix (a run killed less than 30 s ago) refuses to start a second.
  if ! timeout 30 wineserver -p30 </dev/null >/dev/null 2>&1; then
    wineserver -k >/dev/null 2>&1 || true
    timeout 20 wineserver -w >/dev/null 2>&1 || true
    timeout 30 wineserver -p30 </dev/null >/dev/null 2>&1 ||
      { echo "services: the Wine server for $WINEPREFIX did not start" >&2; return 1; }
  fi
  echo "$WINEPREFIX" >>"$VELMORIX_RUN_DIR/wineprefixes"
  # A program that crashes ends at once with its failure, instead of waiting in Wine's debugger until the
  # test runner's time limit: the debugger named here does not exist.
  if ! grep -q '^"Debugger"="velmorix-no-debugger"' "$WINEPREFIX/system.reg"; then
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
      /d velmorix-no-debugger /f </dev/null >/dev/null 2>&1 ||
      { echo "services: cannot write the registry of $WINEPREFIX" >&2; return 1; }
  fi
  # The desktop, held open for the whole run by a program detached from every pipe (see
  # player/tests/tools/desktop_hold_win32.cpp); its start also starts the prefix's own services.
  local hold ready i
  hold=$(dirname "$WINEPREFIX")/desktop_hold.exe
  ready=$VELMORIX_RUN_DIR/desktop-ready-$(basename "$WINEPREFIX")
  [ -f "$hold" ] || { echo "services: $hold is missing: build the windows configuration first" >&2; return 1; }
  setsid wine "$hold" "Z:${ready//\//\\}" </dev/null >/dev/null 2>&1 &
  for i in $(seq 600); do
    [ -e "$ready" ] && return 0
    kill -0 $! 2>/dev/null || break
    sleep 0.1
  done
  echo "services: the Wine desktop of $WINEPREFIX did not come up" >&2
  return 1
}

# The desktop of the tests that need one to themselves (the foreground window, the keyboard focus, the
# pointer, the order of windows): a second prefix, PREFIX, with its own server and desktop on an Xvfb
# of its own, so no window of the other tests (a player, a builder, a dialog, a GL test window) can take
# it. Those tests run on it through `wine-run --desktop`, one at a time (their resource lock), which
# finds it through VELMORIX_DESKTOP_DISPLAY. Its Wine settings are those of velmorix_start_wine.
velmorix_start_desktop() {
  velmorix_run_dir || return 1
  local display
  display=$(_velmorix_start_xvfb desktop-xvfb) || return 1
  (export DISPLAY=$display && velmorix_start_wine "$1") || return 1
  export VELMORIX_DESKTOP_DISPLAY=$display
}

# Ends everything the start functions started and removes the run's folder.
velmorix_stop_services() {
  local dir=${VELMORIX_RUN_DIR:-}
  [ -n "$dir" ] || return 0
  if [ -f "$dir/xvfb.display" ] && [ "${DISPLAY:-}" = ":$(tr -dc 0-9 <"$dir/xvfb.display")" ]; then
    unset DISPLAY
  fi
  unset VELMORIX_DESKTOP_DISPLAY
  if [ "${PULSE_SERVER:-}" = "unix:$dir/pulse/native" ]; then unset PULSE_SERVER; fi
  [ -f "$dir/watcher.pid" ] && kill -KILL "$(cat "$dir/watcher.pid")" 2>/dev/null
  rm -f "$dir/watcher.pid"
  _velmorix_end_services "$dir"
  unset VELMORIX_RUN_DIR
  return 0
}
