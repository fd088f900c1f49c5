#pragma once
// A puzzle room of the benchmarks built from files written here (the class, room.ini's extra
// lines, its layouts and its TGA pictures, name -> file bytes) or taken from the demo's
// program folder, loaded by a real rooms manager over an offscreen graphics server, reset
// and entered.
#include "game/CResManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace bench {

struct PuzzlePictureRoom {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  std::unique_ptr<CRoomsManager> rooms;
  CRoomBase* room = nullptr;
  std::string folder;

  PuzzlePictureRoom(const std::string& className, const std::string& roomIni, const std::string& layouts,
                    const std::map<std::string, std::string>& pictures) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    char pattern[] = "/tmp/ovk_puzzlebench_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    const std::string roomFolder = folder + "_Locations/Puzzles/Bench/";
    std::filesystem::create_directories(roomFolder + "Images");
    std::ofstream(roomFolder + "room.ini") << "[Room]\nClass=" << className << "\nRoomSize=845 768\n" << roomIni;
    std::string list;
    for (const auto& [name, bytes] : pictures) {
      std::ofstream(roomFolder + "Images/" + name + ".tga", std::ios::binary) << bytes;
      list += name + ".tga 8888 8888\n";
    }
    std::ofstream(roomFolder + "Images/_images.list") << list;
    std::ofstream(roomFolder + "layouts.list") << layouts;
    application.getFileServer().setAssign("gamedata", folder);
    application.getFileServer().setAssign("language", folder);
    build("Bench", folder + "Case/");
  }
  // The demo's room of that name (nothing when the demo data is not built).
  explicit PuzzlePictureRoom(const std::string& demoRoom) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    const std::string data = std::string(OVK_PROGRAM_DIR) + "/GameData/";
    if (!std::filesystem::exists(data + "_Locations/Puzzles/" + demoRoom + "/room.ini"))
      return;
    application.getFileServer().setAssign("gamedata", data);
    application.getFileServer().setAssign("language", data + "Language/English/");
    build(demoRoom, data + "_Investigations/Gaslight/" + demoRoom + "/");
  }
  ~PuzzlePictureRoom() {
    rooms.reset();
    resources.reset();
    server.reset();
    if (!folder.empty())
      std::filesystem::remove_all(folder);
  }
  void build(const std::string& name, const std::string& investigationRoomFolder) {
    rooms = std::make_unique<CRoomsManager>();
    if (!rooms->AddRoom(name, investigationRoomFolder, nullptr))
      return;
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    rooms->AfterLoadInitRoom(name, nullptr, nullptr);
    room = rooms->GetRoom(name);
    room->Reset();
    room->Enter(nullptr);
  }
  bool ready() const { return server->getErrorCode() == 0 && room && room->GetState() == CRoomBase::kActive; }
};

} // namespace bench
