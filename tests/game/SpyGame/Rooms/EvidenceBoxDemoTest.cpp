// The demo case's evidence as the rooms play it: the office's key opens the desk's drawer,
// which then shows and frees the letter inside; the letter picked by a click waits as
// evidence, then shows in the case's evidence box, which the office's filing cabinet opens.
#include "game/SpyGame/DemoOfficeFixture.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CInvDockets.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "platform/InputSource.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class EvidenceBoxDemo : public test::DemoOfficeFixture {
protected:
  static inline const std::string kCase = "gamedata:_Investigations/Nightingale/";

  void SetUp() override {
    // GoogleTest runs TearDown after a skip too, so TearDown must cope with rooms and input that
    // are still null.
    if (!demoHas("GameData/_Investigations/Nightingale/Evidence/items_ext.ini"))
      GTEST_SKIP() << "the demo data is not built";
    // A fatal failure inside startProgram returns only from that function; the macro makes SetUp
    // stop here as well.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    input = std::make_unique<aInputServer>(&source);
    // The rooms manager has to exist before CreatePersonages, which takes its raw pointer.
    rooms = std::make_unique<CRoomsManager>();
    rooms->SetManagers(&personages, &dialogs);
    personages.CreatePersonages(aOptionsFile(kCase + "_investigation.ini"), &dialogs, rooms.get());
    for (const char* name : {"Office", "Desk", "Evidence"})
      ASSERT_TRUE(rooms->AddRoom(name, kCase + name + "/", nullptr)) << name;
    personages.LoadInvestigationAiData(kCase, "Nightingale");
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    // The box is looked up before the rooms are initialised because AfterLoadInitRoom hands it to
    // each of them, the box itself included.
    box = dynamic_cast<CInvDockets*>(rooms->GetRoom("Evidence"));
    ASSERT_NE(box, nullptr);
    for (const char* name : {"Office", "Desk", "Evidence"})
      rooms->AfterLoadInitRoom(name, box, nullptr);
    personages.StartPersonages(false);
    for (const char* name : {"Office", "Desk", "Evidence"})
      rooms->GetRoom(name)->Reset();
    log.clear(); // the shell's common pictures and sounds are not loaded here
  }
  void TearDown() override {
    // The personages were given a raw pointer to the rooms manager, so they are cleared while it
    // is still alive; the rooms in turn go before the base fixture's own clean-up.
    personages.Clear();
    rooms.reset();
    input.reset();
    DemoOfficeFixture::TearDown();
  }

  // Reads the input first so that the room's update sees this frame's mouse and button, and passes
  // on the room's result code.
  std::int32_t frame(CRoomBase& room, float dt) {
    input->update();
    return room.Update(dt, false);
  }
  // A left click in the middle of the item: a frame with the button down, one with it up.
  std::int32_t click(CRoomBase& room, const std::string& name) {
    // Both frames last 0 s, so a click moves no timer on. The result of the release frame is the
    // one returned, and it carries codes such as kLeavingToCloseUp.
    const auto rect = room.GetItem(name)->GetObjectRect();
    input->setMousePos(rect.x + rect.width / 2, rect.y + rect.height / 2);
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
    return frame(room, 0.f);
  }

  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  CSpyGameDialogs dialogs;
  CPersonagesManager personages;
  // Points into a room that the rooms manager owns, so it dangles once TearDown has reset rooms.
  CInvDockets* box = nullptr;
};

TEST_F(EvidenceBoxDemo, TheKeyFreesTheLetterWhosePickShowsItInTheBox) {
  CRoomBase& office = *rooms->GetRoom("Office");
  office.Enter(nullptr);
  frame(office, 0.f);
  EXPECT_EQ(click(office, "CABINET"), CRoomBase::kLeavingToCloseUp) << "the filing cabinet";
  EXPECT_EQ(office.GetZoomRoomName(), "Evidence");

  CRoomBase& desk = *rooms->GetRoom("Desk");
  desk.Enter(nullptr);
  frame(desk, 0.f);
  CSpyItem* letter = desk.GetItem("LETTER");
  EXPECT_TRUE(letter->IsLocked()) << "behind the shut drawer";
  EXPECT_EQ(click(desk, "DRAWER"), CRoomBase::kActive);
  EXPECT_EQ(desk.GetPickingItem(), nullptr) << "nothing to take yet";

  // Puts the office's key straight into the hand, without playing its pick, so the next click on
  // the drawer applies it.
  desk.SetPickedItem(office.GetItem("KEY"), nullptr, nullptr);
  click(desk, "DRAWER");
  EXPECT_EQ(desk.GetPickedItem(), nullptr) << "the key is used";
  EXPECT_TRUE(desk.GetItem("DRAWER")->IsApplied());
  EXPECT_FALSE(letter->IsVisible());
  // Opening took one click, showing the letter takes a second, and the lock goes only with the
  // frame after that; the checks in between hold this order.
  click(desk, "DRAWER");
  EXPECT_TRUE(letter->IsVisible()) << "the open drawer shows it";
  frame(desk, 0.f);
  EXPECT_FALSE(letter->IsLocked()) << "and frees it";

  click(desk, "LETTER");
  // The pick takes time: the loop allows up to 40 frames of 0.05 s, 2 s in all, and ends early
  // once the room waits with the picked item.
  for (int i = 0; i < 40 && desk.GetState() != CRoomBase::kPickWaits; ++i)
    frame(desk, 0.05f);
  ASSERT_EQ(desk.GetPickingItem(), letter);
  EXPECT_FALSE(box->GetItem("LETTER")->IsVisible());
  desk.PutPickedItemToInventory();
  EXPECT_TRUE(box->GetItem("LETTER")->IsVisible()) << "the box shows the evidence";
  EXPECT_FALSE(box->GetItem("CUFFLINK")->IsVisible());
  // The letter is now shown and the cufflink is still hidden, which leaves a count of 1.
  EXPECT_EQ(box->CountUnopened(), 1u);
  EXPECT_FALSE(personages.GetCurrentPersonage()->GetInventory().HasItem("LETTER")) << "evidence has no use";
  EXPECT_TRUE(box->IsChanged());
  for (const std::string& line : log.lines()) // the panel here is never created
    EXPECT_NE(line.find("CDialogSpyGamePanel: "), std::string::npos) << line;
}

} // namespace
