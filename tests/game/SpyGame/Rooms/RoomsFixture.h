#pragma once
// A rooms manager over a fixture game-data folder ("gamedata:" and "language:" under the
// fixture folder), with the resource manager the rooms register their lists in. Rooms go
// before the resource manager, as in the game.
#include "game/CGameIni.h"
#include "game/ShellFixture.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"

#include <filesystem>
#include <memory>
#include <string>

namespace test {

class RoomsFixture : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    app->getFileServer().setAssign("gamedata", dir.str() + "GameData/");
    app->getFileServer().setAssign("language", dir.str() + "GameData/Language/English/");
    queueCommonResources();
  }
  void TearDown() override {
    roomsOwner.reset();
    ShellFixture::TearDown();
  }
  // A room folder under _Locations/ with its room.ini ([Room] Class and the extra lines) and
  // its (empty) image list.
  void writeRoom(const std::string& subFolder, const std::string& room, const std::string& className,
                 const std::string& roomKeys = std::string()) {
    dir.write("GameData/_Locations/" + subFolder + room + "/room.ini", "[Room]\nClass=" + className + "\n" + roomKeys);
    const std::string images = "GameData/_Locations/" + subFolder + room + "/Images/_images.list";
    if (!std::filesystem::exists(dir.path() / images))
      dir.write(images, "");
  }
  // The common picture and sounds every room takes, queued in the common group.
  void queueCommonResources() {
    writePicture("GameData/Images/bad_use_item.bmp", 4, 4);
    dir.write("GameData/Images/_common.list", "bad_use_item.bmp 8888 8888\n");
    resources->GetImageManager().AddListToTask("gamedata:Images/_common.list", "", "");
    std::string sounds;
    for (const char* sound : {"object_click_good", "pick_quest_item", "pick_item_on_cursor", "found_clue",
                              "found_inv_card", "object_click_bad", "message_appear", "inventory_item_put",
                              "inventory_item_take"}) {
      writeSound(std::string("GameData/Sounds/") + sound + ".wav");
      sounds += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write("GameData/Sounds/_common.list", sounds);
    resources->GetSoundManager().AddListToTask("gamedata:Sounds/_common.list", "", "~SFX~");
  }
  // Every queued resource loaded.
  void loadResources() {
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
  }

  // The game's settings: English, ambient sounds on.
  CGameIni settings;
  std::unique_ptr<CRoomsManager> roomsOwner = std::make_unique<CRoomsManager>();
  CRoomsManager& rooms = *roomsOwner;
};

} // namespace test
