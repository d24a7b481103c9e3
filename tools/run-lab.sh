#!/usr/bin/env bash
# Builds the lab and starts it (arguments are passed on, e.g. the headless options).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh" cmake g++ make qt6-base-dev qt6-svg-dev libgtest-dev fonts-liberation fonts-dejavu-core \
  qt6-translations-l10n
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DELEKTR_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target elektr
cd "$root"
exec "$root/build/elektr" "$@"
