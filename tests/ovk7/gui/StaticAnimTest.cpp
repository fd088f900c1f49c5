/*
 * Plays a small grid image through an animated widget and checks which frame is on screen by its
 * colour. Each of the four frames has its own colour, so one pixel read after a draw identifies
 * the frame; the tests advance time through explicit Update calls, which keeps the frame numbers
 * exact. Start frame, rate, mode words, tint, disabled image and unusable rates and frame counts
 * are covered in turn.
 */
#include "gui/StaticAnim.h"

#include "GuiImageFixture.h"

#include <gtest/gtest.h>

namespace {

using GUI::StaticAnim;
using test::nearRgb;

constexpr std::uint32_t kFrameColors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

class StaticAnimTest : public test::GuiImageTest {
protected:
  void SetUp() override {
    GuiImageTest::SetUp();
    // Four 2 x 2 frames in a row: red, green, blue, white.
    makeImage("grid", 8, 2, [](int x, int) { return kFrameColors[x / 2]; });
    solidImage("grey", 8, 2, 0xFF808080); // the same grid in grey
  }
  void fill(StaticAnim& anim, const test::Properties& properties) {
    anim.BeginFillProperties();
    for (const auto& [property, value] : properties)
      anim.Set(property, value);
    anim.EndFillProperties();
  }
  // Samples pixel 8, 8, so the widget has to cover it: the tests stretch their 2 x 2 frames to 16
  // x 16 first.
  std::uint32_t drawn(StaticAnim& anim) {
    beginWith(0xFF000000);
    anim.Draw();
    server->endScene();
    return pixelAt(8, 8);
  }
};

TEST_F(StaticAnimTest, PlaysTheGridFromTheStartFrameAtTheFrameRate) {
  StaticAnim anim("anim");
  fill(anim, {{"AreaRect", "0 0 0 0"},
              {"NormalImage", "grid"},
              {"FrameSize", "2 2"},
              {"NumFrames", "4"},
              {"FPS", "10"},
              {"StartFrame", "1"}});
  EXPECT_EQ(anim.GetRect(), aRect(0, 0, 2, 2)) << "the size of a frame";
  anim.SetSize(16, 16);
  EXPECT_TRUE(nearRgb(drawn(anim), kFrameColors[1]));
  // At 10 frames a second 0.1 s is one step, from frame 1 to 2; the next 0.2 s makes two, past
  // frame 3 and round to 0.
  anim.Update(0.1f);
  EXPECT_TRUE(nearRgb(drawn(anim), kFrameColors[2]));
  anim.Update(0.2f);
  EXPECT_TRUE(nearRgb(drawn(anim), kFrameColors[0])) << "loops by default";

  fill(anim, {{"Color", "FFFF0000"}});
  anim.Update(0.3f); // to white
  EXPECT_TRUE(nearRgb(drawn(anim), 0xFFFF0000)) << "tinted";
  anim.SetEnabled(false);
  EXPECT_TRUE(nearRgb(drawn(anim), 0xFFFF0000)) << "no disabled animation: the normal one";
  fill(anim, {{"DisabledImage", "grey"}});
  EXPECT_TRUE(nearRgb(drawn(anim), 0xFF808080));
}

TEST_F(StaticAnimTest, AnimTypeWordsSetTheMode) {
  struct Case {
    std::string words;
    std::int32_t mode;
  };
  // LOOP is the starting mode and noloop takes it away; a word that is not known, such as
  // sideways, changes nothing, and letter case does not matter.
  const Case cases[] = {
      {"", aAnim::LOOP},
      {"noloop", 0},
      {"NoLoop Back", aAnim::BACKWARDS},
      {"pingpong", aAnim::LOOP | aAnim::PINGPONG},
      {"sideways back", aAnim::LOOP | aAnim::BACKWARDS},
      {"loop loop loop noloop", aAnim::LOOP}, // only three words count
  };
  for (const Case& c : cases)
    EXPECT_EQ(StaticAnim::ModeFromWords(c.words), c.mode) << c.words;

  StaticAnim once("once");
  fill(once, {{"AreaRect", "0 0 16 16"},
              {"NormalImage", "grid"},
              {"FrameSize", "2 2"},
              {"NumFrames", "4"},
              {"StartFrame", "2"},
              {"AnimType", "noloop back"}});
  // Half a second in small steps: the animation runs 2, 1, 0 and has to stay on 0, where a looping
  // one would wrap to frame 3.
  for (int i = 0; i < 20; ++i)
    once.Update(0.025f);
  EXPECT_EQ(once.GetNormalAnim().getFrame(), 0) << "played once backwards";
  EXPECT_TRUE(nearRgb(drawn(once), kFrameColors[0]));
}

TEST_F(StaticAnimTest, StartsOnARandomFrameWithoutStartFrame) {
  // A 100 x 10 image cut into 1 x 1 frames gives 1000 of them, so two random starts are unlikely
  // to coincide.
  makeImage("wide", 100, 10, [](int, int) { return 0xFFFFFFFFu; });
  const test::Properties properties = {{"NormalImage", "wide"}, {"FrameSize", "1 1"}, {"NumFrames", "1000"}};
  StaticAnim first("first"), second("second");
  fill(first, properties);
  fill(second, properties);
  EXPECT_NE(first.GetNormalAnim().getFrame(), second.GetNormalAnim().getFrame());
}

TEST_F(StaticAnimTest, AFrameRateOfZeroHoldsTheStartFrameAndAnAbsurdOneIsCapped) {
  struct Case {
    const char* fps;
    int frameAfter; // from start frame 2 of 4, after 2.5 ms
    const char* logged;
  };
  // At the cap a frame lasts 1 ms, so 2.5 ms moves two frames on from 2 to 4, which wraps to 0.
  const Case cases[] = {
      {"0", 2, "StaticAnim 'still': frame rate 0; the start frame is held"},
      {"-5", 2, "StaticAnim 'still': frame rate -5; the start frame is held"},
      {"nan", 2, "StaticAnim 'still': frame rate nan; the start frame is held"},
      // Capped at 1000 frames a second: two ticks in 2.5 ms (uncapped, 2.5 million).
      {"1e9", 0, "StaticAnim 'still': frame rate 1e+09; 1000 is used"},
  };
  for (const Case& c : cases) {
    // The whole log is compared below, so lines from the fixture or the previous case must go
    // first.
    log.clear();
    StaticAnim still("still");
    fill(still, {{"AreaRect", "0 0 16 16"},
                 {"NormalImage", "grid"},
                 {"FrameSize", "2 2"},
                 {"NumFrames", "4"},
                 {"StartFrame", "2"},
                 {"FPS", c.fps}});
    ASSERT_EQ(still.GetNormalAnim().getFrameCount(), 4) << c.fps;
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
    still.Update(0.0025f);
    EXPECT_EQ(still.GetNormalAnim().getFrame(), c.frameAfter) << c.fps;
    EXPECT_TRUE(nearRgb(drawn(still), kFrameColors[c.frameAfter])) << c.fps;
    EXPECT_FALSE(log.contains("t>0")) << "no frame time below 0 reaches the animation";
  }
}

TEST_F(StaticAnimTest, FewerThanOneFrameLeavesTheAnimationEmpty) {
  struct Case {
    std::string frames, logged;
  };
  const Case cases[] = {
      {"0", "StaticAnim 'bad': 0 frames; the animation is left empty"},
      {"-3", "StaticAnim 'bad': -3 frames; the animation is left empty"},
  };
  for (const Case& c : cases) {
    log.clear();
    StaticAnim bad("bad");
    fill(bad, {{"AreaRect", "0 0 16 16"}, {"NormalImage", "grid"}, {"FrameSize", "2 2"}, {"NumFrames", c.frames}});
    EXPECT_TRUE(log.contains(c.logged)) << c.frames;
    EXPECT_EQ(bad.GetNormalAnim().getFrameCount(), 0);
    // An empty animation must also stand being updated and drawn; the background stays black.
    bad.Update(1.f);
    EXPECT_TRUE(nearRgb(drawn(bad), 0xFF000000)) << "nothing drawn";
  }
}

} // namespace
