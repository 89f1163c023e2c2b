#!/usr/bin/env bash
# Cross-builds the Windows program, its test program and the probe with mingw-w64 and runs them
# under Wine through ctest, in a Wine prefix of their own inside the build folder and on a private
# Xvfb (both ctest fixtures; see cmake/VelmoraWine.cmake). Every test runs in code page 1252;
# those labelled code_page run again in 1251 (Russian) and 932 (Japanese), each in a prefix of
# its own with the system code page set through the locale.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# fonts-wine holds Wine's own "MS Sans Serif", the face the form is laid out for; the IPA Gothic
# face gives Wine a face with Japanese glyphs; locales holds the definitions that localedef
# compiles for the code-page runs.
ensure_packages cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 googletest \
  python3 xvfb fonts-wine fonts-ipafont-gothic locales binutils-mingw-w64-x86-64

build=build-win
jobs=$(($(nproc) < 2 ? $(nproc) : 2))

echo "== Windows cross build (mingw-w64)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$jobs"

# The locales Wine reads the code page from, compiled into the build folder (cmake/wine-env.in
# points LOCPATH there), so nothing of the machine's own is changed.
for locale in ru_RU ja_JP; do
  if [ ! -d "$build/locales/$locale.UTF-8" ]; then
    mkdir -p "$build/locales"
    localedef -i "$locale" -f UTF-8 "$build/locales/$locale.UTF-8"
  fi
done

# run CODE_PAGE LOCALE DPI [CTEST_ARGUMENTS...]: one ctest run, timed.
run() {
  local page=$1 locale=$2 dpi=$3
  shift 3
  echo "== Windows tests and the program under Wine, code page $page, $dpi dpi"
  local started=$SECONDS status=0
  (cd "$build" && VELMORA_WINE_LANG=$locale VELMORA_WINE_DPI=$dpi \
    ctest --output-on-failure -j "$jobs" "$@") || status=$?
  echo "== code page $page, $dpi dpi: $((SECONDS - started)) s"
  return "$status"
}
failed=0
run 1252 "" 96 || failed=1
# The window's look again at 120 pixels per inch (the probe starts the program at 120 itself).
run 1252 "" 120 -L dpi || failed=1
run 1251 ru_RU.UTF-8 96 -L code_page || failed=1
run 932 ja_JP.UTF-8 96 -L code_page || failed=1
exit "$failed"
