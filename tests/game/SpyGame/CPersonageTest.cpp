// A personage: its behaviour files, the script and task-list grammars, the reactions to the
// player with their marks and counts, the hidden-object draws from the shared pools, and its
// save record.
#include "game/SpyGame/CPersonage.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/PersonagesFixture.h"
#include "kernel/a_rand.h"
#include "support/FileFixture.h"
#include "util/aLocaleServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

namespace {

using test::loneGroups;
using test::namesOf;
using Bytes = std::vector<std::uint8_t>;

// A payload built field by field, as the save writes it.
struct Payload {
  Bytes data;
  // Writes the value least significant byte first: 0x7FFFFFFF becomes FF FF FF 7F. The cast to
  // unsigned comes before the shift so that a negative value gives its two's complement bytes
  // rather than depending on a signed shift.
  Payload& i32(std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    return *this;
  }
  Payload& byte(std::uint8_t value) {
    data.push_back(value);
    return *this;
  }
  // Text goes in as its characters plus a closing zero, with no length in front, so an empty
  // string still costs one byte.
  Payload& str(const std::string& text) {
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
    return *this;
  }
};

// GoogleTest builds a new fixture for each test, so the cast, the files under dir and the log
// start anew every time. Helpers write a behaviour file, load it and look up the records it made.
class CPersonageTest : public test::FileFixture {
protected:
  // The personage's behaviour file in "data:Case/" + folder.
  void writeAi(const std::string& folder, const std::string& name, const std::string& text) {
    // The folder brings its own trailing slash: "Office/" gives Case/Office/Maren.ai, while an
    // empty folder puts the file straight into Case/.
    dir.write("Case/" + folder + name + ".ai", text);
  }
  // Folder and room are separate on purpose: the folder picks the file, the room is the name its
  // records are filed under. That lets a test read a second file, such as the one in Later/, into
  // the Office's records.
  bool read(CPersonage& personage, const std::string& folder, const std::string& room) {
    return personage.LoadRoomAiData("data:Case/" + folder, room);
  }
  // The map's at() throws when the record does not exist, so each lookup through this helper also
  // checks that the record was made; the throw fails the test instead of adding an empty record.
  const CPersonage::CItemInfo& item(CPersonage& personage, const std::string& room, const std::string& name) {
    return personage.GetItemInfos().at(ItemPath(room, name));
  }
  const CPersonage::CRoomInfo& room(CPersonage& personage, const std::string& name) {
    return personage.GetRoomInfos().at(name);
  }
  Bytes save(CPersonage& personage) {
    Bytes bytes;
    SaveWriter out(bytes, 1 << 20);
    personage.SaveSelf(system, out);
    return bytes;
  }
  // Loads the first size bytes (all by default); whether the reader failed.
  bool loadFails(CPersonage& personage, const Bytes& bytes, std::size_t size = SIZE_MAX) {
    // The reader gets a begin and an end pointer. The minimum keeps the end inside the buffer, so
    // the default SIZE_MAX means the whole record, and a size of 3 gives a record cut after three
    // bytes.
    SaveReader in(bytes.data(), bytes.data() + std::min(size, bytes.size()));
    personage.LoadSelf(system, in);
    return in.failed();
  }

