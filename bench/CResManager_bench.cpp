// Loading through the resource manager. The worst single load step on a generated set of
// pictures and sounds, against its 100 ms budget (counters worst_step_ms and budget_ms); and
// loading a picture list as images against decoding the same files directly with SDL2_image,
// the floor. The figures to watch are the worst step against the budget, and the ratio of
// the two times in the pair.
#include "BenchPairs.h"
#include "DemoLists.h"
#include "game/CResManager.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "platform/Clock.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::DemoLists;

// Measures loading in two settings: on generated files, written to a temporary folder that the
// benchmarks share through one static object, and on the demo's own menu lists. The benchmarks
// that need a graphics server build their own and check its error code before they load anything.
// Each manager is then created and destroyed with timing paused, so the timed part is the loading
// itself. The two demo benchmarks register themselves by macro, while the image list pair has none
// and is handed over as function pointers at the end.
constexpr int kPictures = 24;
constexpr int kSounds = 12;

// A private folder of generated pictures (noisy, so PNG has work to do) and silent WAVs, with
// their lists; made once per run.
struct ResourceSet {
  std::string folder;
  std::vector<std::string> pictures;

  // Lists hold bare file names, while the pictures vector keeps full paths, because the floor
  // opens the files without a manager.
  ResourceSet() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/ovk_resbench_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    std::ofstream images(folder + "_images.list");
    // A fixed seed gives the same pixels, and so the same decoding work, on every run.
    std::uint32_t seed = 12345;
    for (int i = 0; i < kPictures; ++i) {
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 384, 32, SDL_PIXELFORMAT_ARGB8888);
      auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
      // One index can cross row ends because 512 pixels of 4 bytes fill a row of 2048 bytes with
      // no padding.
      for (int p = 0; p < 512 * 384; ++p) {
        seed = seed * 214013u + 2531011u;
        // The noise keeps six low bits per channel, and the column is laid over red. Columns past
        // 255 spill into bit 24, which the opaque alpha has already set: column 300 (0x12C) adds
        // 0x2C to red and changes nothing else.
        pixels[p] = 0xFF000000u | ((seed >> 8) & 0x3F3F3Fu) | (p % 512) << 16;
      }
      const std::string name = "pic" + std::to_string(i) + ".png";
      IMG_SavePNG(surface, (folder + name).c_str());
      SDL_FreeSurface(surface);
      pictures.push_back(folder + name);
      images << name << " 0565 8888\n";
    }
    std::ofstream sounds(folder + "_sounds.list");
    for (int i = 0; i < kSounds; ++i) {
      const std::string name = "snd" + std::to_string(i) + ".wav";
      // At 22050 frames a second this is two seconds of sound, 88200 bytes of 16-bit mono.
      writeSilentWav(folder + name, 22050 * 2);
      sounds << name << " {Volume = 1}\n";
    }
  }
  ~ResourceSet() { std::filesystem::remove_all(folder); }

  static void writeSilentWav(const std::string& path, std::uint32_t frames) {
    const std::uint32_t dataBytes = frames * 2;
    // The four dots hold the place of the RIFF size, which is patched in once the header's length
    // is known.
    std::string header = "RIFF....WAVEfmt ";
    // Bytes are copied in the host's order, and WAV fields are little-endian, so the header relies
    // on a little-endian machine.
    auto put32 = [&](std::uint32_t v) { header.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { header.append(reinterpret_cast<const char*>(&v), 2); };
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(22050 * 2);
    put16(2);
    put16(16);
    header += "data";
    put32(dataBytes);
    // The RIFF size leaves out its own tag and size field: a 44-byte header with 88200 data bytes
    // gives 88236.
    const std::uint32_t riff = static_cast<std::uint32_t>(header.size() - 8 + dataBytes);
    std::memcpy(&header[4], &riff, 4);
    std::ofstream out(path, std::ios::binary);
    out << header << std::string(dataBytes, '\0');
  }
};

// Built on the first call and removed at program exit. Callers fetch it before their timing loop,
// so writing the files is never measured.
const ResourceSet& resourceSet() {
  static const ResourceSet set;
  return set;
}

struct Graphics {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  Graphics() {
    // The last argument 0 keeps a driver already chosen in the environment. Both variables must be
    // set before the server is created, as SDL reads them when it opens a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    server = std::make_unique<aGraphServer>(64, 48, false, true, "bench", 0, false, false);
  }
};

