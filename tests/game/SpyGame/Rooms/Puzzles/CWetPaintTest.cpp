// The wet-paint close-ups and their rag: the dithered mask and what one wipe takes, drags,
// the street's signal refusing wipes, the number placed and cleared, the automatic sweep,
// hints, the rag handed back, and the room's record.
#include "WetPaintFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/aObjFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// The tests cover the eraser by itself and then the close-up room that uses it. The eraser lays a
// random mask of wiping cells over the rag and lowers the alpha of a step's pixels under them, for
// a press or along a drag. The room feeds it mouse input once the street's signal is visible, and
// is won when the paint over the hidden number is nearly gone. Solve runs the same rag over the
// number by itself. The steps' pixels are the shared state, so tests compare them before and after
// wipes, resets and loads.
class CWetEraserTest : public test::WetPaintFixture {};

TEST_F(CWetEraserTest, TheMaskTakesTheSeededDrawsAndOneWipeLowersAnAlphaByOne) {
  CWetPaint& room = buildHouse();
  CSpyItem* step = room.GetSteps().front();
  CWetEraser eraser(rag(), 0.002);
  eraser.BuildMask();
  // The seed reads 10 once one mask is built, although the mask itself matches draws that start
  // from seed 0.
  EXPECT_EQ(eraser.GetSeed(), 10);
  test::ReferenceRand reference(0);
  const auto& mask = eraser.GetMask();
  ASSERT_EQ(mask.size(), static_cast<std::size_t>(kRagWidth));
  int ones = 0;
  // The draws run row by row, while the mask is indexed by column first. Swapping the loops would
  // compare each cell with the wrong draw.
  for (int row = 0; row < kRagHeight; ++row)
    for (int column = 0; column < kRagWidth; ++column) {
      const int expected = reference.next() >= 16384 ? 1 : 0;
      ASSERT_EQ(mask[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)], expected) << column << "," << row;
      ones += expected;
    }
  // The bounds are loose: about half the cells should wipe, and a mask that is nearly full or
  // nearly empty fails.
  EXPECT_GT(ones, kRagWidth * kRagHeight / 3);
  EXPECT_LT(ones, kRagWidth * kRagHeight * 2 / 3);

  // The rag on the step's corner: rag column c, row r wipes the step's pixel (c, r).
  const aVector2 corner = step->GetPosition();
  // A speed of 0.002 is only 0.51 of 255, yet each wipe takes a whole unit, so 242 wipes bring 255
  // down to 13.
  for (int wipe = 0; wipe < 242; ++wipe)
    ASSERT_TRUE(eraser.EraseOn(corner, *step));
  // The loop runs along the rag's top row until it has seen a cell of each kind. Either column may
  // be overwritten on the way, which does no harm because any cell of its kind will do.
  int wiped = -1, kept = -1;
  for (int column = 0; column < kRagWidth && (wiped < 0 || kept < 0); ++column)
    (mask[static_cast<std::size_t>(column)][0] ? wiped : kept) = column;
  ASSERT_GE(wiped, 0);
  ASSERT_GE(kept, 0);
  EXPECT_EQ(alphaAt(step, wiped, 0), 13);
  EXPECT_TRUE(eraser.EraseOn(corner, *step));
  EXPECT_EQ(alphaAt(step, wiped, 0), 12); // 12 / 255 is below 0.05
  EXPECT_EQ(alphaAt(step, kept, 0), 255);
  EXPECT_EQ(alphaAt(step, kRagWidth + 1, 0), 255); // beside the rag
  // Apart from the step: nothing.
  EXPECT_FALSE(eraser.EraseOn({corner.x - kRagWidth, corner.y}, *step));
}

