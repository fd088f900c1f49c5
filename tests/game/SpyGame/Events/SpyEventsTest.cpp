// The 24 event classes: their names in the event factory, the defaults a section without
// keys hands over, the required keys and the condition-key policies of each variant, the
// SendItemsList transfers, and the JumpToRoom conflict warning.
#include "game/SpyGame/Events/SpyEvents.h"
#include "EventsFixture.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"

#include <gtest/gtest.h>

namespace Key = SpyEvents::Key;

namespace {

using SpyEvents::EChangePersonages;

// Tests here write one section, let a manager of the investigation read it through eventOf, and
// then inspect both the event and the log. The log gathers lines across calls, so a test that
// compares the whole log clears it first or relies on the clear at the end of SetUp.
class SpyEventsTest : public test::EventsFixture {
protected:
  // The one event of a file of one section.
  CSpyEventBase& eventOf(const std::string& text) {
    // Each call adds a manager that the fixture keeps until TearDown, so events returned earlier
    // stay valid while later ones are made.
    CSpyEventsManager& manager = eventsOf(text);
    // The text must hold a section whose class the factory knows, since front() needs an element.
    // ASSERT_EQ cannot be used in a function that returns a reference.
    EXPECT_EQ(manager.GetEvents().size(), 1u) << text;
    return *manager.GetEvents().front();
  }
};

TEST_F(SpyEventsTest, EveryClassIsMadeUnderItsSectionNameAndGivesItBack) {
  // The order matters: entry i is compared with kClasses[i], so a class inserted in the middle of
  // that table must be inserted at the same place here.
  const char* const kNames[] = {"ChangePersonages",    "NpcItemIdent",       "ShowMessage",      "EventForItem",
                                "ChangePersonageInfo", "EventForComics",     "PlayFlash",        "MagicStarsChanger",
                                "AddScore",            "DelFromInventory",   "JumpToRoom",       "SetTaskCompleted",
                                "ChangeVisibleTasks",  "AddISpyToTask",      "SearchFinish",     "LocationFinish",
                                "InvestigationWin",    "InvestigationClose", "PersonagesDialog", "PersonagesPhoneDialog",
                                "ShowIntro",           "PuzzleComplete",     "BackVisible",      "MapVisible"};
  // This stops the test on a different length, because the loop below indexes both arrays with one
  // counter.
  ASSERT_EQ(std::size(kNames), SpyEvents::kClassCount);
  for (std::size_t i = 0; i < SpyEvents::kClassCount; ++i) {
    EXPECT_STREQ(SpyEvents::kClasses[i].name, kNames[i]);
    // The factory hands over a raw pointer that the caller owns; the unique_ptr deletes the event
    // at the end of each pass.
    std::unique_ptr<CSpyEventBase> event(CSpyEventsManager::Create(kNames[i]));
    ASSERT_NE(event, nullptr) << kNames[i];
    EXPECT_EQ(event->GetClassName(), kNames[i]);
  }
  EXPECT_EQ(SpyEvents::EJumpToRoom::GetClassStaticName(), "JumpToRoom");
  EXPECT_EQ(EChangePersonages::GetClassStaticName(), "ChangePersonages");
  EXPECT_EQ(SpyEvents::EMapVisible::GetClassStaticName(), "MapVisible");
  // The names alone would not show that the right C++ type was built. The cast does, and the
  // SendItemsList test depends on that type.
  const std::unique_ptr<CSpyEventBase> changes(CSpyEventsManager::Create("ChangePersonages"));
  EXPECT_NE(dynamic_cast<EChangePersonages*>(changes.get()), nullptr);
  // EventBase is made by the same factory although it is not one of the names listed above.
  std::unique_ptr<CSpyEventBase> base(CSpyEventsManager::Create("EventBase"));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->GetClassName(), "EventBase");
}

