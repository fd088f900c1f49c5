#pragma once
// What scroll bars and sliders share: a position shown by a thumb that the player drags along
// one axis, and two arrows. The parts are child widgets named after the widget with the
// suffixes "_auto_thumb", "_auto_incbtn" and "_auto_decbtn", found in Initialize. Each kind
// says what position a thumb's place on its track stands for, and what an arrow does.
#include "gui/PartBinding.h"
#include "gui/Widget.h"

#include <string>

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

class ThumbWidget : public Widget {
public:
  static constexpr const char* EventThumbTrackStarted = "ThumbTrackStarted";
  static constexpr const char* EventThumbTrackFinished = "ThumbTrackFinished";
  static constexpr const char* EventPositionChanged = "PositionChanged";

  // After the widget's own properties: Vertical, StepValue.
  void EndFillProperties() override;
  // The widget's own initialisation, then the parts found and bound. Without a thumb the
  // log says "<class>::Initialize - Thumb for <class in lower case> '<name>' not found" and
  // no thumb events are bound; the arrows are still looked up.
  void Initialize() override;

  // ---- appended virtual operations ----
  // Left button only: the drag begins (ThumbTrackStarted) or ends (ThumbTrackFinished).
  virtual bool OnThumbDown(const EventArgs& args);
  virtual bool OnThumbUp(const EventArgs& args);
  // While dragging: the thumb follows the mouse along its track and the position becomes the
  // one its place stands for (PositionChanged).
  virtual bool OnThumbMove(const EventArgs& args);
  virtual bool OnIncrement(const EventArgs& args) = 0;
  virtual bool OnDecrement(const EventArgs& args) = 0;
  virtual void OnThumbTrackStarted(WidgetEventArgs& args);
  virtual void OnThumbTrackFinished(WidgetEventArgs& args);
  virtual void OnPositionChanged(WidgetEventArgs& args);

  float GetPosition() const { return m_position; }
  float GetStepValue() const { return m_stepValue; }
  void SetStepValue(float step) { m_stepValue = step; }
  bool IsVertical() const { return m_vertical; }
  void SetVertical(bool vertical) { m_vertical = vertical; }
  bool IsTracking() const { return m_drag.IsTracking(); }
  Widget* GetThumb() const { return m_thumb; }
  Widget* GetIncrementButton() const { return m_incButton; }
  Widget* GetDecrementButton() const { return m_decButton; }

protected:
  // unclipParts: the thumb and both arrows are drawn also outside the widget.
  ThumbWidget(const std::string& name, float stepValue, bool unclipParts);

  // The position the thumb's offset on a track of that length stands for (the track longer
  // than 0).
  virtual float PositionAt(int offset, int track) const = 0;
  // The widget's length less the thumb's, along the axis; 0 without a thumb.
  int Track() const;
  void FirePositionChanged();

  Widget* m_incButton = nullptr;
  Widget* m_decButton = nullptr;
  Widget* m_thumb = nullptr;
  float m_position = 0.f;
  float m_stepValue;
  bool m_vertical = false;

private:
  struct Slots {
    Property vertical, stepValue;
  } m_slots;

  bool m_unclipParts;
  ThumbDrag m_drag;
  PartBindings m_bindings;
};

} // namespace GUI
