// The base room's drawing read back from the offscreen target: hint rings, click marks, the
// view's clip and the pulse of items being picked; and the test of a group's places.
#include "game/SpyGame/Rooms/RoomPlayFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A box 100 x 80 at 200, 150: its ring turns around 250, 190 with radius sqrt(50² + 40²).
constexpr const char* kBoxLayout = "@BOX {X=200, Y=150, Width=100, Height=80}\n";
constexpr const char* kBoxItem = "[BOX]\nObject=BOX\n";
constexpr float kCentreX = 250.f;
constexpr float kCentreY = 190.f;
// About 64.03, far enough from the smallest ring's 60 that a star drawn at one radius leaves the
// other dark.
const float kRadius = std::sqrt(50.f * 50.f + 40.f * 40.f);

class RoomDrawingTest : public test::RoomPlayFixture {
protected:
  // The level at the ring's point at that angle and radius.
  static int ringLevel(const std::vector<std::uint32_t>& pixels, float angle, float radius) {
    // Rounds to the nearest pixel, so the tests can name a star by angle and radius; a star has to
    // cover that pixel fully for the exact 255 the tests ask for.
    return level(pixels, static_cast<int>(std::lround(kCentreX + std::cos(angle) * radius)),
                 static_cast<int>(std::lround(kCentreY + std::sin(angle) * radius)));
  }
};

TEST_F(RoomDrawingTest, AHintRingHasNineStarsOnItsRadiusTurningWithTime) {
  play(kBoxLayout, kBoxItem, "");
  room->Hint(item("BOX"), 1.f);
  const auto pixels = drawFrame([&] { room->Render(); });
  // Nine stars stand 40 degrees apart, so half a step, 20 degrees, falls in the middle of a gap. A
  // tenth star or uneven spacing would light one of those gaps.
  const float step = 2.f * std::numbers::pi_v<float> / 9.f;
  for (int star = 0; star < 9; ++star) {
    const float angle = 1.f + step * static_cast<float>(star);
    SCOPED_TRACE(star);
    EXPECT_EQ(ringLevel(pixels, angle, kRadius), 255);
    EXPECT_EQ(ringLevel(pixels, angle, 60.f), 0);             // not the smallest ring
    EXPECT_EQ(ringLevel(pixels, angle + step / 2, kRadius), 0); // nine, no more
  }
  EXPECT_EQ(level(pixels, 250, 190), 0);
}

TEST_F(RoomDrawingTest, ARingFadesInAndOutOverItsFirstAndLastTenthOfASecondTimesFour) {
  play(kBoxLayout, kBoxItem, "");
  // The fade is linear over 0.4 s at either end of a 4 s hint: 0.2 / 0.4 * 255 = 127.5, seen as
  // 128, and 0.01 s before the end 0.01 / 0.4 * 255 = 6.4, seen as 6.
  const struct {
    float seconds;
    int level;
  } kCases[] = {{0.f, 0}, {0.2f, 128}, {0.4f, 255}, {2.f, 255}, {3.8f, 128}, {3.99f, 6}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.seconds);
    room->Hint(item("BOX"), test.seconds);
    const auto pixels = drawFrame([&] { room->Render(); });
    // The time doubles as the angle because the ring turns one radian a second and its first star
    // starts at angle 0.
    EXPECT_NEAR(ringLevel(pixels, test.seconds, kRadius), test.level, 1);
  }
}

TEST_F(RoomDrawingTest, ASmallItemGetsTheSmallestRing) {
  // Half the diagonal of a 10 x 10 item is about 7, so the lower limit of 60 sets the radius; the
  // centre is 205, 155.
  play("@DIE {X=200, Y=150, Width=10, Height=10}\n", "[DIE]\nObject=DIE\n", "");
  room->Hint(item("DIE"), 2.f);
  const auto pixels = drawFrame([&] { room->Render(); });
  for (int star = 0; star < 9; ++star) {
    const float angle = 2.f + 2.f * std::numbers::pi_v<float> * static_cast<float>(star) / 9.f;
    EXPECT_EQ(level(pixels, static_cast<int>(std::lround(205.f + std::cos(angle) * 60.f)),
                    static_cast<int>(std::lround(155.f + std::sin(angle) * 60.f))),
              255)
        << star;
  }
}

