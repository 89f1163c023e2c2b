#!/usr/bin/env bash
# The desktop program's figures, measured on the real program under Xvfb: see desktop_bench.py.
set -euo pipefail
cd "$(dirname "$0")"
build=${VELMORA_BUILD_DIR:-../../build}
PYTHONDONTWRITEBYTECODE=1 exec python3 desktop_bench.py "$build/velmora" \
  "$build/bench/desktop/velmora_tray_floor" "$build/tests/e2e/velmora_e2e_wm_ping"