TEST_F(SpyEventsTest, ASectionWithoutKeysHandsOverTheDefaultsAndLogsOnlyItsRequiredKeys) {
  struct Case {
    const char* section;
    std::vector<std::string> missingRequired;
  };
  // Keys stand in the order in which they are logged. Condition keys can be required too:
  // ItemInInventory comes before the class keys of NpcItemIdent, and Location is the one required
  // key of SearchFinish.
  const Case kCases[] = {
      {"ChangePersonages", {}},
      {"NpcItemIdent", {"ItemInInventory", "NPC_Image", "TextId", "ShowItem"}},
      {"ShowMessage", {"TextId"}},
      {"ChangePersonageInfo", {"Item", "TypeInfo", "NewInfo"}},
      {"EventForComics", {"ComicsName"}},
      {"PlayFlash", {"FlashFile"}},
      {"MagicStarsChanger", {"Items"}},
      {"AddScore", {"AddScore"}},
      {"DelFromInventory", {"DelItems"}},
      {"JumpToRoom", {"JumpRoomName"}},
      {"SetTaskCompleted", {"TaskItem", "ActionType"}},
      {"AddISpyToTask", {"ISpyCount"}},
      {"SearchFinish", {"Location"}},
      {"PersonagesDialog", {"DialogWithPersonages", "TextIdPrefix"}},
      {"PersonagesPhoneDialog", {"DialogWithPersonages", "TextIdPrefix", "Ringtone"}},
      {"PuzzleComplete", {"Visible"}},
      {"InvestigationClose", {}},
  };
  for (const Case& c : kCases) {
    log.clear();
    eventOf(std::string("[") + c.section + "]\n");
    std::vector<std::string> expected;
    for (const std::string& key : c.missingRequired)
      expected.push_back("Event system: not found required key '" + key + "' in event '" + c.section + "'!");
    // Comparing the whole log also catches extra lines. ShowMessage must give exactly one line,
    // for TextId, while ChangePersonages and InvestigationClose, with empty lists, must log
    // nothing.
    EXPECT_EQ(log.lines(), expected) << c.section;
  }

  // Every flag is false but these two, and ShowIntro's sound names the default one.
  EXPECT_TRUE(eventOf("[ChangePersonages]\n").GetBool(Key::IsGoToMap));
  EXPECT_TRUE(eventOf("[LocationFinish]\n").GetBool(Key::DisableOnMap));
  EXPECT_FALSE(eventOf("[LocationFinish]\n").GetBool(Key::HideOnMap));
  EXPECT_FALSE(eventOf("[SearchFinish]\n").GetBool(Key::IsGoToMap));
  EXPECT_FALSE(eventOf("[InvestigationWin]\n").GetBool(Key::IsGoToMap));
  const CSpyEventBase& intro = eventOf("[ShowIntro]\n");
  EXPECT_EQ(intro.GetString(Key::Sound), "DEFAULT");
  EXPECT_FALSE(intro.GetBool(Key::FadeEnd));
  EXPECT_EQ(intro.GetString(Key::TitleId), "");
  // A missing required key is logged, yet the event is still made and the number reads as 0.
  EXPECT_EQ(eventOf("[AddScore]\n").GetInt(Key::AddScore), 0);
}

TEST_F(SpyEventsTest, ClassKeysAreReadUnderTheirNamesAndOtherClassesKeysAreIgnored) {
  // AddScore and TextId are keys of other classes. They are left out of the event, so HasClassKey
  // is false for AddScore even though the file gives it a value.
  const CSpyEventBase& jump = eventOf("[JumpToRoom]\nJumpRoomName=Desk\nMapDisable=1\nAddScore=10\nTextId=x\n");
  EXPECT_EQ(jump.GetString(Key::JumpRoomName), "Desk");
  EXPECT_TRUE(jump.GetBool(Key::MapDisable));
  EXPECT_FALSE(jump.GetBool(Key::CloseUpMode));
  EXPECT_FALSE(jump.HasClassKey(Key::AddScore));
  EXPECT_TRUE(log.lines().empty()) << "another class's key in the file draws no warning: " << log.raw();

  const CSpyEventBase& dialog =
      eventOf("[PersonagesPhoneDialog]\nDialogWithPersonages=Kell, Maren,Ross\nTextIdPrefix=call_\nRingtone=ring\n");
  // The space after the first comma is dropped and the comma without a space separates just as
  // well, so the names come out bare.
  EXPECT_EQ(dialog.GetList(Key::DialogWithPersonages), (std::vector<std::string>{"Kell", "Maren", "Ross"}));
  EXPECT_EQ(dialog.GetString(Key::Ringtone), "ring");
  const CSpyEventBase& score = eventOf("[MagicStarsChanger]\nItems=A B\nShowStars=7\nAddScore=-3\n");
  EXPECT_EQ(score.GetInt(Key::AddScore), -3);
  EXPECT_EQ(score.GetInt(Key::ShowStars), 1) << "a flag is stored as true";
  const CSpyEventBase& ident = eventOf("[NpcItemIdent]\nItemInInventory=ring\nNPC_Image=a\nTextId=b\nShowItem=c\n");
  EXPECT_EQ(ident.GetItemInInventory(), "ring") << "the identified item";
}

