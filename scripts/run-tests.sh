#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build/ci}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# The game's tests build with a precompiled header, which the cache takes only with these.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
# The cache finds a compile's inputs in the dependency file the compiler writes anyway rather
# than by running the preprocessor first: a compile the cache lacks (every one, in a new
# clone) costs next to nothing more, where the preprocessor's pass over the precompiled
# header's text made each of the game's tests' joined files cost two fifths more.
export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

# -Og -g1: the sanitized code runs about a third faster than unoptimised and builds a fifth
# faster than with full debug information; line tables keep every report's file and line.
# The test programs' sources compile several to a file: the whole build takes far less time.
# OVK_CLANG_CHECK: the build also compiles the fuzz targets with clang, as scripts/fuzz.sh does
# (in $BUILD_DIR/clang-check), so that code clang refuses fails here.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOVK_SANITIZE=ON -DOVK_TESTS=ON -DOVK_BENCH=ON \
      -DOVK_UNITY_TESTS=ON -DOVK_CLANG_CHECK=ON "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g1" "-DCMAKE_C_FLAGS_DEBUG=-Og -g1"
cmake --build "$BUILD_DIR"
# Each core counts as two processors: a test program takes two, an end-to-end test two per game
# it plays at once (its games run their frames back to back, each keeping about a core busy).
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(( 2 * $(nproc) ))" --timeout 900 </dev/null
