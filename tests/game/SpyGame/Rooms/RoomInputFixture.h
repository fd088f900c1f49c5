#pragma once
// A room played with the mouse: the room "Hall" (400 x 300 at the screen's corner) of the
// class InputRoom, which records what the base room hands to its hint, message and mark
// operations; its items from the layout and item sections the test gives; the personage
// Maren, current, with the behaviour file the test gives; the evidence box "Evidence" with the
// hidden items LETTER and CUFFLINK; the dialogs holder; the fake clock and a manual mouse.
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CInvDockets.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/RoomsFixture.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The base room with its later-built operations recorded.
class InputRoom : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "InputRoom"; }
  static CRoomBase* Create() { return new InputRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }

  void ShowMessage(const std::string& textKey) override {
    if (!textKey.empty())
      messages.push_back(textKey);
  }
  void ShowMessageOfRoom(const std::string& textKey, const std::string& roomName) override {
    messages.push_back(roomName + "/" + textKey);
  }
  void StopHintForItem(CSpyItem* item) override {
    stoppedHints.push_back(item->GetName());
    CRoomBase::StopHintForItem(item);
  }
  void UpdateHintLists() override { ++hintUpdates; }
  void AddClickMark(float x, float y) override { marks.emplace_back(x, y); }
  bool OpenInvestigationCard(const std::string& cardName) override {
    cards.push_back(cardName);
    return cardsOpen;
  }
  // A hint running for the item for that long.
  void Hint(CSpyItem* item, float seconds) { m_HintedItems[item] = seconds; }
  void CountSolve() { ++m_SolveCount; }

  std::vector<std::string> messages;
  std::vector<std::string> stoppedHints;
  int hintUpdates = 0;
  std::vector<std::pair<float, float>> marks;
  std::vector<std::string> cards;
  bool cardsOpen = true;
};

class RoomInputFixture : public RoomsFixture {
public:
  static constexpr const char* kRoom = "Hall";
  static constexpr const char* kBox = "Evidence";
  static constexpr const char* kCase = "data:Case/";

protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    // The common sounds long enough to be still playing when a test looks, however slow the frame.
    for (const char* name : {"object_click_good", "pick_quest_item", "pick_item_on_cursor", "found_clue",
                             "found_inv_card", "object_click_bad", "message_appear"})
      writeSound(std::string("GameData/Sounds/") + name + ".wav", 22050 * 2);
    aObjFactory<CRoomBase>::RegisterClass<InputRoom>();
    input = std::make_unique<aInputServer>(&source);
    rooms.SetManagers(&personages, &dialogs);
  }
  void TearDown() override {
    roomsOwner.reset(); // the rooms' items go before the personages that hold them
    input.reset();
    RoomsFixture::TearDown();
  }

  // The Hall with these layout lines ("@name {X=, Y=, Width=, Height=}"), item sections and
  // Maren's behaviour file of it; the evidence box beside it; both reset, the Hall entered.
  InputRoom& play(const std::string& layouts, const std::string& items, const std::string& behaviour,
                  const std::string& roomKeys = "RoomSize=400 300\n") {
    writeRoom("Rooms/", kRoom, "InputRoom", roomKeys);
    writeRoom("InvDockets/", kBox, "EvidenceBox", "RoomSize=200 200\n");
    const std::string text = "GameData/Language/English/_Locations/";
    dir.write(text + "Rooms/Hall/layouts.list", layouts);
    dir.write(text + "Rooms/Hall/objects.ini", "");
    // In the extension file, so that only what the test marks is a hidden object.
    dir.write("Case/Hall/items_ext.ini", items);
    dir.write(text + "InvDockets/Evidence/layouts.list",
              "@letter {X=10, Y=10, Width=40, Height=20}\n@cufflink {X=60, Y=10, Width=10, Height=10}\n");
    dir.write(text + "InvDockets/Evidence/objects.ini", "");
    dir.write("Case/Evidence/items_ext.ini", "[LETTER]\nObject=letter\nVisible=0\n[CUFFLINK]\nObject=cufflink\nVisible=0\n");
    dir.write("Case/Hall/Maren.ai", behaviour);
    aOptionsFile ini;
    ini.loadText("[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n", "case");
    personages.CreatePersonages(ini, &dialogs, &rooms);
    personages.LoadRoomAiDataForAll(std::string(kCase) + kRoom + "/", kRoom);
    personages.LoadRoomAiDataForAll(std::string(kCase) + kBox + "/", kBox); // when the test wrote one
    EXPECT_TRUE(rooms.AddRoom(kRoom, std::string(kCase) + kRoom + "/", nullptr));
    EXPECT_TRUE(rooms.AddRoom(kBox, std::string(kCase) + kBox + "/", nullptr));
    loadResources();
    box = dynamic_cast<CInvDockets*>(rooms.GetRoom(kBox));
    EXPECT_NE(box, nullptr);
    rooms.AfterLoadInitRoom(kBox, nullptr, nullptr);
    rooms.AfterLoadInitRoom(kRoom, box, cardsRoom);
    personages.StartPersonages(false);
    box->Reset();
    room = dynamic_cast<InputRoom*>(rooms.GetRoom(kRoom));
    EXPECT_NE(room, nullptr);
    room->Reset();
    room->Enter(nullptr);
    frame(0.f); // the items unlock
    return *room;
  }

  // Everything play made is gone, for the next play.
  void restart() {
    personages.Clear();
    rooms.RemoveAllRooms();
    room = nullptr;
    box = nullptr;
  }

  CPersonage& maren() { return *personages.FindPersonage("Maren"); }
  CSpyItem* item(const std::string& name) { return room->GetItem(name); }
  aSound* sound(CRoomBase::RoomSound which) { return room->GetRoomSound(which); }
  // Every common room sound stopped, so the next check sees only what plays after it.
  void silence() {
    for (std::size_t which = 0; which < CRoomBase::kRoomSoundCount; ++which)
      if (aSound* roomSound = sound(static_cast<CRoomBase::RoomSound>(which)))
        roomSound->Stop();
  }

  // One frame: the input as the source holds it, the clock and the room moved by dt.
  std::int32_t frame(float dt) {
    input->update();
    clock.advanceSeconds(dt);
    return room->Update(dt, false);
  }
  // A left click at the point: a frame with the button down, then one with it up, no time.
  std::int32_t click(int x, int y) {
    input->setMousePos(x, y);
    source.setButton(0, true);
    frame(0.f);
    source.setButton(0, false);
    return frame(0.f);
  }
  std::int32_t clickItem(const std::string& name) {
    const auto rect = item(name)->GetObjectRect();
    return click(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  // Frames of dt until seconds have passed.
  void run(float seconds, float dt) {
    for (float done = 0.f; done + dt / 2 < seconds; done += dt)
      frame(dt);
  }

  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  CSpyGameDialogs dialogs;
  CPersonagesManager personages;
  SaveLoadSystem saves;
  // The Hall's cards room (any room: the Hall only hands it the cards it opens).
  CRoomBase* cardsRoom = nullptr;
  InputRoom* room = nullptr;
  CInvDockets* box = nullptr;
};

} // namespace test