TEST_F(SpyEventsTest, EachPolicyVariantWarnsAboutItsUnusedKeysAndSkipsTheirConditions) {
  struct Case {
    const char* section;
    const char* requiredKeys;
    std::vector<std::string> unused;
  };
  // The second column supplies the class's required keys, because a line about a missing one would
  // upset the line count below. SearchFinish needs none there: its required Location is among the
  // conditions added to every section.
  const Case kCases[] = {
      {"ShowIntro", "", {"NotInCloseUp", "ItemInInventory"}},
      {"BackVisible", "", {"NotInCloseUp", "ItemInInventory"}},
      {"InvestigationWin", "", {"Location", "NotInCloseUp", "Personage"}},
      {"InvestigationClose", "", {"Location", "NotInCloseUp", "Personage"}},
      {"MagicStarsChanger", "Items=A\n", {"Location", "NotInCloseUp", "WaitCloseMessage"}},
      {"SearchFinish", "", {"NotInCloseUp"}},
      {"LocationFinish", "", {}},
      {"AddScore", "AddScore=1\n", {}},
  };
  // All five condition keys are set in each section, so a class must sort out by its own policies
  // which of them to warn about.
  const std::string allConditions = "Location=Nowhere\nNotInCloseUp=1\nWaitCloseMessage=1\n"
                                    "ItemInInventory=ghost\nPersonage=Nobody\n";
  for (const Case& c : kCases) {
    log.clear();
    CSpyEventBase& event = eventOf(std::string("[") + c.section + "]\n" + c.requiredKeys + allConditions);
    for (const std::string& key : c.unused) {
      EXPECT_TRUE(log.contains("Event system: warning, key '" + key + "' in event '" + c.section + "' not used."))
          << c.section << " " << key;
      // The position of a name in kConditionKeyNames is the value of its ConditionKey, so the two
      // must be kept in the same order.
      const auto index = static_cast<CSpyEventBase::ConditionKey>(
          std::find(CSpyEventBase::kConditionKeyNames.begin(), CSpyEventBase::kConditionKeyNames.end(), key) -
          CSpyEventBase::kConditionKeyNames.begin());
      EXPECT_EQ(event.GetPolicy(index), kKeyUnused) << c.section << " " << key;
    }
    // The count proves that the other keys draw no warning. For ShowIntro five conditions are
    // given, two are reported as unused and three stay silent.
    EXPECT_EQ(log.lines().size(), c.unused.size()) << c.section << ": " << log.raw();
  }
  EXPECT_EQ(eventOf("[NpcItemIdent]\n").GetPolicy(CSpyEventBase::kItemInInventory), kKeyRequired);
  EXPECT_EQ(eventOf("[SearchFinish]\n").GetPolicy(CSpyEventBase::kLocation), kKeyRequired);

  // Unused conditions are never tested: the end of the investigation fires in any room and
  // with any personage, and the stars change while a message is shown.
  start();
  // The message must be up before the readiness checks, since WaitCloseMessage matters only while
  // one is shown.
  showMessage();
  EXPECT_TRUE(eventOf("[InvestigationClose]\nLocation=Nowhere\nPersonage=Nobody\n").IsReady());
  EXPECT_TRUE(eventOf("[MagicStarsChanger]\nItems=A\nWaitCloseMessage=1\n").IsReady());
  // This is the control for the line above: under the same open message, a class that does use
  // WaitCloseMessage is held back.
  EXPECT_FALSE(eventOf("[ShowMessage]\nTextId=a\nWaitCloseMessage=1\n").IsReady());
}

TEST_F(SpyEventsTest, SendItemsListBecomesTransfersInOrderAndMalformedEntriesAreSkipped) {
  // A valid entry reads sender:item>receiver, and commas and spaces both separate entries. Of the
  // five here, the second has no sender, the fourth has its colon after the arrow and the fifth
  // has no arrow.
  const CSpyEventBase& event =
      eventOf("[ChangePersonages]\nSendItemsList=Maren:cup>Kell, cup>Kell,Kell:coin>Ross Ross>x:ring Kell:key\n");
  const auto& transfers = dynamic_cast<const EChangePersonages&>(event).GetSendItemsList();
  // The fields are sender, receiver, item, which is not the order of the text: Maren:cup>Kell
  // becomes Maren, Kell, cup. Ross is not in the investigation's PersonagesList, and reading
  // accepts him without a warning.
  EXPECT_EQ(transfers, (std::vector<EChangePersonages::SendItem>{{"Maren", "Kell", "cup"}, {"Kell", "Ross", "coin"}}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"EChangePersonages::ReadFromIniFile(). Error in expression: cup>Kell",
                                                   "EChangePersonages::ReadFromIniFile(). Error in expression: Ross>x:ring",
                                                   "EChangePersonages::ReadFromIniFile(). Error in expression: Kell:key"}));
}

TEST_F(SpyEventsTest, JumpToRoomWarnsOnceWhenTheCloseUpModeMeetsADisabledBackButton) {
  const CSpyEventBase& jump = eventOf("[JumpToRoom]\nJumpRoomName=Desk\nCloseUpMode=1\nBackDisable=1\n");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"SpyEvents::EJumpToRoom::ReadFromIniFile. Warning, parameter "
                                                   "'CloseUpMode' conflict with 'BackDisable'!"}));
  // The warning changes nothing in the event: both flags keep the values from the file.
  EXPECT_TRUE(jump.GetBool(Key::CloseUpMode));
  EXPECT_TRUE(jump.GetBool(Key::BackDisable));
  // Without this the warning of the first section would still be in the log and fail the check
  // below.
  log.clear();
  eventOf("[JumpToRoom]\nJumpRoomName=Desk\nCloseUpMode=1\n");
  EXPECT_TRUE(log.lines().empty());
}

} // namespace
