/*
 * Keeps the scroll position of a large content in step with two optional scroll bars. A bar that
 * moves reports to TakeBarPosition, which copies its position; SetScrollPosition works the other
 * way and moves the bars itself. Both end in OnPositionChanged, and m_updating keeps the second
 * way from setting off the first.
 */
#include "gui/ScrollContainer.h"

#include "gui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace GUI {

ScrollContainer::ScrollContainer(const std::string& name) : Widget(name) { AddEvent(EventPositionChanged); }

void ScrollContainer::Initialize() {
  Widget::Initialize();
  // A child of the right name but another type gives null, and the container then works without
  // that bar.
  m_horzBar = dynamic_cast<Scrollbar*>(FindChild(GetName() + "_auto_hscroll", true));
  m_vertBar = dynamic_cast<Scrollbar*>(FindChild(GetName() + "_auto_vscroll", true));
  for (Scrollbar* bar : {m_horzBar, m_vertBar})
    if (bar)
      bar->SetClipByParent(false);
  m_bindings.Bind(m_horzBar, Scrollbar::EventPositionChanged, this, &ScrollContainer::OnHorzScroll);
  m_bindings.Bind(m_vertBar, Scrollbar::EventPositionChanged, this, &ScrollContainer::OnVertScroll);
}

void ScrollContainer::OnSized(WidgetEventArgs& args) {
  if (m_horzBar)
    m_horzBar->SetPageSize(static_cast<float>(GetWidth()));
  if (m_vertBar)
    m_vertBar->SetPageSize(static_cast<float>(GetHeight()));
  Widget::OnSized(args);
}

bool ScrollContainer::OnHorzScroll(const EventArgs& args) { return TakeBarPosition(args, m_scrollX); }
bool ScrollContainer::OnVertScroll(const EventArgs& args) { return TakeBarPosition(args, m_scrollY); }

bool ScrollContainer::TakeBarPosition(const EventArgs& args, float& scroll) {
  // SetScrollPosition moves the bars and each may answer with its own event; dropping those leaves
  // one event for the container instead of up to three.
  if (m_updating)
    return false;
  const auto* widgetArgs = dynamic_cast<const WidgetEventArgs*>(&args);
  const auto* bar = widgetArgs ? dynamic_cast<const Scrollbar*>(widgetArgs->widget) : nullptr;
  if (bar)
    scroll = bar->GetPosition();
  WidgetEventArgs changed(this);
  OnPositionChanged(changed);
  return true;
}

void ScrollContainer::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

void ScrollContainer::SetScrollPosition(float x, float y) {
  // A coordinate that is not a number keeps the current one.
  if (std::isnan(x))
    x = m_scrollX;
  if (std::isnan(y))
    y = m_scrollY;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires: content 80 in a widget of 200 leaves only position 0.
  x = std::clamp(x, 0.f, std::max(m_contentWidth - GetWidth(), 0.f));
  y = std::clamp(y, 0.f, std::max(m_contentHeight - GetHeight(), 0.f));
  if (x == m_scrollX && y == m_scrollY)
    return;
  m_updating = true;
  if (m_horzBar)
    m_horzBar->SetPosition(x);
  if (m_vertBar)
    m_vertBar->SetPosition(y);
  m_scrollX = x;
  m_scrollY = y;
  // Cleared before the event, so that a handler may move a bar again and be heard.
  m_updating = false;
  WidgetEventArgs changed(this);
  OnPositionChanged(changed);
}

void ScrollContainer::SetContentSize(float width, float height) {
  m_contentWidth = width;
  m_contentHeight = height;
  // A smaller document can pull the bar's position back; m_updating is false here, so that event
  // reaches TakeBarPosition and the container follows.
  if (m_horzBar)
    m_horzBar->SetDocumentSize(width);
  if (m_vertBar)
    m_vertBar->SetDocumentSize(height);
}

} // namespace GUI
