// Loading a set of pictures (PNG, JPEG, BMP, TGA of 512x384) as images: read through the
// file server, decoded, converted into the list format (32-bit, and 16-bit R5G6B5) with
// the CPU copy kept, and uploaded as a texture; against the floor, plain SDL2_image
// decoding of the same files into 32-bit ARGB surfaces. A JNG through libmng is paired
// with SDL2_image decoding its PNG twin, the same picture. The figure to keep low is the
// ratio of the two times in each pair.
#include "BenchPairs.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string fixture(const char* name) { return std::string(OVK_BENCH_FIXTURES) + "/" + name; }

const std::vector<std::string>& pictureSet() {
  static const std::vector<std::string> files = {fixture("backdrop.png"), fixture("backdrop.jpg"),
                                                 fixture("backdrop.bmp"), fixture("backdrop.tga")};
  return files;
}

// Loads every file as an image in the format; returns the pixels loaded.
void loadImages(benchmark::State& state, const std::vector<std::string>& files, std::int32_t format) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  aApplication application;
  aGraphServer server(64, 48, false, true, "bench", 0, false, false);
  if (server.getErrorCode() != 0) {
    state.SkipWithError("no graphics device");
    return;
  }
  std::int64_t pixels = 0;
  for (auto _ : state) {
    for (const std::string& file : files) {
      const aImage image(file, format, format);
      if (!image.hasTexture()) {
        state.SkipWithError(("cannot load " + file).c_str());
        return;
      }
      pixels += static_cast<std::int64_t>(image.getWidth()) * image.getHeight();
    }
  }
  state.SetItemsProcessed(pixels);
}

void decodeWithSdlImage(benchmark::State& state, const std::vector<std::string>& files) {
  std::int64_t pixels = 0;
  for (auto _ : state) {
    for (const std::string& file : files) {
      SDL_Surface* decoded = IMG_Load(file.c_str());
      SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      if (!argb) {
        state.SkipWithError(("cannot decode " + file).c_str());
        SDL_FreeSurface(decoded);
        return;
      }
      pixels += static_cast<std::int64_t>(argb->w) * argb->h;
      benchmark::DoNotOptimize(argb->pixels);
      SDL_FreeSurface(argb);
      SDL_FreeSurface(decoded);
    }
  }
  state.SetItemsProcessed(pixels);
}

void BM_PictureSet_aImage32(benchmark::State& state) { loadImages(state, pictureSet(), A_FMT_A8R8G8B8); }
void BM_PictureSet_aImage16(benchmark::State& state) { loadImages(state, pictureSet(), A_FMT_R5G6B5); }
void BM_PictureSet_SdlImage(benchmark::State& state) { decodeWithSdlImage(state, pictureSet()); }
void BM_Jng_aImage32(benchmark::State& state) { loadImages(state, {fixture("blocks.jng")}, A_FMT_A8R8G8B8); }
void BM_JngTwin_SdlImage(benchmark::State& state) { decodeWithSdlImage(state, {fixture("blocks_twin.png")}); }

BENCHMARK(BM_PictureSet_aImage32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureSet_aImage16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureSet_SdlImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jng_aImage32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JngTwin_SdlImage)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
const bool kPair1 = bench::addPair({"picture set as 32-bit images against SDL2_image",
                                    {"BM_PictureSet_aImage32"},
                                    {"BM_PictureSet_SdlImage"},
                                    1.0,
                                    bench::Clock::Real});
const bool kPair2 = bench::addPair({"picture set as 16-bit images against SDL2_image",
                                    {"BM_PictureSet_aImage16"},
                                    {"BM_PictureSet_SdlImage"},
                                    1.0,
                                    bench::Clock::Real});
const bool kPair3 = bench::addPair({"a JNG as an image against SDL2_image on its PNG twin",
                                    {"BM_Jng_aImage32"},
                                    {"BM_JngTwin_SdlImage"},
                                    1.0,
                                    bench::Clock::Real});
} // namespace
