// Items: the keys of the item file, locks with their applied item and dependences, shadows,
// win conditions, the flash, the magic stars' rate, the record and the sound-state record.
#include "game/SpyGame/Items/CSpyItem.h"
#include "ItemFixture.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "game/SpyGame/Items/SoundState.h"
#include "gfx/aParticleSystem.h"
#include "kernel/aSound.h"
#include "support/SoundFixtures.h"

namespace {

// Plain objects a, b, c, d of 20 x 20 in a row, and the big one of 400 x 200.
const char* const kLayouts = "@a {X=0, Y=0, Width=20, Height=20}\n"
                             "@b {X=30, Y=0, Width=20, Height=20}\n"
                             "@c {X=60, Y=0, Width=20, Height=20}\n"
                             "@d {X=90, Y=0, Width=40, Height=40}\n"
                             "@big {X=0, Y=100, Width=400, Height=200}\n";

// Each test writes the text of an item file, has the fixture build and reset the items from it,
// then drives them through their public calls and compares the state they report. Much of that
// state settles in Update, so several tests check once before the update and once after it. The
// layouts above fix the positions and sizes that the hit tests, offsets and areas below are
// computed from.
class CSpyItemTest : public test::ItemFixture {
protected:
  // The room's sound "tick" (a second long) and its animation "pendulum" of three 0.1 s
  // frames, played once.
  aSound* addTickAndPendulum() {
    // The helper writes its files before loading them and hands back the looked-up sound, which
    // the callers check for null before they use it.
    dir.write("snd/tick.wav", test::asString(test::makeLevelSound(22050, 1, 22050, 0.1f)));
    resources->GetSoundManager().LoadFile("data:snd/", "tick.wav {Volume = 1}", test::kRoom);
    // The picture is 24 x 8, so three 8 x 8 frames lie side by side, as RectFirstSprite and
    // FramesCount below describe them.
    addSolidPicture("strip", 24, 8, 0xFFFFFFFF);
    dir.write("animations.ini",
              "[pendulum]\nTextureName=strip\nRectFirstSprite=0 0 8 8\nFramesCount=3\nAnimSpeed=0.1\nAnimMode=0\n");
    resources->GetAnimManager().LoadFile("data:animations.ini", test::kRoom);
    return resources->GetSoundManager().GetSound("tick", test::kRoom);
  }
  // One item ITEM showing the object a, with the keys given.
  CSpyItem& single(const std::string& keys) {
    // The keys land in the section of ITEM straight after its Object line, so they must not open
    // with a section of their own unless a second item is wanted.
    build("[ITEM]\nObject=a\n" + keys, "", kLayouts);
    return item("ITEM");
  }
  std::vector<std::uint8_t> record(CSpyItem& entity) { return recordOf(entity); }
};

// This item is put together by hand instead of by the item manager, which shows the order of the
// steps: attach, read the keys, link the objects, reset, and then the unlocking that an item
// without any condition passes at once.
TEST_F(CSpyItemTest, AnItemWithoutKeysIsAVisibleUnlockedPlainItem) {
  CSpyItem item;
  aOptionsFile empty;
  empty.loadText("[X]\n", "items.ini");
  item.Attach(ItemPath("Office", "X"), nullptr, &items, &items.GetObjManager());
  item.OneTimeInit(empty);
  item.LinkObjects();
  item.Reset();
  item.UnlockIfAccessible();
  EXPECT_TRUE(item.IsVisible());
  EXPECT_FALSE(item.IsLocked());
  EXPECT_EQ(item.GetInventoryMode(), kNotQuestItem);
  EXPECT_FALSE(item.IsISpyItem());
  EXPECT_EQ(item.GetDiffLevel(), 1);
  EXPECT_EQ(item.GetMainObject(), nullptr);
  EXPECT_FALSE(item.HitTest(0, 0)) << "no object, no hit";
  EXPECT_EQ(item.GetWidth(), 0);
}

// The words are compared with their case, so "inventory" and "rapid" fall back to the same modes
// as an empty key. The last two columns overlap only for Cursor: it counts as an inventory item
// and as a cursor item, while OnlyCursor is a cursor item alone.
TEST_F(CSpyItemTest, WordKeysTakeTheirModesAndOtherWordsActAsAbsent) {
  struct Case {
    const char* keys;
    ItemInventoryMode inventory;
    ItemFlashMode flash;
    bool inventoryItem, cursorItem;
  } cases[] = {
      {"", kNotQuestItem, kFlashNone, false, false},
      {"IsQuestItem=Inventory\nFlash=Rapid\n", kInventory, kFlashRapid, true, false},
      {"IsQuestItem=Cursor\nFlash=Smooth\n", kCursor, kFlashSmooth, true, true},
      {"IsQuestItem=OnlyCursor\n", kOnlyCursor, kFlashNone, false, true},
      {"IsQuestItem=inventory\nFlash=rapid\n", kNotQuestItem, kFlashNone, false, false},
      {"IsQuestItem=Yes\nFlash=1\n", kNotQuestItem, kFlashNone, false, false},
  };
  for (const Case& c : cases) {
    // Every case builds an item under the same name ITEM, so the one from the case before has to
    // go first.
    items.Clear();
    CSpyItem& it = single(c.keys);
    EXPECT_EQ(it.GetInventoryMode(), c.inventory) << c.keys;
    EXPECT_EQ(it.GetFlashMode(), c.flash) << c.keys;
    EXPECT_EQ(it.IsInventoryItem(), c.inventoryItem) << c.keys;
    EXPECT_EQ(it.IsCursorItem(), c.cursorItem) << c.keys;
  }
}

// With "4 8 15" the 8 in the middle is dropped and the spot is 4, 15. A single "12" is both the
// first and the last number and so gives 12, 12, and a value without numbers gives 0, 0.
TEST_F(CSpyItemTest, CursorHotSpotTakesTheFirstAndTheLastNumber) {
  struct Case {
    const char* value;
    float x, y;
  } cases[] = {{"12, 30", 12, 30}, {"12", 12, 12}, {"4 8 15", 4, 15}, {"none", 0, 0}};
  for (const Case& c : cases) {
    items.Clear();
    const aVector2 spot = single(std::string("CursorHotSpot=") + c.value + "\n").GetCursorHotSpot();
    EXPECT_EQ(spot.x, c.x) << c.value;
    EXPECT_EQ(spot.y, c.y) << c.value;
  }
}

TEST_F(CSpyItemTest, IsISpyItemAndIsQuestItemTogetherAreLoggedAndBothKept) {
  // The keys stand in the extension file here and the room's own item file is left out, so the
  // item comes from items_ext.ini alone.
  build("", "[ITEM]\nObject=a\nIsISpyItem=1\nIsQuestItem=Cursor\nDiffLevel=260\n", kLayouts);
  EXPECT_TRUE(log.contains("CSpyItem::OneTimeInit(). Error, item 'Office:ITEM' have two mutually exclusive flags - "
                           "IsISpyItem and IsQuestItem!"));
  EXPECT_TRUE(item("ITEM").IsISpyItem());
  EXPECT_EQ(item("ITEM").GetInventoryMode(), kCursor);
  EXPECT_EQ(item("ITEM").GetDiffLevel(), 1) << "no byte: the default";
  EXPECT_TRUE(log.contains("DiffLevel = 260 is not an integer in 0..255, 1 used")) << log.raw();
}

// ApplyItem only notes that the right item was used; the unlocking itself happens in Update. The
// test walks through that pair twice, with a Lock between them that throws the noted item away.
TEST_F(CSpyItemTest, AnItemWithUsedItemUnlocksOnlyForExactlyThatItemAndAgainAfterALock) {
  CSpyItem& door = single("UsedItem=KEY\n");
  EXPECT_TRUE(door.IsLocked());
  EXPECT_FALSE(door.ApplyItem("key")) << "case counts";
  EXPECT_FALSE(door.ApplyItem("PEN"));
  EXPECT_TRUE(door.ApplyItem("KEY"));
  EXPECT_FALSE(door.ApplyItem("KEY")) << "already applied";
  EXPECT_TRUE(door.IsLocked()) << "the next update unlocks it";
  door.Update(0.f);
  EXPECT_FALSE(door.IsLocked());
  // Without a new ApplyItem the update after this lock finds nothing applied, so the door stays
  // locked; the next ApplyItem succeeds because the earlier one was forgotten.
  door.Lock();
  door.Update(0.f);
  EXPECT_TRUE(door.IsLocked()) << "a lock takes the item away again";
  EXPECT_TRUE(door.ApplyItem("KEY"));
  // Disabling comes after the key was applied again but before the update, so the lock reported
  // below cannot be blamed on a missing key.
  door.SetDisabled(true);
  door.Update(0.f);
  EXPECT_TRUE(door.IsLocked()) << "disabled counts as locked";
  EXPECT_FALSE(door.ClickUse());
}

// The group is met only while all three members are visible. D looks at it in its own update, so a
// change to a member shows in D's lock one update later, in both directions.
TEST_F(CSpyItemTest, AVisibleGroupOfThreeUnlocksAtTheUpdateAfterTheLastShows) {
  build("[A]\nObject=a\nGroup=G\nVisible=0\n[B]\nObject=b\nGroup=G\nVisible=0\n[C]\nObject=c\nGroup=G\n"
        "Visible=0\n[D]\nObject=d\nDepFromVisibleGroup=G\n",
        "", kLayouts);
  CSpyItem& d = item("D");
  ASSERT_NE(items.GetGroup("G"), nullptr);
  EXPECT_EQ(items.GetGroup("G")->size(), 3u);
  EXPECT_TRUE(d.IsLocked());
  item("A").SetVisible(true);
  item("B").SetVisible(true);
  // Two of the three are visible at this update, which is not enough.
  items.Update(0.f);
  EXPECT_TRUE(d.IsLocked());
  item("C").SetVisible(true);
  EXPECT_TRUE(d.IsLocked()) << "not before its next update";
  items.Update(0.f);
  EXPECT_FALSE(d.IsLocked());
  item("B").SetVisible(false);
  items.Update(0.f);
  EXPECT_TRUE(d.IsLocked()) << "hiding one locks it again";
  // B is visible again, so the group is complete once more and D being hidden is the only thing
  // left that can keep it locked.
  item("B").SetVisible(true);
  d.SetVisible(false);
  items.Update(0.f);
  EXPECT_TRUE(d.IsLocked()) << "a hidden item does not unlock";
}

// LOCKED waits for an item X that nobody applies and SHOWN is visible, so a dependence on access
// to the first or on the second being invisible is unmet. A name that cannot be found imposes no
// condition, and the item opens as if the key were absent.
TEST_F(CSpyItemTest, DependencesOnItemsAndMissingNames) {
  struct Case {
    const char* keys;
    bool lockedAtStart;
  } cases[] = {
      {"DepFromAccessItem=LOCKED\n", true},
      {"DepFromInvisibleItem=SHOWN\n", true},
      {"DepFromVisibleItem=SHOWN\n", false},
      {"DepFromVisibleItem=MISSING\n", false},
      {"DepFromAccessItem=Other:LOCKED\n", false}, // no rooms manager: nothing imposed
      {"DepFromInvisibleGroup=NOGROUP\n", false},
  };
  for (const Case& c : cases) {
    items.Clear();
    // ITEM comes first in the file and names items that follow it, so its dependences can be
    // resolved only after the whole file has been read.
    build(std::string("[ITEM]\nObject=a\n") + c.keys + "[LOCKED]\nObject=b\nUsedItem=X\n[SHOWN]\nObject=c\n", "",
          kLayouts);
    // No update has run yet: the reset in build already unlocks an item whose conditions are met.
    EXPECT_EQ(item("ITEM").IsLocked(), c.lockedAtStart) << c.keys;
  }
  EXPECT_TRUE(log.contains("Item 'Office:ITEM' - not exist dependence group with name 'NOGROUP'"));
}

// The lamp and its shadow find each other by name alone, as no key links them. From then on the
// lamp passes its visibility and its moves on to the shadow.
TEST_F(CSpyItemTest, ANamedShadowFollowsItsItemAndIsNeverHit) {
  build("[#N_LAMP]\nObject=a\nVisible=0\n[#S_LAMP]\nObject=b\n", "", kLayouts);
  CSpyItem& lamp = item("#N_LAMP");
  CSpyItem& shadow = item("#S_LAMP");
  EXPECT_EQ(lamp.GetShadowItem(), &shadow) << "#N_ becomes #S_ when #S_#N_LAMP is missing";
  EXPECT_EQ(shadow.GetShadowItem(), nullptr);
  EXPECT_TRUE(shadow.IsShadow());
  EXPECT_FALSE(shadow.IsVisible()) << "the shadow takes the item's Visible";
  lamp.SetVisible(true);
  EXPECT_TRUE(shadow.IsVisible());
  // The point lies inside object b, which spans 30 to 50, and the shadow is visible by now, so
  // only its being a shadow makes the test fail.
  EXPECT_FALSE(shadow.HitTest(35, 5));
  EXPECT_TRUE(lamp.HitTest(5, 5));
  // In the layout b stands at 30 and a at 0, so a move of the lamp to 100 carries the shadow to
  // 100 + 30 = 130.
  lamp.SetPosition({100.f, 50.f}, true);
  EXPECT_EQ(shadow.GetPosition().x, 130.f) << "the shadow keeps its offset";
  lamp.SetShadowVisible(false);
  EXPECT_FALSE(shadow.IsVisible());
  // Hiding and showing the lamp would bring back a shadow that still followed it.
  lamp.SetVisible(false);
  lamp.SetVisible(true);
  EXPECT_FALSE(shadow.IsVisible()) << "a shadow that does not follow stays hidden";
}

// Each item wins through a different event. The condition can also be lost again, by leaving the
// inventory or by a new lock, so it describes the present state and not something once achieved.
TEST_F(CSpyItemTest, WinConditions) {
  build("[EXAMINED]\nObject=a\nIsWinItem=Examine\n[HIDDEN]\nObject=b\nIsWinItem=Examine\nVisible=0\n"
        "[CLICKED]\nObject=c\nIsWinItem=CLICKUSE\n[TAKEN]\nObject=d\nIsWinItem=InInventory\n"
        "[OPENED]\nObject=big\nIsWinItem=Unlocked\nUsedItem=KEY\n",
        "", kLayouts);
  EXPECT_FALSE(item("EXAMINED").IsWinConditionMet()) << "visible from the start is no examination";
  // Going from hidden to shown during play is what counts as examining; the visibility set at the
  // reset does not.
  item("HIDDEN").SetVisible(true);
  EXPECT_TRUE(item("HIDDEN").IsWinConditionMet());
  EXPECT_TRUE(item("CLICKED").ClickUse());
  EXPECT_TRUE(item("CLICKED").IsWinConditionMet());
  // CLICKED has already won through its click. Moving it into the inventory sets the condition
  // anew, and since InInventory is not its win word, the result is false.
  item("CLICKED").SetInInventory(true);
  EXPECT_FALSE(item("CLICKED").IsWinConditionMet()) << "the inventory overwrites every win";
  item("TAKEN").SetInInventory(true);
  EXPECT_TRUE(item("TAKEN").IsWinConditionMet());
  EXPECT_FALSE(item("TAKEN").IsVisible());
  item("TAKEN").SetInInventory(false);
  EXPECT_FALSE(item("TAKEN").IsWinConditionMet());
  CSpyItem& opened = item("OPENED");
  EXPECT_FALSE(opened.IsWinConditionMet());
  opened.ApplyItem("KEY");
  // The win comes with the unlocking, and that needs an update after ApplyItem.
  opened.Update(0.f);
  EXPECT_TRUE(opened.IsWinConditionMet());
  // Lock withdraws the win at once, without waiting for an update.
  opened.Lock();
  EXPECT_FALSE(opened.IsWinConditionMet());
}

// Both phases grow by the elapsed seconds and differ at the top. After 0.25 + 0.5 + 0.5 = 1.25 the
// rapid one wraps to 0.25, while the smooth one stops at 1 and falls to 0.5 in the next step.
// Rapid strength is either 0 or 0.5, while smooth strength is half the phase.
TEST_F(CSpyItemTest, FlashRapidIsASawToothAndSmoothRisesAndFalls) {
  build("[RAPID]\nObject=a\nFlash=Rapid\n[SMOOTH]\nObject=b\nFlash=Smooth\n", "", kLayouts);
  CSpyItem& rapid = item("RAPID");
  CSpyItem& smooth = item("SMOOTH");
  const float steps[] = {0.25f, 0.5f, 0.5f, 0.5f};
  const float rapidPhase[] = {0.25f, 0.75f, 0.25f, 0.75f};
  const float rapidStrength[] = {0.f, 0.5f, 0.f, 0.5f};
  const float smoothPhase[] = {0.25f, 0.75f, 1.f, 0.5f};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    items.Update(steps[i]);
    EXPECT_FLOAT_EQ(rapid.GetFlashPhase(), rapidPhase[i]) << i;
    EXPECT_FLOAT_EQ(rapid.GetHighlightStrength(), rapidStrength[i]) << i;
    EXPECT_FLOAT_EQ(smooth.GetFlashPhase(), smoothPhase[i]) << i;
    EXPECT_FLOAT_EQ(smooth.GetHighlightStrength(), smoothPhase[i] * 0.5f) << i;
  }
  smooth.SetHighlighted(true);
  // The strength of 0.5 now comes from the highlight, because the phase is back at 0 and would
  // give none.
  items.Update(0.1f);
  EXPECT_EQ(smooth.GetFlashPhase(), 0.f) << "a highlight holds the flash at its start";
  EXPECT_EQ(smooth.GetHighlightStrength(), 0.5f);
}

