// The base room's hints: the three lists of candidates, the choice among them, a hint's
// flash and sound, and the automatic picks.
#include "game/SpyGame/Rooms/RoomPlayFixture.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Every kind of candidate and of non-candidate, one item each, 40 x 30 (FLAT 0 wide).
constexpr const char* kLayouts = "@KEY {X=0, Y=0, Width=40, Height=30}\n"
                                 "@PIN {X=40, Y=0, Width=40, Height=30}\n"
                                 "@LOCKBOX {X=80, Y=0, Width=40, Height=30}\n"
                                 "@GHOST {X=120, Y=0, Width=40, Height=30}\n"
                                 "@FLAT {X=160, Y=0, Width=0, Height=30}\n"
                                 "@EXIT {X=200, Y=0, Width=40, Height=30}\n"
                                 "@LAMP {X=240, Y=0, Width=40, Height=30}\n"
                                 "@BELL {X=0, Y=40, Width=40, Height=30}\n"
                                 "@CLOCK {X=40, Y=40, Width=40, Height=30}\n"
                                 "@VASE {X=80, Y=40, Width=40, Height=30}\n"
                                 "@PAINTING {X=120, Y=40, Width=40, Height=30}\n"
                                 "@DECOY {X=160, Y=40, Width=40, Height=30}\n";
constexpr const char* kItems = "[KEY]\nObject=KEY\nIsQuestItem=Inventory\n"
                               "[PIN]\nObject=PIN\nIsQuestItem=Inventory\nVisible=0\n"
                               "[LOCKBOX]\nObject=LOCKBOX\nUsedItem=PIN\n"
                               "[GHOST]\nObject=GHOST\nIsQuestItem=Inventory\nVisible=0\n"
                               "[FLAT]\nObject=FLAT\nIsQuestItem=Inventory\n"
                               "[EXIT]\nObject=EXIT\nClass=Door\nUseRoom=Yard\nMagicStars=1\n"
                               "[LAMP]\nObject=LAMP\n"
                               "[BELL]\nObject=BELL\n"
                               "[CLOCK]\nObject=CLOCK\n"
                               "[VASE]\nObject=VASE\n"
                               "[PAINTING]\nObject=PAINTING\n"
                               "[DECOY]\nObject=DECOY\nIsQuestItem=Inventory\n";
// KEY, GHOST and FLAT are needed; PIN opens LOCKBOX; EXIT and LAMP are used by a click;
// the tasks ask to click BELL, use CLOCK and apply to VASE, and to find DECOY and KEY.
constexpr const char* kBehaviour = "[ROOM]\nMustPickItems=DECOY,KEY\nMustClickItems=BELL\nMustUseItems=CLOCK\n"
                                   "MustApplyItems=VASE\n"
                                   "[KEY]\nUseTo=Hall:LOCKBOX\n[PIN]\nUseTo=Hall:LOCKBOX\n"
                                   "[GHOST]\nUseTo=Hall:LOCKBOX\n[FLAT]\nUseTo=Hall:LOCKBOX\n"
                                   "[EXIT]\nUseTo=ONESELF\n[LAMP]\nUseTo=ONESELF\n"
                                   "[PAINTING]\nAbout=painting_about\n";
// The one-click items are given per personage: PAINTING counts for Maren, VASE only for Brynn.
// DECOY is excluded although the room's task asks for it.
constexpr const char* kRoomExt = "[Hints]\nOneClickItems=Maren:PAINTING,Brynn:VASE\nExcludeItems=DECOY\n";

using Lists = std::array<std::vector<std::string>, 3>;

// The lists with each one's names in alphabetical order (duplicates kept).
Lists sorted(Lists lists) {
  // Only the order inside a list is dropped. The lists keep their places, best first, and a name
  // entered twice stays twice, so the comparison still fails on it.
  for (auto& list : lists)
    std::sort(list.begin(), list.end());
  return lists;
}

class RoomHintsTest : public test::RoomPlayFixture {
protected:
  // The hall with every kind of item, PIN in Maren's inventory.
  test::PlayRoom& playAll(const std::string& roomExt = kRoomExt) {
    play(kLayouts, kItems, kBehaviour, roomExt);
    // PIN is hidden in the room and held by Maren, which makes LOCKBOX a candidate: its UsedItem
    // is already at hand.
    maren().GetInventory().AddItem(item("PIN"));
    rebind();
    return *room;
  }
};

