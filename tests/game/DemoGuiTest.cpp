// The demo's GUI scripts as the game loads them: every title, text and caption the scripts
// letter stands whole on its plate or paper.
#include "MenuFixture.h"
#include "game/CDialogProfilesRefused.h"
#include "game/SpyGame/Dialogs/CDialogSaveRefused.h"
#include "gfx/a_font.h"
#include "gui/ButtonBase.h"
#include "gui/StaticText.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <functional>
#include <string>

namespace {

const std::string kProgram = std::string(OVK_PROGRAM_DIR) + "/";

class DemoGui : public test::MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    if (!std::filesystem::exists(kProgram + "Game.ini"))
      GTEST_SKIP() << "the demo data is not built";
    // The program's own folders, assigned again in order (an assign is expanded when it is set).
    const std::pair<const char*, std::string> assigns[] = {
        {"gamedata", kProgram + "GameData/"},          {"images", "gamedata:Images/"},
        {"sounds", "gamedata:Sounds/"},                {"language", "gamedata:Language/English/"},
        {"fonts", "language:Fonts/"},                  {"gui", "language:GUI/"}};
    for (const auto& [name, folder] : assigns)
      app->getFileServer().setAssign(name, folder);
    // The program's texts over the fixture's (its file has the same name).
    resources->GetTextTable().loadFile("language:Text/Main.txt");
    gui = std::make_unique<GUI::Server>(&resources->GetImageManager(), &resources->GetSoundManager());
  }

  static void forEachWidget(GUI::Widget& widget, const std::function<void(GUI::Widget&)>& visit) {
    visit(widget);
    for (GUI::Widget* child : widget.GetChildren())
      forEachWidget(*child, visit);
  }
  // The width of the text in the widget's font at its font size.
  static float textWidth(const GUI::Widget& widget) {
    aFont* font = widget.GetFont();
    font->setSize(widget.GetFontSize());
    float width = 0.f, height = 0.f;
    font->getTextSize(width, height, widget.GetText());
    return width;
  }
};

// A text kept to one line (a title) and a button's caption are as wide as their widget at most,
// a wrapped text as tall: none runs past the plate, plaque or paper it is lettered on. Texts the
// scripts give are checked here; those the game writes later (a name, a number) have tests of
// their own.
TEST_F(DemoGui, EveryTextAndCaptionOfTheScriptsFitsItsWidget) {
  for (const char* script : {"gui:index.agui", "gui:LoadingScreen.agui"})
    gui->load(script);
  gui->InitializeWidgets();
  int checked = 0;
  forEachWidget(*gui->GetRoot(), [&](GUI::Widget& widget) {
    if (widget.GetText().empty() || !widget.GetFont())
      return;
    const std::string said = widget.GetName() + ": \"" + a_wideToUtf8(widget.GetText()) + "\"";
    auto* text = dynamic_cast<GUI::StaticText*>(&widget);
    if (text && text->GetWordWrap()) {
      ++checked;
      EXPECT_LE(text->GetTextHeight(), static_cast<float>(widget.GetHeight())) << said;
    } else if (text || dynamic_cast<GUI::ButtonBase*>(&widget)) {
      ++checked;
      EXPECT_LE(textWidth(widget), static_cast<float>(widget.GetWidth())) << said;
    }
  });
  EXPECT_GT(checked, 20) << "the menus' and the game's titles and buttons";
}

// The dialog that tells a profile file not written letters its headline and each reason on its
// paper, whole and readable.
TEST_F(DemoGui, TheProfilesRefusalFitsItsPaperWithEveryReason) {
  gui->load("gui:index.agui");
  gui->InitializeWidgets();
  CDialogProfilesRefused dialog;
  dialog.Create();
  ASSERT_TRUE(dialog.IsWhole());
  auto* text = dynamic_cast<GUI::StaticText*>(widget("ProfilesRefused")->FindChild("text", true));
  ASSERT_NE(text, nullptr);
  using platform::WriteError;
  for (WriteError why : {WriteError::DiskFull, WriteError::NotAllowed, WriteError::ReadOnly, WriteError::NoFolder,
                         WriteError::TooLarge, WriteError::Failed}) {
    // As large as a roster can grow before its file is refused as too large.
    dialog.ShowFailure(why, 250u * 1024u * 1024u);
    const std::string said = a_wideToUtf8(text->GetText());
    EXPECT_EQ(said.find("not found"), std::string::npos) << said;
    EXPECT_LE(text->GetTextHeight(), static_cast<float>(text->GetHeight())) << said;
  }
  // The roster kept beside, in its folder under the home, whole.
  SaveNotices::Notice kept;
  kept.keptAs = std::string(std::getenv("HOME") ? std::getenv("HOME") : "/home/ann") +
                "/.local/share/Quillmere/Tessaro/Tessaro_profiles.dat.old2";
  dialog.ShowSetAside(kept);
  const std::string said = a_wideToUtf8(text->GetText());
  EXPECT_NE(said.find("Tessaro_profiles.dat.old2 in ~/.local/share/Quillmere/Tessaro."), std::string::npos) << said;
  EXPECT_LE(text->GetTextHeight(), static_cast<float>(text->GetHeight())) << said;
}

