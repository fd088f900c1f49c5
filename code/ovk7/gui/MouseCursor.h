#pragma once
// A GUI mouse cursor defined by a "cursor" block of a GUI script: an animated sprite with a
// hot spot, handed to the input server while it is shown.
//
// The sprite's frames (NumFrames, FrameSize, FPS, Image, ImageRect) come with the image
// manager and sprites; until then every cursor has no frames and, shown, gives the
// system arrow.
#include "gui/PropertySet.h"

#include <cstdint>

namespace GUI {

class MouseCursor : public PropertySet {
public:
  MouseCursor();

  // Reads HotSpot when it was set.
  void EndFillProperties() override;

  // On: the input server shows this cursor (the system arrow while it has no frames);
  // off: the input server's custom cursor is cleared.
  void Show(bool on);
  bool IsShown() const { return m_shown; }
  // Stores the hot spot; a shown cursor is handed to the input server again.
  void SetHotSpot(int x, int y);
  int GetHotSpotX() const { return m_hotSpotX; }
  int GetHotSpotY() const { return m_hotSpotY; }

private:
  struct Slots {
    Property numFrames, frameSize, fps, image, imageRect, hotSpot;
  };
  Slots m_slots;
  std::int32_t m_hotSpotX = 0;
  std::int32_t m_hotSpotY = 0;
  bool m_shown = false;
};

} // namespace GUI
