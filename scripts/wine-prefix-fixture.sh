#!/usr/bin/env bash
# The wine_prefix test fixture, run through the build folder's wine-env. "start SESSION_PROGRAM"
# makes the prefix when it is missing, starts a wineserver that stays, and starts the session
# program (tests/windows/session) away from ctest's pipes, so that Wine's system programs and the
# desktop's explorer, which stay with it, never hold a test's output open. "stop" ends it all.
set -euo pipefail
: "${WINEPREFIX:?run this through wine-env in the build folder}"
ready="$WINEPREFIX.ready"

stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w
  rm -f "$ready"
}

case ${1:-} in
  start)
    # A session left by an interrupted run has the wrong pipes.
    stop
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      # The registry is on disk once the server that wineboot started has ended.
      wineboot -i
      wineserver -w
    fi
    # Debian's Wine does not look in fonts-wine's folder by itself; without these fonts it stands
    # a wider face in for "MS Sans Serif", and at 120 pixels per inch the texts outgrow the layout.
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -p </dev/null >/dev/null 2>&1
    # The screen's resolution for the run's programs: VELMORA_WINE_DPI pixels per inch (96
    # unless set), read by each program as it starts.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
      /d "${VELMORA_WINE_DPI:-96}" /f </dev/null >/dev/null 2>&1
    setsid wine "$2" </dev/null >"$ready" 2>/dev/null &
    for _ in $(seq 1200); do
      if grep -q ready "$ready" 2>/dev/null; then
        exit 0
      fi
      sleep 0.1
    done
    echo "the Wine session did not start" >&2
    stop
    exit 1
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: wine-env $0 start SESSION_PROGRAM | stop" >&2
    exit 2
    ;;
esac
