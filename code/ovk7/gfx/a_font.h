#pragma once
// Bitmap fonts. An aFont shares one loaded font description (aFontDataLoader) with its
// copies and keeps its own size, angle, colour and spacing. It measures UTF-16 text and
// draws it glyph by glyph through the sprite batch, aligned to a point, optionally rotated
// about that point (a positive angle runs the text upwards) and snapped to whole pixels.
// In a font with an underline, "_" is not drawn: it underlines the next character that has
// a glyph. Text is one line; a line feed is an ordinary character. Main thread only.
#include "gfx/aFontDataLoader.h"
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

class aGDI;

class aFont {
public:
  // Draw flags. Right wins over centre, bottom over middle.
  enum : std::uint32_t {
    ALIGN_CENTER = 0x1,
    ALIGN_RIGHT = 0x2,
    ALIGN_MIDDLE = 0x4,
    ALIGN_BOTTOM = 0x8,
    SNAP_TO_PIXELS = 0x10,
  };

  // Where drawText puts things: each glyph's texture part and its top-left corner (about
  // which it is rotated), and each underline's four corners in order around it.
  struct GlyphPlacement {
    aVector2 position;
    aRect source;
  };
  struct UnderlinePlacement {
    aVector2 corners[4];
  };
  struct Layout {
    std::vector<GlyphPlacement> glyphs;
    std::vector<UnderlinePlacement> underlines;
  };

  // A font without data: it measures and draws nothing.
  aFont();
  explicit aFont(const std::string& fileName);

  // Makes the underline painter all fonts share when there is none yet. A file whose
  // extension is exactly "ini" replaces the font data; any other keeps it. Then resetState.
  void load(const std::string& fileName);
  // Size and scale 1, white, angle 0; spacing and underline from the font data.
  void resetState();

  // 0 or more: the scale. Negative: a height in pixels (scale = -size / font height).
  void setSize(float size);
  float getSize() const { return m_size; }
  float getScale() const { return m_scale; }
  // Radians; positive turns the text counter-clockwise on screen.
  void setRotation(float angle);
  float getRotation() const { return m_angle; }
  void setColor(std::uint32_t argb) { m_color = argb; }
  std::uint32_t getColor() const { return m_color; }
  void setCharSpacing(float spacing) { m_charSpacing = spacing; }
  float getCharSpacing() const { return m_charSpacing; }

  // Width and height at the current scale; 0, 0 without font data.
  void getTextSize(float& width, float& height, const std::u16string& text) const;
  // Narrow text is converted from the ANSI code page.
  void getTextSize(float& width, float& height, const std::string& text) const;

  void drawText(float x, float y, const std::u16string& text, std::uint32_t flags = 0) const;
  void drawText(float x, float y, const char16_t* text, std::uint32_t flags = 0) const;
  void drawText(float x, float y, const std::string& text, std::uint32_t flags = 0) const;
  void drawText(float x, float y, const char* text, std::uint32_t flags = 0) const;
  // What drawText would draw, without drawing it.
  Layout layoutText(float x, float y, const std::u16string& text, std::uint32_t flags = 0) const;

  // The font data's tallest glyph, unscaled; without data a soft assertion and 0.
  float getFontHeight() const;
  // The glyph's texture rectangle; all zero for a missing code, and without data (after a
  // soft assertion).
  aRect getCharRect(std::uint16_t code) const;

  const boost::shared_ptr<aFontDataLoader>& getFontData() const { return m_fontData; }
  // The underline painter all fonts share; null before the first load.
  static aGDI* getSharedGDI();

private:
  template <class OnGlyph, class OnUnderline>
  void walkText(float x, float y, const std::u16string& text, std::uint32_t flags, OnGlyph onGlyph,
                OnUnderline onUnderline) const;

  boost::shared_ptr<aFontDataLoader> m_fontData;
  float m_size = 1.f;
  float m_angle = 0.f;
  std::uint32_t m_color = 0xFFFFFFFF;
  float m_charSpacing = 0.f;
  float m_scale = 1.f;
  float m_underlineOffset = 0.f;
  float m_underlineThickness = 1.f;
  std::uint32_t m_underlineColor = 0xFFFFFFFF; // 0: the text colour
  float m_cos = 1.f, m_sin = 0.f;
};