// The rate written in the effect file, 99, is replaced by one worked out from the item's size on
// screen. The emitter size of 20 is half the item's width of 40.
TEST_F(CSpyItemTest, MagicStarsRateFollowsTheItemsArea) {
  dir.write("fx/MagicStars.psys", "max_particles 50\nfps 30\nemitter_type 1\nemitter_life -1\nemitter_size 5 5\n"
                                  "emit_per_sec 99\nparticle_life 1 1\nvelocity 1 1\nsize 1 1 1\n");
  resources->GetParticleManager().LoadFile("data:fx/", "MagicStars", "");
  build("[SMALL]\nObject=d\nMagicStars=1\n[BIG]\nObject=big\n[PLAIN]\nObject=a\n", "", kLayouts);
  ASSERT_NE(item("SMALL").GetMagicStars(), nullptr);
  EXPECT_EQ(item("SMALL").GetMagicStars()->getParams().emitPerSec, 12) << "40 x 40: the minimum";
  EXPECT_EQ(item("SMALL").GetMagicStars()->getParams().emitterSize[0], 20.f);
  EXPECT_EQ(item("BIG").GetMagicStars(), nullptr) << "made when first shown";
  item("BIG").SetMagicStars(true);
  ASSERT_NE(item("BIG").GetMagicStars(), nullptr);
  EXPECT_EQ(item("BIG").GetMagicStars()->getParams().emitPerSec, 50) << "400 x 200";
  // Half the zoom on both axes leaves 200 x 100, a quarter of the area, and the stars already made
  // take the lower rate at once.
  item("BIG").SetZoom({0.5f, 0.5f}, false, false);
  EXPECT_EQ(item("BIG").GetMagicStars()->getParams().emitPerSec, 12);
}

