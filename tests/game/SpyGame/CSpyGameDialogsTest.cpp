// The dialogs holder over the fixture windows and a small panel: every member created and
// hidden, a panel click read in the frame it happens, HideAll and HideEverything, the timed
// and untimed message, and the complete effect drawn over the GUI; and over the demo's own
// scripts, every member finding what it looks for.
#include "game/SpyGame/CSpyGameDialogs.h"
#include "Dialogs/GameDialogFixture.h"

#include "gfx/aFlashPlayer.h"
#include "kernel/aSound.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The panel as far as the holder needs it: the strip and the "Map" button.
constexpr const char* kPanelScript = R"(window SpyGameInterface
{
  AreaRect 0 0 1024 768
  Visible 0
  widget GamePanel
  {
    AreaRect 0 0 179 768
  }
  imagebutton Map
  {
    AreaRect 90 654 80 54
  }
}
)";

constexpr const char* kTips = "[General]\nFadeTime = 0.5\nCloseAnywhereTime = 2\n[notepad]\nX = 600\nY = 500\n";

class CSpyGameDialogsTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    dir.write("GameData/Language/English/GUI/panel.agui", kPanelScript);
    gui->load("gui:panel.agui");
    gui->InitializeWidgets();
    dir.write("GameData/tips.ini", kTips);
    addTexts("entry = \"Maren unlocks the office.\"\ntip.notepad = \"Your notepad lists what to find.\"\n");
    writeSound("GameData/Sounds/investigation_completed.wav", 22050 * 2);
    dir.write("GameData/Sounds/_sounds.list", "investigation_completed.wav {Volume = 1}\n");
    resources->GetSoundManager().LoadList("gamedata:Sounds/_sounds.list", "");
    log.clear();
    holder = std::make_unique<CSpyGameDialogs>();
    holder->Create();
  }
  void TearDown() override {
    holder.reset();
    GameDialogFixture::TearDown();
  }
  // One frame of the game: this frame's input, the holder's update and its drawing.
  void frame(float dt) {
    readInput();
    holder->Update(dt);
    ASSERT_TRUE(graphics->beginScene());
    holder->Render();
    graphics->endScene();
  }
  // The update alone, where nothing drawn is checked.
  void update(float dt) {
    readInput();
    holder->Update(dt);
  }
  // The dialogs that derive from the dialog base, in the holder's order, with their windows.
  std::vector<std::pair<CDialogBase*, const char*>> dialogs() {
    CSpyGameDialogs& h = *holder;
    return {{&h.GetDialogMessage(), "Message"},
            {&h.GetDialogItemIdent(), "ItemIdent"},
            {&h.GetDialogPickItem(), "PickItem"},
            {&h.GetDialogPickEvidence(), "PickEvidence"},
            {&h.GetDialogInvCard(), "InvCard"},
            {&h.GetDialogHint(), "Hint"},
            {&h.GetDialogEventForItem(), "EventForItem"},
            {&h.GetDialogInGameMenu(), "InGameMenu"},
            {&h.GetDialogConfirmSaveExit(), "ConfirmSaveExit"},
            {&h.GetDialogSearchFinish(), "SearchFinish"},
            {&h.GetDialogLocFinish(), "LocFinish"},
            {&h.GetDialogSolveConfirm(), "SolveConfirm"},
            {&h.GetDialogHelpPers(), "PersonagesHelp"},
            {&h.GetDialogSpeakPersonages(), "PersDialog"},
            {&h.GetDialogPhoneRing(), "PhoneRing"},
            {&h.GetDialogYesNo(), "DialogYesNo"},
            {&h.GetDlgFlashPlayer(), "FlashPlayer"},
            {&h.GetDialogSaveRefused(), "SaveRefused"}};
  }

  std::unique_ptr<CSpyGameDialogs> holder;
};

TEST_F(CSpyGameDialogsTest, CreateBuildsEveryMemberHiddenAndAPanelClickIsReadInItsOwnFrame) {
  EXPECT_EQ(holder->GetGamePanel().GetState(), CDialogBase::kHidden);
  for (const auto& [dialog, window] : dialogs()) {
    EXPECT_EQ(dialog->GetState(), CDialogBase::kHidden) << window;
    EXPECT_FALSE(widget(window)->IsVisible(true)) << window;
  }
  EXPECT_EQ(holder->GetInvestigationCompleteEffect().GetState(), CInvestigationCompleteEffect::Idle);
  EXPECT_FALSE(widget("Comics")->IsVisible(true));
  EXPECT_TRUE(holder->GetTipManager().TryShowTip("notepad", -1, -1, u"")) << "the tips file was read";
  EXPECT_TRUE(holder->GetTipManager2().TryShowTip("notepad", -1, -1, u""));
  holder->Create(); // a second creation neither reads the tips again nor doubles a handler
  EXPECT_TRUE(holder->GetTipManager().IsTipShown());
  holder->HideAll(); // the balloon's window would take the press

  holder->GetGamePanel().Show();
  source.placeCursor(120, 680);
  frame(0.02f); // over the button
  source.setButton(0, true);
  frame(0.02f);
  source.setButton(0, false);
  readInput();
  holder->Update(0.02f);
  EXPECT_EQ(holder->GetGamePanel().GetState(), CDialogSpyGamePanel::kResultMap)
      << "the button's result is there for the poll right after the holder's update";
}

