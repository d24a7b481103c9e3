#!/usr/bin/env bash
# Builds the lab for the browser into OUT and prints the three results:
#   OUT/site/index.html     a folder any static web server can serve (copy the whole folder)
#   OUT/elektr.html         one self-contained file that works opened straight from the disk
#   OUT/elektr-scorm.zip    that file as a SCORM 1.2 package for a course's LMS; --scorm-theme CODE
#                           (and --scorm-task K) make it one lab, --scorm-pass PERCENT (100 unless
#                           given) is the share of right answers that passes
# Installs what it needs (emscripten, cmake, Liberation fonts, zip; nodejs and npm unless a node is
# on PATH) and the page's npm packages from web/package-lock.json.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage="usage: tools/build-web.sh [--scorm-theme CODE [--scorm-task K]] [--scorm-pass PERCENT] OUT_DIR"
paket=()
while [ $# -gt 1 ]; do
  case "$1" in
    --scorm-theme | --scorm-task | --scorm-pass) paket+=("--${1#--scorm-}" "$2"); shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ $# -eq 1 ] && [ "${1#-}" = "$1" ] || { echo "$usage" >&2; exit 2; }
out="$1"
pkgs=(emscripten cmake make fonts-liberation zip)
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then pkgs+=(nodejs npm); fi
"$root/tools/deps.sh" "${pkgs[@]}"
# emscripten's JavaScript optimiser needs Debian's node-acorn; a node from elsewhere does not look there.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
node "$root/web/paket.mjs" --check "${paket[@]}"
jobs="$(nproc)"
[ "$jobs" -gt 4 ] && jobs=4
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$root/build-web" -j"$jobs" --target elektr-core elektr-core-single
"$root/tools/web-npm.sh"
mkdir -p "$out"
node "$root/web/build.mjs" "$root/build-web" "$(cd "$out" && pwd)"
node "$root/web/paket.mjs" "$root/build-web" "$(cd "$out" && pwd)" "${paket[@]}"