// The file asks for the opposite of what each class does: the door lights up on hover despite its
// 0, and the zoom room shows stars despite its 0 and does not light up despite its 1.
TEST_F(CSpyItemTest, DoorAndZoomRoomForceTheirHighlightAndStars) {
  build("", "[DOOR]\nObject=a\nClass=Door\nUseRoom=Hall\nHighlightOnMouseHover=0\n"
            "[SPOT]\nObject=b\nClass=ZoomRoom\nUseRoom=Desk\nMagicStars=0\nHighlightOnMouseHover=1\n",
        kLayouts);
  auto* door = dynamic_cast<CSpyItemDoor*>(&item("DOOR"));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->GetUseRoom(), "Hall");
  // HitTest is more than a query: a hit also switches the hover highlight on, which the strength
  // below reads without an update in between.
  door->HitTest(5, 5);
  EXPECT_EQ(door->GetHighlightStrength(), 0.5f);
  CSpyItem& spot = item("SPOT");
  EXPECT_EQ(spot.GetClassName(), "ZoomRoom");
  EXPECT_TRUE(spot.IsMagicStarsShown());
  spot.HitTest(35, 5);
  EXPECT_EQ(spot.GetHighlightStrength(), 0.f);
}

// The names in ContainerShow may be parted by commas or spaces. An unknown one is logged and
// skipped, and the others still work. The box may name itself in ContainerHide and so vanish with
// the click that opens it.
TEST_F(CSpyItemTest, ContainerShowsAndHidesItsItemsButNotInventoryOnes) {
  build("", "[BOX]\nObject=a\nClass=Container\nContainerShow=COIN, RING GHOST\nContainerHide=BOX\n"
            "[COIN]\nObject=b\nVisible=0\n[RING]\nObject=c\nVisible=0\n",
        kLayouts);
  EXPECT_TRUE(log.contains("CSpyItemContainer. Item 'Office:BOX' - not exist item 'GHOST' in ContainerShow"));
  // RING is hidden and listed in ContainerShow, so without this step the click would show it just
  // like COIN.
  item("RING").SetInInventory(true);
  EXPECT_TRUE(item("BOX").ClickUse());
  EXPECT_TRUE(item("COIN").IsVisible());
  EXPECT_FALSE(item("RING").IsVisible()) << "in the inventory";
  EXPECT_FALSE(item("BOX").IsVisible());
}

