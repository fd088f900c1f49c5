// The game driver over a one-room case: Play loads it behind the loading screen and enters
// its start room; the item under the mouse is hovered and used on a press, unless a window
// covers it; the panel's Menu opens the in-game menu, whose options, help and exit run until
// the player leaves with a save; Play continues the case still loaded without loading it
// again.
#include "game/SpyGame/CSpyMain.h"
#include "game/CDialogOptions.h"
#include "game/CResLoader.h"
#include "game/ProfilesManager.h"
#include "game/SpyGame/Dialogs/GameDialogFixture.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

namespace {

// The panel's controls the driver answers (Menu and Hints), and a window that may cover a
// part of the room.
const char* const kPanelScript = R"(window SpyGameInterface
{
  AreaRect 0 0 179 768
  imagebutton Hints
  {
    AreaRect 6 654 80 54
  }
  imagebutton Menu
  {
    AreaRect 90 710 80 54
  }
}
window Cover
{
  AreaRect 250 50 150 150
  Visible 0
}
)";

class CSpyMainTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    saveFilePrefix() = "Tessaro";
    profiles.SetFolders(dir.str(), dir.str());
    profiles.CreateProfile("Ann");
    currentProfile() = profiles.GetProfiles().front();
    dir.write("GameData/_Investigations/_investigations.list", "Case\n");
    dir.write("GameData/_Investigations/Case/_investigation.ini",
              "[Main]\nStartRoom=Office\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n");
    dir.write("GameData/_Investigations/Case/_rooms.list", "Office\n");
    dir.write("GameData/_Locations/Rooms/Office/room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
    dir.write("GameData/_Locations/Rooms/Office/Images/_images.list", "");
    dir.write("GameData/Language/English/GUI/panel.agui", kPanelScript);
    gui->load("gui:index.agui");
    gui->load("gui:panel.agui");
    gui->InitializeWidgets();
    options.Create();
    loader.Init(resources.get());
    game = std::make_unique<CSpyMain>();
    game->SetProfiles(&profiles);
    game->Init(&options);
    game->LoadGameData();
    loadResources();
    game->AfterResourcesLoaded();
    game->ResetGlobalRooms();
    log.clear();
  }
  void TearDown() override {
    game.reset();
    saveFilePrefix().clear();
    GameDialogFixture::TearDown();
  }
  void loadResources() {
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
  }
  // One frame as the screen flow runs it: input, the driver's step, its drawing.
  std::int32_t step() {
    readInput();
    game->FrameMove(0.04f);
    EXPECT_TRUE(graphics->beginScene());
    game->Render();
    graphics->endScene();
    return game->GetState();
  }
  bool playUntil(std::int32_t state) {
    for (int i = 0; i < 50 && game->GetState() != state; ++i)
      step();
    return game->GetState() == state;
  }
  std::string saveFile() const { return dir.str() + "Tessaro_Ann.save"; }

  ProfilesManager profiles;
  CDialogOptions options;
  CResLoader loader;
  std::unique_ptr<CSpyMain> game;
};

TEST_F(CSpyMainTest, TheMenuRunsOptionsHelpAndExitUntilTheGameIsSavedAndPlayContinuesIt) {
  ASSERT_EQ(game->GetState(), CSpyMain::kBackToMenu);
  game->ContinuePlay();
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kNewGame) << "no save yet";
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  CRoomBase* office = game->GetInvestigation().GetCurrentRoom();
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->GetState(), CRoomBase::kActive);
  EXPECT_EQ(game->GetDialogs().GetGamePanel().GetHintsCount(), 5);
  EXPECT_EQ(game->GetDialogs().GetGamePanel().GetScore(), 0);

  click("Menu");
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  step();
  EXPECT_TRUE(game->GetDialogs().GetDialogInGameMenu().IsShown());
  // Options, cancelled.
  click("options");
  EXPECT_EQ(step(), CSpyMain::kOptions);
  step();
  ASSERT_TRUE(options.IsShown());
  fire(widget("OptionsMenu")->FindChild("btn_cancel", true), GUI::Widget::EventClick);
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  EXPECT_FALSE(options.IsShown());
  // Help, until the left button is released.
  click("help");
  EXPECT_EQ(step(), CSpyMain::kHelp);
  pressLeftButton();
  EXPECT_EQ(step(), CSpyMain::kHelp);
  releaseLeftButton();
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  // Exit, declined, then confirmed.
  click("exit");
  EXPECT_EQ(step(), CSpyMain::kConfirmExit);
  step();
  click("btn_no");
  EXPECT_EQ(step(), CSpyMain::kInGameMenu);
  EXPECT_FALSE(platform::isFile(saveFile()));
  click("exit");
  step();
  step();
  click("btn_yes");
  EXPECT_EQ(step(), CSpyMain::kBackToMenu);
  EXPECT_TRUE(platform::isFile(saveFile()));
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom(), nullptr);
  EXPECT_FALSE(game->GetDialogs().GetGamePanel().IsShown());
  EXPECT_FALSE(game->GetDialogs().GetDialogInGameMenu().IsShown());

  // The case is still loaded: Play continues it from the save at once.
  log.clear();
  game->ContinuePlay();
  EXPECT_EQ(game->GetContinueMode(), CSpyMain::kFromSave);
  EXPECT_EQ(step(), CSpyMain::kStartPlay);
  EXPECT_EQ(step(), CSpyMain::kPlaying);
  EXPECT_EQ(game->GetInvestigation().GetCurrentRoom(), office);
  EXPECT_EQ(office->GetState(), CRoomBase::kActive);
  EXPECT_FALSE(log.contains("Load investigation: Case")) << "not loaded again";
}

TEST_F(CSpyMainTest, TheItemUnderTheMouseIsHoveredAndAPressUsesItUnlessAWindowCoversIt) {
  // A box of 40 pixels at (100, 100) of the room, which is at (179, 0).
  writePicture("GameData/_Locations/Rooms/Office/Images/box.bmp", 40, 40);
  dir.write("GameData/_Locations/Rooms/Office/Images/_images.list", "box.bmp 8888 8888\n");
  dir.write("GameData/Language/English/_Locations/Rooms/Office/layouts.list", "box {X=100, Y=100}\n");
  dir.write("GameData/_Locations/Rooms/Office/items.ini", "[BOX]\nObject=box\nIsWinItem=CLICKUSE\n");
  game->ContinuePlay();
  ASSERT_TRUE(playUntil(CSpyMain::kPlaying));
  CSpyItem* box = game->GetInvestigation().GetCurrentRoom()->GetItem("BOX");
  ASSERT_NE(box, nullptr);

  moveMouse(179 + 120, 120);
  step();
  EXPECT_TRUE(box->IsHovered());
  // Covered, the box neither lights nor answers.
  widget("Cover")->SetVisible(true);
  pressLeftButton();
  step();
  releaseLeftButton();
  step();
  EXPECT_FALSE(box->IsHovered());
  EXPECT_FALSE(box->IsWinConditionMet());
  widget("Cover")->SetVisible(false);
  pressLeftButton();
  step();
  releaseLeftButton();
  step();
  EXPECT_TRUE(box->IsWinConditionMet()) << "used by the press";
  // Beside it, nothing is hovered.
  moveMouse(100, 0);
  step();
  EXPECT_FALSE(box->IsHovered());
}

} // namespace
