// Sprites and animations: shared frame lists, ticks, the frame sequences of every mode,
// time stepping and its guards, frame grids, drawing and pixels of the current frame, and
// the custom cursor the graphics server draws from the application's animation.
#include "ImageFixture.h"

#include "gfx/a_anim.h"
#include "kernel/aInputServer.h"
#include "platform/Clock.h"
#include "platform/InputSource.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {
namespace {

// Frames without images, told apart by their x.
void addFrames(aSprite& sprite, std::initializer_list<int> durations) {
  int x = 0;
  for (int duration : durations)
    sprite.addFrame(duration, nullptr, aRect(x++, 0, 4, 4));
}

TEST(aSprite, TicksCountDownEachFrameAndWrapAround) {
  aSprite sprite;
  EXPECT_FALSE(sprite.nextFrame()) << "nothing happens without frames";
  EXPECT_FALSE(sprite.isLastFrame());
  addFrames(sprite, {2, 1, 3});
  EXPECT_EQ(sprite.getFrameTicks(), 2) << "rewound to frame 0 with its duration";
  // Counting by hand from durations 2, 1 and 3: the first tick leaves frame 0 with one tick, the
  // second moves to frame 1, the third to frame 2, which holds for three ticks, and the sixth
  // wraps to frame 0. The seventh leaves frame 0 with one tick again, which is where prevFrame
  // then starts from.
  std::vector<int> frames;
  for (int tick = 0; tick < 7; ++tick) {
    sprite.nextFrame();
    frames.push_back(sprite.getFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 2, 2, 0, 0}));
  EXPECT_TRUE(sprite.prevFrame()) << "frame 0 with one tick left steps back to the last";
  EXPECT_EQ(sprite.getFrame(), 2);
  EXPECT_TRUE(sprite.isLastFrame());

  sprite.setFrame(3, 5);
  EXPECT_EQ(sprite.getFrame(), 2) << "past the last frame: ignored";
  sprite.setFrame(1, 0);
  EXPECT_EQ(sprite.getFrameTicks(), 1) << "0 takes the frame's duration";
  sprite.setFrame(0, 7);
  EXPECT_EQ(sprite.getFrameTicks(), 7);
  sprite.lastFrame();
  EXPECT_EQ(sprite.getFrameTicks(), 3);
  sprite.firstFrame();
  EXPECT_TRUE(sprite.isFirstFrame());
  EXPECT_EQ(sprite.getFrameWidth(), 4);
  EXPECT_EQ(sprite.getFrameDuration(), 2);
}

TEST(aSprite, CopiesShareFramesButKeepTheirOwnPlace) {
  aAnim original;
  addFrames(original, {1, 1, 1});
  original.setFrameTime(0.1f);
  original.setMode(aAnim::LOOP);
  original.play();
  // The copy takes the frame time, the mode and the running state as well, so it moves on update
  // without a play call of its own.
  aAnim copy(original);
  EXPECT_TRUE(copy.sharesFramesWith(original));
  copy.update(0.1f);
  EXPECT_EQ(copy.getFrame(), 1);
  EXPECT_EQ(original.getFrame(), 0);

  original.addFrame(1, nullptr, aRect(9, 0, 4, 4));
  EXPECT_EQ(copy.getFrameCount(), 4) << "adding without clearing adds to every sharer";
  copy.clearFrames();
  EXPECT_EQ(copy.getFrameCount(), 0);
  EXPECT_EQ(original.getFrameCount(), 4) << "a sharer leaves the list rather than emptying it";
  original.clearFrames();
  EXPECT_EQ(original.getFrameCount(), 0);

  aSprite plain;
  addFrames(plain, {1, 1});
  // A place other than 0 shows that assignment carries the current frame along, and the
  // self-assignment below must lose neither the list nor that place.
  plain.setFrame(1, 0);
  aSprite assigned;
  assigned = plain;
  assigned = assigned;
  EXPECT_TRUE(assigned.sharesFramesWith(plain));
  EXPECT_EQ(assigned.getFrame(), 1);
}

