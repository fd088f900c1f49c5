// Flying objects on block animations of a small test room: the settings, the slow-down over
// time, catching at the mouse (a 1 x 1 rectangle, waiting and fading objects), fading all out,
// and the record that drops objects whose item has gone.
#include "game/SpyGame/Rooms/FlyManager.h"

#include "KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/Objects/CSpyObjAdvAnim.h"
#include "gfx/aAdvAnim.h"
#include "kernel/aInputServer.h"

#include <algorithm>
#include <limits>

namespace {

// MOTH flies all the time at (100, 200); WASP flies in bursts at (300, 200); GHOST has no item.
constexpr const char* kSettings = "[FlyManager]\nAnimations=MOTH, WASP, GHOST\nMinGlobalSpeed=0.25\n"
                                  "TimeForSlowDown=10\nTimerSlow=5\n[WASP]\nTimer=0.5 1.5\n";

class FlyManagerTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    input = std::make_unique<aInputServer>(&source);
    // Each animation plays these frames with AutoFrames=4, so an object covers 8 x 8 pixels from
    // its item's position.
    addSolidPicture("wings", 32, 8, 0xFFFFFFFF); // four 8 x 8 frames
    for (const char* name : {"moth", "wasp"}) {
      dir.write(std::string("adv/") + name + ".ini",
                "[_General_]\nWidth=8\nHeight=8\n[_Play_]\nfly=(Fps=10)(NLoops=2)\n[fly]\nTexture=wings\nAutoFrames=4\n");
      resources->GetAdvAnimManager().LoadFile("data:adv/", name, test::kRoom);
    }
    buildItems("[moth]\nClass=adv_animation\nX=100\nY=200\n[wasp]\nClass=adv_animation\nX=300\nY=200\n",
               "[MOTH]\nObject=moth\n[WASP]\nObject=wasp\n");
    // The room must be set before Init, which looks up each listed animation's item in it and
    // leaves out names such as GHOST that have none.
    flies.SetRoom(room);
    aOptionsFile ini;
    ini.loadText(kSettings, "room_ext.ini");
    flies.Init(ini);
  }
  void TearDown() override {
    input.reset();
    KitRoomFixture::TearDown();
  }
  float speedOf(const std::string& name) {
    return dynamic_cast<CSpyObjAdvAnim*>(item(name)->GetMainObject())->GetAnimation()->GetSpeed();
  }
  // Sets the mouse without an input update, since the catch reads the position alone. The focused
  // item goes in and out: the catch may replace it.
  bool catchAt(int x, int y, CSpyItem*& focused) {
    input->setMousePos(x, y);
    return flies.TryCatch(focused);
  }

  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  FlyManager flies;
};

TEST_F(FlyManagerTest, ReadsTheObjectsThatHaveItemsHiddenAndInactiveUntilReset) {
  ASSERT_EQ(flies.GetObjects().size(), 2u) << "GHOST has no item";
  // These references are taken before Reset and read after it, which relies on Reset changing the
  // objects in place and not rebuilding the list.
  const FlyObject& moth = flies.GetObjects()[0];
  const FlyObject& wasp = flies.GetObjects()[1];
  EXPECT_EQ(moth.mode, FlyObject::kContinuous);
  // The [WASP] section's Timer=0.5 1.5 makes this object timed and gives its shortest and longest
  // wait; MOTH has no such section and flies continuously. Both values are exact in binary, so
  // they can be compared directly.
  EXPECT_EQ(wasp.mode, FlyObject::kTimed);
  EXPECT_EQ(wasp.minWait, 0.5f);
  EXPECT_EQ(wasp.maxWait, 1.5f);
  EXPECT_FALSE(moth.active);
  EXPECT_FALSE(item("MOTH")->IsVisible());

  flies.Reset();
  EXPECT_TRUE(moth.active);
  EXPECT_FALSE(moth.waiting);
  EXPECT_TRUE(wasp.waiting);
  EXPECT_GE(wasp.wait, 0.5f);
  EXPECT_LE(wasp.wait, 1.5f);
  EXPECT_TRUE(item("WASP")->IsVisible());
}

