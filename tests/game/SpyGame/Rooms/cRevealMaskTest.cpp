// The reveal mask on a small 32-bit texture: hidden at Init, the circle shown at full or
// reduced strength, hidden again when the point moves away, uploads only after a change,
// and the picture restored or hidden whole.
#include "game/SpyGame/Rooms/cRevealMask.h"

#include "game/ShellFixture.h"
#include "gfx/a_image.h"

#include <gtest/gtest.h>

namespace {

class cRevealMaskTest : public test::ShellFixture {
protected:
  // A row of five pixels of different alphas, drawn with its top-left pixel at (10, 20).
  void SetUp() override {
    ShellFixture::SetUp();
    image = std::make_unique<aImage>(5, 1);
    aImage::LockInfo info;
    ASSERT_TRUE(image->lock(info, nullptr, false));
    for (int x = 0; x < 5; ++x)
      info.SetColorAt(x, 0, kPicture[x]);
    image->unlock();
  }
  std::vector<std::uint32_t> texture() const {
    std::vector<std::uint32_t> pixels;
    for (int x = 0; x < 5; ++x)
      pixels.push_back(image->getPixel(x, 0));
    return pixels;
  }
  static constexpr std::uint32_t kPicture[5] = {0xFF102030, 0x80405060, 0x30708090, 0xFFA0B0C0, 0x00D0E0F0};
  std::unique_ptr<aImage> image;
};

TEST_F(cRevealMaskTest, ShowsTheCircleAtTheReducedStrengthAndHidesTheRest) {
  struct Case {
    std::uint8_t reduction;
    std::vector<std::uint32_t> shown; // after revealing pixels 1..3
  } cases[] = {
      {0, {0x00102030, 0x80405060, 0x30708090, 0xFFA0B0C0, 0x00D0E0F0}},
      {0x40, {0x00102030, 0x40405060, 0x00708090, 0xBFA0B0C0, 0x00D0E0F0}},
      {255, {0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0, 0x00D0E0F0}},
  };
  for (const Case& c : cases) {
    cRevealMask mask;
    ASSERT_TRUE(mask.Init(image.get(), c.reduction, 10.f, 20.f));
    EXPECT_EQ(texture(), (std::vector<std::uint32_t>{0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0, 0x00D0E0F0}))
        << "Init hides the whole picture";
    mask.RevealAt(12.f, 20.f, 1.5f); // columns 11, 12 and 13
    mask.Upload();
    EXPECT_EQ(texture(), c.shown) << int{c.reduction};
    mask.Restore();
  }
}

TEST_F(cRevealMaskTest, MovingAwayHidesAgainAndOnlyAChangeIsUploaded) {
  cRevealMask mask;
  ASSERT_TRUE(mask.Init(image.get(), 0, 10.f, 20.f));
  mask.RevealAt(10.f, 20.f, 1.f);
  EXPECT_TRUE(mask.IsDirty());
  mask.Upload();
  EXPECT_EQ(texture()[0], kPicture[0]);
  EXPECT_FALSE(mask.IsDirty());

  mask.RevealAt(14.f, 20.f, 1.f);
  mask.Upload();
  EXPECT_EQ(texture()[0], 0x00102030u) << "the old circle hides again";
  EXPECT_EQ(texture()[3], 0x00A0B0C0u);

  // The same point again changes nothing: a texture edited behind the mask's back stays.
  aImage::LockInfo info;
  ASSERT_TRUE(image->lock(info, nullptr, false));
  info.SetColorAt(1, 0, 0x12345678);
  image->unlock();
  mask.RevealAt(14.f, 20.f, 1.f);
  EXPECT_FALSE(mask.IsDirty());
  mask.Upload();
  EXPECT_EQ(texture()[1], 0x12345678u);

  mask.RevealAt(12.f, 20.f, 0.f);
  mask.Upload();
  for (const std::uint32_t pixel : texture())
    EXPECT_EQ(pixel >> 24, 0u) << "a radius of 0 shows nothing";
}

TEST_F(cRevealMaskTest, RestoreGivesTheWholePictureBackAndHideAllHidesIt) {
  cRevealMask mask;
  EXPECT_FALSE(mask.Init(nullptr, 0, 0.f, 0.f));
  ASSERT_TRUE(mask.Init(image.get(), 0, 10.f, 20.f));
  cRevealMask copy = mask; // copies share the buffers
  mask.Restore();
  EXPECT_EQ(texture(), std::vector<std::uint32_t>(std::begin(kPicture), std::end(kPicture)));
  copy.RevealAt(11.f, 20.f, 1.f);
  EXPECT_EQ((*mask.GetCurrentPixels())[1], kPicture[1]);
  mask.HideAll();
  for (const std::uint32_t pixel : texture())
    EXPECT_EQ(pixel >> 24, 0u);
}

} // namespace
