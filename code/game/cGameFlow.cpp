#include "game/cGameFlow.h"

#include "game/CGameIni.h"
#include "game/Credits/UCServer.h"
#include "game/CResManager.h"
#include "game/Profile.h"
#include "game/ProfilesManager.h"
#include "game/SplashManager.h"
#include "gfx/aImageManager.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aApplication.h"
#include "kernel/aDeferredDecoding.h"
#include "kernel/aInputServer.h"
#include "kernel/aMusicManager.h"
#include "kernel/aSoundManager.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

struct ImageList {
  const char* file;
  const char* group;
};

// The menu-time images, in load order: the menu's own first, then the shared ones (the menu's
// backdrop and frames among them), so that the start-up decodes them first and the rest (play's
// particles, dialogs, calls and panel) while the menu is up.
constexpr ImageList kImageLists[] = {
    {"images:Menu/_images.list", "Menu"},
    {"language:Images/Menu/_images.list", "Menu"},
    {"images:_images.list", ""},
    {"language:Images/_images.list", ""},
    // (the first screens' lists end here)
    {"images:Particles/_images.list", "Particles"},
    {"images:NpcDialogs/_images.list", "NpcDialogs"},
    {"language:Images/NpcDialogs/_images.list", "NpcDialogs"},
    {"images:PhoneRings/_images.list", "PhoneRings"},
    {"language:Images/PhoneRings/_images.list", "PhoneRings"},
    {"images:GamePanel/_images.list", "GamePanel"},
    {"language:Images/GamePanel/_images.list", "GamePanel"},
};

// The menu's and the shared lists: the first four.
constexpr std::size_t kFirstScreensLists = 4;

constexpr const char* kSoundList = "sounds:_sounds.list";
constexpr const char* kPlaylist = "music:playlist.txt";

const CGameIni* settings() { return aSingleton<CGameIni>::getSingleton(); }

// Stops what plays (fading) and plays the track from the start, fading in, looped.
void switchMusic(aMusicManager& music, const char* track) {
  music.Stop(true);
  music.PlayTrack(track, "", true, true);
}

} // namespace

// ---- the shell's dialogs ----

void CMenuDialogs::Create() {
  m_MainMenu.Create();
  m_Options.Create();
  m_ProfilesRefused.Create();
}

void CMenuDialogs::Hide() {
  m_MainMenu.Hide();
  m_Options.Hide();
  m_ProfilesRefused.Hide();
}

void CMenuDialogs::Update(float dt) {
  if (GUI::Server* gui = aSingleton<GUI::Server>::getSingleton())
    gui->Update(dt);
  m_MainMenu.Update(dt);
}

void CMenuDialogs::Render() {
  if (GUI::Server* gui = aSingleton<GUI::Server>::getSingleton())
    gui->Render();
}

// ---- the flow ----

void cGameFlow::PrefetchFirstScreens(bool music) {
  std::vector<std::string> images(std::begin(CResLoader::kImageLists), std::end(CResLoader::kImageLists));
  for (std::size_t i = 0; i < kFirstScreensLists; ++i)
    images.emplace_back(kImageLists[i].file);
  aImageManager::PrefetchLists(images);
  aSoundManager::PrefetchList(kSoundList);
  if (music)
    aMusicManager::PrefetchPlaylist(kPlaylist);
}

cGameFlow::cGameFlow() = default;

cGameFlow::~cGameFlow() {
  if (m_Profiles)
    m_Profiles->SetRefusalTeller(nullptr);
  StopDeferringDecoding();
}

void cGameFlow::StopDeferringDecoding() {
  if (m_DeferringDecoding)
    aDeferredDecoding::setDeferring(false);
  m_DeferringDecoding = false;
  // The first screens' pictures and sounds have all been loaded: what none took goes.
  aImage::dropPrefetched();
  aSound::dropPrefetched();
}

