#!/usr/bin/env bash
# Installs the web page's npm packages exactly as web/package-lock.json pins them, once per lockfile
# (nothing is downloaded later; no browser is: the tests drive the system's chromium).
set -euo pipefail
web="$(cd "$(dirname "${BASH_SOURCE[0]}")/../web" && pwd)"
stamp="$web/node_modules/.elektr-lock"
if [ -f "$stamp" ] && cmp -s "$stamp" "$web/package-lock.json"; then exit 0; fi
(cd "$web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
cp "$web/package-lock.json" "$stamp"
