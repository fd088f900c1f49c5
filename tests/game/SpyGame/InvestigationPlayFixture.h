#pragma once
// The investigation "Case" in play over small rooms of its own: the locations Office and Hall
// (845 x 768, covering the room view), the close-up Desk (600 x 450) and, when the test
// names them, the location map "GlobalMap", the cards room "InvCards" and the evidence box
// "Evidence". Every room is a ScriptedRoom: its next update leaves or picks as the test asks,
// and it draws itself as one flat colour faded by its items alpha. The game panel has every
// control the investigation switches, and every in-game dialog is created.
#include "game/Profile.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/Events/EventsFixture.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/aGDI.h"
#include "gfx/aGraphServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

class ScriptedRoom : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "ScriptedRoom"; }
  static CRoomBase* Create() { return new ScriptedRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }

  // The next active update leaves through a door (5) or to a close-up (6) for the room.
  void LeaveNext(std::int32_t state, const std::string& roomName) {
    m_Next = state;
    m_JumpRoomName = roomName;
  }
  // The next active update has the item picked and waiting for the investigation (8).
  void PickNext(CSpyItem* item) {
    m_Next = kPickWaits;
    m_PickingItem = item;
  }
  std::int32_t Update(float dt, bool passive) override {
    (passive ? passiveUpdates : updates) += 1;
    if (m_Next != 0 && !passive && m_State == kActive) {
      m_State = m_Next;
      m_Next = 0;
      return m_State;
    }
    return CRoomBase::Update(dt, passive);
  }
  void PutPickedItemToInventory() override {
    ++putAways;
    CRoomBase::PutPickedItemToInventory();
  }
  bool HasHints() override { return hasHints; }
  void ShowHint() override { ++hintsShown; }
  // A solved puzzle allows no further solve.
  void Solve() override {
    CRoomBase::Solve();
    if (puzzle)
      m_Propertys.Set(CRoomPropertys::kSolveAllowed, false);
  }
  // Its rectangle in its colour, the alpha scaled by the items alpha.
  void Render() override {
    const aVector2 at = GetPosition();
    const auto alpha = static_cast<std::uint32_t>(GetItemsAlpha() * static_cast<float>(colour >> 24));
    aGDI painter;
    painter.setColor(alpha << 24 | (colour & 0xFFFFFF));
    painter.drawRect(at.x, at.y, GetWidth(), GetHeight(), true);
  }

  int updates = 0;
  int passiveUpdates = 0;
  int putAways = 0;
  std::uint32_t colour = 0xFFFFFFFF;
  bool puzzle = false;
  bool hasHints = false;
  int hintsShown = 0;

private:
  std::int32_t m_Next = 0;
};

// Every control of the panel that the investigation shows, hides, enables or reads; the window
// is the strip left of the room view, as the game's own, and the plates over the room stand
// outside it.
inline constexpr const char* kPlayPanelScript = R"(window SpyGameInterface
{
  AreaRect 0 0 179 768
  Visible 0
  widget GamePanel
  {
    AreaRect 0 0 179 768
  }
  imagebutton Hints
  {
    AreaRect 6 600 80 40
  }
  imagebutton Map
  {
    AreaRect 90 654 80 54
  }
  imagebutton Clues
  {
    AreaRect 6 710 80 54
  }
  imagebutton Menu
  {
    AreaRect 90 710 80 54
  }
  widget BackBtnPanel
  {
    AreaRect 196 712 150 44
    ClipByParent 0
    imagebutton Back
    {
      AreaRect 0 0 150 44
    }
  }
  widget ContinueBtnPanel
  {
    AreaRect 360 712 150 44
    ClipByParent 0
    imagebutton Continue
    {
      AreaRect 0 0 150 44
    }
  }
  widget SolveBtnPanel
  {
    AreaRect 860 712 150 44
    ClipByParent 0
    imagebutton Solve
    {
      AreaRect 0 0 150 44
    }
  }
  widget InventoryArea
  {
    AreaRect 4 500 171 50
  }
  widget BlockWidget
  {
    AreaRect 0 0 179 768
  }
}
)";

class InvestigationPlayFixture : public EventsFixture {
public:
  static constexpr int kScreenWidth = 1024;

protected:
  void SetUp() override {
    EventsFixture::SetUp();
    aObjFactory<CRoomBase>::RegisterClass<ScriptedRoom>();
    loadGuiScript("play_panel.agui", kPlayPanelScript);
    dialogs->Create();
    // The help pages and tips have their own tests; here they would hold play at the first frame.
    currentProfile().showTips = false;
    log.clear();
  }

