// Named animations from ini files: frames run across the texture and wrap to the next row,
// defaults apply, a missing image leaves no animation, and a duplicate keeps the first.
#include "ShellFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with one 256 x 128 picture, strip, loaded into the empty group, and with the
// log emptied so that only the test's own lines are in it. A test writes an ini, loads it at once
// with LoadFile or through the AddFile queue, and looks the animations up by name and group.
class AnimManager : public test::ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    writePicture("img/strip.bmp", 256, 128);
    dir.write("img/_images.list", "strip.bmp 0565 8888\n");
    resources->GetImageManager().LoadList("data:img/_images.list", "");
    log.clear();
  }
  CAnimManager& anims() { return resources->GetAnimManager(); }
};

TEST_F(AnimManager, FramesRunAcrossTheTextureAndWrapWithTheirStep) {
  dir.write("anims.ini", "[walk]\nTextureName=strip\nRectFirstSprite=0 0 100 50\nFramesCount=4\n"
                         "AnimSpeed=0.1\nAnimMode=0\nPixelsStep=2\n"
                         "[idle]\nTextureName=strip\nRectFirstSprite=10 20 30 40\nFramesCount=1\n");
  resources->GetImageManager().LoadList("data:img/_images.list", "hero"); // images of the group
  // AddFile only queues the ini under its group; LoadQueuedFiles then builds the animations and
  // leaves the queue empty.
  anims().AddFile("data:anims.ini", "hero");
  anims().LoadQueuedFiles();
  EXPECT_EQ(anims().GetQueuedCount(), 0u);

  // The ini spells the name in small letters: look-ups ignore case.
  aAnim* walk = anims().FindAnimation("WALK", "hero");
  ASSERT_NE(walk, nullptr);
  ASSERT_EQ(walk->getFrameCount(), 4);
  // A step is the frame plus PixelsStep: 100 + 2 = 102 across and 50 + 2 = 52 down. A third frame
  // in the first row would run from 204 to 304, past the width of 256, so it starts the next row
  // at x 0.
  const aRect expected[] = {{0, 0, 100, 50}, {102, 0, 100, 50}, {0, 52, 100, 50}, {102, 52, 100, 50}};
  for (int i = 0; i < 4; ++i) {
    walk->setFrame(i, 0);
    const aRect& source = walk->getCurrentFrame()->source;
    EXPECT_EQ(source.x, expected[i].x) << i;
    EXPECT_EQ(source.y, expected[i].y) << i;
    EXPECT_EQ(source.width, 100) << i;
  }
  EXPECT_FLOAT_EQ(walk->getFrameTime(), 0.1f);
  EXPECT_EQ(walk->getMode(), 0);
  EXPECT_FALSE(walk->isStopped());

  const aAnim* idle = anims().FindAnimation("idle", "hero");
  ASSERT_NE(idle, nullptr);
  // The idle section gives neither AnimSpeed nor AnimMode, so this is the default time of a frame,
  // and LOOP the default mode.
  EXPECT_FLOAT_EQ(idle->getFrameTime(), 0.025f);
  EXPECT_EQ(idle->getMode(), aAnim::LOOP);
  EXPECT_FALSE(anims().HasAnimation("idle", "")) << "the group is part of the key";
}

TEST_F(AnimManager, MissingImagesDuplicatesAndRemoval) {
  dir.write("anims.ini", "[ghost]\nTextureName=nowhere\nRectFirstSprite=0 0 8 8\nFramesCount=1\n"
                         "[blink]\nTextureName=strip\nRectFirstSprite=0 0 8 8\nFramesCount=2\n");
  anims().LoadFile("data:anims.ini", "");
  EXPECT_FALSE(anims().HasAnimation("ghost", ""));
  // Empties the log of what the load wrote, so the line checked next comes from the look-up.
  log.clear();
  EXPECT_EQ(anims().FindAnimation("ghost", ""), nullptr);
  EXPECT_TRUE(log.contains("AnimManager. Cannot find animation: ghost")) << log.raw();

  // The second load meets blink under the same name and group.
  anims().LoadFile("data:anims.ini", "");
  EXPECT_TRUE(log.contains("AnimManager. Animation with name \"blink\" already exist!")) << log.raw();
  EXPECT_EQ(anims().FindAnimation("blink", "")->getFrameCount(), 2);

  anims().RemoveFile("data:anims.ini", "");
  EXPECT_FALSE(anims().HasAnimation("blink", ""));
}