TEST_F(CSpyItemTest, TheRecordHoldsDisabledTwiceAndLoadsTheSecond) {
  CSpyItem& it = single("UserData=note\n");
  it.SetDisabled(true);
  const std::vector<std::uint8_t> bytes = record(it);
  // The fixed part takes 27 bytes, the text "note" with its closing zero 5, the mark for the loop
  // sound 1 and a last byte 1, 34 in all. The offsets below depend on this order: the text starts
  // at 27 and the sound mark follows it at 32.
  ASSERT_EQ(bytes.size(), 27u + 5 + 1 + 1);
  EXPECT_EQ(bytes[1], 1) << "visible";
  EXPECT_EQ(bytes[18], 1);
  EXPECT_EQ(bytes[19], 1);
  EXPECT_EQ(bytes[20], 0) << "locked";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[27])), "note");
  EXPECT_EQ(bytes[32], 0) << "no loop sound";
  std::vector<std::uint8_t> changed = bytes;
  // The two disabled bytes are made to disagree. As the item is enabled before the load, a reader
  // that took byte 18 would turn it disabled and be noticed.
  changed[18] = 1;
  changed[19] = 0;
  changed[1] = 0;
  it.SetDisabled(false);
  ASSERT_TRUE(load(it, changed));
  EXPECT_FALSE(it.IsDisabled()) << "byte 19 wins";
  EXPECT_FALSE(it.IsVisible());
  EXPECT_EQ(it.GetUserData(), "note");
  // The count starts at 1 so that the 0 expected below must have been written by the load.
  std::size_t left = 1;
  ASSERT_TRUE(load(it, bytes, &left));
  EXPECT_EQ(left, 0u);
  EXPECT_TRUE(it.IsDisabled());
}

