#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need, clang and libFuzzer
# among them (the test command compiles the fuzz targets with clang too, and scripts/fuzz.sh
# runs campaigns with them). Idempotent: when everything is present it does nothing and
# touches no network.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core libfontconfig-dev
  libsndfile1-dev libzzip-dev zlib1g-dev libmng-dev libjpeg-dev
  libogg-dev libtheora-dev libvorbis-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-mesa0 libgl1-mesa-dri libgles-dev libegl-dev
  python3 python3-pil python3-numpy
  xvfb
  clang libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
