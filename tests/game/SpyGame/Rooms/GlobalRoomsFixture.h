#pragma once
// The rooms every investigation shares (the cards room, the location map) over the dialogs'
// GUI script and a game panel with the controls those rooms switch: a real rooms manager,
// the personages Maren and Brynn (both active, Maren current), the dialogs holder with its
// panel, hint tooltip and help page created, and rooms written as small file fixtures under
// _Locations/Global/, added as the game adds the shared rooms.
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Dialogs/GameDialogFixture.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/aObjFactory.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

// The panel's window with the controls the shared rooms and the tips switch, and the
// inventory's strip the personages lay their inventories out in.
constexpr const char* kSharedRoomsPanelScript = R"(window SpyGameInterface
{
  AreaRect 0 0 1024 768
  Visible 0
  widget GamePanel
  {
    AreaRect 0 0 179 768
  }
  imagebutton Hints
  {
    AreaRect 6 654 80 54
  }
  imagebutton Map
  {
    AreaRect 90 654 80 54
  }
  imagebutton Clues
  {
    AreaRect 6 710 80 54
  }
  widget BackBtnPanel
  {
    AreaRect 196 712 150 44
    imagebutton Back
    {
      AreaRect 0 0 150 44
    }
  }
  widget InventoryArea
  {
    AreaRect 4 566 171 50
  }
  imagebutton ArrowLeft
  {
    AreaRect 8 620 28 26
  }
  imagebutton ArrowRight
  {
    AreaRect 136 620 28 26
  }
  widget BlockInventory
  {
    AreaRect 4 566 171 50
  }
  widget BlockWidget
  {
    AreaRect 0 0 179 768
  }
}
)";

// A shared room as the base room's update leaves it each frame, with the item under the
// mouse focused: the test says which item that is. Registered under its own class name.
template <class Room> class FocusingRoom : public Room {
public:
  static std::string GetClassStaticName() { return "Focusing" + Room::GetClassStaticName(); }
  static CRoomBase* Create() { return new FocusingRoom(); }
  static bool RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<FocusingRoom>(); }
  std::string GetClassName() const override { return GetClassStaticName(); }
  void Focus(CSpyItem* item) { this->m_FocusedItem = item; }
};

// The files of one room under _Locations/Global/<name>/. Layout lines "@NAME {X=, Y=,
// Width=, Height=}" make plain areas; the item sections go to items_ext.ini, which the game
// reads from the shared room's own folder (so they are no hidden objects); texts are
// "KEY = \"text\"" lines of the room's room.txt.
struct SharedRoomFiles {
  std::string className;
  std::string layouts;
  std::string items;
  std::string texts;
};

class GlobalRoomsFixture : public GameDialogFixture {
public:
  static constexpr const char* kCase = "Case";

protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    loadGuiScript("shared_rooms.agui", kSharedRoomsPanelScript);
    dialogs.GetGamePanel().Create();
    dialogs.GetGamePanel().Show();
    dialogs.GetDialogHint().Create();
    dialogs.GetDialogHelpPers().Create();
    dir.write(std::string(kCase) + "/_investigation.ini",
              "[Personages]\nPersonagesList=Maren,Brynn\nStartPersonages=Maren,Brynn\n");
    personages.CreatePersonages(aOptionsFile(std::string("data:") + kCase + "/_investigation.ini"), &dialogs,
                                rooms.get());
    personages.StartPersonages(false);
    rooms->SetManagers(&personages, &dialogs);
    log.clear();
  }
  void TearDown() override {
    rooms.reset(); // the items go before the resources they show
    GameDialogFixture::TearDown();
  }

  void writeSharedRoom(const std::string& name, const SharedRoomFiles& files) {
    const std::string data = "GameData/_Locations/Global/" + name + "/";
    const std::string text = "GameData/Language/English/_Locations/Global/" + name + "/";
    dir.write(data + "room.ini", "[Room]\nClass=" + files.className + "\n");
    dir.write(data + "Images/_images.list", "");
    dir.write(data + "items_ext.ini", files.items);
    dir.write(text + "layouts.list", files.layouts);
    dir.write(text + "room.txt", "\xEF\xBB\xBF" + files.texts);
  }
  // The written rooms added, loaded, initialised and reset (state 4), in the order given.
  void buildRooms(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      ASSERT_TRUE(rooms->AddRoom(name, "gamedata:_Locations/Global/" + name + "/", nullptr)) << name;
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    for (const std::string& name : names) {
      rooms->AfterLoadInitRoom(name, nullptr, nullptr);
      rooms->GetRoom(name)->Reset();
    }
  }
  template <class Room> Room& room(const std::string& name) {
    auto* typed = dynamic_cast<Room*>(rooms->GetRoom(name));
    EXPECT_NE(typed, nullptr) << name;
    return *typed;
  }
  CPersonage& personage(const std::string& name) { return *personages.FindPersonage(name); }
  GUI::Widget* panelControl(const std::string& name) const { return part("SpyGameInterface", name); }

  CSpyGameDialogs dialogs;
  CPersonagesManager personages;
  std::unique_ptr<CRoomsManager> rooms = std::make_unique<CRoomsManager>();
};

} // namespace test
