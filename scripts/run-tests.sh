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
# The games the end-to-end tests run at once: half the cores, and at least the three games a
# scenario may play side by side (a game paced at 60 frames a second takes about 25 ms of a
# core a frame, one and a half cores; each scenario takes a slot for each game it plays at once).
GAME_SLOTS=${GAME_SLOTS:-$(( $(nproc) / 2 > 3 ? $(nproc) / 2 : 3 ))}
RESOURCES=$(realpath -m "$BUILD_DIR/resources.json")
cat >"$RESOURCES" <<JSON
{"version": {"major": 1, "minor": 0}, "local": [{"game": [{"id": "slots", "slots": $GAME_SLOTS}]}]}
JSON
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600 \
      --resource-spec-file "$RESOURCES" </dev/null
