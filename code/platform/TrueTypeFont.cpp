#include "platform/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// Debian's fonts-dejavu-core: the last resort for every face.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

std::string lowerCase(const std::string& text) {
  std::string lower;
  for (char c : text)
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

bool isReadableFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// fontconfig reads its configuration and font cache before its first answer, some
// milliseconds: begun on a thread of its own (startInBackground), they pass while the program
// does other work. What fontconfig holds is given back at exit, so that nothing of it outlives
// the program.
class Fontconfig {
public:
  static Fontconfig& instance() {
    static Fontconfig fontconfig;
    return fontconfig;
  }

  void startInBackground() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started)
      return;
    try {
      m_thread = std::thread([this] { m_usable = FcInit() == FcTrue; });
      m_started = true;
    } catch (const std::system_error&) {
      // No thread to be had: the first lookup starts fontconfig itself.
    }
  }

  // Whether fontconfig can be asked, once its start (here, or on its thread) has ended.
  bool ready() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started)
      m_usable = FcInit() == FcTrue;
    else if (m_thread.joinable())
      m_thread.join();
    m_started = true;
    return m_usable;
  }

  ~Fontconfig() {
    if (m_thread.joinable())
      m_thread.join();
    if (m_usable)
      FcFini();
  }

private:
  Fontconfig() = default;

  std::mutex m_mutex;
  bool m_started = false; // here or on the thread, which is joinable until its start is waited for
  std::thread m_thread;
  bool m_usable = false; // written by the thread, read once it is joined
};

// fontconfig's best scalable match for the face followed by its generic family; an empty
// path when fontconfig cannot be used or names no file.
FontFile fontconfigMatch(const std::string& face, bool bold) {
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  FontFile file;
  if (!Fontconfig::instance().ready())
    return file;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern)
    return file;
  if (!face.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(genericFamilyOf(face)));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      file.path = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
        file.index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

} // namespace

const char* genericFamilyOf(const std::string& face) {
  const std::string lower = lowerCase(face);
  if (lower.find("courier") != std::string::npos || lower.find("mono") != std::string::npos ||
      lower.find("console") != std::string::npos)
    return "monospace";
  if (lower.find("times") != std::string::npos || lower.find("serif") == 0 ||
      lower.find("georgia") != std::string::npos)
    return "serif";
  return "sans-serif";
}

std::string dejaVuFileFor(const std::string& face, bool bold) {
  const std::string generic = genericFamilyOf(face);
  const char* family = generic == "monospace" ? "DejaVuSansMono" : generic == "serif" ? "DejaVuSerif" : "DejaVuSans";
  return std::string(kFontFolder) + family + (bold ? "-Bold" : "") + ".ttf";
}

void prepareFontLookup() { Fontconfig::instance().startInBackground(); }

FontFile fontFileForFace(const std::string& face, bool bold) {
  FontFile file = fontconfigMatch(face, bold);
  if (isReadableFile(file.path))
    return file;
  file = {dejaVuFileFor(face, bold), 0};
  if (!isReadableFile(file.path))
    file.path = dejaVuFileFor("", false);
  return file;
}

namespace {

std::mutex g_ttfMutex;
int g_ttfUsers = 0;

bool startTtf() {
  std::lock_guard<std::mutex> lock(g_ttfMutex);
  if (g_ttfUsers == 0 && TTF_Init() != 0)
    return false;
  ++g_ttfUsers;
  return true;
}

void stopTtf() {
  std::lock_guard<std::mutex> lock(g_ttfMutex);
  if (--g_ttfUsers == 0)
    TTF_Quit();
}

} // namespace

struct TrueTypeFont::Impl {
  TTF_Font* font = nullptr;
  ~Impl() {
    if (font)
      TTF_CloseFont(font);
    stopTtf();
  }
};

TrueTypeFont::TrueTypeFont(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& face, int pixelHeight, bool bold) {
  if (pixelHeight <= 0 || !startTtf())
    return nullptr;
  auto impl = std::make_unique<Impl>();
  const FontFile file = fontFileForFace(face, bold);
  impl->font = TTF_OpenFontIndex(file.path.c_str(), pixelHeight, file.index);
  if (!impl->font)
    return nullptr;
  return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(std::move(impl)));
}

int TrueTypeFont::lineHeight() const { return TTF_FontHeight(m_impl->font); }

std::string TrueTypeFont::familyName() const {
  const char* name = TTF_FontFaceFamilyName(m_impl->font);
  return name ? name : "";
}

bool TrueTypeFont::render(const std::string& utf8, TextPixels& out) const {
  out = TextPixels();
  if (utf8.empty())
    return false;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_impl->font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered)
    return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb)
    return false;
  out.width = argb->w;
  out.height = argb->h;
  out.argb.resize(static_cast<std::size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint8*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
    SDL_memcpy(&out.argb[static_cast<std::size_t>(y) * argb->w], row, static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

} // namespace platform