TEST_F(CSpyGameDialogsTest, HideAllEndsEverythingButThePanelAndLeavesTheStingPlaying) {
  dir.write("GameData/Language/English/Flash/arrest.ogv", test::readFile(std::string(OVK_GAME_FIXTURES) + "/frames250.ogv"));
  writePicture("GameData/Language/English/Comics/Nightingale_p1.jpg", 16, 12);
  CSpyGameDialogs& h = *holder;
  h.GetGamePanel().Show();
  for (const auto& [dialog, window] : dialogs())
    dialog->Show();
  h.ShowMessage("entry", "", false);
  h.GetScenePlayer().PlayScene("language:Comics/", "Nightingale", true, "", "");
  ASSERT_TRUE(h.GetScenePlayer().IsPlaying());
  ASSERT_TRUE(h.GetDlgFlashPlayer().PlayFlash("arrest.swf", "", ""));
  ASSERT_TRUE(h.GetTipManager().TryShowTip("notepad", -1, -1, u""));
  ASSERT_TRUE(h.GetTipManager2().TryShowTip("notepad", -1, -1, u""));
  CInvestigationCompleteEffect& effect = h.GetInvestigationCompleteEffect();
  effect.Start(false);
  frame(0.1f);
  ASSERT_EQ(effect.GetState(), CInvestigationCompleteEffect::Growing);

  h.HideAll();
  for (const auto& [dialog, window] : dialogs()) {
    EXPECT_EQ(dialog->GetState(), CDialogBase::kHidden) << window;
    EXPECT_FALSE(widget(window)->IsVisible(true)) << window;
  }
  EXPECT_FALSE(h.GetScenePlayer().IsPlaying());
  EXPECT_FALSE(widget("Comics")->IsVisible(true));
  EXPECT_EQ(h.GetDlgFlashPlayer().GetPlayer(), nullptr) << "the movie is released";
  EXPECT_FALSE(h.GetTipManager().IsTipShown());
  EXPECT_FALSE(h.GetTipManager2().IsTipShown());
  EXPECT_EQ(effect.GetState(), CInvestigationCompleteEffect::Idle) << "ended at once, no fade";
  ASSERT_NE(effect.GetSound(), nullptr);
  EXPECT_TRUE(effect.GetSound()->IsPlaying()) << "the sting plays on";
  EXPECT_TRUE(h.GetGamePanel().IsShown());

  h.HideEverything();
  EXPECT_FALSE(h.GetGamePanel().IsShown());
  EXPECT_FALSE(widget("SpyGameInterface")->IsVisible(true));
}

TEST_F(CSpyGameDialogsTest, AnUntimedMessageStaysAndATimedOneSinksAwayAfterThirtySeconds) {
  CDialogMessage& message = holder->GetDialogMessage();
  holder->ShowMessage("entry", "", false);
  EXPECT_EQ(part("Message", "text")->GetText(), u"Maren unlocks the office.");
  for (int i = 0; i < 400; ++i)
    update(0.1f);
  EXPECT_TRUE(message.IsShown()) << "40 seconds on: still there";
  message.Hide();

  holder->ShowMessage("entry", "", true);
  EXPECT_TRUE(message.IsTimed());
  for (int i = 0; i < 295; ++i)
    update(0.1f);
  EXPECT_TRUE(message.IsShown()) << "29.5 seconds";
  for (int i = 0; i < 15; ++i)
    update(0.1f);
  EXPECT_FALSE(message.IsShown()) << "sunk away after 30 seconds";
}

