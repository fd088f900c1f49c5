#pragma once
// A position inside a document larger than its page, shown by a thumb that the player drags
// and two arrows (see ThumbWidget).
#include "gui/ThumbWidget.h"

namespace GUI {

class Scrollbar : public ThumbWidget {
public:
  explicit Scrollbar(const std::string& name);

  // After the widget's own properties and Vertical, StepValue: Stretch, AutoHide.
  void EndFillProperties() override;
  std::string GetClassName() const override { return "Scrollbar"; }
  bool IsKindOf(const std::string& className) const override { return className == "Scrollbar"; }

  // The arrows move the position by the step value, or by a tenth of the page when the
  // step value is not positive.
  bool OnIncrement(const EventArgs& args) override;
  bool OnDecrement(const EventArgs& args) override;

  // Store the size and update the thumb, the arrows and the visibility.
  void SetPageSize(float size);
  void SetDocumentSize(float size);
  // Clamped to 0 .. document - page (0 when the document fits the page); an unchanged
  // position, or one that is not a number, fires nothing.
  void SetPosition(float position);

  float GetPageSize() const { return m_pageSize; }
  float GetDocumentSize() const { return m_documentSize; }
  bool GetAutoHide() const { return m_autoHide; }
  void SetAutoHide(bool autoHide) { m_autoHide = autoHide; }
  bool GetStretch() const { return m_stretch; }
  void SetStretch(bool stretch) { m_stretch = stretch; }

protected:
  // (document - page) x offset / track.
  float PositionAt(int offset, int track) const override;

private:
  // The largest position: document - page, never below 0.
  float Range() const;
  void UpdateGeometry();
  void PlaceThumb();

  struct Slots {
    Property stretch, autoHide;
  } m_slots;

  float m_pageSize = 0.f;
  float m_documentSize = 0.f;
  bool m_autoHide = false;
  bool m_stretch = true;
};

} // namespace GUI
