// The tip events: each personage's help page once per game and before any tip, nothing at all
// with tips off, the cards room's tip, the press on the disabled Hints with and without a
// solve allowed, the UV lamp's and the map puzzle's tips with the items they change, and the
// five-byte record.
#include "game/SpyGame/CTipEvents.h"
#include "Rooms/GlobalRoomsFixture.h"

#include "game/Profile.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CTipManager.h"
#include "game/SpyGame/CTipManager2.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "gui/Widget.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Drives the tip events through a full set of game objects: the tips file and room files are
// written, the rooms are built, and the events are attached to the dialogs and the investigation.
// A test then sets the room, personage or items, calls CheckTips, and reads the outcome from its
// return value, the widgets, the items and the two tip managers. Those managers belong to the
// dialogs, so tip counters carry over between the checks of one test. Help pages come before any
// tip, which is why the tests about tips first use them up with helped().
constexpr const char* kTips = "[General]\nFadeTime = 0.5\nCloseAnywhereTime = 2\n"
                              "[inv_cards]\nTimesPerLevel = 1\n"
                              "[uv_lighter]\nQuarter = 0\n"
                              "[map_puzzle]\nQuarter = 0\n"
                              "[click_disabled_hints]\n"
                              "[click_hints_on_map]\n";

const test::SharedRoomFiles kPlainRoom{"RoomBase", "", "", ""};

class TipEventsTest : public test::GlobalRoomsFixture {
protected:
  // The order matters: the tips file must exist before Init reads it, the room files before
  // buildRooms, and the rooms before the investigation takes its pointer to them. Attach comes
  // when both objects it is given are ready.
  void SetUp() override {
    GlobalRoomsFixture::SetUp();
    dir.write("GameData/tips.ini", kTips);
    tips.Init("gamedata:tips.ini");
    tips2.Init("gamedata:tips.ini");
    // Only the first manager is reset here; the second shows its tips straight after Init.
    tips.ResetCounts(true);
    writeSharedRoom("InvCards", {"InvCards", "", "", ""});
    writeSharedRoom("GlobalMap", {"GlobalMap", "", "", ""});
    writeSharedRoom("Office", {"RoomBase", "@flash {X=300, Y=200, Width=40, Height=20}\n",
                               "[FLASH]\nObject=flash\nIsQuestItem=Inventory\n", ""});
    writeTipRooms();
    buildRooms({"InvCards", "GlobalMap", "Office", "CrimeScene", "PoliceStationNight"});
    investigation.Create(&dialogs, rooms.get(), &personages);
    events.Attach(&dialogs, &investigation);
    at("Office");
    // Drops what the set-up logged, so the later checks for a failed item lookup see only the
    // test's own calls.
    log.clear();
  }
  void TearDown() override {
    // Restored here and not at the end of a test, as TearDown also runs after a failed ASSERT;
    // otherwise the next test could start with tips off.
    currentProfile().showTips = true;
    GlobalRoomsFixture::TearDown();
  }
  // The rooms whose own items ask for a tip.
  virtual void writeTipRooms() {
    writeSharedRoom("CrimeScene", {"RoomBase",
                                   "@show_tips {X=0, Y=0, Width=10, Height=10}\n"
                                   "@show_tips_first {X=20, Y=0, Width=10, Height=10}\n",
                                   "[SHOW_TIPS]\nObject=show_tips\n"
                                   "[SHOW_TIPS_FIRST]\nObject=show_tips_first\nVisible=0\n",
                                   ""});
    // The puzzle starts hidden, so its tip cannot show until a test makes it visible; the trigger
    // is visible from the start.
    writeSharedRoom("PoliceStationNight", {"RoomBase",
                                           "@map_puzzle {X=100, Y=300, Width=60, Height=40}\n"
                                           "@trigger {X=0, Y=0, Width=10, Height=10}\n",
                                           "[#N_MAPPUZZLE]\nObject=map_puzzle\nVisible=0\n"
                                           "[SHOWTIPMAPPUZZLE]\nObject=trigger\n",
                                           ""});
  }
  void at(const std::string& roomName) { investigation.SetCurrentRoom(rooms->GetRoom(roomName)); }
  CSpyItem* item(const std::string& roomName, const std::string& itemName) {
    return rooms->GetItem(roomName, itemName);
  }
  // Both personages have had their help page.
  void helped() {
    // Maren is the one selected at the start, so this call shows her page and the next one
    // Brynn's. A help page takes the place of a tip, so no tip counter moves.
    events.CheckTips(0.f);
    personages.SelectPersonage("Brynn");
    events.CheckTips(0.f);
    personages.SelectPersonage("Maren");
    dialogs.GetDialogHelpPers().Hide();
    panelControl("BlockWidget")->SetVisible(false);
  }
  // A press on the disabled Hints: the panel's result 11 until its next render.
  void pressDisabledHints() {
    // With a count of 0 the press lands on the disabled Hints. The panel's Update then turns the
    // press into its result, and no render may come between this and CheckTips, or the result is
    // gone.
    dialogs.GetGamePanel().SetHintsCount(0);
    pressAt(20, 670);
    dialogs.GetGamePanel().Update(0.01f);
    releaseButton();
    ASSERT_EQ(dialogs.GetGamePanel().GetState(), CDialogSpyGamePanel::kResultHintDisabled);
  }
  std::string shownTip() const { return tips.GetShownTip() ? tips.GetShownTip()->name : std::string(); }
  std::map<std::string, int> remaining() const {
    std::map<std::string, int> counts;
    for (const auto& [name, record] : tips.GetTips())
      counts[name] = record.remaining;
    return counts;
  }
  std::vector<std::uint8_t> record(CTipEvents& from) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 64);
    from.SaveSelf(saves, out);
    return bytes;
  }

  CTipManager& tips = dialogs.GetTipManager();
  CTipManager2& tips2 = dialogs.GetTipManager2();
  CInvestigation investigation;
  CTipEvents events;
  SaveLoadSystem saves;
};