// Each row drives three frames of one tick each with updates of exactly one frame time, so every
// entry is the frame after one tick. In the modes that turn round (4, 5 and 7) the turn itself
// costs a tick, which is why the end frame appears twice: mode 4 gives 1, 2, 2, 1, 0, 0. Mode 6
// spends its first tick on frame 0 before moving on.
TEST(aAnim, EveryModePlaysItsFrameSequence) {
  const struct {
    std::int32_t mode;
    int start;
    std::vector<int> frames; // after each tick
    bool stoppedAtEnd;
  } rows[] = {
      {0, 0, {1, 2, 2, 2}, true},          {1, 0, {1, 2, 0, 1, 2, 0}, false},
      {2, 2, {1, 0, 0, 0}, true},          {3, 0, {2, 1, 0, 2}, false},
      {4, 0, {1, 2, 2, 1, 0, 0, 0}, true}, {5, 0, {1, 2, 2, 1, 0, 0, 1, 2, 2, 1}, false},
      {6, 0, {0, 1, 2, 2, 2}, true},       {7, 2, {1, 0, 0, 1, 2, 2, 1}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << row.mode);
    aAnim anim;
    addFrames(anim, {1, 1, 1});
    anim.setFrameTime(0.1f);
    anim.setMode(row.mode);
    // The start is set before play, which keeps the place it finds. Mode 2 runs downwards and
    // stops at frame 0, so it has to begin at frame 2 to show any movement.
    anim.setFrame(row.start, 0);
    anim.play();
    std::vector<int> frames;
    for (std::size_t tick = 0; tick < row.frames.size(); ++tick) {
      anim.update(0.1f);
      frames.push_back(anim.getFrame());
    }
    EXPECT_EQ(frames, row.frames);
    EXPECT_EQ(anim.isStopped(), row.stoppedAtEnd);
  }
}

TEST(aAnim, TimeIsWorkedOffTickByTickAndStoppedAnimationsWaitForPlay) {
  aAnim anim;
  addFrames(anim, {1, 1, 1, 1, 1});
  anim.update(1.f);
  EXPECT_EQ(anim.getFrame(), 0) << "stopped until play";
  anim.setFrameTime(0.1f);
  anim.setMode(0);
  anim.play();
  // 0.35 holds three whole frame times of 0.1, giving frame 3, and the remaining 0.05 stays in the
  // accumulator for the next update.
  anim.update(0.35f);
  EXPECT_EQ(anim.getFrame(), 3);
  EXPECT_NEAR(anim.getAccumulator(), 0.05f, 1e-6f);
  // Far more time than the five frames need: the animation stops on its last frame instead of
  // running past it.
  anim.update(10.f);
  EXPECT_TRUE(anim.isStopped());
  EXPECT_EQ(anim.getFrame(), 4);
  anim.update(1.f);
  EXPECT_EQ(anim.getFrame(), 4);
  // play does not rewind, so a finished animation needs firstFrame before it can run again. play
  // does clear the stop and the time left over.
  anim.firstFrame();
  anim.play();
  EXPECT_FALSE(anim.isStopped());
  EXPECT_EQ(anim.getAccumulator(), 0.f);
  anim.update(0.1f);
  EXPECT_EQ(anim.getFrame(), 1);
}

TEST(aAnim, FrameTimesThatCannotStepNeverHang) {
  LogCapture log;
  // Taking 0 or a negative time off the accumulator never brings it down, and 1 - 1e-12 is still
  // exactly 1 in float, so a loop that subtracts frame times would not end for any of the three.
  for (float frameTime : {0.f, -0.5f, 1e-12f}) {
    SCOPED_TRACE(frameTime);
    aAnim anim;
    addFrames(anim, {1, 1});
    anim.setFrameTime(frameTime);
    anim.play();
    anim.update(1.f);
    anim.update(1.f);
    EXPECT_EQ(anim.getFrame(), 0);
    EXPECT_FALSE(anim.isStopped());
  }
  // The plain function name, as every soft assertion gives it: no return type or parameters.
  const std::vector<std::string> lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with("aAnim::setFrameTime: t>0 ("); }));
}

