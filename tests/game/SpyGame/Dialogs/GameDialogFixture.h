#pragma once
// The in-game dialogs over a fixture GUI script that holds every window they find by name,
// with a font whose glyphs are 10 x 20 pixels (so texts measure predictably), a text table
// the test fills, and the shell's input and GUI server.
#include "game/MenuFixture.h"
#include "gui/StaticText.h"
#include "ovk7/gui/GuiTextFixture.h"

#include <string>
#include <vector>

namespace test {

// The phone and conversation windows: the same two portraits with their names, each in
// colour and grey, then the window's own text widgets (and the closing brace).
inline std::string ConversationWindow(const std::string& name, const std::string& rest) {
  std::string window = "window " + name + "\n{\n  AreaRect 100 200 800 300\n  Visible 0\n";
  for (const char* side : {"Left", "Right"}) {
    const std::string x = side[0] == 'L' ? "0" : "700";
    for (const char* part : {"PersPhoto", "PersPhotoGray"})
      window += "  staticimage " + std::string(side) + part + "\n  {\n    AreaRect " + x + " 0 100 100\n  }\n";
    for (const char* part : {"PersName", "PersNameGray"})
      window += "  staticimage " + std::string(side) + part + "\n  {\n    AreaRect " + x + " 100 100 20\n  }\n";
  }
  return window + rest;
}

// A notice: its text and its Ok.
inline std::string NoticeWindow(const std::string& name) {
  return "window " + name + R"(
{
  AreaRect 300 300 400 200
  Visible 0
  statictext text
  {
    AreaRect 20 20 360 100
    Font ten
  }
  imagebutton Ok
  {
    AreaRect 150 140 100 40
  }
}
)";
}

// The notice of a save, with the end of the game's two buttons beside its Ok.
inline std::string SaveRefusedWindow() {
  std::string window = NoticeWindow("SaveRefused");
  window.insert(window.rfind('}'), R"(  imagebutton TryAgain
  {
    AreaRect 40 140 100 40
    Visible 0
  }
  imagebutton GoOn
  {
    AreaRect 260 140 100 40
    Visible 0
  }
)");
  return window;
}

