#pragma once
// The stand of the flashlight close-ups' tests: a small dark room of their own files, its clue
// pictures opaque squares under (or beside) the light item UV, the lamp FLASH to hold, and the
// steps that light and click with it.
#include "game/SpyGame/Rooms/Puzzles/CCrimeScene.h"

#include "PuzzleRoomFixture.h"
#include "support/TgaWriter.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"

#include <string>
#include <vector>

namespace test {

constexpr const char* kDarkRoom = "DarkStore";

// BLOOD (full strength) and FIBRE (no alpha key: invisible) lie under the light item UV;
// ACROSS (full strength) lies outside it; STRAW has no text. A section named after no item
// is ignored.
constexpr const char* kClues = "[BLOOD]\ntextID=MSG_BLOOD\nalpha=255\n[FIBRE]\ntextID=MSG_FIBRE\n"
                               "[ACROSS]\ntextID=MSG_ACROSS\nalpha=255\n[STRAW]\nalpha=128\n"
                               "[NOBODY]\ntextID=MSG_BLOOD\nalpha=255\n";

class FlashlightRoomFixture : public test::PuzzleRoomFixture {
protected:
  void writePicture(const std::string& room, const std::string& name, int size, std::uint32_t argb) {
    dir.write("GameData/_Locations/Puzzles/" + room + "/Images/" + name + ".tga",
              makeTga(size, size, [argb](int, int) { return argb; }));
    images += name + ".tga 8888 8888\n";
  }
  // The room's files: its pictures, layout and items; extraItems adds to items.ini.
  test::PuzzleFiles files(const std::string& room, const std::string& className, const std::string& extraItems = "") {
    images.clear();
    writePicture(room, "UV", 200, 0x10FFFFFF);
    writePicture(room, "FLASH", 10, 0xFFFFFF00);
    for (const char* clue : {"BLOOD", "FIBRE", "ACROSS", "STRAW"})
      writePicture(room, clue, 20, 0xFFA01010);
    for (const std::string& picture : extraPictures)
      writePicture(room, picture, 20, 0xFF806040);
    dir.write("GameData/_Locations/Puzzles/" + room + "/Images/_images.list", images);
    test::PuzzleFiles files;
    files.className = className;
    files.roomIni = "RoomSize=600 450\n";
    files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\nuv {X=50, Y=50, Image=UV}\n"
                    "blood {X=100, Y=100, Image=BLOOD}\nfibre {X=150, Y=100, Image=FIBRE}\n"
                    "straw {X=200, Y=100, Image=STRAW}\nacross {X=400, Y=300, Image=ACROSS}\n"
                    "flash {X=500, Y=400, Image=FLASH}\n@show_tips {X=560, Y=10, Width=20, Height=20}\n"
                    "@show_tips_first {X=530, Y=10, Width=20, Height=20}\n";
    files.items = "[BACKGROUND]\nObject=background\n[UV]\nObject=uv\nDiffLevel=3\n[FLASH]\nObject=flash\n"
                  "IsQuestItem=Inventory\n[SHOW_TIPS]\nObject=show_tips\nVisible=0\n"
                  "[SHOW_TIPS_FIRST]\nObject=show_tips_first\nVisible=0\n" + extraItems;
    for (const char* clue : {"BLOOD", "FIBRE", "ACROSS", "STRAW"})
      files.items += std::string("[") + clue + "]\nObject=" + a_toLower(clue) + "\nIsQuestItem=Inventory\n";
    files.texts = "MSG_BLOOD = \"Blood, wiped.\"\nMSG_FIBRE = \"A fibre.\"\nMSG_ACROSS = \"Far off.\"\n"
                  "MSG_WOUND_BELLY = \"A stab wound.\"\n";
    return files;
  }
  template <class Room = CCrimeScene>
  Room& build(const std::string& clues = kClues, const char* className = "CrimeScene", const std::string& extraItems = "",
              const std::string& extraLayouts = "", std::vector<std::string> moreRooms = {}) {
    test::PuzzleFiles written = files(kDarkRoom, className, extraItems);
    written.layouts += extraLayouts;
    writePuzzle(kDarkRoom, written);
    dir.write(std::string(kCase) + "/" + kDarkRoom + "/room_ext.ini", clues);
    moreRooms.insert(moreRooms.begin(), kDarkRoom);
    Room& room = play<Room>(moreRooms);
    // Where the investigation puts it as play starts: its clues masked there.
    room.SetPosition({212.f, 159.f}, nullptr);
    at = room.GetPosition();
    return room;
  }
  // The held lamp over the room point (x, y), one frame.
  void lightAt(CRoomBase& room, float x, float y, bool passive = false) {
    input->setMousePos(static_cast<int>(at.x + x), static_cast<int>(at.y + y));
    frame(room, 0.f, passive);
  }
  void hold(CRoomBase& room, const char* item) { room.SetPickedItem(room.GetItem(item), nullptr, nullptr); }
  // The alpha of the clue's picture at its pixel (x, y).
  std::uint32_t alphaAt(CRoomBase& room, const char* item, int x, int y) {
    auto* object = dynamic_cast<CSpyObjImage*>(room.GetItem(item)->GetMainObject());
    return object->GetImage()->getPixel(x, y) >> 24;
  }
  void lampClick(CRoomBase& room, float x, float y) {
    input->setMousePos(static_cast<int>(at.x + x), static_cast<int>(at.y + y));
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
    frame(room, 0.f);
  }
  std::string images;
  // Further pictures of the room, opaque 20-pixel squares named like them.
  std::vector<std::string> extraPictures;
  aVector2 at;
};

} // namespace test
