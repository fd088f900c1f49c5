#include "gfx/aTheoraDecoder.h"

#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"

#include <ogg/ogg.h>
#include <theora/theora.h>

#include <algorithm>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr long kBlockBytes = 8192;

// Start and step of each table, 16.16 fixed point.
struct TableLine {
  std::int32_t start, step;
};
constexpr TableLine kBlueFromU{-14496256, 113508};  // 0xff22ce00
constexpr TableLine kGreenFromU{-2785792, 22020};   // 0xffd57e00
constexpr TableLine kGreenFromV{-5822464, 45744};   // 0xffa72800
constexpr TableLine kRedFromV{-14487936, 113443};   // 0xff22ee80

void fillTable(std::array<int, 256>& table, TableLine line) {
  for (int k = 0; k < 256; ++k)
    table[static_cast<std::size_t>(k)] = (line.start + line.step * k) >> 16;
}

// Clamping to 0..255 over every sum the conversion can make (luma 0..255 plus or minus
// the table terms, -222..475), as a lookup: the frame loop then has no branches.
constexpr int kClampOffset = 384;
struct ClampTable {
  std::array<std::uint8_t, 1024> bytes{};
  constexpr ClampTable() {
    for (int i = 0; i < 1024; ++i)
      bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(i - kClampOffset, 0, 255));
  }
  constexpr std::uint32_t operator()(int value) const { return bytes[static_cast<std::size_t>(value + kClampOffset)]; }
};
constexpr ClampTable kClamp;

// One pixel from its luma and the three chroma terms of the tables.
inline std::uint32_t packPixel(int y, int red, int green, int blue) {
  return 0xFF000000u | kClamp(y + red) << 16 | kClamp(y - green) << 8 | kClamp(y + blue);
}

// The chroma terms of one row's chroma samples, for converting it eight pixels at a time.
struct ChromaTerms {
  std::vector<std::int16_t> red, green, blue;
};

// The engine path as a file to read: where it lies on disk, else the extracted copy of
// an archive member. "" when neither exists.
std::string localPath(const std::string& name) {
  aFileServer* files = aFileServer::getInstance();
  if (file_existsOnDisk(name))
    return files ? files->manglePath(name) : name;
  return files ? files->getRealPath(name) : std::string();
}

} // namespace

const aYuvTables& aYuvTables::get() {
  static const aYuvTables tables = [] {
    aYuvTables made;
    fillTable(made.blueFromU, kBlueFromU);
    fillTable(made.greenFromU, kGreenFromU);
    fillTable(made.greenFromV, kGreenFromV);
    fillTable(made.redFromV, kRedFromV);
    return made;
  }();
  return tables;
}

std::uint32_t aYuvTables::toArgb(int y, int u, int v) const {
  const auto iu = static_cast<std::size_t>(u), iv = static_cast<std::size_t>(v);
  return packPixel(y, redFromV[iv], greenFromU[iu] + greenFromV[iv], blueFromU[iu]);
}

void aYuvTables::convertRow(const unsigned char* y, const unsigned char* u, const unsigned char* v, int firstColumn,
                            int width, std::uint32_t* out) const {
  const aYuvTables& t = *this;
  static thread_local ChromaTerms terms;
  const std::size_t samples = static_cast<std::size_t>((firstColumn % 2 + width + 1) / 2);
  terms.red.resize(samples);
  terms.green.resize(samples);
  terms.blue.resize(samples);
  for (std::size_t k = 0; k < samples; ++k) {
    terms.red[k] = static_cast<std::int16_t>(t.redFromV[v[k]]);
    terms.green[k] = static_cast<std::int16_t>(t.greenFromU[u[k]] + t.greenFromV[v[k]]);
    terms.blue[k] = static_cast<std::int16_t>(t.blueFromU[u[k]]);
  }
  const auto sampleOf = [firstColumn](int c) { return static_cast<std::size_t>((firstColumn % 2 + c) / 2); };
  const auto one = [&](int c) {
    const std::size_t k = sampleOf(c);
    out[c] = packPixel(y[c], terms.red[k], terms.green[k], terms.blue[k]);
  };
  int c = 0;
  // A first pixel on an odd column has its sample to itself.
  if (firstColumn % 2 != 0 && c < width)
    one(c++);
#if defined(__SSE2__)
  // Eight pixels, four samples, at a time: the sums in 16 bits (luma 0..255 and terms of
  // -222..220 stay well inside), clamped to 0..255 by the saturating pack.
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi8(static_cast<char>(0xFF));
  const auto pairs = [](const std::int16_t* four) {
    const __m128i terms4 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(four));
    return _mm_unpacklo_epi16(terms4, terms4);
  };
  for (; c + 8 <= width; c += 8) {
    const std::size_t k = sampleOf(c);
    const __m128i luma = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + c)), zero);
    const __m128i red = _mm_packus_epi16(_mm_add_epi16(luma, pairs(&terms.red[k])), zero);
    const __m128i green = _mm_packus_epi16(_mm_sub_epi16(luma, pairs(&terms.green[k])), zero);
    const __m128i blue = _mm_packus_epi16(_mm_add_epi16(luma, pairs(&terms.blue[k])), zero);
    const __m128i blueGreen = _mm_unpacklo_epi8(blue, green), redAlpha = _mm_unpacklo_epi8(red, opaque);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), _mm_unpacklo_epi16(blueGreen, redAlpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c + 4), _mm_unpackhi_epi16(blueGreen, redAlpha));
  }
