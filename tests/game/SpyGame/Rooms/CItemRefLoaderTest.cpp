// Item references in save records against a small test room: written from items and paths,
// resolved through the rooms manager, and the maps and lists of them that leave out what no
// longer resolves.
#include "game/SpyGame/Rooms/CItemRefLoader.h"

#include "KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitSave.h"

namespace {

// Writes item references into a byte buffer and reads them back through the loader, which finds
// each item again by its names in the rooms the manager holds. Pointers are never stored, so a
// reference survives its item being made anew and becomes null when the item or room is gone.
// Reads follow the order of the writes, since the records carry no markers of their own.
class CItemRefLoaderTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    coin = plainItem("COIN", 0.f, 0.f, 4, 4);
  }
  CSpyItem* coin = nullptr;
};

TEST_F(CItemRefLoaderTest, ResolvesReferencesByItemAndRoomAndNoItemAsksNobody) {
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  WriteItemRef(out, nullptr);
  // No item is written as two empty names, each just its terminating zero.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0}));
  WriteItemRef(out, coin);
  WriteItemPath(ItemPath("Attic", "COIN"), out);
  WriteItemPath(ItemPath(test::kRoom, "LAMP"), out);
  WriteItemPath(ItemPath("", "COIN"), out);

  log.clear();
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(loader.LoadItemRef(in), nullptr);
  EXPECT_TRUE(log.lines().empty()) << "no item is looked up for empty names";
  EXPECT_EQ(loader.LoadItemRef(in), coin);
  EXPECT_EQ(loader.LoadItemRef(in), nullptr) << "an unknown room";
  EXPECT_EQ(loader.LoadItemRef(in), nullptr) << "an unknown item";
  EXPECT_EQ(loader.LoadItemRef(in), nullptr) << "no room name";
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  // All references have been consumed, so this read runs off the end: it gives null and marks the
  // reader as failed, even with no manager to ask.
  EXPECT_EQ(CItemRefLoader(nullptr).LoadItemRef(in), nullptr) << "past the end";
  EXPECT_TRUE(in.failed());
}

TEST_F(CItemRefLoaderTest, MapsAndListsLeaveOutWhatNoLongerResolvesAndADamagedCountEmptiesThem) {
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  CSpyItem* gone = plainItem("GONE", 0.f, 0.f, 4, 4);
  CRoomBase::SaveItemMap(out, {{"lost", gone}, {"found", coin}});
  const std::size_t itemMapBytes = bytes.size();
  // Each text takes its length plus a terminating zero: found 6, COIN 5, lost 5, GONE 5 and the
  // room name 7 twice, after a 4-byte count, 39 in all.
  EXPECT_EQ(itemMapBytes, 4u + 6u + 5u + 7u + 5u + 5u + 7u) << "count, then each key and reference";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 4), "found") << "in key order";
  CRoomBase::SaveItemList(out, {coin, nullptr, coin});
  CRoomBase::SaveStringMap(out, {{"b", "2"}, {"a", "1"}});
  // The string map ends with a, 1, b, 2 at two bytes each, so its first key starts 8 bytes from
  // the end.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + bytes.size() - 8), "a");
  // The second item is no longer there when the record is read.
  room->GetItemManager().Clear();
  // Clearing removed the coin as well, so it is made again under the same name and the saved
  // references must find the new item.
  coin = plainItem("COIN", 0.f, 0.f, 4, 4);

  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  // The old entry shows that loading replaces the map's content and doesn't add to it.
  std::map<std::string, CSpyItem*> items{{"old", nullptr}};
  loader.LoadItemMap(in, items);
  EXPECT_EQ(items, (std::map<std::string, CSpyItem*>{{"found", coin}}));
  std::vector<CSpyItem*> list{coin};
  loader.LoadItemList(in, list);
  EXPECT_EQ(list, (std::vector<CSpyItem*>{coin, coin}));
  std::map<std::string, std::string> texts;
  loader.LoadStringMap(in, texts);
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_FALSE(in.failed());

  // The count claims 100 entries but only two bytes follow. The list still holds two coins from
  // before, so its being empty afterwards is the loader's work.
  const std::vector<std::uint8_t> lying{100, 0, 0, 0, 0, 0};
  SaveReader bad(lying.data(), lying.data() + lying.size());
  loader.LoadItemList(bad, list);
  EXPECT_TRUE(bad.failed());
  EXPECT_TRUE(list.empty());
}

} // namespace
