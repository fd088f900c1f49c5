/*
 * Draws one video frame at a time into an RGBA picture, either a flat colour chosen by the frame
 * index or a dark gradient with moving lights. renderPattern sizes the buffer first, because both
 * fill functions write through frame.at without resizing. Nothing carries over between calls.
 */
#include "VideoPatterns.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

void fillFlat(Picture& frame, std::uint32_t argb) {
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      std::uint8_t* p = frame.at(x, y);
      p[0] = static_cast<std::uint8_t>(argb >> 16);
      p[1] = static_cast<std::uint8_t>(argb >> 8);
      p[2] = static_cast<std::uint8_t>(argb);
      p[3] = 255;
    }
}

// A night-blue backdrop with three soft lights drifting on closed paths.
void fillDemo(Picture& frame, int index, int count) {
  const double phase = 2.0 * M_PI * index / std::max(count, 1);
  struct Light {
    double cx, cy, rx, ry, speed, radius, r, g, b;
  };
  const Light lights[] = {
      {0.30, 0.40, 0.15, 0.10, 1, 0.35, 0.55, 0.40, 0.20},
      {0.70, 0.55, 0.12, 0.18, 2, 0.30, 0.20, 0.30, 0.55},
      {0.50, 0.75, 0.25, 0.08, 1, 0.25, 0.35, 0.15, 0.30},
  };
  const double scale = std::max(frame.width, frame.height);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      double v = static_cast<double>(y) / std::max(frame.height - 1, 1);
      double r = 0.04 + 0.04 * v, g = 0.05 + 0.06 * v, b = 0.10 + 0.12 * v;
      for (const Light& light : lights) {
        // Speeds are whole numbers, so each light has made full turns when index reaches count.
        // With count 8 and index 2 the phase is a quarter turn, which puts the first light at
        // (0.30, 0.50) of the frame.
        double lx = (light.cx + light.rx * std::cos(phase * light.speed)) * frame.width;
        double ly = (light.cy + light.ry * std::sin(phase * light.speed)) * frame.height;
        double d2 = ((x - lx) * (x - lx) + (y - ly) * (y - ly)) / (scale * scale);
        // d2 is in units of the longer side, so lights stay round; glow falls to 1/e at half of
        // radius.
        double glow = std::exp(-d2 / (light.radius * light.radius * 0.25));
        r += light.r * glow;
        g += light.g * glow;
        b += light.b * glow;
      }
      std::uint8_t* p = frame.at(x, y);
      // Overlapping lights can add up past 1; the cap keeps the product within a byte.
      p[0] = static_cast<std::uint8_t>(std::min(1.0, r) * 255);
      p[1] = static_cast<std::uint8_t>(std::min(1.0, g) * 255);
      p[2] = static_cast<std::uint8_t>(std::min(1.0, b) * 255);
      p[3] = 255;
    }
}

} // namespace

void renderPattern(const std::string& pattern, int index, int count, int width, int height, Picture& frame) {
  frame.width = width;
  frame.height = height;
  frame.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (pattern == "demo")
    fillDemo(frame, index, count);
  else
    fillFlat(frame, indexColor(index));
}

} // namespace media
