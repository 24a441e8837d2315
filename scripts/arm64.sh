#!/usr/bin/env bash
# Builds the game library and its tests for arm64 (a phone's processor) with
# Debian's cross compiler and runs them under qemu-aarch64. Installs the cross
# compiler, qemu-user and the arm64 -dev packages first when they are missing
# (adds the arm64 architecture to dpkg for that).
#   scripts/arm64.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-aarch64-linux-gnu qemu-user
          libsqlite3-dev:arm64 libbox2d-dev:arm64 librecast-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
          nlohmann-json3-dev libglm-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
build=build/arm64
# The game's folders and their tests: no window (SDL, GL) and no benchmarks.
cmake -S . -B "$build" -G Ninja --toolchain cmake/toolchains/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DSS_WERROR=ON \
  -DSS_BUILD_APP=OFF -DSS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target test_programs
file "$build"/test_sim 2>/dev/null | grep -q "ARM aarch64" || { echo "test_sim is not an arm64 program" >&2; exit 1; }
# Long soak runs are left to the native build; everything else runs emulated
# but the tests that fork or spawn a child: under qemu-aarch64 (7.2) a forked
# child never gets past its first system call and spins, so those three would
# hang until killed. The native build runs them.
forks='^(SqliteStoreCrash\.|BrowserTest\.TheOpenerGetsTheAddressAsItsOneArgumentWithNoShell$)'
ctest --test-dir "$build" -j "$jobs" --output-on-failure -LE slow -E "$forks" "$@"
