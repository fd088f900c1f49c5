/*
 * Draws a rectangle of an image over the widget, with a separate image for the disabled state.
 * EndFillProperties sends each image through ReadImage, which looks the name up in the host and
 * lets Bind store a handle owned by this widget. Draw then needs only the stored handles,
 * rectangles, colour and rotation.
 */
#include "gui/StaticImage.h"

#include "gfx/a_drawImage.h"
#include "gfx/a_image.h"
#include "gui/WidgetHost.h"

#include <utility>

namespace GUI {

StaticImage::StaticImage(const std::string& name) : Widget(name) {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"NormalImage", &Slots::normalImage},
      {"NormalRect", &Slots::normalRect},
      {"DisabledImage", &Slots::disabledImage},
      {"DisabledRect", &Slots::disabledRect},
      {"Color", &Slots::color},
      {"RotAngle", &Slots::rotAngle},
      {"RotCenter", &Slots::rotCenter},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

// Defined here because the header only declares aImage, and unique_ptr needs the full type to
// delete it.
StaticImage::~StaticImage() = default;

void StaticImage::Bind(std::unique_ptr<aImage>& slot, aRect& rect, const aImage* image, const aRect* source) {
  // rebindImage may replace the pointer it is given, so ownership leaves the slot first and
  // returns with whatever handle comes back.
  aImage* handle = slot.release();
  rebindImage(image, source, &handle, &rect);
  slot.reset(handle);
}

void StaticImage::SetImage(const aImage* image, const aRect* source) {
  Bind(m_normalImage, m_normalRect, image, source);
}

void StaticImage::ReadImage(const Property& imageSlot, const Property& rectSlot, std::unique_ptr<aImage>& slot,
                            aRect& rect) {
  if (imageSlot.IsChanged()) {
    WidgetHost* host = WidgetHost::Get();
    const aImage* image = host ? host->GetImage(imageSlot.GetValue()) : nullptr;
    const aRect source = rectSlot.AsRect();
    Bind(slot, rect, image, rectSlot.GetValue().empty() ? nullptr : &source);
  } else if (rectSlot.IsChanged()) {
    // A new rectangle alone moves the source area and keeps the image handle.
    rect = rectSlot.AsRect();
  }
}

void StaticImage::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.color.IsChanged())
    m_color = Color::FromArgb(m_slots.color.AsHex());
  m_rotation.Read(m_slots.rotAngle, m_slots.rotCenter);
  ReadImage(m_slots.normalImage, m_slots.normalRect, m_normalImage, m_normalRect);
  ReadImage(m_slots.disabledImage, m_slots.disabledRect, m_disabledImage, m_disabledRect);
  // Read after the images, because binding without a rectangle fills in the normal one.
  if (GetWidth() == 0)
    SetWidth(m_normalRect.width);
  if (GetHeight() == 0)
    SetHeight(m_normalRect.height);
}

void StaticImage::Draw() {
  const float alpha = GetAlpha(false);
  const aVector2* centre = m_rotation.Centre();
  const float angle = m_rotation.Radians();
  if (!IsEnabled(false) && m_disabledImage) {
    drawImageStretched(m_disabledImage.get(), m_disabledRect, GetAbsoluteRect(), WhiteWithAlpha(alpha), angle, centre);
    return;
  }
  Color tint = m_color;
  tint.a = alpha;
  drawImageStretched(m_normalImage.get(), m_normalRect, GetAbsoluteRect(), tint.ToArgb(), angle, centre);
}

} // namespace GUI
