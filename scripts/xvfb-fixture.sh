#!/usr/bin/env bash
# The xvfb test fixture: "start FOLDER" starts a private Xvfb on a display number the server picks
# itself, so that builds running side by side never take the same one, and leaves the display
# (":N") in FOLDER/display and the server's process id in FOLDER/pid; "stop FOLDER" ends it.
set -euo pipefail
action=$1
folder=$2

stop() {
  if [ -s "$folder/pid" ]; then
    local pid
    pid=$(cat "$folder/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$folder/display" "$folder/number" "$folder/pid"
}

case $action in
  start)
    stop
    mkdir -p "$folder"
    # Detached, with every descriptor away from ctest's pipes, so that this setup ends while
    # the server keeps running.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
      </dev/null >"$folder/xvfb.log" 2>&1 3>"$folder/number" &
    echo $! >"$folder/pid"
    for _ in $(seq 200); do
      if [ -s "$folder/number" ]; then
        echo ":$(tr -d '\n' <"$folder/number")" >"$folder/display"
        echo "Xvfb on $(cat "$folder/display")"
        exit 0
      fi
      kill -0 "$(cat "$folder/pid")" 2>/dev/null || break
      sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$folder/xvfb.log" >&2
    stop
    exit 1
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
