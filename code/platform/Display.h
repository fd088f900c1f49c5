#pragma once
// What the display offers: its modes, its current mode and the desktop's work area.
#include "platform/Window.h"

#include <string>
#include <vector>

namespace platform {

// The pixel layouts the engine tells apart; every other layout is Other.
enum class ModeFormat { R5G6B5, X8R8G8B8, Other };

struct DisplayMode {
  int index = -1; // position in displayModes(); -1 for a mode that is not in the list
  int width = 0;
  int height = 0;
  int refreshHz = 0; // 0 when the system does not know it
  ModeFormat format = ModeFormat::Other;
  int formatNumber = 0; // the system's own code, for log lines
};

// Starts and stops the video system; counted, so each start needs one stop.
bool startVideo();
void stopVideo();

// The modes of the primary display in the order the system lists them; empty on failure.
std::vector<DisplayMode> displayModes();
// The mode the desktop runs in; false when it cannot be read.
bool desktopMode(DisplayMode& out);
// The name of the video driver in use ("x11", "wayland", "offscreen"), "" before startVideo.
std::string videoDriverName();
// The version of the video library linked in: major, minor, patch.
void videoLibraryVersion(unsigned& major, unsigned& minor, unsigned& patch);
// The last video error, for log lines.
std::string videoError();

} // namespace platform
