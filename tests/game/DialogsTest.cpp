// The dialog base's bindings and result pulse, the main menu's creation and button results,
// and the options dialog's live volumes, cancel, apply and test sound.
#include "MenuFixture.h"
#include "game/CDialogMainMenu.h"
#include "game/CDialogOptions.h"
#include "gfx/aParticleSystem.h"
#include "gui/Checkbox.h"
#include "gui/Slider.h"
#include "kernel/aSound.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using GUI::Widget;

// Drives the main menu and options dialogs through a loaded widget tree: a test creates a dialog,
// fires events at widgets found by name, and reads back the dialog's state, the live volume or the
// drawn pixels. SetUp loads and initializes the GUI first, because Create looks up widgets that
// must already exist. A button's result stays in the dialog's state until the window is rendered,
// so the tests click, check, and then call renderGui. The options tests also work on the shared
// current profile, which the fixture resets before and after a test.
class Dialogs : public test::MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    gui->load("gui:index.agui");
    gui->InitializeWidgets();
  }
  // The effects list loaded, so "~SFX~" exists and "test_volume" can be found.
  void loadSounds() {
    aSoundManager& sounds = resources->GetSoundManager();
    sounds.AddListToTask("sounds:_sounds.list", "", CDialogOptions::kEffectsGroup);
    sounds.LoadAllTasks();
  }
  // Null when the name is missing or belongs to another kind of widget. Callers dereference the
  // result at once, so the names must match the loaded script.
  GUI::Slider* slider(const char* name) const { return dynamic_cast<GUI::Slider*>(widget(name)); }
  GUI::Checkbox* checkbox(const char* name) const { return dynamic_cast<GUI::Checkbox*>(widget(name)); }
  // A missing group gives -1, which no test expects as a volume, so it cannot pass for a group
  // that is merely silent at 0.
  static float effectsVolume() {
    auto* group = aSound::GetMainChannelsGroup(CDialogOptions::kEffectsGroup);
    return group ? group->GetVolume() : -1.f;
  }
};

TEST_F(Dialogs, AResultLastsUntilTheWindowsNextRenderAndAWidgetTakesOneResultBinding) {
  CDialogMainMenu menu;
  EXPECT_EQ(menu.GetState(), CDialogMainMenu::kListsNotQueued);
  menu.Create(); // refused until the ambient lists are queued
  EXPECT_EQ(menu.GetState(), CDialogMainMenu::kListsNotQueued);
  menu.AddToLoadLists(); // no ambient file: nothing queued, but creatable
  EXPECT_EQ(menu.GetState(), CDialogBase::kNotCreated);
  menu.Show(); // nothing before creation
  EXPECT_EQ(menu.GetState(), CDialogBase::kNotCreated);
  menu.Create();
  EXPECT_EQ(menu.GetState(), CDialogBase::kHidden);
  // The fixture has no ambient description, so creation succeeds with the ambient left empty.
  EXPECT_EQ(menu.GetAmbient().GetState(), aAmbientSoundSystem::kEmpty);
  EXPECT_EQ(menu.GetRect().width, 1024);

  menu.Show();
  EXPECT_TRUE(menu.IsShown());
  EXPECT_EQ(menu.GetState(), CDialogBase::kShown);
  EXPECT_FALSE(gui->IsCustomCursorEnabled()) << "the system arrow in the menu";

  struct Case {
    const char* button;
    std::int32_t result;
  };
  // The cases share one shown menu. The render at the end of a round brings the state back to
  // kShown, so a result left over from one button cannot satisfy the check for the next.
  for (const Case& c : {Case{"Play", CDialogMainMenu::kPlay}, Case{"Options", CDialogMainMenu::kOptions},
                        Case{"Credits", CDialogMainMenu::kCredits}, Case{"Exit", CDialogMainMenu::kExit},
                        Case{"ChangeProfile", CDialogMainMenu::kChangeProfile}}) {
    click(c.button);
    EXPECT_EQ(menu.GetState(), c.result) << c.button;
    gui->Update(0.02f);
    EXPECT_EQ(menu.GetState(), c.result) << c.button << ": the rest of the frame";
    renderGui();
    EXPECT_EQ(menu.GetState(), CDialogBase::kShown) << c.button << ": reset by the window's render";
  }

  // The buttons hold their results; a second one is refused and changes nothing.
  EXPECT_FALSE(menu.BindResult(widget("Play"), Widget::EventMouseDown, 42));
  EXPECT_FALSE(menu.BindResult(nullptr, Widget::EventClick, 42));
  // Had the refused binding been stored anyway, this event would turn the state into 42.
  fire(widget("Play"), Widget::EventMouseDown);
  EXPECT_EQ(menu.GetState(), CDialogBase::kShown);
  // Welcome holds no result yet, so its first binding is accepted even after creation. The refusal
  // above therefore comes from Play's existing binding, not from binding late.
  EXPECT_TRUE(menu.BindResult(widget("Welcome"), Widget::EventClick, CDialogMainMenu::kHelp));
  click("Welcome");
  EXPECT_EQ(menu.GetState(), CDialogMainMenu::kHelp);

  // kHelp is still pending here, as nothing was rendered since the click. Hiding replaces it with
  // kHidden and gives back the custom cursor that Show switched off.
  menu.Hide();
  EXPECT_FALSE(menu.IsShown());
  EXPECT_EQ(menu.GetState(), CDialogBase::kHidden);
  EXPECT_TRUE(gui->IsCustomCursorEnabled());
}

