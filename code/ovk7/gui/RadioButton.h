#pragma once
// A check box that a click only checks; checking it unchecks every other radio button of
// the same non-zero group under the same parent.
#include "gui/Checkbox.h"

#include <cstdint>

namespace GUI {

class RadioButton : public Checkbox {
public:
  explicit RadioButton(const std::string& name);

  // GroupID, then the check box's properties (so Checked already knows the group).
  void EndFillProperties() override;
  std::string GetClassName() const override { return "RadioButton"; }
  bool IsKindOf(const std::string& className) const override {
    return className == "RadioButton" || Checkbox::IsKindOf(className);
  }
  // The left button checks an unchecked button (a checked one stays checked); then the
  // widget's own handler.
  void OnClick(MouseEventArgs& args) override;
  void OnDoubleClick(MouseEventArgs& args) override;
  // When checked in a group (not 0): unchecks the checked siblings of the group. Then
  // "CheckChanged" fires, as for a check box.
  void OnCheckChanged(WidgetEventArgs& args) override;

  std::int32_t GetGroupId() const { return m_groupId; }
  void SetGroupId(std::int32_t group) { m_groupId = group; }

private:
  void CheckOnLeft(const MouseEventArgs& args);

  Property m_groupSlot;
  std::int32_t m_groupId = 0;
};

} // namespace GUI
