#include "platform/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <mutex>

namespace platform {
namespace {

// Debian's fonts-dejavu-core: the faces the engine asks for map onto these families.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

std::string fontFile(const std::string& face, bool bold) {
  std::string lower;
  for (char c : face)
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::string family = "DejaVuSans";
  if (lower.find("courier") != std::string::npos || lower.find("mono") != std::string::npos ||
      lower.find("console") != std::string::npos)
    family = "DejaVuSansMono";
  else if (lower.find("times") != std::string::npos || lower.find("serif") == 0 ||
           lower.find("georgia") != std::string::npos)
    family = "DejaVuSerif";
  return std::string(kFontFolder) + family + (bold ? "-Bold" : "") + ".ttf";
}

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
  std::string path = fontFile(face, bold);
  if (!std::filesystem::exists(path))
    path = fontFile("", false);
  impl->font = TTF_OpenFont(path.c_str(), pixelHeight);
  if (!impl->font)
    return nullptr;
  return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(std::move(impl)));
}

int TrueTypeFont::lineHeight() const { return TTF_FontHeight(m_impl->font); }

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