TEST_F(Dialogs, TheMainMenuShowsTheNameAndHidesItsButtonsForTheCredits) {
  currentProfile().name = "\xC0\xED\xED\xE0"; // a Cyrillic name in Windows-1251
  CDialogMainMenu menu;
  menu.AddToLoadLists();
  menu.Create();
  menu.SetUserName(currentProfile().name);
  // The name is stored one byte per letter and shown as UTF-16: 0xC0 becomes U+0410, 0xED becomes
  // U+043D twice, and 0xE0 becomes U+0430.
  EXPECT_EQ(widget("UserName")->GetText(), u"\u0410\u043d\u043d\u0430");
  // A player with a game to come back to is welcomed back; a new one is only welcomed.
  menu.SetGreeting(false);
  // Both greetings come from the fixture's text table, so a changed text there must be changed
  // here too.
  EXPECT_EQ(widget("WelcomeText")->GetText(), u"Welcome,");
  menu.SetGreeting(true);
  EXPECT_EQ(widget("WelcomeText")->GetText(), u"Welcome back,");

  menu.SetMenuVisible(false);
  for (const char* name : {"logo", "Play", "Options", "Credits", "ChangeProfile", "Exit", "Welcome"})
    EXPECT_FALSE(widget(name)->IsVisible(true)) << name;
  // The menu is created but not shown in this test, yet Background counts as visible: the check
  // does not depend on the window being open.
  EXPECT_TRUE(widget("Background")->IsVisible(true));
  menu.SetMenuVisible(true);
  menu.SetWelcomeVisible(false);
  EXPECT_TRUE(widget("Play")->IsVisible(true));
  EXPECT_FALSE(widget("Welcome")->IsVisible(true));
}

TEST_F(Dialogs, TheMenusAmbientPlaysWhileShownOnlyWhenSwitchedOnAndDescribed) {
  writeSound("GameData/Sounds/Ambient/rain.wav", 4410);
  dir.write("GameData/Sounds/Ambient/_sounds.list", "rain.wav \n");
  struct Case {
    bool ambientOn;
    bool described;
    aAmbientSoundSystem::State shown;
  };
  for (const Case& c : {Case{true, true, aAmbientSoundSystem::kPlaying}, Case{false, true, aAmbientSoundSystem::kEmpty},
                        Case{true, false, aAmbientSoundSystem::kEmpty}}) {
    // The switch and the description file are both settled before the dialog exists, so the case
    // holds whichever step of the dialog reads them. The file is removed explicitly because the
    // earlier cases leave it behind.
    settings.ambient = c.ambientOn;
    if (c.described)
      dir.write("GameData/Sounds/main_menu_ambient.ini", "[rain]\nloop 1\n");
    else
      std::filesystem::remove(dir.path() / "GameData/Sounds/main_menu_ambient.ini");
    CDialogMainMenu menu;
    menu.AddToLoadLists();
    // Loads what AddToLoadLists queued. It has to run between the queuing and Create, or the
    // ambient would have no sounds to play.
    resources->GetSoundManager().LoadAllTasks();
    menu.Create();
    ASSERT_EQ(menu.GetState(), CDialogBase::kHidden);
    menu.Show();
    EXPECT_EQ(menu.GetAmbient().GetState(), c.shown) << c.ambientOn << c.described;
    menu.Hide();
    // Asks for "not playing" instead of one exact state, because in two of the three cases the
    // ambient was empty all along.
    EXPECT_NE(menu.GetAmbient().GetState(), aAmbientSoundSystem::kPlaying);
  }
}

