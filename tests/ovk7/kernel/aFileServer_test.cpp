/*
 * Exercises the file server on real folders: the expansion of assigns such as "data:" in paths,
 * the making of folders and deleting of files, and the copies that getRealPath() puts into the
 * temp folder. The fixture supplies the server, a log capture and the folder behind "data:", and
 * the checks compare returned paths, log lines and what is on disk. Some tests destroy the server
 * midway to see what goes away with it.
 */
#include "kernel/aFileServer.h"
#include "support/FileFixture.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

using FileServer = test::FileFixture;

TEST_F(FileServer, ManglePathExpandsKnownAssignsOnly) {
  // A one-letter prefix passes through silently like a drive, while a longer unknown one passes
  // through with a log line. Names match in any case, and only the first colon ends the name:
  // "data:x:y" becomes the folder plus "x:y".
  struct Case {
    std::string path;
    std::string expected;
    bool logged;
  } cases[] = {
      {"C:/x", "C:/x", false},
      {"x", "x", false},
      {"a:b", "a:b", false},
      {"nosuch:x", "nosuch:x", true},
      {"HOME:a.txt", file_getExeFolder() + "a.txt", false},
      {"Data:sub\\f.ini", dir.str() + "sub\\f.ini", false},
      {"data:x:y", dir.str() + "x:y", false},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so that a line logged by an earlier one cannot satisfy the check.
    log.clear();
    EXPECT_EQ(server->manglePath(c.path), c.expected) << c.path;
    EXPECT_EQ(log.contains("aFileServer::manglePath(" + c.path + ") not valid!"), c.logged) << c.path;
  }
}

TEST_F(FileServer, SetAssignRules) {
  server->setAssign("a", "/x/");
  EXPECT_TRUE(log.contains("aFileServer::setAssign(a) less than 2 chars, ignored"));
  EXPECT_EQ(server->getAssign("a"), "");

  server->setAssign("HOME", "/elsewhere/");
  EXPECT_TRUE(log.contains("aFileServer::setAssign(HOME) override failed!"));
  EXPECT_EQ(server->getAssign("home"), file_getExeFolder());

  // Expanded once, when defined: a later change of "data" does not move "images".
  server->setAssign("images", "data:Images/");
  EXPECT_EQ(server->getAssign("IMAGES"), dir.str() + "Images/");
  server->setAssign("data", "/moved/");
  EXPECT_EQ(server->getAssign("images"), dir.str() + "Images/");
  // Unlike "home", an assign set by a caller can be replaced, and its name matches in any case.
  server->setAssign("Images", "/other/");
  EXPECT_EQ(server->manglePath("images:x.png"), "/other/x.png");
}

