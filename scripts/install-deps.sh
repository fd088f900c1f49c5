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
# No translations of the package descriptions: nothing here reads them.
$SUDO apt-get update -qq -o Acquire::Languages=none
# --force-unsafe-io: dpkg writes the files without a sync before each is renamed into place (the
# Boost headers alone are 15,000 files, and a sync costs the virtual machine most of a
# millisecond); what a crash in the middle of an install would leave, a new install repairs.
$SUDO apt-get install -y -qq --no-install-recommends -o Dpkg::Options::=--force-unsafe-io "${missing[@]}" </dev/null
