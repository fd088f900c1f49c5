#include "game/cGameFlow.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/Profile.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/a_log.h"

namespace {

struct ImageList {
  const char* file;
  const char* group;
};

// The menu-time images, in load order.
constexpr ImageList kImageLists[] = {
    {"images:Particles/_images.list", "Particles"},
    {"images:NpcDialogs/_images.list", "NpcDialogs"},
    {"language:Images/NpcDialogs/_images.list", "NpcDialogs"},
    {"images:PhoneRings/_images.list", "PhoneRings"},
    {"language:Images/PhoneRings/_images.list", "PhoneRings"},
    {"images:_images.list", ""},
    {"language:Images/_images.list", ""},
    {"images:GamePanel/_images.list", "GamePanel"},
    {"language:Images/GamePanel/_images.list", "GamePanel"},
    {"images:Menu/_images.list", "Menu"},
    {"language:Images/Menu/_images.list", "Menu"},
};

} // namespace

void cGameFlow::Start(ProfilesManager* profiles) {
  if (m_State != kCreated)
    return;
  m_Profiles = profiles;
  m_ResManager = aSingleton<CResManager>::getSingleton();
  m_Gui = aSingleton<GUI::Server>::getSingleton();
  m_Loader.Init(m_ResManager);
  m_MenuMusicPending = true;
  m_State = kNoSplash;
}

void cGameFlow::BuildLoadLists() {
  m_Loader.Init(m_ResManager);
  m_Loader.Show(-1);
  m_ResManager->ClearLoadTasks();
  for (const ImageList& list : kImageLists)
    m_ResManager->GetImageManager().AddListToTask(list.file, list.group, "");
  m_ResManager->GetParticleManager().AddListToTask("particles:_particles.list", "", "");
  m_ResManager->GetSoundManager().AddListToTask("sounds:_sounds.list", "", "~SFX~");
  const CGameIni* settings = aSingleton<CGameIni>::getSingleton();
  if (!settings || settings->music)
    m_ResManager->GetMusicManager().AddListToTask("music:playlist.txt", "", "");
}

void cGameFlow::StartMenuMusicWhenLoaded() {
  aMusicManager& music = m_ResManager->GetMusicManager();
  if (!m_MenuMusicPending || music.FindTrack(kMenuTrack, "") == -1)
    return;
  music.SetTrackVolume(kMenuTrack, currentProfile().musicVolume, "");
  music.PlayTrack(kMenuTrack, "", true, true);
  m_MenuMusicPending = false;
}

void cGameFlow::GoToMainMenu() {
  aMusicManager& music = m_ResManager->GetMusicManager();
  music.Stop(true);
  music.PlayTrack(kMenuTrack, "", true, true);
  GUI::Widget* menu = m_Gui ? m_Gui->GetRoot()->FindChild("MainMenu", true) : nullptr;
  if (menu)
    menu->SetVisible(true);
  else
    a_log("cGameFlow::GoToMainMenu(). Cannot find widget: %s", "MainMenu");
  m_State = kMainMenu;
}

std::int32_t cGameFlow::Update(float dt) {
  switch (m_State) {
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
    if (m_Gui) {
      m_Gui->load("gui:index.agui");
      m_Gui->InitializeWidgets();
      m_Gui->EnableCustomCursor(false);
    }
    m_State = kToMainMenu;
    GoToMainMenu();
    break;
  case kMainMenu:
    if (m_Gui)
      m_Gui->Update(dt);
    break;
  default: break;
  }
  return m_State;
}

void cGameFlow::Render() {
  switch (m_State) {
  case kBuildLoadLists:
  case kLoading:
  case kLoaded: m_Loader.Render(); break;
  case kMainMenu:
    if (m_Gui)
      m_Gui->Render();
    break;
  default: break;
  }
}
