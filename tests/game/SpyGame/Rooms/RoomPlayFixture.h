#pragma once
// A room in play for its hints, drawing and solve: the room "Hall" (400 x 300 at the
// screen's corner) of the class PlayRoom, its items from the layout lines and item sections
// the test gives (in the case's items_ext.ini, with its room_ext.ini), the personage Maren,
// current, with the behaviour file the test gives; the common "star" (4 x 4 white),
// "bad_use_item" (4 x 4 grey) and "show_hint"; the offscreen target read back.
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/RoomsFixture.h"
#include "game/SpyGame/aObjFactory.h"
#include "support/TgaWriter.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// The base room, with the picking operations of the solve recorded and its hint and drawing
// state reachable.
class PlayRoom : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "PlayRoom"; }
  static CRoomBase* Create() { return new PlayRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }

  bool PickItem(CSpyItem* item, bool byClick) override {
    picks.push_back(item->GetName() + (byClick ? " by click" : ""));
    return false;
  }
  void PutPickedItemToInventory() override {
    ++putAways;
    CRoomBase::PutPickedItemToInventory();
  }

  const std::array<std::vector<std::string>, 3>& HintLists() const { return m_HintLists; }
  void SetHintLists(const std::array<std::vector<std::string>, 3>& lists) { m_HintLists = lists; }
  bool IsHinted(CSpyItem* item) const { return m_HintedItems.count(item) != 0; }
  void Hint(CSpyItem* item, float seconds) { m_HintedItems[item] = seconds; }
  void Pulse(CSpyItem* item, float phase) { m_PickAnimations.emplace_back(item, phase); }
  std::size_t PulseCount() const { return m_PickAnimations.size(); }
  void AgeMarks(float life) {
    for (ClickMark& mark : m_ClickMarks)
      mark.life = life;
  }

  std::vector<std::string> picks;
  int putAways = 0;
};

class RoomPlayFixture : public RoomsFixture {
public:
  static constexpr const char* kRoom = "Hall";
  static constexpr int kScreenWidth = 1024;

protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    aObjFactory<CRoomBase>::RegisterClass<PlayRoom>();
    dir.write("GameData/Images/star.tga", makeTga(4, 4, [](int, int) { return 0xFFFFFFFFu; }));
    dir.write("GameData/Images/_hints.list", "star.tga 8888 8888\n");
    resources->GetImageManager().AddListToTask("gamedata:Images/_hints.list", "", "");
    writeSound("GameData/Sounds/show_hint.wav");
    dir.write("GameData/Sounds/_hints.list", "show_hint.wav {Volume = 1}\n");
    resources->GetSoundManager().AddListToTask("gamedata:Sounds/_hints.list", "", "~SFX~");
    rooms.SetManagers(&personages, nullptr);
  }
  void TearDown() override {
    roomsOwner.reset(); // the room's items go before the personages that hold them
    RoomsFixture::TearDown();
  }

  // The Hall with these layout lines ("@name {X=, Y=, Width=, Height=}"), item sections,
  // Maren's behaviour file of it and room_ext.ini; reset, entered and bound to Maren.
  PlayRoom& play(const std::string& layouts, const std::string& items, const std::string& behaviour,
                 const std::string& roomExt = std::string()) {
    writeRoom("Rooms/", kRoom, "PlayRoom", "RoomSize=400 300\n");
    const std::string text = "GameData/Language/English/_Locations/Rooms/Hall/";
    dir.write(text + "layouts.list", layouts);
    dir.write(text + "objects.ini", "");
    dir.write("Case/Hall/items_ext.ini", items);
    dir.write("Case/Hall/Maren.ai", behaviour);
    if (!roomExt.empty())
      dir.write("Case/Hall/room_ext.ini", roomExt);
    aOptionsFile ini;
    ini.loadText("[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n", "case");
    personages.CreatePersonages(ini, nullptr, &rooms);
    personages.LoadRoomAiDataForAll("data:Case/Hall/", kRoom);
    EXPECT_TRUE(rooms.AddRoom(kRoom, "data:Case/Hall/", nullptr));
    loadResources();
    rooms.AfterLoadInitRoom(kRoom, nullptr, nullptr);
    personages.StartPersonages(false);
    room = dynamic_cast<PlayRoom*>(rooms.GetRoom(kRoom));
    EXPECT_NE(room, nullptr);
    room->Reset();
    room->Enter(nullptr);
    room->GetItemManager().Update(0.f); // the items whose conditions hold unlock
    rebind();
    return *room;
  }

  // The room takes the current personage and rebuilds its hints, as a room loaded in play
  // does: its own record saved and read back.
  void rebind() {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    room->SaveSelf(saves, out);
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    room->LoadSelf(saves, in);
    ASSERT_FALSE(in.failed());
    ASSERT_EQ(room->GetPersonage(), &maren());
  }

  // Everything play made is gone, for the next play.
  void restart() {
    rooms.RemoveAllRooms();
    personages.Clear();
    room = nullptr;
  }

  CPersonage& maren() { return *personages.FindPersonage("Maren"); }
  CSpyItem* item(const std::string& name) { return room->GetItem(name); }

  static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * kScreenWidth + x];
  }
  // The red channel: every picture of the fixture is grey or white.
  static int level(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return static_cast<int>((at(pixels, x, y) >> 16) & 0xFFu);
  }

  CPersonagesManager personages;
  SaveLoadSystem saves;
  PlayRoom* room = nullptr;
};

} // namespace test