// Loading has to read the record through to its end before it changes anything. A loader that
// applied fields while reading would fail here at some length, either in the item's own bytes or
// by starting the sound.
TEST_F(CSpyItemTest, ACutRecordTakesNothingNotEvenItsLoopSound) {
  aSound* tick = addTickAndPendulum();
  ASSERT_NE(tick, nullptr) << log.raw();
  build("[ITEM]\nObject=pendulum\nSoundOnPlayAnim=tick\nLoopAnimSound=1\nUserData=note\n", "", "",
        "[pendulum]\nClass=animation\nX=0\nY=0\n");
  CSpyItem& it = item("ITEM");
  it.PlayAnim(false);
  ASSERT_TRUE(tick->IsPlaying());
  const std::vector<std::uint8_t> saved = record(it);
  // Play moves on: the item is hidden and its sound stops.
  it.SetVisible(false);
  // Visibility, the disabled state and the sound now all differ from the saved record, so a field
  // taken over from a cut record shows up in the comparison.
  it.SetDisabled(true);
  tick->Stop();
  const std::vector<std::uint8_t> now = record(it);
  // The loop covers every shorter length from the empty record up to one byte less than the whole.
  for (std::size_t length = 0; length < saved.size(); ++length) {
    std::vector<std::uint8_t> cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(load(it, cut)) << length;
    EXPECT_EQ(record(it), now) << "cut to " << length << " bytes";
    EXPECT_FALSE(tick->IsPlaying()) << length;
  }
  ASSERT_TRUE(load(it, saved));
  EXPECT_TRUE(it.IsVisible());
  EXPECT_TRUE(tick->IsPlaying()) << "the whole record plays the sound again";
}