TEST_F(FlyManagerTest, NothingSlowsForTheFirstTenSecondsThenTheSpeedsReachTheMinimumAndStay) {
  flies.Reset();
  // 21 updates of 0.5 s make 10.5 s. The first 20 use up TimeForSlowDown=10, and the last finds
  // the phase already kSlowing while the speed is still 1.
  for (int i = 0; i < 21; ++i)
    flies.Update(0.5f);
  EXPECT_EQ(speedOf("MOTH"), 1.f);
  EXPECT_EQ(flies.GetSlowDownPhase(), FlyManager::kSlowing);
  std::vector<float> speeds;
  // Ten more updates make 5 s, the length of TimerSlow, by the end of which both objects fly at
  // MinGlobalSpeed=0.25.
  for (int i = 0; i < 10; ++i) {
    flies.Update(0.5f);
    speeds.push_back(speedOf("MOTH"));
  }
  // Sorted when read backwards means that no speed is higher than the one before it.
  EXPECT_TRUE(std::is_sorted(speeds.rbegin(), speeds.rend())) << "never faster again";
  EXPECT_LT(speeds.front(), 1.f);
  EXPECT_EQ(speeds.back(), 0.25f);
  EXPECT_EQ(speedOf("WASP"), 0.25f);
  for (int i = 0; i < 10; ++i)
    flies.Update(0.5f);
  EXPECT_EQ(flies.GetSlowDownPhase(), FlyManager::kSlowed);
  EXPECT_EQ(speedOf("MOTH"), 0.25f);
}

TEST_F(FlyManagerTest, CatchesOnlyAFlyingObjectUnderTheMouseAndNotOneThatFades) {
  flies.Reset();
  CSpyItem* focused = item("WASP");
  // The point lies inside the wasp's frame, so it is the waiting that prevents the catch; the item
  // focused before is left as it was.
  EXPECT_FALSE(catchAt(303, 203, focused)) << "the wasp waits between two bursts";
  EXPECT_EQ(focused, item("WASP"));
  focused = nullptr;
  EXPECT_FALSE(catchAt(108, 204, focused)) << "a 1 x 1 rectangle just right of the frame";
  // The moth at (100, 200) covers x 100 to 107 and y 200 to 207, so this is its last pixel and x =
  // 108 above is the first one outside.
  EXPECT_TRUE(catchAt(107, 207, focused));
  EXPECT_EQ(focused, item("MOTH"));
  EXPECT_FALSE(flies.GetObjects()[0].active);
  EXPECT_TRUE(flies.GetFadeItems().Contains(item("MOTH")));
  // Here the focused item is still MOTH from the catch; pointing at it while it fades returns
  // false and also sets the focus to null.
  EXPECT_FALSE(catchAt(104, 204, focused)) << "a fading object cannot be clicked again";
  EXPECT_EQ(focused, nullptr);

  flies.FadeOutAll();
  EXPECT_TRUE(flies.GetFadeItems().Contains(item("WASP")));
  // A catch clears the active mark of its object, whereas FadeOutAll only starts the fade and
  // leaves the mark set.
  EXPECT_TRUE(flies.GetObjects()[1].active) << "the objects stay active";
  // 1.5 s are enough for both fades to end, and a finished fade hides its item.
  for (int i = 0; i < 3; ++i)
    flies.Update(0.5f);
  EXPECT_FALSE(item("MOTH")->IsVisible());
  EXPECT_FALSE(item("WASP")->IsVisible());
}

