#pragma once
// An image button with a checked state: the box shows the button's face, the caption
// stands beside it, and a descendant named after the check box with "_auto_check" is
// visible exactly while the box is checked.
#include "gui/ImageButton.h"

namespace GUI {

class Checkbox : public ImageButton {
public:
  static constexpr const char* EventCheckChanged = "CheckChanged";
  static constexpr const char* kCheckSuffix = "_auto_check";

  explicit Checkbox(const std::string& name);

  // After the image button's properties: Checked (through SetChecked) and RightAlign.
  void EndFillProperties() override;
  std::string GetClassName() const override { return "Checkbox"; }
  bool IsKindOf(const std::string& className) const override {
    return className == "Checkbox" || ImageButton::IsKindOf(className);
  }
  // Finds the check widget in the whole subtree and shows it while checked; a missing one
  // is logged.
  void Initialize() override;
  // The face in a box of the normal rectangle's size at the left (or right) edge, centred
  // vertically; the caption in the rest of the widget.
  void Draw() override;
  // The left button toggles the checked state; then the widget's own handler.
  void OnClick(MouseEventArgs& args) override;
  void OnDoubleClick(MouseEventArgs& args) override;

  // Shows or hides the check widget (always); when the value changes, stores it and calls
  // OnCheckChanged.
  virtual void SetChecked(bool checked);
  virtual void OnCheckChanged(WidgetEventArgs& args);

  bool IsChecked() const { return m_checked; }
  bool IsRightAligned() const { return m_rightAlign; }
  // The check widget found by Initialize while it is still inside the box; null once it was
  // deleted or moved out of the box.
  Widget* GetCheckWidget() const;

protected:
  // The left button inverts the checked state.
  void ToggleOnLeft(const MouseEventArgs& args);

private:
  struct Slots {
    Property checked, rightAlign;
  };

  Slots m_slots;
  Widget* m_checkWidget = nullptr;
  bool m_checked = false;
  bool m_rightAlign = false;
};

} // namespace GUI