TEST_F(CWetEraserTest, AStillRagOrASubPixelDragWipesNothingButTheDragMovesOn) {
  CWetPaint& room = buildHouse();
  CWetEraser eraser(rag(), 0.002);
  const aVector2 start{150.f, 310.f};
  EXPECT_FALSE(eraser.DragTo(start, room.GetSteps())); // no mask before the first press
  EXPECT_TRUE(eraser.StartAt(start, room.GetSteps()));
  EXPECT_EQ(eraser.GetSeed(), 10);
  EXPECT_FALSE(eraser.DragTo(start, room.GetSteps()));
  // Neither 0.5 across nor 0.9 down makes a whole pixel, so nothing is wiped, but the drag's last
  // point still moves here.
  EXPECT_FALSE(eraser.DragTo({150.5f, 310.9f}, room.GetSteps()));
  EXPECT_EQ(eraser.GetLastPoint().x, 150.5f);
  // Measured from the last point at 150.5, this is three whole pixels across, enough to wipe.
  EXPECT_TRUE(eraser.DragTo({153.5f, 310.9f}, room.GetSteps()));
  EXPECT_TRUE(eraser.TouchesSteps(start, room.GetSteps()));
  // Edges that only touch: the rag's right edge on the step's left one.
  EXPECT_FALSE(eraser.TouchesSteps({100.f - kRagWidth, 310.f}, room.GetSteps()));
  // An eraser without a rag item must refuse the press and not use the null pointer.
  EXPECT_FALSE(CWetEraser(nullptr, 0.002).StartAt(start, room.GetSteps()));
}

// A drag locks each step once for its whole way: it must wipe exactly what its wipes one by one
// do, on both steps a slanting drag crosses.
TEST_F(CWetEraserTest, ADragWipesWhatItsWipesOneByOneDo) {
  CWetPaint& room = buildHouse();
  const std::vector<CSpyItem*>& steps = room.GetSteps();
  // The way is 72.5 across and 34.5 down, so the longer axis sets the number of wipes, 72 after
  // truncation.
  const aVector2 from{90.5f, 318.f}, to{163.f, 352.5f};
  const auto alphas = [&] {
    std::vector<int> all;
    // The values lie step after step, 200 x 40 = 8000 for each, and wipedOn below depends on this
    // layout.
    for (CSpyItem* step : steps)
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
          all.push_back(alphaAt(step, x, y));
    return all;
  };
  CWetEraser dragged(rag(), 0.2);
  dragged.StartAt(from, steps);
  EXPECT_TRUE(dragged.DragTo(to, steps));
  const std::vector<int> byDrag = alphas();
  // The paint is put back so that the second eraser starts from the same pixels. It is a new
  // eraser as well, so that its mask is the same as the first one's.
  room.RestoreStepImages();
  CWetEraser wiped(rag(), 0.2);
  wiped.StartAt(from, steps);
  const int n = static_cast<int>(to.x - from.x);
  // The wipes include the starting point and stop one short of the end, at evenly spaced points in
  // between.
  for (int i = 0; i < n; ++i)
    for (CSpyItem* step : steps)
      wiped.EraseOn({from.x + (to.x - from.x) * static_cast<float>(i) / static_cast<float>(n),
                     from.y + (to.y - from.y) * static_cast<float>(i) / static_cast<float>(n)},
                    *step);
  const std::vector<int> oneByOne = alphas();
  EXPECT_EQ(byDrag, oneByOne);
  // Both steps were wiped.
  const auto wipedOn = [&](std::size_t step) {
    const auto first = oneByOne.begin() + static_cast<std::ptrdiff_t>(step * 8000);
    return std::any_of(first, first + 8000, [](int alpha) { return alpha < 255; });
  };
  EXPECT_TRUE(wipedOn(0));
  EXPECT_TRUE(wipedOn(1));
}

