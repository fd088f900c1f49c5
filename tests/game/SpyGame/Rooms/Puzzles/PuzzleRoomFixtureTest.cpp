// The puzzle-room stand itself: a probe room built from files and played by clicks (only
// when the personage uses the item on itself, never behind a dialog), the reference rule
// against the generator, and the two record checks catching a room that loses a field or
// trusts a cut record.
#include "PuzzleRoomFixture.h"

#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aApplication.h"

#include <gtest/gtest-spi.h>

namespace {

// Counts the clicks that reach it and saves the count; the sloppy kind forgets the count on
// load and reads a cut record without noticing.
class ProbeRoom : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "PuzzleProbe"; }
  static CRoomBase* Create() { return new ProbeRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }
  std::int32_t Update(float dt, bool passive) override {
    enterStates.push_back(g_application->getInputServer()->getKeyState(kEnterKey));
    return CRoomBase::Update(dt, passive);
  }
  bool ClickAtFocusedItem() override {
    EXPECT_TRUE(IsLeftButtonPressed()) << "a click is the left button going down in this frame";
    clicked.push_back(m_FocusedItem ? m_FocusedItem->GetName() : std::string());
    return CRoomBase::ClickAtFocusedItem();
  }
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override {
    CRoomBase::SaveSelf(system, payload);
    payload.writeInt32(static_cast<std::int32_t>(clicked.size()));
    payload.writeByte(7);
  }
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override {
    CRoomBase::LoadSelf(system, payload);
    const std::int32_t count = payload.readInt32();
    payload.readByte();
    if (!payload.failed())
      clicked.assign(static_cast<std::size_t>(count), "loaded");
  }
  std::vector<std::string> clicked;
  std::vector<int> enterStates;
  static constexpr int kEnterKey = 28;
};

class SloppyProbeRoom : public ProbeRoom {
public:
  static std::string GetClassStaticName() { return "PuzzleSloppyProbe"; }
  static CRoomBase* Create() { return new SloppyProbeRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override {
    CRoomBase::LoadSelf(system, payload);
    clicked.clear();
  }
};

// The failures the checks report inside f, kept from the test's own result.
template <class F> int FailuresOf(F f) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    f();
  }
  return results.size();
}

const bool kRegistered =
    aObjFactory<CRoomBase>::RegisterClass<ProbeRoom>() && aObjFactory<CRoomBase>::RegisterClass<SloppyProbeRoom>();

class PuzzleRoomFixtureTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    ASSERT_TRUE(kRegistered);
    for (const char* className : {"PuzzleProbe", "PuzzleSloppyProbe"})
      writePuzzle(className, {className, "RoomSize=600 450\n",
                              "@knob {X=100, Y=100, Width=40, Height=40}\n@lid {X=110, Y=110, Width=10, Height=10}\n"
                              "@away {X=300, Y=100, Width=40, Height=40}\n",
                              "", "[KNOB]\nObject=knob\n[LID]\nObject=lid\nVisible=0\n[AWAY]\nObject=away\n", ""});
  }
};

TEST_F(PuzzleRoomFixtureTest, AClickReachesTheRoomOnTheTopmostVisibleItemOnlyInPlay) {
  auto& room = play<ProbeRoom>({"PuzzleProbe"});
  EXPECT_EQ(room.GetState(), CRoomBase::kActive);
  EXPECT_EQ(room.GetPersonage(), &personage());

  click(room, "KNOB");
  room.GetItem("LID")->SetVisible(true);
  click(room, "LID"); // drawn over the knob
  personage().refused.insert("AWAY");
  click(room, "AWAY");
  EXPECT_EQ(room.clicked, (std::vector<std::string>{"KNOB", "LID"}));

  EXPECT_FALSE(IsLeftButtonPressed()) << "released";

  // Held down, behind a dialog, or left: no click.
  input->setMousePos(120, 120);
  source.setButton(0, true);
  frame(room, 0.f, true);
  frame(room, 0.f);
  source.setButton(0, false);
  frame(room, 0.f);
  room.Leave();
  click(room, "KNOB");
  EXPECT_EQ(room.clicked.size(), 2u);
}

TEST_F(PuzzleRoomFixtureTest, AKeyIsPressedForOneFrameThenReleased) {
  auto& room = play<ProbeRoom>({"PuzzleProbe"});
  press(room, {ProbeRoom::kEnterKey});
  EXPECT_EQ(room.enterStates, (std::vector<int>{A_KEY_PRESSED, A_KEY_RELEASED}));
}

TEST_F(PuzzleRoomFixtureTest, TheReferenceRuleDrawsWhatTheGeneratorDraws) {
  for (const std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
    test::ReferenceRand reference = seeded(seed);
    for (int draw = 0; draw < 100; ++draw)
      ASSERT_EQ(a_rand(), reference.next()) << "seed " << seed << ", draw " << draw;
  }
}

TEST_F(PuzzleRoomFixtureTest, TheRecordChecksPassASoundRoomAndCatchASloppyOne) {
  auto& sound = play<ProbeRoom>({"PuzzleProbe", "PuzzleSloppyProbe"});
  click(sound, "KNOB");
  ExpectRoundTrip(sound, {"PuzzleProbe", "PuzzleSloppyProbe"});
  EXPECT_EQ(static_cast<ProbeRoom*>(freshRooms->GetRoom("PuzzleProbe"))->clicked.size(), 1u);
  ExpectCutLoadsFail(sound, {"PuzzleProbe", "PuzzleSloppyProbe"});

  auto& sloppy = static_cast<ProbeRoom&>(*rooms.GetRoom("PuzzleSloppyProbe"));
  sloppy.Enter(nullptr);
  click(sloppy, "KNOB");
  // Its payload is left unread, and the clicks are lost.
  EXPECT_EQ(FailuresOf([&] { ExpectRoundTrip(sloppy, {"PuzzleSloppyProbe"}); }), 2);
  EXPECT_GT(FailuresOf([&] { ExpectCutLoadsFail(sloppy, {"PuzzleSloppyProbe"}); }), 0);
}

} // namespace