inline const std::string kGameDialogsScript = R"(fontlist
{
  ten fonts:ten.ini
}
style tip_style0
{
}
style tip_style1
{
}
style tip_style2
{
}
style tip_style3
{
}
window Message
{
  AreaRect 200 600 600 120
  Visible 0
  statictext text
  {
    AreaRect 20 20 560 80
    Font ten
  }
  imagebutton Close
  {
    AreaRect 560 0 40 40
  }
  staticimage PersIcon
  {
    AreaRect 0 0 40 40
  }
}
window Hint
{
  AreaRect 0 0 200 40
  Visible 0
  statictext text
  {
    AreaRect 10 10 180 20
    Font ten
  }
}
window DialogYesNo
{
  AreaRect 300 300 400 200
  Visible 0
  statictext text
  {
    AreaRect 20 20 360 100
    Font ten
  }
  imagebutton Yes
  {
    AreaRect 40 140 100 40
  }
  imagebutton No
  {
    AreaRect 260 140 100 40
  }
}
window EventForItem
{
  AreaRect 300 300 400 200
  Visible 0
  statictext text
  {
    AreaRect 20 20 360 100
    Font ten
  }
  staticimage NPC
  {
    AreaRect 0 0 50 50
  }
  imagebutton Continue
  {
    AreaRect 150 140 100 40
  }
}
)"
    + ConversationWindow("PhoneRing", R"(  statictext PhoneDialogText
  {
    AreaRect 120 20 560 200
    Font ten
  }
  imagebutton Continue
  {
    AreaRect 350 240 100 40
  }
}
)")
    + ConversationWindow("PersDialog", R"(  statictext DialogText
  {
    AreaRect 120 20 560 200
    Font ten
  }
  widget BigTextBack
  {
    AreaRect 110 10 680 220
    statictext DialogTextBig
    {
      AreaRect 10 10 660 200
      Font ten
    }
  }
  imagebutton Continue
  {
    AreaRect 350 240 100 40
  }
}
)") + R"(window PersonagesHelp
{
  AreaRect 100 100 800 500
  Visible 0
  widget MarenBox
  {
    AreaRect 0 0 400 400
  }
  widget BrynnBox
  {
    AreaRect 400 0 400 400
  }
  imagebutton Continue
  {
    AreaRect 350 440 100 40
  }
}
window PickItem
{
  AreaRect 300 200 400 300
  Visible 0
  widget ItemArea
  {
    AreaRect 150 40 100 100
  }
  statictext text
  {
    AreaRect 20 160 360 60
    Font ten
  }
  imagebutton Continue
  {
    AreaRect 150 240 100 40
  }
}
window ItemIdent
{
  AreaRect 300 200 400 300
  Visible 0
  window DialogWindow
  {
    AreaRect 10 10 380 200
    statictext text
    {
      AreaRect 10 120 360 60
      Font ten
    }
    widget IdentItem
    {
      AreaRect 140 10 100 100
    }
  }
  imagebutton Continue
  {
    AreaRect 150 240 100 40
  }
}
window InvCard
{
  AreaRect 200 100 600 500
  Visible 0
  staticimage InvCardArea
  {
    AreaRect 100 50 10 10
  }
  imagebutton Continue
  {
    AreaRect 250 440 100 40
  }
}
window PickEvidence
{
  AreaRect 300 200 400 300
  Visible 0
  window panel
  {
    AreaRect 20 20 360 220
    widget item_box
    {
      AreaRect 130 20 100 100
    }
    widget over_style
    {
      AreaRect 0 0 360 220
    }
    window text_window
    {
      AreaRect 20 140 320 60
      widget text_window_over_style
      {
        AreaRect 0 0 320 60
      }
      statictext text
      {
        AreaRect 10 10 300 40
        Font ten
      }
    }
  }
  imagebutton Continue
  {
    AreaRect 150 250 100 40
  }
}
window InGameMenu
{
  AreaRect 300 200 400 400
  Visible 0
  imagebutton resume
  {
    AreaRect 50 40 300 50
  }
  imagebutton options
  {
    AreaRect 50 110 300 50
  }
  imagebutton exit
  {
    AreaRect 50 180 300 50
  }
  imagebutton help
  {
    AreaRect 50 250 300 50
  }
}
window ConfirmSaveExit
{
  AreaRect 300 300 400 200
  Visible 0
  imagebutton btn_yes
  {
    AreaRect 40 140 100 40
  }
  imagebutton btn_no
  {
    AreaRect 260 140 100 40
  }
}
window SolveConfirm
{
  AreaRect 300 300 400 200
  Visible 0
  imagebutton Yes
  {
    AreaRect 40 140 100 40
  }
  imagebutton No
  {
    AreaRect 260 140 100 40
  }
}
)" + SaveRefusedWindow() + NoticeWindow("SearchFinish") + R"(window LocFinish
{
  AreaRect 300 300 400 200
  Visible 0
  imagebutton Ok
  {
    AreaRect 150 140 100 40
  }
}
window Comics
{
  AreaRect 0 0 1024 768
  Visible 0
  staticimage picture
  {
    AreaRect 0 0 1024 768
    FadeInTime 0.5
    FadeOutTime 0.5
  }
  imagebutton skip
  {
    AreaRect 900 20 100 40
  }
  imagebutton prev
  {
    AreaRect 20 700 100 40
    Tag -1
  }
  imagebutton next
  {
    AreaRect 900 700 100 40
    Tag 1
  }
  imagebutton finish
  {
    AreaRect 900 700 100 40
  }
}
window FlashPlayer
{
  AreaRect 112 84 800 600
  Visible 0
  widget FlashRender
  {
    AreaRect 0 0 400 300
  }
  imagebutton skip
  {
    AreaRect 680 540 100 40
  }
  imagebutton finish
  {
    AreaRect 560 540 100 40
  }
}
window ToolTip
{
  AreaRect 0 0 1024 768
  Visible 0
  window balloon
  {
    AreaRect 30 20 300 100
    statictext text
    {
      AreaRect 12 12 276 20
      Font ten
    }
    checkbox dont_show
    {
      AreaRect 12 40 24 24
      widget dont_show_auto_check
      {
        AreaRect 0 0 24 24
      }
    }
    imagebutton close
    {
      AreaRect 260 40 24 24
    }
  }
}
window balloon2
{
  AreaRect 0 0 250 80
  Visible 0
  statictext text
  {
    AreaRect 10 10 230 20
    Font ten
  }
}
)";

