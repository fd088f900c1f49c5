// The demo's excursion coupon as the game builds it from the program folder: case 2's room
// folder and its room_ext.ini phrase through the real rooms manager, its texts, pictures and
// sounds. Five columns of six letters, one right letter each with its stamp; a wrong letter
// lit and put out, then the right ones, read the phrase without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CTouristCoupon.h"

#include "PuzzleRoomFixture.h"

namespace {

constexpr const char* kRoom = "ExcursionCoupon";

class CTouristCouponDemoTest : public test::GaslightRoomFixture {};

TEST_F(CTouristCouponDemoTest, TheRightLetterOfEachColumnReadsThePhraseAfterAWrongOnePutOut) {
  CTouristCoupon& coupon = playCaseRoom<CTouristCoupon>(kRoom);
  EXPECT_EQ(coupon.GetPhrase(), "CRANE");
  for (const char* sound :
       {"tourist_coupon_letter_right", "tourist_coupon_letter_unlight", "tourist_coupon_letter_wrong"})
    EXPECT_NE(coupon.GetSound(sound), nullptr) << sound;
  ASSERT_EQ(coupon.GetCells().size(), 5u);
  // Per column: six cells, exactly one of the column's letter, and that one with its stamp.
  std::vector<std::string> rightCells;
  for (const auto& [group, cells] : coupon.GetCells()) {
    SCOPED_TRACE(group);
    ASSERT_EQ(cells.size(), 6u);
    const std::string& word = coupon.GetWords().at(group).word;
    for (const CTouristCoupon::Cell& cell : cells) {
      EXPECT_FALSE(cell.lightItem->IsVisible());
      const bool right = cell.lightItem->GetUserData() == word;
      EXPECT_EQ(cell.rightItem != nullptr, right) << cell.lightItem->GetName();
      if (right)
        rightCells.push_back(cell.lightItem->GetName());
    }
  }
  ASSERT_EQ(rightCells.size(), 5u);
  EXPECT_TRUE(coupon.GetItem("BTNCLEAR_DEACTIVE")->IsVisible());
  EXPECT_FALSE(coupon.GetItem("BTNCLEAR_ACTIVE")->IsVisible());

  // A wrong letter lit shows its light and wakes the clear button; put out, it is gone again.
  const std::string wrong = coupon.GetCells().at("C1").front().lightItem->GetName();
  click(coupon, wrong);
  frame(coupon, 0.f);
  EXPECT_TRUE(coupon.GetItem(wrong)->IsVisible());
  EXPECT_EQ(coupon.GetTyped(), "L");
  EXPECT_TRUE(coupon.GetItem("BTNCLEAR_ACTIVE")->IsVisible());
  click(coupon, wrong);
  frame(coupon, 0.f);
  EXPECT_FALSE(coupon.GetItem(wrong)->IsVisible());

  for (const std::string& name : rightCells)
    click(coupon, name);
  frame(coupon, 0.f);
  EXPECT_EQ(coupon.GetTyped(), "CRANE");
  for (const std::string& name : rightCells)
    EXPECT_TRUE(coupon.GetItem(name + "_1")->IsVisible()) << name;
  EXPECT_TRUE(coupon.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace
