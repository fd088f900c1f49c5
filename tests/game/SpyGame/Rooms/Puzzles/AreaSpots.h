#pragma once
// Items of a puzzle fixture that are bare click areas: one layout line "@name" (the item name
// in lower case) and one items.ini section each, hidden unless said visible. Level 3: never a
// hidden object.
#include "PuzzleRoomFixture.h"

#include <cctype>
#include <initializer_list>
#include <string>

namespace test {

struct AreaSpot {
  const char* name;
  int x, y, w, h;
  bool visible;
};

inline void AddAreaSpots(PuzzleFiles& files, std::initializer_list<AreaSpot> spots) {
  for (const AreaSpot& spot : spots) {
    std::string object = spot.name;
    for (char& c : object)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    files.layouts += a_format("@%s {X=%d, Y=%d, Width=%d, Height=%d}\n", object.c_str(), spot.x, spot.y, spot.w, spot.h);
    files.items += std::string("[") + spot.name + "]\nObject=" + object + (spot.visible ? "\n" : "\nVisible=0\n") +
                   "DiffLevel=3\n";
  }
}

} // namespace test
