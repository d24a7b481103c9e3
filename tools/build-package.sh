#!/usr/bin/env bash
# Makes the Debian package as it is released, in a build folder of its own: prefix /usr, Debian's
# hardening flags (the build takes them from dpkg-buildflags), the build's own paths kept out of
# the program, and every time stamp the last commit's, so one commit always gives the same bytes.
# Prints the path of the .deb (BUILD_DIR/package/elektr_VERSION_ARCH.deb).
#   tools/build-package.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR (made if missing)" >&2
  exit 2
fi
mkdir -p "$1"
build="$(cd "$1" && pwd)"

# The commit's time; outside a git checkout, the date of the latest changelog entry.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null)"; then
    SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Timestamp)"
  fi
fi
export SOURCE_DATE_EPOCH

# The source and build folders stand as "." in the debug information, which the build id covers.
# Only the package's targets are built: cpack's install then builds nothing more.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DELEKTR_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$root=. -ffile-prefix-map=$build=." >/dev/null
cmake --build "$build" --target elektr_paket -j"${ELEKTR_JOBS:-$(nproc)}" >/dev/null
rm -rf "$build/package"
if ! cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/cpack.log" 2>&1; then
  cat "$build/cpack.log" >&2
  echo "build-package: cpack failed" >&2
  exit 1
fi
debs=("$build/package"/elektr_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "build-package: cpack made no single elektr_*.deb in $build/package" >&2
  exit 1
fi
echo "${debs[0]}"
