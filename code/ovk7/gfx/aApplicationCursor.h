#pragma once
// The custom mouse cursor as the graphics server draws it: the application's cursor
// animation, shown while it exists and an input server reads the mouse, at the mouse
// position less the input server's hot spot.
#include "gfx/aGraphServer.h"

class aApplicationCursor final : public aCursorPainter {
public:
  bool isShown() const override;
  void draw() override;
  void advance(float seconds) override;
};
