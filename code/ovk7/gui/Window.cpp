#include "gui/Window.h"

#include "gui/Color.h"
#include "gui/Style.h"
#include "gui/WidgetHost.h"

#include <algorithm>
#include <utility>

namespace GUI {

Window::Window(const std::string& name) : Widget(name) {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"Drag", &Slots::drag},
      {"NormalStyle", &Slots::normalStyle},
      {"HoverStyle", &Slots::hoverStyle},
      {"DisabledStyle", &Slots::disabledStyle},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
  static const EventTable kEvents({EventDragStarted, EventDragging, EventDragFinished});
  AddEvents(kEvents);
}

void Window::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.drag.IsChanged())
    m_dragAllowed = m_slots.drag.AsBool();
  WidgetHost* host = WidgetHost::Get();
  const std::pair<const Property*, Style**> styles[] = {{&m_slots.normalStyle, &m_normalStyle},
                                                        {&m_slots.hoverStyle, &m_hoverStyle},
                                                        {&m_slots.disabledStyle, &m_disabledStyle}};
  for (const auto& [slot, style] : styles)
    if (slot->IsChanged())
      *style = host ? host->GetStyle(slot->GetValue()) : nullptr;
}

void Window::SetStyles(Style* normal, Style* hover, Style* disabled) {
  m_normalStyle = normal;
  m_hoverStyle = hover;
  m_disabledStyle = disabled;
}

void Window::Draw() {
  const aRect rect = GetAbsoluteRect();
  const float alpha = GetAlpha(false);
  if (IsEnabled(false) || !m_disabledStyle) {
    if (m_normalStyle)
      m_normalStyle->Draw(rect, WhiteWithAlpha(alpha));
    if (m_hoverStyle)
      m_hoverStyle->Draw(rect, WhiteWithAlpha(alpha * GetHoverLevel()));
  } else {
    m_disabledStyle->Draw(rect, WhiteWithAlpha(alpha));
  }
}

void Window::OnMouseDown(MouseEventArgs& args) {
  const auto alive = AliveToken();
  Widget::OnMouseDown(args);
  Widget* parent = GetParent();
  if (!*alive || !m_dragAllowed || args.button != kMouseLeft || !parent)
    return;
  m_grabX = ParentX(args);
  m_grabY = ParentY(args);
  if (parent->HitTest(m_grabX, m_grabY)) {
    m_dragging = true;
    WidgetEventArgs dragArgs(this);
    OnDragStarted(dragArgs);
  }
}

void Window::OnMouseMove(MouseEventArgs& args) {
  const auto alive = AliveToken();
  Widget::OnMouseMove(args);
  Widget* parent = GetParent();
  if (!*alive || !m_dragging)
    return;
  if (args.button != kMouseLeft) {
    // The release never reached the window (it was disabled while the button was held, or
    // the GUI server forgot the widget under the mouse): a move without the left button
    // ends the drag instead of carrying the window along with the bare mouse.
    m_dragging = false;
    WidgetEventArgs dragArgs(this);
    OnDragFinished(dragArgs);
    return;
  }
  if ((args.dx == 0 && args.dy == 0) || !parent)
    return;
  // The grab point stays inside the parent, so the window stops at the parent's edges and
  // follows again only once the mouse is back inside.
  const int x = std::clamp(ParentX(args), 0, std::max(0, parent->GetWidth() - 1));
  const int y = std::clamp(ParentY(args), 0, std::max(0, parent->GetHeight() - 1));
  SetPosition(GetRect().x + x - m_grabX, GetRect().y + y - m_grabY);
  m_grabX = x;
  m_grabY = y;
  WidgetEventArgs dragArgs(this);
  OnDragging(dragArgs);
}

void Window::OnMouseUp(MouseEventArgs& args) {
  const auto alive = AliveToken();
  Widget::OnMouseUp(args);
  if (!*alive || !m_dragging || args.button != kMouseLeft)
    return;
  m_dragging = false;
  WidgetEventArgs dragArgs(this);
  OnDragFinished(dragArgs);
}

void Window::OnDragStarted(WidgetEventArgs& args) { LaunchEvent(EventDragStarted, args); }
void Window::OnDragging(WidgetEventArgs& args) { LaunchEvent(EventDragging, args); }
void Window::OnDragFinished(WidgetEventArgs& args) { LaunchEvent(EventDragFinished, args); }

} // namespace GUI
