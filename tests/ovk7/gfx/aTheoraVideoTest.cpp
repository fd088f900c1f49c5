// Playback of videos made by videogen: one frame per update, the end and the last frame,
// looping, a picture smaller than its coded frame, a sound stream first, archives, and
// files that must fail or end instead of hanging.
#include "VideoFixture.h"
#include "gfx/aTheoraDecoder.h"
#include "gfx/aTheoraVideo.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace test {
namespace {

class TheoraVideoTest : public VideoTest {
protected:
  // The palette index at (x, y) with the video drawn at the origin.
  int shown(int x = 10, int y = 10) {
    return frameShown([&] { video.draw(0.f, 0.f); }, x, y);
  }
  // Copies a fixture into "data:" and gives its engine path.
  std::string place(const std::string& fixtureName, const std::string& relative) {
    dir.write(relative, fixture(fixtureName));
    return "data:" + relative;
  }

  aTheoraVideo video;
};

// The Ogg page checksum of the page at `at`: CRC-32, polynomial 0x04C11DB7, not reflected,
// over the page with its checksum field zero.
void setPageChecksum(std::string& bytes, std::size_t at, std::size_t pageLength) {
  bytes.replace(at + 22, 4, 4, '\0');
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < pageLength; ++i) {
    crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i)
    bytes[at + 22 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
}

// The file with its first page's Theora ident header giving another coded frame (in
// 16-pixel blocks) and picture size; the page checksum is made again.
std::string withFrameSizes(std::string bytes, unsigned blocksWide, unsigned blocksHigh, unsigned pictureWidth,
                           unsigned pictureHeight) {
  const std::size_t segments = static_cast<unsigned char>(bytes[26]);
  const std::size_t body = 27 + segments;
  std::size_t pageLength = body;
  for (std::size_t i = 0; i < segments; ++i)
    pageLength += static_cast<unsigned char>(bytes[27 + i]);
  const auto put = [&](std::size_t at, unsigned value, int count) {
    for (int i = 0; i < count; ++i)
      bytes[body + at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * (count - 1 - i)));
  };
  put(10, blocksWide, 2);
  put(12, blocksHigh, 2);
  put(14, pictureWidth, 3);
  put(17, pictureHeight, 3);
  setPageChecksum(bytes, 0, pageLength);
  return bytes;
}

// The file with the first packet of its frames (the start of its third page) turned into
// one the decoder refuses: its header-packet bit set.
std::string withBrokenFirstFrame(const std::string& bytes) {
  const std::vector<std::string> pages = oggPages(bytes);
  std::string page = pages[2];
  page[27 + static_cast<unsigned char>(page[26])] |= '\x80';
  setPageChecksum(page, 0, page.size());
  return pages[0] + pages[1] + page + bytes.substr(pages[0].size() + pages[1].size() + pages[2].size());
}

TEST(TheoraColourTables, HoldThePlayersOwnFactors) {
  const aYuvTables& t = aYuvTables::get();
  EXPECT_EQ(t.blueFromU[0], -222);
  EXPECT_EQ(t.blueFromU[128], 0);
  EXPECT_EQ(t.greenFromU[0], -43);
  EXPECT_EQ(t.greenFromV[0], -89);
  EXPECT_EQ(t.redFromV[255], 220);
  EXPECT_EQ(t.redFromV[0], -222); // rounding towards minus infinity
  EXPECT_EQ(t.blueFromU[255], 220);
  // Luma as it is at neutral chroma; every channel clamped to 0..255.
  EXPECT_EQ(t.toArgb(100, 128, 128), 0xFF646464u);
  EXPECT_EQ(t.toArgb(250, 255, 255), 0xFFFF76FFu); // R, B above 255; G = 250 - 43 - 89
  EXPECT_EQ(t.toArgb(5, 0, 0), 0xFF008900u);       // R, B below 0; G = 5 + 43 + 89
}

// Rows are converted eight pixels at a time where they can be: every pixel of rows of every
// length up to a few blocks, starting on an even or an odd column, is toArgb of its samples.
TEST(TheoraColourTables, RowsConvertPixelByPixelAsToArgbDoesFromEitherColumn) {
  const aYuvTables& t = aYuvTables::get();
  std::vector<unsigned char> luma(40), u(21), v(21);
  // Luma and chroma spread over their whole range, the extremes included.
  for (std::size_t i = 0; i < luma.size(); ++i)
    luma[i] = static_cast<unsigned char>(i * 97 % 256);
  luma[3] = 0, luma[4] = 255;
  for (std::size_t i = 0; i < u.size(); ++i) {
    u[i] = static_cast<unsigned char>(i * 53 % 256);
    v[i] = static_cast<unsigned char>(255 - i * 71 % 256);
  }
  u[2] = 0, v[2] = 255, u[5] = 255, v[5] = 0;
  for (int firstColumn : {0, 1, 6, 7})
    for (int width = 0; width <= 33; ++width) {
      std::vector<std::uint32_t> out(static_cast<std::size_t>(width) + 1, 0xDEADBEEFu);
      t.convertRow(luma.data(), u.data(), v.data(), firstColumn, width, out.data());
      for (int c = 0; c < width; ++c) {
        const std::size_t sample = static_cast<std::size_t>((firstColumn % 2 + c) / 2);
        ASSERT_EQ(out[static_cast<std::size_t>(c)], t.toArgb(luma[static_cast<std::size_t>(c)], u[sample], v[sample]))
            << "first column " << firstColumn << ", width " << width << ", pixel " << c;
      }
      ASSERT_EQ(out.back(), 0xDEADBEEFu) << "nothing written past the row";
    }
}

