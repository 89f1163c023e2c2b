#!/usr/bin/env bash
# Cross-builds the Windows program and its test program with mingw-w64 and runs the tests under
# Wine, headless and without prompts, in a Wine prefix of their own inside the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 googletest

build=build-win
jobs=$(($(nproc) < 2 ? $(nproc) : 2))

echo "== Windows cross build (mingw-w64)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$jobs"

echo "== Windows tests under Wine"
# No display: Wine's user32 falls back to its null driver. No Mono or Gecko: nothing here needs
# .NET or HTML, and leaving them out keeps wineboot from offering to download them.
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
status=0
wine "$build/tests/windows/velmora_windows_tests.exe" || status=$?
wineserver -w
exit "$status"