class CWetPaintTest : public test::WetPaintFixture {
protected:
  bool marker(CWetPaint& room) { return room.GetItem("WINPUZZLE")->IsVisible(); }
  // Presses of the rag at the number until the room is won (at most the count).
  int pressUntilWon(CWetPaint& room, int presses) {
    const aVector2 at = room.GetNumberRect()->GetPosition();
    int count = 0;
    // Each round is a full press and release, with a frame for each, so the room sees separate
    // presses. A result equal to the limit normally means that the room was not won in time.
    for (; count < presses && !room.IsWon(); ++count) {
      holdRagAt(room, static_cast<int>(at.x) - 4, static_cast<int>(at.y) - 4);
      source.setButton(0, true);
      frame(room, 0.f);
      source.setButton(0, false);
      frame(room, 0.f);
    }
    return count;
  }
};

TEST_F(CWetPaintTest, TheNumberLiesOnAStepAwayFromItsEndsAndShowsJustAfterEntry) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("WetPaint"));
  CWetPaint& room = buildHouse();
  EXPECT_EQ(room.GetClassName(), "WetPaint");
  EXPECT_EQ(room.GetSteps().size(), 2u); // count 3, but STEP3 is missing
  ASSERT_NE(room.GetNumberStep(), nullptr);
  const aVector2 rect = room.GetNumberRect()->GetPosition();
  const aVector2 step = room.GetNumberStep()->GetPosition();
  // The rectangle is 30 wide and keeps 20 from both ends of a step 200 wide, so it may start from
  // 20 to 150 into the step.
  EXPECT_GE(rect.x, step.x + 20);
  EXPECT_LE(rect.x + 30, step.x + 200 - 20);
  // The height is not random: (40 - 16) / 2 puts the rectangle 12 below the step's top.
  EXPECT_EQ(rect.y, step.y + (40 - 16) / 2);
  const aVector2 number = room.GetItem("HNUM")->GetPosition();
  EXPECT_EQ(number.x, rect.x + 5);
  EXPECT_EQ(number.y, rect.y + 3);
  EXPECT_FALSE(room.GetItem("HNUM")->IsVisible());
  frame(room, 0.02f);
  EXPECT_TRUE(room.GetItem("HNUM")->IsVisible());
  room.Leave();
  EXPECT_FALSE(room.GetItem("HNUM")->IsVisible());
}

TEST_F(CWetPaintTest, AStepTooNarrowForTheNumberAndItsMarginsTakesItAtTheFirstMargin) {
  // A step 60 wide leaves 60 - 20 - 20 = 20 between the margins, less than the number's 30, so
  // there is no range to draw from.
  CWetPaint& room = buildHouse("", 60);
  EXPECT_EQ(room.GetNumberRect()->GetPosition().x, room.GetNumberStep()->GetPosition().x + 20);
}

TEST_F(CWetPaintTest, BeforeTheSignalEachPressOnAStepSaysSoOnceAndWipesNothing) {
  CWetPaint& room = buildHouse();
  CSpyItem* step = room.GetSteps().front();
  // Two rounds show that the message belongs to each new press and is not said just once per
  // visit.
  for (int press = 0; press < 2; ++press) {
    holdRagAt(room, 120, 305);
    source.setButton(0, true);
    frame(room, 0.f);
    EXPECT_TRUE(dialogs.GetDialogMessage().IsShown()) << press;
    EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "CannotRemovePaint");
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
    // Held and dragged: no second message, no wipe.
    input->setMousePos(200, 320);
    frame(room, 0.f);
    frame(room, 0.f);
    EXPECT_FALSE(dialogs.GetDialogMessage().IsShown());
    source.setButton(0, false);
    frame(room, 0.f);
  }
  // Every seventh pixel along one row is enough to notice a wipe, since about half of the rag's
  // cells would take paint.
  for (int x = 0; x < 200; x += 7)
    EXPECT_EQ(alphaAt(step, x, 10), 255);
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // Away from the steps a press says nothing.
  holdRagAt(room, 400, 100);
  source.setButton(0, true);
  frame(room, 0.f);
  EXPECT_FALSE(dialogs.GetDialogMessage().IsShown());
}

