/*
 * Parses the command line of the generator tools and moves RGBA pictures between image files and
 * memory through SDL. Problems are not thrown: Options keeps the first message for the caller to
 * test with ok() after fetching its numbers, while the picture and folder helpers return false
 * with a message in error. Loading converts whatever was decoded to one tightly packed RGBA
 * layout, and saving a PNG first makes the folder above it.
 */
#include "ToolCommon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace media {

Options::Options(int argc, char** argv, const std::vector<std::string>& valueNames,
                 const std::vector<std::string>& flagNames) {
  auto listed = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      fail("unexpected argument '" + arg + "'");
      return;
    }
    std::string name = arg.substr(2);
    if (listed(flagNames, name)) {
      m_values[name].push_back("1");
    } else if (listed(valueNames, name)) {
      if (i + 1 >= argc) {
        fail("option --" + name + " needs a value");
        return;
      }
      // The next argument is taken whatever it looks like, so a negative number such as -3 is a
      // value here and not an unexpected argument; ++i keeps the loop from reading it again.
      m_values[name].push_back(argv[++i]);
    } else {
      fail("unknown option --" + name);
      return;
    }
  }
}

bool Options::has(const std::string& name) const { return m_values.count(name) != 0; }

std::string Options::get(const std::string& name, const std::string& fallback) const {
  auto it = m_values.find(name);
  return it == m_values.end() ? fallback : it->second.back();
}

std::vector<std::string> Options::all(const std::string& name) const {
  auto it = m_values.find(name);
  return it == m_values.end() ? std::vector<std::string>{} : it->second;
}

double Options::number(const std::string& name, double fallback) {
  if (!has(name))
    return fallback;
  std::string text = get(name);
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so 12px leaves end at the p and is refused.
  // An empty text leaves end on the terminator and needs its own test.
  if (text.empty() || *end != '\0') {
    fail("--" + name + " needs a number, not '" + text + "'");
    return fallback;
  }
  return value;
}

long Options::integer(const std::string& name, long fallback) {
  if (!has(name))
    return fallback;
  std::string text = get(name);
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') {
    fail("--" + name + " needs a whole number, not '" + text + "'");
    return fallback;
  }
  return value;
}

bool Options::size(const std::string& name, int& width, int& height) {
  std::string text = get(name);
  if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
    fail("--" + name + " needs WIDTHxHEIGHT, not '" + text + "'");
    return false;
  }
  return true;
}

void Options::fail(const std::string& message) {
  // Later messages are dropped, so a parse error from the constructor outlives the number errors
  // that follow it.
  if (m_error.empty())
    m_error = message;
}

bool loadPicture(const std::string& path, Picture& out, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = "cannot read " + path + ": " + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = "cannot convert " + path + ": " + SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    // SDL may pad its rows, so the source advances by pitch while the picture's rows stay width *
    // 4 bytes apart.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + out.width * 4, out.at(0, y));
  }
  SDL_FreeSurface(rgba);
  return true;
}

bool savePng(const std::string& path, const Picture& picture, std::string& error) {
  if (!makeParentFolder(path, error))
    return false;
  // The surface borrows the picture's pixels instead of copying them: the picture must outlive it,
  // and SDL_FreeSurface leaves that memory alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved)
    error = "cannot write " + path + ": " + IMG_GetError();
  return saved;
}

bool parseColor(const std::string& text, std::uint32_t& argb) {
  if (text.size() != 6 && text.size() != 8)
    return false;
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str(), &end, 16);
  if (*end != '\0')
    return false;
  argb = static_cast<std::uint32_t>(value);
  // Six digits carry no alpha, so 20C020 becomes the opaque 0xFF20C020; with eight digits the
  // first two are the alpha.
  if (text.size() == 6)
    argb |= 0xFF000000u;
  return true;
}

int failure(const char* tool, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", tool, message.c_str());
  return 2;
}

bool makeParentFolder(const std::string& path, std::string& error) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty())
    return true;
  std::error_code code;
  std::filesystem::create_directories(parent, code);
  // create_directories also returns false when the folder already exists, so the error code alone
  // decides.
  if (code) {
    error = "cannot make folder " + parent.string() + ": " + code.message();
    return false;
  }
  return true;
}

} // namespace media
