#!/usr/bin/env bash
# Builds the Debian package of the window build into dist/:
#   scripts/package.sh            dist/stackserve_<version>_<arch>.deb
#   scripts/package.sh --check    and unpacks it into a scratch root and runs it from there
# Install it with `apt install ./dist/stackserve_*.deb`; it starts from the
# menu or as `stackserve`, saving under $XDG_DATA_HOME (~/.local/share).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

# A release build of the game alone, batched as CI builds it: no tests or
# benchmarks in the package's tree.
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  -DSS_BUILD_TESTS=OFF -DSS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target stackserve
mkdir -p dist
rm -f dist/stackserve_*.deb
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/cpack" >/dev/null
mv "$build"/cpack/stackserve_*.deb dist/
deb=$(ls dist/stackserve_*.deb)
echo "built $deb"
dpkg-deb -I "$deb" | grep -E "^ (Package|Version|Architecture|Depends):"

if [ "${1:-}" = "--check" ]; then
  # Whatever apt would need on this machine, then the unpacked run.
  apt-get install -s "./$deb" >/dev/null && echo "apt can install it here"
  tests/packaging/unpacked_package_runs.sh "$build" "$build/check"
fi
