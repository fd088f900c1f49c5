#include "game/ProfilesManager.h"

#include "kernel/aFileServer.h"
#include "platform/AtomicFile.h"
#include "support/FaultyFileWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

class ProfilesManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    currentProfile() = Profile();
    saveFilePrefix() = "Tessaro";
    manager.SetFolders(dir.str(), dir.str() + "saves/");
    std::filesystem::create_directories(dir.path() / "saves");
  }
  void TearDown() override {
    currentProfile() = Profile();
    saveFilePrefix().clear();
  }

  std::string savePath(const std::string& profile) const { return manager.GetSaveFileName(profile); }

  test::TempDir dir;
  ProfilesManager manager;
};

// The bytes of one stored profile with the built-in values and this name.
Bytes storedProfile(const std::string& name) {
  Bytes bytes(name.begin(), name.end());
  const Bytes rest = {0,    0, 0, 0x80, 0x3F, // name's NUL, 1.0
                      0,    0, 0, 0x3F,       // 0.5
                      0,    0, 0x80, 0x3F,    // 1.0
                      0,    0, 0, 0,          // reserved
                      1,    1,                // reserved flag, show tips
                      1};                     // full screen
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

TEST_F(ProfilesManagerTest, OneProfileNamedAnnIsTheGolden77ByteFile) {
  ASSERT_TRUE(manager.CreateProfile("Ann"));
  currentProfile().name = "Ann";
  manager.Save();

  std::string raw = test::readFile(manager.GetProfilesFileName());
  ASSERT_EQ(raw.size(), 77u);
  Bytes file(raw.begin(), raw.end());
  SaveLoadSystem::Scramble(file.data(), file.size());

  Bytes expected = {2, 0, 0, 0, 1, 0, 0, 0, '<', 'p', 'r', 'o', 'f', 'i', 'l', 'e', 's', '>', 0, 50, 0, 0, 0};
  for (const Bytes& part : {storedProfile("Ann"), Bytes{1, 0, 0, 0}, storedProfile("Ann")})
    expected.insert(expected.end(), part.begin(), part.end());
  const std::uint32_t checksum = SaveLoadSystem::Checksum(expected.data(), expected.size());
  for (int i = 0; i < 4; ++i)
    expected.push_back(static_cast<std::uint8_t>(checksum >> (8 * i)));
  EXPECT_EQ(file, expected);
}

TEST_F(ProfilesManagerTest, TheListRoundTripsAndOptionChangesReachBothRecords) {
  manager.CreateProfile("Ann");
  manager.CreateProfile("Bob");
  currentProfile().name = "Bob";
  currentProfile().musicVolume = 0.125f; // as the options dialog changes it
  currentProfile().showTips = false;
  currentProfile().fullScreen = false;
  manager.Save();

  currentProfile() = Profile();
  test::LogCapture log;
  ProfilesManager loaded;
  loaded.SetFolders(dir.str(), dir.str() + "saves/");
  loaded.Load();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Profiles list", "  Ann", "* Bob"}));
  ASSERT_EQ(loaded.GetProfiles().size(), 2u);
  EXPECT_EQ(loaded.GetCurrentIndex(), 1);
  for (const Profile* p : {static_cast<const Profile*>(&currentProfile()), &loaded.GetProfiles()[1]}) {
    EXPECT_EQ(p->name, "Bob");
    EXPECT_EQ(p->musicVolume, 0.125f);
    EXPECT_FALSE(p->showTips);
    EXPECT_FALSE(p->fullScreen);
  }
  EXPECT_EQ(loaded.GetProfiles()[0].musicVolume, 0.5f);
}

TEST_F(ProfilesManagerTest, AnUnreadableProfileFileLeavesTheBuiltInProfile) {
  const std::string path = manager.GetProfilesFileName();
  // A frame whose payload announces more profiles than it holds, with a valid checksum.
  Bytes file = {2, 0, 0, 0, 1, 0, 0, 0, '<', 'p', 'r', 'o', 'f', 'i', 'l', 'e', 's', '>', 0, 27, 0, 0, 0};
  for (const Bytes& part : {storedProfile("Eve"), Bytes{2, 0, 0, 0}})
    file.insert(file.end(), part.begin(), part.end());
  const std::uint32_t checksum = SaveLoadSystem::Checksum(file.data(), file.size());
  for (int i = 0; i < 4; ++i)
    file.push_back(static_cast<std::uint8_t>(checksum >> (8 * i)));
  SaveLoadSystem::Scramble(file.data(), file.size());

  const std::string damaged(file.begin(), file.end());
  std::string badChecksum = damaged;
  badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
  // A missing file, a damaged record, and a file that fails its checksum.
  for (const std::string& content : {std::string(), damaged, badChecksum}) {
    std::filesystem::remove(path + ".old");
    if (!content.empty())
      dir.write(path.substr(dir.str().size()), content);
    manager.Load();
    EXPECT_TRUE(manager.GetProfiles().empty());
    EXPECT_EQ(manager.GetCurrentIndex(), -1);
    EXPECT_EQ(currentProfile().name, "Player"); // not the half-read "Eve"
    // The unreadable file is kept beside, not replaced by the next save.
    manager.Save();
    EXPECT_EQ(platform::isFile(path + ".old"), !content.empty());
    if (!content.empty()) {
      EXPECT_EQ(test::readFile(path + ".old"), content);
    }
  }
}

TEST_F(ProfilesManagerTest, SaveFileNamesEscapeEveryOtherByte) {
  manager.SetFolders("userappdata:Quillmere/Tessaro/", "userprof:Saved Games/Quillmere/Tessaro/");
  EXPECT_EQ(manager.GetProfilesFileName(), "userappdata:Quillmere/Tessaro/Tessaro_profiles.dat");
  EXPECT_EQ(manager.GetSaveFileName("Ann"), "userprof:Saved Games/Quillmere/Tessaro/Tessaro_Ann.save");

  const std::pair<const char*, const char*> cases[] = {
      {"Ann", "Ann"},
      {"Ann Lee", "Ann+20+Lee"},
      {"Lee!", "Lee+21"},           // a run still open at the end stays open
      {"a.b-c", "a+2e+b+2d+c"},
      {"x  y", "x+2020+y"},         // one run for neighbouring bytes
      {"\xC0\xED\xED\xE0", "+c0edede0"}, // Cyrillic, Windows-1251
      {"tab\there", "tab+ 9+here"}, // below 0x10 the width 2 pads with a blank
      {"../up", "+2e2e2f+up"},      // nothing of a path survives
      {"", ""},
  };
  for (const auto& [name, escaped] : cases)
    EXPECT_EQ(ProfilesManager::EscapeName(name), escaped) << name;
}

TEST_F(ProfilesManagerTest, CreatingTrimsTheNameAndRefusesDuplicatesAndBlanks) {
  EXPECT_TRUE(manager.CreateProfile("  Bob  "));
  EXPECT_TRUE(manager.CreateProfile("Ann"));
  EXPECT_EQ(manager.GetCurrentIndex(), 1);
  EXPECT_FALSE(manager.CreateProfile("bob"));
  EXPECT_EQ(manager.GetCurrentIndex(), 0); // the existing profile becomes current
  EXPECT_FALSE(manager.CreateProfile("   "));
  ASSERT_EQ(manager.GetProfiles().size(), 2u);
  EXPECT_EQ(manager.GetProfiles()[0].name, "Bob");
}

TEST_F(ProfilesManagerTest, DeletingMovesTheIndexOnlyPastTheLastRowAndDeletesTheSave) {
  for (const char* name : {"A", "B", "C"})
    manager.CreateProfile(name);
  dir.write("saves/Tessaro_C.save", "C's game");
  test::LogCapture log;
  manager.DeleteCurrentProfile(); // C, the last row
  EXPECT_EQ(manager.GetCurrentIndex(), 1);
  EXPECT_FALSE(platform::isFile(savePath("C")));
  EXPECT_TRUE(log.contains("Profile \"C\" deleted"));

  manager.CreateProfile("D");
  manager.CreateProfile("a"); // existing: index 0
  manager.DeleteCurrentProfile();
  EXPECT_EQ(manager.GetCurrentIndex(), 0);
  EXPECT_EQ(manager.GetProfiles()[0].name, "B"); // the index now points at the next profile
}

// A save under a new profile's name is the game of the player who made her name again: her
// profile never reached the disk (it was full when she made it, and at exit), or the list was
// lost (no profile file, one without profiles, a damaged one). However whole the list, the
// save stays where it is, and the profile continues it.
TEST_F(ProfilesManagerTest, ANewProfileContinuesTheSaveLeftUnderItsName) {
  const std::string profileFile = manager.GetProfilesFileName();
  struct Case {
    const char* what;
    const char* name;
    std::function<void()> prepare;
  };
  const Case kCases[] = {
      {"no profile file", "Ann", [] {}},
      // a run that quit at the first-start panel leaves a file that loads, but is no list
      {"a file without profiles", "Cy", [&] { manager.Save(); }},
      {"a damaged file", "Dee", [&] { dir.write(profileFile.substr(dir.str().size()), "damaged"); }},
      // the list read whole, which the disk never took her into
      {"a whole list without her", "Eve", [&] {
         manager.CreateProfile("Kim");
         currentProfile().name = "Kim";
         manager.Save();
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    manager.Load();
    c.prepare();
    dir.write(std::string("saves/Tessaro_") + c.name + ".save", "progress");
    test::LogCapture log;
    manager.Load();
    ASSERT_TRUE(manager.CreateProfile(c.name));
    EXPECT_EQ(test::readFile(savePath(c.name)), "progress");
    EXPECT_FALSE(platform::isFile(savePath(c.name) + ".old"));
    EXPECT_TRUE(log.contains("ProfilesManager: save file \"" + savePath(c.name) +
                             "\" left under the new profile's name is kept: \"" + c.name + "\" continues it"))
        << log.raw();
  }
}

// A profile file the disk or the system refuses: the save says so and why, the teller hears
// it (the save at exit has none to tell), the file keeps what it held, and the list in memory
// stays as the player made it, to be written whole by the next save that goes through.
TEST_F(ProfilesManagerTest, AFileNotWrittenIsReportedWithWhyAndTheListIsWrittenAtTheNextSave) {
  using Fault = test::FaultyFileWriter::Fault;
  const struct {
    Fault fault;
    int atCall;
    int error;
    platform::WriteError why;
  } cases[] = {{Fault::ShortDisk, 1, 0, platform::WriteError::DiskFull},
               {Fault::Fail, 0, EACCES, platform::WriteError::NotAllowed},
               {Fault::Fail, 0, EROFS, platform::WriteError::ReadOnly}};
  std::vector<platform::WriteError> told;
  manager.SetRefusalTeller([&](platform::WriteError why) { told.push_back(why); });
  manager.CreateProfile("Ann");
  currentProfile().name = "Ann";
  ASSERT_TRUE(manager.SaveAndTell());
  const std::string annAlone = test::readFile(manager.GetProfilesFileName());
  ASSERT_TRUE(told.empty());

  const std::vector<std::string> made = {"Ann", "Bob", "Cy", "Dee"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto refused = [&](const std::function<bool()>& save) {
      test::FaultyFileWriter writer;
      writer.arm(cases[i].fault, cases[i].atCall);
      writer.setError(cases[i].error);
      platform::ScopedFileWriter scope(writer);
      return !save();
    };
    ASSERT_TRUE(manager.CreateProfile(made[i + 1]));
    currentProfile() = manager.GetProfiles().back();
    EXPECT_TRUE(refused([&] { return manager.SaveAndTell(); }));
    EXPECT_EQ(manager.GetSaveError(), cases[i].why);
    EXPECT_EQ(told, std::vector<platform::WriteError>{cases[i].why});
    EXPECT_TRUE(refused([&] { return manager.Save(); })) << "at exit";
    EXPECT_EQ(told.size(), 1u) << "the save at exit only logs";
    told.clear();
    EXPECT_EQ(test::readFile(manager.GetProfilesFileName()), annAlone);
    EXPECT_EQ(manager.GetProfiles().size(), i + 2) << "the list as the player made it";
  }

  ASSERT_TRUE(manager.SaveAndTell());
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(manager.GetSaveError(), platform::WriteError::None);
  ProfilesManager reloaded;
  reloaded.SetFolders(dir.str(), dir.str() + "saves/");
  reloaded.Load();
  std::vector<std::string> stored;
  for (const Profile& profile : reloaded.GetProfiles())
    stored.push_back(profile.name);
  EXPECT_EQ(stored, made);
  EXPECT_EQ(currentProfile().name, "Dee");
}

TEST_F(ProfilesManagerTest, PathsWithAssignsGoThroughTheFileServer) {
  aFileServer server;
  server.setAssign("profiles", dir.str());
  manager.SetFolders("profiles:", "profiles:saves/");
  manager.CreateProfile("Ann");
  currentProfile().name = "Ann";
  manager.Save();
  EXPECT_TRUE(platform::isFile(dir.str() + "Tessaro_profiles.dat"));

  currentProfile() = Profile();
  manager.Load();
  EXPECT_EQ(manager.GetCurrentIndex(), 0);
  EXPECT_EQ(currentProfile().name, "Ann");
}

} // namespace
