#pragma once
// What the engine asks of the desktop around the game window: its work area, the screen
// saver and the system cursor. The render device (RenderDevice.h) owns the one game window.

namespace platform {

// The cursors the system draws when the game draws none of its own.
enum class SystemCursor { Arrow, IBeam, Wait, Crosshair, Hand, SizeAll, No };

struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where a picture of the given size shows in an area when scaled uniformly to fit it and
// centred (halves rounded towards zero), in the area's pixels: the bars left over are black.
// All zero when either size is empty.
ScreenArea letterbox(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// The part of the main display that windows may cover (without panels and docks);
// all zero when no display can be reached.
ScreenArea desktopWorkArea();

// While not allowed, the screen saver and display power-off stay away.
void setScreenSaverAllowed(bool allowed);

// Shows the system cursor of that kind over the game window, or hides it.
void showSystemCursor(bool visible, SystemCursor cursor);

} // namespace platform
