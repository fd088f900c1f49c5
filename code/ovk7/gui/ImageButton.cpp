/*
 * Draws a button from one image and source rectangle per state. EndFillProperties turns the
 * property texts into those pairs, first from a glyph strip and then from the properties of single
 * states, which therefore override the strip. DrawFace stretches the chosen states over the
 * widget, and IsTransparentAt maps a point back through the same stretching to read the normal
 * image's alpha.
 */
#include "gui/ImageButton.h"

#include "gfx/a_drawImage.h"
#include "gfx/a_image.h"
#include "gui/WidgetHost.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <utility>

namespace GUI {

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.f;

aRect wholeImage(const aImage& image) { return aRect(0, 0, image.getWidth(), image.getHeight()); }

aImage* findImage(const std::string& name) {
  WidgetHost* host = WidgetHost::Get();
  return host ? host->GetImage(name) : nullptr;
}

} // namespace

// The table names members of Slots rather than addresses, so one static table serves all buttons
// and &m_slots supplies the object.
ImageButton::ImageButton(const std::string& name) : ButtonBase(name) {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"Image", &Slots::image},
      {"ImageRect", &Slots::imageRect},
      {"Layout", &Slots::layout},
      {"GlyphCount", &Slots::glyphCount},
      {"NormalImage", &Slots::normalImage},
      {"DisabledImage", &Slots::disabledImage},
      {"HoverImage", &Slots::hoverImage},
      {"PushedImage", &Slots::pushedImage},
      {"NormalRect", &Slots::normalRect},
      {"DisabledRect", &Slots::disabledRect},
      {"HoverRect", &Slots::hoverRect},
      {"PushedRect", &Slots::pushedRect},
      {"RotAngle", &Slots::rotAngle},
      {"RotCenter", &Slots::rotCenter},
      {"TransparentAlpha", &Slots::transparentAlpha},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

ImageButton::~ImageButton() = default;

// The button owns a copy of the image. A null image clears the state but still stores the
// rectangle.
void ImageButton::SetStateImage(std::size_t state, const aImage* image, const aRect& source) {
  m_images[state] = image ? std::make_unique<aImage>(*image) : nullptr;
  m_rects[state] = source;
}

void ImageButton::EndFillProperties() {
  ButtonBase::EndFillProperties();
  if (m_slots.image.IsChanged())
    if (const aImage* strip = findImage(m_slots.image.GetValue()))
      CutGlyphStrip(*strip);
  ReadStateImages();
  const aRect& normal = m_rects[kNormal];
  // Runs after both image sources are read, because a size left at 0 is taken from the normal
  // state's final rectangle.
  if (GetWidth() == 0)
    SetWidth(normal.width);
  if (GetHeight() == 0)
    SetHeight(normal.height);
  if (m_slots.rotAngle.IsChanged())
    m_rotAngle = m_slots.rotAngle.AsFloat();
  if (m_slots.rotCenter.IsChanged()) {
    m_slots.rotCenter.AsFloat2(m_rotCenterX, m_rotCenterY);
    m_rotCenterSet = true;
  }
  if (m_slots.transparentAlpha.IsChanged())
    m_transparentAlpha = m_slots.transparentAlpha.AsInt();
}

// Cuts equal cells along the strip, dropping any remainder of the division. A vertical strip 50
// high with 4 glyphs gives cells 12 high at offsets 0, 12, 24 and 36, and the last 2 rows go
// unused. An unknown layout is logged and treated as vertical.
void ImageButton::CutGlyphStrip(const aImage& image) {
  const aRect strip = m_slots.imageRect.GetValue().empty() ? wholeImage(image) : m_slots.imageRect.AsRect();
  bool vertical = true;
  const std::string& layout = m_slots.layout.GetValue();
  if (a_iequals(layout, "horizontal"))
    vertical = false;
  else if (!layout.empty() && !a_iequals(layout, "vertical"))
    a_log("ImageButton::EndFillProperties - invalid layout type '%s'", layout.c_str());
  const int count = m_slots.glyphCount.GetValue().empty() ? kDefaultGlyphCount : m_slots.glyphCount.AsInt();
  // Also keeps the divisions below from dividing by zero.
  if (count < 1)
    return;
  const int glyphWidth = vertical ? strip.width : strip.width / count;
  const int glyphHeight = vertical ? strip.height / count : strip.height;
  // The order of glyphs in the strip, which differs from the state order in ReadStateImages. With
  // a count of 2 only normal and pushed are set; glyphs past the fourth affect the cell size but
  // are not used.
  constexpr ButtonState kGlyphStates[] = {kNormal, kPushed, kHover, kDisabled};
  for (int glyph = 0; glyph < count && glyph < static_cast<int>(std::size(kGlyphStates)); ++glyph) {
    const int x = strip.x + (vertical ? 0 : glyph * glyphWidth);
    const int y = strip.y + (vertical ? glyph * glyphHeight : 0);
    SetStateImage(kGlyphStates[glyph], &image, aRect(x, y, glyphWidth, glyphHeight));
  }
}

