#pragma once
// How the GUI measures and draws text with a bitmap font. Widgets only point to fonts; the
// painter does the work, so captions lay out the same whatever draws the glyphs. The
// engine's bitmap fonts (aFont) paint unless a test installs a painter of its own.
#include <cstdint>
#include <memory>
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

  // The width of a line that grows at its end, for wrapping it: WidthWith gives exactly
  // what TextSize would give for the line with the character appended, Append appends it.
  // Only for the font as it was prepared when the meter was made.
  class LineMeter {
  public:
    virtual ~LineMeter() = default;
    // Starts over with the text as the line.
    virtual void Reset(const std::u16string& text) = 0;
    virtual float WidthWith(char16_t character) const = 0;
    virtual void Append(char16_t character) = 0;
  };
  // By default the meter measures the whole line with TextSize on every question; the
  // engine's bitmap fonts answer in a time that does not grow with the line.
  virtual std::unique_ptr<LineMeter> NewLineMeter(aFont& font);
};

} // namespace GUI
