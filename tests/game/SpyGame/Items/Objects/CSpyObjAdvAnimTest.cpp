// Block-animation objects: paused after a reset unless the file starts them, no rotation, and
// the record that puts the animation back on its global frame, with its optional icon part.
#include "game/SpyGame/Items/Objects/CSpyObjAdvAnim.h"
#include "ObjectFixture.h"
#include "gfx/aAdvAnim.h"

namespace {

// The two animations differ only in AutoStart, so what separates them in the tests comes from that
// key. Both run at 10 frames a second over four pictures and two loops, which makes eight global
// frames of 0.1 s.
class CSpyObjAdvAnimTest : public test::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    addSolidPicture("disc", 32, 8, 0xFFFFFFFF); // four 8 x 8 frames
    for (const char* autoStart : {"0", "1"})
      dir.write(std::string("adv/record") + autoStart + ".ini",
                std::string("[_General_]\nWidth=8\nHeight=8\nAutoStart=") + autoStart +
                    "\n[_Play_]\nspin=(Fps=10)(NLoops=2)\n[spin]\nTexture=disc\nAutoFrames=4\n");
    for (const char* name : {"record0", "record1"})
      resources->GetAdvAnimManager().LoadFile("data:adv/", name, test::kRoom);
    log.clear();
  }
  std::unique_ptr<CSpyObjAdvAnim> animation(const std::string& name) {
    // Only ZoomX is given, so the 8 x 8 frame measures 16 x 8 on screen.
    auto object = makeObject<CSpyObjAdvAnim>("adv_animation", name, "X=10\nY=20\nZoomX=2\n");
    // The reset decides whether the object starts playing or stays paused, so it has to run before
    // a test looks at it.
    object->ResetToInitial();
    return object;
  }
};

TEST_F(CSpyObjAdvAnimTest, StaysPausedAfterAResetUnlessTheFileStartsIt) {
  auto still = animation("record0");
  EXPECT_FALSE(still->IsAutoStarted());
  EXPECT_TRUE(still->IsPaused());
  EXPECT_FALSE(still->IsPlaying());
  // A running animation would have passed two frames in 0.25 s; the paused one stays on frame 0.
  still->Update(0.25f);
  EXPECT_EQ(still->GetAnimation()->GetGlobalFrame(), 0);
  still->Play();
  EXPECT_TRUE(still->IsPlaying());
  still->Update(0.1f);
  EXPECT_EQ(still->GetAnimation()->GetGlobalFrame(), 1);
  still->ResetToInitial();
  EXPECT_TRUE(still->IsPaused()) << "again after every reset";

  auto turning = animation("record1");
  EXPECT_TRUE(turning->IsAutoStarted());
  EXPECT_TRUE(turning->IsPlaying());
  EXPECT_EQ(turning->GetFrameCount(), 8) << "two passes of four frames";
  turning->SetAngle(1.f);
  EXPECT_EQ(turning->GetAngle(), 0.f) << "its drawing has no rotation";
  EXPECT_EQ(turning->GetScaledWidth(), 16.f);
  EXPECT_EQ(turning->GetScaledHeight(), 8.f);
  EXPECT_FALSE(turning->HasIcon());
}

TEST_F(CSpyObjAdvAnimTest, RecordPutsTheAnimationBackOnItsFrameAndReadsAnIconPartWithoutAnIcon) {
  auto turning = animation("record1");
  // Frame 5 lies in the second loop, so the record must hold the global frame; the picture's
  // number within the loop would be 1.
  turning->SetFrame(5);
  const std::vector<std::uint8_t> bytes = recordOf(*turning);
  ASSERT_EQ(bytes.size(), CSpyObject::kRecordBytes + CSpyObjAdvAnim::kKindBytes);
  const std::vector<std::uint8_t> kind(bytes.begin() + CSpyObject::kRecordBytes, bytes.end());
  // The part after the common object record is a four-byte running flag, a four-byte frame, both
  // with the low byte first, and one byte that tells whether an icon part follows.
  EXPECT_EQ(kind, (std::vector<std::uint8_t>{1, 0, 0, 0, 5, 0, 0, 0, 0})) << "running, frame 5, no icon";

  auto copy = animation("record1");
  ASSERT_TRUE(load(*copy, bytes));
  EXPECT_EQ(copy->GetAnimation()->GetGlobalFrame(), 5);
  EXPECT_TRUE(copy->IsPlaying());
  copy->Update(0.1f);
  EXPECT_EQ(copy->GetAnimation()->GetGlobalFrame(), 6) << "goes on from there";

  // A record whose animation was stopped and that carries an icon part.
  std::vector<std::uint8_t> withIcon = bytes;
  // Clearing the low byte of the running flag marks the animation as stopped, and the last byte is
  // the icon mark, so 8 more bytes must follow.
  withIcon[CSpyObject::kRecordBytes] = 0;
  withIcon.back() = 1;
  withIcon.insert(withIcon.end(), {1, 0, 0, 0, 2, 0, 0, 0});
  std::size_t left = 99;
  // This object has no icon, but the bytes must be consumed so that a record behind this one would
  // start at the right place.
  ASSERT_TRUE(load(*copy, withIcon, &left));
  EXPECT_EQ(left, 0u) << "the icon's 8 bytes are read all the same";
  EXPECT_EQ(copy->GetAnimation()->GetGlobalFrame(), 5);
  EXPECT_FALSE(copy->GetAnimation()->m_playing) << "not running when saved";
}

} // namespace