// The animation lasts 3 x 0.1 s and rests for about a second, so the 40 frames of 0.1 s leave
// ample room for one restart. The loop ends in the frame of the restart, and no further update can
// start the sound late and hide a delay.
TEST_F(CSpyItemTest, AnAnimationThatRestartsByItselfPlaysItsLoopSoundInThatFrame) {
  aSound* tick = addTickAndPendulum();
  ASSERT_NE(tick, nullptr) << log.raw();
  build("[ITEM]\nObject=pendulum\nAutoRestartAnim=1\nSoundOnPlayAnim=tick\nLoopAnimSound=1\n", "", "",
        "[pendulum]\nClass=animation\nX=0\nY=0\n");
  CSpyItem& it = item("ITEM");
  bool stopped = false;
  int restartFrame = -1;
  for (int frame = 0; frame < 40 && restartFrame < 0; ++frame) {
    // The state before the update is needed to tell a restart from an animation that simply goes
    // on.
    const bool wasPlaying = it.IsAnimPlaying();
    it.Update(0.1f);
    if (!it.IsAnimPlaying()) {
      stopped = true;
      EXPECT_TRUE(!tick->IsPlaying() || tick->IsPaused()) << "the sound rests with the animation";
    } else if (!wasPlaying) {
      restartFrame = frame;
    }
  }
  ASSERT_TRUE(stopped);
  ASSERT_GE(restartFrame, 0) << "restarted a second after it stopped";
  EXPECT_TRUE(tick->IsPlaying());
  EXPECT_FALSE(tick->IsPaused()) << "the restart plays the loop sound in its own frame";
}

