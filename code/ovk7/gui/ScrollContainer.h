#pragma once
// A widget whose content, larger than the widget, is scrolled by a horizontal and a
// vertical scroll bar: child widgets named after the container with the suffixes
// "_auto_hscroll" and "_auto_vscroll", found in Initialize. The base of list boxes.
#include "gui/PartBinding.h"
#include "gui/Widget.h"

namespace GUI {

class Scrollbar;

class ScrollContainer : public Widget {
public:
  static constexpr const char* EventPositionChanged = "PositionChanged";

  explicit ScrollContainer(const std::string& name);

  std::string GetClassName() const override { return "ScrollContainer"; }
  bool IsKindOf(const std::string& className) const override { return className == "ScrollContainer"; }
  void Initialize() override;
  // The bars' pages follow the widget's size.
  void OnSized(WidgetEventArgs& args) override;

  // ---- appended virtual operations ----
  // Take the sending bar's position as the scroll position; false while the container
  // itself moves the bars.
  virtual bool OnHorzScroll(const EventArgs& args);
  virtual bool OnVertScroll(const EventArgs& args);
  virtual void OnPositionChanged(WidgetEventArgs& args);

  // Clamped to 0 .. content - widget size on each axis; moves the bars and fires
  // "PositionChanged" when the position changed.
  void SetScrollPosition(float x, float y);
  // The size of the content; the bars' documents follow it.
  void SetContentSize(float width, float height);
  float GetScrollX() const { return m_scrollX; }
  float GetScrollY() const { return m_scrollY; }
  float GetContentWidth() const { return m_contentWidth; }
  float GetContentHeight() const { return m_contentHeight; }
  Scrollbar* GetHorzScrollbar() const { return m_horzBar; }
  Scrollbar* GetVertScrollbar() const { return m_vertBar; }

private:
  bool TakeBarPosition(const EventArgs& args, float& scroll);

  Scrollbar* m_horzBar = nullptr;
  Scrollbar* m_vertBar = nullptr;
  float m_contentWidth = 0.f;
  float m_contentHeight = 0.f;
  float m_scrollX = 0.f;
  float m_scrollY = 0.f;
  bool m_updating = false;
  PartBindings m_bindings;
};

} // namespace GUI
