#pragma once
// An application (with its file server) and a graphics server; "data:" names a fresh
// folder and "temp:" another, so extracted copies stay in the test's own folders. With the
// videos of fixtures.cmake and helpers that tell which frame of an "index" video is shown.
#include "ImageFixture.h"
#include "VideoPatterns.h"
#include "kernel/a_file.h"
#include "platform/Clock.h"
#include "support/ZipWriter.h"

#include <string>
#include <vector>

namespace test {

// The index of the palette colour nearest to the pixel (lossy coding and the player's own
// colour tables keep a frame near, not equal to, its colour).
inline int nearestIndexColor(std::uint32_t argb) {
  int best = -1;
  long bestDistance = 0;
  for (int i = 0; i < media::kIndexColorCount; ++i) {
    long distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const long d = static_cast<long>((argb >> shift) & 0xFF) - static_cast<long>((media::kIndexColors[i] >> shift) & 0xFF);
      distance += d * d;
    }
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// The Ogg pages of a file's bytes, in order (each with its header).
inline std::vector<std::string> oggPages(const std::string& bytes) {
  std::vector<std::string> pages;
  std::size_t at = 0;
  while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
    const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    std::size_t length = 27 + segments;
    for (std::size_t i = 0; i < segments && at + 27 + i < bytes.size(); ++i)
      length += static_cast<unsigned char>(bytes[at + 27 + i]);
    pages.push_back(bytes.substr(at, length));
    at += length;
  }
  return pages;
}

class VideoTest : public ImageTest {
protected:
  void SetUp() override {
    ImageTest::SetUp();
    file_closeArchives();
    files = &app.getFileServer();
    files->setAssign("data", dir.str());
    files->setAssign("temp", tempDir.str());
    log.clear();
  }
  void TearDown() override {
    file_closeArchives();
    ImageTest::TearDown();
  }

  // The bytes of a fixture file.
  static std::string fixture(const std::string& name) { return readFile(gfxFixture(name)); }

  // Draws with `draw` on a grey background and gives the palette index at the pixel.
  template <typename Draw> int frameShown(Draw draw, int x, int y) {
    beginWith(0xFF808080);
    draw();
    server->endScene();
    return nearestIndexColor(pixelAt(x, y));
  }

  TempDir dir;
  TempDir tempDir;
  aFileServer* files = nullptr;
};

} // namespace test
