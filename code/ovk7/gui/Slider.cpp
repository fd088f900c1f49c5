#include "gui/Slider.h"

#include <algorithm>
#include <cmath>

namespace GUI {

Slider::Slider(const std::string& name) : ThumbWidget(name, 0.1f, false) {}

bool Slider::OnIncrement(const EventArgs&) {
  SetPosition(m_position + m_stepValue);
  return true;
}

bool Slider::OnDecrement(const EventArgs&) {
  SetPosition(m_position - m_stepValue);
  return true;
}

void Slider::SetPosition(float position) {
  // A position that is not a number (a damaged volume, a script's "nan" step) keeps the
  // slider where it is.
  if (position != m_position && !std::isnan(position)) {
    m_position = std::clamp(position, 0.f, 1.f);
    if (m_thumb)
      ThumbDrag::MoveTo(*m_thumb, m_vertical, static_cast<int>(Track() * m_position));
  }
  FirePositionChanged();
}

float Slider::PositionAt(int offset, int track) const { return static_cast<float>(offset) / track; }

} // namespace GUI
