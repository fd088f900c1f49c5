#!/usr/bin/env bash
# Runs libFuzzer campaigns over the fuzz targets of tests/fuzz, by hand (the test command
# only replays each target's corpus).
#
#   scripts/fuzz.sh [--time SECONDS] [--jobs N] [TARGET...]
#
# Installs what is missing (install-deps.sh: clang and libFuzzer among it), builds the targets
# in build/fuzz with clang, optimised, under AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast overflow included) and libFuzzer, then runs each named target (all by default:
# one per tests/fuzz/<TARGET>Fuzz.cpp) for SECONDS (600 by default), N at a time (2 by default).
# An input that takes more than 20 s is a fault, as in the replay test (tests/fuzz/ReplayMain.cpp).
# Each campaign starts from the seed corpus the build makes and keeps what it finds in
# build/fuzz/found/<TARGET>; a fault leaves its input in build/fuzz/artifacts/<TARGET>/.
# Add such an input to data/scripts/make_fuzz_corpus.py, so the replay test keeps it.
# Ends with 1 when any campaign found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
jobs=2
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done

./scripts/install-deps.sh

# The replay test's limit of one input, from the one line that states it.
seconds_per_input=$(sed -n 's/^constexpr int kSecondsPerInput = \([0-9]*\);$/\1/p' tests/fuzz/ReplayMain.cpp)
if [ -z "$seconds_per_input" ]; then
  echo "tests/fuzz/ReplayMain.cpp states no kSecondsPerInput" >&2
  exit 2
fi

BUILD_DIR=${FUZZ_BUILD_DIR:-build/fuzz}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DOVK_SANITIZE=ON -DOVK_FUZZ=ON -DOVK_TESTS=ON -DOVK_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_targets

if [ ${#targets[@]} -eq 0 ]; then
  for program in "$BUILD_DIR"/tests/fuzz/fuzz_*; do
    targets+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
fi

run_one() {
  local name="$1"
  local program="$BUILD_DIR/tests/fuzz/fuzz_$name"
  local found="$BUILD_DIR/found/$name" artifacts="$BUILD_DIR/artifacts/$name"
  mkdir -p "$found" "$artifacts"
  local dictionary=()
  [ -f "tests/fuzz/$name.dict" ] && dictionary=(-dict="tests/fuzz/$name.dict")
  # Leaks are looked for by the replay test; here they would stop a campaign at its first.
  if ASAN_OPTIONS=detect_leaks=0 "$program" "$found" "$BUILD_DIR/tests/fuzz/corpus/$name" \
      -max_total_time="$seconds" -timeout="$seconds_per_input" -rss_limit_mb=3072 -max_len=65536 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "${dictionary[@]}" \
      >"$BUILD_DIR/found/$name.log" 2>&1; then
    echo "$name: nothing found in ${seconds} s"
  else
    echo "$name: FAULT, see $BUILD_DIR/found/$name.log and $artifacts/"
    return 1
  fi
}

status=0
running=0
pids=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
