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
# No display: the tests' windows go to Wine's null driver (set below). No Mono or Gecko: nothing
# here needs .NET or HTML, and leaving them out keeps wineboot from offering to download them.
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
# Wine takes its null driver only from the list of drivers, and without it makes no window at
# all. X11 stays first on the list, so that the program's runs under Xvfb below still get it.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11,null /f >/dev/null 2>&1
wineserver -w
status=0
wine "$build/tests/windows/velmora_windows_tests.exe" || status=$?
wineserver -w

echo "== Windows program under Wine and a private Xvfb"
# The probe starts velmora.exe beside it and watches it through user32 under the same
# wineserver; each run has a folder of its own with two bitmaps. The runs: ended by closing the
# window; round trips to the tray by every road, typing and clicks, ended by "Fechar" from the
# icon's menu; started minimised.
ensure_packages xvfb
display_number=""
for n in $(seq 90 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display_number=$n
    break
  fi
done
if [ -z "$display_number" ]; then
  echo "no free X display number" >&2
  exit 1
fi
Xvfb ":$display_number" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
runs=()
stop_program_test() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  if ((${#runs[@]})); then
    rm -rf "${runs[@]}"
  fi
}
trap stop_program_test EXIT
deadline=$((SECONDS + 20))
until [ -e "/tmp/.X11-unix/X$display_number" ]; do
  if ((SECONDS > deadline)) || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb :$display_number did not start" >&2
    exit 1
  fi
  sleep 0.1
done

# The last run repeats the first at 120 pixels per inch, where the window's places and sizes
# follow its font; a resolution left behind by an interrupted run goes first.
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
wineserver -w
for run_kind in close tray-menu minimized 120dpi; do
  probe_mode=$run_kind
  if [ "$run_kind" = 120dpi ]; then
    probe_mode=close
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
    wineserver -w
  fi
  run=$(mktemp -d)
  runs+=("$run")
  cp "$build/velmora.exe" "$build/tests/windows/program/velmora_probe.exe" "$run/"
  # Two 1x1 24-bit bitmaps; only their names matter until a wallpaper is set.
  for name in a b; do
    printf 'BM:\0\0\0\0\0\0\0006\0\0\0(\0\0\0\1\0\0\0\1\0\0\0\1\0\030\0\0\0\0\0\4\0\0\0' \
      >"$run/$name.bmp"
    printf '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\377\0\0\0' >>"$run/$name.bmp"
  done
  echo "-- $run_kind"
  DISPLAY=":$display_number" wine "$run/velmora_probe.exe" "$probe_mode" || status=1
  # Left alone, the program stores only the interval the show step falls back to; the
  # tray-menu run ticks a box and checks its own entries.
  if [ "$run_kind" != tray-menu ]; then
    if printf '[Timer]\r\nValue=3000\r\n' | cmp -s - "$run/Config.wlp"; then
      echo "PASS Config.wlp holds exactly the interval section"
    else
      echo "FAIL Config.wlp differs from the interval section"
      status=1
    fi
  fi
  wineserver -w
  if [ "$run_kind" = 120dpi ]; then
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
    wineserver -w
  fi
done
exit "$status"
