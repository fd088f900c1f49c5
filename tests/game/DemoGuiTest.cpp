// The demo's GUI scripts as the game loads them: every title, text and caption the scripts
// letter stands whole on its plate or paper.
#include "MenuFixture.h"
#include "game/CDialogProfilesRefused.h"
#include "gfx/a_font.h"
#include "gui/ButtonBase.h"
#include "gui/StaticText.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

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
    dialog.ShowFailure(why);
    const std::string said = a_wideToUtf8(text->GetText());
    EXPECT_EQ(said.find("not found"), std::string::npos) << said;
    EXPECT_LE(text->GetTextHeight(), static_cast<float>(text->GetHeight())) << said;
  }
}

} // namespace