void cGameFlow::Start(ProfilesManager* profiles) {
  if (m_State != kCreated)
    return;
  m_Profiles = profiles;
  m_ResManager = aSingleton<CResManager>::getSingleton();
  m_Gui = aSingleton<GUI::Server>::getSingleton();
  // The first screens decode only the pictures and sounds they show and play; the rest wait for the menu's idle
  // frames or the next loading screen, so the main menu comes up at once.
  aDeferredDecoding::setDeferring(true);
  m_DeferringDecoding = true;
  m_Loader.Init(m_ResManager);
  m_Game.SetProfiles(profiles);
  m_Game.Init(&m_Menus.GetOptions());
  m_MenuMusicPending = true;
  const CGameIni* ini = settings();
  if (ini && !ini->splashScrEnabled) {
    m_State = kNoSplash;
    return;
  }
  m_Splash = std::make_shared<SplashManager>(kSplashSettings);
  m_Splash->SetVolume(currentProfile().soundVolume);
  m_Splash->Start(true);
  m_State = kSplash;
}

void cGameFlow::BuildLoadLists() {
  m_Loader.Init(m_ResManager);
  m_Loader.Show(-1);
  m_ResManager->ClearLoadTasks();
  for (const ImageList& list : kImageLists)
    m_ResManager->GetImageManager().AddListToTask(list.file, list.group, "");
  m_ResManager->GetParticleManager().AddListToTask("particles:_particles.list", "", "");
  m_ResManager->GetSoundManager().AddListToTask(kSoundList, "", CDialogOptions::kEffectsGroup);
  const CGameIni* ini = settings();
  if (!ini || ini->music)
    m_ResManager->GetMusicManager().AddListToTask(kPlaylist, "", "");
  m_Menus.GetMainMenu().AddToLoadLists();
  m_Game.LoadGameData();
}

// The playlist loads before anything else, so the menu music starts early in the loading.
void cGameFlow::StartMenuMusicWhenLoaded() {
  aMusicManager& music = m_ResManager->GetMusicManager();
  if (!m_MenuMusicPending || music.FindTrack(kMenuTrack, "") == -1)
    return;
  music.SetTrackVolume(kMenuTrack, currentProfile().musicVolume, "");
  music.PlayTrack(kMenuTrack, "", true, true);
  m_MenuMusicPending = false;
}

void cGameFlow::BuildMenus() {
  if (!m_ResManager->IsLoaded())
    return;
  if (m_Gui) {
    m_Gui->load(kMainScript);
    m_Gui->InitializeWidgets();
    m_Gui->EnableCustomCursor(false);
  }
  m_Credits = std::make_shared<UCServer>(kCreditsScript, &m_ResManager->GetImageManager());
  if (m_Profiles && m_Gui)
    m_Profiles->CreateDialog(m_Gui->GetRoot());
  m_Menus.Create();
  TellProfilesRefusals();
  if (m_Profiles)
    m_RosterNotices = m_Profiles->PendingNotices();
  m_Menus.GetOptions().ApplyProfileSettings();
  m_Game.AfterResourcesLoaded();
  m_State = kToMainMenu;
}

void cGameFlow::TellProfilesRefusals() {
  m_Menus.GetOptions().SetProfiles(m_Profiles);
  if (m_Profiles)
    m_Profiles->SetRefusalTeller(
        [&dialog = m_Menus.GetProfilesRefused(), profiles = m_Profiles](platform::WriteError why) {
          dialog.ShowFailure(why, profiles->GetSaveBytes());
        });
}

void cGameFlow::GreetPlayer() {
  CDialogMainMenu& menu = m_Menus.GetMainMenu();
  menu.SetUserName(currentProfile().name);
  menu.SetGreeting(m_Profiles && m_Profiles->HasSaveFile(currentProfile().name));
}