  // The cast must stay declared before maren: members are initialised in order of declaration, and
  // the reference below is bound to a personage that the cast hands out.
  test::Personages cast;
  CPersonage& maren = cast.maren();
  SaveLoadSystem system;
};

// Three files are read in turn into one personage, and nearly every key is then checked through
// the getter that serves it. The sections carry errors on purpose, so that the log can be compared
// with what was kept in spite of them.
TEST_F(CPersonageTest, BehaviourFilesFillTheRecordsSectionBySection) {
  writeAi("Office/", "Maren",
          "[INVESTIGATION]\nInvTask=notepad\nMustPickItems=LETTER\n"
          "[ROOM]\nFirstEnter=office_first\nEnterToRoom=office_again\nRoomTask=office_task\n"
          "ISpyItemsCount=3\nISpyDiffLevel=9\nShuffleTasks=1\nISpyTaskRender=0\n"
          "[DOOR]\nAbout=door_about\nUseTo=ONESELF, Hall:HOOK\n"
          "[KEY]\nUseTo=Desk:DRAWER_LOCKED Desk:BOX\nSuccessApply=key_fits\nBadUse=key_wrong\n"
          "AddScoreOnPick=5\nAddScoreOnApplyItem=20\nCursorBigItem=BIG_KEY\nHideCursorInRoom=1\n"
          "ChangeItemInfoAtUse=#Desk:$DRAWER_LOCKED:About:drawer_open\nChangeStateAtUse=@Brynn:Open:1,Closed\n"
          "[CUP]\nAbout=cup_first\nClickUse=cup_click\n"
          "[CARD]\nUseTo=NONE\n"
          "[about]\nabout=lower case keys are not keys\n");
  writeAi("", "Maren", "[INVESTIGATION]\nMustClickItems=PHOTO\n[BOX]\nAbout=box_about\n");
  // This file is read last and under the room name Office, so its CUP section meets the one that
  // Office/Maren.ai has already filled.
  writeAi("Later/", "Maren", "[CUP]\nAbout=cup_later\n");

  ASSERT_TRUE(read(maren, "Office/", "Office"));
  ASSERT_TRUE(read(maren, "", "Case"));
  ASSERT_TRUE(read(maren, "Later/", "Office"));
  EXPECT_TRUE(log.contains("CPersonage::LoadRoomAiData(). Error in expression: ONESELF, Hall:HOOK"));
  EXPECT_TRUE(log.contains("CPersonage::ChangeState(). [Maren] Not found type in script 'Closed'"));
  EXPECT_TRUE(log.contains("CPersonage::LoadRoomAiData(). 'data:Case/Office/Maren.ai' [about]: key 'about' is not "
                           "one a behaviour file gives: ignored"));
  // The exact count matters as much as the three texts: it shows that the other sections, among
  // them CARD with its NONE and KEY with two targets split by a space, are read without complaint.
  EXPECT_EQ(log.lines().size(), 3u) << log.raw();
  EXPECT_EQ(item(maren, "Office", "DOOR").about, "") << "current texts wait for the reset";
  // Loading fills only the definitions; Reset carries them into the current state that the getters
  // report. Checks of current texts therefore have to come after this call.
  maren.Reset();

  // INVESTIGATION of every file adds to one notepad.
  EXPECT_EQ(maren.GetInvTask(), "notepad");
  // The tasks stand in the order the files were read: LETTER from the Office file, then PHOTO from
  // the one in Case/.
  EXPECT_EQ(namesOf(maren.GetInvestigationInfo().tasks), (std::vector<std::string>{"LETTER", "PHOTO"}));
  EXPECT_EQ(maren.GetInvestigationInfo().tasks[1].items[0].kind, CFindItem::kClick);

  const CPersonage::CRoomInfo& office = room(maren, "Office");
  EXPECT_EQ(office.firstEnter, "office_first");
  EXPECT_EQ(office.enterToRoom, "office_again");
  EXPECT_EQ(office.roomTask, "office_task");
  EXPECT_EQ(office.iSpyItemsCount, 3u);
  // The file asks for 9, and the difficulty stops at 5.
  EXPECT_EQ(office.iSpyDiffLevel, 5) << "capped";
  EXPECT_TRUE(office.shuffleTasks);
  EXPECT_FALSE(maren.GetISpyTaskRender("Office"));
  EXPECT_TRUE(maren.GetISpyTaskRender("Hall")) << "no record";

  // ONESELF first: used by clicking, the second entry logged and kept.
  const ItemPath door("Office", "DOOR");
  // DOOR lists ONESELF first and Hall:HOOK second. The first entry decides: the door counts as
  // used by clicking and not as an item needed elsewhere, although the second target stays in the
  // list.
  EXPECT_TRUE(maren.IsItemUseToOneself(door));
  EXPECT_FALSE(maren.IsItemNeeded(door));
  EXPECT_EQ(item(maren, "Office", "DOOR").useTo.size(), 2u);
  EXPECT_TRUE(maren.IsItemUseToNone(ItemPath("Office", "CARD")));
  EXPECT_FALSE(maren.IsItemUseToNone(door));
  EXPECT_FALSE(maren.IsItemUseToOneself(ItemPath("Office", "CARD")));

  const ItemPath key("Office", "KEY");
  EXPECT_EQ(item(maren, "Office", "KEY").about, "") << "no About of the section before";
  EXPECT_TRUE(maren.CanApplyItemTo("KEY", ItemPath("Desk", "BOX")));
  // The room is part of the match. KEY fits Desk:BOX, so an item of the same name in the Office is
  // refused.
  EXPECT_FALSE(maren.CanApplyItemTo("KEY", ItemPath("Office", "BOX")));
  EXPECT_TRUE(maren.IsItemNeeded(key));
  EXPECT_EQ(maren.GetSuccessApplyText("Office:KEY"), "key_fits");
  EXPECT_EQ(maren.GetBadUseText(key), "key_wrong");
  EXPECT_EQ(maren.GetAddScoreOnPick(key), 5);
  EXPECT_EQ(maren.GetAddScoreOnApplyItem(key), 20);
  EXPECT_EQ(maren.GetCursorBigItem(key), ItemPath("", "BIG_KEY"));
  EXPECT_TRUE(maren.GetHideCursorInRoom(key));
  ASSERT_EQ(item(maren, "Office", "KEY").scriptsAtUse.size(), 1u);
  EXPECT_EQ(item(maren, "Office", "KEY").scriptsAtUse[0].path, ItemPath("Desk", "DRAWER_LOCKED"));
  // The script "@Brynn:Open:1,Closed" splits at the comma into two entries. "Closed" has no type
  // and is logged, yet it is still kept as an entry.
  EXPECT_EQ(item(maren, "Office", "KEY").stateChanges.size(), 2u);

  // The later file's section replaces the whole record.
  EXPECT_EQ(item(maren, "Office", "CUP").about, "cup_later");
  // The later CUP section gives only About, so the earlier cup_click is gone: a section is
  // replaced as a whole, not merged key by key.
  EXPECT_EQ(maren.GetClickUseText(ItemPath("Office", "CUP")), "");
  // Item sections of the investigation's own file belong to the investigation's name.
  EXPECT_EQ(item(maren, "Case", "BOX").about, "box_about");
  // The section [about] makes an item record of that name even though its only key was ignored.
  EXPECT_EQ(maren.GetItemInfos().count(ItemPath("Office", "about")), 1u) << "section names are exact";
}

// A behaviour file cut short, or a key misspelt or put in the wrong section, would leave the
// personage without tasks or words ("Everything on my list is found" at once): keys their
// section does not read and ROOM texts that the room's texts lack are named with the file and
// the section.
TEST_F(CPersonageTest, AFileCutShortOrAKeyItsSectionDoesNotReadIsNamedWithTheFile) {
  // ROOM texts are compared with the texts registered here for the room. Tests that build no
  // locale server, such as EnterTextsFollowTheVisits, load ROOM texts without any such line in the
  // log.
  aLocaleServer texts;
  // The text file starts with a UTF-8 byte order mark, which must not become part of the first
  // name, or office_first would be reported in every case below that uses it.
  dir.write("office.txt", "\xEF\xBB\xBFoffice_first = \"Hello\"\noffice_task = \"Find\"\n");
  texts.addFile("data:office.txt", "Office");
  // The head ends inside the ROOM section, so whatever a case appends is read as further ROOM
  // lines.
  const std::string head = "[INVESTIGATION]\nInvTask=notepad\n[KEY]\nAbout=key_about\n[ROOM]\nFirstEnter=office_first\n";
  const std::string at = "CPersonage::LoadRoomAiData(). 'data:Case/Office/Maren.ai' ";
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // The first case is whole and must log nothing. The second is cut inside a value, the third
  // inside a key, and the fourth has one wrong line in each of its three sections.
  const Case kCases[] = {
      {head + "RoomTask=office_task\nMustPickItems=KEY\n", {}},
      {head + "RoomTask=office_tas", {at + "[ROOM]: RoomTask 'office_tas' is no text of 'Office'"}},
      {head + "RoomTask=office_task\nMustPick", {at + "[ROOM]: key 'MustPick' is not one a behaviour file gives: ignored"}},
      {"[INVESTIGATION]\nRoomTask=office_task\n[KEY]\nAbuot=key_about\n[ROOM]\nEnterToRoom=office_again\n",
       {at + "[INVESTIGATION]: key 'RoomTask' is not one a behaviour file gives: ignored",
        at + "[KEY]: key 'Abuot' is not one a behaviour file gives: ignored",
        at + "[ROOM]: EnterToRoom 'office_again' is no text of 'Office'"}},
  };
  for (const Case& c : kCases) {
    writeAi("Office/", "Maren", c.text);
    log.clear();
    // A new personage for each case keeps records of the previous text from hiding a key that this
    // text lacks.
    CPersonage personage("Maren");
    ASSERT_TRUE(read(personage, "Office/", "Office"));
    // The whole log is compared, so the lines must come in the order of the sections in the file
    // and nothing more may be logged.
    EXPECT_EQ(log.lines(), c.lines) << c.text;
  }
}

TEST_F(CPersonageTest, NoFileOrNoNameReadsNothingSilently) {
  EXPECT_FALSE(read(maren, "Office/", "Office"));
  CPersonage nameless("");
  // With an empty name the path comes out as Case/Office/.ai. The file really exists there, so the
  // refusal below comes from the empty name and not from a failed search for the file.
  writeAi("Office/", "", "[ROOM]\nRoomTask=x\n");
  EXPECT_FALSE(read(nameless, "Office/", "Office"));
  EXPECT_TRUE(nameless.GetRoomInfos().empty());
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// A behaviour file with no section (emptied, or only comments or lines before any section)
// says nothing of the room: it is named, and the room's search is not finished by entering
// it, as it would be by a file whose ROOM section asks for nothing.
TEST_F(CPersonageTest, AFileWithoutSectionsIsNamedAndFinishesNoSearch) {
  const std::string named = "CPersonage::LoadRoomAiData(). 'data:Case/Park/Maren.ai' holds no section: nothing is "
                            "read, and no task of room 'Park' counts as done";
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // The second text has a byte order mark, comments and blank lines but no section. The third has
  // two lines before any section: each is reported by the options file, the repeat is logged as "1
  // more time", and the line naming the file follows.
  const Case kCases[] = {
      {"", {named}},
      {"\xEF\xBB\xBF; Maren in the park\n\n   ; the scraps come later\n", {named}},
      {"MustPickItems=SCRAP_1\nAbout=scrap\n",
       {"aOptionsFile. Incorrect file: data:Case/Park/Maren.ai",
        "aOptionsFile. Incorrect file: data:Case/Park/Maren.ai (1 more time)", named}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    writeAi("Park/", "Maren", c.text);
    // A new cast for each text, because a room marked by one load would otherwise still be marked
    // in the next case.
    test::Personages fresh;
    CPersonage& personage = fresh.maren();
    log.clear();
    EXPECT_FALSE(read(personage, "Park/", "Park"));
    EXPECT_EQ(log.lines(), c.lines) << log.raw();
    personage.Reset();
    // The room is entered before it is asked about: entering makes a room record with empty task
    // lists, which by itself would count as done.
    personage.EnterToRoom("Park");
    EXPECT_FALSE(personage.IsRoomTaskDone("Park"));
    EXPECT_FALSE(personage.IsRoomISpyTaskDone("Park"));
    EXPECT_TRUE(personage.IsRoomTaskDone("Office")) << "other rooms answer as ever (logged)";
  }

  // The same room with a ROOM section that lists no items shows the other side: maren has a real
  // record here, and its empty lists do count as finished.
  writeAi("Park/", "Maren", "[ROOM]\nRoomTask=park_task\n");
  ASSERT_TRUE(read(maren, "Park/", "Park"));
  maren.Reset();
  maren.EnterToRoom("Park");
  EXPECT_TRUE(maren.IsRoomTaskDone("Park")) << "a room that asks for nothing is done";
  EXPECT_TRUE(maren.IsRoomISpyTaskDone("Park"));
}

// A behaviour file that stands there but cannot be read (a folder, a link that leads nowhere)
// is not taken for a missing one: it is named, and the room's search is not finished by
// entering it. (A file this account may not open is the same to the loader; a test run as
// root would read it.)
TEST_F(CPersonageTest, AFileThatCannotBeReadIsNamedAndFinishesNoSearch) {
  // The disk path of the file that the loader knows as data:Case/Park/Maren.ai; each case puts
  // something there that is not a readable file.
  const std::string file = dir.str() + "Case/Park/Maren.ai";
  // Each case holds a plain function pointer, which the lambdas can turn into because they capture
  // nothing; the path therefore has to be passed in.
  const struct {
    const char* name;
    void (*make)(const std::string& file);
    const char* why;
  } kCases[] = {
      {"a folder", [](const std::string& at) { std::filesystem::create_directories(at + "/inside"); }, "it is a folder"},
      {"a dangling link",
       [](const std::string& at) {
         // The Case folder has just been removed, and a link cannot be created in a folder that
         // does not exist, so the parents are made first.
         std::filesystem::create_directories(std::filesystem::path(at).parent_path());
         std::filesystem::create_symlink(at + ".gone", at);
       },
       "it is a link that leads nowhere"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left: the folder made at this very path would stop the link from
    // being created.
    std::filesystem::remove_all(dir.str() + "Case");
    c.make(file);
    test::Personages fresh;
    CPersonage& personage = fresh.maren();
    log.clear();
    EXPECT_FALSE(read(personage, "Park/", "Park"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"CPersonage::LoadRoomAiData(). 'data:Case/Park/Maren.ai' "
                                                    "cannot be read (" +
                                                    std::string(c.why) + ")"});
    personage.Reset();
    personage.EnterToRoom("Park");
    EXPECT_FALSE(personage.IsRoomTaskDone("Park"));
    EXPECT_FALSE(personage.IsRoomISpyTaskDone("Park"));
  }
}

// Each token is parsed alone and the parts are compared. A leading "@" gives the personage, "#"
// the room and "$" the item, each running to the next colon; of the rest, the text before the
// first colon is the type and all after it the value.
TEST_F(CPersonageTest, ItemScriptTokens) {
  struct Case {
    const char* token;
    const char* personage;
    const char* room;
    const char* item;
    const char* type;
    const char* value;
    bool typed;
  };
  // In the first row "@ALL:" gives the personage, "$drawer:" the item, About the type and
  // drawer_empty the value. In the second the value CLS is stored as empty text. In the fourth
  // only the first colon splits, so the value keeps Desk:DRAWER whole.
  const Case cases[] = {
      {"@ALL:$drawer:About:drawer_empty", "ALL", "", "drawer", "About", "drawer_empty", true},
      {"#kitchen:$cup??:ClickUse:CLS", "", "kitchen", "cup??", "ClickUse", "", true},
      {"$ROOM:RoomTask:task_2", "", "", "ROOM", "RoomTask", "task_2", true},
      {"UseTo:Desk:DRAWER", "", "", "", "UseTo", "Desk:DRAWER", true},
      // The markers keep their order: a "#" after the "$" ends the item search.
      {"$cup#x:About:v", "", "x", "", "About", "v", true},
      {"drawer_empty", "", "", "", "", "drawer_empty", false},
      // A marker without a colon takes the rest and sends the search back to the start.
      {"@Brynn", "Brynn", "", "", "", "@Brynn", false},
  };
  for (const Case& c : cases) {
    std::vector<ItemScriptEntry> entries;
    // The log is emptied for each token, or an error from an earlier one could satisfy the check
    // below.
    log.clear();
    maren.ParseKey_ChangeItemInfo(c.token, entries);
    // A token without a type still yields its entry; the log line is the only sign that it could
    // not be read in full.
    ASSERT_EQ(entries.size(), 1u) << c.token;
    EXPECT_EQ(entries[0].personage, c.personage) << c.token;
    EXPECT_EQ(entries[0].path, ItemPath(c.room, c.item)) << c.token;
    EXPECT_EQ(entries[0].type, c.type) << c.token;
    EXPECT_EQ(entries[0].value, c.value) << c.token;
    // Compares two truth values, so it covers both sides: the line must be there for an untyped
    // token and must not be there for a typed one.
    EXPECT_EQ(log.contains("CPersonage::ParseKey_ChangeItemInfo(). [Maren] Not found type in script '" +
                           std::string(c.token) + "'"),
              !c.typed)
        << c.token;
  }
  std::vector<ItemScriptEntry> entries;
  maren.ParseKey_ChangeItemInfo(" About:a,, ClickUse:b ", entries);
  EXPECT_EQ(entries.size(), 2u) << "split at commas and spaces, empty tokens dropped";

  std::vector<StateChangeEntry> changes;
  // The same marker grammar with a space as separator: two tokens give two entries.
  maren.ChangeState("@Brynn:Open:1 Shut:0", changes);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].personage, "Brynn");
  EXPECT_EQ(changes[0].type, "Open");
  EXPECT_EQ(changes[0].value, "1");
  EXPECT_EQ(changes[1].type, "Shut");
}

TEST_F(CPersonageTest, ScriptsReachTheNamedPersonagesPatternsAndTheRoom) {
  CPersonage& brynn = cast.brynn();
  // The current room and the focused item stand in for what a script leaves out, so both are set
  // before any script runs.
  maren.EnterToRoom("Office");
  maren.SetFocusedItem("LETTER");
  // ChangeItemInfo makes the record when there is none, so these cups exist without a behaviour
  // file.
  for (const char* name : {"cup12", "cupAB", "cup1"})
    maren.ChangeItemInfo(ItemPath("kitchen", name), "ClickUse", "full");
  maren.ChangeItemInfo(ItemPath("hall", "cup12"), "ClickUse", "full");

  std::vector<ItemScriptEntry> scripts;
  maren.ParseKey_ChangeItemInfo("@ALL:$drawer:About:drawer_empty #kitchen:$cup??:ClickUse:CLS "
                                "$ROOM:RoomTask:task_2 $ROOM:ISpyTaskRender:0 UseTo:Desk:DRAWER "
                                "Unknown:x @Nobody:About:x",
                                scripts);
  maren.ApplyItemScripts(scripts);

  // The script names no room, so it lands in the Office, the current room of the personage that
  // runs it. Brynn gets the change there too, although she has not entered any room.
  for (CPersonage* personage : {&maren, &brynn})
    EXPECT_EQ(item(*personage, "Office", "drawer").about, "drawer_empty") << personage->GetName();
  EXPECT_EQ(maren.GetClickUseText(ItemPath("kitchen", "cup12")), "");
  EXPECT_EQ(maren.GetClickUseText(ItemPath("kitchen", "cupAB")), "");
  EXPECT_EQ(maren.GetClickUseText(ItemPath("kitchen", "cup1")), "full") << "one character short";
  EXPECT_EQ(maren.GetClickUseText(ItemPath("hall", "cup12")), "full") << "another room";
  EXPECT_EQ(maren.GetCurrentRoomTask(), "task_2");
  EXPECT_FALSE(maren.GetISpyTaskRender("Office"));
  // "UseTo:Desk:DRAWER" carries no marker at all, so it changes the focused LETTER in the current
  // room, and its value is read as a room and an item.
  EXPECT_EQ(item(maren, "Office", "LETTER").useTo, std::vector<ItemPath>{ItemPath("Desk", "DRAWER")});
  EXPECT_TRUE(log.contains("CPersonage::ApplyItemScripts(). [Maren] Not found dest item 'LETTER' for personage 'Nobody'"));
  EXPECT_EQ(brynn.GetItemInfos().size(), 1u) << "only the ALL script reached Brynn";

  // An empty value empties the list; it does not leave one entry with an empty path.
  maren.ChangeItemInfo(ItemPath("Office", "LETTER"), "UseTo", "");
  EXPECT_TRUE(item(maren, "Office", "LETTER").useTo.empty());

  // A personage gone is out of reach of "ALL".
  const auto all = CPersonage::GetAllPersonages();
  {
    // The constructor adds the personage to the shared list and the destructor takes it out again.
    // The braces end its life before the list is compared.
    CPersonage passing("Kell");
    EXPECT_EQ(CPersonage::GetAllPersonages().size(), all.size() + 1);
  }
  EXPECT_EQ(CPersonage::GetAllPersonages(), all);
}

// The same token grammar is read into a room's list and into the notepad. "*" hides a task at
// first, and "name[n]" makes a group of n entries numbered from 1.
TEST_F(CPersonageTest, TaskListTokens) {
  writeAi("Office/", "Maren",
          "[ROOM]\nMustPickItems=key,*safe[3],[2],note[0]\n"
          "[INVESTIGATION]\nMustUseItems=key,*safe[2],huge[40000],none[x],vast[99999999999999999999]\n");
  ASSERT_TRUE(read(maren, "Office/", "Office"));
  // A count of 40000 is refused, and so is one that does not fit in 64 bits. Neither leaves a
  // group behind.
  EXPECT_TRUE(log.contains("CPersonage::LoadRoomAiData(). Error in expression: huge[40000]"));
  EXPECT_TRUE(log.contains("CPersonage::LoadRoomAiData(). Error in expression: vast[99999999999999999999]"));

  const auto& roomTasks = room(maren, "Office").initialTasks;
  // Four tokens give three groups: note[0] has no entries and is dropped.
  ASSERT_EQ(roomTasks.size(), 3u);
  EXPECT_EQ(roomTasks[0].name, "key");
  EXPECT_TRUE(roomTasks[0].items.empty()) << "resolved against the room's items later";
  EXPECT_EQ(roomTasks[1].name, "safe");
  EXPECT_FALSE(roomTasks[1].initialVisible);
  ASSERT_EQ(roomTasks[1].items.size(), 3u);
  // "*safe[3]" becomes safe_1, safe_2 and safe_3. With no name before the bracket, "[2]" gives _1
  // and _2 in a group whose name is empty.
  EXPECT_EQ(roomTasks[1].items[2].name, "safe_3");
  EXPECT_EQ(roomTasks[2].name, "");
  ASSERT_EQ(roomTasks[2].items.size(), 2u);
  EXPECT_EQ(roomTasks[2].items[0].name, "_1");
  for (const CFindItemsGroup& group : roomTasks) {
    EXPECT_EQ(group.kind, CFindItem::kPick);
    for (const CFindItem& entry : group.items)
      EXPECT_EQ(entry.kind, CFindItem::kPick);
  }

  const auto& notepad = maren.GetInvestigationInfo().tasks;
  // Of five tokens only key and *safe[2] remain; the two oversized counts and none[x] make no
  // group.
  ASSERT_EQ(notepad.size(), 2u);
  EXPECT_EQ(notepad[0].name, "") << "a plain token is an unnamed group of one entry";
  ASSERT_EQ(notepad[0].items.size(), 1u);
  EXPECT_EQ(notepad[0].items[0].name, "key");
  EXPECT_EQ(notepad[0].items[0].kind, CFindItem::kUse);
  EXPECT_EQ(notepad[1].items.size(), 2u);
  EXPECT_FALSE(notepad[1].initialVisible);
}

TEST_F(CPersonageTest, MarksVisitTheNotepadLastToFirstAndTheRoomListsOnlyWithARecord) {
  // The notepad follows the order of the keys: 0 is the apply task for KEY, 1 the pick task for
  // KEY, 2 the click task for PHOTO. The indexes below depend on it.
  writeAi("", "Maren", "[INVESTIGATION]\nMustApplyItems=KEY\nMustPickItems=KEY\nMustClickItems=PHOTO\n");
  ASSERT_TRUE(read(maren, "", "Case"));
  maren.Reset();
  const auto& notepad = maren.GetInvestigationInfo().tasks;

  // The later pick entry only takes the apply flag; the earlier apply task is done.
  maren.MarkItemApplied(ItemPath("Hall", "KEY"));
  // Applying KEY reaches both of its entries. The pick entry notes the use but stays open with a
  // count of 1, because its own kind of action has not happened yet.
  EXPECT_TRUE(notepad[1].items[0].applied);
  EXPECT_EQ(notepad[1].openCount, 1);
  EXPECT_EQ(notepad[0].openCount, 0);
  EXPECT_TRUE(log.contains("CPersonage::GetRoomInfoConst(): Error, personage 'Maren', info for room 'Hall' not exist!"));

  log.clear();
  maren.MarkItemClicked(ItemPath("Hall", "PHOTO"));
  EXPECT_EQ(notepad[2].openCount, 0);
  EXPECT_TRUE(log.lines().empty()) << "a click skips a missing room silently";
  // An empty room means that no room list is looked up, while the notepad still matches by item
  // name alone and closes the pick task.
  maren.MarkItemDone(ItemPath("", "KEY"));
  EXPECT_EQ(notepad[1].openCount, 0);
  EXPECT_TRUE(log.lines().empty()) << "no room named";
}

TEST_F(CPersonageTest, CompletionAndVisibilityByTaskName) {
  // The notepad holds CARD, the hidden NOTE, CARD again and PEN. The repeated name shows which of
  // two equal tasks each call reaches.
  writeAi("", "Maren", "[INVESTIGATION]\nMustPickItems=CARD,*NOTE,CARD,PEN\n");
  ASSERT_TRUE(read(maren, "", "Case"));
  maren.Reset();
  auto& notepad = maren.GetInvestigationInfo().tasks;
  EXPECT_FALSE(notepad[1].visible);

  EXPECT_TRUE(maren.CompleteInvTask("CARD"));
  // A name used twice closes only one task per call, and the later one comes first: index 2 is
  // done while index 0 stays open.
  EXPECT_EQ(notepad[2].openCount, 0) << "the last of the name";
  EXPECT_EQ(notepad[0].openCount, 1);
  EXPECT_FALSE(maren.CompleteInvTask("NOPE"));

  // Showing a task with the last argument true also moves it to the end: NOTE goes from index 1 to
  // 3, and the second CARD and PEN each move up by one.
  maren.SetInvTaskVisible("NOTE", true, true);
  EXPECT_EQ(namesOf(notepad), (std::vector<std::string>{"CARD", "CARD", "PEN", "NOTE"}));
  EXPECT_TRUE(notepad[3].visible);
  maren.SetInvTaskVisible("CARD", false, true);
  // Hiding by name reaches every task of that name, unlike completion, which takes one.
  EXPECT_FALSE(notepad[0].visible || notepad[1].visible);
  EXPECT_EQ(notepad[2].GetName(), "PEN") << "hiding moves nothing";

  maren.SetRoomTaskVisible("Hall", "CARD", false, false);
  EXPECT_TRUE(log.contains("info for room 'Hall' not exist!"));
}

// Texts, marks and counts of each reaction. The Office's KEY opens the Desk's drawer; the
// letter's pick changes Maren's Office entry text and Brynn's words on the letter.
TEST_F(CPersonageTest, ReactionsMarkCountAndRunTheItemsScripts) {
  writeAi("Office/", "Maren",
          "[ROOM]\nFirstEnter=office_first\nEnterToRoom=office_again\n"
          "[DOOR]\nUseTo=ONESELF\nChangeItemInfoAtUse=$ROOM:EnterToRoom:office_door\n"
          "[KEY]\nUseTo=Desk:DRAWER\nBadUse=key_wrong\n"
          "ChangeItemInfoAtUse=#Desk:$DRAWER:About:drawer_open\n");
  writeAi("Desk/", "Maren",
          "[INVESTIGATION]\nMustPickItems=LETTER\nMustApplyItems=KEY\nMustUseItems=DRAWER\n"
          "[DRAWER]\nAbout=drawer_locked\n"
          "[LETTER]\nChangeItemInfoAtPick=#Office:$ROOM:EnterToRoom:office_letter,@Brynn:About:letter_read\n");
  // This KEY is here for its place in the order: Attic sorts before Office, so a search by item
  // name alone finds it first. It has no script, which makes the choice visible.
  writeAi("Attic/", "Maren", "[KEY]\nUseTo=Attic:TRUNK\n");
  ASSERT_TRUE(read(maren, "Office/", "Office"));
  ASSERT_TRUE(read(maren, "Desk/", "Desk"));
  ASSERT_TRUE(read(maren, "Attic/", "Attic"));
  maren.Reset();
  // After the reads the notepad holds the pick of LETTER, the use of KEY on something and the use
  // of DRAWER, at indexes 0, 1 and 2.
  const auto& notepad = maren.GetInvestigationInfo().tasks;

  // Entering the Office now uses up its first visit, so the later return shows the EnterToRoom
  // text, which is the one the scripts change.
  maren.EnterToRoom("Office");
  maren.EnterToRoom("Desk");
  maren.SetFocusedItem("DRAWER");
  EXPECT_EQ(maren.GetThinkAboutFocusedItem(), "drawer_locked");
  EXPECT_EQ(maren.GetItemExamineCount(ItemPath("Desk", "DRAWER")), 1);
  // The refusal text counts as a look at the item that was tried, here the KEY, and not at the
  // focused DRAWER.
  EXPECT_EQ(maren.GetSayAtBadClickUseItem(ItemPath("Office", "KEY")), "key_wrong");
  EXPECT_EQ(maren.GetItemExamineCount(ItemPath("Office", "KEY")), 1);
  EXPECT_EQ(maren.GetThinkAboutItem(ItemPath("", "KEY")), "");
  EXPECT_TRUE(log.contains("CPersonage::GetThinkAboutItem(). Room or item parameter is empty!"));

  // The held KEY applied to the DRAWER: the first KEY in path order is the Attic's, so a
  // second personage without it shows the Office's.
  maren.OnApplyItemToFocusedItem("KEY");
  // One application closes two tasks of different kinds: the held item counts as applied and the
  // focused item as used. The drawer's state goes from 0 to 1 and its examine count from 1 to 2.
  EXPECT_EQ(notepad[1].openCount, 0) << "KEY applied";
  EXPECT_EQ(notepad[2].openCount, 0) << "DRAWER used";
  EXPECT_EQ(maren.GetItemState(ItemPath("Desk", "DRAWER")), 1);
  EXPECT_EQ(maren.GetItemExamineCount(ItemPath("Desk", "DRAWER")), 2);
  EXPECT_EQ(maren.GetItemExamineCount(ItemPath("Office", "KEY")), 1) << "not the Office's KEY";
  EXPECT_EQ(maren.GetThinkAboutFocusedItem(), "drawer_locked") << "the Attic's KEY has no script";
  maren.OnApplyItemToFocusedItem("GHOST");
  EXPECT_TRUE(log.contains("CPersonage::OnApplyItemToFocusedItem(). [Maren] No use given for item 'GHOST' on 'DRAWER'"));

  CPersonage& brynn = cast.brynn();
  writeAi("Office/", "Brynn", "[KEY]\nUseTo=Desk:DRAWER\nChangeItemInfoAtUse=#Desk:$DRAWER:About:drawer_open\n");
  ASSERT_TRUE(read(brynn, "Office/", "Office"));
  // Brynn is reset here, before the letter is picked. A reset after the pick would put her texts
  // back to the definitions and lose the words that the script gives her.
  brynn.Reset();
  brynn.EnterToRoom("Desk");
  brynn.SetFocusedItem("DRAWER");
  brynn.OnApplyItemToFocusedItem("KEY");
  // Her only KEY is the Office's, so this time its script runs and changes the text of
  // Desk:DRAWER, an item her own file never mentions.
  EXPECT_EQ(brynn.GetThinkAboutFocusedItem(), "drawer_open");
  EXPECT_EQ(brynn.GetItemExamineCount(ItemPath("Office", "KEY")), 1);

  // The letter's pick.
  maren.SetFocusedItem("LETTER");
  // The pick closes the LETTER task and runs both scripts of the item: one rewrites Maren's own
  // Office entry text, the other reaches Brynn by name.
  maren.OnPickFocusedItem();
  EXPECT_EQ(notepad[0].openCount, 0);
  EXPECT_EQ(brynn.GetThinkAboutItem(ItemPath("Desk", "LETTER")), "letter_read");
  maren.EnterToRoom("Office");
  EXPECT_EQ(maren.GetEnterRoomText(), "office_letter") << "the second visit";

  // A door used by clicking; anything else is logged.
  maren.OnClickAtFocusedItem(ItemPath("Office", "DOOR"));
  EXPECT_EQ(maren.GetItemState(ItemPath("Office", "DOOR")), 1);
  EXPECT_EQ(maren.GetItemExamineCount(ItemPath("Office", "DOOR")), 1);
  // The door's script names $ROOM without a room, so it changes the current one and replaces the
  // text that the letter set a moment ago.
  EXPECT_EQ(maren.GetEnterRoomText(), "office_door");
  maren.OnClickAtFocusedItem(ItemPath("Office", "KEY"));
  // KEY is meant for Desk:DRAWER and not for ONESELF, so a click on it is refused and its state
  // stays 0.
  EXPECT_EQ(maren.GetItemState(ItemPath("Office", "KEY")), 0);
  EXPECT_TRUE(log.contains("CPersonage::OnClickAtFocusedItem(). [Maren] No use given for item 'Office:KEY'"));
}

TEST_F(CPersonageTest, EnterTextsFollowTheVisits) {
  writeAi("Office/", "Maren", "[ROOM]\nFirstEnter=first\nEnterToRoom=again\n");
  writeAi("Hall/", "Maren", "[ROOM]\nEnterToRoom=hall\n");
  ASSERT_TRUE(read(maren, "Office/", "Office"));
  ASSERT_TRUE(read(maren, "Hall/", "Hall"));
  maren.Reset();
  maren.EnterToRoom("Office");
  EXPECT_EQ(maren.GetEnterRoomText(), "first");
  maren.EnterToRoom("Hall");
  // On a first visit without a FirstEnter text the ordinary EnterToRoom text is used.
  EXPECT_EQ(maren.GetEnterRoomText(), "hall") << "no FirstEnter";
  maren.EnterToRoom("Office");
  EXPECT_EQ(maren.GetEnterRoomText(), "again");
  EXPECT_EQ(maren.GetRoomEnterCount("Office"), 2);
  EXPECT_TRUE(log.lines().empty()) << log.raw();

  maren.EnterToRoom("");
  EXPECT_TRUE(log.contains("CPersonage::EnterToRoom(). Error enter to empty room!"));
  // The empty name is refused before anything changes, so the personage stays in the Office and
  // the visits are not touched.
  EXPECT_EQ(maren.GetCurrentRoom(), "Office");
  EXPECT_EQ(maren.GetRoomEnterCount("Attic"), 0);
  EXPECT_TRUE(log.contains("info for room 'Attic' not exist!"));
}

// --- hidden-object draws from pools the test fills ---

class CPersonageDrawTest : public CPersonageTest {
protected:
  // Maren's Office record with that difficulty.
  void officeRecord(int diffLevel) {
    writeAi("Office/", "Maren", "[ROOM]\nISpyDiffLevel=" + std::to_string(diffLevel) + "\n");
    ASSERT_TRUE(read(maren, "Office/", "Office"));
  }
  // Gives a reference into the manager, so assigning to it replaces the Office's pool, and reading
  // it after a draw shows what is left.
  CPersonagesManager::ISpyPool& pool() { return cast.manager.pools["Office"]; }
  std::vector<std::string> drawn() { return namesOf(room(maren, "Office").iSpyTasks); }
};

TEST_F(CPersonageDrawTest, DifficultyPicksTheLevelsBucketsAndTheNearestFilledLevel) {
  struct Case {
    int diffLevel;
    std::vector<std::string> level0, level1, level2;
    std::uint32_t count;
    std::vector<std::string> expected; // sorted
  };
  // Each row gives a difficulty, the names on levels 0 to 2, how many to draw and what must come
  // out. Apart from the first row, the levels that the difficulty prefers are empty, so the draw
  // has to move to the nearest filled one.
  const Case cases[] = {
      {0, {"A", "B"}, {"C"}, {"D"}, 2, {"A", "B"}},
      {0, {}, {"C", "E"}, {"D"}, 2, {"C", "E"}}, // level 0 empty: level 1 before level 2
      {0, {}, {}, {"D"}, 1, {"D"}},
      {5, {"A"}, {}, {}, 1, {"A"}}, // every level above empty: the one below
      {2, {}, {}, {"D", "E"}, 2, {"D", "E"}},
  };
  for (const Case& c : cases) {
    officeRecord(c.diffLevel);
    // Reset also clears the draws of the row before, which would otherwise be counted among this
    // row's names.
    maren.Reset(); // no rooms manager: the record keeps its definition and draws nothing
    pool() = {{0, loneGroups(c.level0)}, {1, loneGroups(c.level1)}, {2, loneGroups(c.level2)}};
    maren.GenISpyTaskInRoom("Office", c.count, false);
    std::vector<std::string> names = drawn();
    // The order of a draw is random, so only the set of names is compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.expected) << "difficulty " << c.diffLevel;
    EXPECT_EQ(namesOf(room(maren, "Office").tasks), drawn()) << "the room's task list holds them too";
  }
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(CPersonageDrawTest, LevelSharesFollowTheBuckets) {
  struct Case {
    int diffLevel;
    double shares[3];
  };
  // Difficulty 2 draws one part from level 0 and two from level 1; difficulty 5 draws one, two and
  // three parts from the three levels. Of 1200 draws that makes about 400 and 800, or 200, 400 and
  // 600.
  const Case cases[] = {{0, {1, 0, 0}}, {2, {1 / 3., 2 / 3., 0}}, {5, {1 / 6., 2 / 6., 3 / 6.}}};
  constexpr int kDraws = 1200;
  for (const Case& c : cases) {
    officeRecord(c.diffLevel);
    // The fixed seed makes the shares the same in every run. The tolerance of 0.05 is 60 draws of
    // 1200, more than three standard deviations for any of these shares.
    a_srand(42);
    std::vector<std::string> names[3];
    for (int level = 0; level < 3; ++level)
      for (int i = 0; i < kDraws; ++i)
        names[level].push_back("L" + std::to_string(level) + "_" + std::to_string(i));
    // Each level holds as many groups as are drawn in all, so none can run dry and push draws to a
    // neighbour, which would shift the shares.
    pool() = {{0, loneGroups(names[0])}, {1, loneGroups(names[1])}, {2, loneGroups(names[2])}};
    maren.GenISpyTaskInRoom("Office", kDraws, false);
    for (int level = 0; level < 3; ++level) {
      // The share is read from what left the pool: a level with 800 of its 1200 groups remaining
      // gave 400, or one third.
      const double share = static_cast<double>(kDraws - pool()[level].size()) / kDraws;
      EXPECT_NEAR(share, c.shares[level], 0.05) << "difficulty " << c.diffLevel << " level " << level;
    }
  }
}

TEST_F(CPersonageDrawTest, ADryPoolIsRefilledOnceWithoutTheGroupsHeldThenWarns) {
  officeRecord(0);
  maren.Reset();
  pool() = {{0, loneGroups({"A"})}};
  // Puts A among the groups Maren holds; the refill below must then leave it out.
  maren.GenISpyTaskInRoom("Office", 1, true);
  ASSERT_EQ(drawn(), std::vector<std::string>{"A"});

  pool() = {{0, loneGroups({"B"})}};
  // B is closed in the pool on purpose, so that the check of openCount further down proves that a
  // drawn group is opened again.
  pool()[0][0].openCount = 0;
  cast.manager.refills["Office"] = {{0, loneGroups({"A", "B", "C"})}, {1, loneGroups({"B"})}};
  // Three are wanted and the pool has only B. After B the pool is rebuilt once; C is drawn from
  // level 0, and with that level empty the last draw takes the B of level 1.
  maren.GenISpyTaskInRoom("Office", 3, true);
  EXPECT_EQ(cast.manager.rebuilds, 1);
  std::vector<std::string> names = drawn();
  std::sort(names.begin(), names.end());
  // A held, B drawn: the refill loses one A and the first B (level 0); C and level 1's B remain.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "B", "C"}));
  EXPECT_TRUE(log.lines().empty()) << log.raw();
  for (const CFindItemsGroup& group : room(maren, "Office").iSpyTasks)
    EXPECT_EQ(group.openCount, 1) << "drawn copies are reset";

  // Maren now holds A, B, B and C, exactly the groups of the refill, so the rebuilt pool comes out
  // empty. The warning is logged and her four groups stay as they were.
  maren.GenISpyTaskInRoom("Office", 1, true);
  EXPECT_EQ(cast.manager.rebuilds, 2);
  EXPECT_TRUE(log.contains("CPersonage::GenISpyTaskInRoom(). Room: Office. Warning, scarce ISpy items!"));
  EXPECT_EQ(drawn().size(), 4u);

  log.clear();
  pool() = {{0, loneGroups({"D"})}};
  // With refilling switched off a short pool is no error: D is drawn, the other two are left out,
  // and nothing is logged.
  maren.GenISpyTaskInRoom("Office", 3, false);
  EXPECT_EQ(drawn().size(), 5u);
  EXPECT_EQ(cast.manager.rebuilds, 2) << "no refill allowed";
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// Personages drawing one after the other share the pool; the one that finds it dry refills
// it without its own groups, so the other's may come back.
TEST_F(CPersonageDrawTest, DrawnGroupsLeaveTheSharedPool) {
  officeRecord(0);
  writeAi("Office/", "Brynn", "[ROOM]\nISpyDiffLevel=0\n");
  CPersonage& brynn = cast.brynn();
  ASSERT_TRUE(read(brynn, "Office/", "Office"));
  const std::vector<std::string> all{"A", "B", "C", "D", "E"};
  pool() = {{0, loneGroups(all)}};
  cast.manager.refills["Office"] = pool();
  maren.GenISpyTaskInRoom("Office", 3, true);
  // Maren took three of five. Brynn takes the two left, finds the pool dry and has it rebuilt
  // without her own two, which leaves only Maren's three to draw from, so her third group is one
  // of those.
  brynn.GenISpyTaskInRoom("Office", 3, true);
  EXPECT_EQ(cast.manager.rebuilds, 1);

  std::vector<std::string> marens = drawn(), brynns = namesOf(room(brynn, "Office").iSpyTasks);
  ASSERT_EQ(brynns.size(), 3u);
  // The set algorithms below need sorted ranges; the list of all names is already in order.
  std::sort(marens.begin(), marens.end());
  std::sort(brynns.begin(), brynns.end());
  std::vector<std::string> shared, left;
  std::set_intersection(marens.begin(), marens.end(), brynns.begin(), brynns.end(), std::back_inserter(shared));
  std::set_difference(all.begin(), all.end(), marens.begin(), marens.end(), std::back_inserter(left));
  EXPECT_EQ(shared.size(), 1u) << "one of Maren's groups came back in the refill";
  EXPECT_TRUE(std::includes(brynns.begin(), brynns.end(), left.begin(), left.end())) << "the two Maren left";
  // The refill of five loses Brynn's first two when it is built and her third when it is drawn.
  EXPECT_EQ(pool()[0].size(), 2u) << "the refill less Brynn's three";
  EXPECT_TRUE(log.lines().empty()) << log.raw();

  maren.GenISpyTaskInRoom("Attic", 1, true);
  EXPECT_TRUE(log.contains("info for room 'Attic' not exist!"));
}

// --- the record ---

TEST_F(CPersonageTest, RecordBytes) {
  maren.EnterToRoom("Hall");
  maren.SetFocusedItem("CUP");
  maren.ChangeItemInfo(ItemPath("Hall", "CUP"), "About", "a");
  maren.ChangeItemInfo(ItemPath("Hall", "CUP"), "UseTo", "Desk:BOX");
  EXPECT_EQ(maren.GetKey(), "<Personage:Maren");

  Payload expected;
  expected.str("CUP").str("Hall").i32(0);                                  // focus, room, properties
  // A path is written with the item first and the room second, the reverse of its spelling in
  // scripts: Hall:CUP is saved as CUP, Hall, and the target Desk:BOX as BOX, Desk.
  expected.i32(1).str("CUP").str("Hall");                                  // one item record
  expected.i32(0).i32(0).str("a").str("").i32(1).str("BOX").str("Desk");   // state, count, About, ClickUse, UseTo
  expected.str("").str("");                                                // SuccessApply, BadUse
  expected.i32(1).str("Hall").i32(1).str("").str("").str("").byte(1);      // one room record
  expected.i32(0).i32(0);                                                  // its two lists
  expected.i32(0);                                                         // the notepad
  EXPECT_EQ(save(maren), expected.data);
}

TEST_F(CPersonageTest, RecordRoundTripsOntoAResetPersonageAndADamagedOneChangesNothing) {
  const std::string ai = "[INVESTIGATION]\nMustPickItems=LETTER,*PHOTO\n"
                         "[ROOM]\nFirstEnter=first\nMustPickItems=*safe[2]\n"
                         "[KEY]\nAbout=key\nUseTo=Desk:DRAWER\nAddScoreOnPick=7\n";
  writeAi("Office/", "Maren", ai);
  ASSERT_TRUE(read(maren, "Office/", "Office"));
  maren.Reset();
  // The play that follows changes something in each part of the record: focus, room, an item's
  // text and count, a room's setting, a finished task in both lists and a task made visible.
  maren.EnterToRoom("Office");
  maren.SetFocusedItem("KEY");
  maren.GetThinkAboutFocusedItem();
  maren.ChangeItemInfo(ItemPath("Office", "KEY"), "About", "key_changed");
  maren.ChangeRoomInfo("Office", "ISpyTaskRender", "0");
  maren.MarkItemDone(ItemPath("Office", "LETTER"));
  maren.SetInvTaskVisible("PHOTO", true, false);
  maren.MarkItemDone(ItemPath("Office", "safe_2"));
  maren.EnterToRoom("Attic"); // a record made by play, not by the file
  const Bytes saved = save(maren);

  CPersonage other("Maren");
  // The record does not hold everything a file defines, so the loading personage reads the same
  // behaviour file and is reset first. The score of 7 checked below can only come from there.
  ASSERT_TRUE(read(other, "Office/", "Office"));
  other.Reset();
  EXPECT_FALSE(loadFails(other, saved));
  // Saving again and comparing all bytes covers every saved field at once. It comes before the
  // getters below, since asking for an item's text also raises its examine count.
  EXPECT_EQ(save(other), saved);
  EXPECT_EQ(other.GetThinkAboutItem(ItemPath("Office", "KEY")), "key_changed");
  EXPECT_EQ(other.GetAddScoreOnPick(ItemPath("Office", "KEY")), 7) << "from the file";
  EXPECT_TRUE(other.GetInvestigationInfo().tasks[1].visible);
  // Loading restores the current visibility only; the definition still says hidden, so a later
  // reset would hide PHOTO again.
  EXPECT_FALSE(other.GetInvestigationInfo().tasks[1].initialVisible);
  EXPECT_EQ(other.GetRoomEnterCount("Attic"), 1);

  // Every cut, and counts no payload can hold, fail and leave the personage as it was.
  CPersonage fresh("Maren");
  ASSERT_TRUE(read(fresh, "Office/", "Office"));
  fresh.Reset();
  const Bytes before = save(fresh);
  // Tries every length from nothing to one byte short. All failed loads go to the same personage,
  // so a change left by any of them would show in the single comparison at the end.
  for (std::size_t size = 0; size < saved.size(); ++size)
    EXPECT_TRUE(loadFails(fresh, saved, size)) << size;
  auto hugeCountAt = [&saved](std::size_t at) {
    Bytes damaged = saved;
    // Overwrites four bytes in a copy of the record with the largest positive count, FF FF FF 7F,
    // and leaves its length as it was.
    std::copy_n(Payload().i32(0x7FFFFFFF).data.begin(), 4, damaged.begin() + static_cast<std::ptrdiff_t>(at));
    return damaged;
  };
  // The count of items follows the focus, the room and the four bytes of the properties: 4 + 6 + 4
  // = 14. This relies on the focus still being KEY after the Attic was entered.
  const std::size_t itemCountAt = std::string("KEY").size() + 1 + std::string("Attic").size() + 1 + 4;
  const Bytes firstRoom = Payload().str("Attic").data; // the room records follow the item records
  // The search starts at the item count because "Attic" also stands near the front as the current
  // room. Attic sorts before Office, so it heads the room records, and the count of rooms is the
  // four bytes before it.
  const auto roomsAt = static_cast<std::size_t>(
      std::search(saved.begin() + static_cast<std::ptrdiff_t>(itemCountAt), saved.end(), firstRoom.begin(),
                  firstRoom.end()) -
      saved.begin() - 4);
  ASSERT_LT(roomsAt, saved.size());
  EXPECT_TRUE(loadFails(fresh, hugeCountAt(itemCountAt)));
  EXPECT_TRUE(loadFails(fresh, hugeCountAt(roomsAt)));
  // One comparison stands for all the failed loads above: a load has to read the whole record
  // before it changes the personage.
  EXPECT_EQ(save(fresh), before);
}

TEST(ShuffleTasksTest, AFixedSeedGivesAFixedOrder) {
  a_srand(7);
  std::vector<std::string> order{"A", "B", "C", "D", "E"};
  ShuffleTasks(order);
  // The order depends on the generator and on how many numbers the shuffle takes and in which
  // direction, so a change to any of these shows here.
  EXPECT_EQ(order, (std::vector<std::string>{"E", "C", "B", "D", "A"}));

  // A range beyond 15 bits takes a second draw shifted in.
  a_srand(7);
  const std::uint64_t first = static_cast<std::uint64_t>(a_rand());
  const std::uint64_t second = static_cast<std::uint64_t>(a_rand());
  a_srand(7);
  // The result is the raw joined number, not reduced to the range: a first draw of 1 and a second
  // of 5 would give 32768 + 5 = 32773. The caller has to bring it into range.
  EXPECT_EQ(RandomForRange(40000), first << 15 | second);
  a_srand(7);
  // 32767 still fits in 15 bits, so it takes one draw only. The generator is seeded again before
  // each call so that both start from the same first number.
  EXPECT_EQ(RandomForRange(32767), first);
}

} // namespace
