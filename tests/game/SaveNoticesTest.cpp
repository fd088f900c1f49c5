// The notices of a player's saved game, as they stand on the disk between runs: each save set
// aside has one beside the file it is kept as, however many were set aside before; a run
// ended between the notice and the move leaves a notice the next start drops, the save still
// in its place; other players' notices are not hers; a deleted profile takes hers along.
#include "game/SaveNotices.h"

#include "game/ProfilesManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class SaveNoticesTest : public ::testing::Test {
protected:
  void SetUp() override { saveFilePrefix() = "Tessaro"; }
  void TearDown() override {
    saveFilePrefix().clear();
    currentProfile() = Profile();
  }
  std::string save(const std::string& name = "Ann") const { return dir.str() + "Tessaro_" + name + ".save"; }
  // Each pending notice as its kind's letter and the name of the file it keeps.
  std::vector<std::string> pending(const std::string& name = "Ann") const {
    std::vector<std::string> said;
    for (const SaveNotices::Notice& notice : SaveNotices::Pending(save(name))) {
      const char kind = notice.kind == SaveNotices::Kind::Unreadable  ? 'U'
                        : notice.kind == SaveNotices::Kind::NotListed ? 'L'
                                                                       : 'N';
      said.push_back(kind + (notice.keptAs.empty() ? std::string() : " " + notice.keptAs.substr(dir.str().size())));
    }
    return said;
  }

  test::TempDir dir;
};

TEST_F(SaveNoticesTest, EverySaveSetAsideIsToldBesideTheFileItIsKeptAsUntilRead) {
  dir.write("Tessaro_Ann.save.old", "an earlier one, kept by hand");
  dir.write("Tessaro_Ann.save", "first");
  const SaveNotices::Notice first = SaveNotices::SetAside(save(), SaveNotices::Kind::Unreadable, "Test", "save file");
  EXPECT_EQ(first.keptAs, save() + ".old2");
  dir.write("Tessaro_Ann.save", "second");
  SaveNotices::SetAside(save(), SaveNotices::Kind::NotListed, "Test", "save file");
  ASSERT_TRUE(SaveNotices::RememberNotSaved(save()));
  EXPECT_EQ(pending(), (std::vector<std::string>{"U Tessaro_Ann.save.old2", "L Tessaro_Ann.save.old3", "N"}));
  EXPECT_EQ(test::readFile(save() + ".old2"), "first");
  EXPECT_EQ(test::readFile(save() + ".old3"), "second");
  EXPECT_FALSE(std::filesystem::exists(save()));
  EXPECT_TRUE(pending("An").empty()) << "another player's";

  SaveNotices::Forget(first);
  SaveNotices::ForgetNotSaved(save());
  EXPECT_EQ(pending(), std::vector<std::string>{"L Tessaro_Ann.save.old3"});
  EXPECT_EQ(test::readFile(save() + ".old2"), "first") << "read, the kept file stays";
}

// A run ended after the notice stood but before the save moved: the notice names no kept file;
// the next start drops it, and finds the save where it was, to be set aside (and told) anew.
TEST_F(SaveNoticesTest, ANoticeWhoseSaveNeverMovedIsDroppedAndTheSaveIsStillThere) {
  dir.write("Tessaro_Ann.save", "unreadable");
  dir.write("Tessaro_Ann.save.old.unread", "");
  EXPECT_TRUE(pending().empty());
  EXPECT_FALSE(std::filesystem::exists(save() + ".old.unread"));
  EXPECT_EQ(test::readFile(save()), "unreadable");
  // Nothing to move: no notice stands.
  std::filesystem::remove(save());
  EXPECT_TRUE(SaveNotices::SetAside(save(), SaveNotices::Kind::Unreadable, "Test", "save file").keptAs.empty());
  EXPECT_TRUE(pending().empty());
}

TEST_F(SaveNoticesTest, ADeletedProfileTakesItsNoticesAlong) {
  ProfilesManager profiles;
  profiles.SetFolders(dir.str(), dir.str());
  ASSERT_TRUE(profiles.CreateProfile("Ann"));
  ASSERT_TRUE(profiles.CreateProfile("Bob"));
  for (const char* name : {"Ann", "Bob"}) {
    dir.write(std::string("Tessaro_") + name + ".save", "unreadable");
    SaveNotices::SetAside(save(name), SaveNotices::Kind::Unreadable, "Test", "save file");
    SaveNotices::RememberNotSaved(save(name));
  }
  ASSERT_EQ(profiles.GetCurrentIndex(), 1);
  profiles.DeleteCurrentProfile();
  EXPECT_TRUE(pending("Bob").empty());
  EXPECT_EQ(pending("Ann").size(), 2u);
}

} // namespace