// Counts and rates from data are bounded: a huge FramesCount would take gigabytes, a tiny
// AnimSpeed millions of steps in one update.
TEST_F(AnimManager, CountsAndSpeedsAreBoundedAndLoggedOnce) {
  dir.write("anims.ini", "[many]\nTextureName=strip\nRectFirstSprite=0 0 8 8\nFramesCount=2000000000\n"
                         "[fast]\nTextureName=strip\nRectFirstSprite=0 0 8 8\nFramesCount=2\nAnimSpeed=1e-9\n"
                         "[still]\nTextureName=strip\nRectFirstSprite=0 0 8 8\nFramesCount=2\nAnimSpeed=0\n"
                         "[back]\nTextureName=strip\nRectFirstSprite=0 0 8 8\nFramesCount=2\nAnimSpeed=-1\n");
  anims().LoadFile("data:anims.ini", "");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "AnimManager. Animation \"many\": FramesCount 2000000000, only 65535 are cut",
                             "AnimManager. Animation \"fast\": AnimSpeed 1e-09, 0.001 is used",
                             "AnimManager. Animation \"still\": AnimSpeed 0, the first frame is held",
                             "AnimManager. Animation \"back\": AnimSpeed -1, the first frame is held",
                         }));
  // The bound named in the log line, 65535, is the sprite's own limit.
  EXPECT_EQ(anims().FindAnimation("many", "")->getFrameCount(), aSprite::kMaxFrames);
  aAnim* fast = anims().FindAnimation("fast", "");
  EXPECT_FLOAT_EQ(fast->getFrameTime(), 0.001f);
  // One and a half frames of 0.001 s end on frame 1. With the 1e-9 of the ini the same update
  // would take 1.5 million steps.
  fast->update(0.0015f);
  EXPECT_EQ(fast->getFrame(), 1);
  for (const char* held : {"still", "back"}) {
    aAnim* anim = anims().FindAnimation(held, "");
    anim->update(10.f);
    EXPECT_EQ(anim->getFrame(), 0) << held;
  }
  EXPECT_FALSE(log.contains("t>0")) << "no frame time of 0 or below reaches the animation";
}

// A first frame whose numbers are no integers in 16 bits (nan, 1e39, a negative width) takes 0
// for each, with a line naming the file, the animation and the value.
TEST_F(AnimManager, FirstFrameNumbersThatAreNoIntegersAreLoggedAndReadAsZero) {
  // The four numbers have two ranges: x and y are signed 16 bits, width and height unsigned. So
  // -16 is refused as a height though it would do as an x, and 1e39 is refused for its size.
  dir.write("anims.ini", "[drip]\nTextureName=strip\nRectFirstSprite=4 nan 1e39 -16\nFramesCount=1\n");
  anims().LoadFile("data:anims.ini", "");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "data:anims.ini [drip]: RectFirstSprite = nan is not an integer in -32768..32767, 0 used",
                             "data:anims.ini [drip]: RectFirstSprite = 1e39 is not an integer in 0..65535, 0 used",
                             "data:anims.ini [drip]: RectFirstSprite = -16 is not an integer in 0..65535, 0 used",
                         }));
  aAnim* drip = anims().FindAnimation("drip", "");
  ASSERT_NE(drip, nullptr);
  // Only the refused numbers become 0; the good x of 4 is kept, and so is the animation.
  EXPECT_EQ(drip->getCurrentFrame()->source, aRect(4, 0, 0, 0));
}

// No fixture here, so the test captures the log itself and the managers have nothing to take
// pictures from. Both refuse the load with a line instead of reading the file.
TEST(AnimManagerAlone, WithoutAnImageManagerNothingLoads) {
  test::LogCapture log;
  CAnimManager anims;
  anims.LoadFile("data:anims.ini", "");
  EXPECT_TRUE(log.contains("CAnimManager. Class Not Initialized!"));
  CParticleManager particles;
  particles.LoadFile("data:", "spark", "");
  EXPECT_TRUE(log.contains("CParticleManager. Class Not Initialized!"));
  EXPECT_FALSE(particles.HasParticle("spark", ""));
}

} // namespace
