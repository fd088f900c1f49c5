#pragma once
// A position from 0 to 1 shown by a thumb the player drags, stepped by two arrows (see
// ThumbWidget).
#include "gui/ThumbWidget.h"

namespace GUI {

class Slider : public ThumbWidget {
public:
  explicit Slider(const std::string& name);

  std::string GetClassName() const override { return "Slider"; }
  bool IsKindOf(const std::string& className) const override { return className == "Slider"; }

  // The position plus or minus the step value.
  bool OnIncrement(const EventArgs& args) override;
  bool OnDecrement(const EventArgs& args) override;

  // Clamped to 0..1 (a position that is not a number is kept); "PositionChanged" fires
  // every time, also for the current position.
  void SetPosition(float position);

protected:
  // offset / track.
  float PositionAt(int offset, int track) const override;
};

} // namespace GUI
