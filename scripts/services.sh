# Starts and stops what the windows tests and the player need: an X display, a Wine prefix with a
# persistent server, and a PulseAudio server with a null sink. Sourced by test.sh and play.sh.

# An X display: the current one, or an Xvfb the scripts start.
velmorix_start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return; fi
  local n
  for n in $(seq 91 120); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    VELMORIX_XVFB_PID=$!
    export DISPLAY=:$n
    local i
    for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
    echo "services: Xvfb on :$n did not start" >&2; return 1
  done
  echo "services: no free display number" >&2; return 1
}

# A Wine prefix (created on first use) with a persistent, detached server, so that each program starts
# quickly and no server keeps a test runner's pipes open.
velmorix_start_wine() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "services: creating Wine prefix $WINEPREFIX" >&2
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    # Without a window manager an X11-managed window makes every DestroyWindow wait two seconds.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    wineserver -w
  fi
  setsid wineserver -p </dev/null >/dev/null 2>&1 &
  sleep 0.2
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# A PulseAudio server with a null sink, so Wine has an output device that plays in real time.
velmorix_start_sound() {
  if [ -n "${PULSE_SERVER:-}" ]; then return; fi
  export XDG_RUNTIME_DIR=${VELMORIX_PULSE_DIR:-/tmp/velmorix-pulse}
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load="module-null-sink sink_name=null" \
      --load=module-native-protocol-unix >/dev/null 2>&1 || true
    local i
    for i in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  fi
}

velmorix_stop_services() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
  [ -n "${VELMORIX_XVFB_PID:-}" ] && kill "$VELMORIX_XVFB_PID" >/dev/null 2>&1 || true
  return 0
}
