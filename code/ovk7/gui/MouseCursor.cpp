#include "gui/MouseCursor.h"

#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_types.h"

#include <utility>

namespace GUI {

namespace {

aInputServer* inputServer() { return g_application ? g_application->getInputServer() : nullptr; }

} // namespace

MouseCursor::MouseCursor() {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"NumFrames", &Slots::numFrames}, {"FrameSize", &Slots::frameSize}, {"FPS", &Slots::fps},
      {"Image", &Slots::image},         {"ImageRect", &Slots::imageRect}, {"HotSpot", &Slots::hotSpot},
  };
  for (const auto& [name, slot] : kProperties)
    AddProperty(name, &(m_slots.*slot));
}

void MouseCursor::EndFillProperties() {
  if (m_slots.hotSpot.IsChanged()) {
    float x = 0.f, y = 0.f;
    m_slots.hotSpot.AsFloat2(x, y);
    // Bounded before the conversion: a float beyond the int range has no int value.
    SetHotSpot(static_cast<int>(a_clampFloat(x, -32768.f, 32767.f)),
               static_cast<int>(a_clampFloat(y, -32768.f, 32767.f)));
  }
}

void MouseCursor::Show(bool on) {
  m_shown = on;
  aInputServer* input = inputServer();
  if (!input)
    return;
  if (on)
    input->setSystemCursor(platform::SystemCursor::Arrow);
  else
    input->setCursorImage(nullptr, 0, 0);
}

void MouseCursor::SetHotSpot(int x, int y) {
  m_hotSpotX = x;
  m_hotSpotY = y;
  if (m_shown)
    Show(true);
}

} // namespace GUI
