/*
 * Builds GUI::MouseCursor objects from property text and checks what they derive from it: frame
 * rectangles, frame time, hot spot and the log lines for refused values. A helper sets the text
 * between BeginFillProperties and EndFillProperties, and the results are read back after that. The
 * later tests follow a shown cursor outwards, to the application's cursor animation, to the hot
 * spot kept by the input server and at last to the pixels drawn. They create an aInputServer over
 * a manual source before calling Show.
 */
#include "gui/MouseCursor.h"

#include "GuiImageFixture.h"
#include "kernel/aInputServer.h"
#include "platform/Clock.h"
#include "platform/InputSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using GUI::MouseCursor;
using test::nearRgb;

class MouseCursorTest : public test::GuiImageTest {
protected:
  void SetUp() override {
    GuiImageTest::SetUp();
    // At 64 x 64 the image holds two columns and two rows of 32 x 32 frames, and a frame 65 wide
    // is just too big for it.
    solidImage("arrows", 64, 64, 0xFFFFFFFF);
  }

  // Properties are set in list order, and those left out keep their defaults. The caller owns the
  // cursor.
  std::unique_ptr<MouseCursor> makeCursor(const test::Properties& properties) {
    auto cursor = std::make_unique<MouseCursor>();
    cursor->BeginFillProperties();
    for (const auto& [property, value] : properties)
      cursor->Set(property, value);
    cursor->EndFillProperties();
    return cursor;
  }

  // The source rectangles of the cursor's frames.
  static std::vector<aRect> frames(const MouseCursor& cursor) {
    // Stepping changes an animation's current frame, so the walk uses an aAnim of its own and not
    // the const cursor's.
    aAnim walker = cursor.GetSprite();
    std::vector<aRect> sources;
    for (int i = 0; i < walker.getFrameCount(); ++i) {
      walker.setFrame(i, 0);
      sources.push_back(walker.getCurrentFrame()->source);
    }
    return sources;
  }
};

TEST_F(MouseCursorTest, FramesAreReadRowByRowFromTheImageOrItsRectangle) {
  auto cursor = makeCursor(
      {{"NumFrames", "4"}, {"FrameSize", "32 32"}, {"FPS", "10"}, {"Image", "arrows"}, {"HotSpot", "3.9 -2.5"}});
  // 64 / 32 gives two columns, so the third frame starts the second row at (0, 32).
  EXPECT_EQ(frames(*cursor), (std::vector<aRect>{aRect(0, 0, 32, 32), aRect(32, 0, 32, 32), aRect(0, 32, 32, 32),
                                                 aRect(32, 32, 32, 32)}));
  EXPECT_FLOAT_EQ(cursor->GetSprite().getFrameTime(), 0.1f);
  // The fraction is cut towards zero: 3.9 gives 3, and -2.5 gives -2 where rounding down would
  // give -3.
  EXPECT_EQ(cursor->GetHotSpotX(), 3);
  EXPECT_EQ(cursor->GetHotSpotY(), -2);

  // The rectangle's corner starts the grid and its width limits the columns (70 / 20 = 3).
  auto inRect =
      makeCursor({{"NumFrames", "5"}, {"FrameSize", "20 10"}, {"Image", "arrows"}, {"ImageRect", "8 4 70 0"}});
  // Columns start at 8, 28 and 48. A fourth would end at 88, past 8 + 70 = 78, so the fourth frame
  // wraps to y = 4 + 10. The rectangle's height of 0 does not limit the rows.
  EXPECT_EQ(frames(*inRect), (std::vector<aRect>{aRect(8, 4, 20, 10), aRect(28, 4, 20, 10), aRect(48, 4, 20, 10),
                                                 aRect(8, 14, 20, 10), aRect(28, 14, 20, 10)}));
  EXPECT_FLOAT_EQ(inRect->GetSprite().getFrameTime(), 1.f / 40.f) << "40 frames a second by default";

  // Defaults: one frame of 1 x 1.
  auto single = makeCursor({{"Image", "arrows"}});
  EXPECT_EQ(frames(*single), (std::vector<aRect>{aRect(0, 0, 1, 1)}));
}

