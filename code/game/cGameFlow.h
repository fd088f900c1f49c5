#pragma once
// The screen flow as far as the shell needs it today: the loading screen with the menu-time
// load lists and the menu music, then the main menu's GUI. The splash screens, the menus'
// dialogs, the credits and play come with the full flow, which replaces this class whole
// (same operations, same state numbers).
#include "game/CResLoader.h"
#include "platform/EventPump.h"

#include <cstdint>

class CResManager;
class ProfilesManager;
namespace GUI {
class Server;
}

class cGameFlow {
public:
  enum State : std::int32_t {
    kCreated = 0,
    kSplash = 1,
    kNoSplash = 2,
    kBuildLoadLists = 3,
    kLoading = 4,
    kLoaded = 5,
    kToMainMenu = 6,
    kMainMenu = 7,
    kQuit = 13,
  };

  static constexpr const char* kMenuTrack = "warning_vozi";

  cGameFlow() = default;
  cGameFlow(const cGameFlow&) = delete;
  cGameFlow& operator=(const cGameFlow&) = delete;

  // Once, when created: the loading screen is made ready.
  void Start(ProfilesManager* profiles);
  // Gives the state after the frame; kQuit makes the application close its window.
  std::int32_t Update(float dt);
  void Render();
  void OnWindowMessage(const platform::Event&) {}
  void OnDeactivate() {}
  void OnActivate() {}

  std::int32_t GetState() const { return m_State; }
  void SetState(std::int32_t state) { m_State = state; }
  CResLoader& GetLoader() { return m_Loader; }

private:
  void BuildLoadLists();
  void StartMenuMusicWhenLoaded();
  void GoToMainMenu();

  std::int32_t m_State = kCreated;
  CResManager* m_ResManager = nullptr;
  GUI::Server* m_Gui = nullptr;
  CResLoader m_Loader;
  bool m_MenuMusicPending = false;
  ProfilesManager* m_Profiles = nullptr;
};
