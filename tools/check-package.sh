#!/usr/bin/env bash
# Builds the .deb of BUILD_DIR with cpack and checks it as installed: the desktop files validate,
# its dependencies resolve, and the unpacked program finds its own data with the build tree out of
# reach. Then the same run from a DESTDIR staging install with --prefix /usr.
#   tools/check-package.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
  echo "usage: $0 BUILD_DIR (a configured build folder)" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
"$root/tools/deps.sh" desktop-file-utils appstream dpkg-dev file

app=org.elektrlab.Elektr
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# The validators on the installed files of a tree (an unpacked package or a staging install).
check_files() {
  local tree="$1" what="$2" f
  for f in usr/bin/elektr usr/share/elektr/Zadan/POSTZad1.txt "usr/share/applications/$app.desktop" \
    "usr/share/metainfo/$app.metainfo.xml" "usr/share/icons/hicolor/scalable/apps/$app.svg" \
    usr/share/man/man1/elektr.1; do
    [ -e "$tree/$f" ] || fail "$what: /$f is missing"
  done
  if desktop-file-validate "$tree/usr/share/applications/$app.desktop"; then
    pass "$what: desktop-file-validate"
  else
    fail "$what: desktop-file-validate"
  fi
  if appstreamcli validate --no-net "$tree/usr/share/metainfo/$app.metainfo.xml" >"$work/as.log" 2>&1 &&
    appstreamcli validate-tree --no-net "$tree" >>"$work/as.log" 2>&1; then
    pass "$what: appstreamcli validate"
  else
    cat "$work/as.log" >&2
    fail "$what: appstreamcli validate"
  fi
}

# Starts the program of a tree headless from an empty current folder and checks that it found
# the task file in the tree's share/elektr and wrote the picture. With "moved", the tree's data is
# moved away first: then the task file must be missing, which shows that nothing else supplied it.
run_lab() {
  local tree="$1" what="$2" mode="${3:-}" cwd
  cwd="$(mktemp -d "$work/cwd.XXXXXX")"
  [ "$mode" = moved ] && mv "$tree/usr/share/elektr" "$work/data-away"
  local status=0
  (cd "$cwd" && QT_QPA_PLATFORM=offscreen timeout 60 "$tree/usr/bin/elektr" \
    --theme POST --variant 1 --task 1 --png out.png >"$work/run.out" 2>"$work/run.err") || status=$?
  [ "$mode" = moved ] && mv "$work/data-away" "$tree/usr/share/elektr"
  if [ "$mode" = moved ]; then
    if grep -q "Cannot open file" "$work/run.err"; then
      pass "$what: without its share/elektr the task file is not found"
    else
      fail "$what: with share/elektr moved away the task file was still found (another copy is in reach)"
    fi
    return
  fi
  if [ "$status" -ne 0 ]; then
    fail "$what: exit status $status"
  elif grep -q "Cannot open file" "$work/run.err"; then
    fail "$what: the task file was not found: $(head -n1 "$work/run.err")"
  elif ! file -b "$cwd/out.png" 2>/dev/null | grep -q "^PNG image data"; then
    fail "$what: no PNG picture written"
  else
    pass "$what: headless run found its task file and wrote $(file -b "$cwd/out.png" | cut -d, -f2 | xargs)"
  fi
  [ -s "$work/run.err" ] && sed 's/^/  stderr: /' "$work/run.err"
  return 0
}

echo "== package"
cmake --build "$build" --target elektr -j4 >/dev/null
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
}
debs=("$build/package"/elektr_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: cpack made no single elektr_*.deb in $build/package" >&2
  exit 1
fi
deb="${debs[0]}"
echo "$deb"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
case "$depends" in *libqt6widgets6*) pass "dependencies from dpkg-shlibdeps" ;; *) fail "no Qt library among the dependencies" ;; esac
case "$depends" in *fonts-liberation*) pass "depends on fonts-liberation" ;; *) fail "fonts-liberation is not a dependency" ;; esac

unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"
check_files "$unpacked" "package"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if $SUDO apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 &&
  grep -q "^Inst elektr " "$work/apt.log"; then
  pass "apt-get install --simulate: the dependencies resolve"
else
  cat "$work/apt.log" >&2
  fail "apt-get install --simulate"
fi

run_lab "$unpacked" "package"
run_lab "$unpacked" "package" moved

echo "== DESTDIR staging install (--prefix /usr)"
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
check_files "$stage" "staging"
if diff <(cd "$unpacked" && find . -not -type d | sort) <(cd "$stage" && find . -not -type d | sort) >"$work/list.diff"; then
  pass "staging install holds the same files as the package"
else
  cat "$work/list.diff" >&2
  fail "staging install and package differ"
fi
run_lab "$stage" "staging"
run_lab "$stage" "staging" moved

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures failed" >&2
  exit 1
fi
echo "check-package: all passed"
