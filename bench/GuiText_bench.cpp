// The GUI's text widgets on a font baked by fontbake (DejaVu Sans, 16 px).
//
// Static text: laying out a 10 KB text with a colour or size tag every few words, and drawing
// the part of it that shows in a 600 x 460 widget, each against its floor: for the layout,
// one pass that only looks up and sums every character's glyph advance; for the drawing, the
// same words sent to aFont::drawText from positions worked out once.
//
// Memo: typing one character into a 5,000-character memo and taking it back with Backspace,
// with the frame's update after each key, against the floor of the same insert and erase on
// the bare string. The figures to keep low are the ratios.
#include "BenchPairs.h"
#include "gfx/a_font.h"
#include "gui/FontPainter.h"
#include "gui/Memo.h"
#include "gui/StaticText.h"
#include "kernel/aApplication.h"
#include "platform/KeyCodes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// About 10 KB of words in lines of 60 to 100 characters, tagged every seventh word.
std::u16string taggedText() {
  static const char16_t* const kWords[] = {u"inspector", u"found",  u"a",    u"letter", u"under",  u"the",
                                           u"old",       u"carpet", u"near", u"window", u"of",     u"room",
                                           u"which",     u"nobody", u"had",  u"opened", u"before", u"midnight"};
  static const char16_t* const kTags[] = {u"<#color=ffff0000#>", u"<#size=1.25#>", u"<#color=default#>",
                                          u"<#size=default#>"};
  std::u16string text;
  std::size_t word = 0;
  while (text.size() < 10 * 1024) {
    if (word % 7 == 3)
      text += kTags[(word / 7) % 4];
    text += kWords[word % std::size(kWords)];
    text += word % 13 == 12 ? u"\r\n" : u" ";
    ++word;
  }
  return text;
}

// An application, a graphics device and the baked font for the length of one benchmark.
struct TextBench {
  TextBench() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(640, 480, false, true, "bench", 0, false, false);
    font = std::make_unique<aFont>(std::string(OVK_BENCH_FIXTURES) + "/sans16.ini");
  }
  bool ready(benchmark::State& state) const {
    if (server->getErrorCode() != 0 || !font->getFontData()) {
      state.SkipWithError("no graphics device or no font");
      return false;
    }
    return true;
  }
  // A 600 x 460 static text on the font holding the tagged text, laid out.
  GUI::StaticText& text() {
    staticText = std::make_unique<GUI::StaticText>("bench");
    staticText->SetFont(font.get());
    staticText->SetSize(600, 460);
    staticText->SetText(taggedText());
    staticText->GetTextHeight();
    return *staticText;
  }
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<aFont> font;
  std::unique_ptr<GUI::StaticText> staticText;
};

void BM_StaticTextLayout(benchmark::State& state) {
  TextBench bench;
  if (!bench.ready(state))
    return;
  GUI::StaticText& text = bench.text();
  const std::u16string source = taggedText();
  bool spaced = false;
  for (auto _ : state) {
    spaced = !spaced;
    text.SetLineSpacing(spaced ? 1.f : 0.f); // marks the layout dirty
    benchmark::DoNotOptimize(text.GetTextHeight());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size() * sizeof(char16_t)));
}

void BM_StaticTextLayoutFloorAdvances(benchmark::State& state) {
  TextBench bench;
  if (!bench.ready(state))
    return;
  GUI::StaticText stripped("strip");
  const std::u16string source = taggedText();
  stripped.SetText(source);
  const std::u16string& text = stripped.GetText();
  const aFontDataLoader& data = *bench.font->getFontData();
  for (auto _ : state) {
    float width = 0.f;
    for (char16_t character : text) {
      const aFontGlyph& glyph = data.getCharRect(character);
      width += glyph.width + glyph.leadingOffset + glyph.trailingOffset;
    }
    benchmark::DoNotOptimize(width);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size() * sizeof(char16_t)));
}