TEST_F(TipEventsTest, EachPersonagesHelpPageShowsOncePerGameBeforeAnyTip) {
  at("InvCards");
  const auto before = remaining();
  EXPECT_TRUE(events.CheckTips(0.f));
  EXPECT_TRUE(widget("PersonagesHelp")->IsVisible());
  EXPECT_TRUE(widget("MarenBox")->IsVisible());
  EXPECT_TRUE(panelControl("BlockWidget")->IsVisible());
  EXPECT_TRUE(events.IsHelpShown(0));
  EXPECT_EQ(events.GetLastBalloon(), CTipEvents::kToolTip);
  EXPECT_EQ(remaining(), before) << "no tip was tried";

  // Moved to a room without a tip of its own, so a true result from here on can only mean a help
  // page.
  at("Office");
  dialogs.GetDialogHelpPers().Hide();
  EXPECT_FALSE(events.CheckTips(0.f)) << "Maren has had hers";
  personages.SelectPersonage("Brynn");
  EXPECT_TRUE(events.CheckTips(0.f));
  EXPECT_TRUE(widget("BrynnBox")->IsVisible());
  EXPECT_FALSE(widget("MarenBox")->IsVisible());
  EXPECT_TRUE(events.IsHelpShown(3));
  personages.SelectPersonage("Maren");
  EXPECT_FALSE(events.CheckTips(0.f));

  events.Clear(); // a new game
  EXPECT_TRUE(events.CheckTips(0.f));
  EXPECT_TRUE(widget("MarenBox")->IsVisible());
}

TEST_F(TipEventsTest, WithTipsOffOrUnattachedNothingShowsAndNoCounterMoves) {
  at("InvCards");
  const auto before = remaining();
  currentProfile().showTips = false;
  EXPECT_FALSE(events.CheckTips(0.f));
  EXPECT_FALSE(widget("PersonagesHelp")->IsVisible());
  EXPECT_FALSE(events.IsHelpShown(0));
  EXPECT_EQ(remaining(), before);

  currentProfile().showTips = true;
  CTipEvents unattached;
  EXPECT_FALSE(unattached.CheckTips(0.f));
  EXPECT_FALSE(unattached.IsAttached());
  EXPECT_FALSE(widget("PersonagesHelp")->IsVisible());
}

