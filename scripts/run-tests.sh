#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build/ci}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOVK_SANITIZE=ON -DOVK_TESTS=ON -DOVK_BENCH=ON
cmake --build "$BUILD_DIR"
# The games the end-to-end tests start at once: a quarter of the cores, at least two (each
# game keeps about two cores busy, and a scenario may play two homes side by side).
GAME_SLOTS=${GAME_SLOTS:-$(( $(nproc) / 4 > 2 ? $(nproc) / 4 : 2 ))}
RESOURCES=$(realpath -m "$BUILD_DIR/resources.json")
cat >"$RESOURCES" <<JSON
{"version": {"major": 1, "minor": 0}, "local": [{"game": [{"id": "slots", "slots": $GAME_SLOTS}]}]}
JSON
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600 \
      --resource-spec-file "$RESOURCES" </dev/null
