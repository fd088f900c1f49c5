#include "kernel/aApplication.h"

#include "gfx/a_anim.h"

#include "kernel/aDecodingPool.h"
#include "kernel/aDisplay.h"
#include "kernel/aInputServer.h"
#include "kernel/a_crash.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"

#include <algorithm>

aApplication* g_application = nullptr;
platform::ScreenArea g_desktopWorkArea;

namespace {

constexpr std::uint32_t kErrorLogNotOpened = 0x8A760002u;
constexpr std::uint32_t kErrorLoadingFailed = 0x8A76000Bu;
// While inactive the loop waits for events in slices of this length, so that a raise
// request of a later start is still seen.
constexpr std::uint32_t kInactiveWaitMs = 100;
constexpr float kLoadingFramePeriod = 1.0f / 30.0f;
// An unknown refresh rate: 100 Hz for a window with vsync on a renderer that gives it, 60 Hz
// where frames are held only so as not to run flat out (no vsync, or a virtual display).
constexpr int kFallbackRefreshHz = 100;
constexpr int kUnknownRefreshHz = 60;

// During a crash: release the mouse first, then tell the player.
void releaseInputForCrash() {
  if (g_application)
    g_application->deleteInputServer();
}

void showCrashMessage(const std::string& text) {
  if (g_application)
    g_application->messageBox(text.c_str(), true);
  else
    platform::showMessageBox("Error!", text, platform::MessageBoxKind::Error);
}

bool isDown(int state) { return state == A_KEY_PRESSED || state == A_KEY_HELD; }

} // namespace

aApplication::aApplication() {
  platform::tuneAllocator();
  g_application = this;
  m_fileServer.setProductName(m_productName);
}

aApplication::~aApplication() {
  // A loading routine still running would otherwise end the process when its thread object goes.
  joinLoadingThread();
  if (g_application == this)
    g_application = nullptr;
}

int aApplication::init(const char* product, const char* commandLine, const char* company) {
  m_productName = product ? product : "";
  m_commandLine = commandLine ? commandLine : "";
  m_fileServer.setProductName(m_productName);

  // The claim is the check: of two starts at the same moment only one gets past here.
  if (!m_instance.claim(m_productName))
    return 1;

  std::string suffix;
  if (company && *company)
    suffix = std::string(company) + "/";
  suffix += m_productName + "/";
  m_exeFolder = file_getExeFolder();
  m_userAppDataFolder = "userappdata:" + suffix;
  m_allAppDataFolder = "allappdata:" + suffix;
  m_savedGamesFolder = "userprof:Saved Games/" + suffix;
  m_screenshotsFolder = m_userAppDataFolder + "ScreenShots/";

  const std::string userFolder = m_fileServer.manglePath(m_userAppDataFolder);
  a_installCrashHandler(userFolder);
  a_setCrashHooks({releaseInputForCrash, showCrashMessage});

  for (const std::string* folder : {&m_userAppDataFolder, &m_allAppDataFolder, &m_savedGamesFolder})
    if (!m_fileServer.isFolderExist(*folder, false))
      m_fileServer.makeDir(*folder);

  if (!a_openLog(userFolder + m_logFileName)) {
    fatalError(kErrorLogNotOpened);
  } else {
    m_frameTimer.reset();
    a_logStartBanner(m_productName);
    logSystemInfo();
  }

  g_desktopWorkArea = platform::desktopWorkArea();
  return 0;
}

int aApplication::shutdown() {
  // Pictures still decoding ahead are no longer wanted; the workers end before the log closes.
  aDecodingPool::stop();
  // The window belongs to the graphics server, which the shell has deleted by now.
  if (a_isLogOpen()) {
    a_logStopBanner();
    a_closeLog();
  }
  m_instance.release();
  return 0;
}

void aApplication::logSystemInfo() { a_logSystemConfiguration(m_exeFolder); }

int aApplication::run() {
  if (!m_graphServer) {
    a_log("aApplication: Error, aGraphServer object not created!");
    return 1;
  }
  platform::startEvents();
  platform::setScreenSaverAllowed(!m_active);
  m_frameTimer.reset();
  m_running = true;
  m_quitRequested = false;
  int frameResult = 0;
  for (;;) {
    if (m_instance.takeRaiseRequest()) {
      platform::Event raise;
      raise.type = platform::EventType::RaiseRequested;
      windowProc(raise);
    }
    platform::Event event;
    const bool taken = m_active ? platform::pollEvent(event) : platform::waitEvent(event, kInactiveWaitMs);
    if (taken) {
      if (event.type == platform::EventType::Quit) {
        m_quitCode = event.code;
        break;
      }
      windowProc(event);
      continue;
    }
    // The quit request is taken only once every waiting event has been handled.
    if (m_quitRequested)
      break;
    if (m_active)
      runFrame(frameResult);
  }
  m_running = false;
  platform::setScreenSaverAllowed(true);
  platform::stopEvents();
  return m_quitCode;
}

