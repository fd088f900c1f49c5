#pragma once
// A GUI mouse cursor defined by a "cursor" block of a GUI script: an animated sprite cut
// from an image as a grid of frames, with a hot spot, handed to the input server while it
// is shown (the graphics server draws and animates it).
#include "gfx/a_anim.h"
#include "gui/PropertySet.h"

#include <cstdint>

namespace GUI {

class MouseCursor : public PropertySet {
public:
  // More frames than this in one cursor are refused: a count read from a script must not
  // decide how much memory is taken.
  static constexpr int kMaxFrames = 1024;

  MouseCursor();

  // NumFrames (1), FPS (40) and FrameSize (1 1) are read when set, else their defaults.
  // With Image set the sprite is refilled: a grid of frames read row by row from the
  // image (from ImageRect's corner, its width limiting the columns, when set), one tick of
  // 1 / FPS seconds each. HotSpot, when set, goes through SetHotSpot.
  // An FPS of 0 or below is logged and holds the first frame, one above
  // aAnim::kMaxFramesPerSecond is logged and capped; a frame count below 1 or above
  // kMaxFrames, or a frame size that gives no whole column, is logged and leaves the
  // sprite without frames.
  void EndFillProperties() override;

  // On with frames: the input server shows this cursor's sprite at its hot spot; on
  // without frames: the system arrow; off: the input server's custom cursor is cleared.
  void Show(bool on);
  bool IsShown() const { return m_shown; }
  // Stores the hot spot; a shown cursor is handed to the input server again.
  void SetHotSpot(int x, int y);
  int GetHotSpotX() const { return m_hotSpotX; }
  int GetHotSpotY() const { return m_hotSpotY; }
  const aAnim& GetSprite() const { return m_sprite; }

private:
  struct Slots {
    Property numFrames, frameSize, fps, image, imageRect, hotSpot;
  };

  void CutFrames(int frames, float frameTime, float frameWidth, float frameHeight);

  Slots m_slots;
  // An animation, so the tick length travels with the frames to the input server.
  aAnim m_sprite;
  std::int32_t m_hotSpotX = 0;
  std::int32_t m_hotSpotY = 0;
  bool m_shown = false;
};

} // namespace GUI
