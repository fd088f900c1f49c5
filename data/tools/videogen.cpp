// videogen: writes an Ogg Theora video from a procedural pattern or from PNG frames.
//
//   videogen --out FILE.ogv --frames N [--fps NUM[/DEN]] [--quality 0..63] [--audio-first]
//            (--size WxH [--pattern index|demo] | --input FRAME_%03d.png)
//
// --input names the frames with a printf pattern numbered from 0; the first sets the size.
// Any picture size works: the coded frame is rounded up to multiples of 16 and the
// picture (offset 0,0, the given size) is marked inside it; the padding repeats the
// edge pixels so the codec spends nothing on it.
// Pattern "index" fills frame i with the flat colour indexColor(i), so a player test
// can tell which frame it shows; "demo" is a slow drifting light over a dark backdrop.
// --audio-first puts a quiet Vorbis stream in the file whose first page comes before
// the video's, for players that must skip other streams.
#include "ToolCommon.h"
#include "VideoPatterns.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>

namespace {

const char* const kTool = "videogen";

using Page = std::vector<unsigned char>;

Page pageBytes(const ogg_page& page) {
  Page bytes(page.header, page.header + page.header_len);
  bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  return bytes;
}

// Full-range BT.601 (as JPEG uses): the player adds its chroma terms to the luma as it
// is, with no black-level offset, so the luma must span 0..255.
struct YCbCr420 {
  int frameWidth, frameHeight;
  std::vector<unsigned char> y, cb, cr;

  YCbCr420(int width, int height)
      : frameWidth((width + 15) & ~15), frameHeight((height + 15) & ~15),
        y(static_cast<size_t>(frameWidth) * frameHeight),
        cb(static_cast<size_t>(frameWidth / 2) * (frameHeight / 2)), cr(cb.size()) {}

  static unsigned char clampByte(double v) {
    return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v));
  }

  void fill(const media::Picture& picture) {
    auto pixel = [&](int x, int yy) {
      return picture.at(std::min(x, picture.width - 1), std::min(yy, picture.height - 1));
    };
    for (int row = 0; row < frameHeight; ++row)
      for (int col = 0; col < frameWidth; ++col) {
        const unsigned char* p = pixel(col, row);
        y[static_cast<size_t>(row) * frameWidth + col] = clampByte(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
      }
    for (int row = 0; row < frameHeight / 2; ++row)
      for (int col = 0; col < frameWidth / 2; ++col) {
        double r = 0, g = 0, b = 0;
        for (int k = 0; k < 4; ++k) {
          const unsigned char* p = pixel(col * 2 + (k & 1), row * 2 + (k >> 1));
          r += p[0] / 4.0;
          g += p[1] / 4.0;
          b += p[2] / 4.0;
        }
        size_t at = static_cast<size_t>(row) * (frameWidth / 2) + col;
        cb[at] = clampByte(128 - 0.168736 * r - 0.331264 * g + 0.5 * b);
        cr[at] = clampByte(128 + 0.5 * r - 0.418688 * g - 0.081312 * b);
      }
  }

  void describe(th_ycbcr_buffer buffer) {
    unsigned char* planes[3] = {y.data(), cb.data(), cr.data()};
    for (int i = 0; i < 3; ++i) {
      buffer[i].width = i == 0 ? frameWidth : frameWidth / 2;
      buffer[i].height = i == 0 ? frameHeight : frameHeight / 2;
      buffer[i].stride = buffer[i].width;
      buffer[i].data = planes[i];
    }
  }
};

// A quiet tone as the extra stream; its pages are what matters, not its sound.
class VorbisTrack {
public:
  bool open(double seconds, std::string& error) {
    vorbis_info_init(&m_info);
    if (vorbis_encode_init_vbr(&m_info, 1, kRate, 0.1f) != 0) {
      error = "cannot set up the Vorbis encoder";
      return false;
    }
    vorbis_comment_init(&m_comment);
    vorbis_analysis_init(&m_dsp, &m_info);
    vorbis_block_init(&m_dsp, &m_block);
    ogg_stream_init(&m_stream, 0x5A11);
    m_open = true;
    m_samples = static_cast<long>(seconds * kRate);
    return true;
  }

  ~VorbisTrack() {
    if (!m_open)
      return;
    ogg_stream_clear(&m_stream);
    vorbis_block_clear(&m_block);
    vorbis_dsp_clear(&m_dsp);
    vorbis_comment_clear(&m_comment);
    vorbis_info_clear(&m_info);
  }

  // The first header packet alone on the beginning-of-stream page, then the other two.
  void headers(Page& firstPage, std::deque<Page>& rest) {
    ogg_packet id, comment, code;
    vorbis_analysis_headerout(&m_dsp, &m_comment, &id, &comment, &code);
    ogg_stream_packetin(&m_stream, &id);
    ogg_page page;
    while (ogg_stream_flush(&m_stream, &page) > 0)
      firstPage = pageBytes(page);
    ogg_stream_packetin(&m_stream, &comment);
    ogg_stream_packetin(&m_stream, &code);
    while (ogg_stream_flush(&m_stream, &page) > 0)
      rest.push_back(pageBytes(page));
  }

