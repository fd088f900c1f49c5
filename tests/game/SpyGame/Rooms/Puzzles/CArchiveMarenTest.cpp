// The archive walkers in the small test maze, through the heroine: the door fade and her own
// fade at a door (CArchivePersonageTest), her start, clicks while she stands, walks, goes out
// of a door or waits, a click where the mouse is, leaving the maze, and her record
// (CArchiveMarenTest).
#include "game/SpyGame/Rooms/Puzzles/CArchiveMaren.h"

#include "ArchiveMazeFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivePersonageDelegate.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"

#include <cmath>

namespace {

constexpr float kFrame = 0.05f;

class FakeDelegate : public CArchivePersonageDelegate {
public:
  void OnAnimStarted(const ArchiveWalkStep& step, CArchivePersonage*) override { events.push_back("start " + step.animation); }
  void OnAnimFinished(const std::string& name, CArchivePersonage*) override { events.push_back("end " + name); }
  void OnRoomChanged(int oldRoom, int newRoom, CArchivePersonage*) override {
    events.push_back("room " + std::to_string(oldRoom) + " to " + std::to_string(newRoom));
  }
  std::vector<std::string> events;
};

class ArchiveWalkerTest : public test::ArchiveMazeFixture {
protected:
  void SetUp() override {
    ArchiveMazeFixture::SetUp();
    map->SwitchRoom(1, 0, 0);
  }
  std::unique_ptr<CArchiveMaren> heroine() {
    auto made = std::make_unique<CArchiveMaren>(room, &roomIni, &ext, planner.get(), map.get());
    made->SetDelegate(&delegate);
    return made;
  }
  // One frame: the room's items (their animations), then the walker.
  void frame(CArchiveMaren& walker, float dt = kFrame) {
    room->GetItemManager().Update(dt);
    walker.Update(dt);
  }
  // Frames until she has no steps left (at most 200).
  void settle(CArchiveMaren& walker) {
    for (int i = 0; i < 200 && walker.HasSteps(); ++i)
      frame(walker);
  }
  static std::vector<std::uint8_t> save(const CArchiveMaren& walker) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    walker.Save(out);
    return bytes;
  }
  FakeDelegate delegate;
};

using CArchivePersonageTest = ArchiveWalkerTest;
using CArchiveMarenTest = ArchiveWalkerTest;

TEST_F(CArchivePersonageTest, TheDoorOpensInAThirdOfASecondAndClosesInTheLastThirdOfOne) {
  auto walker = heroine();
  CSpyItem* door = item("#N_RI_DOOR1");
  frame(*walker); // she starts coming out of door 1
  ASSERT_EQ(walker->GetDoorNumber(), 1);
  std::vector<float> alphas;
  for (int i = 0; i < 22; ++i) {
    frame(*walker);
    alphas.push_back(door->GetAlpha());
  }
  EXPECT_NEAR(alphas[2], 0.5f, 0.01f) << "0.15 s in";
  EXPECT_EQ(alphas[6], 0.f) << "open after 0.3 s";
  EXPECT_EQ(alphas[12], 0.f) << "still open at 0.65 s";
  EXPECT_NEAR(alphas[15], 0.5f, 0.01f) << "half closed at 0.8 s";
  EXPECT_EQ(alphas[21], 1.f) << "closed after 1 s";
  EXPECT_EQ(walker->GetDoorNumber(), 0);

  // A walker in a room that is not displayed leaves its doors alone.
  map->SwitchRoom(2, 0, 0);
  door->SetAlpha(1.f, false);
  auto unseen = heroine();
  for (int i = 0; i < 10; ++i)
    frame(*unseen);
  EXPECT_EQ(door->GetAlpha(), 1.f);
}

TEST_F(CArchivePersonageTest, SheFadesInOverASecondAsSheComesOutOfTheDoor) {
  auto walker = heroine();
  frame(*walker);
  EXPECT_EQ(walker->GetDoorAnimation(), "COME_FROM_DOOR_ANIM_MAREN");
  EXPECT_EQ(item("COME_FROM_DOOR_ANIM_MAREN")->GetAlpha(), 0.f);
  for (int i = 0; i < 10; ++i)
    frame(*walker);
  EXPECT_NEAR(walker->GetAlphaFactor(), 0.5f, 0.01f);
  EXPECT_NEAR(item("COME_FROM_DOOR_ANIM_MAREN")->GetAlpha(), walker->GetAlphaFactor(), 1e-6f);
  settle(*walker);
  EXPECT_EQ(walker->GetAlphaFactor(), 1.f);
  EXPECT_TRUE(walker->GetDoorAnimation().empty());
  EXPECT_EQ(delegate.events.front(), "start COME_FROM_DOOR_ANIM_MAREN");
  EXPECT_EQ(delegate.events.back(), "end FACE_TO_LEFT_ANIM_MAREN");
  // She stands at door 1's attachment facing left, anchored by the first "anim" entry.
  frame(*walker);
  EXPECT_EQ(walker->GetX(), 180.f);
  EXPECT_EQ(walker->GetY(), 501.f);
  EXPECT_TRUE(item("STAY_LEFT_ANIM_MAREN")->IsVisible());
  EXPECT_EQ(item("STAY_LEFT_ANIM_MAREN")->GetPosition().x, 160.f);
  EXPECT_EQ(item("STAY_LEFT_ANIM_MAREN")->GetPosition().y, 421.f);
}

