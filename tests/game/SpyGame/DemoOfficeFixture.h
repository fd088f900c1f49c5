#pragma once
// The built demo program's services as the shell sets them up, for tests that build the case's
// office from its real files and draw it: the shell's assigns over the program folder, a
// graphics server of the game's height, the resource manager and a GUI server with the fonts
// the office's texts use. Derived fixtures add the room and what they test of it.
#include "game/CResManager.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gfx/aGraphServer.h"
#include "gui/Server.h"
#include "kernel/aApplication.h"
#include "support/SoundFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

class DemoOfficeFixture : public ::testing::Test {
public:
  static inline const std::string kProgram = std::string(OVK_PROGRAM_DIR) + "/";
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;

protected:
  // Whether the demo data holds the file (a build without the demo skips these tests).
  static bool demoHas(const std::string& file) { return std::filesystem::exists(kProgram + file); }

  // The shell's services over the program folder, with the English texts.
  void startProgram() {
    static const char* const kAssigns[][2] = {
        {"gamedata", "program:GameData/"},          {"images", "gamedata:Images/"},
        {"particles", "gamedata:Particles/"},       {"video", "gamedata:Video/"},
        {"language", "gamedata:Language/English/"}, {"fonts", "language:Fonts/"},
        {"sounds", "gamedata:Sounds/"},
    };
    application = std::make_unique<aApplication>();
    aFileServer& files = application->getFileServer();
    files.setAssign("program", kProgram);
    for (const auto& [name, folder] : kAssigns)
      files.setAssign(name, folder);
    graphics = std::make_unique<aGraphServer>(kWidth, kHeight, false, true, "office", 0, false, false);
    ASSERT_EQ(graphics->getErrorCode(), 0u);
    resources = std::make_unique<CResManager>();
    gui = std::make_unique<GUI::Server>(&resources->GetImageManager(), &resources->GetSoundManager());
    gui->load(fonts.write("fonts.agui", "fontlist\n{\n  text_title fonts:text_title.ini\n"
                                        "  text_small fonts:text_small.ini\n}\n"));
  }
  // The office added by the rooms manager with its investigation folder, and every queued
  // resource loaded.
  void addOffice(const std::string& investigationRoomFolder) {
    rooms = std::make_unique<CRoomsManager>();
    ASSERT_TRUE(rooms->AddRoom("Office", investigationRoomFolder, nullptr));
    office = rooms->GetRoom("Office");
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
  }
  void TearDown() override {
    rooms.reset();
    gui.reset();
    resources.reset();
    graphics.reset();
    application.reset();
  }

  // What `draw` draws over black, read back from the target.
  template <class Draw> std::vector<std::uint32_t> frame(Draw draw) {
    graphics->setClearColor(0xFF000000);
    EXPECT_TRUE(graphics->beginScene());
    draw();
    graphics->endScene();
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(graphics->getDevice()->readTarget(pixels));
    return pixels;
  }

  LogCapture log;
  TempDir fonts;
  SilentSoundEngine silentSound;
  std::unique_ptr<aApplication> application;
  std::unique_ptr<aGraphServer> graphics;
  std::unique_ptr<CResManager> resources;
  std::unique_ptr<GUI::Server> gui;
  std::unique_ptr<CRoomsManager> rooms;
  CRoomBase* office = nullptr;
};

} // namespace test