  void encodeAll(std::deque<Page>& pages) {
    const long chunk = 1024;
    for (long done = 0; done < m_samples; done += chunk) {
      long count = std::min(chunk, m_samples - done);
      float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(count));
      for (long i = 0; i < count; ++i)
        buffer[0][i] = 0.05f * static_cast<float>(std::sin(2 * M_PI * 440.0 * (done + i) / kRate));
      vorbis_analysis_wrote(&m_dsp, static_cast<int>(count));
      drain(pages);
    }
    vorbis_analysis_wrote(&m_dsp, 0);
    drain(pages);
    ogg_page page;
    while (ogg_stream_flush(&m_stream, &page) > 0)
      pages.push_back(pageBytes(page));
  }

private:
  static constexpr long kRate = 22050;

  void drain(std::deque<Page>& pages) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
      vorbis_analysis(&m_block, nullptr);
      vorbis_bitrate_addblock(&m_block);
      while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
        ogg_stream_packetin(&m_stream, &packet);
        while (ogg_stream_pageout(&m_stream, &page) > 0)
          pages.push_back(pageBytes(page));
      }
    }
  }

  vorbis_info m_info{};
  vorbis_comment m_comment{};
  vorbis_dsp_state m_dsp{};
  vorbis_block m_block{};
  ogg_stream_state m_stream{};
  bool m_open = false;
  long m_samples = 0;
};

struct Settings {
  std::string out, pattern, input;
  int width = 0, height = 0, frames = 0, quality = 48;
  int fpsNumerator = 25, fpsDenominator = 1;
  bool audioFirst = false;
};

// The frame-file pattern goes to printf, so it may hold exactly one %d (%03d and the
// like) and otherwise only "%%".
bool isFramePattern(const std::string& pattern) {
  int numbers = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%')
      continue;
    if (++i < pattern.size() && pattern[i] == '%')
      continue;
    while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i])))
      ++i;
    if (i >= pattern.size() || pattern[i] != 'd')
      return false;
    ++numbers;
  }
  return numbers == 1;
}

bool readSettings(int argc, char** argv, Settings& s, std::string& error) {
  media::Options options(argc, argv, {"out", "size", "frames", "fps", "quality", "pattern", "input"},
                         {"audio-first"});
  s.out = options.get("out");
  s.pattern = options.get("pattern", "index");
  s.input = options.get("input");
  s.frames = static_cast<int>(options.integer("frames", 0));
  s.quality = static_cast<int>(options.integer("quality", 48));
  s.audioFirst = options.has("audio-first");
  std::string fps = options.get("fps", "25/1");
  if (std::sscanf(fps.c_str(), "%d/%d", &s.fpsNumerator, &s.fpsDenominator) < 1)
    options.fail("--fps needs NUM or NUM/DEN, not '" + fps + "'");
  if (fps.find('/') == std::string::npos)
    s.fpsDenominator = 1;
  if (s.input.empty())
    options.size("size", s.width, s.height);
  else if (!isFramePattern(s.input))
    options.fail("--input needs one %d (like frame_%03d.png) for the frame number");
  if (options.ok() && s.out.empty())
    options.fail("--out is missing");
  if (options.ok() && s.frames <= 0)
    options.fail("--frames needs a count above 0");
  if (options.ok() && (s.fpsNumerator <= 0 || s.fpsDenominator <= 0))
    options.fail("--fps needs positive numbers");
  if (options.ok() && (s.quality < 0 || s.quality > 63))
    options.fail("--quality must lie in 0..63");
  if (options.ok() && s.input.empty() && s.pattern != "index" && s.pattern != "demo")
    options.fail("unknown --pattern '" + s.pattern + "'");
  error = options.error();
  return options.ok();
}

bool loadInputFrame(const std::string& pattern, int index, media::Picture& frame, std::string& error) {
  char path[4096];
  std::snprintf(path, sizeof path, pattern.c_str(), index);
  return media::loadPicture(path, frame, error);
}

// Frame i of the run, from the PNG files or the pattern.
bool makeFrame(const Settings& s, int index, media::Picture& frame, std::string& error) {
  if (s.input.empty()) {
    media::renderPattern(s.pattern, index, s.frames, s.width, s.height, frame);
    return true;
  }
  if (!loadInputFrame(s.input, index, frame, error))
    return false;
  if (frame.width != s.width || frame.height != s.height) {
    error = "input frame " + std::to_string(index) + " is not " + std::to_string(s.width) + "x" +
            std::to_string(s.height);
    return false;
  }
  return true;
}