// A message never stands over or under a dialog of play or the case file: it is out of sight
// from the frame the dialog comes up in, its countdown held, and back as it stood a moment after
// the dialog has gone; one the player had clicked past does not come back. The in-game menu only
// pauses play.
TEST_F(CSpyGameDialogsTest, AMessageIsOutOfSightWhileADialogOfPlayIsUpAndComesBackAfterIt) {
  dir.write("GameData/Language/English/Flash/arrest.ogv", test::readFile(std::string(OVK_GAME_FIXTURES) + "/frames250.ogv"));
  writePicture("GameData/Language/English/Comics/Nightingale_p1.jpg", 16, 12);
  CSpyGameDialogs& h = *holder;
  CDialogMessage& message = h.GetDialogMessage();
  ScenePlayer& comic = h.GetScenePlayer();
  struct Up {
    const char* name;
    std::function<void()> show;
    std::function<void()> hide;
  };
  std::vector<Up> ups;
  for (const auto& [dialog, window] : dialogs())
    if (dialog != &message && dialog != &h.GetDialogHint() && dialog != &h.GetDialogInGameMenu() &&
        dialog != &h.GetDialogConfirmSaveExit() && dialog != &h.GetDialogSaveRefused() && dialog != &h.GetDlgFlashPlayer())
      ups.push_back({window, [dialog = dialog] { dialog->Show(); }, [dialog = dialog] { dialog->Hide(); }});
  ups.push_back({"FlashPlayer", [&h] { ASSERT_TRUE(h.GetDlgFlashPlayer().PlayFlash("arrest.swf", "", "")); },
                 [&h] { h.GetDlgFlashPlayer().Hide(); }});
  ups.push_back({"Comics", [&comic] { comic.PlayScene("language:Comics/", "Nightingale", true, "", ""); },
                 [&comic] { comic.Stop(); }});
  ups.push_back({"case file", [&h] { h.SetCaseFileShown(true); }, [&h] { h.SetCaseFileShown(false); }});
  for (const Up& up : ups) {
    SCOPED_TRACE(up.name);
    holder->ShowMessage("entry", "", true);
    for (int i = 0; i < 10; ++i)
      frame(0.1f); // risen
    up.show();
    frame(0.1f);
    EXPECT_FALSE(message.IsShown());
    EXPECT_FALSE(widget("Message")->IsVisible(true)) << "not drawn with the dialog";
    for (int i = 0; i < 5; ++i)
      frame(0.1f);
    holder->ShowMessage("entry", "", true); // a message asked for meanwhile waits too
    frame(0.1f);
    EXPECT_FALSE(widget("Message")->IsVisible(true));
    up.hide();
    frame(0.1f);
    frame(0.1f);
    EXPECT_FALSE(widget("Message")->IsVisible(true)) << "another dialog may follow at once";
    frame(0.1f);
    EXPECT_TRUE(widget("Message")->IsVisible(true)) << "back once the dialog has gone";
    EXPECT_NEAR(message.GetRemainingTime(), 30.f - 0.1f, 0.01f) << "its countdown held while out of sight";
    holder->HideAll();
  }

  // Clicked past (its countdown cut), the message goes with the dialog for good.
  holder->ShowMessage("entry", "", true);
  frame(0.1f);
  message.CutRemainingTime(0.5f);
  h.GetDialogPickItem().Show();
  frame(0.1f);
  h.GetDialogPickItem().Hide();
  for (int i = 0; i < 5; ++i)
    frame(0.1f);
  EXPECT_FALSE(message.IsShown());
  EXPECT_FALSE(widget("Message")->IsVisible(true));

  // Under the in-game menu the message stays (the menu's veil covers it).
  holder->ShowMessage("entry", "", false);
  h.GetDialogInGameMenu().Show();
  frame(0.1f);
  EXPECT_TRUE(message.IsShown());
}

// Dialogs of play that follow one another, a frame or a few apart as the case's events bring
// them at 25 frames a second, keep a message out of sight from the first to the last: it is
// never drawn between them, and comes back once the last has gone.
TEST_F(CSpyGameDialogsTest, AMessageIsNotDrawnBetweenDialogsThatFollowOneAnother) {
  constexpr float kFrame = 0.04f;
  CSpyGameDialogs& h = *holder;
  for (int framesBetween : {0, 1, 2, 5}) {
    SCOPED_TRACE(framesBetween);
    holder->ShowMessage("entry", "", true);
    for (int i = 0; i < 10; ++i)
      frame(kFrame);
    ASSERT_TRUE(widget("Message")->IsVisible(true));
    h.GetDialogPickEvidence().Show();
    frame(kFrame);
    log.clear();
    // The player's Continue: the investigation hides the dialog after the holder's update, and
    // an event shows the next one after the holder's update of a later frame.
    readInput();
    holder->Update(kFrame);
    h.GetDialogPickEvidence().Hide();
    if (framesBetween == 0)
      h.GetDialogItemIdent().Show();
    ASSERT_TRUE(graphics->beginScene());
    holder->Render();
    graphics->endScene();
    EXPECT_FALSE(widget("Message")->IsVisible(true)) << "the frame the first dialog went";
    for (int between = 1; between <= framesBetween; ++between) {
      readInput();
      holder->Update(kFrame);
      if (between == framesBetween)
        h.GetDialogItemIdent().Show();
      ASSERT_TRUE(graphics->beginScene());
      holder->Render();
      graphics->endScene();
      EXPECT_FALSE(widget("Message")->IsVisible(true)) << "frame " << between;
    }
    frame(kFrame);
    h.GetDialogItemIdent().Hide();
    EXPECT_FALSE(log.contains("Dialog 'Message' shown")) << log.raw();
    for (int i = 0; i < 10; ++i)
      frame(kFrame);
    EXPECT_TRUE(widget("Message")->IsVisible(true)) << "back after the last";
    holder->HideAll();
  }
}