  // The case's rooms: the three of every test and the shared ones named; its events file.
  void writeCase(const std::vector<std::string>& shared, const std::string& events = std::string()) {
    std::string list = "Office\nHall\nDesk\n";
    writeRoom("Rooms/", "Office", 845, 768);
    writeRoom("Rooms/", "Hall", 845, 768);
    writeRoom("CloseUps/", "Desk", 600, 450);
    writeCardsRoom(false);
    std::string main = "[Main]\nStartRoom=Office\n";
    for (const std::string& name : shared) {
      if (name != "InvCards")
        writeRoom("Global/", name, 845, 768);
      list += name + "\n";
      if (name == "Evidence")
        main += "InvDocketsRoom=Evidence\n";
    }
    dir.write(std::string(kFolder) + "_rooms.list", list);
    dir.write(std::string(kFolder) + "_investigation.ini",
              main + "[Personages]\nPersonagesList=Maren,Kell\nStartPersonages=Maren\n" + extraIni);
    if (!events.empty())
      writeEvents(events);
  }
  // The Office's items: layout lines ("@name {X=, Y=, Width=, Height=}"), item sections
  // and Maren's behaviour file of the room.
  void writeOfficeItems(const std::string& layouts, const std::string& items, const std::string& behaviour) {
    dir.write("GameData/Language/English/_Locations/Rooms/Office/layouts.list", layouts);
    dir.write(std::string(kFolder) + "Office/items_ext.ini", items);
    dir.write(std::string(kFolder) + "Office/Maren.ai", behaviour);
  }
  // The cards room as the game has it, with the thumbnail of the card PAWN_TICKET on an open
  // page, instead of a scripted one; the card's big picture when asked for.
  void writeCardsRoom(bool bigPicture) {
    const std::string data = "GameData/_Locations/Global/InvCards/";
    dir.write(data + "room.ini", "[Room]\nClass=InvCards\nRoomSize=845 768\n");
    dir.write(data + "Images/_images.list", "");
    dir.write(std::string(kFolder) + "InvCards/items_ext.ini", "[CASE_OPENED]\nObject=page\nGroup=CASE\n"
                                      "[ICO_PAWN_TICKET]\nObject=ticket\nGroup=CASE\nIsQuestItem=Inventory\nVisible=0\n");
    dir.write("GameData/Language/English/_Locations/Global/InvCards/layouts.list",
              "@page {X=86, Y=60, Width=674, Height=656}\n@ticket {X=330, Y=250, Width=170, Height=210}\n");
    if (bigPicture)
      writePicture(data + "Images/BigImages/PAWN_TICKET.png", 40, 30);
  }
  void writeRoom(const std::string& folder, const std::string& name, int width, int height) {
    const std::string data = "GameData/_Locations/" + folder + name + "/";
    dir.write(data + "room.ini", "[Room]\nClass=ScriptedRoom\nRoomSize=" + std::to_string(width) + " " +
                                     std::to_string(height) + "\n");
    dir.write(data + "Images/_images.list", "");
  }
  // The investigation put in a state as a saved game would, and its intro ending in a fade
  // from black or not.
  void restoreState(std::int32_t state, bool fadeEnd = false) {
    SaveLoadSystem saves;
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    investigation->SaveSelf(saves, out);
    for (int i = 0; i < 4; ++i)
      bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(state) >> (8 * i));
    bytes.back() = fadeEnd ? 1 : 0;
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    investigation->LoadSelf(saves, in);
    ASSERT_FALSE(in.failed());
  }
  // Load, Build, Start and Entry: play in the Office.
  void play() {
    start();
    investigation->Entry();
    log.clear();
  }

  ScriptedRoom& room(const std::string& name) {
    auto* found = dynamic_cast<ScriptedRoom*>(roomsOwner->GetRoom(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  CRoomBase* current() const { return investigation->GetCurrentRoom(); }
  std::vector<std::string> history() const {
    std::vector<std::string> names;
    for (const CRoomBase* entry : investigation->CInvestigation::GetRoomHistory())
      names.push_back(entry->GetName());
    return names;
  }
  bool panelShows(const std::string& name) const { return part("SpyGameInterface", name)->IsVisible(); }
  bool panelEnables(const std::string& name) const { return part("SpyGameInterface", name)->IsEnabled(); }
  bool blocked() const { return dialogs->GetGamePanel().IsBlockWidgetVisible(); }
  // A panel control pressed, as the GUI reports it in the next update.
  void pressPanel(const std::string& name) { fire(part("SpyGameInterface", name), GUI::Widget::EventClick); }
  std::int32_t frameMove(float dt) {
    readInput();
    return investigation->FrameMove(dt);
  }

  // What the investigation draws over black, read back.
  std::vector<std::uint32_t> drawn() {
    graphics->setClearColor(0xFF000000);
    EXPECT_TRUE(graphics->beginScene());
    investigation->Render();
    graphics->endScene();
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(graphics->getDevice()->readTarget(pixels));
    return pixels;
  }
  static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * kScreenWidth + x] & 0xFFFFFF;
  }

  // Sections added to the investigation file writeCase writes.
  std::string extraIni;
  static int red(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return static_cast<int>((pixels[static_cast<std::size_t>(y) * kScreenWidth + x] >> 16) & 0xFF);
  }
};

} // namespace test
