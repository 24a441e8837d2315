#!/usr/bin/env bash
# Installs every Debian package needed to build, test and run the game.
# Does nothing when all of them are present; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git dpkg-dev file
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev
  libbox2d-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libgl-dev libegl-dev
  fonts-dejavu-core fonts-wqy-microhei xvfb xauth
  clang-14 libclang-rt-14-dev clang-format-14
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
