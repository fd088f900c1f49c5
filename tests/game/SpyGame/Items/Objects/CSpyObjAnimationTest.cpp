// Frame-animation objects: one pixel probe (where an image has five), playing forwards and
// backwards, pausing, the "_icon" animation, and the record with its optional icon part.
#include "game/SpyGame/Items/Objects/CSpyObjAnimation.h"
#include "ObjectFixture.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "gfx/a_anim.h"

namespace {

// The animations cover three needs: "pendulum" has several frames and an icon found through the
// suffix "_icon", while "line" has one frame, no icon and mostly see-through pixels for the hit
// tests.
class CSpyObjAnimationTest : public test::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    // Three 8 x 8 frames side by side, and a 6 x 4 icon strip of two.
    addSolidPicture("strip", 24, 8, 0xFFFFFFFF);
    addSolidPicture("icons", 12, 4, 0xFFFFFFFF);
    // A one-pixel-wide opaque line down the middle of a see-through square.
    addPicture("line", 5, 5, [](int x, int) { return x == 2 ? 0xFFFFFFFFu : 0u; });
    dir.write("animations.ini", "[pendulum]\nTextureName=strip\nRectFirstSprite=0 0 8 8\nFramesCount=3\nAnimSpeed=0.1\n"
                                "[pendulum_icon]\nTextureName=icons\nRectFirstSprite=0 0 6 4\nFramesCount=2\n"
                                "[line]\nTextureName=line\nRectFirstSprite=0 0 5 5\nFramesCount=1\n");
    resources->GetAnimManager().LoadFile("data:animations.ini", test::kRoom);
    // A test below searches the log for a missing animation, so messages from loading are removed
    // first.
    log.clear();
  }
  std::unique_ptr<CSpyObjAnimation> animation(const std::string& name, const std::string& keys = "X=40\nY=50\n") {
    auto object = makeObject<CSpyObjAnimation>("animation", name, keys);
    object->ResetToInitial();
    return object;
  }
};

// The object stands at 40, 50 and the opaque column is number 2, so the line is at x = 42. At 43
// the animation reads its one see-through pixel and misses, while the image also probes the pixel
// to the left and hits. At 44 that neighbour is see-through too.
TEST_F(CSpyObjAnimationTest, OneProbeWhereAnImageHasFive) {
  auto anim = animation("line");
  auto picture = makeObject<CSpyObjImage>("image", "line", "X=40\nY=50\nImage=line\n");
  picture->ResetToInitial();
  EXPECT_TRUE(anim->HitTest(42, 52));
  EXPECT_TRUE(picture->HitTest(42, 52));
  EXPECT_FALSE(anim->HitTest(43, 52)) << "beside the line";
  EXPECT_TRUE(picture->HitTest(43, 52)) << "beside the line: the left neighbour probe";
  EXPECT_FALSE(picture->HitTest(44, 52));
}

