#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test. With
# `--asan` it also runs the tests under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

scripts/check-format.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

if [ "${1:-}" = "--asan" ]; then
  cmake --preset asan >/dev/null
  # Only the test programs: the window build, the benchmarks and the window tests stay out here.
  cmake --build --preset asan -j "$jobs" --target test_programs
  ctest --preset asan -j "$jobs" -LE "window|slow"
fi
