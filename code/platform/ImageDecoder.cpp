#include "platform/ImageDecoder.h"

#include "platform/JpegDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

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

std::uint32_t bigEndian(const unsigned char* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value = value << 8 | at[i];
  return value;
}

std::uint32_t littleEndian(const unsigned char* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | at[i];
  return value;
}

// The picture size a JPEG names in its first frame header; false when none is found.
bool jpegSize(const unsigned char* bytes, std::size_t size, std::int64_t& width, std::int64_t& height) {
  std::size_t at = 2;
  while (at + 4 <= size) {
    if (bytes[at] != 0xFF)
      return false;
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xFF) { // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a segment
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) // the picture data, or the end, before any frame header
      return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > size)
        return false;
      height = bigEndian(bytes + at + 5, 2);
      width = bigEndian(bytes + at + 7, 2);
      return true;
    }
    at += 2 + bigEndian(bytes + at + 2, 2);
  }
  return false;
}

// The formats the game's data uses, told by their first bytes (TGA, which has none, by
// the file name). Everything else the image library might know is refused before it is
// handed any bytes: its decoders size their pictures by headers this code cannot check.
enum class Format { Unknown, Png, Jpeg, Bmp, Tga };

Format formatOf(const unsigned char* bytes, std::size_t size, const std::string& type) {
  if (size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1A\n", 8) == 0)
    return Format::Png;
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return Format::Jpeg;
  if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
    return Format::Bmp;
  if (type == "TGA")
    return Format::Tga;
  return Format::Unknown;
}

// The picture size a file's header states, read before decoding so that a damaged or
// hostile header cannot make the decoder allocate for a picture that would be refused
// anyway. False when the header is too short to hold it (or, for JPEG, names none).
bool headerSize(const unsigned char* bytes, std::size_t size, Format format, std::int64_t& width,
                std::int64_t& height) {
  switch (format) {
  case Format::Png:
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
      return false;
    width = bigEndian(bytes + 16, 4);
    height = bigEndian(bytes + 20, 4);
    return true;
  case Format::Bmp:
    if (size < 26)
      return false;
    if (littleEndian(bytes + 14, 4) == 12) { // the old header with 16-bit sizes
      width = littleEndian(bytes + 18, 2);
      height = littleEndian(bytes + 20, 2);
    } else {
      width = static_cast<std::int32_t>(littleEndian(bytes + 18, 4));
      height = static_cast<std::int32_t>(littleEndian(bytes + 22, 4));
      if (height < 0) // rows stored top-down
        height = -height;
    }
    return true;
  case Format::Jpeg: return jpegSize(bytes, size, width, height);
  case Format::Tga:
    if (size < 18)
      return false;
    width = littleEndian(bytes + 12, 2);
    height = littleEndian(bytes + 14, 2);
    return true;
  case Format::Unknown: break;
  }
  return false;
}

// Red and blue swapped in every pixel: ABGR8888 (a PNG's RGBA bytes) to ARGB8888 and back.
// Vectorised (the build's -O2 leaves loops as they are).
__attribute__((optimize("tree-vectorize"))) void swapRedAndBlue(std::uint32_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = pixels[i];
    pixels[i] = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
  }
}

// The surface's pixels as ARGB in a buffer of exactly its size: one conversion straight into
// place for pixels that stand for themselves; palettes and colour keys (which become alpha)
// go through the image library's own surface conversion. Four-byte pixels in ARGB or ABGR
// order are copied row by row and, for ABGR, their red and blue swapped here: the image
// library's conversion takes every pixel apart channel by channel, some five times slower.
bool convertToArgb(SDL_Surface& surface, PixelBuffer& argb) {
  const auto rowBytes = static_cast<std::size_t>(surface.w) * 4;
  argb.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
  const std::uint32_t format = surface.format->format;
  if ((format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888) && !SDL_HasColorKey(&surface)) {
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y)
      std::memcpy(&argb[static_cast<std::size_t>(y) * surface.w],
                  static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch,
                  rowBytes);
    SDL_UnlockSurface(&surface);
    if (format == SDL_PIXELFORMAT_ABGR8888)
      swapRedAndBlue(argb.data(), argb.size());
    return true;
  }
  if (!SDL_ISPIXELFORMAT_INDEXED(surface.format->format) && !SDL_HasColorKey(&surface)) {
    SDL_LockSurface(&surface);
    const int converted = SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                                            SDL_PIXELFORMAT_ARGB8888, argb.data(), static_cast<int>(rowBytes));
    SDL_UnlockSurface(&surface);
    return converted == 0;
  }
  SurfacePtr converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!converted)
    return false;
  SDL_LockSurface(converted.get());
  for (int y = 0; y < surface.h; ++y)
    std::memcpy(&argb[static_cast<std::size_t>(y) * surface.w],
                static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(y) * converted->pitch,
                rowBytes);
  SDL_UnlockSurface(converted.get());
  return true;
}

