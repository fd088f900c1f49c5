/*
 * Draws and advances the application's cursor animation, with isShown checking each pointer before
 * the other two methods use it.
 */
#include "gfx/aApplicationCursor.h"

#include "gfx/a_anim.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"

bool aApplicationCursor::isShown() const {
  return g_application && g_application->getCursorAnim() && g_application->getInputServer();
}

void aApplicationCursor::draw() {
  if (!isShown())
    return;
  const aInputServer& input = *g_application->getInputServer();
  int x = 0, y = 0;
  input.getMousePos(x, y);
  // With the mouse at (100, 50) and a hot spot of (4, 2), the animation is drawn at (96, 48).
  g_application->getCursorAnim()->draw(
      aVector2{static_cast<float>(x - input.getCursorHotX()), static_cast<float>(y - input.getCursorHotY())},
      0xFFFFFFFF, nullptr, 0.f, nullptr);
}

void aApplicationCursor::advance(float seconds) {
  if (isShown())
    g_application->getCursorAnim()->update(seconds);
}
