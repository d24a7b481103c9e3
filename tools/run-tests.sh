#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the sanitizer build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh" cmake g++ make qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev \
  fonts-liberation fonts-dejavu-core
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$(mktemp -d)"
  chmod 700 "$XDG_RUNTIME_DIR"
fi

echo "== build"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs"
echo "== tests"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

echo "== sanitizer build (address, undefined)"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DELEKTR_SANITIZE=ON -DELEKTR_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
echo "== sanitizer tests"
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")
