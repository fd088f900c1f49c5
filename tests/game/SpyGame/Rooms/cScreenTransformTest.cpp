/*
 * Checks the mapping between a board's coordinates and the screen, and the rectangle helpers that
 * go with it. The transform reads its owner's offset and scale at each call, so the tests change
 * those two variables and expect new results from the same object. Places use both numbers, sizes
 * and fonts only the scale. The later tests place real items to check whole-pixel rectangles,
 * centres and an item's place on the board.
 */
#include "game/SpyGame/Rooms/cScreenTransform.h"

#include "KitRoomFixture.h"
#include "gfx/a_font.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(cScreenTransformTest, MapsBetweenBoardAndScreenWithTheOwnersCurrentNumbers) {
  aVector2 offset{100.f, 50.f}, scale{2.f, 0.5f};
  const cScreenTransform transform(offset, scale);
  // x is 100 + 10 * 2 = 120 and y is 50 + 20 * 0.5 = 60; ToLocal undoes both.
  const aVector2 screen = transform.ToScreen(10.f, 20.f);
  EXPECT_FLOAT_EQ(screen.x, 120.f);
  EXPECT_FLOAT_EQ(screen.y, 60.f);
  const aVector2 board = transform.ToLocal(120.f, 60.f);
  EXPECT_FLOAT_EQ(board.x, 10.f);
  EXPECT_FLOAT_EQ(board.y, 20.f);
  const aVector2 size = transform.SizeToScreen(10.f, 10.f);
  EXPECT_FLOAT_EQ(size.x, 20.f);
  EXPECT_FLOAT_EQ(size.y, 5.f);
  const aVector2 local = transform.SizeToLocal(20.f, 5.f);
  EXPECT_FLOAT_EQ(local.x, 10.f);
  EXPECT_FLOAT_EQ(local.y, 10.f);

  // The owner moves the board: the transform follows without being told.
  offset = {0.f, 0.f};
  scale = {1.f, 1.f};
  EXPECT_FLOAT_EQ(transform.ToScreen(10.f, 20.f).x, 10.f);
}

TEST(cScreenTransformTest, ScalesFontsByTheMeanScaleOverNineTenths) {
  aVector2 offset{0.f, 0.f}, scale{1.f, 1.f};
  const cScreenTransform transform(offset, scale);
  aFont font;
  transform.ScaleFont(font, 1.f);
  // 1 / 0.9 = 1.1111; at a scale of 0.9 the two cancel and the size asked for comes out unchanged.
  EXPECT_NEAR(font.getSize(), 1.111111f, 1e-6f);
  scale = {0.9f, 0.9f};
  transform.ScaleFont(font, 2.f);
  EXPECT_NEAR(font.getSize(), 2.f, 1e-6f);
}

TEST(cScreenTransformTest, PointInRectIncludesTheLeftAndTopEdgesOnly) {
  EXPECT_TRUE(IsPointInRect(10.f, 20.f, 5.f, 5.f, 10.f, 20.f));
  EXPECT_TRUE(IsPointInRect(10.f, 20.f, 5.f, 5.f, 14.9f, 24.9f));
  EXPECT_FALSE(IsPointInRect(10.f, 20.f, 5.f, 5.f, 15.f, 22.f));
  EXPECT_FALSE(IsPointInRect(10.f, 20.f, 5.f, 5.f, 12.f, 25.f));
  EXPECT_FALSE(IsPointInRect(10.f, 20.f, 5.f, 5.f, 9.99f, 22.f));
}

class cScreenTransformItemTest : public test::KitRoomFixture {};

TEST_F(cScreenTransformItemTest, ItemRectanglesCentresAndBoardPlacesComeFromTheItemsPosition) {
  CSpyItem* piece = plainItem("PIECE", 0.f, 0.f, 7, 9);
  piece->SetPosition(aVector2{-10.75f, 20.5f}, false);
  const ItemScreenRect rect = GetItemScreenRect(*piece);
  // Rounding down would give -11.
  EXPECT_EQ(rect.x, -10) << "truncated toward zero";
  EXPECT_EQ(rect.y, 20);
  EXPECT_EQ(rect.width, 7);
  EXPECT_EQ(rect.height, 9);
  const aVector2 centre = GetItemCenter(*piece);
  EXPECT_EQ(centre.x, -10.75f + 3.f) << "half of the width, rounded down";
  EXPECT_EQ(centre.y, 20.5f + 4.f);

  aVector2 offset{-20.75f, 10.5f}, scale{2.f, 0.5f};
  cScreenTransform transform(offset, scale);
  EXPECT_EQ(transform.GetObjectLocalPos().x, 0.f) << "no bound item";
  transform.SetItem(piece);
  // (-10.75 + 20.75) / 2 = 5 and (20.5 - 10.5) / 0.5 = 20.
  EXPECT_EQ(transform.GetObjectLocalPos().x, 5.f);
  EXPECT_EQ(transform.GetObjectLocalPos().y, 20.f);
}

// Converting a float that does not fit the integer type is undefined in C++, so huge values must
// be limited first; a NaN becomes 0.
TEST_F(cScreenTransformItemTest, AnItemRectangleSaturatesAtTheSixteenBitsEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float x, y;
    int width;
    std::int16_t expectedX, expectedY, expectedWidth;
  } kCases[] = {
      {1e10f, -1e10f, 7, 32767, -32768, 7},
      {nan, nan, 7, 0, 0, 7},
      {-40000.5f, 40000.f, 40000, -32768, 32767, 32767},
  };
  for (const auto& c : kCases) {
    // The case's index makes each item's name different.
    CSpyItem* piece = plainItem("PIECE" + std::to_string(&c - kCases), 0.f, 0.f, c.width, 9);
    piece->SetPosition(aVector2{c.x, c.y}, false);
    const ItemScreenRect rect = GetItemScreenRect(*piece);
    EXPECT_EQ(rect.x, c.expectedX) << c.x;
    EXPECT_EQ(rect.y, c.expectedY) << c.y;
    EXPECT_EQ(rect.width, c.expectedWidth) << c.width;
  }
}

} // namespace
