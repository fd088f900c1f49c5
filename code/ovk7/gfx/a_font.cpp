/*
 * Measures and draws single lines of bitmap text. Both layoutText and drawText run the same walk,
 * which aligns the start point, moves a pen from glyph to glyph and hands each placement to a
 * callback, so a layout reports the positions that drawing uses. Alignment relies on getTextSize,
 * so its sums and the pen's moves must be changed together. Glyphs come from the font data, while
 * resetState copies spacing and underline settings into the font, where setters may change them.
 * Underlines go to one painter shared by all fonts.
 */
#include "gfx/a_font.h"

#include "gfx/aGDI.h"
#include "gfx/aSpriteBatch.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>

namespace {

// The underline painter every font shares, made by the first load.
boost::shared_ptr<aGDI>& sharedGDI() {
  static boost::shared_ptr<aGDI> gdi;
  return gdi;
}

// truncate(value + 0.5) as a 16-bit integer; a position that is not a number snaps to 0.
float snapToPixel(float value) {
  // std::clamp would let a NaN through, and converting it to an integer is undefined.
  if (std::isnan(value))
    return 0.f;
  // Clamped before the cast, because converting a float outside the integer's range is undefined.
  // The cast cuts towards zero: 2.5 becomes 3, 2.4 becomes 2 and -1.2 becomes 0.
  const float rounded = std::clamp(value + 0.5f, -32768.f, 32767.f);
  return static_cast<float>(static_cast<std::int16_t>(rounded));
}

} // namespace

aFont::aFont() = default;

aFont::aFont(const std::string& fileName) { load(fileName); }

aGDI* aFont::getSharedGDI() { return sharedGDI().get(); }

void aFont::load(const std::string& fileName) {
  if (!sharedGDI())
    sharedGDI().reset(new aGDI());
  if (file_getExtension(fileName) == "ini")
    m_fontData.reset(new aFontDataLoaderINI(fileName));
  // Must come after the data is replaced, since it copies from it. It runs even when the data is
  // kept, so a size, colour or angle set earlier is lost.
  resetState();
}

void aFont::resetState() {
  m_size = 1.f;
  m_scale = 1.f;
  m_color = 0xFFFFFFFF;
  // Goes through the setter so that the cached sine and cosine follow the angle.
  setRotation(0.f);
  if (const aFontDataLoader* data = m_fontData.get()) {
    m_charSpacing = data->getCharSpacing();
    m_underlineOffset = data->getUnderlineOffset();
    m_underlineThickness = data->getUnderlineThickness();
    m_underlineColor = data->getUnderlineColor();
  }
}

void aFont::setSize(float size) {
  // Kept as given, even when negative; getScale tells the factor derived from it.
  m_size = size;
  if (size >= 0.f) {
    m_scale = size;
    return;
  }
  // A height in pixels needs a font height to divide by; without one the scale stays.
  const aFontDataLoader* data = m_fontData.get();
  // For example, size -24 with a font height of 32 gives a scale of 0.75.
  if (data && data->getFontHeight() > 0.f)
    m_scale = -size / data->getFontHeight();
}

void aFont::setRotation(float angle) {
  m_angle = angle;
  m_cos = std::cos(angle);
  m_sin = std::sin(angle);
}

void aFont::getTextSize(float& width, float& height, const std::u16string& text) const {
  width = height = 0.f;
  const aFontDataLoader* data = m_fontData.get();
  if (!data)
    return;
  const bool underlines = m_underlineOffset != 0.f;
  // Summed in a local: through the reference every addition would wait on a store.
  float sum = 0.f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const aFontGlyph* glyph = data->getGlyph(text[i]);
    // These characters add no width, just as walkText does not move the pen for them.
    if (!glyph || (underlines && text[i] == u'_'))
      continue;
    sum += glyph->width;
    if (i > 0)
      sum += glyph->getKerning(text[i - 1]) + glyph->leadingOffset;
    // Offsets and spacing count only between characters: two glyphs 10 wide with spacing 2 and no
    // offsets or kerning measure 10 + 2 + 10 = 22 before scaling.
    if (i + 1 < text.size())
      sum += m_charSpacing + glyph->trailingOffset;
  }
  width = sum * m_scale;
  // Taken from the font, not the text, so an empty string still has a height.
  height = data->getFontHeight() * m_scale;
}

void aFont::getTextSize(float& width, float& height, const std::string& text) const {
  getTextSize(width, height, a_toWide(text, kCodePageAnsi));
}

