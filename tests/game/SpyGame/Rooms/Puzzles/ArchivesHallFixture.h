#pragma once
// An archive hall of 3 x 2 cells with 20-pixel tiles (100 x 80 pixels) built from room items
// of solid colours, drawn into a display rectangle at (10, 10) that is 60 pixels wide, and
// the boxes of the colours found in the read-back target.
#include "game/SpyGame/Rooms/KitRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesBackground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace test {

inline constexpr std::uint32_t kFloor = 0xFFFF0000, kWall = 0xFF00FF00, kBookcase = 0xFF0000FF, kTop = 0xFFFFFF00,
                               kShadow = 0xFFFF00FF, kBook = 0xFF00FFFF;

// Where pixels of a colour were drawn in the read-back target, one unit of difference per
// channel allowed.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
  bool empty() const { return count == 0; }
  bool operator==(const Box&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "[" << box.left << "," << box.top << " .. " << box.right << "," << box.bottom << "] x" << box.count;
}

class ArchivesHallFixture : public KitRoomFixture {
protected:
  static Box findColour(const std::vector<std::uint32_t>& pixels, std::uint32_t argb) {
    Box box;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (nearRgb(at(pixels, x, y), argb)) {
          box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y),
                    box.count + 1};
        }
    return box;
  }

  void SetUp() override {
    KitRoomFixture::SetUp();
    addSolidPicture("floor", 20, 20, kFloor);
    addSolidPicture("wall", 20, 20, kWall);
    addSolidPicture("case", 20, 20, kBookcase);
    addSolidPicture("caseup", 20, 6, kTop);
    addSolidPicture("shadow", 4, 4, kShadow);
    addSolidPicture("book", 4, 4, kBook);
  }
  // The hall's items; a wall named in `missing` is left out.
  void buildHall(const std::string& missing = std::string(), const std::string& extraItems = std::string(),
                 const std::string& extraObjects = std::string()) {
    std::string objects = extraObjects + "[floor]\nClass=image\nImage=floor\n[case]\nClass=image\nImage=case\n"
                          "[caseup]\nClass=image\nImage=caseup\n[shadow]\nClass=image\nImage=shadow\n"
                          "[book]\nClass=image\nImage=book\n[book2]\nClass=image\nImage=book\n"
                          "[book3]\nClass=image\nImage=book\n";
    std::string items = "[FLOOR]\nObject=floor\n[BOOKCASE]\nObject=case\n[BOOKCASE_UP]\nObject=caseup\n"
                        "[#N_SHADOW]\nObject=shadow\n" + extraItems;
    int n = 0;
    for (const char* wall : CArchivesBackground::kWallNames) {
      const std::string object = "wall" + std::to_string(++n);
      objects += "[" + object + "]\nClass=image\nImage=wall\n";
      if (wall != missing)
        items += std::string("[") + wall + "]\nObject=" + object + "\n";
    }
    buildItems(objects, items);
  }
  static aOptionsFile settingsOf(const std::string& keys) {
    aOptionsFile ini;
    ini.loadText("[Room]\n[ArchivesArea]\nDisplayRect=10 10 60 200\n" + keys, "room.ini");
    return ini;
  }

  aOptionsFile settings = settingsOf("Rows=2\nCols=3\n");
};

} // namespace test