TEST_F(CArchivePersonageTest, ALongWalkFadesHerOutOverItsFirstMoveAndInOverItsLast) {
  auto walker = heroine();
  settle(*walker);
  ASSERT_TRUE(walker->WalkToPoint(nullptr, {500.f, 400.f}));
  // Turn, then 180 to 230 fading out and 450 to 500 fading in, at 100 px/s.
  ASSERT_EQ(walker->GetSteps().size(), 3u);
  std::vector<std::pair<float, float>> seen; // (x, alpha) while moving
  for (int i = 0; i < 40 && walker->HasSteps(); ++i) {
    frame(*walker, 0.05f);
    seen.emplace_back(walker->GetX(), walker->GetAlphaFactor());
  }
  // The fade reads her position as the frame begins, before she takes the frame's step:
  // 25 px before the end of the fade-out (at 205) she is half seen, 25 px after the start of
  // the fade-in (at 475) again.
  const auto alphaAfter = [&seen](float x) {
    for (std::size_t i = 1; i < seen.size(); ++i)
      if (std::fabs(seen[i - 1].first - x) < 0.01f)
        return seen[i].second;
    return -1.f;
  };
  EXPECT_NEAR(alphaAfter(205.f), 0.5f, 0.01f);
  EXPECT_NEAR(alphaAfter(475.f), 0.5f, 0.01f);
  EXPECT_NEAR(alphaAfter(450.f), 0.f, 0.01f) << "unseen where she reappears";
  EXPECT_EQ(walker->GetX(), 500.f);
  EXPECT_EQ(walker->GetAlphaFactor(), 1.f);
}

TEST_F(CArchiveMarenTest, WithTheCompanionSheWaitsFourSecondsUnseenAndIgnoresClicks) {
  ext.setSectionValue("PuzzleData", "withKell", "1");
  auto walker = heroine();
  ASSERT_EQ(animations(walker->GetSteps()),
            (std::vector<std::string>{"wait", "COME_FROM_DOOR_ANIM_MAREN", "FACE_TO_LEFT_ANIM_MAREN"}));
  EXPECT_EQ(walker->GetSteps().front().wait, 4.f);
  EXPECT_FALSE(walker->WalkToPoint(nullptr, {300.f, 400.f}));
  for (int i = 0; i < 70; ++i)
    frame(*walker);
  EXPECT_EQ(walker->GetAlphaFactor(), 0.f);
  EXPECT_TRUE(walker->GetSteps().front().IsWait());
  for (int i = 0; i < 12; ++i)
    frame(*walker);
  EXPECT_EQ(walker->GetSteps().front().animation, "COME_FROM_DOOR_ANIM_MAREN");

  ext.setSectionValue("PuzzleData", "withKell", "0");
  EXPECT_EQ(heroine()->GetSteps().front().animation, "COME_FROM_DOOR_ANIM_MAREN") << "alone she comes out at once";
}

TEST_F(CArchiveMarenTest, AClickFromStandstillTakesThePlannersPlanAndASameWayClickExtendsTheMove) {
  auto walker = heroine();
  settle(*walker);
  ASSERT_TRUE(walker->WalkToPoint(nullptr, {400.f, 400.f}));
  ArchiveWalkSteps planned;
  planner->PlanWalk(nullptr, {180.f, 501.f}, {400.f, 400.f}, ArchiveWalkStep::kLeft, 1, "MAREN", planned);
  EXPECT_EQ(walker->GetSteps(), planned);
  EXPECT_EQ(animations(planned),
            (std::vector<std::string>{"ROTATE_LEFT_TO_RIGHT_ANIM_MAREN", "MAN_MOVE_RIGHT_ANIM_MAREN"}));

  for (int i = 0; i < 6; ++i)
    frame(*walker);
  ASSERT_TRUE(walker->GetSteps().front().IsMove());
  const float x = walker->GetX();
  ASSERT_GT(x, 180.f);
  ASSERT_TRUE(walker->WalkToPoint(nullptr, {450.f, 400.f}));
  ASSERT_EQ(walker->GetSteps().size(), 1u) << "no stop, no turn";
  EXPECT_EQ(walker->GetSteps().front().start.x, x);
  EXPECT_EQ(walker->GetSteps().front().end.x, 450.f);
  settle(*walker);
  EXPECT_EQ(walker->GetX(), 450.f);
  EXPECT_TRUE(item("STAY_RIGHT_ANIM_MAREN")->IsVisible());
}

