#!/usr/bin/env bash
# Installs what is missing, builds the game and its demo data, and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build/release}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVK_TESTS=OFF
cmake --build "$BUILD_DIR" --target Game demo_data
exec "$BUILD_DIR/program/Game" "$@"
