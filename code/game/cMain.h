#pragma once
// The game's application class: reads Game.ini, sets the data folder's assigns, loads the
// profiles, creates the graphics and input servers, the resource manager, the main text
// table and the GUI server, and hands every frame to the screen flow. Shut-down deletes
// them in the reverse order.
#include "game/CGameIni.h"
#include "game/ProfilesManager.h"
#include "kernel/aApplication.h"
#include "kernel/aTimer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class aCmdLine;
class aGraphServer;
class CResManager;
class cGameFlow;
namespace GUI {
class Server;
}

class cMain : public aApplication {
public:
  static constexpr std::uint32_t kBuildNumber = 241;
  // The result of update that makes the loop close the window (E_ABORT).
  static constexpr std::int32_t kQuitResult = static_cast<std::int32_t>(0x80004004u);
  static constexpr float kMaxFrameSeconds = 0.04f;
  static constexpr int kRenderAttempts = 10;
  static constexpr std::uint32_t kRenderRetryMs = 100;

  cMain();
  ~cMain() override;

  // 0 go on; 1 stop without error (another instance runs, or neither the language nor
  // English has its folder: then the error was shown and nothing past the assigns was made);
  // another value is the graphics server's failure code.
  int init(const char* product, const char* commandLine, const char* company) override;
  int shutdown() override;
  // The window's close request (or the system's request to end) goes to the screen flow
  // first: play is saved, and a save that fails keeps the window.
  int windowProc(const platform::Event& event) override;
  bool canToggleFullscreen() override;
  int update() override;
  int render() override;
  void onDeactivate() override;
  void onActivate() override;
  void onFullscreenToggled() override;
  void deleteInputServer() override;

  // The frame time since the last call, at most kMaxFrameSeconds; restarts the frame timer.
  float TakeFrameTime();
  // The screen flow over the profiles, drawn with the servers that stand by then: init's last
  // step. The loop has something to run from here on.
  void StartFlow();
  // True when the screen flow exists, so the loop has something to run.
  bool IsStarted() const { return static_cast<bool>(m_Flow); }
  CGameIni& GetSettings() { return m_Settings; }
  ProfilesManager& GetProfiles() { return m_Profiles; }
  cGameFlow* GetFlow() const { return m_Flow.get(); }

  // Game.ini's KeyboardLayout for the edit boxes' Cyrillic map; an unknown word is logged
  // and auto is used.
  static void ApplyKeyboardLayout(const std::string& name);

  // Whether to start in full screen: a window only when the work area is larger than the
  // game in both directions.
  static bool DecideFullscreen(bool profileFullscreen, const platform::ScreenArea& workArea, int gameWidth,
                               int gameHeight);

  // One render with device recovery: up to kRenderAttempts scene starts, each failure
  // followed by a kRenderRetryMs sleep and a device reset. 0 drawn, 1 frame skipped.
  struct SceneHooks {
    std::function<bool()> beginScene;
    std::function<void()> draw;
    std::function<void()> endScene;
    std::function<void()> resetDevice;
  };
  static int RenderWithRetries(const SceneHooks& hooks);

  // True when the language's main text table can be read. When the language has no folder the
  // log says so and names Game.ini's key; when its folder is there but the table is missing, or
  // stands there but cannot be read (a folder, a link to nothing), the log names the table's
  // path and what is wrong. English is then played, its assigns set, when its table can be
  // read; otherwise false, and the error box shows the first line.
  bool CheckLanguage();

private:
  // The data folder's assigns in their order; languageOnly: the language's own (language,
  // flash, fonts, gui), for a change of language.
  void SetAssigns(bool languageOnly);
  void WireLoopServices();

  std::unique_ptr<aCmdLine> m_CmdLine;
  CGameIni m_Settings;
  std::unique_ptr<aGraphServer> m_GraphServer;
  aFileServer* m_FileServer = nullptr;
  std::unique_ptr<GUI::Server> m_GuiServer;
  aTimer m_FrameTimer{false};
  std::unique_ptr<CResManager> m_ResManager;
  std::unique_ptr<cGameFlow> m_Flow;
  ProfilesManager m_Profiles;
  bool m_ProfilesLoaded = false;
};
