#include "gui/Region.h"

namespace GUI {

bool Region::SetMask(int width, int height, std::vector<std::uint8_t> mask) {
  if (width <= 0 || height <= 0 || mask.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  m_width = width;
  m_height = height;
  m_mask = std::move(mask);
  return true;
}

bool Region::Test(int x, int y) const {
  if (m_mask.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height)
    return false;
  return m_mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] != 0;
}

} // namespace GUI
