// The room's events: bound to the investigation the room is added with, read from the room's
// folder inside the investigation's folder after loading, reset under the room's name,
// dropped on unload, and saved as a child record of the room.
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/Events/EventsFixture.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <gtest/gtest.h>

namespace {

// Follows a room's events from their file through reset, unload and a save. The office helper adds
// the room to a given manager, loads its resources and only then runs the init step that reads the
// events, so events can be looked up only after it. The second test runs the helper on two
// managers, so that the state read back can't come from the room that was saved.
class CRoomBaseEventsTest : public test::EventsFixture {
protected:
  void SetUp() override {
    EventsFixture::SetUp();
    dir.write("GameData/_Locations/Rooms/Office/room.ini", "[Room]\nClass=RoomBase\n");
    dir.write("GameData/_Locations/Rooms/Office/Images/_images.list", "");
    dir.write(std::string(kFolder) + "Office/_events.ini", "[EventBase]\nEventName=Box\n[EventBase]\nEventName=Coin\n");
  }
  // The office of the investigation, after loading.
  CRoomBase& office(CRoomsManager& rooms) {
    EXPECT_TRUE(rooms.AddRoom("Office", "data:" + std::string(kFolder) + "Office/", investigation.get()));
    CRoomBase* room = rooms.GetRoom("Office");
    loadResources();
    room->AfterLoadInit(nullptr, nullptr);
    return *room;
  }
};

TEST_F(CRoomBaseEventsTest, ReadsItsEventsAfterLoadingResetsThemAndDropsThemOnUnload) {
  CRoomBase& room = office(*roomsOwner);
  CSpyEventsManager& events = room.GetEventsManager();
  EXPECT_EQ(events.GetInvestigation(), investigation.get());
  ASSERT_EQ(events.GetEvents().size(), 2u);
  // Marked done before the reset, so that the cleared flag afterwards is the work of Reset.
  events.GetEvent("Box")->SetDone();
  room.Reset();
  EXPECT_EQ(events.GetKey(), "CSpyEventsManager : Office");
  EXPECT_FALSE(events.GetEvent("Box")->IsDone());
  room.Unload();
  EXPECT_TRUE(events.GetEvents().empty());
  EXPECT_EQ(events.GetEvent("Box"), nullptr);

  // Hall has an event file just as Office does, but is added with no investigation, so the missing
  // investigation alone keeps its list empty.
  CRoomsManager alone;
  dir.write("GameData/_Locations/Rooms/Hall/room.ini", "[Room]\nClass=RoomBase\n");
  dir.write("GameData/_Locations/Rooms/Hall/Images/_images.list", "");
  dir.write(std::string(kFolder) + "Hall/_events.ini", "[EventBase]\n");
  ASSERT_TRUE(alone.AddRoom("Hall", "data:" + std::string(kFolder) + "Hall/", nullptr));
  loadResources();
  alone.GetRoom("Hall")->AfterLoadInit(nullptr, nullptr);
  EXPECT_TRUE(alone.GetRoom("Hall")->GetEventsManager().GetEvents().empty())
      << "a room of no investigation reads no events";
}

TEST_F(CRoomBaseEventsTest, TheDoneFlagsGoIntoTheSaveWithTheRoom) {
  CRoomBase& room = office(*roomsOwner);
  room.Reset();
  room.GetEventsManager().GetEvent("Coin")->SetDone();
  const std::string path = dir.str() + "game.save";
  SaveLoadSystem saves;
  // The same number is given to BeginSave and BeginLoad, and the file is closed before it is read
  // back.
  saves.BeginSave(path, 241);
  saves.SaveEntity(*roomsOwner);
  ASSERT_TRUE(saves.Close());

  // A second manager reads the same files and is reset, so both events start undone. Coin being
  // done after the load can only come from the save, and Box shows that flags are restored event
  // by event.
  CRoomsManager restoredRooms;
  CRoomBase& restored = office(restoredRooms);
  restored.Reset();
  ASSERT_TRUE(saves.BeginLoad(path, 241));
  EXPECT_TRUE(saves.LoadEntity(restoredRooms));
  EXPECT_FALSE(restored.GetEventsManager().GetEvent("Box")->IsDone());
  EXPECT_TRUE(restored.GetEventsManager().GetEvent("Coin")->IsDone());
}

} // namespace
