#!/usr/bin/env bash
# Cross-builds the Windows program and its test program with mingw-w64 and runs the tests under
# Wine, headless and without prompts, in a Wine prefix of their own inside the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# fonts-wine holds Wine's own "MS Sans Serif", the face the form is laid out for; locales holds
# localedef, which builds the locales that set Wine's code page.
ensure_packages cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 googletest \
  fonts-wine locales xvfb

build=build-win
jobs=$(($(nproc) < 2 ? $(nproc) : 2))

echo "== Windows cross build (mingw-w64)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$jobs"

# A Wine prefix of our own, without prompts. No Mono or Gecko: nothing here needs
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
# Debian's Wine does not look in fonts-wine's folder by itself; without these fonts it stands a
# wider face in for "MS Sans Serif", and at 120 pixels per inch the texts outgrow the layout.
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

# Wine takes its code page from the locale: pt_BR gives 1252, ru_RU 1251 and ja_JP 932, which
# has letters of two bytes. Built into the build folder, so the machine's own locales stay as
# they are.
locales="$PWD/$build/locales"
for name in pt_BR ru_RU ja_JP; do
  if [ ! -d "$locales/$name.UTF-8" ]; then
    mkdir -p "$locales"
    localedef -i "$name" -f UTF-8 "$locales/$name.UTF-8"
  fi
done
# in_locale LOCALE COMMAND...: runs a Wine command with Wine's code page set by LOCALE.
in_locale() {
  local locale=$1
  shift
  LOCPATH="$locales" LC_ALL="$locale" "$@"
}

# The tests and the program need windows, so an X display: a private Xvfb for this script.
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
clean_up() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  if ((${#runs[@]})); then
    rm -rf "${runs[@]}"
  fi
}
trap clean_up EXIT
deadline=$((SECONDS + 20))
until [ -e "/tmp/.X11-unix/X$display_number" ]; do
  if ((SECONDS > deadline)) || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb :$display_number did not start" >&2
    exit 1
  fi
  sleep 0.1
done
export DISPLAY=":$display_number"

# A resolution left behind by an interrupted run goes first.
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
wineserver -w

tests="$build/tests/windows/velmora_windows_tests.exe"
# The form's looks do not depend on the code page; they run once here and once at 120 pixels per
# inch below. The table of user actions is written in code page 1252 and needs no pixels: it runs
# on Wine's null driver, where a form closes at once instead of waiting for a tray on Xvfb.
looks='Win32FormLook*:Win32TransparentLabel*'
actions='Table/Win32UserActions.*'
status=0
echo "== Windows tests under Wine, code page 1252"
in_locale pt_BR.UTF-8 wine "$tests" --gtest_filter="-$actions" || status=$?
wineserver -w
for locale in ru_RU.UTF-8 ja_JP.UTF-8; do
  echo "== Windows tests under Wine, code page of $locale"
  skipped="$looks:$actions"
  # Known gap: with letters of two bytes the list's selection is counted in bytes, while Wine's
  # edit counts characters, so the list's typing tests stay to the one-byte code pages for now.
  if [ "$locale" = ja_JP.UTF-8 ]; then
    skipped="$skipped:Win32FormTextTest.*"
  fi
  in_locale "$locale" wine "$tests" --gtest_filter="-$skipped" || status=$?
  wineserver -w
done
echo "== The table of user actions under Wine's null driver, code page 1252"
# Wine takes its null driver only from the list of drivers; X11 stays first for the other runs.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11,null /f >/dev/null 2>&1
wineserver -w
(unset DISPLAY && in_locale pt_BR.UTF-8 wine "$tests" --gtest_filter="$actions") || status=$?
wineserver -w

echo "== Windows program under Wine"
# The probe starts velmora.exe beside it and watches it through user32 under the same
# wineserver; each run has a folder of its own with two bitmaps. The runs: ended by closing the
# window; round trips to the tray by every road, typing and clicks, ended by "Fechar" from the
# icon's menu; started minimised. The last run repeats the first at 120 pixels per inch, where
# the window's places and sizes follow its font, and the form's looks are tested there too. The
# probe's texts are in code page 1252.
for run_kind in close tray-menu minimized 120dpi; do
  probe_mode=$run_kind
  if [ "$run_kind" = 120dpi ]; then
    probe_mode=close
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
    wineserver -w
    echo "-- the form's looks at 120 dpi"
    in_locale pt_BR.UTF-8 wine "$tests" --gtest_filter="$looks" || status=1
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
  in_locale pt_BR.UTF-8 wine "$run/velmora_probe.exe" "$probe_mode" || status=1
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
