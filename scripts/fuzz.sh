#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and undefined-behaviour
# sanitizers, and runs each for the given number of seconds (20 unless told; ./test uses the
# default, a longer run is e.g. `scripts/fuzz.sh 600`). Each target starts from its seed corpus
# in fuzz/corpus; what it finds is kept in build-fuzz, never in the source tree. A failing input is
# left in build-fuzz/artifacts and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages cmake ninja-build clang qt6-base-dev
# libFuzzer and the sanitizers' runtime come in the package named after the release's clang.
clang_major=$(clang -dumpversion | cut -d. -f1)
ensure_packages "libclang-rt-$clang_major-dev"

seconds=${1:-20}
build=build-fuzz
jobs=$(($(nproc) < 2 ? $(nproc) : 2))

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target profile_format_fuzz interval_fuzz picture_fuzz

mkdir -p "$build/artifacts"
status=0
# Every input must end within the time limit, and no run may pass the memory limits. The picture
# reader's budget allows a decoded picture of 256 MB, and the sanitizers' shadow and quarantine
# come on top of what the program holds.
limits=(-timeout=20 -rss_limit_mb=1536 -malloc_limit_mb=320)
for target in profile_format interval picture; do
  seeds=fuzz/corpus/$target
  found=$build/corpus/$target
  mkdir -p "$found"
  echo "-- $target: ${seconds}s"
  for attempt in first again; do
    if "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
      "${limits[@]}" -artifact_prefix="$build/artifacts/${target}-" "$found" "$seeds" \
      2>"$build/$target.log"; then
      break
    fi
    # LeakSanitizer's own tracer can fail on a loaded machine while it stops the threads for
    # the final leak check; that says nothing of the code, and the run is made once more. Any
    # finding of the sanitizers or of libFuzzer fails at once.
    if [ "$attempt" = first ] && grep -q 'LeakSanitizer has encountered a fatal error' \
      "$build/$target.log" && ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer: detected|libFuzzer)|runtime error' \
      "$build/$target.log"; then
      echo "-- $target: LeakSanitizer's tracer failed at the end; once more"
      continue
    fi
    status=1
    tail -n 40 "$build/$target.log"
    break
  done
  grep -E '^stat::number_of_executed_units' "$build/$target.log" || true
done
exit "$status"