TEST_F(FileServer, BuiltInAssignsAreFoldersOfThisUser) {
  const std::string temp = server->getAssign("temp");
  EXPECT_EQ(temp, file_getTempPath());
  // Searching backwards from position 0 can match only there, so this tests that the path starts
  // with the folder.
  EXPECT_EQ(temp.rfind(runtimeDir.str(), 0), 0u) << temp;
  struct stat st {};
  ASSERT_EQ(stat(temp.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  for (const char* name : {"home", "temp", "userprof", "userdocs", "usermusic", "uservideo", "userdesktop",
                           "userstart", "userprogs", "userappdata", "alldocs", "allmusic", "allvideo",
                           "allstart", "allprogs", "allappdata"}) {
    const std::string folder = server->getAssign(name);
    ASSERT_FALSE(folder.empty()) << name;
    // The rest of a path is appended directly to the folder, so a missing slash would run the two
    // names together.
    EXPECT_EQ(folder.back(), '/') << name;
  }
  // The all-users folders do not exist here and fall back to "temp:".
  EXPECT_EQ(server->getAssign("allappdata"), temp);
  EXPECT_EQ(aFileServer::getInstance(), server.get());
  server.reset();
  EXPECT_EQ(aFileServer::getInstance(), nullptr);
}

TEST_F(FileServer, MakeDirMakesEveryLevelOrSaysWhyNot) {
  EXPECT_TRUE(server->makeDir("data:Company\\Product/Saves/"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Company/Product/Saves"));
  // A folder that already exists counts as success and logs nothing.
  EXPECT_TRUE(server->makeDir("data:Company/Product"));
  EXPECT_TRUE(log.lines().empty());

  // A plain file stands where a folder is needed, so the level below it cannot be made.
  dir.write("blocker", "a file");
  EXPECT_FALSE(server->makeDir("data:blocker/sub"));
  EXPECT_TRUE(log.contains("aFileServer::makeDir(" + dir.str() + "blocker/sub...) failed!"));
}

TEST_F(FileServer, DeleteFileReportsMissingFiles) {
  dir.write("Saves/Bob.sav", "x");
  // The path differs from the file on disk in case only and must still find it.
  EXPECT_TRUE(server->deleteFile("data:saves/bob.SAV"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Saves/Bob.sav"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(server->deleteFile("data:Saves/Bob.sav"));
  EXPECT_TRUE(log.contains("aFileServer::deleteFile(data:Saves/Bob.sav) failed!"));
}

class RealPath : public test::FileFixture {
protected:
  void SetUp() override {
    test::FileFixture::SetUp();
    server->setProductName("Spy Game");
    // Three files share the name intro.ogv, two in the archive and one in a plain folder, so
    // copies named by file name alone would collide.
    zip("Video.zip", {{"intro.ogv", "packed intro"}, {"Case1/intro.ogv", "case intro"}});
    dir.write("Flash/intro.ogv", "plain intro");
  }
  std::string extractFolder() const { return file_getTempPath() + "Spy Game/"; }
};

TEST_F(RealPath, CopiesArePrivateAndUniquePerDataPath) {
  // All three copies are made before any is read: if two shared a path, the later would replace
  // the earlier and a content check below would fail.
  const std::string packed = server->getRealPath("data:Video/intro.ogv");
  const std::string nested = server->getRealPath("data:Video\\Case1\\intro.ogv");
  const std::string plain = server->getRealPath("data:Flash/intro.ogv");

  const std::string folder = extractFolder();
  for (const std::string& copy : {packed, nested, plain}) {
    ASSERT_EQ(copy.rfind(folder, 0), 0u) << copy;
    // No further slash after the folder: the copies lie directly in it, even the one from Case1.
    EXPECT_EQ(copy.find('/', folder.size()), std::string::npos) << copy;
    EXPECT_EQ(file_getExtension(copy), "ogv");
  }
  EXPECT_EQ(test::readFile(packed), "packed intro");
  EXPECT_EQ(test::readFile(nested), "case intro");
  EXPECT_EQ(test::readFile(plain), "plain intro");

  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(packed.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
  EXPECT_EQ(server->getRealPath("data:Video/missing.ogv"), "");
}

TEST_F(RealPath, WrittenOncePerRunAndRemovedAfterwards) {
  const std::string copy = server->getRealPath("data:Video/intro.ogv");
  ASSERT_FALSE(copy.empty());
  test::TempDir scratch;
  scratch.write("x", "");
  // Emptying the copy makes a second write visible, since that would bring the packed text back.
  std::filesystem::copy_file(scratch.path() / "x", copy, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(server->getRealPath("DATA:video/intro.ogv"), copy);
  EXPECT_EQ(server->getRealPath("data:Video/intro.ogv"), copy);
  EXPECT_EQ(test::readFile(copy), "") << "a second call must not write again";

  server.reset();
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_FALSE(std::filesystem::exists(extractFolder()));

  // A stale or planted file at the same name is replaced by the next run's first use.
  std::filesystem::create_directories(extractFolder());
  scratch.write("stale", "planted");
  std::filesystem::copy_file(scratch.path() / "stale", copy);
  // A new server plays the next run. It needs the assign and the product name again, because
  // SetUp() does not run a second time.
  server = std::make_unique<aFileServer>();
  server->setAssign("data", dir.str());
  server->setProductName("Spy Game");
  EXPECT_EQ(server->getRealPath("data:Video/intro.ogv"), copy);
  EXPECT_EQ(test::readFile(copy), "packed intro");
}

TEST_F(RealPath, RefusesAFolderThatIsNotPrivate) {
  std::filesystem::create_directories(file_getTempPath());
  // The link takes the folder's place, so the trailing slash is cut off to get the name itself. It
  // leads to an existing folder, yet must be refused.
  std::filesystem::create_symlink(dir.path(), extractFolder().substr(0, extractFolder().size() - 1));
  EXPECT_EQ(server->getRealPath("data:Video/intro.ogv"), "");
  EXPECT_TRUE(log.contains("aFileServer::getRealPath(data:Video/intro.ogv) failed!"));
}

} // namespace
