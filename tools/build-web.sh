#!/usr/bin/env bash
# Builds the lab for the browser into OUT and prints the two results:
#   OUT/site/index.html   a folder any static web server can serve (copy the whole folder)
#   OUT/elektr.html       one self-contained file that works opened straight from the disk
# Installs what it needs (emscripten, cmake, Liberation fonts; nodejs and npm unless a node is on
# PATH) and the page's npm packages from web/package-lock.json.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: tools/build-web.sh OUT_DIR}"
pkgs=(emscripten cmake make fonts-liberation)
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then pkgs+=(nodejs npm); fi
"$root/tools/deps.sh" "${pkgs[@]}"
# emscripten's JavaScript optimiser needs Debian's node-acorn; a node from elsewhere does not look there.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
jobs="$(nproc)"
[ "$jobs" -gt 4 ] && jobs=4
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$root/build-web" -j"$jobs" --target elektr-core elektr-core-single
"$root/tools/web-npm.sh"
mkdir -p "$out"
node "$root/web/build.mjs" "$root/build-web" "$(cd "$out" && pwd)"