#endif
  for (; c < width; ++c)
    one(c);
}

// libogg and libtheora state of one pass over the file; the flags say what to clear.
struct aTheoraDecoder::State {
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  ogg_page page{};
  ogg_packet packet{};
  theora_info info{};
  theora_comment comment{};
  theora_state decoder{};
  bool streamReady = false;
  bool decoderReady = false;
};

aTheoraDecoder::aTheoraDecoder() = default;

aTheoraDecoder::~aTheoraDecoder() { close(); }

void aTheoraDecoder::clearState() {
  if (!m_state)
    return;
  if (m_state->decoderReady)
    theora_clear(&m_state->decoder);
  theora_comment_clear(&m_state->comment);
  theora_info_clear(&m_state->info);
  if (m_state->streamReady)
    ogg_stream_clear(&m_state->stream);
  ogg_sync_clear(&m_state->sync);
  m_state.reset();
}

void aTheoraDecoder::close() {
  reportRepeats();
  clearState();
  m_file.reset();
}

void aTheoraDecoder::complain(const char* what, std::size_t& count) {
  if (count++ == 0)
    a_log("%s: %s", what, m_name.c_str());
}

void aTheoraDecoder::reportRepeats() {
  if (m_badPackets > 1)
    a_log("ERROR theora_decode_packetin: %s (%zu more times)", m_name.c_str(), m_badPackets - 1);
  if (m_missingPictures > 1)
    a_log("ERROR theora_decode_YUVout: %s (%zu more times)", m_name.c_str(), m_missingPictures - 1);
  m_badPackets = m_missingPictures = 0;
}

bool aTheoraDecoder::open(const std::string& name) {
  close();
  m_name = name;
  // A missing file (no disk path either) is reported like one that exists but will not open.
  const std::string path = localPath(name);
  m_file = path.empty() ? nullptr : file_open(path);
  if (!m_file) {
    a_log("File open error! %s", name.c_str());
    return false;
  }
  if (!readHeaders()) {
    close();
    return false;
  }
  m_pixels.clear();
  return true;
}

bool aTheoraDecoder::readBlock() {
  char* buffer = ogg_sync_buffer(&m_state->sync, kBlockBytes);
  const std::size_t got = buffer ? m_file->read(buffer, kBlockBytes) : 0;
  if (got == 0)
    return false;
  ogg_sync_wrote(&m_state->sync, static_cast<long>(got));
  return true;
}

// One page of the header phase. A beginning-of-stream page is tried as the Theora stream
// while none was found; other pages join the video stream when they belong to it, and
// every other page (sound, or pages before the video's first) is passed over.
bool aTheoraDecoder::takeHeaderPage(int& headers) {
  State& s = *m_state;
  if (ogg_page_bos(&s.page)) {
    if (s.streamReady)
      return true;
    ogg_stream_state test{};
    ogg_stream_init(&test, ogg_page_serialno(&s.page));
    ogg_stream_pagein(&test, &s.page);
    ogg_packet packet{};
    if (ogg_stream_packetout(&test, &packet) == 1 && theora_decode_header(&s.info, &s.comment, &packet) >= 0) {
      s.stream = test;
      s.streamReady = true;
      headers = 1;
    } else {
      ogg_stream_clear(&test);
    }
    return true;
  }
  if (!s.streamReady || ogg_page_serialno(&s.page) != s.stream.serialno)
    return true;
  return ogg_stream_pagein(&s.stream, &s.page) == 0;
}

