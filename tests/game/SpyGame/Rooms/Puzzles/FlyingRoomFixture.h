#pragma once
// The stand of the flying-object rooms' tests: one room of the class given with a backdrop
// over the top of the room (the scenery a click lands on), two brambles of the I-spy group
// "BRAMBLES" and a hidden third, a moth flying in place on the backdrop, another moth over
// the first bramble and a third out on the bare floor below the backdrop. The fly manager's
// catch square is 20 x 20.
#include "PuzzleRoomFixture.h"

#include <string>

namespace test {

class FlyingRoomFixture : public PuzzleRoomFixture {
protected:
  static constexpr const char* kRoom = "Garden";
  // The moths' 8 x 8 frames stand at these corners.
  static constexpr int kMothX = 100, kMothY = 200;
  static constexpr int kBrambleMothX = 316, kBrambleMothY = 116;
  static constexpr int kFloorMothX = 500, kFloorMothY = 400;

  template <class Room> Room& build(const std::string& className) {
    const std::string data = std::string("GameData/_Locations/Puzzles/") + kRoom + "/";
    dir.write(data + "Images/wings.tga", makeTga(32, 8, [](int, int) { return 0xFFFFFFFFu; }));
    dir.write(data + "Images/_images.list", "wings.tga 8888 8888\n");
    // Four frames at ten a second, round and round.
    // Each object shows the animation of its own name.
    for (const char* moth : {"moth1", "moth2", "moth3"})
      dir.write(data + "AdvAnims/" + moth + ".ini", "[_General_]\nWidth=8\nHeight=8\n[_Play_]\n"
                                                    "fly=(Fps=10)(NLoops=0)\n[fly]\nTexture=wings\nAutoFrames=4\n");
    dir.write(data + "AdvAnims/_animations.list", "moth1\nmoth2\nmoth3\n");
    PuzzleFiles files;
    files.className = className;
    files.roomIni = "RoomSize=600 450\n";
    files.layouts = "@backdrop {X=0, Y=0, Width=600, Height=300}\n@bramble1 {X=300, Y=100, Width=40, Height=40}\n"
                    "@bramble2 {X=400, Y=100, Width=40, Height=40}\n@bramble3 {X=500, Y=100, Width=40, Height=40}\n";
    files.objects = "[moth1]\nClass=adv_animation\nX=" + std::to_string(kMothX) +
                    "\nY=" + std::to_string(kMothY) + "\n[moth2]\nClass=adv_animation\nX=" +
                    std::to_string(kBrambleMothX) + "\nY=" + std::to_string(kBrambleMothY) +
                    "\n[moth3]\nClass=adv_animation\nX=" + std::to_string(kFloorMothX) +
                    "\nY=" + std::to_string(kFloorMothY) + "\n";
    files.items = "[BACKDROP]\nObject=backdrop\n[BRAMBLE1]\nObject=bramble1\nISpyGroup=BRAMBLES\n"
                  "[BRAMBLE2]\nObject=bramble2\nISpyGroup=BRAMBLES\n"
                  "[BRAMBLE3]\nObject=bramble3\nISpyGroup=BRAMBLES\nVisible=0\n"
                  "[MOTH1]\nObject=moth1\n[MOTH2]\nObject=moth2\n[MOTH3]\nObject=moth3\n";
    writePuzzle(kRoom, files);
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini",
              "[FlyManager]\nAnimations=MOTH1, MOTH2, MOTH3\nCursorSize=20 20\n");
    return play<Room>({kRoom});
  }
  CSpyItem* item(CRoomBase& room, const std::string& name) { return room.GetItemManager().GetItem(name); }
  // How often the base room's click has used the item (the test personage uses every item on
  // itself).
  int clicks(const std::string& name) { return personage().GetItemState(ItemPath(kRoom, name)); }
};

} // namespace test