TEST_F(MouseCursorTest, BadRatesCountsAndSizesAreLoggedAndRefused) {
  // A refused rate leaves the single frame in place with an endless frame time.
  constexpr float kHeld = std::numeric_limits<float>::infinity();
  struct Case {
    test::Properties properties;
    const char* logged;
    // Bad rates still leave one frame, while a bad count or size leaves none.
    std::size_t frameCount;
    float frameTime; // of a cursor that keeps its frames
  };
  const Case cases[] = {
      {{{"FPS", "0"}}, "MouseCursor::EndFillProperties - invalid FPS = '0'", 1, kHeld},
      {{{"FPS", "-5"}}, "MouseCursor::EndFillProperties - invalid FPS = '-5'", 1, kHeld},
      {{{"FPS", "nan"}}, "MouseCursor::EndFillProperties - invalid FPS = 'nan'", 1, kHeld},
      {{{"FPS", "1e9"}}, "MouseCursor::EndFillProperties - FPS = '1e9' capped at 1000", 1, 0.001f},
      {{{"FPS", "inf"}}, "MouseCursor::EndFillProperties - FPS = 'inf' capped at 1000", 1, 0.001f},
      {{{"NumFrames", "0"}}, "MouseCursor::EndFillProperties - invalid NumFrames = '0'", 0, 0.f},
      {{{"NumFrames", "-3"}}, "MouseCursor::EndFillProperties - invalid NumFrames = '-3'", 0, 0.f},
      {{{"NumFrames", "2000000000"}}, "MouseCursor::EndFillProperties - invalid NumFrames = '2000000000'", 0, 0.f},
      {{{"FrameSize", "65 8"}}, "MouseCursor::EndFillProperties - invalid FrameSize = '65 8'", 0, 0.f},
      {{{"FrameSize", "0 8"}}, "MouseCursor::EndFillProperties - invalid FrameSize = '0 8'", 0, 0.f},
      {{{"FrameSize", "8 -1"}}, "MouseCursor::EndFillProperties - invalid FrameSize = '8 -1'", 0, 0.f},
      {{{"FrameSize", "1e30 8"}}, "MouseCursor::EndFillProperties - invalid FrameSize = '1e30 8'", 0, 0.f},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the line count below covers one cursor only.
    log.clear();
    test::Properties properties = c.properties;
    properties.emplace_back("Image", "arrows");
    auto cursor = makeCursor(properties);
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    EXPECT_EQ(log.lines().size(), 1u) << "logged once: " << log.raw();
    EXPECT_EQ(frames(*cursor).size(), c.frameCount) << c.logged;
    // A cursor without frames has no frame time worth comparing.
    if (c.frameCount > 0) {
      EXPECT_FLOAT_EQ(cursor->GetSprite().getFrameTime(), c.frameTime) << c.logged;
    }
  }
}

TEST_F(MouseCursorTest, AShownCursorStaysShownWhenItsHotSpotChangesOrItIsShownAgain) {
  platform::ManualInputSource source;
  aInputServer input(&source);
  auto cursor = makeCursor({{"NumFrames", "4"}, {"FrameSize", "32 32"}, {"Image", "arrows"}, {"HotSpot", "5 6"}});
  cursor->Show(true);
  ASSERT_NE(app.getCursorAnim(), nullptr);
  EXPECT_EQ(app.getCursorAnim()->getFrameCount(), 4);
  EXPECT_EQ(input.getCursorHotX(), 5);

  // The new hot spot must reach the input server at once, without another Show, and must not drop
  // the animation.
  cursor->SetHotSpot(7, 8);
  ASSERT_NE(app.getCursorAnim(), nullptr);
  EXPECT_EQ(input.getCursorHotX(), 7);
  EXPECT_EQ(input.getCursorHotY(), 8);
  cursor->Show(true);
  EXPECT_NE(app.getCursorAnim(), nullptr);

  // Hiding takes back both things that showing set: the animation and the hot spot.
  cursor->Show(false);
  EXPECT_EQ(app.getCursorAnim(), nullptr);
  EXPECT_EQ(input.getCursorHotX(), 0);

  // Without frames a shown cursor is the system arrow.
  auto empty = makeCursor({});
  empty->Show(true);
  EXPECT_EQ(app.getCursorAnim(), nullptr);
  EXPECT_EQ(app.getSystemCursor(), platform::SystemCursor::Arrow);
}

TEST_F(MouseCursorTest, TheGraphicsServerDrawsTheShownCursorsFramesAtTheMouseLessTheHotSpot) {
  // Frame steps depend on the clock, so the test moves time by hand.
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  platform::ManualInputSource source;
  aInputServer input(&source);
  // The left half is red and the right half blue, so each 2-pixel frame has one colour that tells
  // which frame was drawn.
  makeImage("two", 4, 4, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
  auto cursor =
      makeCursor({{"NumFrames", "2"}, {"FrameSize", "2 4"}, {"FPS", "20"}, {"Image", "two"}, {"HotSpot", "1 2"}});
  // The position has to be in the input server, through update, before the first frame is drawn.
  source.placeCursor(20, 20);
  input.update();
  cursor->Show(true);
  // The test draws nothing on the black scene itself, so any colour found comes from the cursor.
  auto frame = [&] {
    beginWith(0xFF000000);
    server->endScene();
  };
  frame();
  EXPECT_TRUE(nearRgb(pixelAt(19, 18), 0xFFFF0000)) << "first frame at (20 - 1, 20 - 2)";
  // x = 21 is the first pixel right of the 2-pixel frame; black there shows that the blue half is
  // not drawn beside it.
  EXPECT_TRUE(nearRgb(pixelAt(21, 18), 0xFF000000));
  // One tick of 1 / 20 s later the second frame shows.
  clock.advanceSeconds(0.05);
  // The clock stands still between these two draws. A further step would wrap round to the red
  // frame.
  frame();
  frame();
  EXPECT_TRUE(nearRgb(pixelAt(19, 18), 0xFF0000FF));
  cursor->Show(false);
  frame();
  EXPECT_TRUE(nearRgb(pixelAt(19, 18), 0xFF000000));
}

} // namespace