void BM_WorstLoadStep(benchmark::State& state) {
  Graphics graphics;
  if (graphics.server->getErrorCode() != 0) {
    state.SkipWithError("no graphics device");
    return;
  }
  const ResourceSet& set = resourceSet();
  double worstMs = 0.0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto resources = std::make_unique<CResManager>();
    resources->GetImageManager().AddListToTask(set.folder + "_images.list", "", "");
    resources->GetSoundManager().AddListToTask(set.folder + "_sounds.list", "", "~SFX~");
    resources->StartLoading();
    state.ResumeTiming();
    while (!resources->IsLoaded()) {
      // The benchmark's timer only gives the total, so each step is timed separately here. The
      // maximum is kept across all iterations, not per load.
      const std::uint64_t startNs = platform::clock().nowNanoseconds();
      resources->LoadStep();
      worstMs = std::max(worstMs, (platform::clock().nowNanoseconds() - startNs) / 1e6);
      ++steps;
    }
    state.PauseTiming();
    // Without this reset the manager would be destroyed at the end of the loop body, after timing
    // has resumed.
    resources.reset();
    state.ResumeTiming();
  }
  state.counters["worst_step_ms"] = worstMs;
  state.counters["budget_ms"] = CResManager::kStepBudgetMs;
  state.counters["steps_per_load"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
// The count is fixed at three full loads, so the library does not pick its own number of
// iterations.
BENCHMARK(BM_WorstLoadStep)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadImageList(benchmark::State& state) {
  Graphics graphics;
  if (graphics.server->getErrorCode() != 0) {
    state.SkipWithError("no graphics device");
    return;
  }
  const ResourceSet& set = resourceSet();
  for (auto _ : state) {
    state.PauseTiming();
    auto images = std::make_unique<aImageManager>();
    state.ResumeTiming();
    images->LoadList(set.folder + "_images.list", "");
    state.PauseTiming();
    images.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPictures);
}

void BM_LoadImageList_SdlImageFloor(benchmark::State& state) {
  const ResourceSet& set = resourceSet();
  for (auto _ : state) {
    for (const std::string& file : set.pictures) {
      SDL_Surface* decoded = IMG_Load(file.c_str());
      // Converting to ARGB8888 gives every picture the same 32-bit layout, whatever format the
      // decoder returned.
      SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      if (!argb) {
        state.SkipWithError(("cannot decode " + file).c_str());
        // Reached when either decoding or conversion failed. SDL_FreeSurface accepts null, so both
        // cases are covered.
        SDL_FreeSurface(decoded);
        return;
      }
      benchmark::DoNotOptimize(argb->pixels);
      SDL_FreeSurface(argb);
      SDL_FreeSurface(decoded);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPictures);
}

void BM_LoadDemoMenuLists(benchmark::State& state) {
  Graphics graphics;
  DemoLists demo;
  if (graphics.server->getErrorCode() != 0) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto resources = std::make_unique<CResManager>();
    state.ResumeTiming();
    for (const DemoLists::List& list : DemoLists::kMenuImages)
      resources->GetImageManager().LoadList(list.file, list.group);
    for (const DemoLists::List& list : DemoLists::kMenuSounds) {
      // The group is the third argument here but the second in LoadList above. Each sound list is
      // queued and loaded before the next one is added.
      resources->GetSoundManager().AddListToTask(list.file, "", list.group);
      resources->GetSoundManager().LoadAllTasks();
    }
    state.PauseTiming();
    resources.reset();
    state.ResumeTiming();
  }
}
// Wall-clock time also counts waiting for the disk, which CPU time would miss.
BENCHMARK(BM_LoadDemoMenuLists)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same pictures and sounds decoded directly.
void BM_LoadDemoMenuLists_DecodeFloor(benchmark::State& state) {
  Graphics graphics;
  DemoLists demo;
  // File names are gathered before the loop, so only decoding is timed.
  const auto pictures = DemoLists::filesOf(DemoLists::kMenuImages);
  const auto sounds = DemoLists::filesOf(DemoLists::kMenuSounds);
  for (auto _ : state) {
    DemoLists::decodePictures(pictures);
    DemoLists::decodeSounds(sounds);
  }
}
BENCHMARK(BM_LoadDemoMenuLists_DecodeFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {
// The initialiser registers the pair during static initialisation. Its strings repeat the
// benchmark function names, so renaming a function means changing them too.
const bool kDemoPair = bench::addPair({"the demo's menu lists, sounds included, against decoding them",
                                       {"BM_LoadDemoMenuLists"},
                                       {"BM_LoadDemoMenuLists_DecodeFloor"},
                                       1.2});
// The two sides make the same decoding calls (ours runs 0.99 of the floor's instructions),
// and a side's run is three or four loads of some 170 ms: one slow spell of the machine
// decides its median. In turns.
const bool kPair1 = bench::addTurns({"generated image list through the manager against SDL2_image",
                                     {"BM_LoadImageList"},
                                     {"BM_LoadImageList_SdlImageFloor"},
                                     1.2,
                                     bench::Clock::Real},
                                    BM_LoadImageList, BM_LoadImageList_SdlImageFloor, benchmark::kMillisecond);
} // namespace
