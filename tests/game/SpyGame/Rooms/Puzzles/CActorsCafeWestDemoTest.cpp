// The demo's café as the game builds it from the program folder: its catch square is as large
// as a moth's circle, so a press on a lamp's middle catches that lamp's moth wherever it flies.
#include "game/SpyGame/Rooms/Puzzles/CActorsCafeWest.h"

#include "PuzzleRoomFixture.h"

#include <string>

namespace {

class CActorsCafeWestDemoTest : public test::GaslightRoomFixture {};

TEST_F(CActorsCafeWestDemoTest, APressOnALampCatchesItsMothAtEveryPlaceOfItsCircle) {
  auto& cafe = playGaslightRoom<CActorsCafeWest>("Cafe");
  const auto& objects = cafe.GetFlyManager().GetObjects();
  ASSERT_EQ(objects.size(), 2u);
  // Twelve places round the lamp at eight a second (AdvAnims/MOTH1.ini, MOTH2.ini).
  constexpr int kPlaces = 12;
  constexpr float kPlaceSeconds = 1.f / 8.f;
  for (std::size_t lamp = 0; lamp < objects.size(); ++lamp)
    for (int place = 0; place < kPlaces; ++place) {
      cafe.Reset();
      cafe.Enter(nullptr);
      run(cafe, place * kPlaceSeconds, kPlaceSeconds);
      click(cafe, "LAMP" + std::to_string(lamp + 1));
      EXPECT_FALSE(objects[lamp].active) << "lamp " << lamp + 1 << ", place " << place;
      EXPECT_TRUE(objects[1 - lamp].active) << "lamp " << lamp + 1 << ", place " << place;
    }
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace
