#pragma once
// A font painter that records every word drawn (its text, place, colour, size and font) and
// measures with the fonts' own glyphs; lines are 20 pixels high. Installed for its lifetime.
#include "gfx/a_font.h"
#include "gui/FontPainter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test {

class RecordingPainter : public GUI::FontPainter {
public:
  struct Drawn {
    std::u16string text;
    float x, y;
    std::uint32_t argb;
    float size;
    aFont* font;
    bool operator==(const Drawn&) const = default;
  };
  RecordingPainter() { Install(this); }
  ~RecordingPainter() override { Install(nullptr); }
  void Prepare(aFont& font, float size) override { sizes[&font] = size; }
  float LineHeight(aFont&) override { return 20.f; }
  void TextSize(aFont& font, const std::u16string& text, float& width, float& height) override {
    font.getTextSize(width, height, text);
  }
  void DrawText(aFont& font, float x, float y, const std::u16string& text, std::uint32_t argb, std::uint32_t) override {
    drawn.push_back({text, x, y, argb, sizes[&font], &font});
  }
  std::map<aFont*, float> sizes;
  std::vector<Drawn> drawn;
};

} // namespace test
