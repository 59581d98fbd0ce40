#!/usr/bin/env bash
# Installs what the build needs (only what is missing), then configures and builds a preset.
# Usage: tools/setup.sh [release|asan] [--quiet] [TARGET...]
# --quiet keeps the build log in build/<preset>/build.log and shows it only when the build fails;
# targets limit the build to what is named (everything by default).
set -euo pipefail
preset=${1:-release}
shift || true
quiet=0
if [ "${1:-}" = "--quiet" ]; then quiet=1; shift; fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libpng-dev libjpeg-dev
          zlib1g-dev libfontconfig-dev fonts-comic-neue libvorbis-dev libmpg123-dev
          libsdl2-mixer-dev libmp3lame-dev
          qt6-base-dev libgtest-dev libbenchmark-dev clang)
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
if ((quiet)); then
  log="build/$preset/build.log"
  if ! cmake --build --preset "$preset" -j"$(nproc)" "${targets[@]}" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "The build failed; the whole log is in $log" >&2
    exit 1
  fi
else
  cmake --build --preset "$preset" -j"$(nproc)" "${targets[@]}"
fi
