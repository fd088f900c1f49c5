/*
 * Answers questions about the primary display through SDL, converting SDL's modes into the
 * engine's own DisplayMode. The mode queries need the video subsystem, so startVideo comes before
 * them. Failures come back as false or an empty result, with the reason left to videoError.
 */
#include "platform/Display.h"

#include <SDL.h>

namespace platform {
namespace {

ModeFormat modeFormat(Uint32 format) {
  switch (format) {
  case SDL_PIXELFORMAT_RGB565:
    return ModeFormat::R5G6B5;
  // These two 32-bit layouts place red, green and blue alike and differ only in whether the top
  // byte holds alpha.
  case SDL_PIXELFORMAT_RGB888:
  case SDL_PIXELFORMAT_ARGB8888:
    return ModeFormat::X8R8G8B8;
  default:
    return ModeFormat::Other;
  }
}

DisplayMode toMode(const SDL_DisplayMode& mode, int index) {
  DisplayMode result;
  result.index = index;
  result.width = mode.w;
  result.height = mode.h;
  result.refreshHz = mode.refresh_rate;
  result.format = modeFormat(mode.format);
  result.formatNumber = static_cast<int>(mode.format);
  return result;
}

} // namespace

bool startVideo() { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }

void stopVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

std::vector<DisplayMode> displayModes() {
  std::vector<DisplayMode> modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    // Some drivers list a placeholder mode of no size; it cannot be shown.
    if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
      modes.push_back(toMode(mode, i));
  }
  return modes;
}

bool desktopMode(DisplayMode& out) {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
    return false;
  out = toMode(mode, -1);
  return true;
}

std::string videoDriverName() {
  const char* name = SDL_GetCurrentVideoDriver();
  // SDL returns null while no video driver is initialised, and a std::string must not be built
  // from null.
  return name ? name : "";
}

void videoLibraryVersion(unsigned& major, unsigned& minor, unsigned& patch) {
  SDL_version linked{};
  // Asks the library loaded at run time, which can differ from the headers compiled against.
  SDL_GetVersion(&linked);
  major = linked.major;
  minor = linked.minor;
  patch = linked.patch;
}

std::string videoError() { return SDL_GetError(); }

} // namespace platform