void cGameFlow::GoToMainMenu() {
  switchMusic(m_ResManager->GetMusicManager(), kMenuTrack);
  CDialogMainMenu& menu = m_Menus.GetMainMenu();
  menu.Show();
  // Also back from play, where the game has just been saved.
  GreetPlayer();
  if (m_Profiles && m_Profiles->OpenDialog(true)) {
    menu.SetWelcomeVisible(false);
    m_State = kProfiles;
  } else if (m_FirstArrival && settings() && settings()->fastStart) {
    menu.Hide();
    m_Game.ContinuePlay();
    m_State = kInGame;
  } else {
    m_State = kMainMenu;
  }
  m_FirstArrival = false;
}

void cGameFlow::StartCredits() {
  CDialogMainMenu& menu = m_Menus.GetMainMenu();
  menu.Show();
  menu.SetMenuVisible(false);
  if (m_Credits)
    m_Credits->Restart();
  m_State = kCredits;
}

void cGameFlow::ReadMainMenuResult() {
  CDialogMainMenu& menu = m_Menus.GetMainMenu();
  switch (menu.GetState()) {
  case CDialogMainMenu::kPlay:
    menu.Hide();
    if (m_Gui)
      m_Gui->EnableCustomCursor(true);
    m_Game.ContinuePlay();
    m_State = kInGame;
    break;
  case CDialogMainMenu::kOptions: m_State = kOptions; break;
  case CDialogMainMenu::kHelp:
    // Looked up once: a missing picture is logged once, not every frame.
    m_HelpImage = m_ResManager->GetImageManager().GetImage(kHelpImage, "");
    m_State = kHelp;
    break;
  case CDialogMainMenu::kCredits: {
    menu.Hide();
    aMusicManager& music = m_ResManager->GetMusicManager();
    music.Pause(true);
    music.PlayTrack(kCreditsTrack, "", true, true);
    StartCredits();
    break;
  }
  case CDialogMainMenu::kExit:
    if (RosterHoldsTheWindow())
      break;
    m_Game.UnloadGame();
    m_State = kQuit;
    break;
  case CDialogMainMenu::kChangeProfile:
    if (m_Profiles)
      m_Profiles->OpenDialog(false);
    m_State = kProfiles;
    break;
  default: break;
  }
}

bool cGameFlow::LeftButtonReleased() const {
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  return input && input->getMouseButtonState(0) == A_KEY_RELEASED;
}

void cGameFlow::UpdateCredits(float dt) {
  CDialogMainMenu& menu = m_Menus.GetMainMenu();
  menu.Update(dt);
  const bool ended = !m_Credits || m_Credits->Update(dt);
  if (!ended && !LeftButtonReleased())
    return;
  switchMusic(m_ResManager->GetMusicManager(), kMenuTrack);
  menu.SetMenuVisible(true);
  menu.Show();
  // The credits may end a game played to its end, saved as such.
  GreetPlayer();
  m_State = kMainMenu;
}