// The script with the named windows renamed away: a script that lacks them.
inline std::string WithoutWindows(std::string script, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string header = "window " + name + "\n";
    const std::size_t at = script.find(header);
    if (at != std::string::npos)
      script.replace(at, header.size(), "window " + name + "_left_out\n");
  }
  return script;
}

class GameDialogFixture : public MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    app->getFileServer().setAssign("fonts", "language:Fonts/");
    app->getFileServer().setAssign("flash", "language:Flash/");
    dir.write("GameData/Language/English/Fonts/ten.ini", tenPixelFontIni());
    dir.write("GameData/Language/English/GUI/dialogs.agui", dialogsScript());
    gui->load("gui:dialogs.agui");
    gui->InitializeWidgets();
    log.clear();
  }

  // The dialogs' script the fixture loads: every window they find, unless a test leaves some out.
  virtual std::string dialogsScript() const { return kGameDialogsScript; }
  // A further GUI script of the test's own windows, loaded over the dialogs'.
  void loadGuiScript(const std::string& name, const char* script) {
    dir.write("GameData/Language/English/GUI/" + name, script);
    gui->load("gui:" + name);
    gui->InitializeWidgets();
  }
  // Texts of the main table, or of a section: lines of key = "text".
  void addTexts(const std::string& lines, const std::string& section = "") {
    static int files = 0;
    const std::string name = "GameData/Language/English/Text/texts" + std::to_string(++files) + ".txt";
    dir.write(name, "\xEF\xBB\xBF" + lines);
    resources->GetTextTable().addFile("data:" + name, section);
  }
  // Pictures of an image group, each a grey square of that size.
  void addImages(const std::vector<std::string>& names, const std::string& group, int size = 8) {
    const std::string folder = group.empty() ? "" : group + "/";
    std::string list;
    for (const std::string& name : names) {
      writePicture("GameData/Images/" + folder + name + ".bmp", size, size);
      list += name + ".bmp 0565 8888\n";
    }
    dir.write("GameData/Images/" + folder + "_images.list", list);
    aImageManager& images = resources->GetImageManager();
    images.AddListToTask("images:" + folder + "_images.list", group, "");
    images.LoadAllTasks();
  }
  // One frame of the GUI: input routed, then the windows drawn.
  void frame(float dt) {
    gui->Update(dt);
    renderGui();
  }
  // The pointer moves (and so does its position) in one frame of input.
  void moveMouse(int dx, int dy) {
    source.moveMouse(dx, dy);
    cursorX += dx;
    cursorY += dy;
    source.placeCursor(cursorX, cursorY);
    readInput();
  }
  void clickIn(const std::string& window, const std::string& name) {
    fire(part(window, name), GUI::Widget::EventClick);
  }
  // A press of the left button at the point, read as this frame's input.
  void pressAt(int x, int y) {
    source.placeCursor(x, y);
    source.setButton(0, true);
    readInput();
  }
  void releaseButton() {
    source.setButton(0, false);
    readInput();
  }
  int cursorX = 0;
  int cursorY = 0;

  GUI::StaticText* text(const std::string& name) const { return dynamic_cast<GUI::StaticText*>(widget(name)); }
  // The named widget below the named window.
  GUI::Widget* part(const std::string& window, const std::string& name) const {
    GUI::Widget* found = widget(window);
    return found ? found->FindChild(name, true) : nullptr;
  }
};

} // namespace test
