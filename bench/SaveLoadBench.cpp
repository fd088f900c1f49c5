// Writing and reading a 10 MB save, against a plain write, sync and read of the same bytes.
#include "BenchPairs.h"
#include "game/SaveLoadSystem.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr std::size_t kSaveBytes = 10'000'000;

struct Payload : SaveLoadEntity {
  Payload() : SaveLoadEntity("<SpyMain>"), bytes(kSaveBytes - 64) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 31 + (i >> 8));
  }
  std::vector<std::uint8_t> bytes;
  void SaveSelf(SaveLoadSystem&, SaveWriter& out) override { out.writeBytes(bytes.data(), bytes.size()); }
  void LoadSelf(SaveLoadSystem&, SaveReader& in) override {
    benchmark::DoNotOptimize(in.position());
    benchmark::DoNotOptimize(in.remaining());
  }
};

std::string benchFolder() {
  auto folder = std::filesystem::temp_directory_path() / ("ovk7-bench-" + std::to_string(getuid()));
  std::filesystem::create_directories(folder);
  return folder.string() + "/";
}

Payload& payload() {
  static Payload instance;
  return instance;
}

void BM_SaveSystemWrite(benchmark::State& state) {
  const std::string path = benchFolder() + "bench.save";
  SaveLoadSystem system;
  for (auto _ : state) {
    system.BeginSave(path, 241);
    system.SaveEntity(payload());
    if (!system.Close())
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}

void BM_PlainWriteAndSync(benchmark::State& state) {
  const std::string path = benchFolder() + "plain.bin";
  const auto& bytes = payload().bytes;
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    if (fd >= 0)
      ::close(fd);
    if (!ok)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}

void BM_SaveSystemRead(benchmark::State& state) {
  const std::string path = benchFolder() + "bench.save";
  SaveLoadSystem system;
  system.BeginSave(path, 241);
  system.SaveEntity(payload());
  system.Close();
  for (auto _ : state) {
    if (!system.BeginLoad(path, 241) || !system.LoadEntity(payload()))
      state.SkipWithError("load failed");
    system.Close();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}

void BM_PlainRead(benchmark::State& state) {
  const std::string path = benchFolder() + "plain.bin";
  {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, payload().bytes.data(), payload().bytes.size()) < 0)
      state.SkipWithError("write failed");
    if (fd >= 0)
      ::close(fd);
  }
  // One buffer for every read, as the save system keeps its own: the floor is the reading
  // itself, not the zeroing of fresh memory.
  std::vector<std::uint8_t> buffer(kSaveBytes);
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY);
    ssize_t got = fd >= 0 ? ::read(fd, buffer.data(), buffer.size()) : -1;
    if (fd >= 0)
      ::close(fd);
    if (got <= 0)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(buffer.data());
    benchmark::DoNotOptimize(got);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}

// The one pass every save and load makes over its bytes, scrambling them and taking their
// checksum, in each block width; against scrambling alone, the same XOR with the mask that
// the compiler vectorises, which is what the checksum is held against.
void scrambleWithChecksum(benchmark::State& state, SaveLoadSystem::Blocks blocks) {
  std::vector<std::uint8_t> bytes = payload().bytes;
  for (auto _ : state)
    benchmark::DoNotOptimize(SaveLoadSystem::ScrambleWithChecksum(bytes.data(), bytes.size(), true, blocks));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// As a save does it: the widest blocks the processor has.
void BM_SaveScrambleWithChecksum(benchmark::State& state) {
  scrambleWithChecksum(state, SaveLoadSystem::Blocks::Avx512);
}

// Each width (0 bytes, 1 SSE2, 2 AVX2, 3 AVX-512), to see what the vector blocks bring.
void BM_SaveScrambleWithChecksumIn(benchmark::State& state) {
  scrambleWithChecksum(state, static_cast<SaveLoadSystem::Blocks>(state.range(0)));
}

void BM_SaveScrambleOnly(benchmark::State& state) {
  std::vector<std::uint8_t> bytes = payload().bytes;
  for (auto _ : state) {
    SaveLoadSystem::Scramble(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

} // namespace

BENCHMARK(BM_SaveScrambleWithChecksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScrambleWithChecksumIn)
    ->Arg(static_cast<int>(SaveLoadSystem::Blocks::Bytes))
    ->Arg(static_cast<int>(SaveLoadSystem::Blocks::Sse2))
    ->Arg(static_cast<int>(SaveLoadSystem::Blocks::Avx2))
    ->Arg(static_cast<int>(SaveLoadSystem::Blocks::Avx512))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScrambleOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSystemWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteAndSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSystemRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

namespace {
const bool kPairs = bench::addPair({"10 MB save written and read back",
                                    {"BM_SaveSystemWrite", "BM_SaveSystemRead"},
                                    {"BM_PlainWriteAndSync", "BM_PlainRead"},
                                    1.3}) &&
                     bench::addPair({"10 MB of a save scrambled with its checksum against scrambling alone",
                                     {"BM_SaveScrambleWithChecksum"},
                                     {"BM_SaveScrambleOnly"},
                                     2.0});
} // namespace