void aApplication::sleepSeconds(float seconds) {
  const auto ms = static_cast<std::uint32_t>(seconds * 1000.0f);
  if (ms > 0)
    platform::clock().sleepMilliseconds(ms);
}

void aApplication::paceFrame() {
  float dt = static_cast<float>(m_frameTimer.getTime());
  // Frames are held to the display's refresh rate unless presenting waits for it (full screen
  // with vsync the renderer gives): in a window with vsync as the settings ask, and also
  // where no vsync paces the frames (off in the settings, or a renderer or virtual display
  // without it), so that the loop never runs flat out on every core. A frame-rate limit
  // holds them longer still.
  float period = m_frameRateLimit > 0 ? 1.0f / static_cast<float>(m_frameRateLimit) : 0.0f;
  if (m_graphServer && !m_graphServer->presentsWaitForDisplay()) {
    const bool windowedVsync = !m_graphServer->isFullscreen() && m_graphServer->isVsync();
    int refreshHz = m_graphServer->getRefreshRate();
    if (refreshHz <= 0 || refreshHz > 1000)
      refreshHz = windowedVsync && m_graphServer->rendererHasVsync() ? kFallbackRefreshHz : kUnknownRefreshHz;
    period = std::max(period, 1.0f / static_cast<float>(refreshHz));
  }
  if (dt < period) {
    platform::passFrameTime(static_cast<std::uint64_t>((period - dt) * 1e9f));
    dt = static_cast<float>(m_frameTimer.getTime());
  }
  // The loading thread is given the processor for real, however frames are paced.
  if (m_loadingThread.joinable() && !isLoadingFinished() && dt < kLoadingFramePeriod)
    sleepSeconds(kLoadingFramePeriod - dt);
}

bool aApplication::screenshotDue() {
  return canTakeScreenshot() && m_inputServer && m_graphServer &&
         m_inputServer->getKeyState(platform::KEY_SYSRQ) == A_KEY_PRESSED;
}

void aApplication::runFrame(int& frameResult) {
  paceFrame();
  m_frameTimer.reset();
  if (m_inputServer)
    m_inputServer->update();
  // Frames that run back to back are an unattended run's: only those its screenshots take
  // are seen.
  if (m_graphServer)
    m_graphServer->setFramesUnread(platform::framesRunBackToBack() && !screenshotDue());
  if (m_services.updateSound)
    m_services.updateSound();

  bool toggled = false;
  if (canToggleFullscreen() && m_inputServer && m_graphServer) {
    const bool altDown = isDown(m_inputServer->getKeyState(platform::KEY_LMENU)) ||
                         isDown(m_inputServer->getKeyState(platform::KEY_RMENU));
    if (altDown && m_inputServer->getKeyState(platform::KEY_RETURN) == A_KEY_PRESSED) {
      m_graphServer->setFullscreen(!m_graphServer->isFullscreen());
      onFullscreenToggled();
      toggled = true;
    }
  }
  // A frame without an update (toggling or paused) keeps the last result.
  if (!toggled && !m_paused)
    frameResult = update();
  if (frameResult == 0)
    frameResult = render();

  if (frameResult < 0) {
    platform::Event close;
    close.type = platform::EventType::Close;
    windowProc(close);
  } else if (screenshotDue()) {
    m_graphServer->saveScreenshot(m_screenshotsFolder, "ScreenShot");
  }
}

void aApplication::onActivation(bool active) {
  if (m_active == active)
    return;
  m_active = active;
  // No screen saver or display power-off while the game has the focus.
  platform::setScreenSaverAllowed(!active);
  if (!active) {
    onDeactivate();
    if (m_graphServer)
      render();
  } else {
    onActivate();
  }
}

