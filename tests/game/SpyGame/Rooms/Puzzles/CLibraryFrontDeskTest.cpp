// The front desk's pause on the mixer's clock: the murmur played once when "PAUSE_START"
// shows, "PAUSE_END" in the first unfrozen frame after it has stopped, the other inv values
// inert, a missing murmur ending the pause at once, and a save mid-pause that plays the
// murmur on from its place.
#include "game/SpyGame/Rooms/Puzzles/CLibraryFrontDesk.h"

#include "PauseRoomFixture.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "game/SpyGame/aObjFactory.h"

namespace {

// The one setup that arms the pause here: the value 8 under the key inv of the section SETUPINV.
// Another value, a missing key or a differently named section leaves the room inert, as a later
// test checks.
constexpr const char* kPauseExt = "[SETUPINV]\ninv=8\n";

class CLibraryFrontDeskTest : public test::PauseRoomFixture {
protected:
  CLibraryFrontDesk& build(const std::string& ext, bool withSound = true) {
    return PauseRoomFixture::build<CLibraryFrontDesk>("LibraryFrontDesk", ext, withSound);
  }
  // A room built without its sound has a null wait sound, so the pointer is tested first and such
  // a room counts as silent.
  static bool murmuring(CLibraryFrontDesk& room) { return room.GetWaitSound() && room.GetWaitSound()->IsPlaying(); }
};

TEST_F(CLibraryFrontDeskTest, ThePauseEndsInTheFirstUnfrozenFrameAfterTheMurmurStops) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("LibraryFrontDesk"));
  CLibraryFrontDesk& room = build(kPauseExt);
  EXPECT_EQ(room.GetClassName(), "LibraryFrontDesk");
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  ASSERT_NE(room.GetWaitSound(), nullptr);
  frame(room, 0.1f);
  EXPECT_FALSE(room.IsStarted());
  showStart(room);
  frame(room, 0.1f);
  EXPECT_TRUE(room.IsStarted());
  EXPECT_TRUE(murmuring(room));
  // The murmur lasts 0.5 s, so 0.4 s leaves it playing through the next frame, and the 0.2 s
  // further down carries it past its end.
  playFor(0.4f);
  frame(room, 0.1f);
  EXPECT_FALSE(shown(room, "PAUSE_END")) << "the murmur still plays";
  playFor(0.2f);
  EXPECT_FALSE(murmuring(room));
  // The murmur has already stopped here, so the freeze is the one thing that can hold the end
  // back. The unfrozen frame after it has no length at all and still ends the pause: the room
  // looks at the sound, not at elapsed time.
  frame(room, 0.f, true);
  EXPECT_FALSE(shown(room, "PAUSE_END")) << "a frozen frame does not look";
  frame(room, 0.f);
  EXPECT_TRUE(shown(room, "PAUSE_END"));
  EXPECT_TRUE(shown(room, "PAUSE_START")) << "the front desk leaves the start shown";
  EXPECT_FALSE(murmuring(room)) << "played once";
  EXPECT_EQ(logged("CLibraryFrontDesk::Update(). Room 'Hall': the pause starts"), 1u);
  EXPECT_EQ(logged("CLibraryFrontDesk::Update(). Room 'Hall': the pause ends"), 1u);

  room.Leave();
  room.Reset();
  EXPECT_FALSE(room.IsStarted());
}

TEST_F(CLibraryFrontDeskTest, OtherInvValuesAndAMissingSectionLeaveTheRoomAsTheBase) {
  for (const char* ext : {"", "[SETUPINV]\ninv=4\n", "[SETUPINV]\n", "[OTHER]\ninv=8\n"}) {
    SCOPED_TRACE(ext);
    CLibraryFrontDesk& room = build(ext);
    showStart(room);
    // Three rounds play 0.9 s, longer than the murmur, so a pause started by mistake would have
    // had time to reach its end and show "PAUSE_END".
    for (int i = 0; i < 3; ++i) {
      playFor(0.3f);
      frame(room, 0.25f);
    }
    EXPECT_FALSE(room.IsStarted());
    EXPECT_FALSE(murmuring(room));
    EXPECT_FALSE(shown(room, "PAUSE_END"));
  }
}

TEST_F(CLibraryFrontDeskTest, WithoutTheMurmurThePauseEndsOnTheNextFrameAndTheLogSaysWhy) {
  CLibraryFrontDesk& room = build(kPauseExt, false);
  EXPECT_EQ(room.GetWaitSound(), nullptr);
  EXPECT_EQ(complaintsAbout({"maren_wait"}).size(), 1u);
  showStart(room);
  // Start and end take a frame each even with nothing to wait for: the first frame marks the pause
  // started, and the second finds no sound playing and ends it.
  frame(room, 0.f);
  EXPECT_TRUE(room.IsStarted());
  EXPECT_FALSE(shown(room, "PAUSE_END"));
  frame(room, 0.f);
  EXPECT_TRUE(shown(room, "PAUSE_END"));
}

TEST_F(CLibraryFrontDeskTest, ASaveMidPausePlaysTheMurmurOnFromItsPlaceAndThePauseEndsWhenItStops) {
  CLibraryFrontDesk& room = build(kPauseExt);
  showStart(room);
  frame(room, 0.f);
  playFor(0.3f);
  const std::vector<std::uint8_t> bytes = save(room);
  EXPECT_EQ(ownPayload(room).front(), 1) << "started";
  ExpectCutLoadsFail(room, {kRoom});

  // The saved room is silenced and the fresh one asserted silent before the load, so the murmur
  // heard afterwards can come only from the record.
  room.GetWaitSound()->Stop();
  auto& fresh = dynamic_cast<CLibraryFrontDesk&>(*rebuild({kRoom}).GetRoom(kRoom));
  ASSERT_NE(fresh.GetWaitSound(), nullptr);
  ASSERT_FALSE(murmuring(fresh));
  ASSERT_TRUE(load(fresh, bytes));
  EXPECT_TRUE(fresh.IsStarted());
  EXPECT_TRUE(murmuring(fresh)) << "played again";
  playFor(0.1f);
  frame(fresh, 0.f);
  EXPECT_FALSE(shown(fresh, "PAUSE_END")) << "0.4 s of the 0.5 s played";
  // The murmur has now played 0.3 + 0.1 + 0.15 = 0.55 s counted from its first start. Had the load
  // begun it anew, only 0.25 s would have gone and the pause would still hold.
  playFor(0.15f);
  frame(fresh, 0.f);
  EXPECT_TRUE(shown(fresh, "PAUSE_END")) << "the rest of the murmur, not all of it again";
}

TEST_F(CLibraryFrontDeskTest, TheRecordRoundTrips) {
  CLibraryFrontDesk& room = build(kPauseExt);
  ExpectRoundTrip(room, {kRoom});
  // started, then the record of a sound that does not play.
  EXPECT_EQ(ownPayload(room).at(0), 0);
  EXPECT_EQ(ownPayload(room).at(1), 1) << "the sound is there";
}

} // namespace
