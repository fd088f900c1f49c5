// The image lists: line parsing and its log lines, keys by name and group without regard
// to case, unloading, and a whole list read through the resource-list machinery.
#include "ImageFixture.h"

#include "gfx/aImageManager.h"

#include <filesystem>

namespace test {
namespace {

class ImageManagerTest : public ImageTest {
protected:
  void SetUp() override {
    ImageTest::SetUp();
    folder = std::string(OVK_GFX_FIXTURES) + "/";
    manager.SetProgressCallback([this](const std::string& file) { progress.push_back(file); });
  }
  std::string folder;
  aImageManager manager;
  std::vector<std::string> progress;
};

TEST_F(ImageManagerTest, ListLinesAreParsedLoggedAndKeyedByNameAndGroup) {
  const struct {
    const char* line;
    const char* group;
    const char* logLine; // "" for none
    const char* key;     // the name looked up afterwards; "" when nothing is loaded
  } rows[] = {
      {"blocks.png 0565 8888", "", "", "BLOCKS"},
      {"blocks.png", "", "aImageManager: Error in line: blocks.png", ""},
      {"blocks.png 0565", "", "aImageManager: Error in line: blocks.png 0565", ""},
      {"blocks 0565 8888", "", "aImageManager: Error in line: blocks 0565 8888", ""},
      {"Blocks.PNG 1555 8888", "", "aImageManager. Image with name \"Blocks.PNG\" already loaded!", "blocks"},
      {"blocks.tga\t 4444   0777", "menu", "aImageManager. Unknown image format: blocks.tga\t 4444   0777", "blocks"},
      {"blocks.bmp 0565 8888", "game", "", "Blocks"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    log.clear();
    progress.clear();
    manager.LoadFile(folder, row.line, row.group);
    if (*row.logLine) {
      EXPECT_TRUE(log.contains(row.logLine));
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
    if (*row.key) {
      EXPECT_TRUE(manager.HasImage(row.key, row.group));
    }
  }
  EXPECT_FALSE(manager.HasImage("blocks", "other"));

  // Two groups, two records; the unknown 32-bit code took the file's own format.
  aImage* menu = manager.GetImage("BLOCKS", "Menu");
  aImage* game = manager.GetImage("blocks", "game");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(game, nullptr);
  EXPECT_NE(menu->getData(), game->getData());
  EXPECT_EQ(menu->getData()->getFileName(), folder + "blocks.tga");
  EXPECT_TRUE(menu->hasTexture());
  EXPECT_EQ(menu->getPixel(0, 0), 0u);
  EXPECT_NE(game->getPixel(0, 0), 0u);

  log.clear();
  EXPECT_EQ(manager.GetImage("nothing", "game"), nullptr);
  EXPECT_TRUE(log.contains("aImageManager. Cannot find image: nothing : game"));
  EXPECT_EQ(manager.GetImage("nothing", ""), nullptr);
  EXPECT_TRUE(log.contains("aImageManager. Cannot find image: nothing"));
}

TEST_F(ImageManagerTest, FileNamesAndUnloadKeysFollowTheLastDot) {
  EXPECT_EQ(manager.GetFileName("a.b.png 0565 8888"), "a.b.png");
  EXPECT_EQ(manager.GetFileName("a.png\t0565 8888"), "a.png");
  log.clear();
  EXPECT_EQ(manager.GetFileName("a.png"), "");
  EXPECT_TRUE(log.contains("aImageManager: Error in line: a.png"));

  manager.LoadFile(folder, "blocks.png 0565 8888", "hud");
  manager.LoadFile(folder, "blocks.png 0565 8888", "");
  aImage kept = *manager.GetImage("blocks", "hud");
  EXPECT_FALSE(manager.UnloadFile("blocks.png 0565 8888", "other"));
  EXPECT_TRUE(manager.UnloadFile("BLOCKS.png 0565 8888", "HUD"));
  EXPECT_FALSE(manager.UnloadFile("blocks.png 0565 8888", "hud"));
  EXPECT_FALSE(manager.HasImage("blocks", "hud"));
  EXPECT_TRUE(manager.HasImage("blocks", ""));
  EXPECT_TRUE(manager.UnloadFile("blocks", "")) << "a line without a dot is its own key";
  EXPECT_TRUE(kept.hasTexture()) << "a handle copied out keeps the record alive";
}

TEST_F(ImageManagerTest, AWholeListLoadsRelativeToItsFolderAndReportsEachFile) {
  TempDir dir;
  for (const char* name : {"blocks.png", "seethrough.jng"})
    std::filesystem::copy_file(folder + name, dir.path() / name);
  const std::string list = dir.write("_images.list", "blocks.png 0565 8888\nseethrough.jng 4444 8888\n");
  EXPECT_EQ(manager.GetListSize(list), 2);
  manager.LoadList(list, "room");
  EXPECT_EQ(progress, (std::vector<std::string>{"blocks.png", "seethrough.jng"}));
  ASSERT_TRUE(manager.HasImage("seethrough", "room"));
  EXPECT_EQ(manager.GetImage("seethrough", "room")->getWidth(), 24);
  manager.UnloadList(list, "room");
  EXPECT_FALSE(manager.HasImage("blocks", "room"));
}

} // namespace
} // namespace test
