#pragma once
// A position from 0 to 1 shown by a thumb the player drags, stepped by two arrows. The
// parts are child widgets named after the slider with the suffixes "_auto_thumb",
// "_auto_incbtn" and "_auto_decbtn", found in Initialize.
#include "gui/PartBinding.h"
#include "gui/Scrollbar.h"

namespace GUI {

class Slider : public Widget {
public:
  static constexpr const char* EventThumbTrackStarted = "ThumbTrackStarted";
  static constexpr const char* EventThumbTrackFinished = "ThumbTrackFinished";
  static constexpr const char* EventPositionChanged = "PositionChanged";

  explicit Slider(const std::string& name);

  void EndFillProperties() override;
  std::string GetClassName() const override { return "Slider"; }
  bool IsKindOf(const std::string& className) const override { return className == "Slider"; }
  void Initialize() override;

  // ---- appended virtual operations ----
  virtual bool OnThumbDown(const EventArgs& args);
  virtual bool OnThumbUp(const EventArgs& args);
  virtual bool OnThumbMove(const EventArgs& args);
  // The position plus or minus the step value.
  virtual bool OnIncrement(const EventArgs& args);
  virtual bool OnDecrement(const EventArgs& args);
  virtual void OnThumbTrackStarted(WidgetEventArgs& args);
  virtual void OnThumbTrackFinished(WidgetEventArgs& args);
  virtual void OnPositionChanged(WidgetEventArgs& args);

  // Clamped to 0..1 (a position that is not a number is kept); "PositionChanged" fires
  // every time, also for the current position.
  void SetPosition(float position);
  float GetPosition() const { return m_position; }
  float GetStepValue() const { return m_stepValue; }
  void SetStepValue(float step) { m_stepValue = step; }
  bool IsVertical() const { return m_vertical; }
  void SetVertical(bool vertical) { m_vertical = vertical; }
  bool IsTracking() const { return m_drag.IsTracking(); }
  Widget* GetThumb() const { return m_thumb; }

private:
  int Track() const;

  struct Slots {
    Property vertical, stepValue;
  } m_slots;

  Widget* m_incButton = nullptr;
  Widget* m_decButton = nullptr;
  Widget* m_thumb = nullptr;
  bool m_vertical = false;
  float m_position = 0.f;
  float m_stepValue = 0.1f;
  ThumbDrag m_drag;
  PartBindings m_bindings;
};

} // namespace GUI
