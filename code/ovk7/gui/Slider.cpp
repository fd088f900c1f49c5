#include "gui/Slider.h"

#include "kernel/a_log.h"

#include <algorithm>
#include <cmath>

namespace GUI {

Slider::Slider(const std::string& name) : Widget(name) {
  AddProperty("Vertical", &m_slots.vertical);
  AddProperty("StepValue", &m_slots.stepValue);
  AddEvent(EventThumbTrackStarted);
  AddEvent(EventThumbTrackFinished);
  AddEvent(EventPositionChanged);
}

void Slider::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.vertical.IsChanged())
    m_vertical = m_slots.vertical.AsBool();
  if (m_slots.stepValue.IsChanged())
    m_stepValue = m_slots.stepValue.AsFloat();
}

void Slider::Initialize() {
  Widget::Initialize();
  m_thumb = FindChild(GetName() + "_auto_thumb", true);
  m_incButton = FindChild(GetName() + "_auto_incbtn", true);
  m_decButton = FindChild(GetName() + "_auto_decbtn", true);
  if (m_thumb) {
    m_bindings.Bind(m_thumb, EventMouseDown, this, &Slider::OnThumbDown);
    m_bindings.Bind(m_thumb, EventMouseUp, this, &Slider::OnThumbUp);
    m_bindings.Bind(m_thumb, EventMouseMove, this, &Slider::OnThumbMove);
  } else {
    a_log("Slider::Initialize - Thumb for slider '%s' not found", GetName().c_str());
  }
  m_bindings.Bind(m_incButton, EventClick, this, &Slider::OnIncrement);
  m_bindings.Bind(m_decButton, EventClick, this, &Slider::OnDecrement);
}

bool Slider::OnThumbDown(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (mouse && m_drag.Begin(*mouse, m_vertical)) {
    WidgetEventArgs started(this);
    OnThumbTrackStarted(started);
  }
  return true;
}

bool Slider::OnThumbUp(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (mouse && m_drag.End(*mouse)) {
    WidgetEventArgs finished(this);
    OnThumbTrackFinished(finished);
  }
  return true;
}

bool Slider::OnThumbMove(const EventArgs& args) {
  const auto* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (!mouse || !m_thumb || !m_drag.Move(*mouse, *m_thumb, ThumbDrag::Length(*this, m_vertical), m_vertical))
    return true;
  const int track = Track();
  m_position = track > 0 ? static_cast<float>(ThumbDrag::Offset(*m_thumb, m_vertical)) / track : 0.f;
  WidgetEventArgs changed(this);
  OnPositionChanged(changed);
  return true;
}

bool Slider::OnIncrement(const EventArgs&) {
  SetPosition(m_position + m_stepValue);
  return true;
}

bool Slider::OnDecrement(const EventArgs&) {
  SetPosition(m_position - m_stepValue);
  return true;
}

void Slider::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackStarted, args); }
void Slider::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackFinished, args); }
void Slider::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

void Slider::SetPosition(float position) {
  // A position that is not a number (a damaged volume, a script's "nan" step) keeps the
  // slider where it is.
  if (position != m_position && !std::isnan(position)) {
    m_position = std::clamp(position, 0.f, 1.f);
    if (m_thumb)
      ThumbDrag::MoveTo(*m_thumb, m_vertical, static_cast<int>(Track() * m_position));
  }
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

int Slider::Track() const {
  return m_thumb ? ThumbDrag::Length(*this, m_vertical) - ThumbDrag::Length(*m_thumb, m_vertical) : 0;
}

} // namespace GUI
