// One frame of 40 dialog frames (nine-part styles: stretched edges, a tiled interior,
// unscaled corners) drawn through GUI::Style::Draw, against the floor: the same source
// parts drawn at the same places with aImage::draw from a list made beforehand, so only
// the style's own placement arithmetic and look-ups lie between the two. The figure to
// keep low is the ratio of the two times.
#include "BenchPairs.h"
#include "gfx/a_image.h"
#include "gui/Style.h"
#include "kernel/aApplication.h"
#include "ovk7/gui/FakeWidgetHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768, kDialogs = 40;

// Spreads the dialogs by fixed arithmetic, so both benchmarks get the same rectangles in every
// run. Dialog 8 lands at (76, 488), 260 wide and 210 high. The largest possible right and bottom
// edges, 979 and 709, stay inside the 1024 x 768 window.
aRect dialogRect(int i) { return aRect((i * 97) % 700, (i * 61) % 500, 200 + (i % 5) * 20, 150 + (i % 3) * 30); }

// Members are destroyed in reverse order, so the style and the host, which holds a bare pointer to
// the image, go before the image, and the image before the server and the application.
struct Setup {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<aImage> image;
  test::FakeWidgetHost host;
  GUI::Style style;

  bool make() {
    // The last argument, 0, keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(kWidth, kHeight, false, true, "bench", 0, false, false);
    if (server->getErrorCode() != 0)
      return false;
    image = std::make_unique<aImage>(48, 48);
    aImage::LockInfo info;
    if (!image->lock(info, nullptr, false))
      return false;
    // Red grows with x and blue with y; the largest value, 47 * 5 = 235, fits in a byte, so
    // neither spills into the next channel.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x)
        info.SetColorAt(x, y,
                        0xFF000000u | static_cast<std::uint32_t>(x * 5) << 16 | static_cast<std::uint32_t>(y * 5));
    image->unlock();
    host.images["frame"] = image.get();
    style.BeginFillProperties();
    style.Set("Image", "frame");
    style.Set("AutoSlice", "all");
    style.Set("EdgeGlobal", "stretch");
    style.Set("FillType", "tile");
    style.EndFillProperties();
    return true;
  }
};

void BM_DialogFrames_Style(benchmark::State& state) {
  Setup setup;
  if (!setup.make()) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    setup.server->beginScene();
    for (int i = 0; i < kDialogs; ++i)
      setup.style.Draw(dialogRect(i), 0xFFFFFFFF);
    setup.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kDialogs);
}

// The parts Style::Draw sends for one frame, placed once outside the timed loop.
struct Piece {
  aVector2 at;
  aRect source;
  aVector2 scale;
};

// Assumes the 48 x 48 image is cut into nine 16 x 16 parts. The order is the drawing order: tiles
// first, then edges, then corners.
std::vector<Piece> placePieces() {
  std::vector<Piece> pieces;
  for (int i = 0; i < kDialogs; ++i) {
    const aRect r = dialogRect(i);
    const float x = r.x, y = r.y, w = r.width, h = r.height;
    // The last tile may overrun the interior: at width 260 the interior ends at 244, but the tile
    // at 240 reaches 256. The edges and corners, drawn later, cover the overrun.
    for (int ty = 16; ty < r.height - 16; ty += 16)
      for (int tx = 16; tx < r.width - 16; tx += 16)
        pieces.push_back({{x + tx, y + ty}, aRect(16, 16, 16, 16), {1.f, 1.f}});
    // The width is a float, so the stretch keeps its fraction: 200 gives 168 / 16 = 10.5.
    pieces.push_back({{x + 16, y}, aRect(16, 0, 16, 16), {(w - 32) / 16, 1.f}});
    pieces.push_back({{x + 16, y + h - 16}, aRect(16, 32, 16, 16), {(w - 32) / 16, 1.f}});
    pieces.push_back({{x, y + 16}, aRect(0, 16, 16, 16), {1.f, (h - 32) / 16}});
    pieces.push_back({{x + w - 16, y + 16}, aRect(32, 16, 16, 16), {1.f, (h - 32) / 16}});
    // A non-zero source offset picks the right or bottom corner, so {32, 0} goes to the top right.
    for (const auto& [cx, cy] : {std::pair{0, 0}, {32, 0}, {0, 32}, {32, 32}})
      pieces.push_back({{x + (cx ? w - 16 : 0), y + (cy ? h - 16 : 0)}, aRect(cx, cy, 16, 16), {1.f, 1.f}});
  }
  return pieces;
}

void BM_DialogFrames_PlacedParts(benchmark::State& state) {
  Setup setup;
  if (!setup.make()) {
    state.SkipWithError("no graphics device");
    return;
  }
  const std::vector<Piece> pieces = placePieces();
  for (auto _ : state) {
    setup.server->beginScene();
    for (const Piece& piece : pieces)
      setup.image->draw(piece.at, piece.source, 0xFFFFFFFF, &piece.scale, 0.f, nullptr, true);
    setup.server->endScene();
  }
  // Counts dialogs, not pieces, to keep the rate comparable with the style benchmark's.
  state.SetItemsProcessed(state.iterations() * kDialogs);
}

BENCHMARK(BM_DialogFrames_Style)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DialogFrames_PlacedParts)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
const bool kPair1 = bench::addPair({"dialog frames through styles against placed parts",
                                    {"BM_DialogFrames_Style"},
                                    {"BM_DialogFrames_PlacedParts"},
                                    1.25,
                                    bench::Clock::Cpu});
} // namespace
