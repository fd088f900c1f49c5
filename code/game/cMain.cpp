#include "game/cMain.h"

#include "game/CResManager.h"
#include "game/Profile.h"
#include "game/cGameFlow.h"
#include "gfx/aFlashPlayer.h"
#include "gfx/aGraphServer.h"
#include "gui/Server.h"
#include "kernel/aCmdLine.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/KeyboardLayout.h"
#include "platform/RenderDevice.h"
#include "platform/TrueTypeFont.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

constexpr const char* kGameIni = "home:Game.ini";
// The folder of a language's data; the language assign names it.
constexpr const char* kLanguagesFolder = "gamedata:Language/";
constexpr const char* kMainTextOfLanguage = "Text/Main.txt";
// Played when Game.ini names a language the data has no folder of.
constexpr const char* kFallbackLanguage = "English";

struct Assign {
  const char* name;
  const char* folder; // the language assign appends the language and "/"
};

// Later assigns are expanded through earlier ones, so the order matters.
constexpr Assign kAssigns[] = {
    {"gamedata", "home:GameData/"},  {"images", "gamedata:Images/"}, {"sounds", "gamedata:Sounds/"},
    {"ambients", "sounds:Ambient/"}, {"music", "gamedata:Music/"},   {"particles", "gamedata:Particles/"},
    {"video", "gamedata:Video/"},    {"language", kLanguagesFolder}, {"flash", "language:Flash/"},
    {"fonts", "language:Fonts/"},    {"gui", "language:GUI/"},
};

constexpr const char* kMainTextFile = "language:Text/Main.txt";
// The game window's icon (the resource id the graphics server is given names no file here).
constexpr const char* kWindowIconFile = "images:icon.png";

} // namespace

cMain::cMain() = default;

cMain::~cMain() {
  // The screen flow refers to the profiles and the servers, which the members' own order would
  // delete first; shutdown has deleted it where the program ran to its end.
  m_Flow.reset();
}

void cMain::SetAssigns(bool languageOnly) {
  // The language's own assigns are the last ones, from "language" on.
  bool set = !languageOnly;
  for (const Assign& assign : kAssigns) {
    std::string folder = assign.folder;
    if (std::string(assign.name) == "language") {
      folder += m_Settings.language + "/";
      set = true;
    }
    if (set)
      getFileServer().setAssign(assign.name, folder);
  }
}

void cMain::WireLoopServices() {
  aLoopServices services;
  services.updateSound = [] { aSound::GetEngine().Update(); };
  services.pauseSound = [](bool paused) { aSound::GetEngine().SetGlobalPause(paused); };
  services.pauseFlashPlayers = [](bool paused) { aFlashPlayer::pauseAll(paused); };
  setLoopServices(std::move(services));
}

void cMain::ApplyKeyboardLayout(const std::string& name) {
  platform::KeyboardLayoutSetting setting = platform::KeyboardLayoutSetting::Auto;
  if (!platform::keyboardLayoutSettingFromName(name, setting))
    a_log("Game.ini: KeyboardLayout '%s' is not auto, us or ru; auto is used", name.c_str());
  platform::setKeyboardLayoutSetting(setting);
}

bool cMain::DecideFullscreen(bool profileFullscreen, const platform::ScreenArea& workArea, int gameWidth,
                             int gameHeight) {
  if (profileFullscreen)
    return true;
  return static_cast<unsigned>(workArea.width) <= static_cast<unsigned>(gameWidth) ||
         static_cast<unsigned>(workArea.height) <= static_cast<unsigned>(gameHeight);
}

bool cMain::CheckLanguage() {
  aFileServer& files = getFileServer();
  std::string why;
  const aFileState state = file_state(kMainTextFile, &why);
  if (state == aFileState::Readable)
    return true;
  // A text file that stands there but cannot be read (a folder, a link to nothing), or that is
  // missing from a language folder that is there, is named with its path: the language is
  // there, its main text table is not.
  const bool unreadable = state == aFileState::Unreadable;
  const bool folderThere =
      !m_Settings.language.empty() && files.isFolderExist(std::string(kLanguagesFolder) + m_Settings.language);
  const std::string language = "Error: language \"" + m_Settings.language + "\"";
  const std::string table = ": '" + files.manglePath(kMainTextFile) + "' ";
  const std::string line = unreadable    ? language + table + "cannot be read (" + why + ")."
                           : folderThere ? language + table + "is missing."
                                         : language + " not found.";
  a_logText(line);
  const bool fallback =
      m_Settings.language != kFallbackLanguage &&
      files.isFileExist(std::string(kLanguagesFolder) + kFallbackLanguage + "/" + kMainTextOfLanguage);
  a_logText(std::string(kGameIni) + " [Other]: Language = " + m_Settings.language +
            (unreadable || folderThere ? " has no text file to read" : " names no language folder") +
            (fallback ? std::string(", ") + kFallbackLanguage + " used" : std::string()));
  if (fallback) {
    m_Settings.language = kFallbackLanguage;
    SetAssigns(true);
    return true;
  }
  messageBox(line.c_str(), true);
  return false;
}

