#include "kernel/aFile.h"
#include "kernel/a_file.h"
#include "support/AllocationProbe.h"
#include "support/FileFixture.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using FileLookup = test::FileFixture;

std::string read(const std::string& path) { return aFile(path).toString(); }

TEST_F(FileLookup, PlainFileWinsOverArchiveMember) {
  dir.write("Images/bg.png", "plain");
  zip("Images.zip", {{"bg.png", "packed"}, {"only.png", "member"}});

  EXPECT_EQ(read("data:Images/bg.png"), "plain");
  EXPECT_EQ(read("data:Images/only.png"), "member");
  EXPECT_TRUE(file_exists("data:Images/only.png"));
  EXPECT_FALSE(file_existsOnDisk("data:Images/only.png"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileLookup, WindowsPathsResolveWithoutRegardToCase) {
  dir.write("Images/Menu/bg.png", "disk");
  zip("Pack.zip", {{"Menu/BG.png", "member"}});

  for (const char* path : {"data:Images/Menu/bg.png", "data:images\\MENU\\Bg.PNG", "data:IMAGES/menu/BG.png"})
    EXPECT_EQ(read(path), "disk") << path;
  for (const char* path : {"data:Pack/Menu/BG.png", "data:pack/menu/bg.png", "data:PACK\\MENU\\bg.PNG"})
    EXPECT_EQ(read(path), "member") << path;
  EXPECT_TRUE(file_existsOnDisk("data:images/menu"));
  EXPECT_TRUE(file_isDirectory("data:IMAGES\\Menu\\"));
  EXPECT_EQ(read("data:Images/Menu/nosuch.png"), "");
}

TEST_F(FileLookup, GetSizeComparesMembersExactly) {
  dir.write("plain.txt", "12345");
  zip("Pack.zip", {{"Menu/BG.png", "abc", false}, {"big.txt", std::string(5000, 'x')}});

  EXPECT_EQ(file_getSize("data:plain.txt"), 5u);
  EXPECT_EQ(file_getSize("data:Pack/Menu/BG.png"), 3u);
  EXPECT_EQ(file_getSize("data:Pack/big.txt"), 5000u);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(file_getSize("data:Pack/menu/bg.png"), 0u);
  EXPECT_TRUE(log.contains("file_getSize. Error open file: data:Pack/menu/bg.png"));
}

// Members are found through an index of their names made when the archive is opened; it
// must pick the member the archive reader itself would.
TEST_F(FileLookup, MembersWhoseNamesDifferOnlyInCase) {
  zip("Pack.zip", {{"Menu/Icon.png", "first"}, {"menu/icon.PNG", "second-member"}, {"Win\\Path.txt", "win"}});

  // Without regard to case the first in the archive's order answers, whatever is asked.
  for (const char* path : {"data:Pack/Menu/Icon.png", "data:Pack/menu/icon.PNG", "data:pack/MENU/ICON.png"})
    EXPECT_EQ(read(path), "first") << path;
  // Compared exactly, each name finds its own member and no other spelling finds one.
  EXPECT_EQ(file_getSize("data:Pack/Menu/Icon.png"), 5u);
  EXPECT_EQ(file_getSize("data:Pack/menu/icon.PNG"), 13u);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(file_getSize("data:Pack/MENU/ICON.PNG"), 0u);
  // A member stored with backslashes answers a path with slashes.
  EXPECT_EQ(read("data:Pack/win/path.TXT"), "win");
  EXPECT_FALSE(file_exists("data:Pack/Menu/Icon.pn"));
  EXPECT_TRUE(file_folderExists("data:Pack/WIN"));
}

// A miss under a folder whose listing is cached is answered from the listing; a file that
// appears there afterwards, in any case, is still found.
TEST_F(FileLookup, LooseFileAppearingAfterAMissIsFound) {
  dir.write("Images/keep.txt", "k");
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(dir.str() + "Images", past);
  EXPECT_EQ(read("data:Images/Menu/a.png"), "");
  EXPECT_EQ(read("data:Images/Menu/a.png"), ""); // the listing now answers
  dir.write("Images/MENU/A.PNG", "late");
  EXPECT_EQ(read("data:Images/Menu/a.png"), "late");
}

TEST_F(FileLookup, ArchivesAreSearchedFromTheDeepestFolderUp) {
  zip("A/B.zip", {{"c.txt", "deep"}});
  zip("A.zip", {{"B/c.txt", "shallow"}, {"B/d.txt", "upper"}});
  zip("Q.pak", {{"x.txt", "pak"}});
  zip("Z.zip", {{"x.txt", "zip"}});
  zip("Z.pak", {{"x.txt", "pak"}});

  EXPECT_EQ(read("data:A/B/c.txt"), "deep");
  EXPECT_EQ(read("data:Q/x.txt"), "pak");
  EXPECT_EQ(read("data:Z/x.txt"), "zip");
  // A.zip was never opened: the deepest archive answered.
  EXPECT_EQ(file_cachedArchiveCount(), 3u);
  // B.zip is cached and holds no d.txt: the open fails without trying A.zip.
  EXPECT_EQ(read("data:A/B/d.txt"), "");
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:A/B/d.txt"));
}

TEST_F(FileLookup, CachedArchiveCapturesEverythingBelowIt) {
  zip("GameData.zip", {{"Images/a.png", "outer"}, {"other.txt", "o"}});
  zip("GameData/Images.zip", {{"b.png", "inner"}});

  EXPECT_EQ(read("data:GameData/other.txt"), "o");
  EXPECT_EQ(file_cachedArchiveCount(), 1u);
  // Images.zip is not looked for once GameData.zip stands for the folder.
  EXPECT_EQ(read("data:GameData/Images/a.png"), "outer");
  EXPECT_EQ(read("data:GameData/Images/b.png"), "");
  EXPECT_EQ(file_cachedArchiveCount(), 1u);

  // Searched afresh, the deepest archive answers first.
  file_closeArchives();
  EXPECT_EQ(file_cachedArchiveCount(), 0u);
  EXPECT_EQ(read("data:GameData/Images/b.png"), "inner");
  EXPECT_EQ(read("data:GameData/Images/a.png"), "");
}

TEST_F(FileLookup, CachedPrefixMatchesOnlyAWholeFolderName) {
  zip("Menu.zip", {{"a.png", "menu"}});
  zip("MenuExtra.zip", {{"x.png", "extra"}});

  EXPECT_EQ(read("data:Menu/a.png"), "menu");
  EXPECT_EQ(read("data:MenuExtra/x.png"), "extra");
  EXPECT_EQ(read("data:menu/A.PNG"), "menu");
}

TEST_F(FileLookup, DeeperCachedArchiveWinsWhateverTheOrderOfEarlierOpens) {
  zip("GameData/Images.zip", {{"a.png", "inner-a"}, {"b.png", "inner-b"}});
  zip("GameData.zip", {{"other.txt", "o"}});

  EXPECT_EQ(read("data:GameData/Images/a.png"), "inner-a");
  EXPECT_EQ(read("data:GameData/other.txt"), "o");
  EXPECT_EQ(file_cachedArchiveCount(), 2u);
  EXPECT_EQ(read("data:GameData/Images/b.png"), "inner-b");
}

TEST_F(FileLookup, FoldersInsideArchives) {
  dir.write("Disk/file.txt", "x");
  zip("Rooms.zip", {{"Hall/", ""}, {"Hall/items.ini", "[a]"}, {"Cellar/Deep/x.txt", "implicit"}});

  struct Case {
    const char* path;
    bool withArchives;
    bool expected;
  } cases[] = {
      {"data:Rooms/Hall", true, true},         {"data:Rooms/hall/", true, true},
      {"data:Rooms/Cellar", true, true},       {"data:Rooms/Cellar/Deep/", true, true},
      {"data:Rooms/Cell", true, false},        {"data:Rooms/Attic", true, false},
      {"data:Rooms/Hall", false, false},       {"data:Disk", false, true},
      {"data:Disk/", true, true},              {"data:Disk/file.txt", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(server->isFolderExist(c.path, c.withArchives), c.expected) << c.path << " " << c.withArchives;
  EXPECT_FALSE(file_folderExists(""));
  server->setAssign("blank", "");
  EXPECT_FALSE(file_folderExists("blank:"));
  EXPECT_EQ(read("data:Rooms/Hall/items.ini"), "[a]");
}

TEST_F(FileLookup, UnreadableFilesGiveNeutralResults) {
  dir.write("empty.txt", "");
  dir.write("Broken.zip", "PK\x03\x04 this is not an archive");
  zip("Outer.zip", {{"Broken/x.txt", "never read"}});

  std::size_t size = 7;
  EXPECT_EQ(file_readFullAndMalloc("data:empty.txt", size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(file_readFullAndMalloc("data:nope.txt", size), nullptr);
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:nope.txt"));

  // A damaged archive fails the open; no archive above it is tried.
  EXPECT_FALSE(file_exists("data:Broken/x.txt"));
  EXPECT_EQ(file_cachedArchiveCount(), 0u);
  // A folder is not a file.
  dir.write("Folder/inside.txt", "");
  EXPECT_FALSE(file_exists("data:Folder"));
  EXPECT_EQ(file_getSize("data:Folder"), 0u);
}

// Loaders take an absent file for none; what stands under the name and cannot be read is told
// apart from it, with what is wrong, and named by the loaders' rule whether they need the
// file or not.
TEST_F(FileLookup, AFileThatStandsThereButCannotBeReadIsNotTakenForAbsent) {
  dir.write("Case/plain.ini", "[a]");
  dir.write("Case/Folder.ini/inside.txt", "");
  dir.write("Broken.zip", "PK\x03\x04 this is not an archive");
  zip("Pack.zip", {{"member.ini", "[m]"}});
  std::filesystem::create_symlink(dir.str() + "Case/gone.ini", dir.str() + "Case/dangling.ini");
  std::filesystem::create_symlink(dir.str() + "Case/plain.ini", dir.str() + "Case/linked.ini");
  ASSERT_EQ(mkfifo((dir.str() + "Case/pipe.ini").c_str(), 0600), 0);
  // An account that may not open a file; root opens it all the same.
  dir.write("Case/locked.ini", "[l]");
  chmod((dir.str() + "Case/locked.ini").c_str(), 0);
  const bool rootReads = geteuid() == 0;
  struct Case {
    const char* path;
    aFileState state;
    const char* why;
  } cases[] = {
      {"data:Case/plain.ini", aFileState::Readable, ""},
      {"data:CASE\\Plain.INI", aFileState::Readable, ""},
      {"data:Case/linked.ini", aFileState::Readable, ""},
      {"data:Pack/member.ini", aFileState::Readable, ""},
      {"data:Case/missing.ini", aFileState::Absent, ""},
      {"data:Nowhere/missing.ini", aFileState::Absent, ""},
      {"data:Pack/missing.ini", aFileState::Absent, ""},
      {"data:Case/Folder.ini", aFileState::Unreadable, "it is a folder"},
      {"data:case/FOLDER.INI", aFileState::Unreadable, "it is a folder"},
      {"data:Case/dangling.ini", aFileState::Unreadable, "it is a link that leads nowhere"},
      {"data:Case/pipe.ini", aFileState::Unreadable, "it is not a plain file"},
      {"data:Broken/x.ini", aFileState::Unreadable, ""},
      {"data:Case/locked.ini", rootReads ? aFileState::Readable : aFileState::Unreadable,
       rootReads ? "" : "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why;
    EXPECT_EQ(file_state(c.path, &why), c.state);
    EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why);
    for (const aFileNeed need : {aFileNeed::Needed, aFileNeed::Optional}) {
      log.clear();
      EXPECT_EQ(file_canRead(c.path, need, "Loader()"), c.state == aFileState::Readable);
      const bool named = c.state == aFileState::Unreadable || (c.state == aFileState::Absent && need == aFileNeed::Needed);
      ASSERT_EQ(log.lines().size(), named ? 1u : 0u) << log.raw();
      if (named) {
        EXPECT_EQ(log.lines()[0], std::string("Loader(). '") + c.path + "' " +
                                      (c.state == aFileState::Absent ? "is missing" : "cannot be read (" + why + ")"));
      }
    }
  }
}

// A loader's files read ahead on a worker: the next read of each gets the bytes as the
// worker read them, and later reads the file afresh; a file the worker could not read is
// read, and logged, when asked for; stopping drops what was not asked for.
TEST_F(FileLookup, FilesReadAheadGoToTheirNextRead) {
  dir.write("a.png", "first a");
  zip("Pack.zip", {{"b.ogg", "packed b"}});
  dir.write("c.png", "first c");
  file_readAhead({"data:a.png", "data:late.png", "data:Pack/b.ogg", "data:gone.png", "data:c.png"});
  struct Stop {
    ~Stop() { file_stopReadingAhead(); } // however the test ends
  } stop;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (file_readAheadBytes() < 22 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(file_readAheadBytes(), 22u);
  EXPECT_TRUE(log.lines().empty());

  dir.write("a.png", "second a");
  dir.write("late.png", "late");
  EXPECT_EQ(read("data:a.png"), "first a");
  EXPECT_EQ(read("data:a.png"), "second a");
  EXPECT_EQ(read("data:late.png"), "late");
  EXPECT_EQ(read("data:Pack/b.ogg"), "packed b");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(read("data:gone.png"), "");
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:gone.png"));
  EXPECT_EQ(file_readAheadBytes(), 7u);

  file_stopReadingAhead();
  EXPECT_EQ(file_readAheadBytes(), 0u);
  dir.write("c.png", "second c");
  EXPECT_EQ(read("data:c.png"), "second c");
}

// A pipe has no writer here: opening it for reading the ordinary way would wait forever.
TEST_F(FileLookup, PipesUnderDataNamesAreNeitherOpenedNorTakenForArchives) {
  const std::string pipePath = dir.str() + "pipe.txt";
  const std::string archivePipe = dir.str() + "Pack.zip";
  ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(archivePipe.c_str(), 0600), 0);
  zip("Pack.pak", {{"x.txt", "from pak"}});

  auto lookups = std::async(std::launch::async, [] {
    return std::make_tuple(file_exists("data:pipe.txt"), read("data:pipe.txt"), read("data:Pack/x.txt"));
  });
  if (lookups.wait_for(std::chrono::seconds(60)) != std::future_status::ready) { // only a lookup stuck on a pipe
    // Free the blocked reader (at every open it waits in) before failing, so the test ends.
    do {
      for (const std::string& fifo : {pipePath, archivePipe})
        close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    } while (lookups.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
    FAIL() << "a lookup waited on a pipe";
  }
  const auto [exists, content, member] = lookups.get();
  EXPECT_FALSE(exists);
  EXPECT_EQ(content, "");
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:pipe.txt"));
  EXPECT_EQ(member, "from pak") << "the pipe named like an archive is passed over";
}

TEST_F(FileLookup, ReadsAMemberWholeAndLetsStreamsSeek) {
  std::string big;
  for (int i = 0; i < 20000; ++i)
    big += static_cast<char>('a' + i % 26);
  zip("Sounds.zip", {{"music.ogg", big}});

  EXPECT_EQ(read("data:Sounds/music.ogg"), big);
  auto stream = file_open(server->manglePath("data:Sounds/music.ogg"));
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(stream->isArchiveMember());
  EXPECT_EQ(stream->size(), 20000);
  EXPECT_EQ(stream->seek(100, SEEK_SET), 100);
  char bytes[3] = {};
  EXPECT_EQ(stream->read(bytes, 3), 3u);
  EXPECT_EQ(std::string(bytes, 3), big.substr(100, 3));
  EXPECT_EQ(stream->tell(), 103);
}

// The archive with every member's uncompressed size, in its local header and in the
// central directory, set to `size`.
std::string withStatedSizes(std::string archive, std::uint32_t size) {
  for (const auto& [signature, offset] : {std::pair<const char*, std::size_t>{"PK\x01\x02", 24}, {"PK\x03\x04", 22}})
    for (std::size_t at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 4))
      for (int i = 0; i < 4; ++i)
        archive[at + offset + static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i));
  return archive;
}

// A member whose header claims 1 GiB had that much set aside before a byte was read.
TEST_F(FileLookup, MemberSizesBeyondWhatTheArchiveCanHoldAreNeverTrusted) {
  const std::string text(5000, 'x');
  std::string random;
  for (unsigned i = 0, v = 1; i < 5000; ++i, v = v * 1103515245u + 12345u)
    random += static_cast<char>(v >> 16);
  for (const bool deflate : {true, false}) {
    SCOPED_TRACE(deflate ? "deflated" : "stored");
    file_closeArchives();
    dir.write("Forged.zip", withStatedSizes(test::makeZip({{"big.bin", random, deflate}}), 1u << 30));
    dir.write("Short.zip", withStatedSizes(test::makeZip({{"a.txt", text, deflate}}), 10));
    test::AllocationProbe probe;
    auto stream = file_open(server->manglePath("data:Forged/big.bin"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->size(), 1 << 30);
    EXPECT_LT(stream->trustedSize(), 1 << 20);
    stream.reset();
    std::size_t size = 0;
    EXPECT_EQ(file_readFullAndMalloc("data:Forged/big.bin", size), nullptr);
    EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:Forged/big.bin"));
    EXPECT_EQ(server->getRealPath("data:Forged/big.bin"), "") << "nothing is extracted";
    // Data running on past its stated size is refused: a stored member by its sizes, a
    // deflated one (which the ZIP reader cuts at its stated size) by its checksum.
    EXPECT_EQ(file_readFullAndMalloc("data:Short/a.txt", size), nullptr);
    EXPECT_EQ(size, 0u);
    if (test::AllocationProbe::available()) {
      EXPECT_LT(probe.largest(), std::size_t{1} << 20);
    }
  }
  // Sizes that are true read as before.
  dir.write("Fine.zip", test::makeZip({{"a.txt", text}, {"b.bin", random, false}}));
  EXPECT_EQ(read("data:Fine/a.txt"), text);
  EXPECT_EQ(read("data:Fine/b.bin"), random);
  // A byte changed in a stored member leaves every size true; its checksum tells.
  std::string damaged = test::makeZip({{"a.txt", text, false}});
  damaged[damaged.find(text) + 100] = 'y';
  dir.write("Damaged.zip", damaged);
  std::size_t size = 1;
  EXPECT_EQ(file_readFullAndMalloc("data:Damaged/a.txt", size), nullptr);
  EXPECT_EQ(size, 0u);
}

TEST(FileNames, SplitTheExpandedPath) {
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
    const char* extension;
  } cases[] = {
      {"dir.v2/readme", "dir.v2/", "readme", ""},
      {"a.b.png", "", "a.b.png", "png"},
      {"name.txt", "", "name.txt", "txt"},
      {"x\\y/z.ini", "x\\y/", "z.ini", "ini"},
      {"c:\\data\\room.", "c:\\data\\", "room.", ""},
      {"folder/", "folder/", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_getDirectory(c.path), c.directory) << c.path;
    EXPECT_EQ(file_getName(c.path), c.name) << c.path;
    EXPECT_EQ(file_getExtension(c.path), c.extension) << c.path;
  }
}

TEST_F(FileLookup, WriteReplacesTheFileItResolvesTo) {
  dir.write("Saves/Profile.dat", "old");
  chmod((dir.str() + "Saves/Profile.dat").c_str(), 0640);

  EXPECT_TRUE(file_write("data:saves\\profile.dat", "new", 3));
  EXPECT_EQ(test::readFile(dir.str() + "Saves/Profile.dat"), "new");
  struct stat st {};
  ASSERT_EQ(stat((dir.str() + "Saves/Profile.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  EXPECT_TRUE(file_write("data:SAVES/second.dat", "2", 1));
  EXPECT_EQ(test::readFile(dir.str() + "Saves/second.dat"), "2");
  EXPECT_FALSE(file_write("data:NoFolder/x.dat", "x", 1));
}

} // namespace
