/*
 * Converts between a position in a document and the offset of a thumb on its track. A change of
 * page or document size runs UpdateGeometry, which adapts the thumb, arrows and visibility and
 * then pulls the position into the new range. SetPosition clamps, stores, moves the thumb and only
 * then fires, so handlers see the finished state.
 */
#include "gui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GUI {

Scrollbar::Scrollbar(const std::string& name) : ThumbWidget(name, 0.f, true) {
  AddProperty("Stretch", &m_slots.stretch);
  AddProperty("AutoHide", &m_slots.autoHide);
}

void Scrollbar::EndFillProperties() {
  ThumbWidget::EndFillProperties();
  if (m_slots.stretch.IsChanged())
    m_stretch = m_slots.stretch.AsBool();
  if (m_slots.autoHide.IsChanged())
    m_autoHide = m_slots.autoHide.AsBool();
}

bool Scrollbar::OnIncrement(const EventArgs&) {
  // Without a step value a page of 200 moves by 20. SetPosition clamps the sum, so at the end of
  // the document nothing fires.
  SetPosition(m_position + (m_stepValue > 0.f ? m_stepValue : m_pageSize / 10.f));
  return true;
}

bool Scrollbar::OnDecrement(const EventArgs&) {
  SetPosition(m_position - (m_stepValue > 0.f ? m_stepValue : m_pageSize / 10.f));
  return true;
}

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

// The product is a float, so no fraction is lost: range 300, offset 25 and track 100 give 75. The
// track must not be 0.
float Scrollbar::PositionAt(int offset, int track) const { return Range() * offset / track; }

void Scrollbar::UpdateGeometry() {
  if (m_thumb)
    ThumbDrag::MoveTo(*m_thumb, m_vertical, 0);
  // Above 1 there is something to scroll. A page of 0 with content counts as infinitely small,
  // which makes a stretching thumb 0 long; with both at 0 the ratio stays 0.
  float ratio = 0.f;
  if (m_pageSize > 0.f)
    ratio = m_documentSize / m_pageSize;
  else if (m_documentSize > 0.f)
    ratio = std::numeric_limits<float>::infinity();
  if (ratio > 1.f) {
    if (m_thumb) {
      if (m_stretch) {
        // A bar length of 200 with document 1000 and page 250 has ratio 4 and a thumb of 50.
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
    // Nothing to scroll, but the bar is not hidden: a stretching thumb fills it, a fixed one
    // disappears and the arrows are disabled.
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
  // With page 200 and position 300, a document shrinking from 500 to 250 leaves a range of 50, so
  // the position becomes 50.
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
  // The reverse of PositionAt: position 75 in range 300 on a track of 100 gives offset 25, with
  // any fraction cut off.
  const float range = Range();
  // A document that fits its page has nowhere to scroll: the thumb stays at the start.
  const int offset = range > 0.f ? static_cast<int>(m_position / range * Track()) : 0;
  ThumbDrag::MoveTo(*m_thumb, m_vertical, offset);
}

} // namespace GUI