int cMain::init(const char* product, const char* commandLine, const char* company) {
  const int engineResult = aApplication::init(product, commandLine, company);
  if (engineResult != 0)
    return engineResult;
  WireLoopServices();
  a_log("Build: %u, %s %s %s, %s", kBuildNumber, "retail", "compilation of", __DATE__, __TIME__);
  m_FileServer = &getFileServer();
  m_Settings.Load(kGameIni);
  ApplyKeyboardLayout(m_Settings.keyboardLayout);
  SetAssigns(false);
  // Before anything reads the language's files: a language without them falls back.
  if (!CheckLanguage())
    return 1;
  m_CmdLine = std::make_unique<aCmdLine>();

  saveFilePrefix() = product;
  m_Profiles.SetFolders(getUserAppDataFolder(), getSavedGamesFolder());
  m_Profiles.Load();
  m_ProfilesLoaded = true;
  Profile& profile = currentProfile();
  profile.fullScreen =
      DecideFullscreen(profile.fullScreen, g_desktopWorkArea, m_Settings.scrWidth, m_Settings.scrHeight);

  // Text in the system's fonts needs fontconfig: it reads its setup on a thread of its own
  // while the window and its renderer are made.
  platform::prepareFontLookup();
  // The decoding pool meanwhile decodes the pictures the loading screen and the menu show,
  // and opens the start-up's sounds.
  cGameFlow::PrefetchFirstScreens(m_Settings.music);
  m_GraphServer = std::make_unique<aGraphServer>(static_cast<std::uint16_t>(m_Settings.scrWidth),
                                                 static_cast<std::uint16_t>(m_Settings.scrHeight), profile.fullScreen,
                                                 m_Settings.hiColor, nullptr, 101, m_Settings.vsync, false);
  if (const std::uint32_t failure = m_GraphServer->getErrorCode(); failure != 0) {
    fatalError(failure);
    return static_cast<int>(failure);
  }
  m_GraphServer->setWindowIcon(kWindowIconFile);
  m_GraphServer->setFrameRatePosition(10, 10);
  m_GraphServer->showFrameRate(m_Settings.showFps);
  setFrameRateLimit(m_Settings.maxFrameRate);

  new aInputServer(); // registers with the application, which deletes it
  m_ResManager = std::make_unique<CResManager>();

  aLocaleServer& texts = m_ResManager->GetTextTable();
  texts.addFile(kMainTextFile, "");
  if (const std::u16string* title = texts.findText("app_name", ""))
    if (platform::RenderDevice* device = m_GraphServer->getDevice())
      device->setTitle(a_wideToUtf8(*title));

  m_GuiServer = std::make_unique<GUI::Server>(&m_ResManager->GetImageManager(), &m_ResManager->GetSoundManager());
  StartFlow();
  return 0;
}

void cMain::StartFlow() {
  m_Flow = std::make_unique<cGameFlow>();
  m_Flow->Start(&m_Profiles);
}

float cMain::TakeFrameTime() {
  const double seconds = m_FrameTimer.getTime();
  m_FrameTimer.reset();
  return std::min(static_cast<float>(seconds), kMaxFrameSeconds);
}

int cMain::update() {
  const float dt = TakeFrameTime();
  // Without a flow start-up did not finish: there is nothing to run.
  if (!m_Flow)
    return kQuitResult;
  return m_Flow->Update(dt) == cGameFlow::kQuit ? kQuitResult : 0;
}

int cMain::RenderWithRetries(const SceneHooks& hooks) {
  for (int attempt = 0; attempt < kRenderAttempts; ++attempt) {
    if (hooks.beginScene()) {
      hooks.draw();
      hooks.endScene();
      return 0;
    }
    platform::clock().sleepMilliseconds(kRenderRetryMs);
    hooks.resetDevice();
  }
  return 1;
}

int cMain::render() {
  aGraphServer* graphics = m_GraphServer.get();
  if (!graphics)
    return 1;
  SceneHooks hooks;
  hooks.beginScene = [graphics] { return graphics->beginScene(); };
  hooks.draw = [this] {
    if (m_Flow)
      m_Flow->Render();
  };
  hooks.endScene = [graphics] { graphics->endScene(); };
  hooks.resetDevice = [graphics] {
    graphics->setDisplayMode(graphics->isFullscreen(), graphics->is32BitColor(), graphics->isVsync());
  };
  return RenderWithRetries(hooks);
}

int cMain::windowProc(const platform::Event& event) {
  if (m_Flow)
    m_Flow->OnWindowMessage(event);
  // A case in play is saved before the window closes; while a failed save is told, the window
  // stays.
  if (event.type == platform::EventType::Close && m_Flow && !m_Flow->OnCloseRequest())
    return 0;
  return aApplication::windowProc(event);
}

bool cMain::canToggleFullscreen() {
  // A window that would not fit the work area is scaled down to fit it (the graphics
  // server's window rule), so going back to a window is always possible.
  return getGraphServer() != nullptr;
}

void cMain::onFullscreenToggled() {
  if (const aDisplay* display = getGraphServer())
    currentProfile().fullScreen = display->isFullscreen();
}

void cMain::onDeactivate() {
  setPause(true);
  if (m_Flow)
    m_Flow->OnDeactivate();
}

void cMain::onActivate() {
  setPause(false);
  if (m_Flow)
    m_Flow->OnActivate();
}

void cMain::deleteInputServer() { aApplication::deleteInputServer(); }

int cMain::shutdown() {
  // A second instance never read the profiles: saving would overwrite the first one's. The
  // window is going: a file not written is told in the log alone.
  if (m_ProfilesLoaded && !m_Profiles.Save())
    a_log("cMain::shutdown(). Profiles not written at exit (%s): the profile file keeps what it held",
          platform::describe(m_Profiles.GetSaveError()));
  m_Flow.reset();
  m_GuiServer.reset();
  m_ResManager.reset();
  deleteInputServer();
  m_GraphServer.reset();
  m_CmdLine.reset();
  const int result = aApplication::shutdown();
  return result < 0 ? result : 0;
}