TEST_F(CArchiveMarenTest, AClickWalksHerToWhereTheMouseIs) {
  // The mouse the game's input server reads, moved by hand.
  platform::ManualInputSource source;
  aInputServer input(&source);
  input.setMousePos(400, 400);
  input.update();
  auto walker = heroine();
  settle(*walker);
  ASSERT_TRUE(walker->WalkTo(nullptr));
  settle(*walker);
  EXPECT_EQ(walker->GetX(), 400.f);
  EXPECT_TRUE(item("STAY_RIGHT_ANIM_MAREN")->IsVisible());
}

TEST_F(CArchiveMarenTest, AClickWhileSheGoesOutOfADoorBringsHerBackInAndTurnsHer) {
  auto walker = heroine();
  settle(*walker);
  // Out of door 1, where she stands.
  ASSERT_TRUE(walker->WalkToPoint(item("#N_RI_DOOR1"), {0.f, 0.f}));
  for (int i = 0; i < 200 && walker->GetSteps().front().animation != "OUT_TO_DOOR_ANIM_MAREN"; ++i)
    frame(*walker);
  frame(*walker);
  ASSERT_EQ(walker->GetSteps().front().animation, "OUT_TO_DOOR_ANIM_MAREN");
  ASSERT_TRUE(walker->WalkToPoint(nullptr, {400.f, 400.f}));
  EXPECT_EQ(animations(walker->GetSteps()),
            (std::vector<std::string>{"OUT_TO_DOOR_ANIM_MAREN", "COME_FROM_DOOR_ANIM_MAREN", "BACK_TO_LEFT_ANIM_MAREN",
                                      "ROTATE_LEFT_TO_RIGHT_ANIM_MAREN", "MAN_MOVE_RIGHT_ANIM_MAREN"}));
  EXPECT_EQ(walker->GetSteps()[1].doorA, 1);
  settle(*walker);
  EXPECT_EQ(walker->GetArchiveRoom(), 1) << "she never left";
  EXPECT_EQ(walker->GetX(), 400.f);
}

TEST_F(CArchiveMarenTest, TheLastRouteDoorEndsTheMazeAndAnyOtherSwitchesRooms) {
  // The route is door 1 of room 1, the only route room.
  auto walker = heroine();
  settle(*walker);
  ASSERT_TRUE(walker->WalkToPoint(item("#N_RI_DOOR1"), {0.f, 0.f}));
  settle(*walker);
  EXPECT_EQ(walker->GetArchiveRoom(), -1);
  EXPECT_FALSE(item("STAY_LEFT_ANIM_MAREN")->IsVisible());

  // Door 2 (upper line) from the upper line: an ordinary switch into the room it leads to.
  auto other = heroine();
  settle(*other);
  other->SetPosition(530.f, 201.f);
  const int link = map->GetLink(CArchiveMazeMap::DoorId(1, 2));
  ASSERT_NE(link, 0);
  ASSERT_TRUE(other->WalkToPoint(item("#N_RI_DOOR2"), {0.f, 0.f}));
  for (int i = 0; i < 200 && other->GetArchiveRoom() == 1; ++i)
    frame(*other);
  EXPECT_EQ(other->GetArchiveRoom(), CArchiveMazeMap::RoomOf(link));
  EXPECT_EQ(other->GetEntryDoor(), CArchiveMazeMap::DoorOf(link));
  EXPECT_EQ(map->m_CurrentRoom, CArchiveMazeMap::RoomOf(link));
}

TEST_F(CArchiveMarenTest, HerRecordComesBackWholeAndACutOneChangesNothing) {
  auto walker = heroine();
  for (int i = 0; i < 3; ++i)
    frame(*walker);
  const auto saved = save(*walker);
  auto loaded = heroine();
  {
    SaveReader in(saved.data(), saved.data() + saved.size());
    loaded->Load(in);
    ASSERT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
  }
  EXPECT_EQ(save(*loaded), saved);
  EXPECT_EQ(loaded->GetSteps(), walker->GetSteps());
  EXPECT_EQ(loaded->GetDoorNumber(), 1);

  auto untouched = heroine();
  const auto before = save(*untouched);
  for (const std::size_t cut : {std::size_t{10}, saved.size() - 1}) {
    SaveReader in(saved.data(), saved.data() + cut);
    untouched->Load(in);
    EXPECT_TRUE(in.failed()) << cut;
    EXPECT_EQ(save(*untouched), before) << cut;
  }
}

} // namespace
