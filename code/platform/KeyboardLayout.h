#pragma once
// Whether the player types on a US-English keyboard layout. Linux offers no one call that
// names the active layout, so this is a setting: by default it follows the language of the
// locale (LC_ALL, LC_CTYPE, LANG): English, "C", "POSIX" or none count as US English.
namespace platform {

bool keyboardLayoutIsUsEnglish();
// Pins the answer, for the settings and for tests (null returns to the locale's answer).
// The caller keeps ownership.
void setKeyboardLayoutIsUsEnglish(const bool* pinned);

} // namespace platform
