// Drawing a line of text with a bitmap font baked by fontbake (DejaVu Sans, 16 px): aFont's
// measuring, alignment, per-glyph lookup and kerning on top of the sprite batch, against the
// floor, the same glyph quads sent straight to the sprite batch from a layout made once.
// Both draw 20 lines per frame inside one scene. The figure to keep low is the ratio.
// BM_FontLayoutOnly is the layout alone, the work ours adds.
#include "BenchPairs.h"
#include "gfx/a_font.h"
#include "kernel/aApplication.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

const std::u16string kLine = u"The quick brown fox jumps over the lazy dog; AV WA To 0123456789!";
constexpr int kLinesPerFrame = 20;

template <class DrawFrame> void runFrames(benchmark::State& state, DrawFrame drawFrame) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  aApplication application;
  aGraphServer server(640, 480, false, true, "bench", 0, false, false);
  if (server.getErrorCode() != 0) {
    state.SkipWithError("no graphics device");
    return;
  }
  aFont font(std::string(OVK_BENCH_FIXTURES) + "/sans16.ini");
  if (!font.getFontData() || !font.getFontData()->getTexture()->hasTexture()) {
    state.SkipWithError("cannot load the font");
    return;
  }
  const auto frame = drawFrame(font, server);
  for (auto _ : state) {
    server.beginScene();
    for (int line = 0; line < kLinesPerFrame; ++line)
      frame(static_cast<float>(line * 20));
    server.endScene();
  }
  state.SetItemsProcessed(state.iterations() * kLinesPerFrame * static_cast<std::int64_t>(kLine.size()));
}

void BM_FontDrawText(benchmark::State& state) {
  runFrames(state, [](const aFont& font, aGraphServer&) {
    return [&font](float y) { font.drawText(320.f, y, kLine, aFont::ALIGN_CENTER | aFont::SNAP_TO_PIXELS); };
  });
}
void BM_FontFloorSpriteQuads(benchmark::State& state) {
  runFrames(state, [](const aFont& font, aGraphServer& server) {
    const aFont::Layout layout = font.layoutText(320.f, 0.f, kLine, aFont::ALIGN_CENTER | aFont::SNAP_TO_PIXELS);
    platform::Texture* texture = font.getFontData()->getTexture()->getTextureRecord()->texture.get();
    return [layout, texture, &server](float y) {
      for (const aFont::GlyphPlacement& glyph : layout.glyphs)
        server.getSprite()->draw(texture, glyph.source, 1.f, 1.f, 0.f, 0.f, 0.f, glyph.position.x, glyph.position.y + y,
                                 0xFFFFFFFF);
    };
  });
}
// The two sides differ by a few per cent, less than one run moves from the next: in turns.
// Ours is the floor's work and the lines' layout, which BM_FontLayoutOnly measures at 18 to
// 26 us a frame: half a per cent of the frame's real time, but 3 to 4 per cent of the 600 to
// 630 us of processor time the floor's frame takes on this thread, the clock of the pair. A
// goal of 1 could only hold by the runs' own spread (about two per cent either way), so the
// goal allows the layout and that spread.
const bool kTextPair = bench::addTurns({"a line of text against its glyph quads",
                                        {"BM_FontDrawText"},
                                        {"BM_FontFloorSpriteQuads"},
                                        1.06,
                                        bench::Clock::Cpu},
                                       BM_FontDrawText, BM_FontFloorSpriteQuads, benchmark::kNanosecond);

// What ours adds to the floor: laying the 20 lines out, nothing drawn.
void BM_FontLayoutOnly(benchmark::State& state) {
  aFont font(std::string(OVK_BENCH_FIXTURES) + "/sans16.ini");
  if (!font.getFontData()) {
    state.SkipWithError("cannot load the font");
    return;
  }
  for (auto _ : state)
    for (int line = 0; line < kLinesPerFrame; ++line)
      benchmark::DoNotOptimize(
          font.layoutText(320.f, static_cast<float>(line * 20), kLine, aFont::ALIGN_CENTER | aFont::SNAP_TO_PIXELS));
  state.SetItemsProcessed(state.iterations() * kLinesPerFrame * static_cast<std::int64_t>(kLine.size()));
}
BENCHMARK(BM_FontLayoutOnly);

} // namespace