// The game's notice of a save lettered on its paper, whole: each reason, with Ok or with Try
// again and Go on (after the last case, side by side), and the save kept beside under a plain
// name and under the longest a profile makes (twenty letters of a script written as escapes),
// which is shown without its middle.
TEST_F(DemoGui, TheSaveNoticesFitTheirPaperWithEveryReasonAndKeptName) {
  gui->load("gui:index.agui");
  gui->InitializeWidgets();
  CDialogSaveRefused dialog;
  dialog.Create();
  ASSERT_TRUE(dialog.IsWhole());
  GUI::Widget* window = widget("SaveRefused");
  auto* text = dynamic_cast<GUI::StaticText*>(window->FindChild("text", true));
  ASSERT_NE(text, nullptr);
  GUI::Widget* ok = window->FindChild("Ok", true);
  GUI::Widget* tryAgain = window->FindChild("TryAgain", true);
  GUI::Widget* goOn = window->FindChild("GoOn", true);
  ASSERT_TRUE(ok && tryAgain && goOn);
  const auto fits = [&](const std::string& what) {
    const std::string said = what + ": " + a_wideToUtf8(text->GetText());
    EXPECT_EQ(said.find("not found"), std::string::npos) << said;
    EXPECT_GT(text->GetLineCount(), 1u) << said;
    EXPECT_LE(text->GetTextHeight(), static_cast<float>(text->GetHeight())) << said;
  };
  using platform::WriteError;
  for (const bool retry : {false, true}) {
    for (WriteError why : {WriteError::DiskFull, WriteError::NotAllowed, WriteError::ReadOnly, WriteError::NoFolder,
                           WriteError::TooLarge, WriteError::Failed}) {
      dialog.ShowFailure(why, 250u * 1024u * 1024u, retry);
      fits(retry ? "at the end" : "in play");
      EXPECT_EQ(ok->IsVisible(false), !retry);
      EXPECT_EQ(tryAgain->IsVisible(false), retry);
      EXPECT_EQ(goOn->IsVisible(false), retry);
    }
  }
  EXPECT_FALSE(tryAgain->GetRect().intersects(goOn->GetRect())) << "Try again and Go on stand apart";
  // A plain name and its folder are said whole, of either kind; the longest name shows its
  // head (the player's) and its end.
  const std::string folder = std::string(std::getenv("HOME") ? std::getenv("HOME") : "/home/ann") +
                             "/Saved Games/Quillmere/Tessaro/";
  for (const bool notListed : {false, true}) {
    dialog.ShowSetAside(folder + "Tessaro_Ann+20Lee.save.old", notListed);
    fits(notListed ? "not listed" : "set aside");
    const std::string said = a_wideToUtf8(text->GetText());
    EXPECT_NE(said.find("Tessaro_Ann+20Lee.save.old in ~/Saved Games/Quillmere/Tessaro"), std::string::npos) << said;
    EXPECT_TRUE(ok->IsVisible(false));
    EXPECT_FALSE(tryAgain->IsVisible(false));
  }
  std::string escaped;
  for (int letter = 0; letter < 20; ++letter)
    escaped += "d0b" + std::to_string(letter % 10);
  dialog.ShowSetAside(folder + "Tessaro_+" + escaped + ".save.old2", true);
  fits("set aside under a long name");
  const std::string said = a_wideToUtf8(text->GetText());
  EXPECT_NE(said.find("Tessaro_+d0b0d0b1"), std::string::npos) << said;
  EXPECT_NE(said.find("..."), std::string::npos) << said;
  EXPECT_NE(said.find("d0b7d0b8d0b9.save.old2 in ~/Saved Games/Quillmere/Tessaro, "), std::string::npos) << said;
  // Outside the home, a long folder is shown by its head and its end too.
  dialog.ShowSetAside("/media/ann/a-disk-with-a-long-name/and/folders/deep/inside/it/Saved Games/Quillmere/Tessaro/" +
                          std::string("Tessaro_+") + escaped + ".save.old2",
                      false);
  fits("set aside on another disk");
  dialog.ShowNotSaved();
  fits("a save not made");
}

} // namespace
