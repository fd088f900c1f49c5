#pragma once
// The main menu: the window "MainMenu" over the office background, with the looping video
// drawn just before the "Background" frame, the menu effects just after it, the menu's
// ambient sounds, and the buttons whose clicks are the menu's results.
#include "game/CDialogBase.h"
#include "gfx/aTheoraVideo.h"
#include "kernel/aAmbientSoundSystem.h"

#include <string>
#include <vector>

class aParticleSystem;

class CDialogMainMenu : public CDialogBase {
public:
  // Before the ambient lists are queued the menu cannot be created.
  static constexpr std::int32_t kListsNotQueued = 3;
  // Results of the buttons.
  static constexpr std::int32_t kPlay = 4;
  static constexpr std::int32_t kOptions = 5;
  static constexpr std::int32_t kHelp = 6; // no button of the menu gives it
  static constexpr std::int32_t kCredits = 7;
  static constexpr std::int32_t kExit = 8;
  static constexpr std::int32_t kChangeProfile = 9;

  static constexpr const char* kVideo = "video:menu.ogv";
  static constexpr const char* kAmbientFile = "sounds:main_menu_ambient.ini";
  static constexpr const char* kAmbientList = "ambients:_sounds.list";
  // The greeting above the profile's name: to a player with a game to come back to, and to
  // one who has none yet (a profile just made).
  static constexpr const char* kWelcomeBack = "menu_welcome";
  static constexpr const char* kWelcomeNew = "menu_welcome_new";
  static constexpr float kVideoX = 382.f;
  static constexpr float kVideoY = 334.f;

  CDialogMainMenu();
  ~CDialogMainMenu() override;

  void Create() override;
  void Show() override;
  void Hide() override;
  // The logo and the buttons, and with them the welcome text.
  virtual void SetMenuVisible(bool visible);
  virtual void SetWelcomeVisible(bool visible);

  // Queues the menu's ambient sounds (when Game.ini's Ambient is on and the menu has an
  // ambient file); from then on the menu can be created. Only once.
  void AddToLoadLists();
  void Update(float dt);
  // The profile name (Windows-1251) in "UserName".
  void SetUserName(const std::string& name);
  // "WelcomeText" greets a returning player ("menu_welcome") or a new one ("menu_welcome_new").
  void SetGreeting(bool returning);

  const std::vector<aParticleSystem*>& GetMenuEffects() const { return m_MenuEffects; }
  const aAmbientSoundSystem& GetAmbient() const { return m_Ambient; }
  const aTheoraVideo& GetVideo() const { return m_Video; }

private:
  bool OnDrawVideo(const GUI::EventArgs& args);
  bool OnDrawEffects(const GUI::EventArgs& args);
  void SetVisible(const char* name, bool visible) const;

  GUI::Widget* m_Background = nullptr;
  GUI::Widget* m_Play = nullptr;
  GUI::Widget* m_Options = nullptr;
  GUI::Widget* m_Credits = nullptr;
  GUI::Widget* m_ChangeProfile = nullptr;
  GUI::Widget* m_Exit = nullptr;
  GUI::Widget* m_UserName = nullptr;
  GUI::Widget* m_Greeting = nullptr;
  // Owned by the particle manager.
  std::vector<aParticleSystem*> m_MenuEffects;
  aTheoraVideo m_Video;
  aAmbientSoundSystem m_Ambient;
};