TEST_F(RoomHintsTest, EachKindOfItemGoesToItsListAndNoOtherOnce) {
  playAll();
  // KEY is both needed and asked for by the task, yet appears once. LOCKBOX comes in through the
  // held PIN and PAINTING through the one-click list. GHOST is invisible, FLAT has no width, PIN
  // is already held, DECOY is excluded, and VASE is neither hinted for its apply task nor a
  // one-click item of Maren's.
  const Lists expected = {{{"KEY"}, {"BELL", "CLOCK", "LAMP", "LOCKBOX", "PAINTING"}, {"EXIT"}}};
  EXPECT_EQ(sorted(room->HintLists()), expected);
  EXPECT_TRUE(room->HasHints());

  // An examined one-click item and a used click item are no longer candidates.
  maren().GetThinkAboutItem(ItemPath("Hall", "PAINTING"));
  // The click acts on the focused item, so the focus has to be set first. The lists are compared
  // after an explicit update.
  maren().SetFocusedItem("LAMP");
  maren().OnClickAtFocusedItem(ItemPath("Hall", "LAMP"));
  room->UpdateHintLists();
  EXPECT_EQ(sorted(room->HintLists())[1], (std::vector<std::string>{"BELL", "CLOCK", "LOCKBOX"}));
}

TEST_F(RoomHintsTest, TheFlagsChooseWhatIsHinted) {
  // A flag that is not named stays on. The first case leaves out only HintsForRoomTaskUseItems, so
  // CLOCK alone is left; the second names that one too and nothing remains; the third switches off
  // the kinds outside the tasks.
  const struct {
    const char* flags;
    Lists expected;
  } kCases[] = {
      {"HintsForRoomTaskQuestItems=0\nHintsForRoomTaskClickItems=0\nHintsForInvTaskQuestItems=0\n"
       "HintsForInvTaskClickItems=0\nHintsForInvTaskUseItems=0\nHintsForQuestItems=0\nHintsForClickUseItems=0\n"
       "HintsForLockedItems=0\nHintsForMagicStarsDoors=0\n",
       {{{}, {"CLOCK"}, {}}}},
      {"HintsForRoomTaskQuestItems=0\nHintsForRoomTaskClickItems=0\nHintsForRoomTaskUseItems=0\n"
       "HintsForInvTaskQuestItems=0\nHintsForInvTaskClickItems=0\nHintsForInvTaskUseItems=0\n"
       "HintsForQuestItems=0\nHintsForClickUseItems=0\nHintsForLockedItems=0\nHintsForMagicStarsDoors=0\n",
       {}},
      {"HintsForQuestItems=0\nHintsForClickUseItems=0\nHintsForLockedItems=0\nHintsForMagicStarsDoors=0\n",
       {{{"DECOY", "KEY"}, {"BELL", "CLOCK"}, {}}}},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.flags);
    // These sections replace the default extension text, so DECOY is no longer excluded and the
    // third case lists it, and there are no one-click items.
    playAll(std::string("[Hints]\n") + test.flags);
    EXPECT_EQ(sorted(room->HintLists()), test.expected);
    // The lists alone decide here because no hint is running; a running hint would turn the answer
    // to false.
    EXPECT_EQ(room->HasHints(), test.expected != Lists{});
    // The next case needs a fresh room and personage, since play builds both again.
    restart();
  }
}

TEST_F(RoomHintsTest, ShowHintGoesThroughTheBestListBeforeAnyRepeat) {
  play("@A {X=0, Y=0, Width=40, Height=30}\n@B {X=50, Y=0, Width=40, Height=30}\n"
       "@C {X=100, Y=0, Width=40, Height=30}\n",
       "[A]\nObject=A\n[B]\nObject=B\n[C]\nObject=C\n", "");
  // Lists set by hand keep this test independent of how candidates are gathered.
  room->SetHintLists({{{"A", "B"}, {"C"}, {}}});
  using Names = std::set<std::string>;
  // Both of the best list, then the next list's, then the names start again from the best.
  room->ShowHint();
  room->ShowHint();
  // Which of the two came first is left open: the choice inside a list may fall either way, so
  // only the set after both hints is checked.
  EXPECT_EQ(room->GetHintedNames(), (Names{"A", "B"}));
  room->ShowHint();
  EXPECT_EQ(room->GetHintedNames(), (Names{"A", "B", "C"}));
  room->ShowHint();
  const Names again = room->GetHintedNames();
  // With all three names used up the record is emptied before the fourth hint, so it holds exactly
  // one name, and that one is from the best list again. C here would mean that the order of the
  // lists was lost.
  EXPECT_TRUE(again == Names{"A"} || again == Names{"B"});
}