TEST_F(TheoraVideoTest, DecodesOneFramePerUpdateAndKeepsTheLastFrameAtTheEnd) {
  ASSERT_TRUE(video.open(place("index.ogv", "Video/index.ogv"), false));
  EXPECT_EQ(video.getWidth(), 50); // the picture, not the coded 64 x 32
  EXPECT_EQ(video.getHeight(), 30);

  video.update(0.f); // the first update decodes at once
  EXPECT_EQ(shown(), 0);
  video.update(0.05f); // half a frame at 10 fps
  EXPECT_EQ(shown(), 0);
  video.update(0.05f);
  EXPECT_EQ(shown(), 1);
  video.update(10.f); // many frame times still advance one frame
  EXPECT_EQ(shown(), 2);
  video.update(0.1f);
  video.update(0.1f);
  EXPECT_EQ(shown(), 4);
  EXPECT_TRUE(video.isOpen());

  video.update(0.1f); // meets the end
  EXPECT_FALSE(video.isOpen());
  EXPECT_EQ(shown(), 4) << "the last frame stays";
  video.update(0.1f);
  EXPECT_EQ(shown(49, 29), 4) << "the picture's far corner";
  EXPECT_EQ(pixelAt(50, 30) & 0xFFFFFF, 0x808080u) << "nothing of the coded padding is drawn";
}

// A short menu video whose first data packet fails to decode: the failure was only logged,
// and the conversion went on to read the decoder's picture buffers, never yet written (the
// release game crashed at the main menu five times in five).
TEST_F(TheoraVideoTest, AFrameTheDecoderRefusesIsNeverConverted) {
  dir.write("broken.ogv", withBrokenFirstFrame(fixture("index.ogv")));
  {
    aTheoraDecoder decoder;
    ASSERT_TRUE(decoder.open("data:broken.ogv"));
    ASSERT_TRUE(decoder.nextPacket(false));
    EXPECT_FALSE(decoder.decodePacket());
    decoder.convertFrame();
    EXPECT_TRUE(decoder.pixels().empty());
    ASSERT_TRUE(decoder.nextPacket(false));
    EXPECT_TRUE(decoder.decodePacket());
    decoder.convertFrame();
    EXPECT_EQ(decoder.pixels().size(), 50u * 30u);
  }
  EXPECT_TRUE(log.contains("ERROR theora_decode_packetin: data:broken.ogv"));

  log.clear();
  {
    aTheoraVideo looping;
    ASSERT_TRUE(looping.open("data:broken.ogv", true));
    looping.update(0.f);
    beginWith(0xFF808080);
    looping.draw(0.f, 0.f);
    server->endScene();
    EXPECT_EQ(pixelAt(10, 10), 0xFF808080u) << "before the first good frame nothing is shown";
    // Looping, the broken frame comes round again: logged once, counted when closed.
    for (int i = 0; i < 10; ++i)
      looping.update(0.1f);
  }
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR theora_decode_packetin: data:broken.ogv"), 1);
  EXPECT_TRUE(log.contains("ERROR theora_decode_packetin: data:broken.ogv (2 more times)")) << log.raw();
}

TEST_F(TheoraVideoTest, LoopingStartsOverInTheSameUpdateAndKeepsGoing) {
  ASSERT_TRUE(video.open(place("index.ogv", "index.ogv"), true));
  std::vector<int> frames;
  for (int i = 0; i < 12; ++i) {
    video.update(0.1f);
    frames.push_back(shown());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}));
  EXPECT_TRUE(video.isOpen());
}

TEST_F(TheoraVideoTest, PlaysTheVideoOfAFileWhoseSoundStreamComesFirst) {
  ASSERT_TRUE(video.open(place("audio_first.ogv", "audio_first.ogv"), false));
  EXPECT_EQ(video.getWidth(), 18);
  EXPECT_EQ(video.getHeight(), 14);
  for (int frame = 0; frame < 3; ++frame) {
    video.update(0.04f);
    EXPECT_EQ(shown(5, 5), frame);
  }
  video.update(0.04f);
  EXPECT_FALSE(video.isOpen());
}

