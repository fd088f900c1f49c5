#include "game/SpyGame/Rooms/cSimpleTimer.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Records every callback in order: "t" for a tick, "f" for the finish.
struct Owner {
  std::string calls;
  bool onTick(const GUI::EventArgs& args) {
    EXPECT_FALSE(args.handled);
    calls += 't';
    return true;
  }
  bool onFinish(const GUI::EventArgs&) {
    calls += 'f';
    return true;
  }
};

class cSimpleTimerTest : public ::testing::Test {
protected:
  void SetUp() override {
    timer.SetOnTick(GUI::MakeSubscriber(&owner, &Owner::onTick));
    timer.SetOnFinish(GUI::MakeSubscriber(&owner, &Owner::onFinish));
  }
  // Updates until the timer stops (at most 100 times); the calls of each update, "." for none.
  std::string runOut(float step) {
    std::string perUpdate;
    for (int i = 0; i < 100 && timer.IsActive(); ++i) {
      const std::size_t before = owner.calls.size();
      timer.Update(step);
      perUpdate += owner.calls.size() == before ? std::string(".") : owner.calls.substr(before);
    }
    return perUpdate;
  }

  Owner owner;
  cSimpleTimer timer;
};

TEST_F(cSimpleTimerTest, TicksOnEachOfTheFirstUpdatesAndFinishesOnTheFirstPastTheDuration) {
  timer.Set(1.f, 4);
  timer.Start();
  EXPECT_EQ(runOut(0.3f), "ttttf");
  EXPECT_EQ(timer.GetTicksFired(), 4);
}

TEST_F(cSimpleTimerTest, ShortStepsGiveOneTickMoreThanTheCountOnceTheDurationIsReached) {
  // A tick fires whenever the elapsed time passes duration x ticks fired / count, and the
  // time that reaches the duration passes the fourth threshold too: five ticks in all.
  timer.Set(1.f, 4);
  timer.Start();
  const std::string calls = runOut(0.15f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), 't'), 5) << calls;
  EXPECT_EQ(calls.back(), 'f');
  EXPECT_EQ(calls.substr(0, 2), "tt");
}

TEST_F(cSimpleTimerTest, WithoutTicksOrCallbacksItOnlyRunsOut) {
  timer.Set(0.5f, 0);
  timer.Start();
  EXPECT_EQ(runOut(0.2f), "...f");
  cSimpleTimer silent;
  silent.Set(0.1f, 2);
  silent.Update(1.f);
  EXPECT_FALSE(silent.IsActive());
  silent.Start();
  silent.Update(0.2f);
  silent.Update(0.2f);
  EXPECT_FALSE(silent.IsActive());
}

TEST_F(cSimpleTimerTest, SavesThirteenPackedBytesAndLoadsThemBack) {
  timer.Set(2.5f, 7);
  timer.Start();
  timer.Update(0.5f);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  timer.Save(out, nullptr);
  ASSERT_EQ(bytes.size(), cSimpleTimer::kSaveBytes);
  float duration = 0.f, elapsed = 0.f;
  std::memcpy(&duration, bytes.data() + 5, 4);
  std::memcpy(&elapsed, bytes.data() + 9, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5), (std::vector<std::uint8_t>{1, 1, 0, 7, 0}));
  EXPECT_EQ(duration, 2.5f);
  EXPECT_EQ(elapsed, 0.5f);

  cSimpleTimer loaded;
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in, CItemRefLoader(nullptr));
  ASSERT_FALSE(in.failed());
  EXPECT_TRUE(loaded.IsActive());
  EXPECT_EQ(loaded.GetTicksFired(), 1);
  EXPECT_EQ(loaded.GetElapsed(), 0.5f);

  // A time that is not a number would never run out: the record fails.
  const float nan = std::nanf("");
  std::memcpy(bytes.data() + 9, &nan, 4);
  cSimpleTimer damaged;
  SaveReader bad(bytes.data(), bytes.data() + bytes.size());
  damaged.Load(bad, CItemRefLoader(nullptr));
  EXPECT_TRUE(bad.failed());
  EXPECT_FALSE(damaged.IsActive());
}

} // namespace