// Sizes and positions come as floats and are narrowed to 16 bits. The moth's frame is 8 wide, so
// with mothX 100 a point at 104 hits and one at 90 misses. The mouse at 900 is 793 pixels right of
// the frame's last column, 107, and needs the huge size to reach it. A position that is no number
// becomes 0, so the frame covers 0 to 7 and 4 hits.
TEST_F(FlyManagerTest, ASizeOrAPlaceBeyondSixteenBitsSaturates) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    const char* cursorSize;
    float mothX;
    int mouseX;
    bool catches;
  } kCases[] = {
      {"a huge size reaches as far as 16 bits do", "100000 100000", 100.f, 900, true},
      {"a negative size is the mouse's point", "-5 -5", 100.f, 104, true},
      {"a negative size beside the frame", "-5 -5", 100.f, 90, false},
      {"a size that is no number", "nan nan", 100.f, 104, true},
      {"a size that is no number beside the frame", "nan nan", 100.f, 90, false},
      {"a place beyond 16 bits stays at their end", "1 1", 1e10f, 104, false},
      {"a place that is no number is 0", "1 1", nan, 4, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    aOptionsFile ini;
    ini.loadText(std::string("[FlyManager]\nAnimations=MOTH\nCursorSize=") + c.cursorSize + "\n", "room_ext.ini");
    // Each case runs Init and Reset again: a catch in the case before leaves the moth inactive and
    // fading, and it must be catchable anew.
    flies.Init(ini);
    flies.Reset();
    // The position is set in every case because the item keeps the one it got in the case before.
    item("MOTH")->SetPosition({c.mothX, 200.f}, false);
    CSpyItem* focused = nullptr;
    EXPECT_EQ(catchAt(c.mouseX, 204, focused), c.catches);
    EXPECT_EQ(focused, c.catches ? item("MOTH") : nullptr);
  }
}

TEST_F(FlyManagerTest, TheRecordHoldsTheFadesTheObjectsAndTheSlowDown) {
  flies.Reset();
  flies.Update(0.5f);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  flies.Save(out);
  // Empty fades (9), count, two objects (mode, names, 3 floats, 2 bytes, float), time, phase.
  const std::size_t objects = (4 + 5 + 7 + 12 + 2 + 4) * 2;
  // One object takes 34 bytes and two take 68, so the record has 9 + 4 + 68 + 8 = 89 bytes.
  ASSERT_EQ(bytes.size(), 9u + 4u + objects + 8u);
  // The count follows the 9 bytes of the empty fades, with its low byte first.
  EXPECT_EQ(bytes[9], 2);

  FlyManager loaded;
  // Load finds the items by their saved names, so the new manager needs its room first.
  loaded.SetRoom(room);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in, loader);
  ASSERT_FALSE(in.failed());
  ASSERT_EQ(loaded.GetObjects().size(), 2u);
  EXPECT_EQ(loaded.GetObjects()[1].item, item("WASP"));
  // The wait was drawn at random on Reset, so an equal value must come from the record.
  EXPECT_EQ(loaded.GetObjects()[1].wait, flies.GetObjects()[1].wait);
  EXPECT_TRUE(loaded.GetObjects()[0].active);

  // An object whose item has gone is dropped, as Init leaves it out.
  std::vector<std::uint8_t> renamed = bytes;
  // Changing a single letter keeps the record's length, so all later fields stay in place, while
  // VASP names no item of the room. Dropping that object is not a read failure.
  const std::string wasp = "WASP";
  *std::search(renamed.begin(), renamed.end(), wasp.begin(), wasp.end()) = 'V';
  SaveReader renamedIn(renamed.data(), renamed.data() + renamed.size());
  loaded.Load(renamedIn, loader);
  EXPECT_FALSE(renamedIn.failed());
  EXPECT_EQ(loaded.GetObjects().size(), 1u);

  std::vector<std::uint8_t> badPhase = bytes;
  // The phase is the last field, so this makes it a value outside the known phases. The manager
  // holds one object from the load before and the damaged record lists two, so a count of 1 shows
  // that nothing was taken over.
  badPhase.back() = 7;
  SaveReader badIn(badPhase.data(), badPhase.data() + badPhase.size());
  loaded.Load(badIn, loader);
  EXPECT_TRUE(badIn.failed());
  EXPECT_EQ(loaded.GetObjects().size(), 1u) << "a damaged record changes no object";
}

} // namespace
