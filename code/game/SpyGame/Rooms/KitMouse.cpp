/*
 * Passes on the mouse buttons and cursor position as the input server reports them, looking the
 * server up at each call and storing nothing between calls.
 */
#include "game/SpyGame/Rooms/KitMouse.h"

#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"

namespace {

const aInputServer* Input() { return g_application ? g_application->getInputServer() : nullptr; }

} // namespace

int GetMouseButtonState(int button) {
  const aInputServer* input = Input();
  return input ? input->getMouseButtonState(button) : A_KEY_UP;
}

bool GetMousePosition(int& x, int& y) {
  x = 0;
  y = 0;
  const aInputServer* input = Input();
  if (!input)
    return false;
  input->getMousePos(x, y);
  return true;
}
