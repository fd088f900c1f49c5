#include "gui/FontPainter.h"

#include "gfx/a_font.h"

namespace GUI {

namespace {

class TextSizeMeter final : public FontPainter::LineMeter {
public:
  TextSizeMeter(FontPainter& painter, aFont& font) : m_painter(painter), m_font(font) {}
  void Reset(const std::u16string& text) override { m_line = text; }
  float WidthWith(char16_t character) const override {
    float width = 0.f, height = 0.f;
    m_painter.TextSize(m_font, m_line + character, width, height);
    return width;
  }
  void Append(char16_t character) override { m_line += character; }

private:
  FontPainter& m_painter;
  aFont& m_font;
  std::u16string m_line;
};

// aFont::getTextSize one character at a time. The sum keeps every character taken so far
// as if another followed it, in the same order of additions as getTextSize, so the width
// with one more character comes out to the bit.
class BitmapLineMeter final : public FontPainter::LineMeter {
public:
  explicit BitmapLineMeter(const aFont& font)
      : m_data(font.getFontData().get()), m_spacing(font.getCharSpacing()), m_scale(font.getScale()),
        m_underlines(m_data && m_data->getUnderlineOffset() != 0.f) {}

  void Reset(const std::u16string& text) override {
    m_sum = 0.f;
    m_count = 0;
    for (char16_t character : text)
      Append(character);
  }
  float WidthWith(char16_t character) const override {
    float width = m_sum;
    if (const aFontGlyph* glyph = Measured(character)) {
      width += glyph->width;
      if (m_count > 0)
        width += glyph->getKerning(m_previous) + glyph->leadingOffset;
    }
    return width * m_scale;
  }
  void Append(char16_t character) override {
    if (const aFontGlyph* glyph = Measured(character)) {
      m_sum += glyph->width;
      if (m_count > 0)
        m_sum += glyph->getKerning(m_previous) + glyph->leadingOffset;
      m_sum += m_spacing + glyph->trailingOffset;
    }
    // A character without a glyph still counts as the previous one and as a character.
    m_previous = character;
    ++m_count;
  }

private:
  // The glyph that adds to the width: none for a missing one, nor for "_" in a font that
  // underlines with it. The last answer is kept, since a character asked about is usually
  // the one appended next.
  const aFontGlyph* Measured(char16_t character) const {
    if (!m_data || (m_underlines && character == u'_'))
      return nullptr;
    if (!m_looked || character != m_lookedCharacter) {
      m_lookedGlyph = m_data->getGlyph(character);
      m_lookedCharacter = character;
      m_looked = true;
    }
    return m_lookedGlyph;
  }

  const aFontDataLoader* m_data;
  float m_spacing;
  float m_scale;
  bool m_underlines;
  float m_sum = 0.f;
  std::size_t m_count = 0;
  char16_t m_previous = 0;
  mutable const aFontGlyph* m_lookedGlyph = nullptr;
  mutable char16_t m_lookedCharacter = 0;
  mutable bool m_looked = false;
};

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
  std::unique_ptr<LineMeter> NewLineMeter(aFont& font) override { return std::make_unique<BitmapLineMeter>(font); }
};

FontPainter* g_painter = nullptr;

} // namespace

FontPainter* FontPainter::Get() {
  static BitmapFontPainter bitmapFonts;
  return g_painter ? g_painter : &bitmapFonts;
}

void FontPainter::Install(FontPainter* painter) { g_painter = painter; }

std::unique_ptr<FontPainter::LineMeter> FontPainter::NewLineMeter(aFont& font) {
  return std::make_unique<TextSizeMeter>(*this, font);
}

} // namespace GUI
