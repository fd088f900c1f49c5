#pragma once
// A one-bit hit mask that replaces a widget's rectangular hit test. The widget scales its
// local point to the mask's size first, so a mask of any size fits any widget.
#include <cstdint>
#include <string>
#include <vector>

namespace GUI {

class Region {
public:
  Region() = default;
  virtual ~Region() = default;

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  bool HasMask() const { return !m_mask.empty(); }

  // Replaces the mask with width x height bytes, row by row from the top row, non-zero
  // meaning inside. A size that does not match the bytes, or is not positive, keeps the
  // previous mask and returns false.
  bool SetMask(int width, int height, std::vector<std::uint8_t> mask);

  // Reads a 1-bit BMP file: when the first palette entry is black a set pixel is inside,
  // otherwise a clear one. A file that is not such a bitmap, or is cut short, is logged and
  // the previous mask kept; false then.
  bool LoadFromBitmap(const std::string& file);

  // False without a mask and outside 0..width-1, 0..height-1; otherwise the mask's answer.
  bool Test(int x, int y) const;

private:
  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint8_t> m_mask;
};

} // namespace GUI