TEST_F(Dialogs, FoundMenuEffectsBurnAtTheirPlacesAndMissingOnesAreSkipped) {
  dir.write("GameData/Particles/menu3.psys", "");
  dir.write("GameData/Particles/menu7.psys", "");
  dir.write("GameData/Particles/_particles.list", "menu3\nmenu7\n");
  CParticleManager& particles = resources->GetParticleManager();
  particles.AddListToTask("particles:_particles.list", "", "");
  particles.LoadAllTasks();
  CDialogMainMenu menu;
  menu.AddToLoadLists();
  menu.Create();
  // Effects that were not found leave no gap: the two found ones sit at indexes 0 and 1. The size
  // is asserted because the loop below indexes the list directly.
  ASSERT_EQ(menu.GetMenuEffects().size(), 2u);
  const std::pair<float, float> places[] = {{738.f, 751.f}, {185.f, 455.f}};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(menu.GetMenuEffects()[i]->isRunning());
    EXPECT_FLOAT_EQ(menu.GetMenuEffects()[i]->getPosition().x, places[i].first);
    EXPECT_FLOAT_EQ(menu.GetMenuEffects()[i]->getPosition().y, places[i].second);
  }
  EXPECT_TRUE(log.contains("Cannot find particle: menu1"));
  menu.Show();
  menu.Update(0.04f);
  renderGui(); // the effects draw after the window's background
}

TEST_F(Dialogs, TheMenuVideoDrawsWholeAndUnscaledAtItsPlace) {
  const std::string video = std::string(OVK_PROGRAM_DIR) + "/GameData/Video/menu.ogv";
  if (!std::filesystem::exists(video))
    GTEST_SKIP() << "the demo data is not built";
  std::filesystem::create_directories(dir.path() / "GameData/Video");
  std::filesystem::copy_file(video, dir.path() / "GameData/Video/menu.ogv");
  // Pure green serves as the "nothing drawn" colour: the scan below counts a pixel as part of the
  // picture when it differs from it, with the alpha byte masked off.
  graphics->setClearColor(0xFF00FF00);
  CDialogMainMenu menu;
  menu.AddToLoadLists();
  menu.Create();
  menu.Show();
  ASSERT_TRUE(menu.GetVideo().isOpen());
  renderGui();
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  // The bounds start inside out, so the first drawn pixel sets all four. If nothing is drawn they
  // stay at 1024, 768, -1 and -1, and the checks fail.
  int left = 1024, top = 768, right = -1, bottom = -1;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x)
      if ((pixels[static_cast<std::size_t>(y) * 1024 + x] & 0xFFFFFF) != 0x00FF00) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  EXPECT_EQ(left, 382);
  EXPECT_EQ(top, 334);
  // The bounds are inclusive, hence the -1: a video 320 wide would span 382 to 701. Matching the
  // video's own size is what proves it is not scaled.
  EXPECT_EQ(right, 382 + menu.GetVideo().getWidth() - 1);
  EXPECT_EQ(bottom, 334 + menu.GetVideo().getHeight() - 1);
}

TEST_F(Dialogs, AWidgetThatOutlivesItsDialogFiresIntoNothing) {
  auto menu = std::make_unique<CDialogMainMenu>();
  menu->AddToLoadLists();
  menu->Create();
  Widget* play = widget("Play");
  Widget* mainMenu = widget("MainMenu");
  // Taken out of the tree: the dialog cannot reach it when it goes, and the binding stays.
  gui->GetRoot()->RemoveChild(mainMenu);
  menu.reset();
  GUI::WidgetEventArgs args(play);
  // LaunchEvent still returns true because the binding is there, but with the dialog gone nobody
  // marks the event as handled.
  EXPECT_TRUE(play->LaunchEvent(Widget::EventClick, args));
  EXPECT_FALSE(args.handled);
  // Taken out of the tree, the window is no longer deleted with it, so the test must do it.
  delete mainMenu;
}

