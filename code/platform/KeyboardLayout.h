#pragma once
// Whether the player types on a US-English keyboard layout: elsewhere the edit box maps the
// keys it reads to the Cyrillic letters on the same keys. Game.ini chooses ([Other]
// KeyboardLayout): "us" and "ru" say it outright; "auto" (the default) asks the window
// system what the layout's keys give.
#include <string>
#include <string_view>

namespace platform {

enum class KeyboardLayoutSetting { Auto, Us, Ru };

// The setting of that name ("auto", "us", "ru", in any letter case); false for another word.
bool keyboardLayoutSettingFromName(const std::string& name, KeyboardLayoutSetting& out);
void setKeyboardLayoutSetting(KeyboardLayoutSetting setting);
KeyboardLayoutSetting keyboardLayoutSetting();

// The answer of the setting; for auto, isUsEnglishLayout(layoutKeyCharacters()).
bool keyboardLayoutIsUsEnglish();

// What the keys of the letters and of ` [ ] ; ' , . / give without Shift on the current
// layout, as the window system names them, in the order of kUsLayoutKeys; 0 for a key it
// does not name (before the video system starts it names none).
std::u32string layoutKeyCharacters();
// Those keys on the US layout.
inline constexpr std::u32string_view kUsLayoutKeys = U"qwertyuiopasdfghjklzxcvbnm`[];',./";
// True when every key the layout names gives its US character (keys named 0 are passed
// over, so a layout that names none counts as US English).
bool isUsEnglishLayout(std::u32string_view keyCharacters);

} // namespace platform