void BM_StaticTextDraw(benchmark::State& state) {
  TextBench bench;
  if (!bench.ready(state))
    return;
  GUI::StaticText& text = bench.text();
  for (auto _ : state) {
    bench.server->beginScene();
    text.Draw();
    bench.server->endScene();
  }
}
BENCHMARK(BM_StaticTextDraw)->Unit(benchmark::kMicrosecond);

void BM_StaticTextDrawFloorFontWords(benchmark::State& state) {
  TextBench bench;
  if (!bench.ready(state))
    return;
  GUI::StaticText& text = bench.text();
  struct Word {
    std::u16string text;
    float x, y;
  };
  std::vector<Word> words;
  float top = 0.f;
  for (std::uint32_t line = 0; line < text.GetLineCount() && top < 460.f; ++line) {
    const GUI::StaticText::TextLine& record = text.GetLine(line);
    for (std::uint32_t i = 0; i < record.segmentCount; ++i) {
      const GUI::StaticText::TextSegment& segment = text.GetSegment(record.firstSegment + i);
      words.push_back({segment.text, segment.x, top});
    }
    top += record.height;
  }
  bench.font->setSize(1.f);
  for (auto _ : state) {
    bench.server->beginScene();
    for (const Word& word : words)
      bench.font->drawText(word.x, word.y, word.text, aFont::SNAP_TO_PIXELS);
    bench.server->endScene();
  }
}
BENCHMARK(BM_StaticTextDrawFloorFontWords)->Unit(benchmark::kMicrosecond);

constexpr std::size_t kMemoLength = 5000;

std::u16string memoText() {
  std::u16string text;
  while (text.size() < kMemoLength)
    text += text.size() % 80 == 79 ? u"\n" : u"word ";
  text.resize(kMemoLength);
  return text;
}

void press(GUI::Memo& memo, std::int32_t key, char character) {
  GUI::KeybEventArgs args;
  args.widget = &memo;
  args.key = key;
  args.character = character;
  memo.OnKeyDown(args);
}

void BM_MemoTyping(benchmark::State& state) {
  TextBench bench;
  if (!bench.ready(state))
    return;
  GUI::Memo memo("memo");
  memo.SetFont(bench.font.get());
  memo.SetSize(600, 460);
  memo.SetText(memoText());
  memo.SetCursor(static_cast<std::uint32_t>(kMemoLength / 2));
  memo.Update(0.f);
  for (auto _ : state) {
    press(memo, platform::KEY_X, 'x');
    memo.Update(0.016f);
    press(memo, platform::KEY_BACK, 0);
    memo.Update(0.016f);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MemoTyping)->Unit(benchmark::kMicrosecond);

void BM_MemoTypingFloorString(benchmark::State& state) {
  std::u16string text = memoText();
  const std::size_t at = kMemoLength / 2;
  for (auto _ : state) {
    text.insert(at, 1, u'x');
    benchmark::DoNotOptimize(text.data());
    text.erase(at, 1);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MemoTypingFloorString)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
// The layout runs some 1.2 million instructions to the floor's 0.33 million (3.6 times), so a
// goal of 4 leaves a tenth for the runs' spread, less than a spell of a slower machine takes
// from one side's median: in turns.
const bool kPair1 = bench::addTurns({"static-text layout against summing advances",
                                     {"BM_StaticTextLayout"},
                                     {"BM_StaticTextLayoutFloorAdvances"},
                                     4.0,
                                     bench::Clock::Cpu},
                                    BM_StaticTextLayout, BM_StaticTextLayoutFloorAdvances, benchmark::kMicrosecond);
const bool kPair2 = bench::addPair({"static-text drawing against drawing its words",
                                    {"BM_StaticTextDraw"},
                                    {"BM_StaticTextDrawFloorFontWords"},
                                    1.25,
                                    bench::Clock::Cpu});
const bool kPair3 = bench::addPair({"typing into a memo against editing the string",
                                    {"BM_MemoTyping"},
                                    {"BM_MemoTypingFloorString"},
                                    8000,
                                    bench::Clock::Cpu});
} // namespace
