#pragma once
// A button whose face is a frame style per state (normal, disabled, hover, pushed), drawn
// over the whole widget; its caption is drawn over it.
#include "gui/ButtonBase.h"

#include <array>

namespace GUI {

class Style;

class StyleButton : public ButtonBase {
public:
  explicit StyleButton(const std::string& name);

  // After the caption's properties: the four styles, looked up by name.
  void EndFillProperties() override;
  std::string GetClassName() const override { return "StyleButton"; }
  bool IsKindOf(const std::string& className) const override {
    return className == "StyleButton" || ButtonBase::IsKindOf(className);
  }
  // The face (the state choice of the image button, with styles), then the caption.
  void Draw() override;

  void SetStateStyle(std::size_t state, Style* style) { m_styles[state] = style; }
  Style* GetStateStyle(std::size_t state) const { return m_styles[state]; }

private:
  struct Slots {
    Property normal, disabled, hover, pushed;
  };

  Slots m_slots;
  std::array<Style*, kStateCount> m_styles{};
};

} // namespace GUI
