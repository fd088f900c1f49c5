// Decodes the videos made by videogen (and make_video.py) with libtheora's decoder.
#include "VideoPatterns.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What decode() learned about one file. ok means that a decoder was created, which takes all three
// Theora headers; it doesn't promise that every later packet decoded, so the tests check frames
// separately.
struct DecodedVideo {
  bool ok = false;
  th_info info{};
  int frames = 0;
  int bosPages = 0;
  bool theoraFirst = false;        // the first page of the file is the video's
  // Stored as 0xRRGGBB; one entry is pushed for each counted frame, so the size equals frames.
  std::vector<std::uint32_t> middleColors; // RGB of the picture's centre, per frame
};

// Full-range BT.601, the inverse of what videogen stores.
std::uint32_t toRgb(int y, int cb, int cr) {
  // Adding 0.5 before the cast rounds to nearest. Bright red overshoots and is cut off: y = 255
  // with cr = 255 gives about 433, stored as 255.
  auto clamp = [](double v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); };
  return clamp(y + 1.402 * (cr - 128)) << 16 | clamp(y - 0.344136 * (cb - 128) - 0.714136 * (cr - 128)) << 8 |
         clamp(y + 1.772 * (cb - 128));
}

// Loads the whole file into one Ogg sync buffer, then walks its pages: opening pages pick the
// Theora stream, later pages feed it. A file that can't be opened yields no bytes and no pages, so
// ok stays false.
DecodedVideo decode(const std::string& path) {
  DecodedVideo video;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

  th_info_init(&video.info);
  th_comment comment;
  th_comment_init(&comment);
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  ogg_stream_state stream;
  bool haveStream = false;
  int headers = 0;
  ogg_page page;
  ogg_packet packet;
  bool firstPage = true;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    if (ogg_page_bos(&page)) {
      ++video.bosPages;
      ogg_stream_state probe;
      // The codec is known only by offering the first packet to the Theora header parser, so each
      // opening page gets a temporary stream with its own serial number.
      ogg_stream_init(&probe, ogg_page_serialno(&page));
      ogg_stream_pagein(&probe, &page);
      bool isTheora = ogg_stream_packetout(&probe, &packet) == 1 &&
                      th_decode_headerin(&video.info, &comment, &setup, &packet) > 0;
      if (firstPage)
        video.theoraFirst = isTheora;
      if (isTheora && !haveStream) {
        // The plain struct copy hands the probe's buffers to stream. That is why probe is cleared
        // only in the other branch, and stream once at the end.
        stream = probe;
        haveStream = true;
        headers = 1;
      } else {
        ogg_stream_clear(&probe);
      }
      firstPage = false;
      continue;
    }
    firstPage = false;
    // A page with another serial number is refused here, which drops the audio pages.
    if (!haveStream || ogg_stream_pagein(&stream, &page) != 0)
      continue;
    while (ogg_stream_packetout(&stream, &packet) == 1) {
      // The opening page supplied the first header, so two more are due before setup is complete
      // and the decoder can be allocated.
      if (headers < 3) {
        if (th_decode_headerin(&video.info, &comment, &setup, &packet) <= 0)
          break;
        if (++headers == 3)
          decoder = th_decode_alloc(&video.info, setup);
        continue;
      }
      if (!decoder)
        break;
      int result = th_decode_packetin(decoder, &packet, nullptr);
      // A duplicate frame repeats the previous picture but still takes up a frame's time, so it
      // counts.
      if (result != 0 && result != TH_DUPFRAME)
        continue;
      ++video.frames;
      th_ycbcr_buffer frame;
      th_decode_ycbcr_out(decoder, frame);
      // The picture is a window inside the padded frame, hence the offsets. A 50x30 picture at 0,0
      // samples luma at 25,15 and, with 4:2:0 chroma halved both ways, chroma at 12,7.
      int x = static_cast<int>(video.info.pic_x + video.info.pic_width / 2);
      int y = static_cast<int>(video.info.pic_y + video.info.pic_height / 2);
      video.middleColors.push_back(toRgb(frame[0].data[y * frame[0].stride + x],
                                         frame[1].data[(y / 2) * frame[1].stride + x / 2],
                                         frame[2].data[(y / 2) * frame[2].stride + x / 2]));
    }
  }
  video.ok = decoder != nullptr;
  if (decoder)
    th_decode_free(decoder);
  th_setup_free(setup);
  th_comment_clear(&comment);
  if (haveStream)
    ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  return video;
}

std::string fixture(const char* name) { return std::string(OVK_TOOLS_FIXTURES) + "/" + name; }

// Largest difference in any one channel: 0x102030 against 0x112530 differs by 1, 5 and 0, giving
// 5. Bits above the low 24 are ignored.
int channelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  return worst;
}

TEST(videogen, IndexPatternHasEveryFrameAtAPictureSizeThatIsNotAMultipleOf16) {
  DecodedVideo video = decode(fixture("index.ogv"));
  ASSERT_TRUE(video.ok);
  EXPECT_EQ(video.info.pic_width, 50u);
  EXPECT_EQ(video.info.pic_height, 30u);
  // Theora codes whole 16x16 blocks, so 50 rounds up to 64 and 30 to 32.
  EXPECT_EQ(video.info.frame_width, 64u);
  EXPECT_EQ(video.info.frame_height, 32u);
  EXPECT_EQ(video.info.pic_x, 0u);
  EXPECT_EQ(video.info.pic_y, 0u);
  EXPECT_EQ(video.info.fps_numerator, 10u);
  EXPECT_EQ(video.info.fps_denominator, 1u);
  EXPECT_EQ(video.info.pixel_fmt, TH_PF_420);
  ASSERT_EQ(video.frames, 5);
  // Each frame shows its own flat colour, so a player test can tell which one is up.
  for (int i = 0; i < video.frames; ++i)
    EXPECT_LE(channelDistance(video.middleColors[i], media::indexColor(i) & 0xFFFFFF), 12) << "frame " << i;
}

TEST(videogen, AudioFirstPutsAVorbisPageBeforeTheVideo) {
  DecodedVideo video = decode(fixture("audio_first.ogv"));
  ASSERT_TRUE(video.ok);
  EXPECT_EQ(video.bosPages, 2);
  // The Theora parser turned down the first page, yet the video was still found on the second
  // opening page.
  EXPECT_FALSE(video.theoraFirst);
  EXPECT_EQ(video.frames, 3);
  EXPECT_EQ(video.info.pic_width, 18u);
  EXPECT_EQ(video.info.frame_width, 32u);
}

// Checks stream order, frame count and picture size only; the drawn colours are not compared.
TEST(videogen, ScriptDrawnFramesComeFromPngFiles) {
  DecodedVideo video = decode(fixture("title.ogv"));
  ASSERT_TRUE(video.ok);
  EXPECT_TRUE(video.theoraFirst);
  EXPECT_EQ(video.frames, 4);
  EXPECT_EQ(video.info.pic_width, 34u);
  EXPECT_EQ(video.info.pic_height, 20u);
}

} // namespace