TEST_F(CWetPaintTest, OnceTheSignalShowsWipingClearsTheNumberAndTheRagGoesBack) {
  CWetPaint& room = buildHouse("EraseSpeed=0.5\n");
  signal()->SetVisible(true);
  // The room notices the street's signal in its own frame, so the offer to solve appears only
  // after this call.
  frame(room, 0.f);
  EXPECT_TRUE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_LT(pressUntilWon(room, 60), 60);
  EXPECT_TRUE(marker(room));
  // The win comes at 0.05 or less and not at zero, because cells of the mask that do not wipe can
  // leave a little paint.
  EXPECT_LE(room.GetPaintAlpha(), 0.05f);
  EXPECT_EQ(room.GetPickedItem(), nullptr);
  EXPECT_TRUE(personage().GetInventory().HasItem("#N_RAG"));
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
}

TEST_F(CWetPaintTest, SolveSweepsFromBelowTheNumberBandByBandUntilItShows) {
  CWetPaint& room = buildHouse("EraseSpeed=0.2\n");
  signal()->SetVisible(true);
  frame(room, 0.f);
  room.Solve();
  ASSERT_TRUE(room.IsAutoSolving());
  EXPECT_FALSE(room.HasHints());
  const aVector2 rect = room.GetNumberRect()->GetPosition();
  // The sweep starts 10 below the rectangle's lower edge, whose height is 16.
  EXPECT_EQ(room.GetRagTarget().x, rect.x);
  EXPECT_EQ(room.GetRagTarget().y, rect.y + 16 + 10);
  // Each tick here brings the next target. The rag goes to the left of the number and 10 up, then
  // to its right edge, then back left and another 10 up, so the bands climb over the number.
  frame(room, 0.03f);
  EXPECT_EQ(room.GetRagTarget().x, rect.x - kRagWidth);
  EXPECT_EQ(room.GetRagTarget().y, rect.y + 16);
  EXPECT_EQ(CWetPaint::GetVerticalStep(), -10.f);
  EXPECT_EQ(room.GetEraser()->GetSeed(), 10);
  frame(room, 0.03f);
  EXPECT_EQ(room.GetRagTarget().x, rect.x + 30);
  frame(room, 0.03f);
  EXPECT_EQ(room.GetRagTarget().x, rect.x - kRagWidth);
  EXPECT_EQ(room.GetRagTarget().y, rect.y + 16 - 10);
  // The limit stands for 2000 x 0.03 = 60 seconds of play, so a sweep that never wins ends in a
  // failed check and not in an endless loop.
  for (int tick = 0; tick < 2000 && !room.IsWon(); ++tick)
    frame(room, 0.03f);
  EXPECT_TRUE(room.IsWon());
  EXPECT_FALSE(room.IsAutoSolving());
  EXPECT_TRUE(marker(room));
}

// A house the sweep cannot work in: the rag it names, whether it has the number's rectangle.
struct UnsweptHouse {
  const char* what;
  const char* wetItem;
  bool numberRect;
};
// GoogleTest finds this function by the type of its argument and prints the house's name in place
// of the raw bytes of the struct.
void PrintTo(const UnsweptHouse& house, std::ostream* out) { *out << house.what; }

class CWetPaintSolveTest : public test::WetPaintFixture, public ::testing::WithParamInterface<UnsweptHouse> {};