TEST_F(Dialogs, OptionsCancelRestoresTheLiveVolumesAndApplyStoresEverySetting) {
  loadSounds();
  Profile& profile = currentProfile();
  // The three volumes differ, so a slider wired to the wrong setting shows up.
  profile.soundVolume = 0.6f;
  profile.musicVolume = 0.5f;
  profile.ambientVolume = 0.4f;
  profile.fullScreen = false;
  profile.showTips = true;
  CDialogOptions options;
  options.Create();
  EXPECT_FALSE(options.IsShown());

  options.Show();
  EXPECT_TRUE(options.IsShown());
  EXPECT_FLOAT_EQ(slider("sound_vol")->GetPosition(), 0.6f);
  EXPECT_FLOAT_EQ(slider("music_vol")->GetPosition(), 0.5f);
  EXPECT_FLOAT_EQ(slider("ambient_vol")->GetPosition(), 0.4f);
  EXPECT_FALSE(checkbox("fullscreen")->IsChecked());
  EXPECT_TRUE(checkbox("show_tips")->IsChecked());
  EXPECT_FLOAT_EQ(effectsVolume(), 0.6f) << "the live volume follows the slider";

  slider("sound_vol")->SetPosition(0.2f);
  slider("music_vol")->SetPosition(0.9f);
  EXPECT_FLOAT_EQ(effectsVolume(), 0.2f);
  click("btn_cancel");
  EXPECT_EQ(options.GetState(), CDialogOptions::kCancelled);
  // Cancel has to undo the live volume, which already followed the slider to 0.2. The profile was
  // not touched by moving the sliders.
  EXPECT_FLOAT_EQ(effectsVolume(), 0.6f);
  EXPECT_FLOAT_EQ(profile.soundVolume, 0.6f);
  EXPECT_FLOAT_EQ(profile.musicVolume, 0.5f);

  options.Show();
  // Showing again clears the cancelled result without a render in between.
  EXPECT_EQ(options.GetState(), CDialogBase::kShown);
  EXPECT_FLOAT_EQ(slider("sound_vol")->GetPosition(), 0.6f) << "the sliders start from the profile again";
  slider("sound_vol")->SetPosition(0.3f);
  slider("music_vol")->SetPosition(0.7f);
  slider("ambient_vol")->SetPosition(0.1f);
  checkbox("fullscreen")->SetChecked(true);
  checkbox("show_tips")->SetChecked(false);
  ASSERT_FALSE(graphics->isFullscreen());
  click("btn_apply");
  EXPECT_EQ(options.GetState(), CDialogOptions::kApplied);
  EXPECT_FLOAT_EQ(profile.soundVolume, 0.3f);
  EXPECT_FLOAT_EQ(profile.musicVolume, 0.7f);
  EXPECT_FLOAT_EQ(profile.ambientVolume, 0.1f);
  EXPECT_TRUE(profile.fullScreen);
  EXPECT_FALSE(profile.showTips);
  EXPECT_FLOAT_EQ(effectsVolume(), 0.3f);
  EXPECT_TRUE(graphics->isFullscreen()) << "the display mode follows the profile";
  renderGui();
  // Applying does not hide the dialog by itself: once the result is reset, it is back to plain
  // kShown.
  EXPECT_EQ(options.GetState(), CDialogBase::kShown);
}

TEST_F(Dialogs, ReleasingTheEffectsThumbPlaysTheTestSoundAndTheFullScreenBoxFollowsTheApplication) {
  loadSounds();
  CDialogOptions options;
  options.UpdateFullscreenEnabled(); // not created: nothing to do
  options.Create();
  application().toggleAllowed = false;
  options.Show();
  EXPECT_FALSE(checkbox("fullscreen")->IsEnabled(true));
  application().toggleAllowed = true;
  // The box does not follow the application on its own while the dialog is open; this call reads
  // the answer again.
  options.UpdateFullscreenEnabled();
  EXPECT_TRUE(checkbox("fullscreen")->IsEnabled(true));

  aSound* test = resources->GetSoundManager().GetSound(CDialogOptions::kTestSound, "");
  ASSERT_NE(test, nullptr);
  EXPECT_FALSE(test->IsPlaying());
  slider("sound_vol")->SetPosition(0.25f);
  EXPECT_FALSE(test->IsPlaying()) << "moving is silent";
  // Setting the position from code does not play the sound, so the end of the drag is fired by
  // hand.
  fire(widget("sound_vol"), GUI::Slider::EventThumbTrackFinished);
  EXPECT_TRUE(test->IsPlaying());
  EXPECT_FALSE(test->IsLooped());
  EXPECT_FLOAT_EQ(effectsVolume(), 0.25f);
}

TEST_F(Dialogs, WithoutTheTestSoundOrItsWidgetsTheOptionsStillWork) {
  dir.write("GameData/Language/English/GUI/bare.agui", "window OptionsMenu\n{\n  AreaRect 0 0 10 10\n}\n");
  // The full OptionsMenu from SetUp must go first, or the lookup by name could find it instead of
  // the bare window.
  gui->GetRoot()->RemoveAllChildren();
  gui->load("gui:bare.agui");
  CDialogOptions options;
  options.Create();
  EXPECT_TRUE(log.contains("\"sound_vol\" not found"));
  options.Show();
  EXPECT_EQ(options.GetState(), CDialogBase::kShown);
  // With no sliders or boxes to fill in, this has to skip the missing widgets and still return.
  options.ApplyProfileSettings();
  options.Hide();
  EXPECT_EQ(options.GetState(), CDialogBase::kHidden);
}

} // namespace