void ImageButton::ReadStateImages() {
  // The row index is used as the state number, so the rows must stay in that order.
  const std::pair<const Property*, const Property*> states[kStateCount] = {
      {&m_slots.normalImage, &m_slots.normalRect},
      {&m_slots.disabledImage, &m_slots.disabledRect},
      {&m_slots.hoverImage, &m_slots.hoverRect},
      {&m_slots.pushedImage, &m_slots.pushedRect},
  };
  for (std::size_t state = 0; state < kStateCount; ++state) {
    const auto& [imageSlot, rectSlot] = states[state];
    // A named image replaces the one from the strip, and one that is not found leaves the state
    // without an image. Without its own rectangle the whole image is used.
    if (imageSlot->IsChanged()) {
      const aImage* image = findImage(imageSlot->GetValue());
      SetStateImage(state, image, image && rectSlot->GetValue().empty() ? wholeImage(*image) : rectSlot->AsRect());
    } else if (rectSlot->IsChanged()) {
      // Only the rectangle was given, so the state keeps its image, for instance the strip's, and
      // shows another part of it.
      m_rects[state] = rectSlot->AsRect();
    }
  }
}

void ImageButton::DrawFace(const aRect& destination) const {
  const std::array<bool, kStateCount> present = {m_images[kNormal] != nullptr, m_images[kDisabled] != nullptr,
                                                 m_images[kHover] != nullptr, m_images[kPushed] != nullptr};
  const FaceLayers faces = ChooseFaces(present);
  const float alpha = GetAlpha(false);
  const aVector2 centre{m_rotCenterX, m_rotCenterY};
  // Layers are drawn in the order ChooseFaces gives, so later ones lie over earlier ones, each
  // with its own share of the widget's alpha.
  for (int i = 0; i < faces.count; ++i) {
    const FaceLayer& face = faces.layers[i];
    drawImageStretched(m_images[face.state].get(), m_rects[face.state], destination,
                       WhiteWithAlpha(alpha * face.alphaFactor), m_rotAngle * kDegreesToRadians,
                       m_rotCenterSet ? &centre : nullptr);
  }
}

void ImageButton::Draw() {
  DrawFace(GetAbsoluteRect());
  ButtonBase::Draw();
}

// Takes a point relative to the widget and tests the normal image whatever state is showing. A
// rotated button counts as opaque everywhere, since the mapping below knows only stretching.
bool ImageButton::IsTransparentAt(int x, int y) const {
  const aImage* normal = m_images[kNormal].get();
  if (m_rotAngle != 0.f || !normal || GetWidth() <= 0 || GetHeight() <= 0)
    return false;
  // The pixel the button shows at this point: the normal rectangle is stretched over the
  // whole widget.
  const aRect& source = m_rects[kNormal];
  // With a source at x 32 and 16 wide on a widget 64 wide, point 40 gives 32 + 40 * 16 / 64 = 42.
  // The product is formed in 64 bits so that it cannot overflow an int.
  const long long pixelX = source.x + static_cast<long long>(x) * source.width / GetWidth();
  const long long pixelY = source.y + static_cast<long long>(y) * source.height / GetHeight();
  const std::uint32_t alphaByte = normal->getPixel(static_cast<int>(pixelX), static_cast<int>(pixelY)) >> 24;
  // The widget's own alpha counts too: a pixel alpha of 200 at widget alpha 0.5 gives 100, which
  // is transparent under a threshold of 128. With a threshold of 0 not even a fully clear pixel
  // is.
  return static_cast<std::int32_t>(static_cast<float>(alphaByte) * GetAlpha(false)) < m_transparentAlpha;
}

} // namespace GUI
