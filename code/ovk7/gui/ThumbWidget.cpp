/*
 * Turns mouse drags on a child thumb into a position value, for controls that move a thumb along
 * one axis. ThumbDrag holds the grab point and computes the clamped offsets; ThumbWidget finds its
 * parts by name in Initialize, binds their mouse events to its handlers, and after each accepted
 * move asks the derived class what position the new offset stands for. Both classes work along the
 * axis chosen by the vertical flag, which is passed into every drag call.
 */
#include "gui/ThumbWidget.h"

#include "kernel/a_log.h"

#include <algorithm>
#include <cctype>

namespace GUI {

// ---- ThumbDrag ----

int ThumbDrag::NextOffset(int offset, int track, int coordinate, int anchor, int delta) {
  // Backward moves wait until the pointer has come back to the grab point, so a thumb stopped at
  // the far end does not run ahead of the mouse. With offset 3 and delta -5 the result is 0, not
  // -2, which would read as an ignored move.
  if (delta < 0) {
    if (coordinate > anchor || offset < 1)
      return -1;
    return std::max(offset + delta, 0);
  }
  // The mirror case: offset 95 on a track of 100 with delta 10 stops at 100. A delta of 0 is
  // ignored as well.
  if (delta < 1 || coordinate < anchor || offset >= track)
    return -1;
  return std::min(offset + delta, track);
}

bool ThumbDrag::Begin(const MouseEventArgs& args, bool vertical) {
  if (args.button != kMouseLeft)
    return false;
  m_tracking = true;
  // The grab point is relative to the thumb, so it stays valid while the thumb itself moves.
  m_anchor = vertical ? args.y : args.x;
  return true;
}

bool ThumbDrag::End(const MouseEventArgs& args) {
  if (args.button != kMouseLeft)
    return false;
  m_tracking = false;
  return true;
}

bool ThumbDrag::Move(const MouseEventArgs& args, Widget& thumb, int compositeLength, bool vertical) {
  if (!m_tracking)
    return false;
  // The offset can run over the composite's length less the thumb's: a thumb of 20 in a composite
  // of 100 has a track of 80.
  const int track = compositeLength - Length(thumb, vertical);
  const int offset =
      NextOffset(Offset(thumb, vertical), track, vertical ? args.y : args.x, m_anchor, vertical ? args.dy : args.dx);
  if (offset < 0)
    return false;
  MoveTo(thumb, vertical, offset);
  return true;
}

void ThumbDrag::MoveTo(Widget& widget, bool vertical, int offset) {
  const aRect& rect = widget.GetRect();
  if (vertical)
    widget.SetPosition(rect.x, offset);
  else
    widget.SetPosition(offset, rect.y);
}

// ---- ThumbWidget ----

ThumbWidget::ThumbWidget(const std::string& name, float stepValue, bool unclipParts)
    : Widget(name), m_stepValue(stepValue), m_unclipParts(unclipParts) {
  AddProperty("Vertical", &m_slots.vertical);
  AddProperty("StepValue", &m_slots.stepValue);
  AddEvent(EventThumbTrackStarted);
  AddEvent(EventThumbTrackFinished);
  AddEvent(EventPositionChanged);
}

void ThumbWidget::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.vertical.IsChanged())
    m_vertical = m_slots.vertical.AsBool();
  if (m_slots.stepValue.IsChanged())
    m_stepValue = m_slots.stepValue.AsFloat();
}

void ThumbWidget::Initialize() {
  Widget::Initialize();
  m_thumb = FindChild(GetName() + "_auto_thumb", true);
  m_incButton = FindChild(GetName() + "_auto_incbtn", true);
  m_decButton = FindChild(GetName() + "_auto_decbtn", true);
  if (m_thumb) {
    m_bindings.Bind(m_thumb, EventMouseDown, this, &ThumbWidget::OnThumbDown);
    m_bindings.Bind(m_thumb, EventMouseUp, this, &ThumbWidget::OnThumbUp);
    m_bindings.Bind(m_thumb, EventMouseMove, this, &ThumbWidget::OnThumbMove);
  } else {
    const std::string kind = GetClassName();
    std::string lower = kind;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    a_log("%s::Initialize - Thumb for %s '%s' not found", kind.c_str(), lower.c_str(), GetName().c_str());
  }
  // Runs after the lookup, and for whichever parts were found, since a control may lack some of
  // them.
  if (m_unclipParts)
    for (Widget* part : {m_thumb, m_incButton, m_decButton})
      if (part)
        part->SetClipByParent(false);
  m_bindings.Bind(m_incButton, EventClick, this, &ThumbWidget::OnIncrement);
  m_bindings.Bind(m_decButton, EventClick, this, &ThumbWidget::OnDecrement);
}

bool ThumbWidget::OnThumbDown(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (mouse && m_drag.Begin(*mouse, m_vertical)) {
    WidgetEventArgs started(this);
    OnThumbTrackStarted(started);
  }
  return true;
}

bool ThumbWidget::OnThumbUp(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (mouse && m_drag.End(*mouse)) {
    WidgetEventArgs finished(this);
    OnThumbTrackFinished(finished);
  }
  return true;
}

bool ThumbWidget::OnThumbMove(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (!mouse || !m_thumb || !m_drag.Move(*mouse, *m_thumb, ThumbDrag::Length(*this, m_vertical), m_vertical))
    return true;
  const int track = Track();
  // PositionAt needs a track longer than 0, so a thumb that fills its widget reports position 0
  // instead.
  m_position = track > 0 ? PositionAt(ThumbDrag::Offset(*m_thumb, m_vertical), track) : 0.f;
  FirePositionChanged();
  return true;
}

void ThumbWidget::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackStarted, args); }
void ThumbWidget::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackFinished, args); }
void ThumbWidget::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

int ThumbWidget::Track() const {
  return m_thumb ? ThumbDrag::Length(*this, m_vertical) - ThumbDrag::Length(*m_thumb, m_vertical) : 0;
}

void ThumbWidget::FirePositionChanged() {
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

} // namespace GUI
