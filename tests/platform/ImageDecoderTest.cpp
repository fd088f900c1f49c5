// The image decoder's JPEG part: pictures of every colour space a JPEG may use come out in
// their colours, and one whose data ends early is refused with the reason, not finished in
// grey.
#include "platform/ImageDecoder.h"

#include "support/JpegWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test::JpegKind;

constexpr int kMaxSide = 4096;
// 16-pixel blocks: JPEG keeps a flat block of a whole sampling unit nearly exact.
constexpr int kBlock = 16;
constexpr int kColumns = 3;
constexpr int kRows = 2;
constexpr std::uint32_t kColours[kRows][kColumns] = {{0xF02010, 0x20C040, 0x2040E0}, {0xF0D030, 0x404040, 0xFFFFFF}};

std::vector<std::uint32_t> blocks() {
  std::vector<std::uint32_t> rgb;
  for (int y = 0; y < kRows * kBlock; ++y)
    for (int x = 0; x < kColumns * kBlock; ++x)
      rgb.push_back(kColours[y / kBlock][x / kBlock]);
  return rgb;
}

bool near(std::uint32_t argb, std::uint32_t rgb) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(argb >> shift & 0xFF) - static_cast<int>(rgb >> shift & 0xFF)) > 8)
      return false;
  return argb >> 24 == 0xFF;
}

TEST(ImageDecoder, EveryColourSpaceDrawsInItsColours) {
  const std::vector<std::uint32_t> rgb = blocks();
  const struct {
    JpegKind kind;
    const char* name;
  } kinds[] = {{JpegKind::YCbCr, "YCbCr"},
               {JpegKind::Grey, "grey"},
               {JpegKind::Cmyk, "CMYK"},
               {JpegKind::AdobeCmyk, "Adobe's inverted CMYK"},
               {JpegKind::AdobeYcck, "YCCK"}};
  for (const auto& kind : kinds) {
    for (const bool progressive : {false, true}) {
      SCOPED_TRACE(testing::Message() << kind.name << (progressive ? ", progressive" : ""));
      const std::string jpeg = test::makeJpeg(kColumns * kBlock, kRows * kBlock, rgb, kind.kind, progressive);
      platform::DecodedImage image;
      std::string error;
      ASSERT_TRUE(platform::decodeImage(jpeg.data(), jpeg.size(), "picture.jpg", kMaxSide, image, error)) << error;
      ASSERT_EQ(image.width, kColumns * kBlock);
      ASSERT_EQ(image.height, kRows * kBlock);
      EXPECT_FALSE(image.hasAlpha);
      for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
          const int x = column * kBlock + kBlock / 2, y = row * kBlock + kBlock / 2;
          const std::uint32_t pixel = image.argb[static_cast<std::size_t>(y) * image.width + x];
          std::uint32_t expected = kColours[row][column];
          if (kind.kind == JpegKind::Grey)
            expected = static_cast<std::uint32_t>(test::jpegLuma(expected)) * 0x010101u;
          EXPECT_TRUE(near(pixel, expected)) << std::hex << "block " << column << "," << row << ": " << pixel
                                             << " for " << expected;
        }
      }
    }
  }
}

// Cut anywhere after its header, a picture would be finished in grey (or, for a progressive
// one, in blurred first scans): it is refused instead, and the reason says the data ends.
TEST(ImageDecoder, APictureCutShortIsRefusedWithTheReason) {
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const std::string jpeg = test::makeJpeg(kColumns * kBlock, kRows * kBlock, blocks(), JpegKind::YCbCr, progressive);
    const std::size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    for (std::size_t length = scan; length < jpeg.size(); ++length) {
      platform::DecodedImage image;
      std::string error;
      ASSERT_FALSE(platform::decodeImage(jpeg.data(), length, "cut.jpg", kMaxSide, image, error)) << length;
      EXPECT_EQ(error, "Premature end of JPEG file") << length;
      EXPECT_TRUE(image.argb.empty());
    }
    platform::DecodedImage whole;
    std::string error;
    EXPECT_TRUE(platform::decodeImage(jpeg.data(), jpeg.size(), "whole.jpg", kMaxSide, whole, error)) << error;
  }
}

} // namespace
