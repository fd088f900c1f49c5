// The profile dialog's flows on a widget tree shaped like the GUI script's.
#include "game/ProfilesManager.h"

#include "gui/Editbox.h"
#include "ovk7/gui/FakeWidgetHost.h"
#include "support/FaultyFileWriter.h"
#include "support/TestSupport.h"
#include "util/aLocaleServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using GUI::Widget;

// Drives ProfilesManager through a hand-built widget tree: events go in through fire and key, and
// the tests read the manager's list, the widgets' state and the file on disk. The constructor must
// finish the tree before CreateDialog, which looks the widgets up by name. The dialog state reads
// 0 when closed, 1 when opened straight on the new-profile panel and 2 when the list is open. The
// current profile is a global record apart from the manager's list, so the fixture resets it at
// both ends, and several tests check when the two are brought together.
class ProfileDialogTest : public ::testing::Test {
protected:
  ProfileDialogTest() {
    currentProfile() = Profile();
    saveFilePrefix() = "Tessaro";
    manager.SetFolders(dir.str(), dir.str());
    // The default player's name comes from this text, which the first-start test expects as
    // "Detective".
    std::ofstream(dir.path() / "texts.txt") << "\xEF\xBB\xBF"
                                            << "default_player \"Detective\"\n";
    texts.loadFile((dir.path() / "texts.txt").string());

    Widget* window = add(&root, "FadeProfileList");
    list = add(window, "profiles_list");
    selection = add(list, "selection");
    for (int i = 0; i < 3; ++i) {
      rows.push_back(add(list, "row"));
      rows.back()->SetTag(1);
      // The rows stand at y 100, 130 and 160, and the selection marker takes the y of the selected
      // row. Tests that check the marker rely on these numbers.
      rows.back()->SetPosition(10, 100 + 30 * i);
    }
    // Its x of 5 differs from the rows' 10, so a test can tell that the marker moves vertically
    // and keeps its own x.
    selection->SetPosition(5, 0);
    Widget* buttons = add(list, "buttons"); // the buttons may lie deeper
    newProfile = add(buttons, "new_profile");
    delProfile = add(buttons, "del_profile");
    close = add(buttons, "close");
    newArea = add(&root, "new_profile_area");
    Widget* create = add(newArea, "create_new_profile");
    ok = add(create, "btn_ok");
    ok->SetTag(1);
    cancel = add(create, "btn_cancel");
    exists = add(create, "profile_exist");
    // Built by hand because add makes plain widgets, and the dialog needs a real edit box here.
    name = new GUI::Editbox("name");
    name->SetOwnedByParent(true);
    create->AddChild(name);
    deleteArea = add(&root, "profile_delete_area");
    Widget* confirm = add(deleteArea, "confirm_profile_delete");
    yes = add(confirm, "btn_yes");
    yes->SetTag(1);
    no = add(confirm, "btn_no");
    deleteName = add(confirm, "name");
    for (Widget* hidden : {window, newArea, deleteArea})
      hidden->SetVisible(false);
    // Has to come last: a widget added later would be reported as not found.
    manager.CreateDialog(&root);
  }
  ~ProfileDialogTest() override {
    currentProfile() = Profile();
    // The prefix is global and goes into save file names, so it must not leak into other tests.
    saveFilePrefix().clear();
  }

  static Widget* add(Widget* parent, const std::string& widgetName) {
    auto* widget = new Widget(widgetName);
    // The parent deletes the widget, so the raw pointers kept in the fixture are valid only as
    // long as root lives.
    widget->SetOwnedByParent(true);
    parent->AddChild(widget);
    return widget;
  }
  static void fire(Widget* widget, const char* event) {
    GUI::WidgetEventArgs args(widget);
    widget->LaunchEvent(event, args);
  }
  void type(const std::u16string& text) { name->SetText(text); }
  // The tests pass 1 for Escape and 28 for Enter.
  void key(std::int32_t code) {
    GUI::KeybEventArgs args;
    args.widget = name;
    args.key = code;
    name->LaunchEvent(Widget::EventKeyDown, args);
  }
  // Expects the list to be open. A name that is refused leaves the new-profile panel open, so the
  // caller then has to cancel it.
  void createProfile(const std::u16string& text) {
    fire(newProfile, Widget::EventClick);
    type(text);
    fire(ok, Widget::EventClick);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const Profile& profile : manager.GetProfiles())
      result.push_back(profile.name);
    return result;
  }
  std::vector<std::u16string> shownRows() const {
    std::vector<std::u16string> result;
    for (Widget* row : rows)
      if (row->IsVisible(true))
        result.push_back(row->GetText());
    return result;
  }
  // Reads the profile file back through a second manager: its list, and with `current` its
  // current profile's name after the list.
  std::vector<std::string> storedNames(bool current = false) {
    ProfilesManager reader;
    reader.SetFolders(dir.str(), dir.str());
    // Load overwrites the global current profile, so it is kept aside and put back. Without that,
    // looking at the file would change the state under test.
    const Profile keep = currentProfile();
    reader.Load();
    std::vector<std::string> result;
    for (const Profile& profile : reader.GetProfiles())
      result.push_back(profile.name);
    if (current)
      result.push_back("current: " + currentProfile().name);
    currentProfile() = keep;
    return result;
  }

  test::TempDir dir;
  test::FakeWidgetHost host;
  aLocaleServer texts;
  Widget root{"__root__"};
  Widget *list, *selection, *newProfile, *delProfile, *close, *newArea, *ok, *cancel, *exists;
  Widget *deleteArea, *yes, *no, *deleteName;
  GUI::Editbox* name;
  std::vector<Widget*> rows;
  // Declared last, so it is destroyed before the widgets it refers to.
  ProfilesManager manager;
};

