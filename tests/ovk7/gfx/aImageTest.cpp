// Images: the format codes and pixel conversions, decoding of every file kind against the
// PNG reference, JNG against its PNG twin, locking, blank images, shared records and the
// record list, decoding put off until first needed (its pixels decoded ahead by the pool's
// workers), and draw geometry on the offscreen renderer.
#include "ImageFixture.h"
#include "kernel/aDecodingPool.h"
#include "kernel/aDeferredDecoding.h"
#include "support/AllocationProbe.h"
#include "support/TgaWriter.h"
#include "support/WorkerGate.h"

#include "platform/RenderDevice.h"

#include <cmath>
#include <numbers>

namespace test {
namespace {

// A code matches only when the whole string is equal: the short form 565, the lower-case dxt1 and
// 8888 with a trailing space are all unknown.
TEST(ImageFormats, ListCodesMapToFormatsAndNothingElseIsKnown) {
  const struct {
    const char* code;
    bool known;
    std::int32_t format;
  } rows[] = {
      {"1555", true, A_FMT_A1R5G5B5},
      {"4444", true, A_FMT_A4R4G4B4},
      {"0565", true, A_FMT_R5G6B5},
      {"8888", true, A_FMT_A8R8G8B8},
      {"0888", true, A_FMT_R8G8B8},
      {"DXT1", true, A_FMT_DXT1},
      {"DXT5", true, A_FMT_DXT5},
      {"565", false, 0},
      {"dxt1", false, 0},
      {"8888 ", false, 0},
      {"", false, 0},
  };
  for (const auto& row : rows) {
    // Starting from 0 lets the unknown rows check the output as well: after a refusal the caller's
    // variable must still read 0, not some half-chosen format.
    std::int32_t format = 0;
    EXPECT_EQ(a_imageFormatFromCode(row.code, format), row.known) << row.code;
    EXPECT_EQ(format, row.format) << row.code;
  }
}

TEST(ImageFormats, PixelsPackIntoSixteenBitsAndReadBackByTheTable) {
  // Packing drops the low bits of each channel, and reading back puts zeros in their place. In
  // R5G6B5, FF123456 gives red 12>>3 = 2, green 34>>2 = 0D and blue 56>>3 = 0A, packed as 11AA and
  // read back as FF103450. So white returns as F8FCF8, not FFFFFF. A1R5G5B5 keeps only the top bit
  // of alpha, so 80 reads back as FF and 7F as 00. R5G6B5 has no alpha and reads back as opaque.
  const struct {
    std::int32_t format;
    std::uint32_t argb;
    std::uint16_t packed;
    std::uint32_t readBack;
  } rows[] = {
      {A_FMT_R5G6B5, 0x80FFFFFF, 0xFFFF, 0xFFF8FCF8},   {A_FMT_R5G6B5, 0xFF123456, 0x11AA, 0xFF103450},
      {A_FMT_A1R5G5B5, 0x80FF0000, 0xFC00, 0xFFF80000}, {A_FMT_A1R5G5B5, 0x7F00FF00, 0x03E0, 0x0000F800},
      {A_FMT_A4R4G4B4, 0xC0123456, 0xC135, 0xC0103050}, {A_FMT_A4R4G4B4, 0x0FFFFFFF, 0x0FFF, 0x00F0F0F0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.format << " " << std::hex << row.argb);
    EXPECT_EQ(a_packPixel16(row.format, row.argb), row.packed);
    EXPECT_EQ(a_pixelToArgb(row.format, row.packed), row.readBack);
  }
  EXPECT_EQ(a_pixelToArgb(A_FMT_A8R8G8B8, 0x12345678), 0x12345678u);
  // All bits are set on the way in, so a 0 can only mean that the format is not one the function
  // reads. X8R8G8B8 is among them although it differs from A8R8G8B8 only in its unused top byte.
  for (std::int32_t other : {A_FMT_UNKNOWN, A_FMT_R8G8B8, A_FMT_X8R8G8B8, A_FMT_DXT1})
    EXPECT_EQ(a_pixelToArgb(other, 0xFFFFFFFF), 0u) << other;
}

// Every pixel of the image through getPixel.
std::vector<std::uint32_t> pixelsOf(const aImage& image) {
  // The order is row by row, so pixel (x, y) is at index y * width + x, and two images compare
  // index by index only when their widths agree. An image without a size gives an empty vector,
  // which is why callers check sizes before they loop.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < image.getHeight(); ++y)
    for (int x = 0; x < image.getWidth(); ++x)
      pixels.push_back(image.getPixel(x, y));
  return pixels;
}

// The two formats after the path are for the 16-bit and the 32-bit display depth, in that order.
// The checks here run at 32 bits, so the first one may be 0 without changing the result.
TEST_F(ImageTest, FileKindsDecodeToThePngPixelsAndConvertIntoEachFormat) {
  const aImage png(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  ASSERT_EQ(png.getWidth(), 24);
  ASSERT_EQ(png.getHeight(), 16);
  const std::vector<std::uint32_t> reference = pixelsOf(png);
  // Without transparent pixels in the reference, the alpha comparisons below would pass even for a
  // decoder that made everything opaque.
  ASSERT_NE(std::count_if(reference.begin(), reference.end(), [](std::uint32_t p) { return p >> 24 == 0; }), 0)
      << "the fixture has see-through blocks";

  // TGA has to match in full, alpha and the colour under transparent pixels included.
  EXPECT_EQ(pixelsOf(aImage(gfxFixture("blocks.tga"), 0, A_FMT_A8R8G8B8)), reference);
  const std::vector<std::uint32_t> bmp = pixelsOf(aImage(gfxFixture("blocks.bmp"), 0, A_FMT_A8R8G8B8));
  const std::vector<std::uint32_t> jpg = pixelsOf(aImage(gfxFixture("blocks.jpg"), 0, A_FMT_A8R8G8B8));
  ASSERT_EQ(bmp.size(), reference.size());
  ASSERT_EQ(jpg.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    // The BMP holds the same colours without alpha, so a reference pixel 00RRGGBB is expected as
    // FFRRGGBB. JPEG compression changes colours slightly, so for the JPEG only the opaque alpha
    // is compared.
    EXPECT_EQ(bmp[i], reference[i] | 0xFF000000u) << "BMP is opaque, pixel " << i;
    EXPECT_EQ(jpg[i] >> 24, 0xFFu);
  }

  // The expected value goes through the same pack and read functions that the table test above
  // pins to fixed numbers. This loop therefore checks that loading a file stores exactly what
  // a_packPixel16 gives for each 32-bit pixel.
  for (std::int32_t format : {A_FMT_R5G6B5, A_FMT_A1R5G5B5, A_FMT_A4R4G4B4}) {
    const std::vector<std::uint32_t> converted = pixelsOf(aImage(gfxFixture("blocks.png"), 0, format));
    ASSERT_EQ(converted.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
      ASSERT_EQ(converted[i], a_pixelToArgb(format, a_packPixel16(format, reference[i]))) << format << " " << i;
  }
  // Formats outside the table load and draw but read as 0.
  for (std::int32_t format : {A_FMT_UNKNOWN, A_FMT_R8G8B8, A_FMT_DXT3}) {
    const aImage other(gfxFixture("blocks.png"), 0, format);
    EXPECT_TRUE(other.hasTexture()) << format;
    EXPECT_EQ(other.getPixel(0, 0), 0u) << format;
  }
  EXPECT_EQ(png.getPixel(-1, 0), 0u);
  EXPECT_EQ(png.getPixel(24, 0), 0u);
  EXPECT_EQ(png.getPixel(0, 16), 0u);
}

// Each picture is loaded with the same format for both depths, so the comparison does not depend
// on the current display mode.
TEST_F(ImageTest, JngDecodesToThePixelsOfItsPngTwinInEveryFormat) {
  for (const char* name : {"seethrough", "opaque"}) {
    // The colour under a wholly transparent pixel is the decoder's own; it shows only in
    // formats without alpha, so those pixels are left out. The sanitized build fills new
    // blocks of these sizes with a pattern: a canvas row the decoder never drew shows here.
    const std::vector<std::uint32_t> full =
        pixelsOf(aImage(gfxFixture(std::string(name) + "_twin.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8));
    for (std::int32_t format : {A_FMT_A8R8G8B8, A_FMT_R5G6B5, A_FMT_A1R5G5B5, A_FMT_A4R4G4B4}) {
      SCOPED_TRACE(testing::Message() << name << " format " << format);
      const aImage jng(gfxFixture(std::string(name) + ".jng"), format, format);
      const aImage twin(gfxFixture(std::string(name) + "_twin.png"), format, format);
      ASSERT_TRUE(jng.hasTexture());
      ASSERT_EQ(jng.getWidth(), twin.getWidth());
      ASSERT_EQ(jng.getHeight(), twin.getHeight());
      const std::vector<std::uint32_t> a = pixelsOf(jng), b = pixelsOf(twin);
      ASSERT_EQ(a.size(), full.size());
      // The conditional covers the whole assertion: where the 32-bit twin is wholly transparent
      // only the alpha has to agree, and in R5G6B5 nothing has to; everywhere else the full values
      // must be equal. The choice rests on the 32-bit alpha, not the converted one, so a pixel of
      // alpha 40 is still compared in full in A1R5G5B5, where its alpha bit becomes 0.
      for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_TRUE(full[i] >> 24 == 0 ? a[i] >> 24 == b[i] >> 24 || format == A_FMT_R5G6B5 : a[i] == b[i])
            << i << std::hex << ": " << a[i] << " vs " << b[i];
    }
  }
}

TEST_F(ImageTest, UnreadableFilesLeaveARecordWithoutTextureThatDrawsNothing) {
  TempDir dir;
  // The file carries the complete eight-byte JNG signature, so it is taken for a JNG and fails
  // inside libmng. That one load writes two log lines, the decoder's and the one naming the file,
  // hence its two rows below.
  const std::string brokenJng = dir.write("broken.jng", std::string("\x8BJNG\r\n\x1A\n", 8) + "not a picture");
  const std::string brokenPng = dir.write("broken.png", "\x89PNG but not really");
  const struct {
    std::string path;
    std::string logLine;
  } rows[] = {
      {brokenJng, "aImage::createFromMNG - mnglib init/read error!"},
      {brokenJng, "Texture \"" + brokenJng + "\" load failed (damaged JNG picture)"},
      {brokenPng, "Texture \"" + brokenPng + "\" load failed ("},
      {dir.str() + "missing.png", "Texture \"" + dir.str() + "missing.png\" load failed ("},
  };
  for (const auto& row : rows) {
    log.clear();
    const aImage image(row.path, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    EXPECT_TRUE(log.contains(row.logLine)) << row.path;
    EXPECT_FALSE(image.hasTexture());
    EXPECT_EQ(image.getPixel(0, 0), 0u);
    EXPECT_EQ(image.getWidth(), 0);
    // Drawing a record without a texture must be harmless inside a running scene: the black the
    // frame began with has to be still there afterwards.
    beginWith(0xFF000000);
    image.drawAt(0, 0);
    server->endScene();
    EXPECT_TRUE(nearRgb(pixelAt(0, 0), 0xFF000000));
  }
}

// The fixture's bytes with some of them replaced.
std::string patched(const std::string& name, std::size_t at, const std::string& bytes) {
  // The replacement is as long as what it overwrites, so the file size and all later offsets stay
  // as they were. An offset past the end makes std::string::replace throw; bytes that run over the
  // end would lengthen the file.
  std::string content = readFile(gfxFixture(name));
  content.replace(at, bytes.size(), bytes);
  return content;
}

TEST_F(ImageTest, DamagedHeadersAndCutFilesAreRefusedWithoutCrashOrLeak) {
  TempDir dir;
  // A JNG cut anywhere: libmng gives up part-way through its buffers, which must all go.
  const std::string jng = readFile(gfxFixture("seethrough.jng"));
  // Every proper prefix of the file is tried, from the empty file to one byte short of the whole.
  for (std::size_t length = 0; length < jng.size(); ++length) {
    log.clear();
    const aImage image(dir.write("cut.jng", jng.substr(0, length)), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    ASSERT_FALSE(image.hasTexture()) << length;
    // The first four bytes are 8B and the letters JNG. Shorter prefixes only have to leave no
    // texture; from four bytes on the libmng message is required too.
    if (length >= 4) {
      ASSERT_TRUE(log.contains("aImage::createFromMNG - mnglib init/read error!")) << length;
    }
  }
  // Headers that state a picture far larger than any texture: refused before the decoder
  // allocates for it.
  const std::string jpeg = readFile(gfxFixture("blocks.jpg"));
  // FF C0 is the marker that opens a baseline JPEG's frame header. Two length bytes and one
  // precision byte follow it, so the height sits at frame + 5, high byte first: FF F0 is 65520.
  const std::size_t frame = jpeg.find("\xFF\xC0");
  // A failed search must stop here: npos + 5 wraps round to 4, and the patch would land near the
  // start of the file instead of in the frame header.
  ASSERT_NE(frame, std::string::npos);
  // The patched offsets are the width or height fields of each header. PNG and JNG store the width
  // at 16 with the high byte first, so 40 00 00 00 is 1073741824. BMP stores the height at 22 with
  // the low byte first, so 10 00 00 7F is 2130706448, and TGA the width at 12 in two bytes. The
  // strings holding zero bytes need their explicit lengths, or they would end at the first zero.
  // The short TGA would need 3072 * 2048 * 3 = 18874368 bytes of pixels and has 37.
  const struct {
    const char* name;
    std::string content;
    const char* logLine;
  } rows[] = {
      {"wide.jng", patched("seethrough.jng", 16, std::string("\xFF\x00\x00\x18", 4)),
       "aImage::createFromMNG - mnglib init/read error!"},
      {"tall.bmp", patched("blocks.bmp", 22, std::string("\x10\x00\x00\x7F", 4)), "picture size 24x2130706448"},
      {"wide.tga", patched("blocks.tga", 12, std::string("\xFF\xFF", 2)), "picture size 65535x16"},
      {"wide.png", patched("blocks.png", 16, std::string("\x40\x00\x00\x00", 4)), "picture size 1073741824x16"},
      {"tall.jpg", patched("blocks.jpg", frame + 5, std::string("\xFF\xF0", 2)), "picture size 24x65520"},
      // 55 bytes stating 3072 x 2048 pixels of 24 bits (found by fuzzing): no decoding.
      {"short.tga", std::string("\0\0\x02\xDF\0\0\0\0\x3A\0\0\0\0\x0C\0\x08\x18\0", 18) + std::string(37, 'x'),
       "the file is too short for a picture of 3072x2048"},
      {"short.bmp", readFile(gfxFixture("blocks.bmp")).substr(0, 200), "the file is too short for a picture of 24x16"},
      // Its picture data cut: not finished in grey, named as a cut PNG is.
      {"cut.jpg", jpeg.substr(0, jpeg.size() - 40), "load failed (Premature end of JPEG file)"},
  };
  for (const auto& row : rows) {
    log.clear();
    const aImage image(dir.write(row.name, row.content), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    EXPECT_FALSE(image.hasTexture()) << row.name;
    EXPECT_TRUE(log.contains(row.logLine)) << row.name;
  }
}

// Every other format the image library knew was decoded at its declared size: a 96-byte
// SVG named .png declaring 20000 x 20000 took 1.7 GB before that size was refused.
TEST_F(ImageTest, OnlyTheDataFormatsAreDecodedToldByTheirFirstBytes) {
  TempDir dir;
  const struct {
    const char* name;
    std::string content;
  } refused[] = {
      {"vector.png",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"><rect width=\"9\"/></svg>"},
      {"portable.png", "P6\n20000 20000\n255\n" + std::string(64, '\0')},
      {"animated.png", std::string("GIF89a\x20\x4E\x20\x4E\x80\0\0", 13) + std::string(40, '\0')},
      {"targa.png", readFile(gfxFixture("blocks.tga"))}, // TGA has no signature: only its own name
      {"empty.bmp", ""},
  };
  for (const auto& row : refused) {
    log.clear();
    // The probe is made afresh for each row, before the file is written and loaded, so one row's
    // allocations do not count against the next.
    AllocationProbe probe;
    const std::string path = dir.write(row.name, row.content);
    const aImage image(path, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    EXPECT_FALSE(image.hasTexture()) << row.name;
    if (AllocationProbe::available()) {
      // The limit is 1 MiB for a single block. A 20000 x 20000 canvas at four bytes a pixel would
      // take 1.6 GB, so decoding at the declared size cannot slip under it. Where the probe is not
      // available, only the missing texture and the log line are checked.
      EXPECT_LT(probe.largest(), std::size_t{1} << 20) << row.name;
    }
    if (!row.content.empty()) {
      EXPECT_TRUE(log.contains("Texture \"" + path + "\" load failed (not a PNG, JPEG, BMP or TGA picture)"))
          << log.raw();
    }
  }
  // The bytes, not the name, tell PNG, JPEG and BMP.
  const std::vector<std::uint32_t> reference = pixelsOf(aImage(gfxFixture("blocks.png"), 0, A_FMT_A8R8G8B8));
  // TGA is the one kind told by its name, so this also shows the order of the tests: a PNG
  // signature wins over the .tga ending.
  EXPECT_EQ(pixelsOf(aImage(dir.write("png.tga", readFile(gfxFixture("blocks.png"))), 0, A_FMT_A8R8G8B8)), reference);
  EXPECT_TRUE(aImage(dir.write("jpeg.bmp", readFile(gfxFixture("blocks.jpg"))), 0, A_FMT_A8R8G8B8).hasTexture());
}

TEST_F(ImageTest, LockIsOnlyForA8R8G8B8AndOnlyInsideTheImage) {
  aImage image(gfxFixture("blocks.png"), A_FMT_R5G6B5, A_FMT_A8R8G8B8);
  aImage::LockInfo info;
  // The rectangle is x, y, width, height. Coordinates given to the lock info count from its
  // corner, so (1, 1) here is image pixel (5, 3), and the valid range is 0 to 7 across and 0 to 5
  // down.
  const aRect area(4, 2, 8, 6);
  ASSERT_TRUE(image.lock(info, &area, false));
  // The pitch is counted in pixels, not bytes, and spans the whole image, not the locked area: 24
  // here, although the area is 8 wide.
  EXPECT_EQ(info.pitch, 24);
  EXPECT_EQ(info.rect, area);
  aImage::LockInfo second;
  EXPECT_FALSE(image.lock(second, nullptr, true)) << "one lock at a time";
  info.SetColorAt(1, 1, 0x80FF00FF);
  EXPECT_EQ(info.GetColorAt(1, 1), 0x80FF00FFu);
  EXPECT_THROW(info.GetColorAt(8, 0), aException);
  EXPECT_TRUE(log.contains("aImage::LockInfo::GetColorAt: "));
  EXPECT_THROW(info.SetColorAt(0, 6, 0), aException);
  EXPECT_TRUE(log.contains("aImage::LockInfo::SetColorAt: "));
  EXPECT_TRUE(log.contains("a_image.cpp, line "));
  EXPECT_THROW(info.GetColorAt(-1, 0), aException);
  image.unlock();
  EXPECT_EQ(image.getPixel(5, 3), 0x80FF00FFu);

  // Each rectangle breaks one bound of the 24 x 16 image: 20 + 8 passes the right edge, 12 + 8 the
  // bottom, -1 the left, and a width of 25 is one too many. The earlier lock has been released by
  // now, so the refusals come from the rectangles.
  const aRect outside[] = {aRect(20, 0, 8, 4), aRect(0, 12, 4, 8), aRect(-1, 0, 2, 2), aRect(0, 0, 25, 16)};
  for (const aRect& rect : outside) {
    log.clear();
    EXPECT_FALSE(image.lock(info, &rect, false));
    EXPECT_TRUE(log.contains("Image lock failed!"));
  }

  for (std::int32_t format : {A_FMT_R5G6B5, A_FMT_A4R4G4B4, A_FMT_UNKNOWN}) {
    aImage other(gfxFixture("blocks.png"), format, format);
    log.clear();
    EXPECT_FALSE(other.lock(info, nullptr, true)) << format;
    EXPECT_TRUE(log.contains("Image format != A8R8G8B8, lock failed!"));
  }
}

TEST_F(ImageTest, BlankImagesAreFilledThroughALockAndSurviveADepthChange) {
  aImage blank(6, 4);
  ASSERT_TRUE(blank.hasTexture());
  EXPECT_EQ(blank.getPixel(5, 3), 0u) << "made transparent";
  aImage::LockInfo info;
  // A null rectangle locks the whole image.
  ASSERT_TRUE(blank.lock(info, nullptr, false));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      info.SetColorAt(x, y, 0xFF00FF00);
  blank.unlock();

  // The second argument picks the depth: false for 16 bits, true for 32. A blank image has no file
  // to be read again, so re-making it would lose the pixels just written.
  server->setDisplayMode(false, false, false);
  EXPECT_EQ(blank.getPixel(2, 2), 0xFF00FF00u) << "blank textures are never re-made";
  beginWith(0xFF000000);
  blank.drawAt(10, 10);
  server->endScene();
  // Six pixels wide and drawn at (10, 10), the image covers columns 10 to 15; column 16 is the
  // first one past it.
  EXPECT_TRUE(nearRgb(pixelAt(12, 12), 0xFF00FF00));
  EXPECT_TRUE(nearRgb(pixelAt(16, 12), 0xFF000000));

  aImage huge(100000, 4);
  EXPECT_FALSE(huge.hasTexture());
}

TEST_F(ImageTest, ADepthChangeRemakesListedRecordsInTheOtherFormat) {
  const aImage image(gfxFixture("blocks.png"), A_FMT_R5G6B5, A_FMT_A8R8G8B8);
  const std::uint32_t full = image.getPixel(0, 0);
  server->setDisplayMode(false, false, false);
  EXPECT_EQ(image.getPixel(0, 0), a_pixelToArgb(A_FMT_R5G6B5, a_packPixel16(A_FMT_R5G6B5, full)));
  // Going back to 32 bits has to restore the exact value. Widening the 16-bit pixels could not do
  // that for a colour such as FF123456, which would come back as FF103450.
  server->setDisplayMode(false, true, false);
  EXPECT_EQ(image.getPixel(0, 0), full);
}

// Decoding put off for the test's pictures; none left waiting after it.
struct DeferredDecoding {
  DeferredDecoding() { aDeferredDecoding::setDeferring(true); }
  // Deferring is global state, so it is switched off here before the queue is drained; left on, it
  // would put off the pictures of later tests. Declare this object before the images in a scope:
  // locals are destroyed in reverse order, so the images then go first and only what still waits
  // is decoded. decodeNext returns false once nothing is left.
  ~DeferredDecoding() {
    aDeferredDecoding::setDeferring(false);
    while (aDeferredDecoding::decodeNext()) {
    }
  }
};

TEST_F(ImageTest, PicturesWhoseDecodingIsPutOffAreSizedAtOnceAndDecodedWhenFirstNeededOrInTurn) {
  const aImage eagerPng(gfxFixture("blocks.png"), A_FMT_R5G6B5, A_FMT_A8R8G8B8);
  const aImage eagerJng(gfxFixture("seethrough.jng"), A_FMT_R5G6B5, A_FMT_A4R4G4B4);
  TempDir dir;
  // A sound header over a damaged body: only decoding finds it out.
  const std::string damaged = dir.write("damaged.png", patched("blocks.png", 60, std::string(40, 'x')));
  {
    const DeferredDecoding deferring;
    log.clear();
    const aImage png(gfxFixture("blocks.png"), A_FMT_R5G6B5, A_FMT_A8R8G8B8);
    const aImage jng(gfxFixture("seethrough.jng"), A_FMT_R5G6B5, A_FMT_A4R4G4B4);
    const aImage jpg(gfxFixture("blocks.jpg"), 0, A_FMT_A8R8G8B8);
    const aImage broken(damaged, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    // Sizing a picture needs its header, so a file that cannot be opened fails during construction
    // and never joins the queue.
    const aImage missing(dir.str() + "missing.png", A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    EXPECT_TRUE(log.contains("Texture \"" + dir.str() + "missing.png\" load failed (")) << "a missing file, at once";
    EXPECT_FALSE(missing.getData()->isDeferred());
    EXPECT_FALSE(log.contains(damaged));
    for (const aImage* image : {&png, &jng, &jpg, &broken}) {
      EXPECT_TRUE(image->getData()->isDeferred());
      // This looks at the record's texture directly because hasTexture would decode the picture,
      // as the check on the damaged one further down relies on. getWidth does not: it answers from
      // the header.
      EXPECT_FALSE(image->getData()->getMain().texture);
    }
    EXPECT_EQ(png.getWidth(), eagerPng.getWidth());
    EXPECT_EQ(png.getHeight(), eagerPng.getHeight());
    EXPECT_EQ(jng.getWidth(), eagerJng.getWidth());
    EXPECT_EQ(broken.getWidth(), 24) << "the header's size until decoded";

    // Drawn: decoded on the spot, the same picture.
    beginWith(0xFF000000);
    png.drawAt(0, 0);
    server->endScene();
    // The pixel is kept before the next scene draws over the same target.
    const std::uint32_t shown = pixelAt(3, 3);
    beginWith(0xFF000000);
    eagerPng.drawAt(0, 0);
    server->endScene();
    EXPECT_EQ(shown, pixelAt(3, 3));
    EXPECT_FALSE(png.getData()->isDeferred());
    EXPECT_EQ(pixelsOf(png), pixelsOf(eagerPng));

    // In turn, oldest first: the JNG, then the JPEG.
    EXPECT_TRUE(aDeferredDecoding::decodeNext());
    EXPECT_FALSE(jng.getData()->isDeferred());
    EXPECT_TRUE(jpg.getData()->isDeferred());
    EXPECT_EQ(pixelsOf(jng), pixelsOf(eagerJng));

    // Asked for: the damaged body is reported then, and the picture has no size.
    EXPECT_FALSE(broken.hasTexture());
    EXPECT_TRUE(log.contains("Texture \"" + damaged + "\" load failed ("));
    EXPECT_EQ(broken.getWidth(), 0);
  }
  EXPECT_TRUE(aDeferredDecoding::empty()) << "a picture that goes leaves nothing waiting";
  EXPECT_TRUE(aImage(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8).hasTexture());
}

TEST_F(ImageTest, PicturesDecodedAheadGiveThePixelsOfTheDepthAtNeedAndReportFailuresWhenNeeded) {
  const aImage eagerPng(gfxFixture("blocks.png"), A_FMT_R5G6B5, A_FMT_A8R8G8B8);
  const aImage eagerJpg(gfxFixture("blocks.jpg"), A_FMT_R5G6B5, A_FMT_A8R8G8B8);
  const aImage eagerTga(gfxFixture("blocks.tga"), A_FMT_A4R4G4B4, A_FMT_A8R8G8B8);
  TempDir dir;
  const std::string body(40, 'x');
  const std::string first = dir.write("first.png", patched("blocks.png", 60, body));
  const std::string second = dir.write("second.png", patched("blocks.png", 60, body));
  {
    const DeferredDecoding deferring;
    log.clear();
    const aImage png(gfxFixture("blocks.png"), A_FMT_R5G6B5, A_FMT_A8R8G8B8);
    const aImage jpg(gfxFixture("blocks.jpg"), A_FMT_R5G6B5, A_FMT_A8R8G8B8);
    const aImage tga(gfxFixture("blocks.tga"), A_FMT_A4R4G4B4, A_FMT_A8R8G8B8);
    const aImage broken1(first, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    const aImage broken2(second, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    // Waiting for the pool makes the next two checks meaningful: the workers have finished, the
    // damaged files included, yet there is still no texture and nothing in the log.
    test::waitForDecodingPool();
    EXPECT_TRUE(png.getData()->isDeferred()) << "decoded, but no texture until needed";
    EXPECT_FALSE(log.contains("load failed")) << "a worker reports nothing";

    // Needed after a change of depth: stored in the format of the time of need.
    server->setDisplayMode(false, false, false);
    // The eager images are listed records, so the change of depth has re-made them in their 16-bit
    // formats too, and both sides are compared in the same format.
    EXPECT_EQ(pixelsOf(png), pixelsOf(eagerPng));
    EXPECT_EQ(pixelsOf(jpg), pixelsOf(eagerJpg));
    EXPECT_EQ(pixelsOf(tga), pixelsOf(eagerTga));
    EXPECT_EQ(png.getTextureRecord()->format, A_FMT_R5G6B5);
    server->setDisplayMode(false, true, false);

    // Failures are logged as each picture is needed, in the order needed.
    EXPECT_FALSE(broken2.hasTexture());
    EXPECT_TRUE(log.contains("Texture \"" + second + "\" load failed ("));
    EXPECT_FALSE(log.contains(first));
    EXPECT_FALSE(broken1.hasTexture());
    const std::vector<std::string> lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    // rfind with position 0 can match only at the start of the line, so a result of 0 means that
    // the line begins with this text.
    EXPECT_EQ(lines[lines.size() - 2].rfind("Texture \"" + second + "\" load failed (", 0), 0u);
    EXPECT_EQ(lines.back().rfind("Texture \"" + first + "\" load failed (", 0), 0u);
    EXPECT_EQ(broken1.getWidth(), 0);
  }
}

TEST_F(ImageTest, RecordsGoneOrReloadedWhileTheirPicturesDecodeAheadAreSafe) {
  TempDir dir;
  // Large enough to be still decoding when its record goes.
  const std::string big = dir.write(
      "big.tga", makeTga(1024, 1024, [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * y); }));
  const aImage eager(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  {
    const DeferredDecoding deferring;
    // Each round covers two cases: one record is destroyed with its decoding possibly still
    // running, the other is given a new file in the same situation. The pixels read afterwards
    // must be those of the small picture, so a late result for the big one must not reach the
    // record.
    for (int round = 0; round < 6; ++round) {
      const aImage gone(big, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
      aImage reloaded(big, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
      reloaded.load(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
      EXPECT_EQ(pixelsOf(reloaded), pixelsOf(eager));
    }
    // Decodings whose records are gone may still be running; waiting here makes them end within
    // the test.
    test::waitForDecodingPool();
  }
  EXPECT_TRUE(aDeferredDecoding::empty());
}

// Decoded before any record loads them (the first screens' pictures, while the window is
// made): taken by the records that load the same files while decoding is put off, and kept
// only for the bytes the file still holds.
TEST_F(ImageTest, PicturesDecodedBeforeTheirLoadAreTakenOnlyForTheFilesBytesAsTheyAre) {
  const aImage blocks(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  const aImage twin(gfxFixture("opaque_twin.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  TempDir dir;
  const std::string kept = dir.write("kept.png", readFile(gfxFixture("blocks.png")));
  const std::string changed = dir.write("changed.png", readFile(gfxFixture("blocks.png")));
  const std::string damaged = dir.write("damaged.png", patched("blocks.png", 60, std::string(40, 'x')));
  const std::string late = dir.str() + "late.png";
  log.clear();
  // The late file does not exist yet, but its request still counts as an entry, which makes four.
  // Asking again for the first file adds none.
  for (const std::string& file : {kept, changed, damaged, late})
    aImage::prefetch(file);
  aImage::prefetch(kept);
  EXPECT_EQ(aImage::prefetchedCount(), 4u) << "one decoding a file";
  // The workers must be done before the files are rewritten below; otherwise one could read the
  // new content, and the case of an outdated decoding would not arise.
  test::waitForDecodingPool();
  EXPECT_TRUE(log.lines().empty()) << "a missing or damaged file is reported by its load, not here";

  dir.write("changed.png", readFile(gfxFixture("opaque_twin.png")));
  dir.write("late.png", readFile(gfxFixture("blocks.png")));
  {
    const DeferredDecoding deferring;
    const aImage keptImage(kept, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    const aImage changedImage(changed, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    const aImage lateImage(late, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    const aImage damagedImage(damaged, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
    // Constructing the images has already used up all four entries, including the two whose files
    // have changed or appeared since and which therefore have to be decoded again.
    EXPECT_EQ(aImage::prefetchedCount(), 0u);
    EXPECT_EQ(pixelsOf(keptImage), pixelsOf(blocks));
    EXPECT_EQ(changedImage.getWidth(), twin.getWidth()) << "sized from the file as it is";
    EXPECT_EQ(pixelsOf(changedImage), pixelsOf(twin));
    EXPECT_EQ(pixelsOf(lateImage), pixelsOf(blocks));
    EXPECT_FALSE(damagedImage.hasTexture());
    const std::vector<std::string> lines = log.lines();
    // The log was last cleared before the prefetch, so a count of one covers both stages: the
    // early decoding and the load must not each report the damaged file.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(damaged) != std::string::npos; }),
              1);
  }

  // Loaded while nothing is put off, a picture decodes at once and leaves the early decoding.
  aImage::prefetch(kept);
  const aImage eager(kept, A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  EXPECT_EQ(pixelsOf(eager), pixelsOf(blocks));
  EXPECT_EQ(aImage::prefetchedCount(), 1u);
  // The prefetched entries belong to the class, not to an image, so one left behind would still be
  // there for the next test that counts them.
  aImage::dropPrefetched();
  EXPECT_EQ(aImage::prefetchedCount(), 0u);
}

TEST_F(ImageTest, PicturesDecodedAtOnceAndJngsPutOffStartNoWorkers) {
  // Stopping the pool first makes the final count independent of the tests that ran before: any
  // worker found at the end was started here. The deferred JNG is decoded by the hasTexture call
  // itself.
  aDecodingPool::stop();
  const aImage png(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  {
    const DeferredDecoding deferring;
    const aImage jng(gfxFixture("seethrough.jng"), A_FMT_R5G6B5, A_FMT_A4R4G4B4);
    EXPECT_TRUE(jng.getData()->isDeferred());
    EXPECT_TRUE(jng.hasTexture());
  }
  EXPECT_EQ(aDecodingPool::workerCount(), 0u);
}

TEST_F(ImageTest, CopiesShareTheRecordAndLoadOnACopyLeavesTheOriginal) {
  aImage first(gfxFixture("blocks.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  const aImageData* record = first.getData();
  EXPECT_TRUE(record->isListed());
  aImage copy(first);
  aImage assigned;
  assigned = first;
  // Self-assignment must leave the count alone; the three references below are first, copy and
  // assigned.
  assigned = assigned;
  EXPECT_EQ(copy.getData(), record);
  EXPECT_EQ(record->getRefCount(), 3u);

  // Loading through one handle of a shared record gives that handle a record of its own. The other
  // two keep the old picture, and the count falls from 3 to 2.
  copy.load(gfxFixture("opaque_twin.png"), A_FMT_A8R8G8B8, A_FMT_A8R8G8B8);
  EXPECT_NE(copy.getData(), record);
  EXPECT_FALSE(copy.getData()->isListed()) << "a record made by reset is not listed";
  EXPECT_EQ(copy.getWidth(), 20);
  EXPECT_EQ(first.getWidth(), 24);
  EXPECT_EQ(record->getRefCount(), 2u);

  // The size is taken after the copy has moved to its unlisted record, so only the original's
  // removal can change it. Its last reference goes with first.release(), after which the bare
  // record pointer must not be used.
  const std::size_t listed = a_textureOwners().size();
  assigned.release();
  first.release();
  EXPECT_EQ(first.getData(), nullptr);
  EXPECT_EQ(a_textureOwners().size(), listed - 1) << "the last handle takes the record off the list";
  // A released handle has no record at all, and reading or drawing through it must still work as a
  // harmless no-op.
  EXPECT_EQ(first.getPixel(0, 0), 0u);
  first.drawAt(0, 0);
}

// An 8x8 picture: red on the left half, green on the right.
aImage halves() {
  aImage image(8, 8);
  aImage::LockInfo info;
  // Asserting macros that return early need a void function, so a failed lock is not reported
  // here: the image comes back transparent and the colour checks of the caller fail instead.
  if (image.lock(info, nullptr, false)) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        info.SetColorAt(x, y, x < 4 ? 0xFFFF0000 : 0xFF00FF00);
    image.unlock();
  }
  return image;
}

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlack = 0xFF000000;

TEST_F(ImageTest, DrawGeometryCentreScaleAndRotationSign) {
  const aImage image = halves();
  beginWith(kBlack);
  // With filtering off, the edge between the halves stays sharp and the samples near it show one
  // pure colour.
  server->setLinearFiltering(false);
  // Half a turn about the default centre (the middle) keeps the place and swaps the halves.
  image.drawAtF(4.f, 4.f, 0xFFFFFFFF, nullptr, std::numbers::pi_v<float>);
  // A negative scale mirrors the part to the left of the position.
  const aVector2 mirror{-1.f, 1.f};
  image.drawAt(40, 4, 0xFFFFFFFF, &mirror);
  // A positive quarter turn about the top-left corner: the top edge runs upwards, as text
  // at a positive angle does.
  const aVector2 corner{0.f, 0.f};
  image.drawAt(20, 30, 0xFFFFFFFF, nullptr, std::numbers::pi_v<float> / 2, &corner);
  // A zero-size source draws nothing.
  image.drawPartAt(2, 40, aRect(0, 0, 0, 8));
  image.drawPartAt(10, 40, aRect(0, 0, 8, 0));
  // Scaled by 2 with the centre given in unscaled pixels: a half turn about (4, 4) x 2.
  const aVector2 twice{2.f, 2.f}, middle{4.f, 4.f};
  // Scaled, the picture covers 44 to 59 by 20 to 35, and the centre (4, 4) becomes an offset of 8,
  // so it turns in place about (52, 28). An unscaled centre would turn it about (48, 24) and leave
  // (58, 34) black.
  image.draw(aVector2{44.f, 20.f}, aRect(0, 0, 8, 8), 0xFFFFFFFF, &twice, std::numbers::pi_v<float>, &middle, false);
  server->endScene();

  // Turned in place, the picture still covers columns 4 to 11, now green in 4 to 7 and red in 8 to
  // 11.
  EXPECT_TRUE(nearRgb(pixelAt(5, 6), kGreen));
  EXPECT_TRUE(nearRgb(pixelAt(10, 6), kRed));
  EXPECT_TRUE(nearRgb(pixelAt(13, 6), kBlack));
  // Mirrored at x = 40, it covers columns 32 to 39 with the red half next to the position; nothing
  // may appear to the right of it.
  EXPECT_TRUE(nearRgb(pixelAt(39, 6), kRed));
  EXPECT_TRUE(nearRgb(pixelAt(33, 6), kGreen));
  EXPECT_TRUE(nearRgb(pixelAt(41, 6), kBlack));
  // The quarter turn sends source pixel (x, y) up by x and right by y from (20, 30). The red half
  // takes rows 26 to 29, the green half rows 22 to 25, both in columns 20 to 27.
  EXPECT_TRUE(nearRgb(pixelAt(24, 28), kRed));
  EXPECT_TRUE(nearRgb(pixelAt(24, 23), kGreen));
  EXPECT_TRUE(nearRgb(pixelAt(24, 31), kBlack));
  EXPECT_TRUE(nearRgb(pixelAt(18, 26), kBlack));
  EXPECT_TRUE(nearRgb(pixelAt(3, 41), kBlack));
  EXPECT_TRUE(nearRgb(pixelAt(11, 41), kBlack));
  EXPECT_TRUE(nearRgb(pixelAt(46, 22), kGreen));
  EXPECT_TRUE(nearRgb(pixelAt(58, 34), kRed));
}

TEST_F(ImageTest, AFrameShowsWhatWasDrawnBeforeTheImageWentOrChanged) {
  const aImage kept = halves();
  beginWith(kBlack);
  server->setLinearFiltering(false);
  {
    const aImage gone = halves();
    // The handle dies before endScene, so the scene must keep whatever the draw needs until the
    // frame is finished.
    gone.drawAt(0, 0);
  }
  aImage changed = halves();
  changed.drawAt(10, 0);
  aImage::LockInfo info;
  // The lock comes in the middle of the scene, after the image was drawn. The corner turned black
  // here is frame pixel (10, 0), which must still show the red it had when drawn.
  ASSERT_TRUE(changed.lock(info, nullptr, false));
  info.SetColorAt(0, 0, kBlack);
  changed.unlock();
  kept.drawAt(20, 0);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(1, 1), kRed)) << "an image destroyed after its draw still shows";
  EXPECT_TRUE(nearRgb(pixelAt(10, 0), kRed)) << "an edit after the draw shows from the next draw on";
  EXPECT_TRUE(nearRgb(pixelAt(21, 1), kRed));
}

TEST_F(ImageTest, ColourIsMultipliedByTheGlobalColour) {
  const aImage image = halves();
  beginWith(kBlack);
  server->setColor(0.5f, 1.f, 1.f, 1.f);
  image.drawAt(0, 0, 0xFFFFFF80);
  server->endScene();
  // Red is FF times the global 0.5, about 7F. The sampled pixel lies in the red half and has no
  // green or blue, so those stay 0 whatever the factors are.
  EXPECT_TRUE(nearRgb(pixelAt(1, 1), 0xFF7F0000));
}

} // namespace
} // namespace test
