#include "gui/StaticImage.h"

#include "gfx/a_drawImage.h"
#include "gfx/a_image.h"
#include "gui/WidgetHost.h"

#include <utility>

namespace GUI {

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.f;

} // namespace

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
  for (const auto& [propertyName, slot] : kProperties)
    AddProperty(propertyName, &(m_slots.*slot));
}

StaticImage::~StaticImage() = default;

void StaticImage::Bind(std::unique_ptr<aImage>& slot, aRect& rect, const aImage* image, const aRect* source) {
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
    rect = rectSlot.AsRect();
  }
}

void StaticImage::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.color.IsChanged())
    m_color = Color::FromArgb(m_slots.color.AsHex());
  if (m_slots.rotAngle.IsChanged())
    m_rotAngle = m_slots.rotAngle.AsFloat();
  if (m_slots.rotCenter.IsChanged()) {
    m_slots.rotCenter.AsFloat2(m_rotCenterX, m_rotCenterY);
    m_rotCenterSet = true;
  }
  ReadImage(m_slots.normalImage, m_slots.normalRect, m_normalImage, m_normalRect);
  ReadImage(m_slots.disabledImage, m_slots.disabledRect, m_disabledImage, m_disabledRect);
  if (GetWidth() == 0)
    SetWidth(m_normalRect.width);
  if (GetHeight() == 0)
    SetHeight(m_normalRect.height);
}

void StaticImage::Draw() {
  const float alpha = GetAlpha(false);
  const aVector2 centre{m_rotCenterX, m_rotCenterY};
  const aVector2* centreOrNull = m_rotCenterSet ? &centre : nullptr;
  const float angle = m_rotAngle * kDegreesToRadians;
  if (!IsEnabled(false) && m_disabledImage) {
    drawImageStretched(m_disabledImage.get(), m_disabledRect, GetAbsoluteRect(), WhiteWithAlpha(alpha), angle,
                       centreOrNull);
    return;
  }
  Color tint = m_color;
  tint.a = alpha;
  drawImageStretched(m_normalImage.get(), m_normalRect, GetAbsoluteRect(), tint.ToArgb(), angle, centreOrNull);
}

} // namespace GUI