int aApplication::windowProc(const platform::Event& event) {
  using platform::EventType;
  switch (event.type) {
  case EventType::Close:
    m_quitRequested = true;
    m_quitCode = 0;
    return 0;
  case EventType::Maximized:
    if (m_graphServer) {
      m_graphServer->restoreWindow();
      if (!m_graphServer->isFullscreen()) {
        m_graphServer->setFullscreen(true);
        onFullscreenToggled();
      }
    }
    return 0;
  case EventType::Exposed:
    if (m_running && m_graphServer && !m_graphServer->isFullscreen())
      render();
    return 0;
  case EventType::FocusGained: onActivation(true); return 0;
  case EventType::FocusLost: onActivation(false); return 0;
  case EventType::MouseMoved: updateCursor(); return 0;
  case EventType::RaiseRequested:
    if (m_graphServer)
      m_graphServer->restoreWindow();
    return 0;
  default: return 0;
  }
}

void aApplication::updateCursor() {
  if (!m_graphServer)
    return;
  if (m_inputServer && !m_inputServer->isMouseShared()) {
    m_graphServer->showSystemCursor(false, m_systemCursor);
    return;
  }
  if (m_active && m_inputServer) {
    // Over the letterbox bars the pointer is outside the game, as outside the window.
    int x = 0, y = 0;
    if (m_inputServer->getCursorGamePos(x, y) && m_inputServer->isInsideGameArea(x, y)) {
      // A custom cursor is drawn by the graphics server in place of the system one.
      m_graphServer->showSystemCursor(m_cursorAnim == nullptr, m_systemCursor);
      return;
    }
  }
  m_graphServer->showSystemCursor(true, platform::SystemCursor::Arrow);
}

void aApplication::setCustomCursor(const aSprite* sprite) {
  if (!sprite) {
    m_cursorAnim.reset();
    return;
  }
  if (!m_cursorAnim)
    m_cursorAnim = std::make_unique<aAnim>();
  if (const auto* animation = dynamic_cast<const aAnim*>(sprite))
    *m_cursorAnim = *animation;
  else
    m_cursorAnim->shareFrames(*sprite);
  m_cursorAnim->firstFrame();
  m_cursorAnim->play();
}

void aApplication::setPause(bool paused) {
  m_paused = paused;
  if (m_services.pauseFlashPlayers)
    m_services.pauseFlashPlayers(paused);
  if (m_services.pauseSound)
    m_services.pauseSound(paused);
}

bool aApplication::setPriority(int processNice, int threadNice) {
  if (!platform::setProcessPriority(processNice)) {
    a_log("error in SetClassPriority()");
    return false;
  }
  if (!platform::setThreadPriority(threadNice)) {
    a_log("error in SetThreadPriority()");
    return false;
  }
  return true;
}

void aApplication::messageBox(const char* text, bool isError) {
  const bool fullscreen = m_graphServer && m_graphServer->isFullscreen();
  if (fullscreen)
    m_graphServer->minimizeWindow();
  platform::showMessageBox(isError ? "Error!" : "Warning!", text ? text : "",
                           isError ? platform::MessageBoxKind::Error : platform::MessageBoxKind::Warning);
  if (fullscreen)
    m_graphServer->restoreWindow();
}

void aApplication::fatalError(std::uint32_t code) { messageBox(a_fatalErrorText(code), true); }

void aApplication::deleteInputServer() {
  delete m_inputServer; // its destructor clears the pointer
  m_inputServer = nullptr;
}

void aApplication::startLoadingThread(LoadingRoutine routine, void* argument) {
  if (m_loadingThread.joinable()) {
    a_log("Error: thread for loading already created!");
    return;
  }
  m_loadingDone = false;
  m_loadingResult = 0;
  m_loadingThread = std::thread([this, routine, argument] {
    m_loadingResult = routine ? routine(argument) : 0u;
    m_loadingDone = true;
  });
}

bool aApplication::isLoadingFinished() {
  if (!m_loadingThread.joinable())
    return true;
  // A separate flag, not the result, tells whether the routine still runs, so that no
  // result value can pass for "still running".
  if (!m_loadingDone)
    return false;
  m_loadingThread.join();
  if (m_loadingResult != 0) {
    fatalError(kErrorLoadingFailed);
    platform::Event close;
    close.type = platform::EventType::Close;
    windowProc(close);
  }
  return true;
}

void aApplication::joinLoadingThread() {
  if (m_loadingThread.joinable())
    m_loadingThread.join();
}

bool aApplication::canToggleFullscreen() { return true; }
bool aApplication::canTakeScreenshot() { return true; }
int aApplication::update() { return 0; }
int aApplication::render() { return 0; }
void aApplication::onDeactivate() { setPause(true); }
void aApplication::onActivate() { setPause(false); }
void aApplication::onFullscreenToggled() {}
