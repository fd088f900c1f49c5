// The chase heroine on plain items of a small test room: direction sectors, set-up from
// [Units], walking a curve to its end, idling, the rat and steam tests, and her record.
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"

#include "../KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementUnit.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementVent.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kCell = 32.f;
using Bytes = std::vector<std::uint8_t>;

class CBasementWalkerTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    light = plainItem("LIGHT", 0.f, 0.f, 100, 100);
    region = plainItem("REGION", 0.f, 0.f, 60, 60);
    walker = std::make_unique<CBasementWalker>(*room);
  }
  // Animation items MAREN0..MARENn-1 of 20 x 40, listed in PersMarenAni (with one name that
  // does not exist), and the walker set up on them.
  void setUp(int itemCount, const std::string& extraKeys = "") {
    std::string names = "NOBODY";
    for (int i = 0; i < itemCount; ++i) {
      const std::string name = "MAREN" + std::to_string(i);
      ASSERT_NE(plainItem(name, 0.f, 0.f, 20, 40, true), nullptr);
      names += ", " + name;
    }
    ini.loadText("[Units]\nPersStartPos=2 3\nPersRenderDelta=-4 -30\nPersZoom=1\nlightR=2\nPersSpeed=64\n"
                 "PersMarenAni=" + names + "\n" + extraKeys,
                 "room.ini");
    ASSERT_TRUE(walker->Setup(ini, kCell));
  }
  static Bytes save(const CBasementWalker& w) {
    Bytes bytes;
    SaveWriter out(bytes, 1 << 20);
    w.Save(out);
    return bytes;
  }
  int visibleCount() const {
    int count = 0;
    for (CSpyItem* item : walker->GetAnimationItems())
      count += item->IsVisible() ? 1 : 0;
    return count;
  }

  aOptionsFile ini;
  CSpyItem* light = nullptr;
  CSpyItem* region = nullptr;
  std::unique_ptr<CBasementWalker> walker;
};

