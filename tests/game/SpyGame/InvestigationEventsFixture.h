#pragma once
// The case "Case" entered in its Office with the real dialogs holder: the panel's controls
// that events switch, every in-game dialog created, Maren (current) and Brynn, the Office's
// items LAMP (a quest item Maren carries), NOTE and a hidden CARD, and the close-up Desk. The test gives
// the case's events and the Office's; Entry runs the first ready one, as the game does.
#include "game/SpyGame/Events/EventsFixture.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// A table case's name: the event type its section opens with.
template <class Case> std::string TypeOf(const ::testing::TestParamInfo<Case>& info) {
  const std::string section = info.param.section;
  return section.substr(1, section.find(']') - 1) + std::to_string(info.index);
}

class InvestigationEventsFixture : public EventsFixture {
protected:
  static constexpr const char* kPanelScript = R"(window SpyGameInterface
{
  AreaRect 0 0 1024 768
  imagebutton Map
  {
    AreaRect 90 654 80 54
  }
  widget BackBtnPanel
  {
    AreaRect 196 712 150 44
  }
  widget ContinueBtnPanel
  {
    AreaRect 400 712 150 44
  }
  widget BlockWidget
  {
    AreaRect 0 0 179 768
  }
}
)";

  void SetUp() override {
    EventsFixture::SetUp();
    loadGuiScript("panel.agui", kPanelScript);
    dir.write(std::string(kFolder) + "_investigation.ini",
              "[Main]\nStartRoom=Office\n[Intro]\nSound=chime\n"
              "[Personages]\nPersonagesList=Maren,Brynn\nStartPersonages=Maren\n");
    dir.write(std::string(kFolder) + "_rooms.list", "Office\nDesk\n");
    dir.write("GameData/_Locations/CloseUps/Desk/room.ini", "[Room]\nClass=RoomBase\nRoomSize=600 450\n");
    dir.write("GameData/_Locations/CloseUps/Desk/Images/_images.list", "");
    const std::string room = "GameData/_Locations/Rooms/Office/";
    dir.write(room + "room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
    std::string images;
    for (const char* name : {"lamp", "lamp_icon", "note", "card"}) {
      writePicture(room + "Images/" + name + ".bmp", 10, 10);
      images += std::string(name) + ".bmp 8888 8888\n";
    }
    dir.write(room + "Images/_images.list", images);
    dir.write("GameData/Language/English/_Locations/Rooms/Office/layouts.list",
              "lamp {X=300, Y=100}\nnote {X=400, Y=100}\ncard {X=500, Y=100}\n");
    dir.write(room + "items.ini", "[LAMP]\nObject=lamp\n[NOTE]\nObject=note\n[CARD]\nObject=card\nVisible=0\n");
    dir.write(std::string(kFolder) + "Office/items_ext.ini", "[LAMP]\nIsQuestItem=Inventory\n");
  }
  // The case loaded, built, started and entered with these events; the Maren holds the lamp.
  void enter(const std::string& caseEvents, const std::string& officeEvents = "") {
    writeEvents(caseEvents);
    dir.write(std::string(kFolder) + "Office/_events.ini", officeEvents);
    investigation->Load("data:Investigations/", "Case");
    loadResources();
    dialogs->Create();
    investigation->Build();
    investigation->Start(false);
    office = roomsOwner->GetRoom("Office");
    personages->FindPersonage("Maren")->GetInventory().AddItem(item("LAMP"));
    log.clear();
    investigation->Entry();
  }
  CSpyItem* item(const std::string& name) const { return roomsOwner->GetItem("Office", name); }
  CDialogSpyGamePanel& panel() { return dialogs->GetGamePanel(); }
  bool shown(const std::string& name) const { return widget(name)->IsVisible(true); }
  // The log without the line each executed event writes, the lines of dialogs and tips shown
  // and hidden, and the panel's note of the photos and notepads this fixture does not draw.
  std::vector<std::string> complaints() const {
    std::vector<std::string> lines;
    for (const std::string& line : log.lines())
      if (line.rfind("CInvestigation::ExecuteEvent(). ", 0) != 0 && line.rfind("Dialog '", 0) != 0 &&
          line.rfind("Tip '", 0) != 0 && line.rfind("CInvestigationCompleteEffect: ", 0) != 0 &&
          line.rfind("CDialogSpyGamePanel::SetPersonage(). ", 0) != 0)
        lines.push_back(line);
    return lines;
  }

  CRoomBase* office = nullptr;
};

} // namespace test
