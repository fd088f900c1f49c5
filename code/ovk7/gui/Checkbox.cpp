#include "gui/Checkbox.h"

#include "kernel/a_log.h"

#include <utility>

namespace GUI {

namespace {

// True when the widget lies somewhere below the root. Pointers are only compared, so a
// widget that was freed meanwhile is never touched.
bool holds(const Widget& root, const Widget* widget) {
  for (const Widget* child : root.GetChildren())
    if (child == widget || holds(*child, widget))
      return true;
  return false;
}

} // namespace

Checkbox::Checkbox(const std::string& name) : ImageButton(name) {
  AddProperty("Checked", &m_slots.checked);
  AddProperty("RightAlign", &m_slots.rightAlign);
  AddEvent(EventCheckChanged);
}

void Checkbox::EndFillProperties() {
  ImageButton::EndFillProperties();
  if (m_slots.checked.IsChanged())
    SetChecked(m_slots.checked.AsBool());
  if (m_slots.rightAlign.IsChanged())
    m_rightAlign = m_slots.rightAlign.AsBool();
}

void Checkbox::Initialize() {
  ImageButton::Initialize();
  m_checkWidget = FindChild(GetName() + kCheckSuffix, true);
  if (m_checkWidget)
    m_checkWidget->SetVisible(m_checked);
  else
    a_log("Checkbox::Initialize - Check widget for checkbox '%s' not found", GetName().c_str());
}

Widget* Checkbox::GetCheckWidget() const {
  return m_checkWidget && holds(*this, m_checkWidget) ? m_checkWidget : nullptr;
}

void Checkbox::SetChecked(bool checked) {
  const auto alive = AliveToken();
  if (Widget* check = GetCheckWidget())
    check->SetVisible(checked);
  // Hiding the check widget may move the focus, and a focus handler may delete the box.
  if (!*alive || checked == m_checked)
    return;
  m_checked = checked;
  WidgetEventArgs args(this);
  OnCheckChanged(args);
}

void Checkbox::OnCheckChanged(WidgetEventArgs& args) { LaunchEvent(EventCheckChanged, args); }

void Checkbox::ToggleOnLeft(const MouseEventArgs& args) {
  if (args.button == kMouseLeft)
    SetChecked(!m_checked);
}

void Checkbox::OnClick(MouseEventArgs& args) {
  const auto alive = AliveToken();
  ToggleOnLeft(args);
  if (*alive)
    Widget::OnClick(args);
}

void Checkbox::OnDoubleClick(MouseEventArgs& args) {
  const auto alive = AliveToken();
  ToggleOnLeft(args);
  if (*alive)
    Widget::OnDoubleClick(args);
}

void Checkbox::Draw() {
  const aRect widget = GetAbsoluteRect();
  const aRect& normal = GetStateRect(kNormalImage);
  const int boxWidth = normal.width;
  const int boxHeight = normal.height;
  const int boxX = m_rightAlign ? widget.right() - boxWidth : widget.x;
  // Integer division toward zero, as the box's top is a whole pixel.
  const int boxY = widget.y + (widget.height - boxHeight) / 2;
  DrawFace(aRect(boxX, boxY, boxWidth, boxHeight));
  const int captionX = m_rightAlign ? widget.x : widget.x + boxWidth;
  DrawCaption(aRect(captionX, widget.y, widget.width - boxWidth, widget.height));
}

} // namespace GUI
