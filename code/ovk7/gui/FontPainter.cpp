#include "gui/FontPainter.h"

#include "gfx/a_font.h"

namespace GUI {

namespace {

class BitmapFontPainter final : public FontPainter {
public:
  void Prepare(aFont& font, float size) override {
    font.setSize(size);
    font.setRotation(0.f);
  }
  float LineHeight(aFont& font) override {
    // The font asserts when asked for a height it has no data for.
    return font.getFontData() ? font.getFontHeight() * font.getScale() : 0.f;
  }
  void TextSize(aFont& font, const std::u16string& text, float& width, float& height) override {
    font.getTextSize(width, height, text);
  }
  void DrawText(aFont& font, float x, float y, const std::u16string& text, std::uint32_t argb,
                std::uint32_t flags) override {
    font.setColor(argb);
    font.drawText(x, y, text, flags);
  }
};

FontPainter* g_painter = nullptr;

} // namespace

FontPainter* FontPainter::Get() {
  static BitmapFontPainter bitmapFonts;
  return g_painter ? g_painter : &bitmapFonts;
}

void FontPainter::Install(FontPainter* painter) { g_painter = painter; }

} // namespace GUI
