#pragma once
// The rotation of an image widget: an angle in degrees from "RotAngle" and an optional
// centre from "RotCenter"; without a centre the drawing helpers use their own default.
#include "gfx/a_image.h"
#include "gui/PropertySet.h"

namespace GUI {

struct Rotation {
  float degrees = 0.f;
  aVector2 centre{0.f, 0.f};
  bool centreSet = false;

  // Takes the properties that changed.
  void Read(const Property& angle, const Property& centreSlot) {
    if (angle.IsChanged())
      degrees = angle.AsFloat();
    if (centreSlot.IsChanged()) {
      centreSlot.AsFloat2(centre.x, centre.y);
      centreSet = true;
    }
  }
  float Radians() const { return degrees * 3.1415927f / 180.f; }
  const aVector2* Centre() const { return centreSet ? &centre : nullptr; }
};

} // namespace GUI
