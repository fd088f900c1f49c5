// The tree hollow's lamp moved across an 845 x 768 darkness, one pixel a frame along a row
// (each frame closes the old hole and cuts the new one, locking only those two rectangles),
// against a plain loop doing the same restore and cut directly in a pixel buffer; and the
// room's save and load of the darkness against writing and reading the same floats.
#include "BenchPairs.h"
#include "PuzzlePictureRoom.h"
#include "game/SaveLoadEntity.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/Puzzles/CTreeHollow.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
#include "support/TgaWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 845;
constexpr int kHeight = 768;
constexpr int kMask = 200;
constexpr int kMoves = 200;
constexpr std::uint32_t kDark = 0xF00A0C14;

std::uint32_t MaskAt(int x, int y) {
  const double dx = (x + 0.5 - kMask / 2.0) / (kMask / 2.0);
  const double dy = (y + 0.5 - kMask / 2.0) / (kMask / 2.0);
  const double alpha = std::clamp(1.25 - 1.25 * (dx * dx + dy * dy), 0.0, 1.0);
  return static_cast<std::uint32_t>(alpha * 255) << 24 | 0xFFFFFFu;
}

struct Hollow {
  bench::PuzzlePictureRoom played{
      "TreeHollow", "",
      "hider {X=0, Y=0, Image=HIDER}\nflash_mask {X=0, Y=0, Image=MASK}\nflash {X=0, Y=0, Image=LAMP}\n",
      {{"HIDER", test::makeTga(kWidth, kHeight, [](int, int) { return kDark; })},
       {"MASK", test::makeTga(kMask, kMask, MaskAt)},
       {"LAMP", test::makeTga(76, 38, [](int, int) { return 0xFFFFD88Au; })}}};
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input = std::make_unique<aInputServer>(&source);
  CTreeHollow* room = nullptr;

  // The room's items are made from the layouts' names: HIDER, FLASH_MASK and FLASH.
  Hollow() { room = dynamic_cast<CTreeHollow*>(played.room); }
  bool ready() const { return played.ready() && room && room->GetHiderImage(); }
  void moveTo(int x, int y) {
    input->setMousePos(x, y);
    input->update();
    room->Update(0.f, false);
  }
};

Hollow& Room() {
  static Hollow hollow;
  return hollow;
}

void BM_CTreeHollow_LampMoves(benchmark::State& state) {
  Hollow& hollow = Room();
  if (!hollow.ready()) {
    state.SkipWithError("no room");
    return;
  }
  hollow.room->SetPickedItem(hollow.room->GetItem(CTreeHollow::kFlash), nullptr, nullptr);
  for (auto _ : state)
    for (int step = 0; step < kMoves; ++step)
      hollow.moveTo(200 + step, 380);
  state.SetItemsProcessed(state.iterations() * kMoves);
}

// The same work done directly: the old hole's pixels back at the darkness, the new one cut.
void BM_CTreeHollow_PlainLoop(benchmark::State& state) {
  std::vector<std::uint32_t> darkness(static_cast<std::size_t>(kWidth) * kHeight, kDark);
  std::vector<std::uint32_t> mask(static_cast<std::size_t>(kMask) * kMask);
  for (int y = 0; y < kMask; ++y)
    for (int x = 0; x < kMask; ++x)
      mask[static_cast<std::size_t>(y) * kMask + x] = MaskAt(x, y);
  int oldLeft = -1;
  // Where the room puts the light: the lamp (76 x 38) hangs from the cursor, lit round its middle.
  const int top = 380 + 19 - kMask / 2;
  for (auto _ : state)
    for (int step = 0; step < kMoves; ++step) {
      const int left = 200 + step - kMask / 2 + 38;
      if (oldLeft >= 0)
        for (int y = top; y < top + kMask; ++y)
          for (int x = oldLeft; x < oldLeft + kMask; ++x) {
            std::uint32_t& pixel = darkness[static_cast<std::size_t>(y) * kWidth + x];
            pixel = (pixel & 0x00FFFFFFu) | (kDark & 0xFF000000u);
          }
      for (int y = 0; y < kMask; ++y)
        for (int x = 0; x < kMask; ++x) {
          const int cut = static_cast<int>(mask[static_cast<std::size_t>(y) * kMask + x] >> 24);
          std::uint32_t& pixel = darkness[static_cast<std::size_t>(y + top) * kWidth + x + left];
          const int alpha = std::max(0, static_cast<int>(pixel >> 24) - cut);
          pixel = (pixel & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha) << 24;
        }
      oldLeft = left;
      benchmark::DoNotOptimize(darkness.data());
    }
  state.SetItemsProcessed(state.iterations() * kMoves);
}

void BM_CTreeHollow_SaveLoad(benchmark::State& state) {
  Hollow& hollow = Room();
  if (!hollow.ready()) {
    state.SkipWithError("no room");
    return;
  }
  SaveLoadSystem system;
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    bytes.clear();
    SaveWriter out(bytes, 64u << 20);
    hollow.room->SaveSelf(system, out);
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    hollow.room->LoadSelf(system, in);
    benchmark::DoNotOptimize(in.failed());
  }
}

// Writing and reading the same floats (one per darkness pixel) through the save's writer and
// reader, with the alpha bytes they stand for.
void BM_CTreeHollow_SaveLoadFloor(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, kDark);
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    bytes.clear();
    SaveWriter out(bytes, 64u << 20);
    for (const std::uint32_t pixel : pixels)
      out.writeFloat(static_cast<float>(pixel >> 24) / 255.f);
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    for (std::uint32_t& pixel : pixels) {
      const float alpha = in.readFloat();
      pixel = (pixel & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha * 255.f + 0.5f) << 24;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

const bool kPairs = bench::addPair({"tree hollow: lamp moved 200 px over 845 x 768 darkness against a plain loop",
                                    {"BM_CTreeHollow_LampMoves"},
                                    {"BM_CTreeHollow_PlainLoop"},
                                    3.0}) &&
                    bench::addPair({"tree hollow: save and load of the darkness against the same floats",
                                    {"BM_CTreeHollow_SaveLoad"},
                                    {"BM_CTreeHollow_SaveLoadFloor"},
                                    2.0});

} // namespace

BENCHMARK(BM_CTreeHollow_LampMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CTreeHollow_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CTreeHollow_SaveLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CTreeHollow_SaveLoadFloor)->Unit(benchmark::kMillisecond);
