// Font descriptions (and their glyph textures): measured and drawn in every alignment.
#include "FuzzSupport.h"
#include "gfx/a_font.h"

// Builds a font from the input, then measures and lays out one text at several sizes and flag sets
// before drawing it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "in.ini");
  aFont font(path);
  const std::u16string text = u"A_B C\u0416 _";
  // Includes a negative size; the last one, 2.5, is still set when the text is drawn.
  for (const float fontSize : {1.f, -12.f, 2.5f}) {
    font.setSize(fontSize);
    float width = 0.f, height = 0.f;
    font.getTextSize(width, height, text);
    for (const std::uint32_t flags : {0u, 0x1u | 0x4u, 0x2u | 0x8u | 0x10u, 0x10u})
      font.layoutText(3.5f, 7.5f, text, flags);
  }
  fuzz::drawFrame([&font, &text] { font.drawText(3.5f, 7.5f, text, aFont::SNAP_TO_PIXELS); });
  return 0;
}
