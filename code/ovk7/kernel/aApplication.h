#pragma once
// The engine's application object: single instance, crash handler, per-user folders and
// log at start; the main loop with frame pacing, focus handling, Alt+Enter and
// PrintScreen; two hooks per frame (update, render) for the game's own class to override.
// Exactly one exists; its constructor publishes it through g_application.
#include "kernel/aFileServer.h"
#include "kernel/aTimer.h"
#include "platform/EventPump.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class aDisplay;
class aAnim;
class aInputServer;
class aSprite;

// The services of later layers that the loop drives: the sound engine's per-frame update
// and global pause, and the pause of all Flash players. Each may be empty.
struct aLoopServices {
  std::function<void()> updateSound;
  std::function<void(bool paused)> pauseSound;
  std::function<void(bool paused)> pauseFlashPlayers;
};

class aApplication {
public:
  // A loading routine: runs on its own thread; a non-zero result is a failure.
  using LoadingRoutine = std::uint32_t (*)(void* argument);

  aApplication();
  virtual ~aApplication();
  aApplication(const aApplication&) = delete;
  aApplication& operator=(const aApplication&) = delete;

  // Start-up: 0 = go on; 1 = another instance runs (it was asked to raise its window and
  // nothing was logged).
  virtual int init(const char* product, const char* commandLine, const char* company);
  // Shut-down (also after init returned 1): stop banner, log closed, instance released. 0.
  virtual int shutdown();
  // The main loop; returns the process's exit code. 1 at once when no graphics server exists.
  virtual int run();
  // Stores the paused flag and pauses or resumes the sound engine and all Flash players.
  virtual void setPause(bool paused);
  // Handles one window event; the graphics server forwards every event of its window here.
  virtual int windowProc(const platform::Event& event);
  // Scheduling priorities of the process and of the calling thread, as nice values
  // (-20 highest .. 19 lowest). False with "error in SetClassPriority()" or
  // "error in SetThreadPriority()".
  virtual bool setPriority(int processNice, int threadNice);
  // A modal box titled "Error!" or "Warning!"; a full-screen window is minimised meanwhile.
  virtual void messageBox(const char* text, bool isError);
  // Shows the fixed user message of the error code as an error; does not end the program.
  virtual void fatalError(std::uint32_t code);
  virtual void deleteInputServer();
  // Runs routine(argument) on a new thread; only one at a time ("Error: thread for loading
  // already created!" otherwise).
  virtual void startLoadingThread(LoadingRoutine routine, void* argument);
  // True when no loading thread is left. A thread that ended with a non-zero result shows
  // the "Could not load required media." error and closes the window.
  virtual bool isLoadingFinished();
  virtual bool canToggleFullscreen();
  virtual bool canTakeScreenshot();
  // 0: render this frame; negative: close the window; positive: skip the render.
  virtual int update();
  // Negative closes the window.
  virtual int render();
  virtual void onDeactivate();
  virtual void onActivate();
  // Called after the display mode changed.
  virtual void onFullscreenToggled();

  // The system configuration block of the log.
  void logSystemInfo();

  // Shows the right cursor over the window for the mouse mode, the focus, the pointer's
  // place and the custom-cursor switch.
  void updateCursor();

  const std::string& getProductName() const { return m_productName; }
  const std::string& getCommandLine() const { return m_commandLine; }
  bool isActive() const { return m_active; }
  bool isPaused() const { return m_paused; }
  bool isRunning() const { return m_running; }
  aFileServer& getFileServer() { return m_fileServer; }
  aTimer& getFrameTimer() { return m_frameTimer; }
  // The most frames a second the loop runs, below the display's rate; 0: the display's rate.
  void setFrameRateLimit(int framesPerSecond) { m_frameRateLimit = framesPerSecond > 0 ? framesPerSecond : 0; }
  int getFrameRateLimit() const { return m_frameRateLimit; }

  aDisplay* getGraphServer() const { return m_graphServer; }
  // Set by the graphics server when it is made, cleared when it goes.
  void setGraphServer(aDisplay* graphServer) { m_graphServer = graphServer; }
  aInputServer* getInputServer() const { return m_inputServer; }
  // Set by the input server's constructor; the application owns it from then on.
  void setInputServer(aInputServer* inputServer) { m_inputServer = inputServer; }
  // The custom cursor's animation (null: the system cursor); the graphics server draws it.
  aAnim* getCursorAnim() const { return m_cursorAnim.get(); }
  // A sprite becomes the cursor animation (made, or given the new frames; an animation
  // also gives its frame time and mode) and restarts from its first frame; null deletes it.
  void setCustomCursor(const aSprite* sprite);
  platform::SystemCursor getSystemCursor() const { return m_systemCursor; }
  void setSystemCursor(platform::SystemCursor cursor) { m_systemCursor = cursor; }
  void setLoopServices(aLoopServices services) { m_services = std::move(services); }

  // Folders as assign paths, each with its trailing "/".
  const std::string& getExeFolder() const { return m_exeFolder; }
  const std::string& getLogFileName() const { return m_logFileName; }
  const std::string& getUserAppDataFolder() const { return m_userAppDataFolder; }
  const std::string& getSavedGamesFolder() const { return m_savedGamesFolder; }
  const std::string& getAllAppDataFolder() const { return m_allAppDataFolder; }
  const std::string& getScreenshotsFolder() const { return m_screenshotsFolder; }

private:
  void runFrame(int& frameResult);
  void paceFrame();
  // PrintScreen went down for this frame where screenshots may be taken.
  bool screenshotDue();
  void onActivation(bool active);
  void sleepSeconds(float seconds);
  void joinLoadingThread();

  platform::SingleInstance m_instance;
  std::string m_productName = "Unnamed";
  std::string m_commandLine;
  bool m_active = true;
  std::atomic<bool> m_paused{false}; // read by the music worker thread too
  bool m_running = false;
  bool m_quitRequested = false;
  int m_quitCode = 0;
  aFileServer m_fileServer;
  aTimer m_frameTimer{false};
  int m_frameRateLimit = 0;
  aDisplay* m_graphServer = nullptr;
  aInputServer* m_inputServer = nullptr;
  std::unique_ptr<aAnim> m_cursorAnim;
  platform::SystemCursor m_systemCursor = platform::SystemCursor::Arrow;
  std::thread m_loadingThread;
  std::atomic<bool> m_loadingDone{false};
  std::atomic<std::uint32_t> m_loadingResult{0};
  aLoopServices m_services;
  std::string m_exeFolder;
  std::string m_logFileName = "ovk7.log";
  std::string m_userAppDataFolder;
  std::string m_savedGamesFolder;
  std::string m_allAppDataFolder;
  std::string m_screenshotsFolder;
};

// The one application object, or null.
extern aApplication* g_application;
// The desktop's work area, read at init (all zero when no display could be reached).
extern platform::ScreenArea g_desktopWorkArea;