TEST_F(RoomDrawingTest, AClickMarkIsCentredOnItsPointAndFadesWithItsLife) {
  play(kBoxLayout, kBoxItem, "");
  room->AddClickMark(100.f, 100.f);
  const struct {
    float life;
    int level;
  } kCases[] = {{1.f, 128}, {0.5f, 64}, {0.f, 0}};
  // One mark serves all three cases. Its level is the grey 128 times the life left, so a life of
  // 0.5 gives 64.
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.life);
    room->AgeMarks(test.life);
    const auto pixels = drawFrame([&] { room->Render(); });
    EXPECT_NEAR(level(pixels, 98, 98), test.level, 1); // the grey 4 x 4 mark from 98, 98
    EXPECT_NEAR(level(pixels, 101, 101), test.level, 1);
    // The mark covers 98 to 101 on both axes, so 97 and 102 are the first columns beside it.
    EXPECT_EQ(level(pixels, 97, 98), 0);
    EXPECT_EQ(level(pixels, 102, 101), 0);
  }
}

TEST_F(RoomDrawingTest, NothingIsDrawnOutsideTheView) {
  play(kBoxLayout, kBoxItem, "");
  // The view ends at x = 250, the ring's centre, so it cuts the ring in half and leaves out the
  // mark at 300 while keeping the one at 100.
  const aRect view(0, 0, 250, 300);
  room->SetPosition({0.f, 0.f}, &view);
  room->Hint(item("BOX"), 1.f);
  room->AddClickMark(300.f, 100.f);
  room->AddClickMark(100.f, 100.f);
  aRect clipBefore;
  aRect clipAfter;
  const auto pixels = drawFrame([&] {
    // Read inside the frame, right around Render, so that only the room's own changes to the clip
    // are compared.
    clipBefore = graphics->getClipRect();
    room->Render();
    clipAfter = graphics->getClipRect();
  });
  EXPECT_EQ(ringLevel(pixels, 1.f, kRadius), 0); // right of the view
  EXPECT_EQ(level(pixels, 299, 99), 0);
  EXPECT_GT(level(pixels, 99, 99), 0);
  // Star number 4 stands at about 3.79 radians, near x = 199, y = 151, well inside the view.
  const float left = 1.f + 2.f * std::numbers::pi_v<float> * 4.f / 9.f; // a star at x < 250
  EXPECT_EQ(ringLevel(pixels, left, kRadius), 255);
  EXPECT_EQ(clipAfter, clipBefore);
}

TEST_F(RoomDrawingTest, AnItemBeingPickedPulsesAndKeepsItsZoomAndPlaceExactly) {
  play("@COIN {X=200, Y=150, Width=30, Height=30}\n", "[COIN]\nObject=COIN\nIsISpyItem=1\n", "");
  CSpyItem* coin = item("COIN");
  // These fractions have no exact binary form. Scaling the item for the pulse and then computing
  // the old values back could leave a rounding error, which the exact comparisons below would
  // catch.
  coin->SetPosition({200.3f, 150.7f}, false);
  coin->SetZoom({1.1f, 0.9f}, false, false);
  const aVector2 zoom = coin->GetZoom();
  const aVector2 place = coin->GetPosition();
  for (const float phase : {1.1f, 1.5f, 2.6f}) {
    room->Pulse(coin, phase);
    drawFrame([&] { room->Render(); });
    EXPECT_EQ(coin->GetZoom().x, zoom.x);
    EXPECT_EQ(coin->GetZoom().y, zoom.y);
    EXPECT_EQ(coin->GetPosition().x, place.x);
    EXPECT_EQ(coin->GetPosition().y, place.y);
    EXPECT_TRUE(coin->IsVisible());
  }
}

TEST_F(RoomDrawingTest, AGroupStandsInPlaceUntilOneItemMovesByAFractionOfAPixel) {
  play("@A {X=10, Y=10, Width=20, Height=20}\n@B {X=40, Y=10, Width=20, Height=20}\n",
       "[A]\nObject=A\nGroup=PAIR\n[B]\nObject=B\nGroup=PAIR\n", "");
  // The room is moved off the origin first, so the test of places must not depend on where the
  // room stands.
  room->SetPosition({30.f, 20.f}, nullptr);
  EXPECT_TRUE(room->CheckItemsFoundInOrigPlace("PAIR"));

  const aVector2 at = item("B")->GetPosition();
  // A quarter is exact in binary, so the difference is real and not rounding; comparing whole
  // pixels would miss it.
  item("B")->SetPosition({at.x + 0.25f, at.y}, false);
  EXPECT_FALSE(room->CheckItemsFoundInOrigPlace("PAIR"));

  EXPECT_FALSE(room->CheckItemsFoundInOrigPlace("NONE"));
  EXPECT_TRUE(log.contains("CRoomBase::CheckItemsFoundInOrigPlace: &listItems != NULL"));
}

} // namespace