TEST_F(ProfileDialogTest, FirstStartEscapeCreatesTheDefaultPlayer) {
  // No profile file was read: a save under the new name may be a lost profile's game.
  std::ofstream(manager.GetSaveFileName("Detective")) << "lost game";
  EXPECT_TRUE(manager.OpenDialog(false)) << "with no profile the new-profile panel opens";
  EXPECT_EQ(manager.GetDialogState(), 1);
  EXPECT_TRUE(newArea->IsVisible(true));
  EXPECT_EQ(host.GetFocus(), name);
  EXPECT_FALSE(ok->IsEnabled(true));
  EXPECT_FALSE(manager.OpenDialog(false)) << "already open";

  key(1);
  EXPECT_EQ(manager.GetDialogState(), 0);
  // Escape cannot simply close the panel here, since the game would be left without a profile, so
  // the default one is made.
  EXPECT_EQ(names(), std::vector<std::string>{"Detective"});
  EXPECT_EQ(manager.GetCurrentIndex(), 0);
  EXPECT_EQ(currentProfile().name, "Detective");
  EXPECT_FALSE(newArea->IsVisible(true));
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Detective"});
  EXPECT_EQ(test::readFile(manager.GetSaveFileName("Detective")), "lost game") << "the profile continues it";
  EXPECT_FALSE(std::filesystem::exists(manager.GetSaveFileName("Detective") + ".old"));
  EXPECT_FALSE(manager.OpenDialog(true)) << "a profile exists: not needed";
}

TEST_F(ProfileDialogTest, FirstStartEnterCreatesTheTypedProfileAndCloses) {
  ASSERT_TRUE(manager.OpenDialog(true));
  type(u"   ");
  EXPECT_FALSE(ok->IsEnabled(true));
  // Enter does not go through the disabled button, so the blank name has to be refused on this
  // path as well.
  key(28);
  EXPECT_TRUE(manager.GetProfiles().empty()) << "a blank name is ignored";
  type(u"  Bob ");
  EXPECT_TRUE(ok->IsEnabled(true));
  key(28);
  // The blanks around the typed name are trimmed: "  Bob " is stored as "Bob".
  EXPECT_EQ(names(), std::vector<std::string>{"Bob"});
  EXPECT_EQ(currentProfile().name, "Bob");
  EXPECT_EQ(manager.GetDialogState(), 0);
}

