/*
 * Builds the pictures and texts of the credits from the properties a script has set, then measures
 * and draws them. Each Load runs its base class's Load first and leaves the default where a
 * property is missing. SetSource has to come before Load, whose log lines name the source. The
 * block sets position, colour and angle afterwards, and GetSize feeds its layout.
 */
#include "game/Credits/UCElements.h"

#include "game/Credits/UCTrajectories.h"
#include "gfx/aImageManager.h"
#include "gfx/a_font.h"
#include "gfx/a_image.h"
#include "kernel/a_log.h"
#include "util/aLocaleServer.h"
#include "util/a_checked.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace UC {

namespace {

// The property's text, or null when it was never set.
const std::string* find(const Properties& properties, const char* key) {
  const auto found = properties.find(key);
  return found == properties.end() ? nullptr : &found->second;
}

// Sizes: a picture's scale, and a font's scale (up to 100) or height in pixels (negative, up
// to 1000), as GUI scripts allow them.
constexpr float kMostScale = 1000.f;
constexpr float kFontSizeMinimum = -1000.f;
constexpr float kFontSizeMaximum = 100.f;

// A number that is not a finite float keeps the value it replaces, logged.
void readFloat(const Properties& properties, const char* key, float& out, const std::string& source) {
  if (const std::string* value = find(properties, key))
    out = a_dataFloat(*value, out, source, key);
}

} // namespace

// --- ElementBase ---

void ElementBase::Load(const std::string& /*value*/, const Properties& properties) {
  // Color is hexadecimal with alpha first: "80FFFFFF" is white at about half opacity. Text that
  // does not parse keeps the colour set before.
  if (const std::string* colour = find(properties, "Color")) {
    unsigned int argb = 0;
    if (std::sscanf(colour->c_str(), "%x", &argb) == 1)
      m_BaseColour = argb;
  }
  readFloat(properties, "Angle", m_BaseAngle, m_Source);
  m_Colour = m_BaseColour;
  m_Angle = m_BaseAngle;
}

// Goes through the virtual GetSize, so a derived element needs to override only that.
float ElementBase::GetWidth() const {
  float width = 0.f, height = 0.f;
  GetSize(width, height);
  return width;
}

float ElementBase::GetHeight() const {
  float width = 0.f, height = 0.f;
  GetSize(width, height);
  return height;
}

// --- ElementImage ---

void ElementImage::Load(const std::string& name, const Properties& properties) {
  ElementBase::Load(name, properties);
  const std::string* group = find(properties, "ImageGroup");
  if (m_ImageManager)
    m_Image = m_ImageManager->GetImage(name, group ? *group : std::string());
  if (const std::string* size = find(properties, "ImageSize")) {
    // A factor that is not given keeps its value: "2" scales the width by 2 and leaves the height
    // at 1.
    std::sscanf(size->c_str(), "%f %f", &m_ScaleX, &m_ScaleY);
    m_ScaleX = a_checkedFloat(m_ScaleX, -kMostScale, kMostScale, 1.f, m_Source, "ImageSize");
    m_ScaleY = a_checkedFloat(m_ScaleY, -kMostScale, kMostScale, 1.f, m_Source, "ImageSize");
  }
}

// A missing picture measures 0 by 0 and is not drawn, but an interval in pixels still leaves its
// gap after it.
void ElementImage::GetSize(float& width, float& height) const {
  width = m_Image ? static_cast<float>(m_Image->getWidth()) * m_ScaleX : 0.f;
  height = m_Image ? static_cast<float>(m_Image->getHeight()) * m_ScaleY : 0.f;
}

void ElementImage::Render() {
  if (!m_Image)
    return;
  const aVector2 scale{m_ScaleX, m_ScaleY};
  m_Image->drawAtF(m_X, m_Y, m_Colour, &scale, m_Angle);
}

// --- ElementText ---

void ElementText::Load(const std::string& key, const Properties& properties) {
  ElementBase::Load(key, properties);
  // The text is fetched once, here, so the script's text file must already be in the table.
  if (const aLocaleServer* texts = aLocaleServer::getInstance())
    m_Text = texts->getText(key);
  readFloat(properties, "FontSize", m_FontSize, m_Source);
  m_FontSize = a_checkedFloat(m_FontSize, kFontSizeMinimum, kFontSizeMaximum, 1.f, m_Source, "FontSize");
  const std::string* name = find(properties, "Font");
  const auto font = m_Fonts.find(name ? *name : std::string());
  // The pointer is borrowed from the script's font table, which must outlive the element. Without
  // a font the text measures zero and draws nothing.
  if (font != m_Fonts.end())
    m_Font = font->second.get();
  else
    a_log("UC: font '%s' not found!", name ? name->c_str() : "");
}

void ElementText::GetSize(float& width, float& height) const {
  width = height = 0.f;
  if (!m_Font)
    return;
  // The fonts are shared by every text of the script, each at its own size.
  m_Font->setSize(m_FontSize);
  m_Font->getTextSize(width, height, m_Text);
}

void ElementText::DrawText(float x, float y, std::uint32_t argb) const {
  if (!m_Font)
    return;
  // Another text may have used the font since this one was measured, so size and colour are set
  // again for each draw.
  m_Font->setSize(m_FontSize);
  m_Font->setColor(argb);
  m_Font->drawText(x, y, m_Text, 0);
}

void ElementText::Render() { DrawText(m_X, m_Y, m_Colour); }

// --- ElementFloatText ---

void ElementFloatText::Load(const std::string& key, const Properties& properties) {
  ElementText::Load(key, properties);
  readFloat(properties, "FT_DX", m_DX, m_Source);
  readFloat(properties, "FT_DY", m_DY, m_Source);
  readFloat(properties, "FT_SpeedHor", m_SpeedHor, m_Source);
  readFloat(properties, "FT_SpeedVert", m_SpeedVert, m_Source);
  readFloat(properties, "FT_Alpha", m_Alpha, m_Source);
}

void ElementFloatText::GetSize(float& width, float& height) const {
  ElementText::GetSize(width, height);
  // The drifting copy takes up room on whichever side it lies: a text of 200 by 30 with offsets 50
  // and -20 measures 250 by 50.
  width += std::fabs(m_OffsetX);
  height += std::fabs(m_OffsetY);
}

// Each start of the block puts the copy back at its first distance; before the first Reset the
// offsets are zero.
void ElementFloatText::Reset() {
  m_OffsetX = m_DX;
  m_OffsetY = m_DY;
}

void ElementFloatText::Update(float dt) {
  m_OffsetX += m_SpeedHor * dt;
  m_OffsetY += m_SpeedVert * dt;
}

void ElementFloatText::Render() {
  // The copy is drawn first so that the text covers it. Its alpha derives from the current colour,
  // so it fades along with the block.
  DrawText(m_X + m_OffsetX, m_Y + m_OffsetY, ScaleAlpha(m_Colour, m_Alpha));
  DrawText(m_X, m_Y, m_Colour);
}

} // namespace UC