TEST_F(TheoraVideoTest, PlaysAMemberOfAnArchiveFromItsExtractedCopy) {
  dir.write("Video.zip", makeZip({{"Intro.ogv", fixture("index.ogv"), true}}));
  ASSERT_TRUE(video.open("data:video/intro.ogv", false));
  const std::string copy = files->getRealPath("data:Video/Intro.ogv");
  ASSERT_FALSE(copy.empty());
  EXPECT_TRUE(std::filesystem::exists(copy));
  video.update(0.f);
  EXPECT_EQ(shown(), 0);
}

TEST_F(TheoraVideoTest, FilesWithoutAPlayableStreamFailToOpen) {
  const std::vector<std::string> pages = oggPages(fixture("index.ogv"));
  ASSERT_EQ(pages.size(), 3u); // ident header; comment and setup headers; the frames
  // The size rewriting below keeps a file whole: with the real sizes (4 x 2 blocks) it plays.
  dir.write("rewritten.ogv", withFrameSizes(fixture("index.ogv"), 4, 2, 50, 30));
  ASSERT_TRUE(video.open("data:rewritten.ogv", false));
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"not ogg", std::string(20000, 'x')},
      {"sound only", oggPages(fixture("audio_first.ogv"))[0]},
      {"ends inside its headers", pages[0]},
      // Sizes no real video has: the decoder would ask for gigabytes.
      {"huge coded frame, small picture", withFrameSizes(fixture("index.ogv"), 0xFFFF, 0xFFFF, 50, 30)},
      {"huge picture", withFrameSizes(fixture("index.ogv"), 0x1000, 0x1000, 0x10000, 0x10000)},
  };
  for (const auto& c : cases) {
    const std::string path = "data:" + std::string(c.name) + ".ogv";
    dir.write(std::string(c.name) + ".ogv", c.content);
    EXPECT_FALSE(video.open(path, true)) << c.name;
    EXPECT_FALSE(video.isOpen()) << c.name;
    video.update(1.f); // does nothing
  }
  EXPECT_FALSE(log.contains("File open error!")) << "these open, then fail without a message";
  // A missing file cannot be opened at all, and says so.
  EXPECT_FALSE(video.open("data:missing.ogv", false));
  EXPECT_TRUE(log.contains("File open error!"));
}

TEST_F(TheoraVideoTest, ALoopingVideoWithoutFramesEndsInsteadOfRestartingForever) {
  const std::vector<std::string> pages = oggPages(fixture("index.ogv"));
  dir.write("headers.ogv", pages[0] + pages[1]);
  ASSERT_TRUE(video.open("data:headers.ogv", true));
  video.update(0.f);
  EXPECT_FALSE(video.isOpen());
}

TEST_F(TheoraVideoTest, ALoopingVideoWhoseHeadersFailOnRestartEnds) {
  const std::string path = place("index.ogv", "changing.ogv");
  ASSERT_TRUE(video.open(path, true));
  for (int i = 0; i < 5; ++i)
    video.update(0.1f);
  EXPECT_EQ(shown(), 4);
  // Overwritten in place while open: the next pass reads the new bytes.
  std::ofstream(dir.path() / "changing.ogv", std::ios::binary | std::ios::trunc) << std::string(9000, 'z');
  video.update(0.1f);
  EXPECT_FALSE(video.isOpen());
  EXPECT_EQ(shown(), 4);
}

// Every cut of a real file, and every byte of its first kilobytes changed, either fails to
// open or plays to its end: nothing reads out of bounds (sanitizers) or hangs.
TEST_F(TheoraVideoTest, CutOrDamagedFilesFailOrPlayWithoutFault) {
  const std::string whole = fixture("index.ogv");
  const auto play = [&](const std::string& bytes, const std::string& what) {
    dir.write("damaged.ogv", bytes);
    aTheoraDecoder decoder;
    if (!decoder.open("data:damaged.ogv"))
      return;
    ASSERT_GT(decoder.getFrameSeconds(), 0.0) << what;
    // A looping file plays for ever: a few passes show it does not hang or fault.
    for (int i = 0; i < 40 && decoder.nextPacket(true); ++i) {
      decoder.decodePacket();
      decoder.convertFrame();
      // Nothing before the first frame the decoder made; then always a whole picture.
      if (!decoder.pixels().empty()) {
        EXPECT_EQ(decoder.pixels().size(), static_cast<std::size_t>(decoder.getWidth()) * decoder.getHeight()) << what;
      }
    }
  };
  for (std::size_t length = 0; length < whole.size(); ++length)
    play(whole.substr(0, length), "cut at " + std::to_string(length));
  for (std::size_t at = 0; at < whole.size(); at += (at < 4096 ? 1 : 37))
    for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
      std::string bytes = whole;
      bytes[at] = static_cast<char>(bytes[at] ^ flip);
      play(bytes, "byte " + std::to_string(at) + " ^ " + std::to_string(flip));
    }
}

} // namespace
} // namespace test