// False when the file is too short to hold the picture its header states, for the formats
// whose size can be told without decoding: uncompressed BMP and TGA, and run-length TGA
// (a packet of at most 128 pixels takes at least one byte and one pixel). A few dozen bytes
// must not become a picture of millions of pixels.
bool dataCanHold(const unsigned char* bytes, std::size_t size, Format format, std::int64_t width,
                 std::int64_t height) {
  const auto available = static_cast<std::int64_t>(size);
  if (format == Format::Bmp) {
    if (size < 34 || littleEndian(bytes + 14, 4) == 12)
      return true; // the old header: left to the decoder
    const std::int64_t compression = littleEndian(bytes + 30, 4);
    if (compression != 0 && compression != 3)
      return true;
    const std::int64_t bits = littleEndian(bytes + 28, 2);
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    return littleEndian(bytes + 10, 4) + rowBytes * height <= available;
  }
  if (format == Format::Tga) {
    const std::int64_t type = bytes[2], pixelBytes = (bytes[16] + 7) / 8;
    const std::int64_t pixels = width * height;
    if (type >= 1 && type <= 3)
      return 18 + bytes[0] + pixels * pixelBytes <= available;
    if (type >= 9 && type <= 11)
      return 18 + bytes[0] + (pixels + 127) / 128 * (1 + pixelBytes) <= available;
    return false;
  }
  return true;
}

// Every pixel's alpha full. Vectorised (the build's -O2 leaves loops as they are).
__attribute__((optimize("tree-vectorize"))) void makeOpaque(PixelBuffer& argb) {
  for (std::uint32_t& pixel : argb)
    pixel |= 0xFF000000u;
}

// The image library's decoder of the format (JPEG has its own); the stream is closed either way.
SDL_Surface* decode(SDL_RWops* stream, Format format) {
  // The image library readies its PNG decoder on its first use, unguarded: done once here,
  // before two threads can decode at the same time.
  static std::once_flag ready;
  std::call_once(ready, [] { IMG_Init(IMG_INIT_PNG); });
  SDL_Surface* surface = nullptr;
  switch (format) {
  case Format::Png: surface = IMG_LoadPNG_RW(stream); break;
  case Format::Bmp: surface = IMG_LoadBMP_RW(stream); break;
  case Format::Tga: surface = IMG_LoadTGA_RW(stream); break;
  case Format::Jpeg:
  case Format::Unknown: break;
  }
  SDL_RWclose(stream);
  return surface;
}

} // namespace

bool checkImageHeader(const void* data, std::size_t size, const std::string& fileName, int maxSide, int& width,
                      int& height, std::string& error) {
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    error = "no data";
    return false;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  const Format format = formatOf(bytes, size, typeOf(fileName));
  if (format == Format::Unknown) {
    error = "not a PNG, JPEG, BMP or TGA picture";
    return false;
  }
  std::int64_t headerWidth = 0, headerHeight = 0;
  if (!headerSize(bytes, size, format, headerWidth, headerHeight)) {
    error = "damaged header";
    return false;
  }
  if (headerWidth <= 0 || headerHeight <= 0 || headerWidth > maxSide || headerHeight > maxSide) {
    error = "picture size " + std::to_string(headerWidth) + "x" + std::to_string(headerHeight) + " not supported";
    return false;
  }
  if (!dataCanHold(bytes, size, format, headerWidth, headerHeight)) {
    error = "the file is too short for a picture of " + std::to_string(headerWidth) + "x" +
            std::to_string(headerHeight);
    return false;
  }
  width = static_cast<int>(headerWidth);
  height = static_cast<int>(headerHeight);
  return true;
}

void endDecodingThread() { SDL_TLSCleanup(); }

bool decodeImage(const void* data, std::size_t size, const std::string& fileName, int maxSide, DecodedImage& out,
                 std::string& error) {
  out = DecodedImage{};
  int headerWidth = 0, headerHeight = 0;
  if (!checkImageHeader(data, size, fileName, maxSide, headerWidth, headerHeight, error))
    return false;
  const Format format = formatOf(static_cast<const unsigned char*>(data), size, typeOf(fileName));
  // The image library finishes a JPEG cut short in grey and draws CMYK ones in wrong colours.
  if (format == Format::Jpeg) {
    if (!decodeJpeg(data, size, maxSide, out.argb, out.width, out.height, error)) {
      out = DecodedImage{};
      return false;
    }
    makeOpaque(out.argb);
    return true;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!stream) {
    error = SDL_GetError();
    return false;
  }
  SurfacePtr decoded(decode(stream, format));
  if (!decoded) {
    error = IMG_GetError();
    return false;
  }
  if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > maxSide || decoded->h > maxSide) {
    error = "picture size " + std::to_string(decoded->w) + "x" + std::to_string(decoded->h) + " not supported";
    return false;
  }
  const bool hasAlpha = surfaceHasAlpha(*decoded);
  if (!convertToArgb(*decoded, out.argb)) {
    error = SDL_GetError();
    return false;
  }
  out.width = decoded->w;
  out.height = decoded->h;
  out.hasAlpha = hasAlpha;
  if (!hasAlpha)
    makeOpaque(out.argb);
  return true;
}

} // namespace platform
