#pragma once
// An application with a headless graphics server over a fixture folder ("data:"), and the
// resource manager, so that lists of real pictures, sounds and particle files load as they
// do in the game, and a frame the test draws read back from the offscreen target. Time comes
// from a fake clock that only the test moves; sounds play without a device, on that clock.
#include "game/CResManager.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "platform/Clock.h"
#include "support/FileFixture.h"
#include "support/SoundFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

class ShellFixture : public FileFixture {
protected:
  void SetUp() override {
    FileFixture::SetUp();
    app = makeApplication();
    app->getFileServer().setAssign("data", dir.str());
    graphics = std::make_unique<aGraphServer>(1024, 768, false, true, "shell", 0, false, false);
    ASSERT_EQ(graphics->getErrorCode(), 0u);
    resources = std::make_unique<CResManager>();
    log.clear();
  }
  void TearDown() override {
    resources.reset();
    graphics.reset();
    app.reset();
    FileFixture::TearDown();
  }

  // The application object; fixtures that need another answer from a virtual hook make their own.
  virtual std::unique_ptr<aApplication> makeApplication() { return std::make_unique<aApplication>(); }

  // A picture of that size, every pixel opaque grey.
  void writePicture(const std::string& relative, int width, int height) {
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF808080u);
    const auto bytes = aGraphServer::encodeBmp24(width, height, pixels.data());
    dir.write(relative, std::string(bytes.begin(), bytes.end()));
  }
  // A short silent WAV of about `bytes` bytes.
  // The built program folder's demo data in place of the fixture's files: its assigns and its
  // common pictures and sounds queued. False (nothing changed) when the data is not built,
  // judged by the file named under the program folder.
  bool useProgramFolder(const std::string& builtFile) {
    const std::string program = std::string(OVK_PROGRAM_DIR) + "/";
    if (!std::filesystem::exists(program + builtFile))
      return false;
    resources->ClearLoadTasks();
    aFileServer& files = app->getFileServer();
    files.setAssign("program", program);
    for (const auto& [name, path] : {std::pair{"gamedata", "program:GameData/"},
                                     {"language", "gamedata:Language/English/"},
                                     {"images", "gamedata:Images/"},
                                     {"sounds", "gamedata:Sounds/"},
                                     {"fonts", "language:Fonts/"},
                                     {"particles", "gamedata:Particles/"}})
      files.setAssign(name, path);
    resources->GetImageManager().AddListToTask("images:_images.list", "", "");
    resources->GetSoundManager().AddListToTask("sounds:_sounds.list", "", "~SFX~");
    return true;
  }
  void writeSound(const std::string& relative, std::int64_t frames = 64) {
    dir.write(relative, asString(makeLevelSound(22050, 1, frames, 0.f)));
  }

  // The target after a frame over an opaque background in which draw ran.
  std::vector<std::uint32_t> drawFrame(const std::function<void()>& draw, std::uint32_t background = 0xFF000000) {
    graphics->setClearColor(background);
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(graphics->beginScene());
    draw();
    graphics->endScene();
    EXPECT_TRUE(graphics->getDevice()->readTarget(pixels));
    return pixels;
  }

  platform::FakeClock clock;
  platform::ScopedClock scopedClock{clock};
  // Made after the clock is in force, so that sounds play on the test's time alone.
  SilentSoundEngine silentSound;
  std::unique_ptr<aApplication> app;
  std::unique_ptr<aGraphServer> graphics;
  std::unique_ptr<CResManager> resources;
};

} // namespace test
