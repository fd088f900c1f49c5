// The archive route planner over the small test maze: attachments and stairs from the route
// images' alpha, click projection, walks on one line and over the stairs, the door tail,
// entries, the fetch and the teleport pass.
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoutePlanner.h"

#include "ArchiveMazeFixture.h"
#include "game/SaveLoadEntity.h"

#include <memory>

namespace {

// The character's name, which the planner appends to the animation names, as in
// MAN_MOVE_LEFT_ANIM_MAREN.
const std::string kMaren = "MAREN";

// Compares planned walks step by step. The maze has an upper line at y 201 and a lower one at y
// 501, both from x 100 to 700, with door 1 attached at (180, 501) and door 2 at (530, 201). The
// helper walk runs the planner and move writes down an expected step.
class CArchiveRoutePlannerTest : public test::ArchiveMazeFixture {
protected:
  // By default the walker faces left in room 1 and the click hits no door.
  ArchiveWalkSteps walk(aVector2 from, aVector2 click, int direction = ArchiveWalkStep::kLeft,
                        const CSpyItem* target = nullptr, int archiveRoom = 1) {
    ArchiveWalkSteps steps;
    planner->PlanWalk(target, from, click, direction, archiveRoom, kMaren, steps);
    return steps;
  }
  // Builds a walking step on one line. Direction 1 is left and 2 is right; teleport is 0 for a
  // plain walk, 2 for the leg that fades out and 1 for the leg that fades in.
  static ArchiveWalkStep move(float fromX, float toX, float y, int direction, int teleport) {
    ArchiveWalkStep step;
    step.start = {fromX, y};
    step.end = {toX, y};
    step.direction = direction;
    step.teleport = teleport;
    step.animation = direction == ArchiveWalkStep::kLeft ? "MAN_MOVE_LEFT_ANIM_MAREN" : "MAN_MOVE_RIGHT_ANIM_MAREN";
    return step;
  }
};

TEST_F(CArchiveRoutePlannerTest, ReadsAttachmentsAndStairsFromTheRouteImagesAlpha) {
  ASSERT_TRUE(planner->IsReady());
  EXPECT_EQ(planner->GetLowerAttachments().size(), 1u);
  EXPECT_EQ(planner->GetLowerAttachments().at(1).x, 180.f);
  EXPECT_EQ(planner->GetLowerAttachments().at(1).y, 501.f);
  EXPECT_EQ(planner->GetUpperAttachments().size(), 1u);
  EXPECT_EQ(planner->GetUpperAttachments().at(2).x, 530.f);
  EXPECT_EQ(planner->GetUpperAttachments().at(2).y, 201.f);
  EXPECT_EQ(planner->GetUpperLeftStairs().x, 100.f);
  // The right stairs are at 699, although points up to 700 still count as on the line.
  EXPECT_EQ(planner->GetUpperRightStairs().x, 699.f);
  EXPECT_EQ(planner->GetLowerLeftStairs().y, 501.f);
  EXPECT_EQ(planner->GetLowerRightStairs().x, 699.f);
  EXPECT_EQ(planner->GetMaxMoveWithoutTeleport(), 250.f);

  roomIni.loadText("[Teleportation]\nmaxMoveWithoutTeleport=100\n", "room.ini");
  // Settings are read when a planner is made, so the changed ini needs a new one.
  CArchiveRoutePlanner tuned(room, map.get(), &roomIni);
  EXPECT_EQ(tuned.GetMaxMoveWithoutTeleport(), 100.f);
  // The distance does not scale with the maximum: the fade legs of the walks below are also 50
  // pixels long, with a maximum of 250.
  EXPECT_EQ(tuned.GetTeleportDistance(), 50.f);
  CArchiveRoutePlanner unbound(room, nullptr, &roomIni);
  EXPECT_FALSE(unbound.IsReady());
  // Starts with one step in the list, so an empty result shows that a planner without a map clears
  // what it was given.
  ArchiveWalkSteps steps{ArchiveWalkStep{}};
  unbound.PlanWalk(nullptr, {600.f, 501.f}, {300.f, 400.f}, 1, 1, kMaren, steps);
  EXPECT_TRUE(steps.empty());
}

// A click counts from 160 pixels above a line to 32 below it: y 41 reaches the line at 201 and y
// 40 does not, y 533 reaches the line at 501 and y 534 does not. Sideways it counts from x 60 up
// to but not including 740 and is pulled to the nearer end, so (60, 210) becomes (100, 201). A
// miss gives (-1, -1).
TEST_F(CArchiveRoutePlannerTest, ProjectsClicksWithinFortyPixelsOfTheLinesOntoThem) {
  struct Case {
    float x, y, outX, outY;
  } cases[] = {
      {300.f, 400.f, 300.f, 501.f}, {60.f, 210.f, 100.f, 201.f}, {739.f, 41.f, 700.f, 201.f},
      {59.f, 210.f, -1.f, -1.f},    {740.f, 210.f, -1.f, -1.f},  {300.f, 40.f, -1.f, -1.f},
      {300.f, 234.f, -1.f, -1.f},   {300.f, 533.f, 300.f, 501.f}, {300.f, 534.f, -1.f, -1.f},
  };
  for (const Case& c : cases) {
    aVector2 out;
    planner->ProjectToRoute(out, {c.x, c.y});
    EXPECT_EQ(out.x, c.outX) << c.x << "," << c.y;
    EXPECT_EQ(out.y, c.outY) << c.x << "," << c.y;
  }
  EXPECT_TRUE(planner->IsOnLowerRoute({700.f, 501.f}));
  // Being on a line is exact, with no tolerance in y and none past the end at 700.
  EXPECT_FALSE(planner->IsOnLowerRoute({700.f, 500.f}));
  EXPECT_FALSE(planner->IsOnUpperRoute({700.5f, 201.f}));
}

TEST_F(CArchiveRoutePlannerTest, LongWalksAlongALineFadeOutAndInNearTheTarget) {
  // The way is 300 pixels, more than 250, so only its first and last 50 are walked: 600 to 550
  // fading out, then 350 to 300 fading in. The 200 between are skipped.
  EXPECT_EQ(walk({600.f, 501.f}, {300.f, 400.f}),
            (ArchiveWalkSteps{move(600.f, 550.f, 501.f, 1, 2), move(350.f, 300.f, 501.f, 1, 1)}));
  EXPECT_EQ(walk({600.f, 501.f}, {350.f, 400.f}), (ArchiveWalkSteps{move(600.f, 350.f, 501.f, 1, 0)}))
      << "exactly 250 px is not split";
  // Facing away: a turn first.
  const ArchiveWalkSteps turned = walk({300.f, 201.f}, {400.f, 150.f}, ArchiveWalkStep::kLeft);
  EXPECT_EQ(animations(turned), (std::vector<std::string>{"ROTATE_LEFT_TO_RIGHT_ANIM_MAREN", "MAN_MOVE_RIGHT_ANIM_MAREN"}));
  // The turn is a step of its own without movement, and it already carries the new direction.
  EXPECT_TRUE(turned[0].IsInPlace());
  EXPECT_EQ(turned[0].direction, ArchiveWalkStep::kRight);
  // A door beyond the attached ones is no door: the click's spot is the target.
  EXPECT_EQ(walk({600.f, 501.f}, {300.f, 400.f}, 1, item("#N_RI_DOOR3")), walk({600.f, 501.f}, {300.f, 400.f}));
}

// The cost of a staircase is the way to it on one line plus the way from it on the other. From x
// 399.5 to x 399.5 that is 299.5 + 299.5 = 599 on either side, and the tie goes left.
TEST_F(CArchiveRoutePlannerTest, ChangesFloorsByTheCheaperStairsAsAFadeOutAndAFadeIn) {
  // Both stairs cost 599: the left ones are taken; the stairs animations are dropped.
  EXPECT_EQ(walk({399.5f, 501.f}, {399.5f, 150.f}),
            (ArchiveWalkSteps{move(399.5f, 349.5f, 501.f, 1, 2), move(349.5f, 399.5f, 201.f, 2, 1)}));
  // Nearer the right end: the right stairs, down.
  EXPECT_EQ(walk({650.f, 201.f}, {650.f, 520.f}, ArchiveWalkStep::kRight),
            (ArchiveWalkSteps{move(650.f, 699.f, 201.f, 2, 2), move(699.f, 650.f, 501.f, 1, 1)}));
  EXPECT_TRUE(walk({100.f, 501.f}, {100.f, 150.f}).empty()) << "a side costing 0 is never taken";
  EXPECT_TRUE(walk({399.5f, 501.f}, {399.5f, 150.f}, 1, nullptr, 2).empty()) << "room 2 has no stairs";
}

// The click at (0, 0) projects onto neither line, so the door's attachment alone sets the target.
// The walker already stands there, and the plan still begins with a move of zero length.
TEST_F(CArchiveRoutePlannerTest, ADoorClickAtItsOwnAttachmentStillGoesOutAndThroughTheLink) {
  // Without a link the walk ends going out of the door.
  EXPECT_EQ(animations(walk({180.f, 501.f}, {0.f, 0.f}, ArchiveWalkStep::kLeft, item("#N_RI_DOOR1"))),
            (std::vector<std::string>{"MAN_MOVE_LEFT_ANIM_MAREN", "LEFT_TO_BACK_ANIM_MAREN", "OUT_TO_DOOR_ANIM_MAREN"}));
  // Links door 1 of room 1 to door 2 of room 2, which extends the plan by the room switch and the
  // entry on the other side.
  map->LinkDoors(CArchiveMazeMap::DoorId(1, 1), CArchiveMazeMap::DoorId(2, 2));
  const ArchiveWalkSteps steps = walk({180.f, 501.f}, {0.f, 0.f}, ArchiveWalkStep::kLeft, item("#N_RI_DOOR1"));
  EXPECT_EQ(animations(steps),
            (std::vector<std::string>{"MAN_MOVE_LEFT_ANIM_MAREN", "LEFT_TO_BACK_ANIM_MAREN", "OUT_TO_DOOR_ANIM_MAREN",
                                      "switch to 2", "COME_FROM_DOOR_ANIM_MAREN", "FACE_TO_LEFT_ANIM_MAREN"}));
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0], move(180.f, 180.f, 501.f, 1, 0));
  EXPECT_EQ(steps[2].doorB, 1);
  // In a switch step doorA is the door left by and doorB the one come in by. The step that goes
  // out keeps its door in doorB, the one that comes in keeps it in doorA.
  EXPECT_EQ(steps[3].doorA, 1);
  EXPECT_EQ(steps[3].doorB, 2);
  EXPECT_EQ(steps[4].doorA, 2);
  EXPECT_EQ(steps[4].start.x, 530.f) << "door 2 comes out on the upper line";
  EXPECT_EQ(steps[5].end.y, 201.f);
}

