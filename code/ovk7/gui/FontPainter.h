#pragma once
// How the GUI measures and draws text with a bitmap font. Widgets only point to fonts; the
// painter does the work, so captions lay out the same whatever draws the glyphs. The
// engine's bitmap fonts (aFont) paint unless a test installs a painter of its own.
#include <cstdint>
#include <string>

class aFont;

namespace GUI {

class FontPainter {
public:
  virtual ~FontPainter() = default;

  // The installed painter, else the one of the engine's bitmap fonts; never null.
  // Install(null) goes back to the bitmap fonts.
  static FontPainter* Get();
  static void Install(FontPainter* painter);

  // Sets the font's size and turns its rotation to 0 for the measuring and drawing that
  // follow.
  virtual void Prepare(aFont& font, float size) = 0;
  // The height of one line: the font's tallest glyph times its scale; 0 for a font without
  // data.
  virtual float LineHeight(aFont& font) = 0;
  // The size one line of text takes.
  virtual void TextSize(aFont& font, const std::u16string& text, float& width, float& height) = 0;
  // One line in the colour with its top-left corner at (x, y); flags 16 rounds glyph
  // positions to whole pixels.
  virtual void DrawText(aFont& font, float x, float y, const std::u16string& text, std::uint32_t argb,
                        std::uint32_t flags) = 0;
};

} // namespace GUI