struct TheoraEncoder {
  th_enc_ctx* context = nullptr;
  ogg_stream_state stream{};
  ~TheoraEncoder() {
    if (context) {
      th_encode_free(context);
      ogg_stream_clear(&stream);
    }
  }
};

// The pages of one logical stream: its beginning-of-stream page, its other header
// pages and its data pages.
struct Track {
  Page first;
  std::deque<Page> headers, data;
};

bool encodeVideo(Settings& s, Track& track, std::string& error) {
  media::Picture frame;
  if (!s.input.empty()) {
    // The first PNG sets the size of the video.
    if (!loadInputFrame(s.input, 0, frame, error))
      return false;
    s.width = frame.width;
    s.height = frame.height;
  }

  YCbCr420 planes(s.width, s.height);
  th_info info;
  th_info_init(&info);
  info.frame_width = planes.frameWidth;
  info.frame_height = planes.frameHeight;
  info.pic_width = s.width;
  info.pic_height = s.height;
  info.pic_x = 0;
  info.pic_y = 0;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.fps_numerator = s.fpsNumerator;
  info.fps_denominator = s.fpsDenominator;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.quality = s.quality;
  info.target_bitrate = 0;
  info.keyframe_granule_shift = 6;

  TheoraEncoder encoder;
  encoder.context = th_encode_alloc(&info);
  th_info_clear(&info);
  if (!encoder.context) {
    error = "the Theora encoder refused these settings";
    return false;
  }
  ogg_stream_init(&encoder.stream, 0x7E0A);

  // The identification header alone on the first page, as Ogg requires.
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  ogg_page page;
  bool first = true;
  while (th_encode_flushheader(encoder.context, &comment, &packet) > 0) {
    ogg_stream_packetin(&encoder.stream, &packet);
    while (first && ogg_stream_flush(&encoder.stream, &page) > 0)
      track.first = pageBytes(page);
    first = false;
  }
  th_comment_clear(&comment);
  while (ogg_stream_flush(&encoder.stream, &page) > 0)
    track.headers.push_back(pageBytes(page));

  for (int i = 0; i < s.frames; ++i) {
    if (!makeFrame(s, i, frame, error))
      return false;
    planes.fill(frame);
    th_ycbcr_buffer buffer;
    planes.describe(buffer);
    if (th_encode_ycbcr_in(encoder.context, buffer) != 0) {
      error = "the Theora encoder rejected frame " + std::to_string(i);
      return false;
    }
    const int last = i + 1 == s.frames ? 1 : 0;
    while (th_encode_packetout(encoder.context, last, &packet) > 0) {
      ogg_stream_packetin(&encoder.stream, &packet);
      while (ogg_stream_pageout(&encoder.stream, &page) > 0)
        track.data.push_back(pageBytes(page));
    }
  }
  while (ogg_stream_flush(&encoder.stream, &page) > 0)
    track.data.push_back(pageBytes(page));
  return true;
}

// Ogg order: all beginning-of-stream pages, then the other header pages, then the
// data pages, taken from the streams in turn (first listed, first out).
std::vector<Page> multiplex(std::vector<Track*> tracks) {
  std::vector<Page> file;
  for (Track* track : tracks)
    file.push_back(track->first);
  for (Track* track : tracks)
    file.insert(file.end(), track->headers.begin(), track->headers.end());
  for (bool more = true; more;) {
    more = false;
    for (Track* track : tracks)
      if (!track->data.empty()) {
        file.push_back(track->data.front());
        track->data.pop_front();
        more = true;
      }
  }
  return file;
}

bool writePages(const std::string& path, const std::vector<Page>& pages, std::string& error) {
  if (!media::makeParentFolder(path, error))
    return false;
  FILE* out = std::fopen(path.c_str(), "wb");
  bool written = out != nullptr;
  for (const Page& bytes : pages)
    written = written && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (out && std::fclose(out) != 0)
    written = false;
  if (!written) {
    std::remove(path.c_str());
    error = "cannot write " + path;
  }
  return written;
}

int run(int argc, char** argv) {
  Settings s;
  std::string error;
  if (!readSettings(argc, argv, s, error))
    return media::failure(kTool, error);
  Track video, audio;
  if (!encodeVideo(s, video, error))
    return media::failure(kTool, error);
  std::vector<Track*> tracks{&video};
  VorbisTrack vorbis;
  if (s.audioFirst) {
    if (!vorbis.open(static_cast<double>(s.frames) * s.fpsDenominator / s.fpsNumerator, error))
      return media::failure(kTool, error);
    vorbis.headers(audio.first, audio.headers);
    vorbis.encodeAll(audio.data);
    tracks.insert(tracks.begin(), &audio);
  }
  if (!writePages(s.out, multiplex(tracks), error))
    return media::failure(kTool, error);
  return 0;
}

} // namespace

int main(int argc, char** argv) { return run(argc, argv); }