TEST_F(CSpyObjAnimationTest, PlaysFromTheStartOrTheEndAndStopsWhilePaused) {
  auto anim = animation("pendulum");
  ASSERT_NE(anim->GetAnimation(), nullptr);
  EXPECT_EQ(anim->GetFrameCount(), 3);
  EXPECT_TRUE(anim->IsPlaying());
  // One step of 0.1 s equals AnimSpeed and so moves exactly one frame.
  anim->Update(0.1f);
  EXPECT_EQ(anim->GetAnimation()->getFrame(), 1);
  anim->SetPaused(true);
  anim->Update(0.1f);
  EXPECT_EQ(anim->GetAnimation()->getFrame(), 1);
  EXPECT_FALSE(anim->IsPlaying());

  // New flags reach the main animation and the icon together, and the reset below then sets both
  // to their own last frames, 2 of three and 1 of two.
  anim->SetPlayFlags(aAnim::LOOP | aAnim::BACKWARDS);
  EXPECT_EQ(anim->GetIconAnimation()->getMode(), aAnim::LOOP | aAnim::BACKWARDS) << "both animations";
  anim->ResetToInitial();
  EXPECT_EQ(anim->GetAnimation()->getFrame(), 2) << "backwards starts at the last frame";
  EXPECT_EQ(anim->GetIconAnimation()->getFrame(), 1);
  // Valid frames are 0 to 2, and a number beyond them leaves the frame as it was instead of being
  // clamped or wrapped.
  anim->SetFrame(7);
  EXPECT_EQ(anim->GetAnimation()->getFrame(), 2) << "past the last frame: ignored";
  anim->SetFrame(0);
  EXPECT_EQ(anim->GetAnimation()->getFrame(), 0);
  EXPECT_EQ(anim->GetIconAnimation()->getFrame(), 1) << "the icon keeps its frame";

  EXPECT_TRUE(anim->HasIcon());
  anim->SetZoom({2.f, 2.f}, false);
  EXPECT_EQ(anim->GetScaledWidth(), 16.f);
  // In icon mode the size is that of the 6 x 4 icon frame, and the zoom of 2 does not apply to it.
  anim->SetIconMode(true);
  EXPECT_EQ(anim->GetScaledWidth(), 6.f);
  EXPECT_EQ(anim->GetScaledHeight(), 4.f);

  // An object whose animation cannot be found still exists, with size 0 and not playing. Update
  // and Render are called on it because they must get by without an animation.
  auto missing = animation("nowhere");
  EXPECT_TRUE(log.contains("AnimManager. Cannot find animation: nowhere : Office")) << log.raw();
  EXPECT_FALSE(missing->IsPlaying());
  EXPECT_EQ(missing->GetScaledWidth(), 0.f);
  missing->Update(1.f);
  missing->Render();
}

TEST_F(CSpyObjAnimationTest, RecordCarriesFrameAndFlagsAndAnIconPartEvenForAnObjectWithoutOne) {
  auto anim = animation("pendulum");
  // SetFrame moves the main animation only, which is why the icon's frame in the record below is 0
  // while the flags are the same in both.
  anim->SetFrame(2);
  anim->SetPlayFlags(aAnim::PINGPONG);
  const std::vector<std::uint8_t> bytes = recordOf(*anim);
  ASSERT_EQ(bytes.size(), CSpyObject::kRecordBytes + CSpyObjAnimation::kKindBytes + CSpyObjAnimation::kIconBytes);
  const std::vector<std::uint8_t> kind(bytes.begin() + CSpyObject::kRecordBytes, bytes.end());
  // All numbers have the low byte first: two bytes of frame, four of flags and one icon mark make
  // the first 7, then the icon adds its own frame and flags in 6.
  const std::vector<std::uint8_t> expected = {0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01,
                                              0x00, 0x00, 0x04, 0x00, 0x00, 0x00};
  EXPECT_EQ(kind, expected) << "frame 2, ping-pong, has icon, icon frame 0, ping-pong";

  auto copy = animation("pendulum");
  ASSERT_TRUE(load(*copy, bytes));
  EXPECT_EQ(copy->GetAnimation()->getFrame(), 2);
  EXPECT_EQ(copy->GetAnimation()->getMode(), aAnim::PINGPONG);
  EXPECT_EQ(copy->GetIconAnimation()->getMode(), aAnim::PINGPONG);

  // The line animation has a single frame and no icon, yet it must read the pendulum's whole
  // record and take the flags from it.
  auto iconless = animation("line");
  // The start value of 99 makes sure the 0 below was set by the load.
  std::size_t left = 99;
  ASSERT_TRUE(load(*iconless, bytes, &left));
  EXPECT_EQ(left, 0u) << "the icon's 6 bytes are read all the same";
  EXPECT_EQ(iconless->GetAnimation()->getMode(), aAnim::PINGPONG);
}

} // namespace
