/*
 * Paints a rectangle or ellipse whose look comes from four script properties. The constructor ties
 * the property names to the slots, EndFillProperties copies changed slots into plain members, and
 * Draw reads those members with the widget's current position and size, so a later change shows at
 * the next draw.
 */
#include "gui/Shape.h"

#include "gfx/aGDI.h"
#include "util/a_string.h"

#include <memory>
#include <utility>

namespace GUI {

Shape::Shape(const std::string& name) : Widget(name) {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"ShapeStyle", &Slots::shapeStyle},
      {"PenWidth", &Slots::penWidth},
      {"PenColor", &Slots::penColor},
      {"FillColor", &Slots::fillColor},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

aGDI& Shape::SharedGDI() {
  static std::unique_ptr<aGDI> gdi = std::make_unique<aGDI>();
  return *gdi;
}

void Shape::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.shapeStyle.IsChanged())
    m_style = a_iequals(m_slots.shapeStyle.GetValue(), "ellipse") ? kEllipse : kRectangle;
  if (m_slots.penWidth.IsChanged())
    m_penWidth = m_slots.penWidth.AsFloat();
  if (m_slots.penColor.IsChanged())
    m_penColor = Color::FromArgb(m_slots.penColor.AsHex());
  if (m_slots.fillColor.IsChanged())
    m_fillColor = Color::FromArgb(m_slots.fillColor.AsHex());
}

void Shape::Draw() {
  aGDI& gdi = SharedGDI();
  const float x = static_cast<float>(GetAbsoluteX()), y = static_cast<float>(GetAbsoluteY());
  const float w = static_cast<float>(GetWidth()), h = static_cast<float>(GetHeight());
  const float p = m_penWidth;
  const float cx = x + w / 2.f, cy = y + h / 2.f;
  const std::uint32_t fill = m_fillColor.ToArgb();
  // The top byte is the alpha: 0x00FFFFFF skips the fill and leaves the outline alone.
  if (fill >> 24) {
    gdi.setColor(fill);
    if (m_style == kEllipse)
      gdi.drawEllipse(cx, cy, w / 2.f - p, h / 2.f - p, true);
    else
      gdi.drawRect(x + p, y + p, w - 2.f * p, h - 2.f * p, true);
  }
  gdi.setColor(m_penColor.ToArgb());
  if (m_style == kEllipse) {
    // The inner radii equal the fill's, so the ring and the fill meet without a gap.
    gdi.drawRing(cx, cy, w / 2.f - p, h / 2.f - p, cx, cy, w / 2.f, h / 2.f);
    return;
  }
  // Four filled bars inside the widget: with x 10, w 100 and p 2 the right one covers 108 to 110.
  gdi.drawRect(x, y, p, h, true);
  gdi.drawRect(x, y, w, p, true);
  gdi.drawRect(x + w - p, y, p, h, true);
  gdi.drawRect(x, y + h - p, w, p, true);
}

} // namespace GUI
