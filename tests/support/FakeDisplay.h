#pragma once
// A graphics server stand-in for tests of the application object and the input server:
// sizes and modes are plain fields, and every request is counted.
#include "kernel/aDisplay.h"

#include <string>
#include <vector>

namespace test {

class FakeDisplay : public aDisplay {
public:
  int refreshRate = 60;
  bool fullscreen = false;
  bool vsync = true;
  bool rendererGivesVsync = true;
  int gameWidth = 1024, gameHeight = 768;
  int clientWidth = 1024, clientHeight = 768;

  int fullscreenSwitches = 0;
  int minimizes = 0;
  int restores = 0;
  std::vector<std::string> screenshots; // folder + prefix of each request
  std::vector<bool> framesUnread;       // what each setFramesUnread said
  bool cursorVisible = true;
  platform::SystemCursor cursor = platform::SystemCursor::Arrow;

  int getRefreshRate() const override { return refreshRate; }
  bool isFullscreen() const override { return fullscreen; }
  bool isVsync() const override { return vsync; }
  bool presentsWaitForDisplay() const override { return fullscreen && vsync && rendererGivesVsync; }
  bool rendererHasVsync() const override { return vsync && rendererGivesVsync; }
  void setFullscreen(bool on) override {
    if (on != fullscreen)
      ++fullscreenSwitches;
    fullscreen = on;
  }
  int getGameWidth() const override { return gameWidth; }
  int getGameHeight() const override { return gameHeight; }
  int getClientWidth() const override { return clientWidth; }
  int getClientHeight() const override { return clientHeight; }
  void saveScreenshot(const std::string& folder, const std::string& prefix) override {
    screenshots.push_back(folder + prefix);
  }
  void setFramesUnread(bool unread) override { framesUnread.push_back(unread); }
  void minimizeWindow() override { ++minimizes; }
  void restoreWindow() override { ++restores; }
  void showSystemCursor(bool visible, platform::SystemCursor kind) override {
    cursorVisible = visible;
    cursor = kind;
  }
};

} // namespace test
