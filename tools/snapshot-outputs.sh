#!/usr/bin/env bash
# Writes the SHA-256 of the --canvas and --json output of a few hundred headless runs: every
# theme × variant × task, then on their own axes the views, scales, offsets, stepped arrow rows
# and the title screen. Run it before and after a large change and compare the two lists.
# Usage: tools/snapshot-outputs.sh [ELEKTR_BINARY] > sums.txt    (default: build/elektr)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$(realpath "${1:-$root/build/elektr}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C
declare -A tasks=([POST]=2 [POSL]=2 [PARA]=2 [REZI]=4 [ZWEZNn]=4 [ZWEZNo]=6)
runs=()
for theme in POST POSL PARA REZI ZWEZNn ZWEZNo; do
  for variant in 1 2 3 4 5 6 7 8 9 10; do
    for task in $(seq 1 "${tasks[$theme]}"); do
      runs+=("--theme $theme --variant $variant --task $task")
    done
  done
  for view in lin fazu fazi all; do runs+=("--theme $theme --variant 3 --view $view"); done
  for m in 0.25 0.7 1.5 4 1e10; do runs+=("--theme $theme --variant 4 --masht $m"); done
  for xy in "0 0" "300 100" "-200 500"; do
    set -- $xy
    runs+=("--theme $theme --variant 5 --xperem $1 --yperem $2")
  done
  for s in "--set UpD1=0" "--set UpD1=1000" "--set UpD2=150 --set UpD3=7" "--set UpD3=999 --set UpD2=-5" \
           "--task 2 --set UpD1=37 --set UpD2=61 --set UpD3=3"; do
    runs+=("--theme $theme --variant 6 $s")
  done
done
runs+=("--title" "--theme POSL --variant 2 --title")
i=0
for r in "${runs[@]}"; do
  i=$((i + 1))
  echo "$r" >"$work/$i.args"
done
export bin work
seq 1 "$i" | xargs -P "$(nproc)" -I{} sh -c \
  'cd "$work" && "$bin" $(cat {}.args) --canvas {}.canvas --json {}.json >/dev/null 2>{}.err; echo $? >{}.rc'
sum() { if [ -f "$1" ]; then sha256sum <"$1" | cut -c1-16; else echo none; fi; }
for n in $(seq 1 "$i"); do
  printf '%s  rc=%s  canvas=%s  json=%s  err=%s\n' "$(cat "$work/$n.args")" "$(cat "$work/$n.rc")" \
    "$(sum "$work/$n.canvas")" "$(sum "$work/$n.json")" "$(sum "$work/$n.err")"
done
