#pragma once
// A position inside a document larger than its page, shown by a thumb that the player drags
// and two arrows. The parts are child widgets named after the scroll bar with the suffixes
// "_auto_thumb", "_auto_incbtn" and "_auto_decbtn", found in Initialize.
#include "gui/PartBinding.h"
#include "gui/Widget.h"

namespace GUI {

// The thumb drag that scroll bars and sliders share. Coordinates run along the widget's
// axis (y when vertical, x otherwise) and are relative to the thumb.
class ThumbDrag {
public:
  // The thumb's offset along the axis after a move of delta with the mouse at coordinate,
  // or -1 when the move is ignored: the thumb follows the mouse only from the grab point
  // on, and stays inside 0..track.
  static int NextOffset(int offset, int track, int coordinate, int anchor, int delta);

  // Left button only. True when a drag began.
  bool Begin(const MouseEventArgs& args, bool vertical);
  // Left button only. True when a drag ended.
  bool End(const MouseEventArgs& args);
  // Moves the thumb of a composite of that length; false when nothing moved.
  bool Move(const MouseEventArgs& args, Widget& thumb, int compositeLength, bool vertical);
  bool IsTracking() const { return m_tracking; }

  // Along the axis: a widget's length and offset, and moving it to an offset.
  static int Length(const Widget& widget, bool vertical) { return vertical ? widget.GetHeight() : widget.GetWidth(); }
  static int Offset(const Widget& widget, bool vertical) { return vertical ? widget.GetRect().y : widget.GetRect().x; }
  static void MoveTo(Widget& widget, bool vertical, int offset);

private:
  bool m_tracking = false;
  int m_anchor = 0;
};

class Scrollbar : public Widget {
public:
  static constexpr const char* EventThumbTrackStarted = "ThumbTrackStarted";
  static constexpr const char* EventThumbTrackFinished = "ThumbTrackFinished";
  static constexpr const char* EventPositionChanged = "PositionChanged";

  explicit Scrollbar(const std::string& name);

  void EndFillProperties() override;
  std::string GetClassName() const override { return "Scrollbar"; }
  bool IsKindOf(const std::string& className) const override { return className == "Scrollbar"; }
  void Initialize() override;

  // ---- appended virtual operations ----
  virtual bool OnThumbDown(const EventArgs& args);
  virtual bool OnThumbUp(const EventArgs& args);
  virtual bool OnThumbMove(const EventArgs& args);
  // The arrows move the position by the step value, or by a tenth of the page when the
  // step value is not positive.
  virtual bool OnIncrement(const EventArgs& args);
  virtual bool OnDecrement(const EventArgs& args);
  virtual void OnThumbTrackStarted(WidgetEventArgs& args);
  virtual void OnThumbTrackFinished(WidgetEventArgs& args);
  virtual void OnPositionChanged(WidgetEventArgs& args);

  // Store the size and update the thumb, the arrows and the visibility.
  void SetPageSize(float size);
  void SetDocumentSize(float size);
  // Clamped to 0 .. document - page (0 when the document fits the page); an unchanged
  // position, or one that is not a number, fires nothing.
  void SetPosition(float position);

  float GetPageSize() const { return m_pageSize; }
  float GetDocumentSize() const { return m_documentSize; }
  float GetPosition() const { return m_position; }
  float GetStepValue() const { return m_stepValue; }
  void SetStepValue(float step) { m_stepValue = step; }
  bool IsVertical() const { return m_vertical; }
  void SetVertical(bool vertical) { m_vertical = vertical; }
  bool GetAutoHide() const { return m_autoHide; }
  void SetAutoHide(bool autoHide) { m_autoHide = autoHide; }
  bool GetStretch() const { return m_stretch; }
  void SetStretch(bool stretch) { m_stretch = stretch; }
  bool IsTracking() const { return m_drag.IsTracking(); }
  Widget* GetThumb() const { return m_thumb; }
  Widget* GetIncrementButton() const { return m_incButton; }
  Widget* GetDecrementButton() const { return m_decButton; }

private:
  // The largest position: document - page, never below 0.
  float Range() const;
  // Bar length less thumb length.
  int Track() const;
  void UpdateGeometry();
  void PlaceThumb();
  void FirePositionChanged();

  struct Slots {
    Property vertical, stepValue, stretch, autoHide;
  } m_slots;

  Widget* m_incButton = nullptr;
  Widget* m_decButton = nullptr;
  Widget* m_thumb = nullptr;
  float m_pageSize = 0.f;
  float m_documentSize = 0.f;
  float m_position = 0.f;
  float m_stepValue = 0.f;
  bool m_vertical = false;
  bool m_autoHide = false;
  bool m_stretch = true;
  ThumbDrag m_drag;
  PartBindings m_bindings;
};

} // namespace GUI
