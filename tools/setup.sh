#!/usr/bin/env bash
# Installs what the build needs (only what is missing), then configures and builds a preset.
# Usage: tools/setup.sh [release|asan]
set -euo pipefail
preset=${1:-release}
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libpng-dev libjpeg-dev
          zlib1g-dev libfontconfig-dev fonts-comic-neue libvorbis-dev libmpg123-dev
          libsdl2-mixer-dev libmp3lame-dev
          qt6-base-dev libgtest-dev libbenchmark-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
