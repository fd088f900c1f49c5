// What the notice of a saved game says that its window does not decide: the room a save needs
// on a full disk, in whole blocks of the disk.
#include "game/SpyGame/Dialogs/CDialogSaveRefused.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

TEST(CDialogSaveRefusedTest, TheRoomASaveNeedsIsSaidInWholeBlocksOfTheDisk) {
  for (const auto& [bytes, said] : {std::pair<std::uint64_t, std::u16string>{0, u"4 KB"},
                                    {1, u"4 KB"},
                                    {4096, u"4 KB"},
                                    {4097, u"8 KB"},
                                    {1020 * 1024, u"1020 KB"},
                                    {1020 * 1024 + 1, u"1.0 MB"},
                                    {1536 * 1024, u"1.5 MB"},
                                    {1536 * 1024 + 1, u"1.6 MB"},
                                    {250ull * 1024 * 1024, u"250.0 MB"}}) {
    EXPECT_EQ(CDialogSaveRefused::RoomText(bytes), said) << bytes;
  }
}

} // namespace
