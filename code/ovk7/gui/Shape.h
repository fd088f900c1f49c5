#pragma once
// A filled and outlined rectangle or ellipse over the widget. The outline lies inside the
// widget, the pen width thick; the fill covers what the outline leaves. Neither fades with
// the widget's alpha.
#include "gui/Color.h"
#include "gui/Widget.h"

class aGDI;

namespace GUI {

class Shape : public Widget {
public:
  enum ShapeStyle : std::int32_t { kRectangle = 0, kEllipse = 1 };

  explicit Shape(const std::string& name);

  void EndFillProperties() override;
  std::string GetClassName() const override { return "Shape"; }
  bool IsKindOf(const std::string& className) const override { return className == "Shape"; }
  // The fill (unless its alpha byte is 0), then the outline.
  void Draw() override;

  std::int32_t GetShapeStyle() const { return m_style; }
  float GetPenWidth() const { return m_penWidth; }
  const Color& GetPenColor() const { return m_penColor; }
  const Color& GetFillColor() const { return m_fillColor; }

  // The primitives drawer all shapes share, made on first use.
  static aGDI& SharedGDI();

private:
  struct Slots {
    Property shapeStyle, penWidth, penColor, fillColor;
  } m_slots;

  Color m_penColor;
  Color m_fillColor;
  std::int32_t m_style = kRectangle;
  float m_penWidth = 1.f;
};

} // namespace GUI
