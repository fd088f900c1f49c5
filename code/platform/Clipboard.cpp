#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

namespace {

// SDL's clipboard needs its video subsystem; without it every call fails and reads give "".
class SdlClipboard : public Clipboard {
public:
  bool setText(const std::string& utf8) override { return SDL_SetClipboardText(utf8.c_str()) == 0; }
  std::string getText() override {
    char* text = SDL_GetClipboardText();
    if (!text)
      return {};
    std::string result(text);
    SDL_free(text);
    return result;
  }
};

SdlClipboard g_system;
Clipboard* g_installed = nullptr;

} // namespace

Clipboard& clipboard() { return g_installed ? *g_installed : g_system; }
void setClipboard(Clipboard* replacement) { g_installed = replacement; }

} // namespace platform