TEST_F(CArchiveRoutePlannerTest, EntriesAndTheFetchComeInThroughTheirDoors) {
  ArchiveWalkSteps steps;
  planner->PlanDoorEntry(1, kMaren, steps);
  EXPECT_EQ(animations(steps), (std::vector<std::string>{"COME_FROM_DOOR_ANIM_MAREN", "FACE_TO_LEFT_ANIM_MAREN"}));
  EXPECT_EQ(steps[0].doorA, 1);
  EXPECT_EQ(steps[1].start.x, 180.f);

  // The list still holds the entry planned above, and the plan replaces it. The fetch enters room
  // 3 by door 1, waits, leaves by the same door and comes into room 2 by door 2. Its animations
  // are named for Kell, although no name is passed.
  planner->PlanFetch(3, 1, 2, 2, steps);
  EXPECT_EQ(animations(steps),
            (std::vector<std::string>{"switch to 3", "COME_FROM_DOOR_ANIM_Kell", "FACE_TO_LEFT_ANIM_Kell", "wait",
                                      "LEFT_TO_BACK_ANIM_Kell", "OUT_TO_DOOR_ANIM_Kell", "switch to 2",
                                      "COME_FROM_DOOR_ANIM_Kell", "FACE_TO_LEFT_ANIM_Kell"}));
  EXPECT_EQ(steps[0].doorB, 1);
  EXPECT_EQ(steps[3].wait, 2.f);
  EXPECT_EQ(steps[6].doorA, 1);
  EXPECT_EQ(steps[6].doorB, 2);
  EXPECT_EQ(steps[7].start.x, 530.f);
}

// The whole numbers all differ, so two fields swapped between Save and Load would show up in the
// comparison. A new field of the step should get a value of its own here.
TEST_F(CArchiveRoutePlannerTest, AStepComesBackFromItsRecord) {
  ArchiveWalkStep step = move(1.5f, 2.5f, 3.f, 2, 1);
  step.inPlace = true;
  step.startFrame = 4;
  step.targetRoom = 5;
  step.doorA = 6;
  step.doorB = 7;
  step.wait = 0.5f;
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  step.Save(out);
  ArchiveWalkStep loaded;
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in);
  EXPECT_FALSE(in.failed());
  // Load has to consume exactly what Save wrote, or whatever follows a step in a longer record
  // would be read from the wrong place.
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(loaded, step);
}

} // namespace
