#pragma once
// The stand of the typing terminals' tests: the puzzle-room fixture with the lock keys pinned
// off, a block font "screen" for their text items, and typing of whole strings through the
// keyboard as a player would (each character's key, with Shift for capitals).
#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/cEditBox.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "platform/KeyCodes.h"
#include "platform/LockKeys.h"

#include <cctype>
#include <string>

namespace test {

// A text item's object of a terminal's files: a line of the block font "screen" at that place.
inline std::string TerminalTextObject(const std::string& name, int x, int y, int width = 300, int height = 20) {
  return a_format("[%s]\nClass=text\nX=%d\nY=%d\nWidth=%d\nHeight=%d\nFont=screen\nFontSize=1\n", name.c_str(), x, y,
                  width, height);
}

class TerminalRoomFixture : public PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    platform::setLockKeysForTest(&locks);
    addBlockFont("screen", 8, 12);
  }
  void TearDown() override {
    platform::setLockKeysForTest(nullptr);
    PuzzleRoomFixture::TearDown();
  }
  // The key that types the character without Shift (0 when none does).
  static std::uint8_t keyOf(char character) {
    const auto lower = static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(character)));
    for (int code = 1; code < 256; ++code)
      if (ScanCodeToChar(code, 0) == lower)
        return static_cast<std::uint8_t>(code);
    ADD_FAILURE() << "no key types '" << character << "'";
    return 0;
  }
  // Each character pressed in a frame of its own and released in the next.
  void type(CRoomBase& room, const std::string& text) {
    for (const char character : text) {
      const std::uint8_t key = keyOf(character);
      if (std::isupper(static_cast<unsigned char>(character)))
        press(room, {platform::KEY_LSHIFT, key});
      else
        press(room, {key});
    }
  }
  void pressReturn(CRoomBase& room) { press(room, {platform::KEY_RETURN}); }
  void pressTab(CRoomBase& room) { press(room, {platform::KEY_TAB}); }
  // Every box's text set again: a box reads its record back with the cursor at 0 and no key
  // held (cEditBox::Load), so a round trip compares boxes in that state.
  static void settleBoxes(cEditBoxManager& boxes) {
    for (cEditBox& box : boxes.GetBoxes())
      box.SetText(std::string(box.GetText()));
  }
  static std::string shown(const CSpyItem* item) { return item ? a_toNarrow(item->GetText(), 0) : "<none>"; }

  platform::LockKeys locks;
};

// The terminals on the built demo data of case 2, with their screen font; skipped when the
// data is not built.
class TerminalDemoFixture : public TerminalRoomFixture {
protected:
  void SetUp() override {
    TerminalRoomFixture::SetUp();
    std::vector<std::pair<std::string, std::string>> fonts = kGaslightFonts;
    fonts.emplace_back("index_screen", "fonts:index_screen.ini");
    if (!useProgramData(fonts))
      GTEST_SKIP() << "the demo data is not built";
  }
};

} // namespace test
