#pragma once
// The shell's menus over a fixture folder laid out like the program's: the GUI script with
// the main menu, the options dialog and the profile dialog, the menu music, the effects list
// with the volume test sound, the help picture, and the game settings. Input comes from a
// manual source the test moves; the application answers whether the display mode may switch.
#include "ShellFixture.h"
#include "game/CGameIni.h"
#include "game/Profile.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"

#include <memory>
#include <string>

namespace test {

// Windows and widgets under the names the shell looks up.
constexpr const char* kMenuScript = R"(window MainMenu
{
  AreaRect 0 0 1024 768
  Visible 0
  widget logo
  {
    AreaRect 272 176 480 120
  }
  widget Background
  {
    AreaRect 352 304 320 256
  }
  imagebutton Play
  {
    AreaRect 72 318 260 60
  }
  imagebutton Options
  {
    AreaRect 72 388 260 60
  }
  imagebutton Credits
  {
    AreaRect 72 458 260 60
  }
  imagebutton ChangeProfile
  {
    AreaRect 72 528 260 60
  }
  imagebutton Exit
  {
    AreaRect 72 598 260 60
  }
  widget Welcome
  {
    AreaRect 700 20 300 40
    widget WelcomeText
    {
      AreaRect 0 0 300 20
    }
  }
  widget UserName
  {
    AreaRect 700 60 300 40
  }
}
window ProfilesRefused
{
  AreaRect 0 0 1024 768
  Modal 1
  Visible 0
  widget text
  {
    AreaRect 322 310 380 100
  }
  imagebutton Ok
  {
    AreaRect 437 420 150 44
  }
}
window OptionsMenu
{
  AreaRect 232 150 560 468
  Visible 0
  slider sound_vol
  {
    AreaRect 280 104 210 32
    imagebutton sound_vol_auto_thumb
    {
      AreaRect 0 0 24 32
    }
  }
  slider ambient_vol
  {
    AreaRect 280 156 210 32
    imagebutton ambient_vol_auto_thumb
    {
      AreaRect 0 0 24 32
    }
  }
  slider music_vol
  {
    AreaRect 280 208 210 32
    imagebutton music_vol_auto_thumb
    {
      AreaRect 0 0 24 32
    }
  }
  checkbox fullscreen
  {
    AreaRect 110 272 340 36
  }
  checkbox show_tips
  {
    AreaRect 110 320 340 36
  }
  imagebutton btn_apply
  {
    AreaRect 100 400 150 40
  }
  imagebutton btn_cancel
  {
    AreaRect 300 400 150 40
  }
}
window FadeProfileList
{
  AreaRect 0 0 1024 768
  Visible 0
  window profiles_list
  {
    AreaRect 262 134 500 500
    widget selection
    {
      AreaRect 40 80 420 40
    }
    widget row1
    {
      AreaRect 40 80 420 40
      Tag 1
    }
    imagebutton close
    {
      AreaRect 180 420 140 40
    }
  }
}
window new_profile_area
{
  AreaRect 0 0 1024 768
  Visible 0
  window create_new_profile
  {
    AreaRect 262 234 500 300
    editbox name
    {
      AreaRect 40 100 420 40
    }
    imagebutton btn_ok
    {
      AreaRect 60 220 150 40
      Tag 1
    }
    imagebutton btn_cancel
    {
      AreaRect 290 220 150 40
    }
    widget profile_exist
    {
      AreaRect 40 150 420 40
      Visible 0
    }
  }
}
)";

// An application whose answer to "may the display mode switch now" the test sets.
class MenuApplication : public aApplication {
public:
  bool canToggleFullscreen() override { return toggleAllowed; }
  bool toggleAllowed = true;
};

class MenuFixture : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    currentProfile() = Profile();
    // The program's assigns, over the fixture folder ("home:" stays the program's own).
    const std::pair<const char*, const char*> assigns[] = {
        {"gamedata", "data:GameData/"}, {"images", "gamedata:Images/"},
        {"sounds", "gamedata:Sounds/"}, {"ambients", "sounds:Ambient/"},
        {"music", "gamedata:Music/"},   {"particles", "gamedata:Particles/"},
        {"video", "gamedata:Video/"},   {"language", "gamedata:Language/English/"},
        {"gui", "language:GUI/"}};
    for (const auto& [name, folder] : assigns)
      app->getFileServer().setAssign(name, folder);
    dir.write("GameData/Language/English/GUI/index.agui", kMenuScript);
    dir.write("GameData/Language/English/Text/Main.txt",
              "\xEF\xBB\xBFmenu_welcome = \"Welcome back,\"\nmenu_welcome_new = \"Welcome,\"\n");
    resources->GetTextTable().addFile("language:Text/Main.txt");
    writeSound("GameData/Music/warning_vozi.wav", 22050);
    writeSound("GameData/Music/my_clue.wav", 22050);
    dir.write("GameData/Music/playlist.txt", "warning_vozi.wav\nmy_clue.wav\n");
    writeSound("GameData/Sounds/test_volume.wav");
    dir.write("GameData/Sounds/_sounds.list", "test_volume.wav {SoundGroup = ui}\n");
    writePicture("GameData/Images/Help_screen.bmp", 16, 16);
    dir.write("GameData/Images/_images.list", "Help_screen.bmp 0565 8888\n");
    settings.splashScrEnabled = false;
    input = std::make_unique<aInputServer>(&source);
    gui = std::make_unique<GUI::Server>(&resources->GetImageManager(), &resources->GetSoundManager());
  }
  void TearDown() override {
    gui.reset();
    input.reset();
    currentProfile() = Profile();
    ShellFixture::TearDown();
  }
  std::unique_ptr<aApplication> makeApplication() override { return std::make_unique<MenuApplication>(); }
  MenuApplication& application() { return static_cast<MenuApplication&>(*app); }

  GUI::Widget* widget(const std::string& name) const { return gui->GetRoot()->FindChild(name, true); }
  static void fire(GUI::Widget* target, const char* event) {
    ASSERT_NE(target, nullptr);
    GUI::WidgetEventArgs args(target);
    target->LaunchEvent(event, args);
  }
  void click(const std::string& name) { fire(widget(name), GUI::Widget::EventClick); }
  // One frame of input as the application reads it.
  void readInput() { input->update(); }
  // The left button goes down in one frame and up in the next.
  void pressLeftButton() { source.setButton(0, true); }
  void releaseLeftButton() { source.setButton(0, false); }
  void renderGui() {
    ASSERT_TRUE(graphics->beginScene());
    gui->Render();
    graphics->endScene();
  }

  CGameIni settings;
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  std::unique_ptr<GUI::Server> gui;
};

} // namespace test
