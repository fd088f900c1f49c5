#pragma once
// One part of an image stretched over the widget, tinted and rotated, with a second image
// for the disabled state.
#include "gui/Color.h"
#include "gui/Rotation.h"
#include "gui/Widget.h"

#include <memory>

class aImage;

namespace GUI {

class StaticImage : public Widget {
public:
  explicit StaticImage(const std::string& name);
  ~StaticImage() override;

  // After the widget's own: the colour, the rotation, then the normal and the disabled image
  // with their rectangles (an unknown name gives no image); a widget width or height of 0
  // takes the normal rectangle's.
  void EndFillProperties() override;
  std::string GetClassName() const override { return "StaticImage"; }
  bool IsKindOf(const std::string& className) const override { return className == "StaticImage"; }
  // The disabled image while disabled (when there is one), else the normal one tinted.
  void Draw() override;

  // A handle sharing the image's texture replaces the normal image (null clears it); the
  // source is the rectangle, or the whole image without one.
  void SetImage(const aImage* image, const aRect* source);
  const aImage* GetImage() const { return m_normalImage.get(); }
  const aRect& GetImageRect() const { return m_normalRect; }
  const aImage* GetDisabledImage() const { return m_disabledImage.get(); }
  const aRect& GetDisabledRect() const { return m_disabledRect; }
  const Color& GetColor() const { return m_color; }
  float GetRotAngle() const { return m_rotation.degrees; }

private:
  struct Slots {
    Property normalImage, normalRect, disabledImage, disabledRect, color, rotAngle, rotCenter;
  } m_slots;

  static void Bind(std::unique_ptr<aImage>& slot, aRect& rect, const aImage* image, const aRect* source);
  void ReadImage(const Property& imageSlot, const Property& rectSlot, std::unique_ptr<aImage>& slot, aRect& rect);

  std::unique_ptr<aImage> m_normalImage;
  std::unique_ptr<aImage> m_disabledImage;
  aRect m_normalRect{0, 0, 0, 0};
  aRect m_disabledRect{0, 0, 0, 0};
  Color m_color;
  Rotation m_rotation;
};

} // namespace GUI
