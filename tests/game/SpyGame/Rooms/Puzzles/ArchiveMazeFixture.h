#pragma once
// A small archive maze in the test room: two route images 600 x 3 at (100, 200) and
// (100, 500) with a door attachment at x 430 (upper) or 80 (lower) and the stairs ends at 0
// and 599; doors 1 at (150, 350) and 2 at (500, 50) of 60 x 150 and a third far off without
// attachment; archive room 1 with both stairs and room 2 without, doors 1 and 2 each; the
// map and the planner over them. The walkers' animation items are plain (they end at once)
// except coming out of and going into a door, which play for one second.
#include "../KitRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoutePlanner.h"

#include <memory>
#include <string>

namespace test {

class ArchiveMazeFixture : public KitRoomFixture {
protected:
  static constexpr std::uint32_t kOpaque = 0xFF000000, kClear = 0x00FFFFFF;

  void SetUp() override {
    KitRoomFixture::SetUp();
    const auto routeImage = [](int attachmentX) {
      return [attachmentX](int x, int y) {
        if (y == 0)
          return x == attachmentX ? kOpaque : kClear;
        if (y == 2)
          return x == 0 || x == 599 ? kOpaque : kClear;
        return kOpaque;
      };
    };
    addPicture("route_top", 600, 3, routeImage(430));
    addPicture("route_bottom", 600, 3, routeImage(80));
    addSolidPicture("door", 60, 150, kOpaque);
    addSolidPicture("thing", 10, 10, kOpaque);
    // Ten frames of a tenth of a second, played once.
    addSolidPicture("strip", 100, 10, kOpaque);
    dir.write("animations.ini", "[door_in]\nTextureName=strip\nRectFirstSprite=0 0 10 10\nFramesCount=10\nAnimSpeed=0.1\n"
                                "AnimMode=0\n[door_out]\nTextureName=strip\nRectFirstSprite=0 0 10 10\nFramesCount=10\n"
                                "AnimSpeed=0.1\nAnimMode=0\n");
    resources->GetAnimManager().LoadFile("data:animations.ini", kRoom);
    std::string things;
    for (int n = 1; n <= 4; ++n)
      things += "[thing" + std::to_string(n) + "]\nClass=image\nImage=thing\n";
    buildItems("[route_top]\nClass=image\nImage=route_top\nX=100\nY=200\n"
               "[route_bottom]\nClass=image\nImage=route_bottom\nX=100\nY=500\n"
               "[door1]\nClass=image\nImage=door\nX=150\nY=350\n[door2]\nClass=image\nImage=door\nX=500\nY=50\n"
               "[door3]\nClass=image\nImage=door\nX=900\nY=600\n[door_in]\nClass=animation\n"
               "[door_out]\nClass=animation\n" + things,
               "[#N_ROUTE_TOP]\nObject=route_top\n[#N_ROUTE_BOTTOM]\nObject=route_bottom\n"
               "[#N_RI_DOOR1]\nObject=door1\n[#N_RI_DOOR2]\nObject=door2\n[#N_RI_DOOR3]\nObject=door3\n"
               "[#N_RI_DOOR1_BKGND]\nObject=thing1\n[#N_RI_DOOR2_BKGND]\nObject=thing2\n"
               "[#N_RI_STEPS_LEFT]\nObject=thing3\n[#N_RI_STEPS_RIGHT]\nObject=thing4\n"
               "[COME_FROM_DOOR_ANIM_MAREN]\nObject=door_in\n[OUT_TO_DOOR_ANIM_MAREN]\nObject=door_out\n");
    // The door animations rest on their first frame until a step starts them.
    for (const char* name : {"COME_FROM_DOOR_ANIM_MAREN", "OUT_TO_DOOR_ANIM_MAREN"}) {
      item(name)->PlayAnim(false);
      item(name)->SetAnimPaused(true, false);
    }
    for (const char* word : kPlainAnimations)
      plainItem(std::string(word) + "_MAREN", 0.f, 0.f, 40, 80, false);
    ext.loadText("[Room1]\ndoors=12\nleftSteps=1\nrightSteps=1\nforeGndItems=\n[Room2]\ndoors=12\nforeGndItems=\n"
                 "[PuzzleData]\ncorrectRoute=1\nspeedMaren=100\n",
                 "room_ext.ini");
    roomIni.loadText("[MarenAnimationPoint]\nanim1=STAY_LEFT_ANIM_MAREN 20 80\nanim2=NOTHING 1\n"
                     "anim3=STAY_LEFT_ANIM_MAREN 5 5\n",
                     "room.ini");
    map = std::make_unique<CArchiveMazeMap>(room, &ext);
    planner = std::make_unique<CArchiveRoutePlanner>(room, map.get(), &roomIni);
  }
  void TearDown() override {
    planner.reset();
    map.reset();
    KitRoomFixture::TearDown();
  }

  static constexpr const char* kPlainAnimations[] = {
      "STAY_LEFT_ANIM",     "STAY_RIGHT_ANIM",    "MAN_MOVE_LEFT_ANIM",        "MAN_MOVE_RIGHT_ANIM",
      "ROTATE_LEFT_TO_RIGHT_ANIM", "ROTATE_RIGHT_TO_LEFT_ANIM", "LEFT_TO_FACE_ANIM", "RIGHT_TO_FACE_ANIM",
      "BACK_TO_LEFT_ANIM",  "BACK_TO_RIGHT_ANIM", "LEFT_TO_BACK_ANIM",         "RIGHT_TO_BACK_ANIM",
      "FACE_TO_LEFT_ANIM",  "FACE_TO_RIGHT_ANIM"};

  // The animation names of the steps, room switches and waits named as such.
  static std::vector<std::string> animations(const ArchiveWalkSteps& steps) {
    std::vector<std::string> names;
    for (const ArchiveWalkStep& step : steps)
      names.push_back(step.IsRoomSwitch() ? "switch to " + std::to_string(step.targetRoom)
                      : step.IsWait()     ? "wait"
                                          : step.animation);
    return names;
  }

  aOptionsFile ext, roomIni;
  std::unique_ptr<CArchiveMazeMap> map;
  std::unique_ptr<CArchiveRoutePlanner> planner;
};

} // namespace test

inline void PrintTo(const ArchiveWalkStep& step, std::ostream* os) {
  *os << "{" << step.start.x << "," << step.start.y << " -> " << step.end.x << "," << step.end.y << " d" << step.direction
      << " t" << step.teleport << " " << step.animation << (step.inPlace ? " in place" : "") << " room " << step.targetRoom
      << " doors " << step.doorA << "," << step.doorB << " wait " << step.wait << "}";
}
