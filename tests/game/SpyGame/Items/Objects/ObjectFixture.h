#pragma once
// Drawable objects of one room ("Office") over the shell's fixture: pictures, frame and
// block animations, particle files and a block font written by the test into "data:", the
// object built by the factory from an ini section the test writes, and the offscreen
// target read back after drawing.
#include "game/SaveLoadSystem.h"
#include "game/ShellFixture.h"
#include "game/SpyGame/Items/Objects/CSpyObject.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/a_font.h"
#include "ovk7/gfx/GfxFixture.h"
#include "ovk7/gui/FakeWidgetHost.h"
#include "support/TgaWriter.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

constexpr const char* kRoom = "Office";
constexpr int kScreenWidth = 1024;

// Writes the picture and the description of a font of white glyphWidth x glyphHeight blocks
// for every printable ASCII character into the folder's "fonts/"; the description's path.
inline std::string writeBlockFont(const TempDir& dir, const std::string& name, int glyphWidth, int glyphHeight) {
  dir.write("fonts/" + name + ".tga", makeTga(glyphWidth, glyphHeight, [](int, int) { return 0xFFFFFFFFu; }));
  std::string ini = "[General]\nFormat16=4444\nFormat32=8888\nTexture=" + name + ".tga\nCharSpacing=0\n[Charlist]\n";
  for (unsigned code = 0x20; code < 0x7F; ++code)
    ini += a_format("%X=0 0 %d %d 0 0\n", code, glyphWidth, glyphHeight);
  return dir.write("fonts/" + name + ".ini", ini);
}

class ObjectFixture : public ShellFixture {
protected:
  void TearDown() override {
    fonts.clear();
    ShellFixture::TearDown();
  }

  // A picture of the room's image group.
  template <class PixelAt> void addPicture(const std::string& name, int width, int height, PixelAt pixelAt) {
    dir.write("img/" + name + ".tga", makeTga(width, height, pixelAt));
    resources->GetImageManager().LoadFile("data:img/", name + ".tga 8888 8888", kRoom);
  }
  void addSolidPicture(const std::string& name, int width, int height, std::uint32_t argb) {
    addPicture(name, width, height, [argb](int, int) { return argb; });
  }

  // A font of white blocks: every letter, digit and the space are glyphs of the size given.
  aFont* addBlockFont(const std::string& name, int glyphWidth, int glyphHeight) {
    fonts.push_back(std::make_unique<aFont>(writeBlockFont(dir, name, glyphWidth, glyphHeight)));
    host.fonts[name] = fonts.back().get();
    return fonts.back().get();
  }

  // An object of the class made by the factory and set up from the keys of its section.
  template <class T = CSpyObject>
  std::unique_ptr<T> makeObject(const std::string& className, const std::string& name, const std::string& keys) {
    aOptionsFile ini;
    ini.loadText("[" + name + "]\n" + keys, "objects.ini");
    std::unique_ptr<CSpyObject> object(aObjFactory<CSpyObject>::Create(className));
    EXPECT_NE(object, nullptr) << className;
    if (!object)
      return nullptr;
    object->Init(name, kRoom, ini, dir.str());
    auto* typed = dynamic_cast<T*>(object.get());
    EXPECT_NE(typed, nullptr) << className;
    if (typed)
      object.release();
    return std::unique_ptr<T>(typed);
  }

  // The log lines that begin with the prefix, each without it, in order.
  std::vector<std::string> loggedAfter(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
      if (line.rfind(prefix, 0) == 0)
        out.push_back(line.substr(prefix.size()));
    return out;
  }

  static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * kScreenWidth + x];
  }

  // The record an object saves, and a reader over it.
  std::vector<std::uint8_t> recordOf(SaveLoadEntity& entity) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    entity.SaveSelf(saves, out);
    return bytes;
  }
  // Loads the bytes into the entity; false when the reader failed. Leaves the bytes unread in `left`.
  bool load(SaveLoadEntity& entity, const std::vector<std::uint8_t>& bytes, std::size_t* left = nullptr) {
    SaveReader in = readerOf(bytes);
    entity.LoadSelf(saves, in);
    if (left)
      *left = in.remaining();
    return !in.failed();
  }
  static SaveReader readerOf(const std::vector<std::uint8_t>& bytes) {
    return SaveReader(bytes.data(), bytes.data() + bytes.size());
  }

  SaveLoadSystem saves; // the save system a record is written for (unused by objects)
  FakeWidgetHost host;
  std::vector<std::unique_ptr<aFont>> fonts;
};

} // namespace test
