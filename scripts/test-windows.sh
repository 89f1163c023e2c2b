#!/usr/bin/env bash
# Cross-builds the Windows program, its test program and the probe with mingw-w64 and runs them
# under Wine through ctest, in a Wine prefix of their own inside the build folder and on a private
# Xvfb (both ctest fixtures; see cmake/VelmoraWine.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# fonts-wine holds Wine's own "MS Sans Serif", the face the form is laid out for.
ensure_packages cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 googletest \
  python3 xvfb fonts-wine

build=build-win
jobs=$(($(nproc) < 2 ? $(nproc) : 2))

echo "== Windows cross build (mingw-w64)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$jobs"

echo "== Windows tests and the program under Wine"
(cd "$build" && ctest --output-on-failure -j "$jobs")
