// The valves: which are built from the room's items, how the settings place them, how they
// turn, when the liquid counts as arrived at them, and their records.
#include "PipeFlowFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/Puzzles/CLockPairs.h"
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"

#include <gtest/gtest.h>

namespace {

using Direction = CPipeFlowLock::Direction;

// One opaque 40 x 30 piece at the origin; the areas and settings are the test's.
test::PipeFlowFixture::Piece Block() {
  return {0, 0, std::vector<std::string>(30, std::string(40, '#')), {}};
}

class CLockPairsTest : public test::PipeFlowFixture {
protected:
  CPipeFlow& build(const std::vector<Area>& areas, const std::string& settings = "") {
    PipeRoom room;
    room.pieces = {Block()};
    room.areas = areas;
    // The room builds its valves only once it has its start and end.
    room.areas.push_back({"n_start", 0, 0});
    room.areas.push_back({"n_end", 39, 29});
    room.settings = settings;
    return buildPipes(room);
  }
  std::vector<bool> shown(const CPipeFlowLock& lock) {
    std::vector<bool> visible;
    for (const CSpyItem* item : lock.GetStateItems())
      visible.push_back(item->IsVisible());
    return visible;
  }
};

TEST_F(CLockPairsTest, ValvesEndAtTheFirstNumberWithoutHandleOrEntry) {
  CPipeFlow& room = build({{"n_lock1_up", 1, 1}, {"#n_lock1_state1", 50, 50},
                           {"n_lock2_up", 2, 2},
                           {"n_lock3_left", 3, 3}, {"#n_lock3_state1", 60, 60}});
  ASSERT_NE(room.GetLocks(), nullptr);
  EXPECT_EQ(room.GetLocks()->GetCount(), 1u);
  EXPECT_EQ(room.GetLocks()->FindByNumber(3), nullptr);
}

TEST_F(CLockPairsTest, LockedClosesItsDirectionAloneAndToggleFlipsEveryEntryAndTheHandle) {
  CPipeFlow& room = build({{"n_lock1_up", 1, 1}, {"n_lock1_left", 2, 2}, {"n_lock1_right", 3, 3},
                           {"#n_lock1_state1", 50, 50}, {"#n_lock1_state2", 60, 50}},
                          "[Lock1]\nLocked=left  up\nStateItem=#N_LOCK1_STATE2\n");
  CPipeFlowLock& lock = *room.GetLocks()->FindByNumber(1);
  // Entries in the order up, right, down, left.
  ASSERT_EQ(lock.GetEntries().size(), 3u);
  EXPECT_EQ(lock.GetEntries()[1].direction, CPipeFlowLock::kRight);
  EXPECT_EQ(closedFlags(lock), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(shown(lock), (std::vector<bool>{false, true}));
  lock.Toggle();
  EXPECT_EQ(closedFlags(lock), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(shown(lock), (std::vector<bool>{true, false}));
}

TEST_F(CLockPairsTest, ASingleHandleShowsEveryOtherTurn) {
  CPipeFlow& room = build({{"n_lock1_down", 1, 1}, {"#n_lock1_state1", 50, 50}}, "[Lock1]\nLocked=down\nStateItem=x\n");
  CPipeFlowLock& lock = *room.GetLocks()->FindByNumber(1);
  EXPECT_EQ(shown(lock), std::vector<bool>{true});
  lock.Toggle();
  EXPECT_EQ(shown(lock), std::vector<bool>{false});
  lock.Toggle();
  EXPECT_EQ(shown(lock), std::vector<bool>{true});
}

TEST_F(CLockPairsTest, OpenOnlyAndCloseOnlySetOneDirectionAndTurnTheHandleWhenItChanges) {
  CPipeFlow& room = build({{"n_lock1_up", 1, 1}, {"n_lock1_right", 3, 3},
                           {"#n_lock1_state1", 50, 50}, {"#n_lock1_state2", 60, 50}},
                          "[Lock1]\nLocked=up\nStateItem=#N_LOCK1_STATE1\n");
  CPipeFlowLock& lock = *room.GetLocks()->FindByNumber(1);
  // A direction the valve lacks: every entry closed, the handle as it was.
  lock.OpenOnly(CPipeFlowLock::kDown);
  EXPECT_EQ(closedFlags(lock), (std::vector<bool>{true, true}));
  EXPECT_EQ(lock.GetStateIndex(), 0);
  lock.OpenOnly(CPipeFlowLock::kUp);
  EXPECT_EQ(closedFlags(lock), (std::vector<bool>{false, true}));
  EXPECT_EQ(lock.GetStateIndex(), 1);
  lock.CloseOnly(CPipeFlowLock::kUp);
  EXPECT_EQ(closedFlags(lock), (std::vector<bool>{true, false}));
  EXPECT_EQ(lock.GetStateIndex(), 0);
  lock.CloseOnly(CPipeFlowLock::kUp);
  EXPECT_EQ(lock.GetStateIndex(), 0);
}

TEST_F(CLockPairsTest, BlockingAndNearnessUseTheEntryAndItsWidenedRectangle) {
  CPipeFlow& room = build({{"n_lock1_up", 10, 10, 4, 2}, {"n_lock1_left", 30, 5, 2, 4}, {"#n_lock1_state1", 50, 50}},
                          "[Lock1]\nLocked=up\n");
  const CLockPairs& locks = *room.GetLocks();
  EXPECT_NE(locks.FindBlockingAt(at(13, 11)), nullptr);
  EXPECT_EQ(locks.FindBlockingAt(at(14, 11)), nullptr);
  EXPECT_EQ(locks.FindBlockingAt(at(13, 9)), nullptr); // near, not under
  EXPECT_NE(locks.FindNearPoint(at(13, 9)), nullptr);
  EXPECT_NE(locks.FindNearPoint(at(13, 12)), nullptr);
  EXPECT_EQ(locks.FindNearPoint(at(13, 13)), nullptr);
  // The open left entry blocks nothing; widened sideways.
  EXPECT_EQ(locks.FindBlockingAt(at(30, 5)), nullptr);
  EXPECT_NE(locks.FindNearPoint(at(29, 5)), nullptr);
  EXPECT_EQ(locks.FindNearPoint(at(30, 4)), nullptr);
  const aRect up = locks.FindByNumber(1)->GetEntryRect(CPipeFlowLock::kUp);
  EXPECT_EQ((std::vector<int>{up.x, up.y, up.width, up.height}), (std::vector<int>{10, 10, 4, 2}));
  EXPECT_EQ(locks.FindByNumber(1)->GetEntryRect(CPipeFlowLock::kDown).x, -1);
}

// Clears the first `count` hider pixels of the rectangle, rows from the top.
void ClearPixels(aImage* image, const aRect& area, int count) {
  ScopedImageLock lock(image, nullptr, false);
  for (int y = area.y; y < area.bottom() && count > 0; ++y)
    for (int x = area.x; x < area.right() && count > 0; ++x, --count)
      lock.SetAlphaAt(x, y, 0);
}

TEST_F(CLockPairsTest, ReachedWhenTheClearShareOfAWidenedEntryPassesItsValveKind) {
  // Valve 1 has one entry, 10 x 4, widened to 10 x 6: area 60 less its longer side, 50.
  // Valve 2 has two entries; any clear pixel of either reaches it.
  CPipeFlow& room = build({{"n_lock1_up", 10, 11, 10, 4}, {"#n_lock1_state1", 50, 50},
                           {"n_lock2_up", 25, 11, 4, 2}, {"n_lock2_right", 35, 20, 1, 3}, {"#n_lock2_state1", 60, 50}});
  auto& piece = *room.GetStorage()->GetPieces().front();
  const CSpyItem* hider = piece.GetHiderItem();
  struct Case {
    int valve;
    aRect cleared;
    int count;
    bool reached;
  };
  const Case cases[] = {
      {1, aRect(10, 10, 10, 6), 0, false},
      {1, aRect(10, 10, 10, 6), 25, false},  // 25 / 50 is not above a half
      {1, aRect(10, 10, 10, 6), 26, true},
      {1, aRect(0, 0, 40, 9), 400, false},   // clear pixels outside the widened rectangle
      {2, aRect(25, 10, 4, 4), 0, false},
      {2, aRect(25, 10, 4, 4), 1, true},      // the row just above the up entry
      {2, aRect(36, 20, 1, 1), 1, true},      // just right of the right entry
  };
  for (const Case& c : cases) {
    piece.RestoreHider();
    ClearPixels(piece.GetHiderImage(), c.cleared, c.count);
    const CPipeFlowLock& lock = *room.GetLocks()->FindByNumber(c.valve);
    EXPECT_EQ(lock.IsReachedIn(hider, nullptr), c.reached) << "valve " << c.valve << ", " << c.count << " clear";
    EXPECT_EQ(room.GetStorage()->IsLockReached(lock), c.reached) << "valve " << c.valve;
    // The caller's own lock of the whole picture gives the same answer.
    aImage::LockInfo info;
    ASSERT_TRUE(piece.GetHiderImage()->lock(info, nullptr, true));
    EXPECT_EQ(lock.IsReachedIn(hider, &info), c.reached);
    piece.GetHiderImage()->unlock();
  }
}

TEST_F(CLockPairsTest, ARecordWithMoreEntriesThanTheValveSkipsTheRestAndTheNextValveFollows) {
  CPipeFlow& room = build({{"n_lock1_up", 1, 1}, {"n_lock1_down", 2, 2}, {"#n_lock1_state1", 50, 50},
                           {"n_lock2_left", 3, 3}, {"#n_lock2_state1", 60, 50}});
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1 << 10);
  // Valve 1 saved with three entries (the third one unknown to this room), valve 2 with one.
  out.writeInt32(1);
  out.writeInt32(1);
  out.writeInt32(3);
  for (const auto& [direction, closed] : {std::pair{0, true}, {1, true}, {3, true}}) {
    out.writeInt32(direction);
    out.writeBool(closed);
  }
  out.writeInt32(2);
  out.writeInt32(1);
  out.writeInt32(1);
  out.writeInt32(2);
  out.writeBool(true);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  room.GetLocks()->LoadSelf(in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(closedFlags(*room.GetLocks()->FindByNumber(1)), (std::vector<bool>{true, true}));
  EXPECT_EQ(room.GetLocks()->FindByNumber(1)->GetStateIndex(), 1);
  EXPECT_EQ(closedFlags(*room.GetLocks()->FindByNumber(2)), std::vector<bool>{true});

  std::vector<std::uint8_t> again;
  SaveWriter resave(again, 1 << 10);
  room.GetLocks()->SaveSelf(resave);
  EXPECT_EQ(again.size(), 2u * 12 + 3 * 5);
}

} // namespace
