#!/usr/bin/env bash
# Makes the .deb as released (tools/build-package.sh) twice, in two build folders under BUILD_DIR,
# and checks it: the two are the same bytes; lintian finds nothing (errors, warnings or info); the
# desktop files validate; its dependencies resolve; the fonts it depends on have every character
# the program and its texts show; the icons have their sizes; the window's class is the desktop
# entry's StartupWMClass; the unpacked program finds its own data with the build tree out of
# reach. Then the same run from a DESTDIR staging install of BUILD_DIR with --prefix /usr.
#   tools/check-package.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
  echo "usage: $0 BUILD_DIR (a configured build folder)" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
"$root/tools/deps.sh" desktop-file-utils appstream dpkg-dev file lintian fontconfig xvfb x11-utils xdotool \
  qt6-translations-l10n

app=org.elektrlab.Elektr
work="$(mktemp -d)"
xpid=""
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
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
    "usr/share/icons/hicolor/48x48/apps/$app.png" usr/share/man/man1/elektr.1.gz \
    usr/share/doc/elektr/copyright usr/share/doc/elektr/changelog.gz; do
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

echo "== package, built twice"
debs=()
for n in 1 2; do
  debs+=("$("$root/tools/build-package.sh" "$build/deb-$n")")
done
deb="${debs[0]}"
echo "$deb: $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
if cmp -s "${debs[0]}" "${debs[1]}"; then
  pass "two builds from one commit, in two folders, give the same bytes"
else
  fail "the two builds differ: ${debs[*]}"
  # What differs: the files' listing with their times, then their contents.
  diff <(dpkg-deb -c "${debs[0]}") <(dpkg-deb -c "${debs[1]}") | head -n 20 >&2 || true
  for n in 0 1; do dpkg-deb -R "${debs[n]}" "$work/deb$n" || true; done
  diff -r "$work/deb0" "$work/deb1" | head -n 20 >&2 || true
fi

echo "== lintian"
# Overrides only for the data files (packaging/elektr.lintian-overrides says why).
if lintian --display-info --fail-on error,warning,info "$deb" >"$work/lintian.log" 2>&1; then
  pass "lintian: no errors, warnings or info tags"
else
  grep -v "running with root privileges" "$work/lintian.log" >&2
  fail "lintian"
fi

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
case "$depends" in *libqt6widgets6*) pass "dependencies from dpkg-shlibdeps" ;; *) fail "no Qt library among the dependencies" ;; esac
# Qt's Russian translation, which the program loads at start, comes with a dependency.
qm=/usr/share/qt6/translations/qtbase_ru.qm
if qm_pkg="$(dpkg -S "$qm" 2>/dev/null | cut -d: -f1)"; then
  case ", $depends," in *", $qm_pkg,"* | *", $qm_pkg ("*) pass "$qm comes with the dependency $qm_pkg" ;;
  *) fail "$qm is in $qm_pkg, which is not a dependency" ;; esac
else
  fail "$qm is not installed here (qt6-translations-l10n)"
fi

unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"
check_files "$unpacked" "package"

# Every PNG icon has the size its folder names.
for png in "$unpacked"/usr/share/icons/hicolor/*/apps/*.png; do
  size="$(basename "$(dirname "$(dirname "$png")")")"
  if file -b "$png" | grep -q "^PNG image data, ${size/x/ x }"; then
    pass "icon $size"
  else
    fail "icon ${png#"$unpacked"} is $(file -b "$png" | cut -d, -f2 | xargs), not $size"
  fi
done

echo "== fonts: the dependencies' fonts alone have every character shown"
# A font configuration offering exactly the font files of the font packages among the dependencies.
mkdir -p "$work/fonts"
mapfile -t font_pkgs < <(echo "$depends" | tr ',' '\n' | sed 's/(.*//; s/ //g' | grep '^fonts-' || true)
for p in "${font_pkgs[@]}"; do
  "$root/tools/deps.sh" "$p"
  dpkg -L "$p" | grep -E '\.(ttf|otf)$' | while read -r f; do ln -sf "$f" "$work/fonts/"; done
done
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/fonts</dir><cachedir>$work/fc-cache</cachedir></fontconfig>
EOF
# The characters of the installed texts and of the program's own strings: UTF-8 as it is, and in
# the RTF task files \uN escapes (negative above 32767) and \'xx bytes of their code page.
shown_chars() {
  local u b
  export LC_ALL=C.UTF-8
  cat "$unpacked"/usr/share/elektr/Teoriya/*.html "$root"/src/*/*.cpp "$root"/src/*/*.h
  grep -oh '\\u-\?[0-9]\+' "$unpacked"/usr/share/elektr/Zadan/*.txt | sort -u | while read -r u; do
    u="${u:2}"
    [ "$u" -lt 0 ] && u=$((u + 65536))
    printf '%b\n' "\\U$(printf %08x "$u")"
  done
  grep -oh "\\\\'[0-9a-fA-F][0-9a-fA-F]" "$unpacked"/usr/share/elektr/Zadan/*.txt | sort -u | while read -r b; do
    printf '%b' "\\x${b:2}" | iconv -f cp1251 -t utf-8
    echo
  done
}
shown_chars | LC_ALL=C.UTF-8 grep -o '[^[:cntrl:] -~]' | LC_ALL=C.UTF-8 sort -u >"$work/chars.txt"
missing=""
while IFS= read -r c; do
  code="$(LC_ALL=C.UTF-8 printf %x "'$c")"
  if [ -z "$(FONTCONFIG_FILE="$work/fonts.conf" fc-list ":charset=$code" family)" ]; then
    missing+=" U+$code ($c)"
  fi
done <"$work/chars.txt"
if [ -z "$missing" ]; then
  pass "$(wc -l <"$work/chars.txt") characters, each in a font of ${font_pkgs[*]}"
else
  fail "no font of the dependencies (${font_pkgs[*]}) has$missing"
fi

echo "== the window and its desktop entry"
# The class X gives the window is what a task bar matches with the entry's StartupWMClass.
wmclass="$(sed -n 's/^StartupWMClass=//p' "$unpacked/usr/share/applications/$app.desktop")"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xpid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
QT_QPA_PLATFORM=xcb "$unpacked/usr/bin/elektr" >"$work/window.log" 2>&1 &
epid=$!
got=""
if win="$(timeout 60 xdotool search --sync --onlyvisible --pid "$epid" 2>/dev/null | head -n1)"; then
  got="$(xprop -id "$win" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"/\2/p')"
fi
kill "$epid" 2>/dev/null || true
wait "$epid" 2>/dev/null || true
kill "$xpid" 2>/dev/null || true
xpid=""
unset DISPLAY
if [ -n "$got" ] && [ "$got" = "$wmclass" ]; then
  pass "window class \"$got\" = StartupWMClass"
else
  cat "$work/window.log" >&2
  fail "window class \"$got\", the desktop entry's StartupWMClass \"$wmclass\""
fi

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
cmake --build "$build" --target elektr_paket -j"${ELEKTR_JOBS:-$(nproc)}" >/dev/null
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
