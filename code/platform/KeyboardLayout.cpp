/*
 * Tells whether the keyboard counts as US English, from a stored setting or by probing the layout.
 * keyboardLayoutIsUsEnglish answers at once for Us and Ru; for Auto it has layoutKeyCharacters ask
 * SDL about the probe keys and isUsEnglishLayout compare the answers. No answer is kept, so Auto
 * probes afresh on each call.
 */
#include "platform/KeyboardLayout.h"

#include <SDL.h>

#include <atomic>
#include <cctype>
#include <iterator>

namespace platform {
namespace {

std::atomic<KeyboardLayoutSetting> g_setting{KeyboardLayoutSetting::Auto};

// The physical keys of kUsLayoutKeys, in its order.
constexpr SDL_Scancode kProbeKeys[] = {
    SDL_SCANCODE_Q,     SDL_SCANCODE_W,        SDL_SCANCODE_E,         SDL_SCANCODE_R,        SDL_SCANCODE_T,
    SDL_SCANCODE_Y,     SDL_SCANCODE_U,        SDL_SCANCODE_I,         SDL_SCANCODE_O,        SDL_SCANCODE_P,
    SDL_SCANCODE_A,     SDL_SCANCODE_S,        SDL_SCANCODE_D,         SDL_SCANCODE_F,        SDL_SCANCODE_G,
    SDL_SCANCODE_H,     SDL_SCANCODE_J,        SDL_SCANCODE_K,         SDL_SCANCODE_L,        SDL_SCANCODE_Z,
    SDL_SCANCODE_X,     SDL_SCANCODE_C,        SDL_SCANCODE_V,         SDL_SCANCODE_B,        SDL_SCANCODE_N,
    SDL_SCANCODE_M,     SDL_SCANCODE_GRAVE,    SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
    SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH,
};
// Keys and characters are paired by index alone: this catches a differing length, not a differing
// order.
static_assert(std::size(kProbeKeys) == kUsLayoutKeys.size(), "one key per US character");

constexpr struct {
  const char* name;
  KeyboardLayoutSetting setting;
} kSettingNames[] = {
    {"auto", KeyboardLayoutSetting::Auto}, {"us", KeyboardLayoutSetting::Us}, {"ru", KeyboardLayoutSetting::Ru}};

// Only text is lowered, so word must already be lower case.
bool equalsCaseless(const std::string& text, const char* word) {
  std::size_t i = 0;
  for (; i < text.size() && word[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
      return false;
  // Both must end together: "rus" against "ru" stops at i = 2 with a letter left, so false.
  return i == text.size() && !word[i];
}

} // namespace

bool keyboardLayoutSettingFromName(const std::string& name, KeyboardLayoutSetting& out) {
  for (const auto& entry : kSettingNames)
    if (equalsCaseless(name, entry.name)) {
      out = entry.setting;
      return true;
    }
  return false;
}

void setKeyboardLayoutSetting(KeyboardLayoutSetting setting) { g_setting = setting; }

KeyboardLayoutSetting keyboardLayoutSetting() { return g_setting; }

std::u32string layoutKeyCharacters() {
  std::u32string characters;
  for (SDL_Scancode key : kProbeKeys) {
    // Keys that give a character are named by that character's code point.
    const SDL_Keycode code = SDL_GetKeyFromScancode(key);
    // SDL sets SDLK_SCANCODE_MASK in the codes of keys without a character; the 0 stored for them
    // keeps later keys at their index.
    characters += code > 0 && !(code & SDLK_SCANCODE_MASK) ? static_cast<char32_t>(code) : U'\0';
  }
  return characters;
}

bool isUsEnglishLayout(std::u32string_view keyCharacters) {
  // One differing key decides: U+0439 in first place against q gives false. Shorter input is
  // compared as far as it goes.
  for (std::size_t i = 0; i < keyCharacters.size() && i < kUsLayoutKeys.size(); ++i)
    if (keyCharacters[i] != U'\0' && keyCharacters[i] != kUsLayoutKeys[i])
      return false;
  return true;
}

bool keyboardLayoutIsUsEnglish() {
  switch (g_setting.load()) {
  case KeyboardLayoutSetting::Us: return true;
  case KeyboardLayoutSetting::Ru: return false;
  case KeyboardLayoutSetting::Auto: break;
  }
  return isUsEnglishLayout(layoutKeyCharacters());
}

} // namespace platform