bool aTheoraDecoder::readHeaders() {
  clearState();
  m_frameReady = false;
  m_state = std::make_unique<State>();
  State& s = *m_state;
  ogg_sync_init(&s.sync);
  theora_info_init(&s.info);
  theora_comment_init(&s.comment);
  if (!readBlock())
    return false;

  int headers = 0;
  while (headers < 3) {
    if (s.streamReady) {
      const int got = ogg_stream_packetout(&s.stream, &s.packet);
      if (got < 0)
        return false;
      if (got > 0) {
        if (theora_decode_header(&s.info, &s.comment, &s.packet) < 0)
          return false;
        ++headers;
        continue;
      }
    }
    const int page = ogg_sync_pageout(&s.sync, &s.page);
    if (page > 0) {
      if (!takeHeaderPage(headers))
        return false;
    } else if (page == 0 && !readBlock()) {
      return false;
    }
  }

  const theora_info& info = s.info;
  const bool pictureInside = info.frame_width > 0 && info.frame_height > 0 &&
                             info.offset_x + info.frame_width <= info.width &&
                             info.offset_y + info.frame_height <= info.height;
  // The decoder allocates the whole coded frame: a damaged header must not ask for more
  // than the largest picture (the picture lies inside the coded frame).
  if (!pictureInside || std::int64_t{info.width} * info.height > kMaxPicturePixels ||
      info.fps_numerator == 0 || info.fps_denominator == 0)
    return false;
  if (theora_decode_init(&s.decoder, &s.info) != 0)
    return false;
  s.decoderReady = true;
  m_width = static_cast<int>(info.frame_width);
  m_height = static_cast<int>(info.frame_height);
  m_offsetX = static_cast<int>(info.offset_x);
  m_offsetY = static_cast<int>(info.offset_y);
  m_frameSeconds = static_cast<double>(info.fps_denominator) / info.fps_numerator;
  return true;
}

bool aTheoraDecoder::rewind() {
  if (!m_file)
    return false;
  if (m_file->seek(0, SEEK_SET) != 0 || !readHeaders()) {
    close();
    return false;
  }
  return true;
}

bool aTheoraDecoder::nextPacket(bool loop) {
  bool restarted = false;
  while (m_file) {
    State& s = *m_state;
    const int got = ogg_stream_packetout(&s.stream, &s.packet);
    if (got > 0)
      return true;
    if (got < 0)
      continue; // a gap in the stream: the next packet follows it
    // Pages already in the sync buffer come before new reads, so the last pages of a
    // short file (read whole with the headers) are not lost at its end.
    const int page = ogg_sync_pageout(&s.sync, &s.page);
    if (page > 0) {
      ogg_stream_pagein(&s.stream, &s.page); // pages of other streams are refused
      continue;
    }
    if (page < 0 || readBlock())
      continue;
    if (!loop || restarted) {
      close();
      return false;
    }
    restarted = true;
    if (!rewind())
      return false;
  }
  return false;
}

bool aTheoraDecoder::decodePacket() {
  if (!m_state || !m_state->decoderReady)
    return false;
  // A packet the decoder refuses leaves its picture buffers as they were: never yet
  // written before the first good frame.
  m_frameReady = theora_decode_packetin(&m_state->decoder, &m_state->packet) == 0;
  if (!m_frameReady)
    complain("ERROR theora_decode_packetin", m_badPackets);
  return m_frameReady;
}

void aTheoraDecoder::convertFrame() {
  if (!m_state || !m_frameReady)
    return;
  yuv_buffer yuv{};
  if (theora_decode_YUVout(&m_state->decoder, &yuv) != 0 || !yuv.y || !yuv.u || !yuv.v) {
    complain("ERROR theora_decode_YUVout", m_missingPictures);
    return;
  }
  const int width = std::max(0, std::min(m_width, yuv.y_width - m_offsetX));
  const int height = std::max(0, std::min(m_height, yuv.y_height - m_offsetY));
  const std::size_t pixelCount = static_cast<std::size_t>(m_width) * m_height;
  if (m_pixels.size() != pixelCount || width < m_width || height < m_height)
    m_pixels.assign(pixelCount, 0xFF000000u);

  const aYuvTables& t = aYuvTables::get();
  for (int r = 0; r < height; ++r) {
    const int frameRow = r + m_offsetY;
    const unsigned char* y = yuv.y + static_cast<std::ptrdiff_t>(frameRow) * yuv.y_stride + m_offsetX;
    // Two neighbouring luma samples share one chroma pair.
    const std::ptrdiff_t chroma = static_cast<std::ptrdiff_t>(frameRow / 2) * yuv.uv_stride + m_offsetX / 2;
    t.convertRow(y, yuv.u + chroma, yuv.v + chroma, m_offsetX, width,
                 m_pixels.data() + static_cast<std::size_t>(r) * m_width);
  }
}
