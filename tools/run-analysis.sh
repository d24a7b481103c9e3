#!/usr/bin/env bash
# Static analysis of src/: clang-tidy with the checks in .clang-tidy, then cppcheck.
# Usage: tools/run-analysis.sh [BUILD_DIR]   (default build/; configured and built when needed)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh" cmake g++ make qt6-base-dev qt6-svg-dev libgtest-dev clang-tidy cppcheck
build="${1:-$root/build}"
jobs="$(nproc)"

# clang-tidy reads the compile commands; the Qt sources need their generated moc files.
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$jobs" --target elektr_shell >/dev/null

echo "== clang-tidy"
run-clang-tidy -quiet -j "$jobs" -p "$build" "$root/src/" >"$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u
  echo "clang-tidy found problems (full output: $build/clang-tidy.log)"
  exit 1
}
echo "clang-tidy: clean"

echo "== cppcheck"
# uselessCallsSubstr misreads "R = R.substr(0, 4) + ..." (a new string, not a prefix of R).
cppcheck --enable=warning,performance,portability --std=c++20 --language=c++ -I "$root/src" \
  --suppress=missingIncludeSystem --suppress=uselessCallsSubstr --inline-suppr --quiet -j "$jobs" \
  --error-exitcode=1 --template='{file}:{line}: {severity} [{id}] {message}' "$root/src"
echo "cppcheck: clean"
