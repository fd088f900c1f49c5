// The image lists: line parsing and its log lines, keys by name and group without regard
// to case, unloading, and a whole list read through the resource-list machinery.
#include "ImageFixture.h"

#include "gfx/aImageManager.h"
#include "kernel/aDeferredDecoding.h"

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

// The lists' pictures decoded before the lists load: the files their lines name, as the load
// names them, and nothing logged for what the load will report.
TEST_F(ImageManagerTest, PrefetchedListsDecodeTheFilesTheirLinesNameForTheirLoad) {
  TempDir dir;
  std::filesystem::copy_file(folder + "blocks.png", dir.path() / "blocks.png");
  const std::string list =
      dir.write("_images.list", "blocks.png 0565 8888\r\nno file name here\n\nmissing.png 8888 8888");
  log.clear();
  aImageManager::PrefetchLists({dir.str() + "absent.list", list});
  EXPECT_EQ(aImage::prefetchedCount(), 2u);
  EXPECT_TRUE(log.lines().empty());
  {
    aDeferredDecoding::setDeferring(true);
    manager.LoadList(list, "Menu");
    aDeferredDecoding::setDeferring(false);
  }
  EXPECT_EQ(aImage::prefetchedCount(), 1u) << "the picture's taken by its load; the missing file's left";
  ASSERT_TRUE(manager.HasImage("blocks", "Menu"));
  EXPECT_EQ(manager.GetImage("blocks", "Menu")->getPixel(3, 3),
            aImage(folder + "blocks.png", A_FMT_R5G6B5, A_FMT_A8R8G8B8).getPixel(3, 3));
  EXPECT_TRUE(log.contains("missing.png"));
  aImage::dropPrefetched();
  while (aDeferredDecoding::decodeNext()) {
  }
}

// A picture two lists ask for is decoded once; the second record copies the first one's
// pixels into a texture of its own, so painting one never shows in the other, and a record
// made after the paint, or after the file changed, shows the file as it is.
TEST_F(ImageManagerTest, APictureRequestedByTwoListsIsDecodedOnceIntoTwoTextures) {
  TempDir dir;
  for (const char* name : {"blocks.png", "seethrough.jng"})
    std::filesystem::copy_file(folder + name, dir.path() / name);
  const std::string lines = "blocks.png 0565 8888\nseethrough.jng 4444 8888\n";
  const std::string list = dir.write("_images.list", lines);
  manager.LoadList(list, "Menu");
  manager.LoadList(list, "Credits");
  for (const char* name : {"blocks", "seethrough"}) {
    SCOPED_TRACE(name);
    aImage* menu = manager.GetImage(name, "Menu");
    aImage* credits = manager.GetImage(name, "Credits");
    ASSERT_TRUE(menu && credits && menu->hasTexture() && credits->hasTexture());
    EXPECT_NE(menu->getTextureRecord()->texture.get(), credits->getTextureRecord()->texture.get());
    for (int y = 0; y < menu->getHeight(); y += 3)
      for (int x = 0; x < menu->getWidth(); x += 3)
        ASSERT_EQ(menu->getPixel(x, y), credits->getPixel(x, y)) << x << "," << y;
  }

  aImage* menu = manager.GetImage("seethrough", "Menu");
  const std::uint32_t original = menu->getPixel(1, 1);
  aImage::LockInfo info;
  ASSERT_TRUE(menu->lock(info, nullptr, false));
  info.SetColorAt(1, 1, 0xFF123456);
  menu->unlock();
  EXPECT_EQ(manager.GetImage("seethrough", "Credits")->getPixel(1, 1), original);
  manager.LoadFile(dir.str(), "seethrough.jng 4444 8888", "Late");
  EXPECT_EQ(manager.GetImage("seethrough", "Late")->getPixel(1, 1), original);

  // Same name, new content: decoded afresh, not copied from the records that still hold the old one.
  std::filesystem::copy_file(folder + "seethrough_twin.png", dir.path() / "blocks.png",
                             std::filesystem::copy_options::overwrite_existing);
  const aImage twin(folder + "seethrough_twin.png", A_FMT_R5G6B5, A_FMT_A8R8G8B8);
  manager.LoadFile(dir.str(), "blocks.png 0565 8888", "Rewritten");
  aImage* rewritten = manager.GetImage("blocks", "Rewritten");
  ASSERT_TRUE(rewritten && rewritten->hasTexture());
  EXPECT_EQ(rewritten->getWidth(), twin.getWidth());
  EXPECT_EQ(rewritten->getPixel(2, 2), twin.getPixel(2, 2));
}

} // namespace
} // namespace test