TEST_F(CSpyGameDialogsTest, TheCompleteEffectRunsInTheHoldersFrameAndDrawsOverTheWindows) {
  holder->GetDialogYesNo().Show();
  graphics->setClearColor(0xFFFFFFFF);
  frame(0.02f);
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  const std::uint32_t window = pixels[310 * 1024 + 310]; // inside "DialogYesNo" at 300, 300
  CInvestigationCompleteEffect& effect = holder->GetInvestigationCompleteEffect();
  ASSERT_FLOAT_EQ(effect.GetDuration(), 2.f);
  effect.Start(false);
  for (int i = 0; i < 12; ++i)
    frame(0.1f); // 1.2 s: holding, the screen fully dark
  EXPECT_EQ(effect.GetState(), CInvestigationCompleteEffect::Holding) << "updated by the holder";
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  EXPECT_EQ(pixels[310 * 1024 + 310] & 0xFFFFFFu, 0u) << std::hex << window << " is covered";
  EXPECT_EQ(pixels[10 * 1024 + 1000] & 0xFFFFFFu, 0u);
}

// A window or a button missing from the script is named with the script that should hold it,
// and leaves its dialog not whole: its owner goes on without it.
TEST_F(CSpyGameDialogsTest, AMissingWindowOrButtonIsNamedWithItsScriptAndLeavesItsDialogNotWhole) {
  holder.reset();
  gui.reset();
  std::string script = test::WithoutWindows(test::kGameDialogsScript, {"ConfirmSaveExit"});
  const std::size_t yes = script.find("imagebutton Yes", script.find("window SolveConfirm"));
  ASSERT_NE(yes, std::string::npos);
  script.replace(yes, 15, "imagebutton Yep");
  dir.write("GameData/Language/English/GUI/lacking.agui", script);
  gui = std::make_unique<GUI::Server>(&resources->GetImageManager(), &resources->GetSoundManager());
  gui->load("gui:lacking.agui");
  gui->load("gui:panel.agui");
  gui->InitializeWidgets();
  log.clear();
  holder = std::make_unique<CSpyGameDialogs>();
  holder->Create();
  EXPECT_TRUE(log.contains("CDialogBase: widget \"ConfirmSaveExit\" not found (GUI script \"gui:GameDialogs.agui\")"));
  EXPECT_TRUE(log.contains(
      "CDialogBase: widget \"Yes\" not found (GUI script \"gui:GameDialogs.agui\", window \"SolveConfirm\")"));
  for (const auto& [dialog, window] : dialogs()) {
    const std::string name = window;
    EXPECT_EQ(dialog->IsWhole(), name != "ConfirmSaveExit" && name != "SolveConfirm") << window;
  }
}

TEST_F(CSpyGameDialogsTest, OverTheDemoScriptsEveryMemberFindsAllItsWidgets) {
  holder.reset();
  gui.reset();
  log.clear();
  // The program's own folders, assigned again in order (an assign is expanded when it is set).
  const std::pair<const char*, std::string> assigns[] = {
      {"gamedata", std::string(OVK_PROGRAM_DIR) + "/GameData/"},
      {"images", "gamedata:Images/"},
      {"sounds", "gamedata:Sounds/"},
      {"music", "gamedata:Music/"},
      {"particles", "gamedata:Particles/"},
      {"language", "gamedata:Language/English/"},
      {"flash", "language:Flash/"},
      {"fonts", "language:Fonts/"},
      {"gui", "language:GUI/"}};
  for (const auto& [name, folder] : assigns)
    app->getFileServer().setAssign(name, folder);
  gui = std::make_unique<GUI::Server>(&resources->GetImageManager(), &resources->GetSoundManager());
  gui->load("gui:index.agui");
  gui->InitializeWidgets();
  log.clear();
  holder = std::make_unique<CSpyGameDialogs>();
  holder->Create();
  for (const std::string& line : log.lines())
    EXPECT_TRUE(line.find("idget") == std::string::npos || line.find("not found") == std::string::npos) << line;
  EXPECT_TRUE(holder->GetTipManager().TryShowTip("notepad", -1, -1, u"")) << "the demo's tips file";
}

} // namespace
