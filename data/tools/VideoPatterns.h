#pragma once
// Procedural frames of videogen. The index colours are part of the contract with the
// tests that play these videos: frame i of an "index" video is flat indexColor(i).
#include "ToolCommon.h"

#include <cstdint>
#include <string>

namespace media {

// Flat colours far apart from each other, so a decoded frame is told apart even after
// lossy coding. Frame i uses entry i modulo the count.
inline constexpr std::uint32_t kIndexColors[] = {
    0xFFE02020, 0xFF20C020, 0xFF2040E0, 0xFFE0E020, 0xFFE020E0, 0xFF20E0E0, 0xFFF0F0F0, 0xFF202020,
};
inline constexpr int kIndexColorCount = sizeof(kIndexColors) / sizeof(kIndexColors[0]);

inline std::uint32_t indexColor(int frame) { return kIndexColors[frame % kIndexColorCount]; }

// Fills `frame` (resized to width x height, opaque) with frame `index` of `count`.
// "demo" is periodic over the count, so a looping video has no seam.
void renderPattern(const std::string& pattern, int index, int count, int width, int height, Picture& frame);

} // namespace media
