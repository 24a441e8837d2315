#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers on) and runs each for N seconds (default 5) from its seed corpus
# in fuzz/corpus/<target>/. New inputs a run finds go to the build folder, so
# the checked-in seeds stay small. A crash stops the script with the input
# saved as <build>/fuzz-out/<target>/crash-*.
#
#   scripts/fuzz.sh [seconds] [target ...]
#   SS_FUZZ_BUILD=build/h-fuzz scripts/fuzz.sh 60 fuzz_scene
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-5}"
shift || true
build="${SS_FUZZ_BUILD:-build/fuzz}"
cxx="${SS_FUZZ_CXX:-clang++-14}"
cc="${SS_FUZZ_CC:-clang-14}"
jobs=$(nproc 2>/dev/null || echo 2)

if ! command -v "$cxx" >/dev/null; then
  echo "fuzz.sh: $cxx not found (install clang-14 and libclang-rt-14-dev)" >&2
  exit 2
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DSS_FUZZ=ON -DSS_BUILD_APP=OFF -DSS_BUILD_TESTS=OFF -DSS_BUILD_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build "$build" --target fuzz_all -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do
    t=$(basename "$f" .cpp)
    [ -x "$build/fuzz/$t" ] && targets+=("$t")
  done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for t in "${targets[@]}"; do
  out="$build/fuzz-out/$t"
  mkdir -p "$out/corpus"
  dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  echo "== $t: ${seconds}s"
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/" "${dict[@]}" "$out/corpus" "fuzz/corpus/$t"
done
echo "fuzz.sh: ${#targets[@]} target(s) ran ${seconds}s each without a crash"
