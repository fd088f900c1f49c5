#pragma once
// The items of a benchmark room drawn from pictures: spot000, spot001, ..., each a 40 x 40
// picture of its own colour, in rows 45 pixels apart.
#include "support/TgaWriter.h"
#include "util/a_string.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// The pictures, the room's image list and its layouts, in the room's folder: count items,
// perRow to a row, the first at (left, top).
inline void writePicturedItems(const std::string& roomFolder, int count, int perRow, int left, int top) {
  std::filesystem::create_directories(roomFolder + "Images");
  std::string images;
  std::string layouts;
  for (int i = 0; i < count; ++i) {
    const std::string name = a_format("spot%03d", i);
    std::ofstream(roomFolder + "Images/" + name + ".tga")
        << test::makeTga(40, 40, [i](int, int) { return 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203); });
    images += name + ".tga 8888 8888\n";
    layouts += a_format("%s {X=%d, Y=%d}\n", name.c_str(), left + (i % perRow) * 45, top + (i / perRow) * 45);
  }
  std::ofstream(roomFolder + "Images/_images.list") << images;
  std::ofstream(roomFolder + "layouts.list") << layouts;
}

} // namespace bench
