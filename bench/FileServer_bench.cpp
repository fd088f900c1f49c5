// Packed-file lookups through the file server against the same opens done with zziplib
// directly, and ini parsing throughput on a large generated file.
#include "BenchPairs.h"
#include "kernel/aFile.h"
#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "support/ZipWriter.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <zzip/lib.h>

namespace {

constexpr int kMembers = 1000;

// A folder with GameData.zip of kMembers small members and a large ini file, made once.
struct BenchData {
  std::filesystem::path folder;
  std::vector<std::string> members;
  std::string iniPath;
  std::size_t iniBytes = 0;

  BenchData() {
    // The process id keeps the folders of two runs at the same time apart.
    folder = std::filesystem::temp_directory_path() / ("ovk7-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<test::ZipEntry> entries;
    char name[64];
    for (int i = 0; i < kMembers; ++i) {
      // Members spread over 40 folders, 25 in each: i = 41 gives "Images/Room01/item_0041.png". At
      // 27 characters a name fits the buffer easily. The contents run from 256 to 767 bytes.
      std::snprintf(name, sizeof name, "Images/Room%02d/item_%04d.png", i % 40, i);
      members.emplace_back(name);
      entries.push_back({name, std::string(256 + i % 512, static_cast<char>('a' + i % 26))});
    }
    std::ofstream(folder / "GameData.zip", std::ios::binary) << test::makeZip(entries);

    std::string ini = "; generated\n";
    // 4,000 sections of 12 keys make 48,000 key lines, each with a trailing note after its value,
    // so the parser has comments to deal with on every one of them.
    for (int section = 0; section < 4000; ++section) {
      ini += "[Item" + std::to_string(section) + "]\n";
      for (int key = 0; key < 12; ++key)
        ini += "Key" + std::to_string(key) + " = value " + std::to_string(section * key) + " ; note\n";
    }
    iniPath = (folder / "large.ini").string();
    std::ofstream(iniPath, std::ios::binary) << ini;
    // The file is written in binary mode, so the string's length is also the file's size, which
    // the byte rates below rely on.
    iniBytes = ini.size();
    // Installed game data is not being written to: its folder listings stay cached.
    std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  ~BenchData() {
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program from inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// Made when a benchmark first asks for it and removed at program exit, so all benchmarks here work
// on the same files.
BenchData& data() {
  static BenchData instance;
  return instance;
}

void BM_PackedLookup_FileServer(benchmark::State& state) {
  aFileServer server;
  // No GameData folder is made on disk, only GameData.zip beside where it would be, so these paths
  // can be met only from the archive.
  server.setAssign("gamedata", data().folder.string() + "/GameData/");
  std::vector<std::string> paths;
  // The paths are joined before the timed loop; resolving the assign with manglePath stays inside
  // it, as part of a lookup's cost.
  for (const std::string& member : data().members)
    paths.push_back("gamedata:" + member);
  for (auto _ : state) {
    for (const std::string& path : paths) {
      auto stream = file_open(server.manglePath(path));
      benchmark::DoNotOptimize(stream);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
  // Closing comes after the loop, so it is not in the measured time.
  file_closeArchives();
}
BENCHMARK(BM_PackedLookup_FileServer)->Unit(benchmark::kMicrosecond);

// The floor: the archive directory opened once, members opened by name (caseless).
void BM_PackedLookup_ZziplibDirect(benchmark::State& state) {
  zzip_error_t error = ZZIP_NO_ERROR;
  // Opened before the timed loop, so the floor holds only the search by name, the open and the
  // close of each member.
  ZZIP_DIR* dir = zzip_dir_open((data().folder / "GameData.zip").c_str(), &error);
  if (!dir) {
    state.SkipWithError("archive did not open");
    return;
  }
  for (auto _ : state) {
    for (const std::string& member : data().members) {
      ZZIP_FILE* file = zzip_file_open(dir, member.c_str(), ZZIP_CASELESS);
      benchmark::DoNotOptimize(file);
      // Each member is closed before the next is opened, and all of them before the directory is
      // closed below.
      zzip_file_close(file);
    }
  }
  zzip_dir_close(dir);
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_PackedLookup_ZziplibDirect)->Unit(benchmark::kMicrosecond);

// Lookups are system calls and compares: CPU time (system time included) is the measure.
const bool kPair1 = bench::addPair({"1,000 packed lookups against zziplib directly",
                                    {"BM_PackedLookup_FileServer"},
                                    {"BM_PackedLookup_ZziplibDirect"},
                                    1.0,
                                    bench::Clock::Cpu});

void BM_IniParse_OptionsFile(benchmark::State& state) {
  for (auto _ : state) {
    // A new object each time makes every iteration read and parse the whole file again; freeing
    // the parsed sections is timed too.
    aOptionsFile ini(data().iniPath);
    benchmark::DoNotOptimize(ini.getSections().size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data().iniBytes));
}
BENCHMARK(BM_IniParse_OptionsFile)->Unit(benchmark::kMillisecond);

// The floors: the same file read whole, and read and split into lines.
void BM_IniParse_ReadOnly(benchmark::State& state) {
  // No pair names this benchmark: its figure only shows how much of the two others is plain
  // reading.
  for (auto _ : state) {
    aFile file(data().iniPath);
    benchmark::DoNotOptimize(file.getData());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data().iniBytes));
}
BENCHMARK(BM_IniParse_ReadOnly)->Unit(benchmark::kMillisecond);

void BM_IniParse_LinesOnly(benchmark::State& state) {
  for (auto _ : state) {
    aStringList lines(data().iniPath);
    benchmark::DoNotOptimize(lines.getCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data().iniBytes));
}
BENCHMARK(BM_IniParse_LinesOnly)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The ratio is taken against the line splitting, not the bare read, so it shows what sections,
// keys and values cost on top of finding the lines.
const bool kPair2 = bench::addPair({"ini parsing against reading and splitting its lines",
                                    {"BM_IniParse_OptionsFile"},
                                    {"BM_IniParse_LinesOnly"},
                                    1.5,
                                    bench::Clock::Cpu});
} // namespace
