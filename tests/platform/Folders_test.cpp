/*
 * Checks how the platform layer picks the user's folders from environment variables, the
 * user-dirs.dirs file and built-in names, and how it creates folders, among them a private
 * temporary one. Each test points HOME or the XDG variables at temporary folders through
 * ScopedEnv, then compares the returned paths, which end in a slash. The environment belongs to
 * the whole process, so each change is undone when its scope ends.
 */
#include "platform/Folders.h"

#include "support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
  // The name is kept as a bare pointer and must outlive the object; the literals used here do. The
  // old value is copied, since setenv may invalidate what getenv returned. A null value unsets the
  // variable.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name))
      m_old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_old)
      setenv(m_name, m_old->c_str(), 1);
    else
      unsetenv(m_name);
  }

private:
  const char* m_name;
  // Empty means the variable was not set before, which differs from being set to an empty string;
  // the destructor then unsets it again.
  std::optional<std::string> m_old;
};

TEST(FoldersTest, XdgFoldersWithFallbacks) {
  test::TempDir dir;
  ScopedEnv home("HOME", dir.path().c_str());
  {
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(platform::specialFolder(platform::SpecialFolder::UserAppData), dir.str() + ".local/share/");
  }
  {
    ScopedEnv data("XDG_DATA_HOME", "/custom/data");
    EXPECT_EQ(platform::specialFolder(platform::SpecialFolder::UserAppData), "/custom/data/");
  }
  {
    // A relative XDG value is ignored, as the XDG rules say.
    ScopedEnv data("XDG_DATA_HOME", "relative");
    EXPECT_EQ(platform::specialFolder(platform::SpecialFolder::UserAppData), dir.str() + ".local/share/");
  }
  EXPECT_EQ(platform::specialFolder(platform::SpecialFolder::UserProfile), dir.str());
  EXPECT_FALSE(platform::specialFolder(platform::SpecialFolder::AllAppData).has_value());
  const std::string exe = platform::executableFolder();
  EXPECT_EQ(exe.back(), '/');
  EXPECT_TRUE(platform::isDirectory(exe));
}

TEST(FoldersTest, UserFoldersFollowUserDirsDirsWhereItExists) {
  test::TempDir dir;
  ScopedEnv home("HOME", dir.path().c_str());
  // These variables are cleared so that settings of the account running the tests can't decide the
  // results; the configuration folder then falls back to .config under HOME.
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  ScopedEnv documents("XDG_DOCUMENTS_DIR", nullptr);
  ScopedEnv music("XDG_MUSIC_DIR", nullptr);
  ScopedEnv videos("XDG_VIDEOS_DIR", nullptr);
  ScopedEnv desktop("XDG_DESKTOP_DIR", nullptr);
  using platform::SpecialFolder;
  // A folder without a value becomes "none", so a failed comparison prints it instead of throwing.
  const auto folder = [](SpecialFolder which) { return platform::specialFolder(which).value_or("none"); };
  EXPECT_EQ(folder(SpecialFolder::UserDocuments), dir.str() + "Documents/") << "no file: the usual names";

  // The last line shares its beginning with XDG_DESKTOP_DIR. Matched by prefix alone it would
  // count as the later entry and turn the desktop folder into /not/this/.
  dir.write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                      "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                      "  XDG_MUSIC_DIR=\"/srv/old music\"\n"
                                      "XDG_MUSIC_DIR=\"/srv/Mu\\\"sik\"\n"
                                      "XDG_VIDEOS_DIR=\"Videos elsewhere\"\n"
                                      "XDG_DESKTOP_DIR=\"$HOME/\"\n"
                                      "XDG_DESKTOP_DIRS=\"/not/this\"\n");
  EXPECT_EQ(folder(SpecialFolder::UserDocuments), dir.str() + "Dokumente/");
  EXPECT_EQ(folder(SpecialFolder::UserMusic), "/srv/Mu\"sik/") << "the last line counts; escapes are read";
  EXPECT_EQ(folder(SpecialFolder::UserVideo), dir.str() + "Videos/") << "a relative path is not taken";
  EXPECT_EQ(folder(SpecialFolder::UserDesktop), dir.str());
  {
    // When this scope ends the variable is unset again, which the check of the second
    // configuration folder below relies on.
    ScopedEnv fromEnv("XDG_DOCUMENTS_DIR", "/env/docs");
    EXPECT_EQ(folder(SpecialFolder::UserDocuments), "/env/docs/") << "the environment comes first";
  }
  test::TempDir other;
  other.write("user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/from/config/home\"\n");
  ScopedEnv otherConfig("XDG_CONFIG_HOME", other.path().c_str());
  // HOME still leads to the first file, which says Dokumente, so this result shows that
  // XDG_CONFIG_HOME decides which file is read.
  EXPECT_EQ(folder(SpecialFolder::UserDocuments), "/from/config/home/");
}

TEST(FoldersTest, PrivateTempFolderIsOwnerOnly) {
  test::TempDir dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv cache("XDG_CACHE_HOME", dir.path().c_str());
  const std::string temp = platform::privateTempFolder();
  EXPECT_EQ(temp, dir.str() + "ovk7/tmp/");
  struct stat st {};
  ASSERT_EQ(stat(temp.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A folder someone loosened is tightened again.
  chmod(temp.c_str(), 0777);
  // Called for its effect on the existing folder: the mode goes from 0777 back to 0700.
  platform::privateTempFolder();
  ASSERT_EQ(stat(temp.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(FoldersTest, PrivateTempFolderIsNeverInASharedOrPlantedFolder) {
  test::TempDir cacheDir, runtimeDir, elsewhere;
  ScopedEnv cache("XDG_CACHE_HOME", cacheDir.path().c_str());
  ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeDir.path().c_str());
  const std::string fallback = cacheDir.str() + "ovk7/tmp/";

  // A runtime folder of this user alone holds it.
  chmod(runtimeDir.path().c_str(), 0700);
  EXPECT_EQ(platform::privateTempFolder(), runtimeDir.str() + "ovk7/");

  // A link planted where the folder should be is not followed.
  rmdir((runtimeDir.str() + "ovk7").c_str());
  // The real folder had to be removed first, as symlink fails where the name already exists.
  ASSERT_EQ(symlink(elsewhere.path().c_str(), (runtimeDir.str() + "ovk7").c_str()), 0);
  EXPECT_EQ(platform::privateTempFolder(), fallback);
  unlink((runtimeDir.str() + "ovk7").c_str());

  // A runtime folder others may write to (as /tmp is) is not used at all.
  chmod(runtimeDir.path().c_str(), 01777);
  EXPECT_EQ(platform::privateTempFolder(), fallback);
  // The link is gone by now, so a folder found here could only come from the call just made.
  EXPECT_FALSE(platform::isDirectory(runtimeDir.str() + "ovk7"));
  struct stat st {};
  ASSERT_EQ(stat(fallback.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(FoldersTest, MakeFoldersMakesEveryLevel) {
  test::TempDir dir;
  EXPECT_TRUE(platform::makeFolders(dir.str() + "a/b/c/"));
  EXPECT_TRUE(platform::isDirectory(dir.str() + "a/b/c"));
  dir.write("file", "x");
  // A plain file stands where a folder level is needed, so the call reports failure.
  EXPECT_FALSE(platform::makeFolders(dir.str() + "file/sub"));
}

} // namespace
