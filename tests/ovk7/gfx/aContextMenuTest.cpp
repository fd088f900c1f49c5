/*
 * Checks how a context menu lays out, marks and measures its entries. Build supplies the items
 * with their texts, Show picks some of them by id and in order, and the later calls address the
 * shown entries by id again. The results are read back from the entry list, where a separator
 * takes up a place like any other entry. The first two tests need no graphics; the last one runs
 * on a graphics fixture because the width comes from a real font that menus share.
 */
#include "gfx/aContextMenu.h"

#include "GfxFixture.h"
#include "platform/TrueTypeFont.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSeparator = 255;

TEST(aContextMenuTest, LaysEntriesOutALineApartAndASeparatorSixTenthsOfTheFont) {
  // The capture has to exist before the menu, whose constructor logs the error. Layout works
  // without an application all the same.
  test::LogCapture log;
  aContextMenu menu;
  EXPECT_TRUE(log.contains("aContextMenu. Error, aApplication object not created!"));
  EXPECT_EQ(aContextMenu::GetLineHeight(), 19);
  menu.Build({{8, "Add"}, {16, "Save"}, {kSeparator, ""}}, kSeparator, 0, 0);
  // The end marker cuts the list, so the 8 after it is not shown and three entries remain.
  menu.Show({8, kSeparator, 16, aContextMenu::kEndOfList, 8});
  const auto& entries = menu.GetEntries();
  ASSERT_EQ(entries.size(), 3u);
  // Entries start at 4. A line adds 19, giving 23, and the separator adds 0.6 * 16 = 9.6 cut to 9,
  // giving 32. The last line and a margin of 4 make the height 55.
  EXPECT_EQ(entries[0].y, 4.f);
  EXPECT_EQ(entries[1].y, 23.f);
  EXPECT_EQ(entries[2].y, 32.f);
  EXPECT_EQ(menu.GetHeight(), 55.f);
  EXPECT_TRUE(entries[2].enabled);
  EXPECT_FALSE(entries[2].checked);
  EXPECT_EQ(menu.GetHoveredEntry(), -1);
  EXPECT_EQ(menu.GetOpenedEntry(), -1);
}

TEST(aContextMenuTest, CheckingARadioEntryUnchecksTheRestOfItsRunOnly) {
  aContextMenu menu;
  menu.Build({{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}, {6, "f"}, {kSeparator, ""}}, kSeparator, 0, 0);
  for (const int id : {0, 1, 2, 3, 4})
    menu.SetItemKind(id, aContextMenu::KIND_RADIO);
  menu.SetItemKind(6, aContextMenu::KIND_CHECK);
  menu.Show({0, 1, 2, kSeparator, 3, 4, 6});
  const auto checked = [&menu] {
    std::string marks;
    for (const auto& entry : menu.GetEntries())
      marks += entry.checked ? 'x' : '.';
    return marks;
  };
  menu.SetItemValue(2, aContextMenu::VALUE_CHECKED, 1);
  menu.SetItemValue(4, aContextMenu::VALUE_CHECKED, 1);
  menu.SetItemValue(6, aContextMenu::VALUE_CHECKED, 1);
  EXPECT_EQ(checked(), "..x..xx");
  // Entries 0, 1 and 2 form one run, ended by the separator, so only the mark on 2 goes. Checking
  // 3 below likewise clears 4 but not 6, which is next to it but of another kind.
  menu.SetItemValue(0, aContextMenu::VALUE_CHECKED, 1);
  EXPECT_EQ(checked(), "x....xx");
  menu.SetItemValue(3, aContextMenu::VALUE_CHECKED, 1);
  EXPECT_EQ(checked(), "x...x.x");
  menu.SetItemValue(6, aContextMenu::VALUE_CHECKED, 0);
  menu.SetItemValue(1, aContextMenu::VALUE_ENABLED, 0);
  menu.SetItemValue(1, aContextMenu::VALUE_DATA, 42);
  menu.SetItemValue(99, aContextMenu::VALUE_CHECKED, 1); // not listed: nothing
  EXPECT_EQ(checked(), "x...x..");
  EXPECT_FALSE(menu.GetEntries()[1].enabled);
  EXPECT_EQ(menu.GetEntries()[1].data, 42);
}

using aContextMenuFontTest = test::GfxTest;

TEST_F(aContextMenuFontTest, TheWidthIsTheLongestTextInCharactersPlusTwoFontHeightsAndEight) {
  {
    aContextMenu menu;
    // Six characters beat four two-byte ones.
    menu.Build({{1, "Жжжж"}, {2, "abcdef"}}, kSeparator, 0, 0);
    menu.Show({1, 2});
    // Opened apart from the menu with the same face and height, so the text is measured
    // independently.
    const auto font = platform::TrueTypeFont::open(aContextMenu::kFontFace, aContextMenu::kFontHeight, false);
    ASSERT_NE(font, nullptr);
    platform::TextPixels pixels;
    ASSERT_TRUE(font->render("abcdef", pixels));
    EXPECT_EQ(menu.GetWidth(), static_cast<float>(pixels.width + 2 * 16 + 8));
  }
  // The last menu took the shared font away.
  platform::TrueTypeFont* font = nullptr;
  aFontDescription description;
  description.height = 16;
  // Creating a font under the same name logs "already exists" if the menu has left its own
  // registered.
  server->createFont(aContextMenu::kFontName, &description, &font);
  EXPECT_FALSE(log.contains("already exists"));
  server->deleteFont(aContextMenu::kFontName);
}

} // namespace
