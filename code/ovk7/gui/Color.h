#pragma once
// GUI colours: four floats 0..1 (red, green, blue, alpha), set from a 32-bit ARGB value by
// dividing each byte by 255 and turned back into bytes for drawing.
#include <cstdint>

namespace GUI {

// 255 at 1 and above, 0 at 0 and below (and for a value that is not a number), otherwise
// value x 255 + 0.5 truncated.
constexpr std::uint32_t ColorByte(float value) {
  if (value >= 1.f)
    return 255;
  if (!(value > 0.f))
    return 0;
  return static_cast<std::uint32_t>(value * 255.f + 0.5f);
}

// White with the alpha as its alpha byte.
constexpr std::uint32_t WhiteWithAlpha(float alpha) { return ColorByte(alpha) << 24 | 0xFFFFFFu; }

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  static constexpr Color FromArgb(std::uint32_t argb) {
    return Color{((argb >> 16) & 0xFF) / 255.f, ((argb >> 8) & 0xFF) / 255.f, (argb & 0xFF) / 255.f,
                 (argb >> 24) / 255.f};
  }
  constexpr std::uint32_t ToArgb() const {
    return ColorByte(a) << 24 | ColorByte(r) << 16 | ColorByte(g) << 8 | ColorByte(b);
  }
  // Each channel from this colour toward the other by the level (0: this, 1: the other).
  constexpr Color Blend(const Color& other, float level) const {
    return Color{r + level * (other.r - r), g + level * (other.g - g), b + level * (other.b - b),
                 a + level * (other.a - a)};
  }
};

} // namespace GUI