TEST_F(TipEventsTest, TheCardsRoomShowsItsTipInTheFirstBalloon) {
  helped();
  at("InvCards");
  EXPECT_TRUE(events.CheckTips(0.f));
  EXPECT_EQ(shownTip(), "inv_cards");
  EXPECT_EQ(events.GetLastBalloon(), CTipEvents::kToolTip);
  // Hidden first, so that the refusal comes from the counter: the one showing took it from 1 to 0.
  tips.HideTip();
  EXPECT_FALSE(events.CheckTips(0.f)) << "TimesPerLevel 1";
}

TEST_F(TipEventsTest, APressOnTheDisabledHintsExplainsWhy) {
  helped();
  // One row below expects a hints tip in this room, so the room's own tip has to be spent first.
  at("InvCards");
  events.CheckTips(0.f); // the cards room's own tip, used up
  tips.HideTip();
  // With solving allowed the tip is click_disabled_hints in both rooms tried; without it the map
  // and the cards room give click_hints_on_map and the office nothing. The last row has no press
  // and expects no tip.
  const struct {
    const char* room;
    bool solveAllowed;
    bool pressed;
    const char* tip; // "": none
  } cases[] = {
      {"Office", true, true, "click_disabled_hints"},   {"Office", false, true, ""},
      {"GlobalMap", false, true, "click_hints_on_map"}, {"GlobalMap", true, true, "click_disabled_hints"},
      {"InvCards", false, true, "click_hints_on_map"},  {"GlobalMap", false, false, ""},
  };
  for (const auto& c : cases) {
    at(c.room);
    rooms->GetRoom(c.room)->GetPropertys()->Set(CRoomPropertys::kSolveAllowed, c.solveAllowed);
    if (c.pressed)
      pressDisabledHints();
    EXPECT_EQ(events.CheckTips(0.f), *c.tip != '\0') << c.room << " " << c.solveAllowed;
    EXPECT_EQ(shownTip(), c.tip) << c.room << " " << c.solveAllowed;
    tips.HideTip();
    // Without this render the last row, which does not press, would still find the press of the
    // row before it.
    renderGui(); // the panel's result is gone
  }
}

TEST_F(TipEventsTest, TheUvLampTipWaitsForTheLampAndChangesTheCrimeScenesItems) {
  helped();
  at("CrimeScene");
  EXPECT_FALSE(events.CheckTips(0.f)) << "no lamp in the inventory";
  EXPECT_TRUE(item("CrimeScene", "SHOW_TIPS")->IsVisible());
  EXPECT_FALSE(item("CrimeScene", "SHOW_TIPS_FIRST")->IsVisible());

  CSpyItem* lamp = item("Office", "FLASH");
  personage("Maren").GetInventory().AddItem(lamp);
  EXPECT_TRUE(events.CheckTips(0.f));
  EXPECT_FALSE(item("CrimeScene", "SHOW_TIPS")->IsVisible());
  EXPECT_TRUE(item("CrimeScene", "SHOW_TIPS_FIRST")->IsVisible());
  ASSERT_NE(tips2.GetShownTip(), nullptr);
  EXPECT_EQ(tips2.GetShownTip()->name, "uv_lighter");
  EXPECT_EQ(events.GetLastBalloon(), CTipEvents::kBalloon2);
  // The anchor is 35 right of and 20 below the lamp's position, read after the lamp went into the
  // inventory: a lamp at 300, 200 would put the balloon at 335, 220. Quarter = 0 in the tips file
  // keeps the corner the same wherever the lamp lies.
  const aRect balloon = widget("balloon2")->GetRect(); // corner 0: its top-left at the anchor
  EXPECT_EQ(balloon.x, static_cast<int>(lamp->GetPosition().x + 35));
  EXPECT_EQ(balloon.y, static_cast<int>(lamp->GetPosition().y + 20));
  // The tip's section has no TimesPerLevel, so what stops a second showing is the hidden SHOW_TIPS
  // and not a counter.
  tips2.HideTip();
  EXPECT_FALSE(events.CheckTips(0.f)) << "the trigger is gone";
}