TEST_F(ProfileDialogTest, ListFlowsCreateSelectDeleteAndClose) {
  manager.OpenDialog(true);
  type(u"Ann");
  key(28);
  currentProfile().musicVolume = 0.25f; // changed in the options dialog
  ASSERT_TRUE(manager.OpenDialog(false));
  EXPECT_EQ(manager.GetDialogState(), 2);
  // Opening the dialog copies the current profile record into its list entry. Without that copy,
  // the volume changed outside would be lost on switching profiles.
  EXPECT_EQ(manager.GetProfiles()[0].musicVolume, 0.25f);
  EXPECT_EQ(shownRows(), std::vector<std::u16string>{u"Ann"});
  EXPECT_FALSE(delProfile->IsEnabled(true)) << "the last profile cannot be deleted";

  createProfile(u"Bob");
  // Differs from "Bob" by case alone and still counts as taken.
  createProfile(u"bob");
  EXPECT_TRUE(exists->IsVisible(true));
  EXPECT_TRUE(newArea->IsVisible(true));
  fire(cancel, Widget::EventClick);
  EXPECT_FALSE(newArea->IsVisible(true));
  // With a profile in the list, cancelling goes back to the list instead of closing the dialog.
  EXPECT_EQ(manager.GetDialogState(), 2);
  createProfile(u"Cy");
  EXPECT_EQ(shownRows(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cy"}));
  EXPECT_FALSE(newProfile->IsEnabled(true)) << "no free row";
  EXPECT_TRUE(delProfile->IsEnabled(true));
  // The new profile is selected at index 2, whose row lies at 100 + 30 * 2 = 160.
  EXPECT_EQ(selection->GetRect().y, 160);
  EXPECT_EQ(selection->GetRect().x, 5);

  // Deleting the last row moves to the new last one; the panel names the row's profile.
  fire(delProfile, Widget::EventClick);
  EXPECT_EQ(deleteName->GetText(), u"Cy");
  fire(no, Widget::EventClick);
  EXPECT_EQ(names().size(), 3u);
  EXPECT_FALSE(deleteArea->IsVisible(true));
  fire(delProfile, Widget::EventClick);
  fire(yes, Widget::EventClick);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob"}));
  // Index 2 no longer exists with two profiles left, so it drops to 1 and the marker moves to y
  // 130.
  EXPECT_EQ(manager.GetCurrentIndex(), 1);
  EXPECT_EQ(selection->GetRect().y, 130);
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Ann", "Bob"}));

  // A middle row: the index stays and points at the next profile.
  // The panel names the selected row's profile, the one "yes" deletes, not the current
  // profile record, which follows the selection only at the next refresh.
  createProfile(u"Cy");
  fire(rows[1], Widget::EventMouseDown);
  EXPECT_EQ(currentProfile().name, "Cy");
  fire(delProfile, Widget::EventClick);
  EXPECT_EQ(deleteName->GetText(), u"Bob");
  fire(yes, Widget::EventClick);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Cy"}));
  // Removing Bob at index 1 moves Cy down into that index, so the number stays the same while the
  // profile changes.
  EXPECT_EQ(manager.GetCurrentIndex(), 1);

  fire(rows[0], Widget::EventDoubleClick);
  EXPECT_EQ(manager.GetDialogState(), 0);
  EXPECT_EQ(currentProfile().name, "Ann");
  // Ann's volume, set before the other profiles came and went, has survived in her list entry.
  EXPECT_EQ(currentProfile().musicVolume, 0.25f);
}

// A profile made, chosen (the list closed on it, or a double click) or removed writes the profile
// file at once; when the file cannot be written the player is told (the teller), the list in
// memory stays as she made it, and the next change that can be written writes it whole.
TEST_F(ProfileDialogTest, EveryChangeWritesTheFileAndAFailureIsTold) {
  using Names = std::vector<std::string>;
  int told = 0;
  manager.SetRefusalTeller([&](platform::WriteError why) {
    EXPECT_EQ(why, platform::WriteError::DiskFull);
    ++told;
  });
  manager.OpenDialog(true);
  type(u"Ann");
  key(28);
  manager.OpenDialog(false);
  createProfile(u"Bob");
  ASSERT_EQ(storedNames(true), (Names{"Ann", "Bob", "current: Bob"}));
  // The order matters, as a change starts from the list the previous one left. Cy's creation fails
  // on the full disk, and the next change, choosing Ann, writes Cy along with it. The same goes
  // for the refused choice of Bob, which the removal then stores.
  const struct {
    const char* change;
    bool diskFull;
    std::function<void()> make;
    Names made; // the list in memory afterwards, then its current profile
  } changes[] = {
      {"made", true, [&] { createProfile(u"Cy"); }, {"Ann", "Bob", "Cy", "current: Cy"}},
      {"chosen, the list closed",
       false,
       [&] {
         fire(rows[0], Widget::EventMouseDown);
         fire(close, Widget::EventClick);
       },
       {"Ann", "Bob", "Cy", "current: Ann"}},
      {"chosen by a double click",
       true,
       [&] { fire(rows[1], Widget::EventDoubleClick); },
       {"Ann", "Bob", "Cy", "current: Bob"}},
      {"removed",
       false,
       [&] {
         fire(rows[2], Widget::EventMouseDown);
         fire(delProfile, Widget::EventClick);
         fire(yes, Widget::EventClick);
       },
       {"Ann", "Bob", "current: Bob"}},
      {"chosen by a double click",
       false,
       [&] { fire(rows[0], Widget::EventDoubleClick); },
       {"Ann", "Bob", "current: Ann"}},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    // Needed after the changes that close the dialog; after those that leave it open, the call
    // does nothing.
    manager.OpenDialog(false);
    const std::string before = test::readFile(manager.GetProfilesFileName());
    const int toldBefore = told;
    {
      // The block ends before the file is read back, so the faulty writer covers nothing but the
      // change itself.
      test::FaultyFileWriter writer;
      writer.arm(c.diskFull ? test::FaultyFileWriter::Fault::ShortDisk : test::FaultyFileWriter::Fault::None, 1);
      platform::ScopedFileWriter scope(writer);
      c.make();
    }
    Names made = names();
    // Taken from the manager's index, because the global record follows the selection only at the
    // next refresh.
    made.push_back("current: " + manager.GetProfiles()[static_cast<std::size_t>(manager.GetCurrentIndex())].name);
    EXPECT_EQ(made, c.made);
    // Counted per change, so a failure told twice fails the test just like one not told at all.
    EXPECT_EQ(told - toldBefore, c.diskFull ? 1 : 0);
    if (c.diskFull) {
      EXPECT_EQ(test::readFile(manager.GetProfilesFileName()), before) << "the file keeps what it held";
    } else {
      EXPECT_EQ(storedNames(true), c.made);
    }
  }
}

// A look at the roster that changes nothing writes nothing: on a full disk it is not told as a
// failure, and the exit has nothing to write either. A change made there is written, or told.
TEST_F(ProfileDialogTest, OnlyAChangeIsWrittenALookAtTheRosterWritesNothing) {
  int told = 0;
  manager.SetRefusalTeller([&](platform::WriteError) { ++told; });
  manager.OpenDialog(true);
  type(u"Ann");
  key(28);
  manager.OpenDialog(false);
  createProfile(u"Bob");
  fire(close, Widget::EventClick);
  ASSERT_TRUE(manager.IsFiled());
  test::FaultyFileWriter writer;
  // With the disk full, even a needless write of unchanged data would show up as a failure.
  writer.arm(test::FaultyFileWriter::Fault::ShortDisk, 0);
  platform::ScopedFileWriter scope(writer);
  for (const char* look : {"opened and closed", "the current row chosen again", "a double click on it"}) {
    SCOPED_TRACE(look);
    manager.OpenDialog(false);
    if (std::string(look) == "the current row chosen again")
      fire(rows[1], Widget::EventMouseDown);
    // A double click closes the dialog by itself; the other two looks end with the close button.
    // Row 1 is Bob, who became current when he was created.
    if (std::string(look) == "a double click on it")
      fire(rows[1], Widget::EventDoubleClick);
    else
      fire(close, Widget::EventClick);
    EXPECT_EQ(manager.GetDialogState(), 0);
  }
  EXPECT_TRUE(manager.Save()) << "nothing to write at the exit";
  EXPECT_EQ(told, 0);
  // Stricter than the count above: no write was even tried.
  EXPECT_TRUE(writer.calls().empty());
  // Another profile chosen is a change: the full disk refuses it, and says so once; the roster
  // opened and closed again tries it again, without a word more.
  manager.OpenDialog(false);
  // Choosing Ann in place of Bob is a real change, so the write is attempted and refused, and the
  // manager stays unfiled.
  fire(rows[0], Widget::EventDoubleClick);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(manager.IsFiled());
  manager.OpenDialog(false);
  fire(close, Widget::EventClick);
  EXPECT_EQ(told, 1);
  // The change is still pending, so Save tries to write and reports the failure, unlike the
  // earlier call that had nothing to do.
  EXPECT_FALSE(manager.Save()) << "the exit tries it again";
}

TEST_F(ProfileDialogTest, RowsWithoutAProfileAreNeverSelected) {
  manager.OpenDialog(true);
  type(u"Ann");
  key(28);
  manager.OpenDialog(false);
  // The hidden rows 1 and 2 show no profile: clicking them changes nothing.
  for (Widget* row : {rows[1], rows[2]}) {
    // Events are fired straight at the hidden rows, so being invisible does not protect them: the
    // manager itself must see that no profile belongs to the row.
    fire(row, Widget::EventMouseDown);
    fire(row, Widget::EventDoubleClick);
  }
  EXPECT_EQ(manager.GetCurrentIndex(), 0);
  EXPECT_EQ(manager.GetDialogState(), 2);
  fire(close, Widget::EventClick);
  EXPECT_EQ(manager.GetDialogState(), 0);
  EXPECT_EQ(currentProfile().name, "Ann");
}

// A profile file whose current profile is not in its list: no row is current, and nothing
// reads or writes a row for it.
TEST_F(ProfileDialogTest, WithoutACurrentRowCloseAndDeleteTouchNoRow) {
  // Writes a profile file by hand: the current profile, the count, then the listed ones. The
  // entity name, the version and this order must match what Load reads.
  struct StoredList : SaveLoadEntity {
    StoredList() : SaveLoadEntity("<profiles>") {}
    void LoadSelf(SaveLoadSystem&, SaveReader&) override {}
    void SaveSelf(SaveLoadSystem&, SaveWriter& out) override {
      Profile current;
      current.name = "Zed";
      current.musicVolume = 0.75f;
      current.Write(out);
      // Must equal the number of profiles written below.
      out.writeInt32(2);
      for (const char* listed : {"Ann", "Bob"}) {
        Profile profile;
        profile.name = listed;
        profile.Write(out);
      }
    }
  } stored;
  SaveLoadSystem writer;
  writer.BeginSave(manager.GetProfilesFileName(), ProfilesManager::kFileVersion);
  writer.SaveEntity(stored);
  ASSERT_TRUE(writer.Close());
  manager.Load();
  // Zed is not among Ann and Bob, so there is no index for him and the manager uses -1.
  ASSERT_EQ(manager.GetCurrentIndex(), -1);

  ASSERT_TRUE(manager.OpenDialog(false));
  EXPECT_FALSE(selection->IsVisible(true));
  fire(delProfile, Widget::EventClick);
  EXPECT_FALSE(deleteArea->IsVisible(true));
  // Fired although the panel did not open, to show that confirming without a selected row deletes
  // nothing.
  fire(yes, Widget::EventClick);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob"}));
  fire(close, Widget::EventClick);
  EXPECT_EQ(manager.GetDialogState(), 0);
  // Closing leaves the loaded record alone: Zed stays current with his 0.75 and does not replace a
  // listed profile.
  EXPECT_EQ(currentProfile().name, "Zed");
  EXPECT_EQ(currentProfile().musicVolume, 0.75f);
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(ProfileDialogTest, MoreProfilesThanRowsHideTheSelectionPastTheLastRow) {
  // Created through the manager, because the dialog disables its button once the three rows are
  // full.
  for (const char* profile : {"A", "B", "C", "D"})
    ASSERT_TRUE(manager.CreateProfile(profile));
  ASSERT_EQ(manager.GetCurrentIndex(), 3);
  // Opening copies this record into the current entry, so it must match entry 3 first, or D would
  // be overwritten with the empty record.
  currentProfile() = manager.GetProfiles()[3];
  manager.OpenDialog(false);
  EXPECT_EQ(shownRows(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  EXPECT_FALSE(selection->IsVisible(true));
  EXPECT_FALSE(newProfile->IsEnabled(true));
  // The fourth profile has no row to mark; choosing one that has a row brings the marker back.
  fire(rows[2], Widget::EventMouseDown);
  EXPECT_TRUE(selection->IsVisible(true));
  EXPECT_EQ(manager.GetCurrentIndex(), 2);
}

TEST_F(ProfileDialogTest, DeletingAProfileDeletesItsSave) {
  manager.OpenDialog(true);
  type(u"Ann");
  key(28);
  manager.OpenDialog(false);
  createProfile(u"Bob Lee");
  const std::string save = manager.GetSaveFileName("Bob Lee");
  // The space in the name is written as its hex code between plus signs, so "Bob Lee" becomes
  // "Bob+20+Lee".
  EXPECT_NE(save.find("Tessaro_Bob+20+Lee.save"), std::string::npos);
  std::ofstream(save) << "game";
  // Bob Lee was created last and is therefore the selected row.
  fire(delProfile, Widget::EventClick);
  fire(yes, Widget::EventClick);
  EXPECT_FALSE(std::filesystem::exists(save));
  EXPECT_EQ(names(), std::vector<std::string>{"Ann"});
}

TEST_F(ProfileDialogTest, AMissingWidgetIsLoggedAndTheDialogStillWorks) {
  Widget bare("__root__");
  ProfilesManager partial;
  partial.SetFolders(dir.str(), dir.str());
  // Must exist before CreateDialog, which is the call that logs the missing widgets.
  test::LogCapture log;
  partial.CreateDialog(&bare);
  EXPECT_TRUE(log.contains("ProfilesManager: widget \"FadeProfileList\" not found"));
  EXPECT_TRUE(partial.OpenDialog(true));
  // The state still moves to the new-profile panel, though there is no widget to show for it.
  EXPECT_EQ(partial.GetDialogState(), 1);
}

} // namespace
