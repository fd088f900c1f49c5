#pragma once
// A small test room for the kit's classes that work on items: the room "Office" in a real
// rooms manager, its items built from object and item sections the test writes, over the
// object fixture's pictures, fonts and offscreen target.
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/Objects/ObjectFixture.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"

#include <memory>
#include <string>

namespace test {

class KitRoomFixture : public ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    app->getFileServer().setAssign("gamedata", dir.str() + "GameData/");
    app->getFileServer().setAssign("language", dir.str() + "GameData/Language/English/");
    dir.write(std::string("GameData/_Locations/Rooms/") + kRoom + "/room.ini", "[Room]\nClass=RoomBase\n");
    ASSERT_TRUE(rooms->AddRoom(kRoom, "", nullptr));
    room = rooms->GetRoom(kRoom);
    ASSERT_NE(room, nullptr);
  }
  void TearDown() override {
    rooms.reset(); // the items go before the fonts and resources they show
    ObjectFixture::TearDown();
  }
  // The room's items from these objects.ini and items.ini texts, reset to their ini state.
  void buildItems(const std::string& objects, const std::string& items) {
    dir.write("room/objects.ini", objects);
    dir.write("room/items.ini", items);
    room->GetItemManager().CreateItems(rooms.get(), kRoom, "data:room/", "data:room/", "data:room/objects.ini",
                                       "data:room/layouts.list");
    room->GetItemManager().ResetItems();
  }
  // A plain item of that size at the position.
  CSpyItem* plainItem(const std::string& name, float x, float y, int width, int height, bool visible = true) {
    return room->GetItemManager().CreateEmptyItem(ItemPath(kRoom, name), aVector2{x, y},
                                                  static_cast<std::uint32_t>(width),
                                                  static_cast<std::uint32_t>(height), visible);
  }
  CSpyItem* item(const std::string& name) { return room->GetItemManager().GetItem(name); }

  std::unique_ptr<CRoomsManager> rooms = std::make_unique<CRoomsManager>();
  CRoomBase* room = nullptr;
  CItemRefLoader loader{rooms.get()};
};

} // namespace test
