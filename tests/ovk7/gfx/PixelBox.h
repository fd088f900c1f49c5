#pragma once
// The bounding box of the target's pixels that match a colour: where something was drawn.
#include "GfxFixture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test {

struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1; // inclusive; right < left when nothing matched
  int count = 0;                                  // matching pixels
  bool empty() const { return count == 0; }
  bool operator==(const PixelBox& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom && count == o.count;
  }
};

inline PixelBox findColour(const std::vector<std::uint32_t>& pixels, std::uint32_t argb) {
  PixelBox box{kGameWidth, kGameHeight, -1, -1, 0};
  for (int y = 0; y < kGameHeight; ++y)
    for (int x = 0; x < kGameWidth; ++x)
      if (nearRgb(pixels[static_cast<std::size_t>(y) * kGameWidth + x], argb)) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
  return box;
}

inline std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
  return out << "[" << box.left << "," << box.top << " .. " << box.right << "," << box.bottom << "] x" << box.count;
}

} // namespace test
