#include "platform/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The extension in capitals, the type word the image library expects ("" when none).
std::string typeOf(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && slash > dot))
    return "";
  std::string type = fileName.substr(dot + 1);
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
  return type;
}

bool surfaceHasAlpha(const SDL_Surface& surface) {
  return SDL_ISPIXELFORMAT_ALPHA(surface.format->format) || SDL_HasColorKey(const_cast<SDL_Surface*>(&surface)) ||
         (surface.format->palette && surface.format->palette->ncolors > 0 &&
          std::any_of(surface.format->palette->colors,
                      surface.format->palette->colors + surface.format->palette->ncolors,
                      [](const SDL_Color& c) { return c.a != SDL_ALPHA_OPAQUE; }));
}

} // namespace

bool decodeImage(const void* data, std::size_t size, const std::string& fileName, int maxSide, DecodedImage& out,
                 std::string& error) {
  out = DecodedImage{};
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    error = "no data";
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!stream) {
    error = SDL_GetError();
    return false;
  }
  const std::string type = typeOf(fileName);
  // The type only lets formats without a signature through; the others are recognised
  // by their bytes whatever the name says.
  SurfacePtr decoded(IMG_LoadTyped_RW(stream, 1, type.empty() ? nullptr : type.c_str()));
  if (!decoded) {
    error = IMG_GetError();
    return false;
  }
  if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > maxSide || decoded->h > maxSide) {
    error = "picture size " + std::to_string(decoded->w) + "x" + std::to_string(decoded->h) + " not supported";
    return false;
  }
  const bool hasAlpha = surfaceHasAlpha(*decoded);
  SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) {
    error = SDL_GetError();
    return false;
  }
  out.width = argb->w;
  out.height = argb->h;
  out.hasAlpha = hasAlpha;
  out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
  SDL_LockSurface(argb.get());
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.argb[static_cast<std::size_t>(y) * out.width],
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(out.width) * 4);
  SDL_UnlockSurface(argb.get());
  if (!hasAlpha) {
    for (std::uint32_t& pixel : out.argb)
      pixel |= 0xFF000000u;
  }
  return true;
}

} // namespace platform
