// The run-length codec on a room-sized reveal mask (845 x 768, mostly runs) and on random
// bytes (all literals), against a plain memcpy of the same bytes.
#include "util/aRleCodec.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The two sizes give 845 * 768 = 648,960 bytes. randomBytes takes its length from mask(), so both
// inputs weigh the same and their timings compare directly.
constexpr int kMaskWidth = 845;
constexpr int kMaskHeight = 768;

// A mask as a flashlight leaves it: a few revealed discs with soft edges on a dark field.
const Bytes& mask() {
  // A function-local static is built on the first call and then reused, so the benchmarks share
  // one picture.
  static const Bytes bytes = [] {
    Bytes out(static_cast<std::size_t>(kMaskWidth) * kMaskHeight, 0);
    const float discs[][3] = {{200, 200, 90}, {520, 380, 140}, {700, 650, 60}, {120, 600, 110}};
    for (int y = 0; y < kMaskHeight; ++y)
      for (int x = 0; x < kMaskWidth; ++x)
        for (const auto& disc : discs) {
          const float d = std::hypot(static_cast<float>(x) - disc[0], static_cast<float>(y) - disc[1]);
          // The edge fades over the outer 20 pixels. For the disc of radius 90, a distance of 70
          // or less gives 1, 80 gives 0.5 (byte 127), and 90 or more gives 0.
          const float reveal = std::clamp((disc[2] - d) / 20.f, 0.f, 1.f);
          auto& byte = out[static_cast<std::size_t>(y) * kMaskWidth + x];
          // Each pixel is tested against the discs in turn, and the maximum keeps what an earlier
          // disc revealed. A plain assignment would let the last disc's 0 wipe out the others.
          byte = std::max(byte, static_cast<std::uint8_t>(reveal * 255.f));
        }
    return out;
  }();
  return bytes;
}

const Bytes& randomBytes() {
  static const Bytes bytes = [] {
    Bytes out(mask().size());
    // The fixed seed yields the same bytes on each run, so results stay comparable.
    std::mt19937 random(11);
    for (std::uint8_t& byte : out)
      byte = static_cast<std::uint8_t>(random());
    return out;
  }();
  return bytes;
}

// Encodes a copy in place. The buffer starts at the worst-case size because the packed form can
// outgrow its input, and encode's returned end pointer then gives the length to trim to.
Bytes block(const Bytes& input) {
  Bytes memory(aRleCodec::maxEncodedSize(input.size()));
  std::copy(input.begin(), input.end(), memory.begin());
  memory.resize(static_cast<std::size_t>(aRleCodec::encode(memory.data(), memory.data() + input.size()) - memory.data()));
  return memory;
}

// Encoding destroys its input: each round restores it with the timer paused.
void encodeBench(benchmark::State& state, const Bytes& input) {
  Bytes memory(aRleCodec::maxEncodedSize(input.size()));
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(memory.data(), input.data(), input.size());
    state.ResumeTiming();
    benchmark::DoNotOptimize(aRleCodec::encode(memory.data(), memory.data() + input.size()));
  }
  // Throughput counts input bytes, not packed ones, which puts it on the same scale as memcpy.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void decodeBench(benchmark::State& state, const Bytes& input) {
  const Bytes packed = block(input);
  // Below 1 the block is smaller than its input, above 1 it has grown.
  state.counters["block/input"] = static_cast<double>(packed.size()) / static_cast<double>(input.size());
  for (auto _ : state) {
    // A fresh cursor makes each round start at the block's first byte.
    const std::uint8_t* cursor = packed.data();
    auto decoded = aRleCodec::decode(cursor, packed.data() + packed.size());
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void memcpyBench(benchmark::State& state, const Bytes& input) {
  Bytes copy(input.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), input.data(), input.size());
    benchmark::DoNotOptimize(copy.data());
    // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_RleEncodeMask(benchmark::State& state) { encodeBench(state, mask()); }
void BM_RleDecodeMask(benchmark::State& state) { decodeBench(state, mask()); }
void BM_MemcpyMask(benchmark::State& state) { memcpyBench(state, mask()); }
void BM_RleEncodeRandom(benchmark::State& state) { encodeBench(state, randomBytes()); }
void BM_RleDecodeRandom(benchmark::State& state) { decodeBench(state, randomBytes()); }
void BM_MemcpyRandom(benchmark::State& state) { memcpyBench(state, randomBytes()); }

} // namespace

BENCHMARK(BM_RleEncodeMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RleDecodeMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RleEncodeRandom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RleDecodeRandom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyRandom)->Unit(benchmark::kMicrosecond);
