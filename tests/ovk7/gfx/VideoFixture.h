#pragma once
// A graphics server and a file server over a fresh folder ("data:"), with the videos of
// fixtures.cmake and helpers that tell which frame of an "index" video is on screen.
#include "GfxFixture.h"
#include "VideoPatterns.h"
#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "platform/Clock.h"
#include "support/ZipWriter.h"

#include <cstdlib>
#include <optional>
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

class VideoTest : public GfxTest {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
      m_savedRuntime = runtime;
    setenv("XDG_RUNTIME_DIR", runtimeDir.str().c_str(), 1);
    file_closeArchives();
    files = std::make_unique<aFileServer>();
    files->setAssign("data", dir.str());
    log.clear();
  }
  void TearDown() override {
    files.reset();
    file_closeArchives();
    if (m_savedRuntime)
      setenv("XDG_RUNTIME_DIR", m_savedRuntime->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    GfxTest::TearDown();
  }

  static std::string fixture(const std::string& name) { return readFile(std::string(OVK_GFX_FIXTURES) + "/" + name); }

  // Draws with `draw` on a grey background and gives the palette index at the pixel.
  template <typename Draw> int frameShown(Draw draw, int x, int y) {
    beginWith(0xFF808080);
    draw();
    server->endScene();
    return nearestIndexColor(pixelAt(x, y));
  }

  TempDir dir;
  TempDir runtimeDir;
  std::unique_ptr<aFileServer> files;

private:
  std::optional<std::string> m_savedRuntime;
};

} // namespace test
