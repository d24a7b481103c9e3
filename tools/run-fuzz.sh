#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, starting from its seed corpus.
# Usage: tools/run-fuzz.sh [SECONDS_EACH] [BUILD_DIR]   (defaults: 30, build-fuzz/)
# The seed corpora in tests/fuzz/corpus_NAME/ are read, never written; a crash leaves its input
# in the build directory (fuzz-artifacts/) and fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="${2:-$root/build-fuzz}"
art="$build/fuzz-artifacts"
mkdir -p "$art"
export QT_QPA_PLATFORM=offscreen
status=0
shopt -s nullglob
targets=()
for f in "$build"/fuzz_*; do
  if [ -f "$f" ] && [ -x "$f" ]; then targets+=("$f"); fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build"
  exit 1
fi
for bin in "${targets[@]}"; do
  name="$(basename "$bin")"
  corpus="$root/tests/fuzz/corpus_${name#fuzz_}"
  if [ ! -d "$corpus" ]; then
    echo "$name has no seed corpus ${corpus#$root/}"
    status=1
    continue
  fi
  work="$(mktemp -d)"
  echo "== $name for ${seconds}s (seeds: ${corpus#$root/})"
  if "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$art/$name-" "$work" "$corpus" >"$build/$name.log" 2>&1; then
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^Done" "$build/$name.log" || true
  else
    tail -40 "$build/$name.log"
    echo "$name FAILED; input kept in $art"
    status=1
  fi
  rm -rf "$work"
done
exit $status