// The text runs along (c, -s) and "down" is (s, c).
template <class OnGlyph, class OnUnderline>
void aFont::walkText(float x, float y, const std::u16string& text, std::uint32_t flags, OnGlyph onGlyph,
                     OnUnderline onUnderline) const {
  const aFontDataLoader* data = m_fontData.get();
  if (!data)
    return;
  const float c = m_cos, s = m_sin;
  if (flags & (ALIGN_CENTER | ALIGN_RIGHT | ALIGN_MIDDLE | ALIGN_BOTTOM)) {
    float w = 0.f, h = 0.f;
    getTextSize(w, h, text);
    const float along = (flags & ALIGN_RIGHT) ? w : (flags & ALIGN_CENTER) ? w / 2.f : 0.f;
    const float down = (flags & ALIGN_BOTTOM) ? h : (flags & ALIGN_MIDDLE) ? h / 2.f : 0.f;
    // Moves the start back along the text and up its own vertical. With a centred width of 100,
    // angle 0 shifts x by -50; a quarter turn (c = 0, s = 1) shifts y by +50 instead, as the text
    // then runs upwards.
    x -= along * c + down * s;
    y -= -along * s + down * c;
  }
  const bool underlines = m_underlineOffset != 0.f;
  const bool snap = (flags & SNAP_TO_PIXELS) != 0;
  const float scale = m_scale, spacing = m_charSpacing;
  bool armed = false;
  // The pen in locals, kept out of memory between glyphs.
  float penX = x, penY = y;
  aVector2 start;
  const auto move = [&](float distance) {
    penX += distance * c;
    penY -= distance * s;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (underlines && text[i] == u'_') {
      armed = true;
      // The pen stays put, so repeated underscores start at the same point, and one with no glyph
      // after it draws nothing.
      start = {penX, penY};
      continue;
    }
    const aFontGlyph* glyph = data->getGlyph(text[i]);
    if (!glyph)
      continue;
    if (i > 0)
      move((glyph->leadingOffset + glyph->getKerning(text[i - 1])) * scale);
    // Only the drawn position is rounded; the pen keeps its fraction so errors do not add up. Pens
    // at 10.4 and 20.8 draw at 10 and 21.
    const aVector2 at = snap ? aVector2{snapToPixel(penX), snapToPixel(penY)} : aVector2{penX, penY};
    onGlyph(GlyphPlacement{at, aRect(glyph->x, glyph->y, glyph->width, glyph->height)});
    move((glyph->trailingOffset + glyph->width + spacing) * scale);
    if (armed) {
      armed = false;
      const aVector2 pen{penX, penY};
      // The offset grows with the text, but the thickness is not scaled.
      const float d = m_underlineOffset * m_scale, t = m_underlineThickness;
      // Each end reaches half a pixel further out: at angle 0, a pen going from 10 to 20 gives a
      // line from 9.5 to 20.5.
      const aVector2 a{start.x - c / 2.f + d * s, start.y + s / 2.f + d * c};
      const aVector2 b{pen.x + c / 2.f + d * s, pen.y - s / 2.f + d * c};
      onUnderline(UnderlinePlacement{{a, b, {b.x + t * s, b.y + t * c}, {a.x + t * s, a.y + t * c}}});
    }
  }
}

aFont::Layout aFont::layoutText(float x, float y, const std::u16string& text, std::uint32_t flags) const {
  Layout layout;
  walkText(
      x, y, text, flags, [&](const GlyphPlacement& glyph) { layout.glyphs.push_back(glyph); },
      [&](const UnderlinePlacement& line) { layout.underlines.push_back(line); });
  return layout;
}

void aFont::drawText(float x, float y, const std::u16string& text, std::uint32_t flags) const {
  const aFontDataLoader* data = m_fontData.get();
  if (!data)
    return;
  aGDI* gdi = sharedGDI().get();
  // Set on every draw, because the painter is shared and may still hold another font's colour.
  if (gdi)
    gdi->setColor(m_underlineColor != 0 ? m_underlineColor : m_color);
  // The glyphs go straight to the sprite batch as aImage::draw sends a part drawn about its
  // top-left corner, with the texture and the colour looked up once for the line.
  const aImage* texture = data->getTexture().get();
  aGraphServer* server = aGraphServer::getInstance();
  // hasTexture also decodes a picture still waiting, so it must run before the record's texture is
  // read. Without a sprite batch the glyphs are skipped, but the walk still reaches the
  // underlines.
  aSpriteBatch* sprite = server && texture && texture->hasTexture() ? server->getSprite() : nullptr;
  platform::Texture* glyphs = sprite ? texture->getTextureRecord()->texture.get() : nullptr;
  const std::uint32_t colour = server ? server->applyGlobalColor(m_color) : m_color;
  walkText(
      x, y, text, flags,
      [&](const GlyphPlacement& glyph) {
        if (sprite && glyph.source.width != 0 && glyph.source.height != 0)
          sprite->draw(glyphs, glyph.source, m_scale, m_scale, 0.f, 0.f, m_angle, glyph.position.x, glyph.position.y,
                       colour);
      },
      [&](const UnderlinePlacement& line) {
        if (gdi)
          gdi->drawQuad(line.corners[0].x, line.corners[0].y, line.corners[1].x, line.corners[1].y, line.corners[2].x,
                        line.corners[2].y, line.corners[3].x, line.corners[3].y, true);
      });
}

void aFont::drawText(float x, float y, const char16_t* text, std::uint32_t flags) const {
  // Null counts as empty text; building a string from a null pointer is undefined.
  drawText(x, y, std::u16string(text ? text : u""), flags);
}

void aFont::drawText(float x, float y, const std::string& text, std::uint32_t flags) const {
  drawText(x, y, a_toWide(text, kCodePageAnsi), flags);
}

void aFont::drawText(float x, float y, const char* text, std::uint32_t flags) const {
  drawText(x, y, a_toWide(text ? text : "", kCodePageAnsi), flags);
}

float aFont::getFontHeight() const {
  const aFontDataLoader* loader = m_fontData.get();
  A_ASSERT(loader);
  return loader ? loader->getFontHeight() : 0.f;
}

aRect aFont::getCharRect(std::uint16_t code) const {
  const aFontDataLoader* loader = m_fontData.get();
  A_ASSERT(loader);
  if (!loader)
    return aRect();
  const aFontGlyph& glyph = loader->getCharRect(code);
  return aRect(glyph.x, glyph.y, glyph.width, glyph.height);
}
