// The chase's steam vents on plain items: which items become vents and on which side they
// blow, and where a burst starts.
#include "game/SpyGame/Rooms/Puzzles/CBasementVent.h"

#include "../KitRoomFixture.h"
#include "gfx/aParticleSystem.h"

namespace {

class CBasementVentTest : public test::KitRoomFixture {
protected:
  // Steam that lasts a fifth of a second; the left one is told apart by its rate.
  void SetUp() override {
    KitRoomFixture::SetUp();
    for (aParticleSystem* steam : {&rightSteam, &leftSteam}) {
      steam->editParams().emitterLife = 0.2f;
      steam->editParams().fps = 20;
    }
    leftSteam.editParams().emitPerSec = 7;
  }
  // A plain item placed where it stands after a room reset.
  CSpyItem* placedItem(const std::string& name, float x, float y, int width, int height) {
    CSpyItem* made = plainItem(name, x, y, width, height);
    made->SetPosition({x, y}, false);
    return made;
  }
  aParticleSystem rightSteam{"data:none.psys", nullptr, ""};
  aParticleSystem leftSteam{"data:none.psys", nullptr, ""};
};

TEST_F(CBasementVentTest, VentsAreTheNumberedItemsUpToTheFirstGapBlowingRightOnlyForR) {
  for (const char* name : {"V1", "V2", "V3", "V5"})
    plainItem(name, 100.f, 200.f, 30, 20);
  aOptionsFile ini;
  ini.loadText("[VentInfo]\n1=R\n2=r\n5=R\nminTimeBetween=3\n", "room.ini");
  const std::vector<CBasementVent> vents = CBasementVent::BuildVents(*room, ini, &rightSteam, &leftSteam);
  ASSERT_EQ(vents.size(), 3u) << "V4 is missing, so V5 is no vent";
  EXPECT_TRUE(vents[0].IsRightSide());
  EXPECT_FALSE(vents[1].IsRightSide()) << "only exactly R";
  EXPECT_FALSE(vents[2].IsRightSide()) << "no value";
  EXPECT_EQ(vents[0].GetItem(), item("V1"));
  EXPECT_EQ(vents[0].GetSteam()->getParams().emitPerSec, rightSteam.getParams().emitPerSec);
  EXPECT_EQ(vents[1].GetSteam()->getParams().emitPerSec, 7);
  EXPECT_NE(vents[1].GetSteam(), &leftSteam) << "each vent has its own copy";
}

TEST_F(CBasementVentTest, ABurstStartsHalfTheItemsHeightRightOfItAndEnds) {
  CBasementVent vent(placedItem("V1", 100.f, 200.f, 30, 21), &rightSteam, true);
  EXPECT_FALSE(vent.IsEmitting());
  vent.StartBurst(0.05f);
  EXPECT_TRUE(vent.IsEmitting());
  EXPECT_EQ(vent.GetSteam()->getPosition().x, 111.f);
  EXPECT_EQ(vent.GetSteam()->getPosition().y, 200.f);
  for (int frame = 0; frame < 10; ++frame)
    vent.Update(0.05f);
  EXPECT_FALSE(vent.IsEmitting());
  vent.Kill();
  EXPECT_EQ(vent.GetSteam()->getLiveCount(), 0u);

  CBasementVent dry(plainItem("V2", 0.f, 0.f, 10, 10), nullptr, false);
  dry.StartBurst(0.05f);
  EXPECT_FALSE(dry.IsEmitting());
}

} // namespace