TEST_F(TipEventsTest, TheMapPuzzleTipNeedsBothItemsAndPointsAtThePuzzlesCentre) {
  helped();
  at("PoliceStationNight");
  EXPECT_FALSE(events.CheckTips(0.f));
  EXPECT_TRUE(item("PoliceStationNight", "SHOWTIPMAPPUZZLE")->IsVisible()) << "the puzzle is hidden: unchanged";

  CSpyItem* puzzle = item("PoliceStationNight", "#N_MAPPUZZLE");
  puzzle->SetVisible(true);
  EXPECT_TRUE(events.CheckTips(0.f));
  EXPECT_FALSE(item("PoliceStationNight", "SHOWTIPMAPPUZZLE")->IsVisible());
  ASSERT_NE(tips2.GetShownTip(), nullptr);
  EXPECT_EQ(tips2.GetShownTip()->name, "map_puzzle");
  const aRect balloon = widget("balloon2")->GetRect();
  // The anchor is the position plus half the scaled size. With the room's X=100, Y=300, Width=60
  // and Height=40 at scale 1 that is 130, 320.
  EXPECT_EQ(balloon.x, static_cast<int>(puzzle->GetPosition().x + puzzle->GetScaledWidth() / 2));
  EXPECT_EQ(balloon.y, static_cast<int>(puzzle->GetPosition().y + puzzle->GetScaledHeight() / 2));
  EXPECT_FALSE(log.contains("Cannot find item")) << log.raw();
}

TEST_F(TipEventsTest, TheRecordIsTheFourHelpBytesAndTheLastBalloon) {
  CTipEvents fresh;
  EXPECT_EQ(record(fresh), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
  // Brynn is selected before the first check, so only the flag with index 3 gets set. The fifth
  // byte becomes 1, the first balloon, although a help page was shown and no tip.
  personages.SelectPersonage("Brynn");
  events.CheckTips(0.f);
  const std::vector<std::uint8_t> bytes = record(events);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0, 1, 1}));

  // Tries each shorter length from 0 to 4 bytes. At 4 bytes Brynn's flag has already been read as
  // 1, yet the object must stay all zero: a load takes over the whole record or nothing.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    SaveReader in(bytes.data(), bytes.data() + cut);
    fresh.LoadSelf(saves, in);
    EXPECT_TRUE(in.failed()) << cut;
    EXPECT_EQ(record(fresh), (std::vector<std::uint8_t>{0, 0, 0, 0, 0})) << cut;
  }
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  fresh.LoadSelf(saves, in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(record(fresh), bytes);
  EXPECT_EQ(fresh.GetKey(), "<TipEvents>");
}

// The same rooms, each without the item its tip changes or points at.
class TipEventsLackingItemsTest : public TipEventsTest {
protected:
  // The crime scene lacks the item to be revealed, and the police station lacks the trigger. The
  // puzzle is visible from the start here, so the absent trigger is the one reason left for
  // showing no tip.
  void writeTipRooms() override {
    writeSharedRoom("CrimeScene", {"RoomBase", "@show_tips {X=0, Y=0, Width=10, Height=10}\n",
                                   "[SHOW_TIPS]\nObject=show_tips\n", ""});
    writeSharedRoom("PoliceStationNight", {"RoomBase", "@map_puzzle {X=100, Y=300, Width=60, Height=40}\n",
                                           "[#N_MAPPUZZLE]\nObject=map_puzzle\n", ""});
  }
};

TEST_F(TipEventsLackingItemsTest, ARoomWithoutOneOfItsNamedItemsSkipsWhatNeedsIt) {
  helped();
  personage("Maren").GetInventory().AddItem(item("Office", "FLASH"));
  at("CrimeScene");
  EXPECT_TRUE(events.CheckTips(0.f)) << "the first-time item is optional";
  EXPECT_FALSE(item("CrimeScene", "SHOW_TIPS")->IsVisible());
  // Hidden so that IsTipShown below speaks for the police station alone.
  tips2.HideTip();
  at("PoliceStationNight");
  EXPECT_FALSE(events.CheckTips(0.f)) << "no trigger: no tip";
  EXPECT_FALSE(tips2.IsTipShown());
  EXPECT_FALSE(log.contains("Cannot find item")) << log.raw();
}

} // namespace
