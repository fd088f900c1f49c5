#pragma once
// The program's screens: the splash screens, the loading screen while the menu-time
// resources load, then the main menu and from it the profile dialog, options, the help
// screen, the credits and play, which belongs to the game driver until it reports that the
// player left or finished the game. It also chooses the menu and credits music.
#include "game/CDialogMainMenu.h"
#include "game/CDialogOptions.h"
#include "game/CDialogProfilesRefused.h"
#include "game/CResLoader.h"
#include "game/SpyGame/CSpyMain.h"
#include "platform/EventPump.h"

#include <cstdint>
#include <memory>
#include <vector>

class CResManager;
class aImage;
class ProfilesManager;
class SplashManager;
class UCServer;
namespace GUI {
class Server;
}

// The dialogs of the shell: the main menu, options, and the one that tells a profile file not
// written, which stands over the menus and over play alike.
class CMenuDialogs {
public:
  void Create();
  void Hide();
  // The GUI's input and widgets, then the main menu's video, effects and ambient sounds.
  void Update(float dt);
  // The whole GUI.
  void Render();

  CDialogMainMenu& GetMainMenu() { return m_MainMenu; }
  CDialogOptions& GetOptions() { return m_Options; }
  CDialogProfilesRefused& GetProfilesRefused() { return m_ProfilesRefused; }

private:
  CDialogMainMenu m_MainMenu;
  CDialogOptions m_Options;
  CDialogProfilesRefused m_ProfilesRefused;
};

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
    kProfiles = 8,
    kOptions = 9,
    kHelp = 10,
    kCredits = 11,
    kInGame = 12,
    kQuit = 13,
  };

  static constexpr const char* kMenuTrack = "warning_vozi";
  static constexpr const char* kCreditsTrack = "my_clue";
  static constexpr const char* kSplashSettings = "home:SplashScr/settings.ini";
  static constexpr const char* kCreditsScript = "language:credits.ini";
  static constexpr const char* kMainScript = "gui:index.agui";
  static constexpr const char* kHelpImage = "Help_screen";

  // For the program's start to do while it makes its window: the first screens' pictures (the
  // loading screen's, the menu's and the shared ones) read and decoded, and the start-up's
  // sounds and, with music on, its tracks read and opened, on the decoding pool. The loads
  // take them; what none took goes once the main menu is up.
  static void PrefetchFirstScreens(bool music);

  cGameFlow();
  // The game driver, the loading screen and the menus go before the credits and splash players;
  // the profiles no longer tell a failure through the menus.
  ~cGameFlow();
  cGameFlow(const cGameFlow&) = delete;
  cGameFlow& operator=(const cGameFlow&) = delete;

  // Once, when created: the loading screen and the game driver are made ready, and the
  // splash screens start when Game.ini has them on.
  void Start(ProfilesManager* profiles);
  // Gives the state after the frame; kQuit makes the application close its window.
  std::int32_t Update(float dt);
  void Render();
  void OnWindowMessage(const platform::Event& event);
  // The window's close request: true when the program may end now. Play keeps the game
  // (CSpyMain::CloseRequested); once the game has kept it the flow quits. In the menus the
  // profile file is kept as the main menu's Exit keeps it.
  bool OnCloseRequest();
  void OnDeactivate() {}
  // Whether options may switch the display mode can change with the desktop.
  void OnActivate();

  std::int32_t GetState() const { return m_State; }
  CResLoader& GetLoader() { return m_Loader; }
  CMenuDialogs& GetMenus() { return m_Menus; }
  CSpyMain& GetGame() { return m_Game; }
  const std::shared_ptr<SplashManager>& GetSplash() const { return m_Splash; }
  const std::shared_ptr<UCServer>& GetCredits() const { return m_Credits; }

private:
  void BuildLoadLists();
  void StartMenuMusicWhenLoaded();
  void BuildMenus();
  // A profile file not written after the player's change is told in the menus' dialog.
  void TellProfilesRefusals();
  void GoToMainMenu();
  // The main menu's welcome: the current profile's name, greeted as a returning player when
  // it has a game saved.
  void GreetPlayer();
  void ReadMainMenuResult();
  void StartCredits();
  void UpdateCredits(float dt);
  bool LeftButtonReleased() const;
  void StopDeferringDecoding();
  // Before the program ends from the menus (Exit, the window's close): a profile file that does
  // not hold the roster as it stands is written. When it cannot be, the player is told why (as
  // at any change of hers) and the window stays: true. A second Exit or close ends the program,
  // which tries the file once more as it ends (a failure then is logged).
  bool RosterHoldsTheWindow();
  // A profile file kept beside as unreadable, this run or one that ended before she read so,
  // told over the menus, one notice at a time.
  void TellRosterNotice();

  // Declared in destruction order's reverse: the players outlive the menus and the driver.
  std::int32_t m_State = kCreated;
  std::shared_ptr<SplashManager> m_Splash;
  std::shared_ptr<UCServer> m_Credits;
  CResManager* m_ResManager = nullptr;
  GUI::Server* m_Gui = nullptr;
  CMenuDialogs m_Menus;
  CResLoader m_Loader;
  CSpyMain m_Game;
  bool m_FirstArrival = true;
  bool m_MenuMusicPending = false;
  // Until the main menu is up, pictures and sounds are decoded only when first needed
  // (aDeferredDecoding).
  bool m_DeferringDecoding = false;
  ProfilesManager* m_Profiles = nullptr;
  // The profile file's failure was told on the way out: the next Exit or close ends.
  bool m_RosterRefusalTold = false;
  // Profile files kept beside, still to be told.
  std::vector<SaveNotices::Notice> m_RosterNotices;
  aImage* m_HelpImage = nullptr; // owned by the image manager
};