std::int32_t cGameFlow::Update(float dt) {
  // The menus leave most of a frame unused: what the first screens did not need is
  // decoded there, one a frame from the frame after the menu first showed, so that none
  // waits to be decoded when it is first shown.
  if (m_State >= kMainMenu && m_State <= kCredits)
    aDeferredDecoding::decodeNext();
  switch (m_State) {
  case kSplash:
    if (m_Splash) {
      m_Splash->Update(dt);
      if (m_Splash->GetCurrentIndex() != -1)
        break;
    }
    m_Splash.reset();
    m_Loader.Show(-1);
    m_State = kBuildLoadLists;
    break;
  case kNoSplash:
    m_Loader.Show(-1);
    m_State = kBuildLoadLists;
    break;
  case kBuildLoadLists:
    BuildLoadLists();
    m_Loader.Start();
    m_State = kLoading;
    break;
  case kLoading:
    if (m_Loader.Update(dt) == CResLoader::kFinished)
      m_State = kLoaded;
    StartMenuMusicWhenLoaded();
    break;
  case kLoaded:
    if (GUI::Widget* window = m_Loader.GetWindow())
      window->SetVisible(false);
    BuildMenus();
    if (m_State != kToMainMenu)
      break;
    m_Menus.Hide();
    m_Game.ResetGlobalRooms();
    GoToMainMenu();
    // What loads from now on (play's cases and rooms) is decoded as it loads.
    StopDeferringDecoding();
    break;
  case kMainMenu:
    TellRosterNotice();
    m_Menus.Update(dt);
    ReadMainMenuResult();
    break;
  case kProfiles:
    TellRosterNotice();
    m_Menus.Update(dt);
    if (!m_Profiles || m_Profiles->GetDialogState() == 0) {
      CDialogMainMenu& menu = m_Menus.GetMainMenu();
      menu.SetWelcomeVisible(true);
      GreetPlayer();
      m_Menus.GetOptions().ApplyProfileSettings();
      m_State = kMainMenu;
    }
    break;
  case kOptions: {
    CDialogOptions& options = m_Menus.GetOptions();
    if (!options.IsShown()) {
      options.Show();
      // Without its window the dialog can never answer: the menu stays usable instead.
      if (!options.IsShown()) {
        m_State = kMainMenu;
        break;
      }
    }
    m_Menus.Update(dt);
    if (options.GetState() == CDialogOptions::kCancelled || options.GetState() == CDialogOptions::kApplied) {
      options.Hide();
      m_State = kMainMenu;
    }
    break;
  }
  case kHelp:
    if (LeftButtonReleased())
      m_State = kMainMenu;
    break;
  case kCredits: UpdateCredits(dt); break;
  case kInGame:
    m_Game.FrameMove(dt);
    if (m_Game.GetState() == CSpyMain::kClosed) {
      m_State = kQuit; // a close that waited for the next case's start, now saved
    } else if (m_Game.GetState() == CSpyMain::kBackToMenu) {
      GoToMainMenu();
    } else if (m_Game.GetState() == CSpyMain::kGameFinished) {
      m_ResManager->GetMusicManager().PlayTrack(kCreditsTrack, "", true, true);
      StartCredits();
    }
    break;
  default: break;
  }
  return m_State;
}

void cGameFlow::Render() {
  switch (m_State) {
  case kSplash:
    if (m_Splash)
      m_Splash->Render();
    break;
  case kBuildLoadLists:
  case kLoading:
  case kLoaded: m_Loader.Render(); break;
  case kMainMenu:
  case kProfiles:
  case kOptions: m_Menus.Render(); break;
  case kHelp:
    if (m_HelpImage)
      m_HelpImage->drawAt(0, 0);
    break;
  case kCredits: m_Menus.Render();
    if (m_Credits)
      m_Credits->Render();
    break;
  case kInGame: m_Game.Render(); break;
  default: break;
  }
}

void cGameFlow::OnWindowMessage(const platform::Event& event) { m_Game.OnKeyInput(event); }

bool cGameFlow::OnCloseRequest() {
  if (m_State == kInGame)
    return m_Game.CloseRequested();
  return !RosterHoldsTheWindow();
}

void cGameFlow::TellRosterNotice() {
  CDialogProfilesRefused& dialog = m_Menus.GetProfilesRefused();
  if (m_RosterNotices.empty() || dialog.IsShown())
    return;
  dialog.ShowSetAside(m_RosterNotices.front());
  m_RosterNotices.erase(m_RosterNotices.begin());
}

bool cGameFlow::RosterHoldsTheWindow() {
  if (!m_Profiles || m_RosterRefusalTold || !m_Menus.GetProfilesRefused().IsWhole() || m_Profiles->IsFiled())
    return false;
  if (m_Profiles->Save())
    return false;
  m_Profiles->TellRefusal();
  m_RosterRefusalTold = true;
  return true;
}

void cGameFlow::OnActivate() { m_Menus.GetOptions().UpdateFullscreenEnabled(); }
