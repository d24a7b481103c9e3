#!/usr/bin/env bash
# The package on a fresh Debian 12: a root made by debootstrap (kept in ROOT_DIR/base and copied
# afresh for every run) gets the Russian locale a student's system has, then the .deb through
# apt-get with its dependencies only (no recommends). The fonts the system then has are listed;
# the program is started from its menu entry's Exec line under Xvfb with openbox, in ru_RU.UTF-8,
# and screenshots of the title screen, a menu, the theory reader and a lab go to OUT_DIR, with the
# window's WM_CLASS. Last the package is removed and purged and what it leaves is listed.
# Slow (a few minutes, the mirror's speed) and needs root: not part of the test command.
#   tools/check-fresh-root.sh DEB ROOT_DIR OUT_DIR
# shellcheck disable=SC2016  # ${Package} and ${db:Status-Abbrev} are dpkg-query's own fields
set -euo pipefail
if [ $# -ne 3 ] || [ ! -f "$1" ]; then
  echo "usage: $0 DEB ROOT_DIR OUT_DIR (ROOT_DIR outside the source tree, made if missing)" >&2
  exit 2
fi
deb="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
mkdir -p "$2" "$3"
top="$(cd "$2" && pwd)"
out="$(cd "$3" && pwd)"
base="$top/base"
r="$top/run"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"

if [ ! -x "$base/bin/sh" ]; then
  rm -rf "$base"
  debootstrap bookworm "$base" "$mirror" >"$top/debootstrap.log" 2>&1
fi

umount_all() {
  for m in tmp dev/shm dev/pts proc; do
    mountpoint -q "$r/$m" && umount -l "$r/$m"
  done
  return 0
}
umount_all
rm -rf "$r"
cp -a "$base" "$r"
trap umount_all EXIT
# The root's own device nodes (debootstrap made them), with a private pts and shm on them.
mount -t proc proc "$r/proc"
mount -t devpts devpts "$r/dev/pts" -o newinstance,ptmxmode=0666
mount -t tmpfs shm "$r/dev/shm"
mount -t tmpfs tmp "$r/tmp"
cp /etc/resolv.conf "$r/etc/resolv.conf"
cat >"$r/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
in_root() { chroot "$r" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
apt_install() { in_root apt-get install -y -q --no-install-recommends "$@"; }

echo "== the system: Russian locale"
in_root apt-get update -q >"$out/apt-update.log"
apt_install locales >"$out/apt-locales.log"
echo "ru_RU.UTF-8 UTF-8" >"$r/etc/locale.gen"
in_root locale-gen >/dev/null
echo "LANG=ru_RU.UTF-8" >"$r/etc/default/locale"
in_root dpkg-query -W -f='${Package}\n' | sort >"$out/packages-before.txt"

echo "== apt-get install ./$(basename "$deb") (dependencies only)"
cp "$deb" "$r/tmp/"
in_root apt-get install --simulate "/tmp/$(basename "$deb")" >"$out/apt-with-recommends.log" 2>&1
echo "with recommends apt would add: $(sed -n 's/^Inst \([^ ]*\) .*/\1/p' "$out/apt-with-recommends.log" |
  sort | comm -23 - <(in_root apt-get install --simulate --no-install-recommends "/tmp/$(basename "$deb")" |
    sed -n 's/^Inst \([^ ]*\) .*/\1/p' | sort) | xargs)"
apt_install "/tmp/$(basename "$deb")" >"$out/apt-install.log"
in_root dpkg-query -W -f='${Package}\n' | sort >"$out/packages-installed.txt"
comm -13 "$out/packages-before.txt" "$out/packages-installed.txt" >"$out/packages-added.txt"
echo "$(wc -l <"$out/packages-added.txt") packages added; fonts among them: $(grep '^fonts-' "$out/packages-added.txt" | xargs)"
{
  echo "fonts:"
  in_root fc-list : family style | sort
  for f in sans-serif "Sans Serif" serif monospace "MS Sans Serif"; do
    echo "fc-match \"$f\": $(in_root fc-match "$f")"
  done
} | tee "$out/fonts.txt"

echo "== test tools (xvfb, openbox, xdotool, xprop, netpbm)"
apt_install xvfb xauth openbox xdotool x11-utils netpbm >"$out/apt-tools.log"
# openbox brings Ghostscript's fonts along (through imlib2): they go again, so the program sees
# the fonts its own package brought and no others.
extra="$(comm -13 "$out/packages-installed.txt" <(in_root dpkg-query -W -f='${Package}\n' | sort) | grep '^fonts-' || true)"
if [ -n "$extra" ]; then
  echo "removing the test tools' fonts: $extra"
  # shellcheck disable=SC2086
  in_root dpkg --remove --force-depends $extra >>"$out/apt-tools.log" 2>&1
fi
if ! in_root fc-list : family style | sort | diff <(sed -n '/^fonts:/,/^fc-match/p' "$out/fonts.txt" | sed '1d;$d') - \
  >"$out/fonts-after-tools.diff"; then
  echo "FAIL: the fonts differ from the package's own, see fonts-after-tools.diff" >&2
  exit 1
fi

echo "== the menu entry's Exec line under Xvfb with openbox"
exec_line="$(sed -n 's/^Exec=//p' "$r/usr/share/applications/org.elektrlab.Elektr.desktop")"
echo "Exec=$exec_line"
shot() {
  in_root sh -c "xwdtopnm /tmp/fb/Xvfb_screen0 2>/dev/null | pnmtopng" >"$out/$1.png"
  echo "screenshot $1.png"
}
env_x=(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 DISPLAY=:7 XDG_RUNTIME_DIR=/tmp/xdg)
x() { in_root "${env_x[@]}" "$@"; }
# Started straight from this shell, so each id is the program's own (chroot and env exec it).
pids=()
x_bg() {
  local log="$1"
  shift
  chroot "$r" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "${env_x[@]}" "$@" >"$out/$log" 2>&1 &
  pids+=("$!")
}
stop_x() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  pids=()
  sleep 1
}
trap 'stop_x; umount_all' EXIT
mkdir -p "$r/tmp/fb" "$r/tmp/xdg"
chmod 700 "$r/tmp/xdg"
x_bg xvfb.log Xvfb :7 -screen 0 1280x1024x24 -fbdir /tmp/fb -nolisten tcp
sleep 2
x_bg openbox.log openbox
sleep 1
x_bg elektr.log sh -c "exec $exec_line"
sleep 4
win="$(x xdotool search --onlyvisible --class elektr | head -n1)"
x xprop -id "$win" WM_CLASS _NET_WM_NAME | tee "$out/wm-class.txt"
shot 1-title
# A lab from the keyboard: "Пуск" (Space), the variant (Return), the second theme, POSL (Tab, Return).
x xdotool key space
sleep 1
x xdotool key Return
sleep 1
x xdotool key Tab Return
sleep 2
shot 2-lab
# Its theory (Ctrl+F1): the reader's arrows at the top; two pages down the complex voltages (U̇).
x xdotool key ctrl+F1
sleep 2
shot 3-theory
x xdotool key Page_Down
sleep 0.5
x xdotool key Page_Down
sleep 0.5
shot 4-theory-down
# The help menu with its theory submenu, opened with the mouse.
x xdotool mousemove 300 27 click 1
sleep 1
x xdotool mousemove 320 90
sleep 1
shot 5-help-menu
x xdotool key Escape Escape
sleep 0.5
# The two places to look at closely, four and three times larger (a 1280 x 1024 screen).
zoom() {
  cp "$out/$1.png" "$r/tmp/zoom.png"
  in_root sh -c "pngtopnm /tmp/zoom.png | pnmcut -left $3 -top $4 -width $5 -height $6 | pnmscale $7 | pnmtopng" >"$out/$2.png"
  echo "zoomed $2.png"
}
zoom 3-theory 3-reader-arrows 520 20 220 30 3
zoom 4-theory-down 4-complex-voltages 540 180 320 30 4
stop_x

echo "== remove and purge"
# The test tools' fonts back first, so apt sees a whole system again.
if [ -n "$extra" ]; then
  # shellcheck disable=SC2086
  apt_install $extra >>"$out/apt-tools.log"
fi
in_root apt-get remove -y -q elektr >"$out/apt-remove.log"
echo "after remove: $(in_root dpkg-query -W -f='${db:Status-Abbrev}' elektr 2>&1 || true)"
# Without conffiles the removal already forgets the package; dpkg purges whatever would be left.
in_root dpkg --purge elektr >"$out/apt-purge.log" 2>&1
echo "after purge: $(in_root dpkg-query -W -f='${db:Status-Abbrev}' elektr 2>&1 || true)"
find "$r" -xdev -path "$r/proc" -prune -o \( -path "*elektr*" -o -path "*Elektr*" \) -print |
  grep -v "^$r/tmp/" >"$out/left-behind.txt" || true
echo "left behind: $(wc -l <"$out/left-behind.txt") paths (left-behind.txt)"
echo "check-fresh-root: done, pictures and logs in $out"
