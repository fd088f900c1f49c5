// The bookstore's timed pause: "PAUSE_END" shown and "PAUSE_START" hidden in the first frame
// in which the summed unfrozen frame times reach the pause, the other inv values inert, a
// new pause after Reset timed again, pause settings that are no time, and the record.
#include "game/SpyGame/Rooms/Puzzles/CMarketBookstore.h"

#include "PauseRoomFixture.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "game/SpyGame/aObjFactory.h"

#include <cstring>
#include <limits>

namespace {

constexpr const char* kPauseExt = "[SETUPINV]\ninv=4\npause=2.5\n";

class CMarketBookstoreTest : public test::PauseRoomFixture {
protected:
  CMarketBookstore& build(const std::string& ext) {
    return PauseRoomFixture::build<CMarketBookstore>("MarketBookstore", ext, false);
  }
  // Frames of dt from the frame that sees the start until the end shows; their count.
  int framesToEnd(CMarketBookstore& room, float dt, int limit = 40) {
    showStart(room);
    frame(room, dt);
    int frames = 0;
    while (!shown(room, "PAUSE_END") && frames < limit) {
      frame(room, dt);
      ++frames;
    }
    return frames;
  }
};

TEST_F(CMarketBookstoreTest, ThePauseEndsInTheFrameWhoseSummedTimeReachesItAndFrozenFramesDoNotCount) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("MarketBookstore"));
  CMarketBookstore& room = build(kPauseExt);
  EXPECT_EQ(room.GetClassName(), "MarketBookstore");
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_EQ(room.GetPauseTime(), 2.5f);
  showStart(room);
  frame(room, 0.5f);
  EXPECT_TRUE(room.IsStarted());
  EXPECT_EQ(room.GetElapsed(), 0.f) << "the frame that sees the start does not count";
  for (int i = 0; i < 4; ++i)
    frame(room, 0.5f);
  for (int i = 0; i < 6; ++i)
    frame(room, 0.5f, true);
  EXPECT_EQ(room.GetElapsed(), 2.f);
  EXPECT_FALSE(shown(room, "PAUSE_END"));
  EXPECT_TRUE(shown(room, "PAUSE_START"));
  frame(room, 0.5f);
  EXPECT_TRUE(shown(room, "PAUSE_END"));
  EXPECT_FALSE(shown(room, "PAUSE_START")) << "in the same frame";
  frame(room, 0.5f);
  EXPECT_EQ(room.GetElapsed(), 2.5f) << "done: nothing counts on";
}

TEST_F(CMarketBookstoreTest, APauseAfterResetIsTimedAgain) {
  CMarketBookstore& room = build(kPauseExt);
  EXPECT_EQ(framesToEnd(room, 0.5f), 5);
  room.Leave();
  room.Reset();
  EXPECT_FALSE(room.IsStarted());
  EXPECT_EQ(framesToEnd(room, 0.5f), 5);
}

TEST_F(CMarketBookstoreTest, SettingsDecideWhetherAndHowLongItPauses) {
  struct Case {
    const char* ext;
    int frames; // of 0.5 s after the start is seen; -1: it never ends
  } const kCases[] = {
      {"[SETUPINV]\ninv=4\n", 1},                  // no pause key: 0 s
      {"[SETUPINV]\ninv=4\npause=-3\n", 1},        // no time: 0 s
      {"[SETUPINV]\ninv=4\npause=nan\n", 1},       // no time: 0 s
      {"[SETUPINV]\ninv=4\npause=1.2\n", 3},
      {"[SETUPINV]\ninv=8\npause=1\n", -1},
      {"[SETUPINV]\npause=1\n", -1},
      {"", -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ext);
    CMarketBookstore& room = build(c.ext);
    const int frames = framesToEnd(room, 0.5f, 12);
    EXPECT_EQ(frames, c.frames < 0 ? 12 : c.frames);
    if (c.frames < 0) {
      EXPECT_FALSE(room.IsStarted());
      EXPECT_TRUE(shown(room, "PAUSE_START"));
    }
  }
}

TEST_F(CMarketBookstoreTest, TheRecordRoundTripsAndADamagedOneChangesNothing) {
  CMarketBookstore& room = build(kPauseExt);
  showStart(room);
  frame(room, 0.f);
  frame(room, 0.75f);
  const std::vector<std::uint8_t> own = ownPayload(room);
  ASSERT_EQ(own.size(), 5u);
  EXPECT_EQ(own[0], 1);
  float elapsed = 0.f;
  std::memcpy(&elapsed, own.data() + 1, sizeof elapsed);
  EXPECT_EQ(elapsed, 0.75f);
  ExpectRoundTrip(room, {kRoom});
  ExpectCutLoadsFail(room, {kRoom});

  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), -1.f, std::numeric_limits<float>::infinity()}) {
    std::vector<std::uint8_t> bytes = save(room);
    std::memcpy(bytes.data() + bytes.size() - sizeof bad, &bad, sizeof bad);
    CRoomBase* fresh = rebuild({kRoom}).GetRoom(kRoom);
    EXPECT_FALSE(load(*fresh, bytes)) << bad;
    EXPECT_EQ(dynamic_cast<CMarketBookstore&>(*fresh).GetElapsed(), 0.f);
  }
}

} // namespace
