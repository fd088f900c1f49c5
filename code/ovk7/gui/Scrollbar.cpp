#include "gui/Scrollbar.h"

#include "kernel/a_log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GUI {

// ---- ThumbDrag ----

int ThumbDrag::NextOffset(int offset, int track, int coordinate, int anchor, int delta) {
  if (delta < 0) {
    if (coordinate > anchor || offset < 1)
      return -1;
    return std::max(offset + delta, 0);
  }
  if (delta < 1 || coordinate < anchor || offset >= track)
    return -1;
  return std::min(offset + delta, track);
}

bool ThumbDrag::Begin(const MouseEventArgs& args, bool vertical) {
  if (args.button != kMouseLeft)
    return false;
  m_tracking = true;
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

// ---- Scrollbar ----

Scrollbar::Scrollbar(const std::string& name) : Widget(name) {
  AddProperty("Vertical", &m_slots.vertical);
  AddProperty("StepValue", &m_slots.stepValue);
  AddProperty("Stretch", &m_slots.stretch);
  AddProperty("AutoHide", &m_slots.autoHide);
  AddEvent(EventThumbTrackStarted);
  AddEvent(EventThumbTrackFinished);
  AddEvent(EventPositionChanged);
}

void Scrollbar::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.stretch.IsChanged())
    m_stretch = m_slots.stretch.AsBool();
  if (m_slots.autoHide.IsChanged())
    m_autoHide = m_slots.autoHide.AsBool();
  if (m_slots.vertical.IsChanged())
    m_vertical = m_slots.vertical.AsBool();
  if (m_slots.stepValue.IsChanged())
    m_stepValue = m_slots.stepValue.AsFloat();
}

void Scrollbar::Initialize() {
  Widget::Initialize();
  m_thumb = FindChild(GetName() + "_auto_thumb", true);
  m_incButton = FindChild(GetName() + "_auto_incbtn", true);
  m_decButton = FindChild(GetName() + "_auto_decbtn", true);
  if (m_thumb) {
    m_thumb->SetClipByParent(false);
    m_bindings.Bind(m_thumb, EventMouseDown, this, &Scrollbar::OnThumbDown);
    m_bindings.Bind(m_thumb, EventMouseUp, this, &Scrollbar::OnThumbUp);
    m_bindings.Bind(m_thumb, EventMouseMove, this, &Scrollbar::OnThumbMove);
  } else {
    a_log("Scrollbar::Initialize - Thumb for scrollbar '%s' not found", GetName().c_str());
  }
  for (Widget* arrow : {m_incButton, m_decButton})
    if (arrow)
      arrow->SetClipByParent(false);
  m_bindings.Bind(m_incButton, EventClick, this, &Scrollbar::OnIncrement);
  m_bindings.Bind(m_decButton, EventClick, this, &Scrollbar::OnDecrement);
}

bool Scrollbar::OnThumbDown(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (mouse && m_drag.Begin(*mouse, m_vertical)) {
    WidgetEventArgs started(this);
    OnThumbTrackStarted(started);
  }
  return true;
}

bool Scrollbar::OnThumbUp(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (mouse && m_drag.End(*mouse)) {
    WidgetEventArgs finished(this);
    OnThumbTrackFinished(finished);
  }
  return true;
}

bool Scrollbar::OnThumbMove(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (!mouse || !m_thumb || !m_drag.Move(*mouse, *m_thumb, ThumbDrag::Length(*this, m_vertical), m_vertical))
    return true;
  const int track = Track();
  m_position = track > 0 ? Range() * ThumbDrag::Offset(*m_thumb, m_vertical) / track : 0.f;
  FirePositionChanged();
  return true;
}

bool Scrollbar::OnIncrement(const EventArgs&) {
  SetPosition(m_position + (m_stepValue > 0.f ? m_stepValue : m_pageSize / 10.f));
  return true;
}

bool Scrollbar::OnDecrement(const EventArgs&) {
  SetPosition(m_position - (m_stepValue > 0.f ? m_stepValue : m_pageSize / 10.f));
  return true;
}

void Scrollbar::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackStarted, args); }
void Scrollbar::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackFinished, args); }
void Scrollbar::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

void Scrollbar::SetPageSize(float size) {
  m_pageSize = size;
  UpdateGeometry();
}

void Scrollbar::SetDocumentSize(float size) {
  m_documentSize = size;
  UpdateGeometry();
}

void Scrollbar::SetPosition(float position) {
  if (std::isnan(position))
    return; // not a place in the document: the bar stays where it is
  const float clamped = std::clamp(position, 0.f, Range());
  if (clamped == m_position)
    return;
  m_position = clamped;
  PlaceThumb();
  FirePositionChanged();
}

float Scrollbar::Range() const { return std::max(m_documentSize - m_pageSize, 0.f); }

int Scrollbar::Track() const {
  return m_thumb ? ThumbDrag::Length(*this, m_vertical) - ThumbDrag::Length(*m_thumb, m_vertical) : 0;
}

void Scrollbar::UpdateGeometry() {
  if (m_thumb)
    ThumbDrag::MoveTo(*m_thumb, m_vertical, 0);
  float ratio = 0.f;
  if (m_pageSize > 0.f)
    ratio = m_documentSize / m_pageSize;
  else if (m_documentSize > 0.f)
    ratio = std::numeric_limits<float>::infinity();
  if (ratio > 1.f) {
    if (m_thumb) {
      if (m_stretch) {
        const int length = static_cast<int>(ThumbDrag::Length(*this, m_vertical) / ratio);
        m_vertical ? m_thumb->SetHeight(length) : m_thumb->SetWidth(length);
      }
      m_thumb->SetVisible(true);
    }
    for (Widget* arrow : {m_incButton, m_decButton})
      if (arrow)
        arrow->SetEnabled(true);
    SetVisible(true);
  } else if (m_autoHide) {
    SetVisible(false);
  } else if (m_thumb) {
    if (m_stretch) {
      m_vertical ? m_thumb->SetHeight(GetHeight()) : m_thumb->SetWidth(GetWidth());
    } else {
      m_thumb->SetVisible(false);
      for (Widget* arrow : {m_incButton, m_decButton})
        if (arrow)
          arrow->SetEnabled(false);
    }
  }
  // The thumb shows the stored position in the new geometry; a position the new document
  // no longer reaches is pulled back and reported.
  const float clamped = std::min(m_position, Range());
  if (clamped != m_position) {
    m_position = clamped;
    PlaceThumb();
    FirePositionChanged();
  } else {
    PlaceThumb();
  }
}

void Scrollbar::PlaceThumb() {
  if (!m_thumb)
    return;
  const float range = Range();
  // A document that fits its page has nowhere to scroll: the thumb stays at the start.
  const int offset = range > 0.f ? static_cast<int>(m_position / range * Track()) : 0;
  ThumbDrag::MoveTo(*m_thumb, m_vertical, offset);
}

void Scrollbar::FirePositionChanged() {
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

} // namespace GUI