TEST_F(CBasementWalkerTest, SegmentAnglesFallIntoTheirSectors) {
  struct Case {
    float angle;
    int directions;
    std::int32_t index;
  } cases[] = {
      {0.f, 8, 1},        {kPi / 2.f, 8, 2}, {-kPi / 2.f, 8, 0}, {kPi, 8, 3},
      {-kPi, 8, 3},       {kPi / 4.f, 8, 9}, {-kPi / 4.f, 8, 8}, {3.f * kPi / 4.f, 8, 10},
      {-3.f * kPi / 4.f, 8, 11}, {kPi / 8.f, 4, 1}, {kPi, 4, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CBasementWalker::WalkingDirectionOf(c.angle, c.directions), c.index) << c.angle << " of " << c.directions;
}

TEST_F(CBasementWalkerTest, SetUpStandsHerUpOnHerStartCell) {
  setUp(16);
  ASSERT_EQ(walker->GetAnimationItems().size(), 16u);
  EXPECT_EQ(walker->GetAnimation(), CBasementWalker::kStandingUp);
  EXPECT_EQ(walker->GetAnimationItem(), item("MAREN4"));
  EXPECT_EQ(visibleCount(), 1);
  // The cell's centre less half her size, the render delta added where the item stands.
  EXPECT_EQ(walker->GetX(), 2 * kCell + 16.f - 10.f);
  EXPECT_EQ(walker->GetY(), 3 * kCell + 16.f - 20.f);
  EXPECT_EQ(item("MAREN4")->GetPosition().x, walker->GetX() - 4.f);
  EXPECT_EQ(item("MAREN4")->GetPosition().y, walker->GetY() - 30.f);
  int x = -1, y = -1;
  walker->GetCell(x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3) << "the render delta does not move her to another cell";
  EXPECT_EQ(walker->GetState(), CBasementWalker::kStanding);

  walker->StartRun(false);
  EXPECT_EQ(light->GetZoom().x, 2.f);
  // The light centred on her: her item's centre less half the light's (zoomed) size.
  EXPECT_EQ(light->GetPosition().x, item("MAREN4")->GetPosition().x + 10.f - 100.f);
  EXPECT_EQ(light->GetAngle(), 0.f);

  CBasementWalker empty(*room);
  EXPECT_FALSE(empty.Setup(aOptionsFile(), kCell)) << "no [Units]: no heroine";
}

TEST_F(CBasementWalkerTest, WithFewerThanFiveItemsSheShowsNoneAndOutOfRangeIndicesHideAll) {
  setUp(4);
  EXPECT_EQ(walker->GetAnimation(), CBasementWalker::kNoAnimation);
  EXPECT_EQ(walker->GetAnimationItem(), nullptr);
  EXPECT_EQ(visibleCount(), 0);
  walker->SetAnimation(1);
  EXPECT_EQ(visibleCount(), 1);
  EXPECT_TRUE(walker->IsStepSoundOn());
  walker->SetAnimation(7);
  EXPECT_EQ(visibleCount(), 0);
  EXPECT_EQ(walker->GetAnimation(), 1) << "an index past the items keeps the previous one";
  EXPECT_FALSE(walker->IsStepSoundOn());
}

TEST_F(CBasementWalkerTest, WalkingRightToTheCurveEndStandsFacingRight) {
  setUp(16);
  walker->WalkAlong({walker->GetCellPosition(2, 3), walker->GetCellPosition(4, 3)});
  EXPECT_EQ(walker->GetState(), CBasementWalker::kWalking);
  walker->Step(0.1f);
  EXPECT_EQ(walker->GetAnimation(), 1);
  EXPECT_TRUE(walker->IsStepSoundOn());
  EXPECT_TRUE(item("MAREN1")->IsVisible());
  for (int frame = 0; frame < 40 && walker->GetState() == CBasementWalker::kWalking; ++frame) {
    walker->FollowCurve();
    walker->Step(0.1f);
  }
  EXPECT_EQ(walker->GetState(), CBasementWalker::kStanding);
  EXPECT_EQ(walker->GetAnimation(), 5);
  EXPECT_FALSE(walker->IsStepSoundOn());
  EXPECT_EQ(visibleCount(), 1);
  EXPECT_FLOAT_EQ(light->GetAngle(), -kPi / 2.f);
  EXPECT_FLOAT_EQ(region->GetAngle(), -kPi / 2.f);
  walker->FollowCurve();
  int x = -1, y = -1;
  walker->GetCell(x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 3);
}

TEST_F(CBasementWalkerTest, StandingMoreThanFourSecondsMakesHerIdleAndWalkingStartsTheCountAgain) {
  setUp(16);
  walker->Step(2.f);
  walker->Step(2.f);
  EXPECT_FALSE(walker->IsIdle()) << "exactly 4 s is not more than 4";
  walker->Step(0.1f);
  EXPECT_TRUE(walker->IsIdle());
  walker->WalkAlong({walker->GetCellPosition(2, 3), walker->GetCellPosition(2, 5)});
  walker->Step(0.1f);
  EXPECT_EQ(walker->GetIdleTime(), 0.f);
  EXPECT_EQ(walker->GetAnimation(), 2);
}

TEST_F(CBasementWalkerTest, HitsARatOnlyWhereTheBoxesOverlap) {
  setUp(16);
  // Her 20 x 40 item: the feet box runs from x + 6 to x + 12 and from y + 20 to y + 30.
  walker->SetCell(5, 5);
  const int x = static_cast<int>(walker->GetX()), y = static_cast<int>(walker->GetY());
  // A rat of 16 x 16: a box of 8 x 8 starting 4 px into the item.
  CSpyItem* ratItem = plainItem("RAT", 0.f, 0.f, 16, 16);
  aOptionsFile units;
  CBasementUnit rat;
  rat.Setup(units, ratItem, nullptr, nullptr, nullptr);
  struct Case {
    int dx, dy;
    bool hit;
  } cases[] = {
      {6 - 4, 20 - 4, true},       // the box's corner on the feet's corner
      {12 - 4, 20 - 4, false},     // its left edge on the feet's right edge
      {6 - 4 - 8, 20 - 4, false},  // its right edge on the feet's left edge
      {6 - 4 - 7, 30 - 4 - 1, true},
      {6 - 4, 30 - 4, false},      // its top on the feet's bottom
  };
  for (const Case& c : cases) {
    ratItem->SetPosition({static_cast<float>(x + c.dx), static_cast<float>(y + c.dy)}, false);
    EXPECT_EQ(walker->HitsRat(rat), c.hit) << c.dx << "," << c.dy;
  }
}

TEST_F(CBasementWalkerTest, AVentBlowingRightCatchesCellCornersFrom236To299) {
  CSpyItem* ventItem = plainItem("V1", 0.f, 0.f, 20, 20);
  ventItem->SetPosition({300.f, 100.f}, false);
  CBasementVent right(ventItem, nullptr, true);
  CBasementVent left(ventItem, nullptr, false);
  // One-pixel cells, no animation items: a cell's corner is the cell.
  aOptionsFile units;
  units.loadText("[Units]\nPersStartPos=0 0\n", "room.ini");
  CBasementWalker fine(*room);
  ASSERT_TRUE(fine.Setup(units, 1.f));
  struct Case {
    int cellX, cellY;
    bool inRight, inLeft;
  } cases[] = {
      {235, 100, false, false}, {236, 100, true, false}, {299, 135, true, false}, {300, 100, false, true},
      {363, 100, false, true},  {364, 100, false, false}, {250, 136, false, false}, {250, 99, false, false},
  };
  for (const Case& c : cases) {
    fine.SetCell(c.cellX, c.cellY);
    EXPECT_EQ(fine.IsInSteam(right), c.inRight) << c.cellX << "," << c.cellY;
    EXPECT_EQ(fine.IsInSteam(left), c.inLeft) << c.cellX << "," << c.cellY;
  }
  // The cell she walks into counts, not the one she was set on.
  fine.SetCell(250, 100);
  fine.WalkAlong({{fine.GetX(), fine.GetY()}, fine.GetCellPosition(320, 100)});
  for (int step = 0; step < 400 && fine.GetState() == CBasementWalker::kWalking; ++step) {
    fine.Step(0.05f);
    fine.FollowCurve();
  }
  int cellX = 0, cellY = 0;
  fine.GetCell(cellX, cellY);
  ASSERT_GE(cellX, 300) << "at the end of her walk";
  EXPECT_FALSE(fine.IsInSteam(right));
  EXPECT_TRUE(fine.IsInSteam(left));
}

TEST_F(CBasementWalkerTest, HerRecordComesBackWholeAndACutOneChangesNothing) {
  setUp(16);
  walker->WalkAlong({walker->GetCellPosition(2, 3), walker->GetCellPosition(6, 7)});
  walker->Step(0.25f);
  walker->FollowCurve();
  walker->Step(0.25f);
  const Bytes saved = save(*walker);

  CBasementWalker loaded(*room);
  {
    SaveReader in(saved.data(), saved.data() + saved.size());
    loaded.Load(in, loader);
    ASSERT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
  }
  EXPECT_EQ(save(loaded), saved);
  EXPECT_EQ(loaded.GetAnimationItem(), walker->GetAnimationItem());
  EXPECT_EQ(loaded.GetAnimationItems(), walker->GetAnimationItems());
  EXPECT_EQ(loaded.GetState(), CBasementWalker::kWalking);
  // The walk goes on from where it was.
  walker->Step(0.25f);
  loaded.Step(0.25f);
  EXPECT_EQ(save(loaded), save(*walker));

  // The item reference is written item name first.
  const std::string name = walker->GetAnimationItem()->GetName();
  EXPECT_NE(std::search(saved.begin(), saved.end(), name.begin(), name.end()), saved.end());
  const std::string itemThenRoom = name + '\0' + test::kRoom + '\0';
  EXPECT_NE(std::search(saved.begin(), saved.end(), itemThenRoom.begin(), itemThenRoom.end()), saved.end());

  CBasementWalker untouched(*room);
  const Bytes before = save(untouched);
  for (const std::size_t cut : {std::size_t{3}, std::size_t{60}, saved.size() - 1}) {
    SaveReader in(saved.data(), saved.data() + cut);
    untouched.Load(in, loader);
    EXPECT_TRUE(in.failed()) << cut;
    EXPECT_EQ(save(untouched), before) << cut;
  }
}

} // namespace