// PLAIN has no main object to measure an offset from, so both its extra objects go to the point
// itself. FULL keeps the distance between its objects: d stands at 90 and a at 0, which gives 200
// + 90 = 290.
TEST_F(CSpyItemTest, HoverAndLockedObjectsKeepTheirOffsetsOrWithoutAMainObjectStandAtThePoint) {
  build("[PLAIN]\nObjectOnMouseHover=b\nObjectOnItemLocked=c\n[FULL]\nObject=a\nObjectOnMouseHover=d\n", "",
        kLayouts);
  CSpyObjManager& objects = items.GetObjManager();
  item("PLAIN").SetPosition({200.f, 300.f}, false);
  for (const char* name : {"b", "c"}) {
    EXPECT_EQ(objects.GetObject(name)->GetPosition().x, 200.f) << name;
    EXPECT_EQ(objects.GetObject(name)->GetPosition().y, 300.f) << name;
  }
  item("FULL").SetPosition({200.f, 300.f}, false);
  EXPECT_EQ(objects.GetObject("a")->GetPosition().x, 200.f);
  EXPECT_EQ(objects.GetObject("d")->GetPosition().x, 290.f) << "90 right of the main object, as in the layout";
  EXPECT_EQ(objects.GetObject("d")->GetPosition().y, 300.f);
}

// Two records are written one after the other, one for a sound and one for no sound. The second
// takes a single byte, the + 1 in the size, and the first grows with the length of the sound's
// subgroup name.
TEST_F(CSpyItemTest, SoundStateRecordRoundTrip) {
  aSound* tick = addTickAndPendulum();
  ASSERT_NE(tick, nullptr) << log.raw();
  tick->SetVolume(0.25f);
  tick->SetPan(-0.5f);
  tick->Play(true, false);
  tick->SetPaused(true);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  SaveSoundState(out, tick);
  SaveSoundState(out, nullptr);
  EXPECT_EQ(bytes.size(), 19u + tick->GetSubGroup().size() + 1);
  // Stopping the sound and changing its volume and pan makes sure that what is checked after the
  // load came from the record.
  tick->Stop();
  tick->SetVolume(1.f);
  tick->SetPan(0.f);
  SaveReader in = readerOf(bytes);
  LoadSoundState(in, tick);
  EXPECT_FLOAT_EQ(tick->GetVolume(), 0.25f);
  EXPECT_FLOAT_EQ(tick->GetPan(), -0.5f);
  EXPECT_TRUE(tick->IsPlaying());
  EXPECT_TRUE(tick->IsPaused());
  EXPECT_TRUE(tick->IsLooped());
  LoadSoundState(in, tick);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_FALSE(in.failed());
  SaveReader again = readerOf(bytes);
  // The reader must move past the full record even with no sound to apply it to, or whatever
  // follows in the save would be read from the wrong place. The one byte left is the second
  // record.
  LoadSoundState(again, nullptr);
  EXPECT_EQ(again.remaining(), 1u) << "a record for no sound is stepped over";
}

} // namespace
