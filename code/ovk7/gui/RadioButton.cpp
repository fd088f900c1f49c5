#include "gui/RadioButton.h"

namespace GUI {

RadioButton::RadioButton(const std::string& name) : Checkbox(name) { AddProperty("GroupID", &m_groupSlot); }

void RadioButton::EndFillProperties() {
  // The group comes first: a Checked line of the same block must already uncheck the
  // group's other buttons.
  if (m_groupSlot.IsChanged())
    m_groupId = m_groupSlot.AsInt();
  Checkbox::EndFillProperties();
}

void RadioButton::CheckOnLeft(const MouseEventArgs& args) {
  if (args.button == kMouseLeft && !IsChecked())
    SetChecked(true);
}

void RadioButton::OnClick(MouseEventArgs& args) {
  const auto alive = AliveToken();
  CheckOnLeft(args);
  if (*alive)
    Widget::OnClick(args);
}

void RadioButton::OnDoubleClick(MouseEventArgs& args) {
  const auto alive = AliveToken();
  CheckOnLeft(args);
  if (*alive)
    Widget::OnDoubleClick(args);
}

void RadioButton::OnCheckChanged(WidgetEventArgs& args) {
  const auto alive = AliveToken();
  if (IsChecked() && m_groupId != 0 && GetParent()) {
    // By index, with the parent and its list re-read each step: a handler of an unchecked
    // sibling may change the list, delete this button or delete the parent (which leaves
    // this button without one).
    for (std::size_t i = 0; *alive && GetParent() && i < GetParent()->GetChildren().size(); ++i) {
      auto* other = dynamic_cast<RadioButton*>(GetParent()->GetChildren()[i]);
      if (other && other != this && other->IsKindOf("RadioButton") && other->m_groupId == m_groupId &&
          other->IsChecked())
        other->SetChecked(false);
    }
  }
  if (*alive)
    Checkbox::OnCheckChanged(args);
}

} // namespace GUI