TEST_F(ImageTest, FrameGridsReadASheetRowByRowAndRefuseImpossibleGrids) {
  const aImage sheet(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8); // 24 x 16
  aSprite sprite;
  // The width of 100 fits three columns of 30, so frame i lies at x = 2 + 30 * (i % 3) and y = 1 +
  // 5 * (i / 3); frame 6 is at (2, 11). The height of 0 does not limit the rows, and the area may
  // reach past the 24 x 16 image.
  const aRect area(2, 1, 100, 0);
  sprite.setFramesGrid(&sheet, &area, 30, 5, 7);
  ASSERT_EQ(sprite.getFrameCount(), 7);
  const int wantX[] = {2, 32, 62, 2, 32, 62, 2}, wantY[] = {1, 1, 1, 6, 6, 6, 11};
  for (int i = 0; i < 7; ++i) {
    sprite.setFrame(i, 0);
    EXPECT_EQ(sprite.getCurrentFrame()->source, aRect(wantX[i], wantY[i], 30, 5)) << i;
    EXPECT_EQ(sprite.getFrameDuration(), 1);
  }
  sprite.setFramesGrid(&sheet, nullptr, 8, 8, 4);
  ASSERT_EQ(sprite.getFrameCount(), 4);
  sprite.setFrame(3, 0);
  EXPECT_EQ(sprite.getCurrentFrame()->source, aRect(0, 8, 8, 8)) << "three columns in the image's width";

  // A width of 25 is one more than the sheet has, so not even one column fits. The first row meets
  // a sprite that still holds four frames, which shows that a refused grid also drops the old
  // ones.
  const struct {
    const aImage* image;
    int width, height, count;
  } refused[] = {{&sheet, 0, 8, 3}, {&sheet, 25, 8, 3}, {&sheet, 8, 0, 3}, {nullptr, 8, 8, 3}, {&sheet, 8, 8, 0}};
  for (const auto& row : refused) {
    sprite.setFramesGrid(row.image, nullptr, row.width, row.height, row.count);
    EXPECT_EQ(sprite.getFrameCount(), 0) << row.width << "x" << row.height << " count " << row.count;
  }
}

TEST_F(ImageTest, SpritesDrawAndReadTheirCurrentFrame) {
  const aImage sheet(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  aSprite sprite;
  sprite.setFramesGrid(&sheet, nullptr, 8, 8, 6);
  sprite.setFrame(4, 0); // (8, 8) of the sheet
  EXPECT_EQ(sprite.getPixel(1, 2), sheet.getPixel(9, 10));
  aSprite empty;
  EXPECT_EQ(empty.getPixel(0, 0), 0u);

  beginWith(0xFF000000);
  // Without filtering each texel lands unblended on one screen pixel, which the comparison below
  // depends on.
  server->setLinearFiltering(false);
  sprite.drawAt(30, 20);
  empty.drawAt(0, 0);
  server->endScene();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t p = sheet.getPixel(8 + x, 8 + y);
      // Pixels that are not fully opaque may mix with the black background, so only opaque ones
      // can be compared with the sheet.
      if (p >> 24 == 0xFF) {
        EXPECT_TRUE(nearRgb(pixelAt(30 + x, 20 + y), p)) << x << "," << y;
      }
    }
}

TEST_F(ImageTest, TheApplicationsCursorAnimationIsDrawnAtTheMouseLessTheHotSpotAndAdvanced) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  platform::ManualInputSource source;
  auto input = std::make_unique<aInputServer>(&source);
  aImage picture = [] {
    aImage image(4, 4);
    aImage::LockInfo info;
    if (image.lock(info, nullptr, false)) {
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
          info.SetColorAt(x, y, x < 2 ? 0xFFFF0000 : 0xFF0000FF);
      image.unlock();
    }
    return image;
  }();
  // The cursor is never played here, although a new animation stands still until play; handing it
  // to the input server is enough to have it run.
  aAnim cursor;
  cursor.setFrameTime(0.05f);
  cursor.addFrame(1, &picture, aRect(0, 0, 2, 4));
  cursor.addFrame(1, &picture, aRect(2, 0, 2, 4));
  source.placeCursor(20, 20);
  input->update();
  input->setCursorImage(&cursor, 1, 2);

  beginWith(0xFF000000);
  // A clip rectangle far from the mouse is left set, so the cursor shows up only if it is drawn
  // regardless of the scene's clipping.
  server->setClipRect(aRect(0, 0, 2, 2));
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(19, 18), 0xFFFF0000)) << "first frame at (20 - 1, 20 - 2)";
  EXPECT_TRUE(nearRgb(pixelAt(21, 18), 0xFF000000));
  clock.advanceSeconds(0.05);
  beginWith(0xFF000000);
  server->endScene();
  EXPECT_EQ(app.getCursorAnim()->getFrame(), 1) << "advanced by the frame time";
  // The clock has not moved since the last scene, so the animation is still on frame 1 and its
  // blue pixels are now at the same place.
  beginWith(0xFF000000);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(19, 18), 0xFF0000FF));

  input->setCursorImage(nullptr, 0, 0);
  beginWith(0xFF000000);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(19, 18), 0xFF000000));
  // Locals go in reverse order of declaration, which would destroy the animation and its picture
  // before the input server; resetting here ends the server first.
  input.reset();
}

} // namespace
} // namespace test
