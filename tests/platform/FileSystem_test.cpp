/*
 * Checks path lookup without regard to case, folder listings, private folders and file replacement
 * against real files on disk. Each test builds its own tree in a TempDir, calls the platform
 * functions and compares the paths, contents and permission bits they leave. Expected paths are
 * dir.str() with a name joined straight on, so that string has to end in a slash.
 */
#include "platform/FileSystem.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Sets a folder's modification time an hour back, so its listing counts as settled.
void ageFolder(const std::string& path) {
  // utimensat takes the access time first and the modification time second; both get the same
  // moment.
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 3600;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

unsigned modeOf(const std::string& path) {
  struct stat st {};
  // lstat describes a link itself, not its target. The failure value 0xFFFF lies above the mask's
  // highest result, 07777, so it can't pass for a real mode.
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
}

TEST(FileSystem, ResolvesEachFolderLevelWithoutRegardToCase) {
  test::TempDir dir;
  dir.write("GameData/Images/Menu.PNG", "");
  dir.write("Twins/abc", "");
  dir.write("Twins/ABC", "");
  const std::string base = dir.str();

  // An exact name wins; "Abc" matches neither twin exactly and gets "ABC", which sorts first by
  // byte value. A path that goes on below a plain file finds nothing.
  struct Case {
    std::string asked;
    std::string expected;
  } cases[] = {
      {"GameData/Images/Menu.PNG", "GameData/Images/Menu.PNG"},
      {"gamedata/IMAGES/menu.png", "GameData/Images/Menu.PNG"},
      {"GAMEDATA/images/", "GameData/Images/"},
      {"gamedata//images/./menu.png", "GameData/Images/./Menu.PNG"},
      {"Twins/abc", "Twins/abc"},
      {"Twins/Abc", "Twins/ABC"},
      {"gamedata/images/nosuch.png", ""},
      {"gamedata/images/menu.png/deeper", ""},
  };
  for (const Case& c : cases) {
    const std::string expected = c.expected.empty() ? "" : base + c.expected;
    EXPECT_EQ(platform::resolveCaseless(base + c.asked), expected) << c.asked;
  }
  EXPECT_EQ(platform::resolveCaseless(""), "");
}

TEST(FileSystem, ListingsFollowChangesToTheFolder) {
  test::TempDir dir;
  dir.write("Data/Alpha.txt", "");
  // Ageing must follow the write, because adding a file sets the folder's modification time to
  // now.
  ageFolder(dir.str() + "Data");
  EXPECT_EQ(platform::resolveCaseless(dir.str() + "data/alpha.TXT"), dir.str() + "Data/Alpha.txt");

  // The settled listing was cached; adding a file changes the folder and is seen.
  dir.write("Data/Beta.txt", "");
  EXPECT_EQ(platform::resolveCaseless(dir.str() + "DATA/beta.txt"), dir.str() + "Data/Beta.txt");
  std::filesystem::remove(dir.path() / "Data/Alpha.txt");
  EXPECT_EQ(platform::resolveCaseless(dir.str() + "data/alpha.txt"), "");
  platform::forgetFolderListings();
  EXPECT_EQ(platform::listFolder(dir.str() + "Data"), std::vector<std::string>{"Beta.txt"});
}

TEST(FileSystem, PrivateFoldersBelongToThisUserOnly) {
  test::TempDir dir;
  const std::string fresh = dir.str() + "a/b/private/";
  EXPECT_TRUE(platform::makePrivateFolder(fresh));
  EXPECT_EQ(modeOf(dir.str() + "a/b/private"), 0700u);

  std::filesystem::create_directories(dir.path() / "open");
  // chmod is needed because the umask can narrow the mode a new folder gets.
  chmod((dir.str() + "open").c_str(), 0777);
  EXPECT_TRUE(platform::makePrivateFolder(dir.str() + "open"));
  EXPECT_EQ(modeOf(dir.str() + "open"), 0700u);

  std::filesystem::create_directory_symlink(dir.path() / "open", dir.path() / "link");
  // The trailing slash matters: system calls follow a link named that way, so it would look like
  // the folder behind it.
  EXPECT_FALSE(platform::makePrivateFolder(dir.str() + "link/"));
  dir.write("file", "");
  EXPECT_FALSE(platform::makePrivateFolder(dir.str() + "file"));
}

TEST(FileSystem, ReplaceFileSwapsInTheWholeContent) {
  test::TempDir dir;
  const std::string target = dir.str() + "copy.bin";
  ASSERT_TRUE(platform::replaceFile(target, "first", 5));
  EXPECT_EQ(test::readFile(target), "first");
  EXPECT_EQ(modeOf(target), 0600u);

  // A new file gets 0600, while replacing an existing one keeps its mode, here 0644.
  chmod(target.c_str(), 0644);
  ASSERT_TRUE(platform::replaceFile(target, "second", 6));
  EXPECT_EQ(test::readFile(target), "second");
  EXPECT_EQ(modeOf(target), 0644u);

  // A link planted at the target is replaced, never written through.
  const std::string victim = dir.write("victim", "keep");
  const std::string planted = dir.str() + "planted";
  std::filesystem::create_symlink(victim, planted);
  ASSERT_TRUE(platform::replaceFile(planted, "new", 3));
  EXPECT_EQ(test::readFile(victim), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(planted));
  EXPECT_EQ(test::readFile(planted), "new");

  EXPECT_FALSE(platform::replaceFile(dir.str() + "missing/x", "x", 1));
  // The full listing also shows that no temporary file stays behind and that "missing" was not
  // created.
  EXPECT_EQ(platform::listFolder(dir.str()), (std::vector<std::string>{"copy.bin", "planted", "victim"}));
}

} // namespace
