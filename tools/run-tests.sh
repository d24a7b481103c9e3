#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, static analysis, the sanitizer
# build, then the libFuzzer targets for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh" cmake g++ make qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev \
  fonts-liberation fonts-dejavu-core clang libclang-rt-14-dev clang-tidy cppcheck locales \
  xvfb openbox xdotool x11-utils desktop-file-utils appstream dpkg-dev file lintian poppler-utils \
  qt6-translations-l10n chromium libxml2-utils unzip
jobs="$(nproc)"
# shellcheck source=offscreen.sh
source "$root/tools/offscreen.sh"

echo "== build"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs"
# Every test under the C locale and under a Russian one (made in build/locale by the build), where
# a number formatted or read through the C library would take a decimal comma.
echo "== tests (C locale)"
(cd "$root/build" && LC_ALL=C ctest --output-on-failure -j"$jobs")
echo "== tests (ru_RU.UTF-8)"
(cd "$root/build" && LC_ALL=ru_RU.UTF-8 ctest --output-on-failure -j"$jobs")

echo "== web page (emscripten build; in chromium: the page against the desktop, a lab as a student does it)"
"$root/tools/build-web.sh" "$root/build/web" >/dev/null
(cd "$root/web" && node node_modules/typescript/bin/tsc -p .)
ELEKTR_WEB_OUT="$root/build/web" ELEKTR_BINARY="$root/build/elektr" node --test "$root"/web/tests/*.test.mjs

echo "== package (.deb unpacked and run, DESTDIR staging install)"
"$root/tools/check-package.sh" "$root/build"

echo "== static analysis"
"$root/tools/run-analysis.sh" "$root/build"

echo "== sanitizer build (address, undefined)"
# -O1 keeps the checks and runs several times faster than -O0.
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
  -DELEKTR_SANITIZE=ON -DELEKTR_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
echo "== sanitizer tests (ru_RU.UTF-8)"
(cd "$root/build-asan" && LC_ALL=ru_RU.UTF-8 ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

echo "== fuzz build (clang, libFuzzer with address and undefined)"
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DELEKTR_FUZZ=ON >/dev/null
cmake --build "$root/build-fuzz" -j"$jobs"
echo "== fuzzing"
"$root/tools/run-fuzz.sh" "${ELEKTR_FUZZ_SECONDS:-30}" "$root/build-fuzz"
