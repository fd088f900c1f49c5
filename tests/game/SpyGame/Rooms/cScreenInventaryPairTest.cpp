// Screen and inventory pairs read from a [ScreenInventaryPair] section: the two name tables
// with their log lines, the lookups of names and of the owner's items, and the record.
#include "game/SpyGame/Rooms/cScreenInventaryPair.h"

#include "KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "util/aOptionsFile.h"

namespace {

class cScreenInventaryPairTest : public test::KitRoomFixture {
protected:
  // Reads the pairs from text in place of a file; the left name of each line is the screen's, the
  // right one the inventory's.
  void init(const std::string& text) {
    aOptionsFile options;
    options.loadText(text, "room_ext.ini");
    pair.Init(options);
  }
  cScreenInventaryPair pair;
};

TEST_F(cScreenInventaryPairTest, ReadsBothDirectionsAndLogsNamesThatRepeat) {
  init("[ScreenInventaryPair]\npiece_1 = inv_piece_1\npiece_2 = inv_piece_2\n");
  EXPECT_EQ(pair.GetInventoryName("piece_2"), "inv_piece_2");
  EXPECT_EQ(pair.GetScreenName("inv_piece_1"), "piece_1");
  EXPECT_EQ(pair.GetScreenName("piece_1"), "") << "a screen name is no inventory name";
  EXPECT_EQ(pair.GetInventoryName("PIECE_2"), "") << "names compare exactly";
  // Failed lookups must not insert empty entries, as indexing a map would, because the tables go
  // into the record.
  EXPECT_EQ(pair.GetInventoryToScreen().size(), 2u) << "a miss adds nothing";
  EXPECT_FALSE(log.contains("cScreenInventaryPair"));

  cScreenInventaryPair shared;
  aOptionsFile options;
  // Two screen names share one inventory name. Both keep their way to x, but x can lead back to
  // only one, b, so the two tables are no longer each other's inverse. The repeat is logged and
  // the pairs are still kept.
  options.loadText("[ScreenInventaryPair]\na = x\nb = x\n", "room_ext.ini");
  shared.Init(options);
  EXPECT_EQ(shared.GetScreenToInventory(), (std::map<std::string, std::string>{{"a", "x"}, {"b", "x"}}));
  EXPECT_EQ(shared.GetInventoryToScreen(), (std::map<std::string, std::string>{{"x", "b"}}));
  EXPECT_TRUE(log.contains("cScreenInventaryPair. identical names in screen or inventary!"));

  cScreenInventaryPair none;
  aOptionsFile other;
  other.loadText("[Room]\na = x\n", "room_ext.ini");
  none.Init(other);
  EXPECT_TRUE(log.contains("cScreenInventaryPair. faild init!"));
  EXPECT_TRUE(none.GetScreenToInventory().empty());
}

TEST_F(cScreenInventaryPairTest, ItemsAreFoundByTheirTwinsNamesAndTheRecordHoldsEveryTableInKeyOrder) {
  // Written with b first, so the record below shows key order and not the order of the lines.
  init("[ScreenInventaryPair]\nb = y\na = x\n");
  CSpyItem* screenA = plainItem("A", 0.f, 0.f, 4, 4);
  CSpyItem* invX = plainItem("X", 0.f, 0.f, 4, 4);
  // The owner fills the item tables itself, each item under the name from its own side. Lookups go
  // through the pair: "a" leads to "x", and "x" to the inventory item.
  pair.GetScreenItems()["a"] = screenA;
  pair.GetScreenItems()["b"] = nullptr;
  pair.GetInventoryItems()["x"] = invX;
  // Each item is found by its twin's name.
  EXPECT_EQ(pair.GetInventoryItem("a"), invX);
  EXPECT_EQ(pair.GetScreenItem("x"), screenA);
  EXPECT_EQ(pair.GetScreenItem("y"), nullptr) << "paired, no item stored";
  EXPECT_EQ(pair.GetInventoryItem("b"), nullptr) << "paired with y, which holds no item";
  EXPECT_EQ(pair.GetInventoryItem("x"), nullptr) << "an inventory name is no screen name";
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  pair.Save(out, room);
  using namespace std::string_literals;
  // Four tables in turn, each led by a four-byte count: screen to inventory, inventory to screen,
  // screen items, inventory items. An item entry is its key, the item's name and its room; the
  // null item under b leaves both names empty. The s suffix keeps the zero bytes, where a plain
  // literal would end at the first one.
  const std::string expected = "\x02\0\0\0a\0x\0b\0y\0"s + "\x02\0\0\0x\0a\0y\0b\0"s +
                               "\x02\0\0\0a\0A\0Office\0b\0\0\0"s + "\x01\0\0\0x\0X\0Office\0"s;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

  cScreenInventaryPair loaded;
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in, loader);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(loaded.GetScreenToInventory(), pair.GetScreenToInventory());
  EXPECT_EQ(loaded.GetInventoryToScreen(), pair.GetInventoryToScreen());
  EXPECT_EQ(loaded.GetScreenItems(), (std::map<std::string, CSpyItem*>{{"a", screenA}})) << "no item, no entry";
  EXPECT_EQ(loaded.GetInventoryItems(), (std::map<std::string, CSpyItem*>{{"x", invX}}));

  // Only the final zero byte is cut, after three complete tables, and still none of them may be
  // stored.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
  SaveReader cutIn(cut.data(), cut.data() + cut.size());
  cScreenInventaryPair untouched;
  untouched.Load(cutIn, loader);
  EXPECT_TRUE(cutIn.failed());
  EXPECT_TRUE(untouched.GetScreenToInventory().empty());
  EXPECT_TRUE(untouched.GetScreenItems().empty());
}

} // namespace
