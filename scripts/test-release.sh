#!/usr/bin/env bash
# Makes the release archives (scripts/release.sh) and tries each as a user would: unpacked into a
# folder of its own, filled with bitmaps, the program started from there. The Linux program runs
# on a private Xvfb with no desktop, the Windows one under Wine in a prefix of its own on the same
# display. Each must find its own folder: its first start stores the interval in Config.wlp beside
# it, and on Linux a start with the rotation on paints the folder's pictures on the root window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages python3 xvfb xauth xdotool x11-utils binutils binutils-mingw-w64-x86-64 wine \
  wine64 fonts-wine

scripts/release.sh >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
name=velmora-$version

work=$(mktemp -d)
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -d "$work/wine" ]; then
    WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
    WINEPREFIX=$work/wine wineserver -w 2>/dev/null || true
  fi
  scripts/xvfb-fixture.sh stop "$work/xvfb" >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# What the programs wrote, shown when a check fails.
log=$work/programs.log
fail() {
  echo "test-release: $*" >&2
  [ ! -s "$log" ] || sed 's/^/  program: /' "$log" >&2
  exit 1
}

# unpack ARCHIVE FOLDER FILE...: unpacks the archive into FOLDER, which must then hold exactly
# $name/ with the files named, and fills $name/ with bitmaps.
unpack() {
  local archive=$1 folder=$2
  shift 2
  mkdir -p "$folder"
  case $archive in
    *.tar.gz) tar -xzf "$archive" -C "$folder" ;;
    *.zip) python3 -m zipfile -e "$archive" "$folder" ;;
  esac
  [ "$(ls "$folder")" = "$name" ] || fail "$archive does not unpack into $name/"
  local found expected
  found=$(ls "$folder/$name" | sort | tr '\n' ' ')
  expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$found" = "$expected" ] || fail "$archive holds $found, not $expected"
  python3 scripts/bitmaps.py "$folder/$name" >/dev/null
}

# await_settings FILE TEXT: waits until FILE holds exactly TEXT (printf escapes).
await_settings() {
  local expected
  expected=$(printf "$2" | od -An -c)
  for _ in $(seq 600); do
    if [ -f "$1" ] && [ "$(od -An -c <"$1")" = "$expected" ]; then
      return 0
    fi
    sleep 0.1
  done
  fail "$1 does not hold $2 (it holds: $(od -An -c <"$1" 2>/dev/null | tr -s ' '))"
}

scripts/xvfb-fixture.sh start "$work/xvfb" >/dev/null
display=$(cat "$work/xvfb/display")
# A session of this test's own: no desktop, no session bus, no Wayland, a home of its own.
session=(env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8
  DISPLAY="$display")
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

echo "== $name-linux-x86_64.tar.gz"
unpack "dist/$name-linux-x86_64.tar.gz" "$work/linux" velmora velmora.png README.md LICENSE
linux=$work/linux/$name
[ -z "$(nm "$linux/velmora" 2>/dev/null)" ] || fail "the Linux program is not stripped"
[ "$("${session[@]}" "$linux/velmora" --version)" = "Velmora $version" ] ||
  fail "the Linux program does not say it is version $version"

# The first start stores the interval the show step puts into the empty field.
(cd "$linux" && exec "${session[@]}" ./velmora) >>"$log" 2>&1 &
program_pid=$!
await_settings "$linux/Config.wlp" '[Timer]\r\nValue=3000\r\n'
"${session[@]}" xdotool search --name '^Velmora$' >/dev/null || fail "no window named Velmora"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

# With the rotation on, the ticks paint the folder's pictures on the root window.
printf '[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=200\r\n' >"$linux/Config.wlp"
(cd "$linux" && exec "${session[@]}" ./velmora) >>"$log" 2>&1 &
program_pid=$!
for _ in $(seq 300); do
  if "${session[@]}" xprop -root _XROOTPMAP_ID 2>/dev/null | grep -q 'pixmap id'; then
    break
  fi
  sleep 0.1
done
"${session[@]}" xprop -root _XROOTPMAP_ID | grep -q 'pixmap id' ||
  fail "the Linux program's rotation painted no wallpaper"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
echo "started from its folder, stored its settings there and painted its pictures"

echo "== $name-windows-x86_64.zip"
unpack "dist/$name-windows-x86_64.zip" "$work/windows" velmora.exe README.md LICENSE
windows=$work/windows/$name
[ -z "$(x86_64-w64-mingw32-nm "$windows/velmora.exe" 2>/dev/null)" ] ||
  fail "the Windows program is not stripped"
wine=("${session[@]}" WINEPREFIX="$work/wine" WINEARCH=win64 WINEDEBUG=-all
  WINEDLLOVERRIDES='mscoree,mshtml=')
"${wine[@]}" wineboot -i >/dev/null 2>&1
"${wine[@]}" wineserver -w
"${wine[@]}" wine "$windows/velmora.exe" >>"$log" 2>&1 &
program_pid=$!
await_settings "$windows/Config.wlp" '[Timer]\r\nValue=3000\r\n'
"${wine[@]}" wineserver -k
wait "$program_pid" 2>/dev/null || true
program_pid=
echo "started from its folder and stored its settings there"
