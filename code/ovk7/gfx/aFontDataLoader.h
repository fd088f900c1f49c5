#pragma once
// The loaded description of a bitmap font: the glyph texture, each character's rectangle in
// it with its offsets and kerning, the spacing and the underline. Fonts share one loaded
// description. aFontDataLoaderINI reads it from a font description ini file:
//
//   [General]       Format16, Format32 (565, 1555, 4444 or 8888), Texture (relative to the
//                   ini's folder), CharSpacing, and optionally UnderlineDY (0: no underline),
//                   UnderlineThickness, UnderlineColor (hexadecimal ARGB)
//   [Charlist]      HEXCODE=x y width height leading trailing
//   [KerningPairs]  any key=FIRSTHEX SECONDHEX amount
#include "gfx/a_image.h"
#include "kernel/aRoot.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct aFontGlyph {
  std::int16_t x = 0, y = 0;              // top-left corner in the texture
  std::int16_t width = 0, height = 0;     // size in the texture, pixels
  float leadingOffset = 0.f;              // before the glyph, unless it comes first
  float trailingOffset = 0.f;             // after the glyph
  std::map<std::uint16_t, float> kerning; // previous character -> extra advance before this glyph

  // The kerning of this glyph after that character; 0 when there is none.
  float getKerning(std::uint16_t previous) const {
    if (kerning.empty()) // most glyphs: no look-up for every character drawn
      return 0.f;
    auto it = kerning.find(previous);
    return it == kerning.end() ? 0.f : it->second;
  }
};

class aFontDataLoader : public aRoot {
public:
  virtual void Load(const std::string& fileName) = 0;

  // The glyph, or one shared all-zero glyph when the font has none for the code.
  const aFontGlyph& getCharRect(std::uint16_t code) const;
  // The glyph, or null. Inline: text is measured and drawn character by character.
  const aFontGlyph* getGlyph(std::uint16_t code) const {
    // A code below the first wraps round to beyond the index.
    const std::size_t at = static_cast<std::size_t>(code) - static_cast<std::size_t>(m_firstCode);
    if (at < m_index.size())
      return m_index[at];
    return m_index.empty() ? findGlyph(code) : nullptr;
  }

  const boost::shared_ptr<aImage>& getTexture() const { return m_texture; }
  // The tallest glyph, unscaled pixels.
  float getFontHeight() const { return m_fontHeight; }
  float getCharSpacing() const { return m_charSpacing; }
  // 0: no underline, and "_" is an ordinary character.
  float getUnderlineOffset() const { return m_underlineOffset; }
  float getUnderlineThickness() const { return m_underlineThickness; }
  std::uint32_t getUnderlineColor() const { return m_underlineColor; }
  const std::map<std::uint16_t, aFontGlyph>& getGlyphs() const { return m_glyphs; }
  // Some glyph has both a width and a height: the font can draw something.
  bool drawsAGlyph() const;

protected:
  // Makes the look-up table of getGlyph from the glyphs; after every load.
  void IndexGlyphs();

  boost::shared_ptr<aImage> m_texture;
  float m_fontHeight = 0.f;
  float m_charSpacing = 0.f;
  float m_underlineOffset = 0.f;
  float m_underlineThickness = 1.f;
  std::uint32_t m_underlineColor = 0xFFFFFFFF;
  std::map<std::uint16_t, aFontGlyph> m_glyphs;

private:
  // The glyph map's look-up, for a font whose codes lie too far apart for the index.
  const aFontGlyph* findGlyph(std::uint16_t code) const;

  // A glyph for every code from the first to the last the font has (null where it has none),
  // when they lie close enough together; drawing looks glyphs up character by character.
  std::vector<const aFontGlyph*> m_index;
  std::uint16_t m_firstCode = 0;
};

class aFontDataLoaderINI final : public aFontDataLoader {
public:
  // Loads the file at once.
  explicit aFontDataLoaderINI(const std::string& fileName) { Load(fileName); }

  // A bad format code is logged and the texture keeps its file's own format; missing keys
  // are logged by the ini reader and read as 0; glyph lines that do not start with a
  // hexadecimal code below 0x10000 are skipped, negative sizes read as 0, and kerning pairs
  // whose second character has no glyph are ignored. An offset, spacing or kerning that is
  // not a number of pixels a position can hold is logged and read as its default. A font that
  // can draw nothing (no [Charlist], no character in it, or only glyphs 0 wide or 0 high) is
  // named: its texts stay blank.
  void Load(const std::string& fileName) override;
};
