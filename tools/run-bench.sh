#!/usr/bin/env bash
# Builds Release and measures: the Google Benchmark suite (bench/), then the whole program per
# theme: full redraw (median, p99), start-up to the written first frame, peak memory; the
# start-up and peak memory beside a bare Qt window; and the slowest redraw median over every
# variant and task.
# Usage: tools/run-bench.sh [benchmark options, e.g. --benchmark_filter=Redraw]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh" cmake g++ make qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev \
  fonts-liberation fonts-dejavu-core time
build="$root/build-bench"
# shellcheck source=offscreen.sh
source "$root/tools/offscreen.sh"

echo "== Release build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DELEKTR_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target elektr elektr_bench elektr_goloe_okno

echo "== benchmarks"
"$build/elektr_bench" --benchmark_out="$build/bench.json" --benchmark_out_format=json "$@" 2>&1 |
  grep -v "does not support"

echo "== whole program, variant 1 of each theme"
runs=200
starts=15
printf '%-8s %16s %14s %20s %14s\n' theme redraw_median_us redraw_p99_us start_to_frame_ms peak_rss_mb
for t in POST POSL PARA REZI ZWEZNn ZWEZNo; do
  out="$(/usr/bin/time -f 'maxrss_kb=%M' "$build/elektr" --theme "$t" --variant 1 --bench "$runs" 2>&1)"
  median="$(sed -n 's/.*redraw median_us=\([0-9.]*\).*/\1/p' <<<"$out")"
  p99="$(sed -n 's/.*p99_us=\([0-9.]*\).*/\1/p' <<<"$out")"
  rss="$(sed -n 's/^maxrss_kb=//p' <<<"$out")"
  # Start-up: process start to the lab's first frame written out, median of several runs.
  times=()
  for _ in $(seq "$starts"); do
    t0="$(date +%s%N)"
    "$build/elektr" --theme "$t" --variant 1 --png /dev/null
    t1="$(date +%s%N)"
    times+=($(((t1 - t0) / 1000)))
  done
  start_us="$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((starts + 1) / 2))p")"
  awk -v t="$t" -v m="$median" -v p="$p99" -v s="$start_us" -v r="$rss" \
    'BEGIN { printf "%-8s %16s %14s %20.1f %14.1f\n", t, m, p, s / 1000, r / 1024 }'
done

echo "== start-up beside a bare Qt window of the same size (bench/GoloeOkno.cpp), in turn"
# The lab's --png run against a main window with a menu and a label, shown offscreen and grabbed
# to PNG the same way; one warm-up each, then pairs, so that a drift of the machine's speed meets
# both. The ratios are the medians of the pairs' ratios.
pairs=21
lab=("$build/elektr" --theme POSL --variant 1 --png /dev/null)
bare=("$build/elektr_goloe_okno" /dev/null)
run() {  # prints "wall_us maxrss_kb" of one run
  local t0 t1 rss
  t0="$(date +%s%N)"
  rss="$(/usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1)"
  t1="$(date +%s%N)"
  echo "$(((t1 - t0) / 1000)) $rss"
}
run "${lab[@]}" >/dev/null
run "${bare[@]}" >/dev/null
for _ in $(seq "$pairs"); do
  echo "$(run "${lab[@]}") $(run "${bare[@]}")"
done | awk -v n="$pairs" '
  function median(a, k,   i, j, t) {
    for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  { lt[NR] = $1; lm[NR] = $2; bt[NR] = $3; bm[NR] = $4; rt[NR] = $1 / $3; rm[NR] = $2 / $4 }
  END {
    printf "%-12s %18s %14s\n", "", "start_to_frame_ms", "peak_rss_mb"
    printf "%-12s %18.1f %14.1f\n", "lab", median(lt, n) / 1000, median(lm, n) / 1024
    printf "%-12s %18.1f %14.1f\n", "bare window", median(bt, n) / 1000, median(bm, n) / 1024
    printf "%-12s %18.2f %14.2f\n", "ratio", median(rt, n), median(rm, n)
  }'

echo "== every variant and task: the slowest full redraw median"
worst=0
worst_lab=""
for t in POST POSL PARA REZI ZWEZNn ZWEZNo; do
  case "$t" in POST|POSL|PARA) tasks=2 ;; REZI|ZWEZNn) tasks=4 ;; *) tasks=6 ;; esac
  for v in $(seq 10); do
    for k in $(seq "$tasks"); do
      m="$("$build/elektr" --theme "$t" --variant "$v" --task "$k" --bench 100 | sed -n 's/.*redraw median_us=\([0-9.]*\).*/\1/p')"
      if awk -v m="$m" -v w="$worst" 'BEGIN { exit !(m > w) }'; then
        worst="$m"
        worst_lab="$t variant $v task $k"
      fi
    done
  done
done
echo "slowest: $worst_lab, redraw median_us=$worst"
