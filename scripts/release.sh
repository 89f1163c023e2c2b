#!/usr/bin/env bash
# Makes the release archives in dist/, named with the project's version (project() in the top
# CMakeLists.txt):
#   velmora-VERSION-linux-x86_64.tar.gz   the program, stripped, its icon, README.md, LICENSE
#   velmora-VERSION-windows-x86_64.zip    velmora.exe, stripped, README.md, LICENSE
# Each unpacks into a folder velmora-VERSION/ that the user fills with pictures. The programs
# come from the build folders that ./test and scripts/test-windows.sh use (build/, build-win/),
# configured the same way, so after a test run only the stripping and packing are left.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/packages.sh
ensure_packages build-essential cmake ninja-build python3 qt6-base-dev libx11-dev libxext-dev \
  libxrandr-dev libdbus-1-dev libfontconfig-dev pkg-config googletest libgtest-dev libgmock-dev \
  mingw-w64 g++-mingw-w64-x86-64-posix

jobs=$(($(nproc) < 2 ? $(nproc) : 2))

echo "== Linux program"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target velmora
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
if [ -z "$version" ]; then
  echo "release: no project version in build/CMakeCache.txt" >&2
  exit 1
fi

echo "== Windows program"
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build-win -j "$jobs" --target velmora

name=velmora-$version
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p dist

echo "== dist/$name-linux-x86_64.tar.gz"
mkdir "$staging/linux" "$staging/linux/$name"
strip --strip-all -o "$staging/linux/$name/velmora" build/velmora
cp build/ui/qt/velmora.png README.md LICENSE "$staging/linux/$name/"
# The same bytes from the same tree: fixed order, owner and times.
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -C "$staging/linux" \
  -czf "dist/$name-linux-x86_64.tar.gz" "$name"

echo "== dist/$name-windows-x86_64.zip"
mkdir "$staging/windows" "$staging/windows/$name"
x86_64-w64-mingw32-strip --strip-all -o "$staging/windows/$name/velmora.exe" build-win/velmora.exe
cp README.md LICENSE "$staging/windows/$name/"
rm -f "dist/$name-windows-x86_64.zip"
(cd "$staging/windows" && python3 -m zipfile -c "$root/dist/$name-windows-x86_64.zip" "$name")

ls -l dist/"$name"-*