TEST_F(RoomHintsTest, AHintFlashesItsItemChimesAndHoldsTheButtonUntilItStops) {
  play("@A {X=0, Y=0, Width=40, Height=30}\n", "[A]\nObject=A\n", "");
  room->SetHintLists({{{"A"}, {}, {}}});
  CSpyItem* a = item("A");
  aSound* chime = resources->GetSoundManager().GetSound("show_hint", "");
  // Stops the test here, because the pointer is used below.
  ASSERT_NE(chime, nullptr);
  EXPECT_TRUE(room->HasHints());

  room->ShowHint();
  EXPECT_TRUE(room->IsHinted(a));
  EXPECT_EQ(a->GetFlashMode(), kFlashRapid);
  EXPECT_TRUE(chime->IsPlaying());
  // A is still in the list; the running hint alone makes the answer false, and stopping it gives
  // the button back without waiting for its time to run out.
  EXPECT_FALSE(room->HasHints());

  room->StopHintForItem(a);
  EXPECT_EQ(a->GetFlashMode(), kFlashNone);
  EXPECT_TRUE(room->HasHints());
}

TEST_F(RoomHintsTest, HintsOfWhatIsNotThereChangeNothing) {
  play("@A {X=0, Y=0, Width=40, Height=30}\n", "[A]\nObject=A\n", "");
  room->ShowHintForItem("NOWHERE");
  EXPECT_TRUE(room->GetHintedNames().empty());
  EXPECT_TRUE(log.contains("CSpyItemManager::GetItem(). Cannot find item: NOWHERE"));

  // The item exists and was hintable a moment ago, so only the room's having been left can refuse
  // the hint.
  room->Leave();
  room->ShowHintForItem("A"); // only in play
  EXPECT_FALSE(room->IsHinted(item("A")));

  // A null item is an error of the caller: it is logged and thrown, unlike an unknown name, which
  // is only logged.
  EXPECT_THROW(room->StopHintForItem(nullptr), aException);
  EXPECT_TRUE(log.contains("CRoomBase::StopHintForItem: item"));
}

TEST_F(RoomHintsTest, AnItemMarkedForAutomaticPickIsPickedOnlyWhenNeededAndFree) {
  play("@LETTER {X=0, Y=0, Width=40, Height=30}\n@NOTE {X=50, Y=0, Width=40, Height=30}\n",
       "[LETTER]\nObject=LETTER\nIsQuestItem=Inventory\nAutoPickItem=1\n"
       "[NOTE]\nObject=NOTE\nIsQuestItem=Inventory\nAutoPickItem=1\n",
       "[LETTER]\nUseTo=Hall:NOTE\n");
  // Both items carry the mark, but only LETTER has a use in Maren's behaviour file, so NOTE is
  // passed over.
  room->AutoClickItems();
  EXPECT_EQ(room->picks, std::vector<std::string>{"LETTER"});

  item("LETTER")->Lock();
  // The record of picks grows from call to call, so it is emptied to show only what the second
  // call does.
  room->picks.clear();
  room->AutoClickItems();
  EXPECT_TRUE(room->picks.empty()); // locked, and NOTE is not needed
}

TEST_F(RoomHintsTest, PicksUnderWayFinishAtOnce) {
  play("@COIN {X=0, Y=0, Width=40, Height=30}\n@SPOON {X=50, Y=0, Width=40, Height=30}\n",
       "[COIN]\nObject=COIN\nIsISpyItem=1\n[SPOON]\nObject=SPOON\nIsQuestItem=Inventory\n", "");
  CSpyItem* coin = item("COIN");
  CSpyItem* spoon = item("SPOON");
  // A nearly transparent colour stands for a pick caught in its fade; finishing must bring the
  // initial colour back, or the item would stay faint once put away.
  spoon->SetColor(0x20FFFFFF, false);
  // The two picks are at different phases and of different kinds, so finishing must depend on
  // neither.
  room->Pulse(coin, 2.5f);
  room->Pulse(spoon, 1.5f);

  room->ProcessAutoPickItems();
  EXPECT_EQ(room->PulseCount(), 0u);
  EXPECT_TRUE(coin->IsInInventory());
  EXPECT_EQ(spoon->GetColor(), spoon->GetInitialColor());
  // One put-away for two picks: the hidden object simply leaves the room, and only the inventory
  // item needs the further step.
  EXPECT_EQ(room->putAways, 1);
}

} // namespace