TEST_P(CWetPaintSolveTest, SolveWinsAtOnce) {
  // Both settings must be made before buildHouse, which writes them into the room's files.
  wetItem = GetParam().wetItem;
  withNumberRect = GetParam().numberRect;
  CWetPaint& room = buildHouse();
  signal()->SetVisible(true);
  frame(room, 0.f);
  // A second of play without a win shows that it is Solve that wins and not the missing part.
  run(room, 1.f);
  ASSERT_FALSE(room.IsWon());
  room.Solve();
  EXPECT_TRUE(room.IsWon());
  EXPECT_FALSE(room.IsAutoSolving());
  EXPECT_TRUE(room.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
}

// The lambda makes the house's name part of the test's name, so each name must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Houses, CWetPaintSolveTest,
                         ::testing::Values(UnsweptHouse{"NoNumberRect", "QuenbysVictorian:#N_RAG", false},
                                           UnsweptHouse{"NoRag", "", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CWetPaintTest, HintsAskForTheStreetFirstAndCostNothing) {
  CWetPaint& room = buildHouse();
  dialogs.GetGamePanel().SetHintsCount(2);
  EXPECT_TRUE(room.HasHints());
  room.ShowHint();
  // The count rises by one with each hint shown, from 2 to 3 before the signal and to 4 after it.
  EXPECT_EQ(dialogs.GetGamePanel().GetHintsCount(), 3);
  signal()->SetVisible(true);
  room.ShowHint();
  EXPECT_EQ(dialogs.GetGamePanel().GetHintsCount(), 4);
}

TEST_F(CWetPaintTest, TheRagComesBackOnceAWetObjectIsTakenAndTheRagIsLost) {
  CWetPaint& room = buildHouse();
  // Hiding the rag makes it lost. That alone does not bring it back, because a wet object must
  // have been taken too.
  rag()->SetVisible(false);
  frame(room, 0.f);
  EXPECT_FALSE(personage().GetInventory().HasItem("#N_RAG")); // nothing wet taken yet
  room.GetItem("WET_CAN")->SetVisible(false);
  frame(room, 0.f);
  EXPECT_TRUE(personage().GetInventory().HasItem("#N_RAG"));
}

// A rebuilt manager shares the rooms' pictures and lets them go with it: one rebuild a test.
TEST_F(CWetPaintTest, TheRecordRoundTrips) {
  CWetPaint& room = buildHouse("EraseSpeed=0.3\n");
  signal()->SetVisible(true);
  // The signal has to be visible first, or the presses would be refused and the record would hold
  // untouched paint.
  pressUntilWon(room, 2);
  ExpectRoundTrip(room, {kHouse, kStreet}, true);
}

// Small steps: the record is cut at every byte.
TEST_F(CWetPaintTest, ACutRecordChangesNothing) {
  // Steps of 50 x 4 have 200 pixels each in place of 8000, which keeps the record short enough to
  // load it once for every cut.
  CWetPaint& room = buildHouse("", 50, 4);
  ExpectCutLoadsFail(room, {kHouse, kStreet}, true);
}

TEST_F(CWetPaintTest, TheRecordBringsBackThePaintTheNumberAndItsStep) {
  CWetPaint& room = buildHouse("EraseSpeed=0.3\n");
  signal()->SetVisible(true);
  pressUntilWon(room, 2);
  const std::vector<std::uint8_t> bytes = save(room);
  // The step is remembered by its name, because the rebuilt manager has items of its own and a
  // pointer could not be compared.
  const std::string step = room.GetNumberStep()->GetName();
  const float rectX = room.GetNumberRect()->GetPosition().x;
  const float paint = room.GetPaintAlpha();
  ASSERT_LT(paint, 1.f);
  CWetPaint& fresh = dynamic_cast<CWetPaint&>(*rebuild({kHouse, kStreet}).GetRoom(kHouse));
  // Its reset puts the paint back (the rooms share their pictures) and places the number anew.
  fresh.Reset();
  ASSERT_TRUE(load(fresh, bytes));
  EXPECT_EQ(fresh.GetNumberStep()->GetName(), step);
  EXPECT_EQ(fresh.GetNumberRect()->GetPosition().x, rectX);
  EXPECT_FLOAT_EQ(fresh.GetPaintAlpha(), paint);
}

TEST_F(CWetPaintTest, StepBlocksOfAnotherSizeOrForMissingStepsAreReadAndDropped) {
  CWetPaint& room = buildHouse();
  const std::vector<std::uint8_t> whole = save(room);
  // The room's own payload is the tail of the saved bytes. It is cut off and written by hand
  // below, and the part of the base room in front of it stays valid.
  std::vector<std::uint8_t> bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(ownPayload(room).size()));
  SaveWriter out(bytes, 1 << 20);
  // The four values are the x and y of HNUM and then of HNUM_RECT. After them come the name of the
  // number's step, the count of steps, their names, and one block for each name in the same order.
  for (int value = 0; value < 4; ++value)
    out.writeFloat(50.f);
  out.writeString("STEP2");
  out.writeInt32(3);
  for (const char* name : {"STEP1", "STEP9", "STEP2"})
    out.writeString(name);
  // STEP1 gets 3 values for its 8000 pixels; STEP9 does not exist; STEP2 gets them all, clear.
  SaveAlphaBlock(out, PixelCopy{3, 1, {0u, 0u, 0u}});
  // A block that is dropped must still be read to its end, or the block of STEP2 behind it would
  // start at the wrong byte.
  SaveAlphaBlock(out, PixelCopy{2, 1, {0u, 0u}});
  SaveAlphaBlock(out, PixelCopy{200, 40, std::vector<std::uint32_t>(8000, 0u)});
  ASSERT_TRUE(load(room, bytes));
  EXPECT_EQ(alphaAt(room.GetSteps()[0], 0, 0), 255);
  EXPECT_EQ(alphaAt(room.GetSteps()[1], 0, 0), 0);
  EXPECT_EQ(room.GetNumberStep(), room.GetSteps()[1]);
  EXPECT_EQ(room.GetItem("HNUM_RECT")->GetPosition().x, 50.f);
}

TEST_F(CWetPaintTest, ARecordWithANumberPlaceOrAPaintThatIsNoNumberFailsAndChangesNothing) {
  CWetPaint& room = buildHouse();
  const std::vector<std::uint8_t> whole = save(room);
  const std::vector<std::uint8_t> base(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(ownPayload(room).size()));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The places are noted before the first load, because all the cases run on this one room and a
  // change that slipped through would show in them.
  const aVector2 number = room.GetItem("HNUM")->GetPosition();
  const aVector2 rect = room.GetItem("HNUM_RECT")->GetPosition();
  // Besides NaN and the infinities, two places are finite but far out of range, 1e30 and -40000,
  // so a check for finite numbers alone would let them pass.
  struct Case {
    float place[4]; // HNUM x, y, HNUM_RECT x, y
    float paint;    // the first value of STEP2's block
  } cases[] = {
      {{nan, 50.f, 50.f, 50.f}, 0.f}, {{50.f, 50.f, 50.f, -inf}, 0.f}, {{50.f, 1e30f, 50.f, 50.f}, 0.f},
      {{50.f, 50.f, -40000.f, 50.f}, 0.f}, {{50.f, 50.f, 50.f, 50.f}, nan}, {{50.f, 50.f, 50.f, 50.f}, inf},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = base;
    SaveWriter out(bytes, 1 << 20);
    for (const float value : c.place)
      out.writeFloat(value);
    out.writeString("STEP2");
    out.writeInt32(1);
    out.writeString("STEP2");
    std::vector<float> paint(8000, 0.f);
    // Only the first of 8000 values is bad, so the load has to look at the values themselves and
    // not just at the size of the block.
    paint[0] = c.paint;
    // The floats are written as raw bytes, because the pixel form used in the test above holds
    // whole-number colours and cannot carry NaN.
    SaveRleBlock(out, reinterpret_cast<const std::uint8_t*>(paint.data()), paint.size() * sizeof(float));
    EXPECT_FALSE(load(room, bytes)) << c.place[0] << " " << c.place[3] << " " << c.paint;
    EXPECT_EQ(room.GetItem("HNUM")->GetPosition().x, number.x);
    EXPECT_EQ(room.GetItem("HNUM_RECT")->GetPosition().y, rect.y);
    // The block is zero almost everywhere, so paint that had been taken over from it would read 0
    // here.
    EXPECT_EQ(alphaAt(room.GetSteps()[1], 5, 5), 255) << "the paint stays";
  }
}

} // namespace
