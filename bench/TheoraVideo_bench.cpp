// Decoding and converting 800 x 600 Theora frames: our decoder (8192-byte reads, Ogg
// demultiplexing, libtheora's 1.x interface, the conversion to ARGB with our tables),
// against the floor: libtheora decoding the same packets, already demultiplexed in
// memory, with nothing converted. Time per frame; the figure to watch is the ratio.
#include "BenchPairs.h"
#include "gfx/aTheoraDecoder.h"

#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Both benchmarks read the same video file, one from disk as it goes and the other from memory.
// The first asks the decoder for a packet, decodes it and converts it in each iteration, and stops
// with an error when there is no next packet. The floor does its demultiplexing and header parsing
// before the timed loop, then goes round the frame packets as often as the benchmark asks. The
// pair at the end compares the two by processor time.
const std::string kVideo = std::string(OVK_BENCH_FIXTURES) + "/demo800x600.ogv";

void BM_TheoraDecoder_DecodeAndConvert(benchmark::State& state) {
  aTheoraDecoder decoder;
  if (!decoder.open(kVideo)) {
    state.SkipWithError("cannot open the benchmark video");
    return;
  }
  for (auto _ : state) {
    if (!decoder.nextPacket(true)) {
      state.SkipWithError("the video ended");
      return;
    }
    decoder.decodePacket();
    decoder.convertFrame();
    benchmark::DoNotOptimize(decoder.pixels().data());
  }
  state.counters["width"] = decoder.getWidth();
  state.counters["height"] = decoder.getHeight();
}
BENCHMARK(BM_TheoraDecoder_DecodeAndConvert)->Unit(benchmark::kMillisecond);

// The Theora packets of the file, headers first, copied out of the Ogg pages.
struct Packets {
  std::vector<std::vector<unsigned char>> headers, frames;
};

Packets demultiplex(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  // The buffer takes the whole file at once, and ogg_sync_wrote then tells the library how much of
  // it was filled, so the page loop below never has to stop for more data.
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  ogg_stream_state stream;
  bool started = false;
  Packets packets;
  ogg_page page;
  ogg_packet packet;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    if (!started) {
      // The stream takes its serial number from the first page. Pages with another serial are
      // refused by ogg_stream_pagein and skipped, so the Theora stream has to be the first one in
      // the file.
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      started = true;
    }
    if (ogg_stream_pagein(&stream, &page) != 0)
      continue;
    while (ogg_stream_packetout(&stream, &packet) == 1) {
      // A Theora stream opens with three header packets, so packets 0, 1 and 2 go to the headers
      // and packet 3 is the first frame.
      auto& list = packets.headers.size() < 3 ? packets.headers : packets.frames;
      // The packet points into memory the Ogg stream reuses, hence the copy.
      list.emplace_back(packet.packet, packet.packet + packet.bytes);
    }
  }
  if (started)
    ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  return packets;
}

// The result borrows the vector's memory, so the vector must outlive it unchanged. Only packet 0
// is marked as the beginning of the stream, and a granule position of -1 means that none is known.
ogg_packet asPacket(std::vector<unsigned char>& bytes, long number) {
  ogg_packet packet{};
  packet.packet = bytes.data();
  packet.bytes = static_cast<long>(bytes.size());
  packet.b_o_s = number == 0;
  packet.packetno = number;
  packet.granulepos = -1;
  return packet;
}

void BM_Libtheora_DecodeOnly_Floor(benchmark::State& state) {
  Packets packets = demultiplex(kVideo);
  th_info info;
  th_info_init(&info);
  th_comment comment;
  th_comment_init(&comment);
  th_setup_info* setup = nullptr;
  for (std::size_t i = 0; i < packets.headers.size(); ++i) {
    ogg_packet packet = asPacket(packets.headers[i], static_cast<long>(i));
    th_decode_headerin(&info, &comment, &setup, &packet);
  }
  th_dec_ctx* decoder = setup ? th_decode_alloc(&info, setup) : nullptr;
  if (!decoder || packets.frames.empty()) {
    state.SkipWithError("cannot decode the benchmark video");
  } else {
    std::size_t next = 0;
    th_ycbcr_buffer frame;
    for (auto _ : state) {
      ogg_packet packet = asPacket(packets.frames[next], static_cast<long>(3 + next));
      th_decode_packetin(decoder, &packet, nullptr);
      // This fills in pointers to the decoder's own planes, with no pixels copied.
      th_decode_ycbcr_out(decoder, frame);
      benchmark::DoNotOptimize(frame[0].data);
      // After the last frame comes the first again. A Theora stream starts with a key frame, so
      // the decoder can go on without a reset.
      next = (next + 1) % packets.frames.size();
    }
  }
  if (decoder)
    th_decode_free(decoder);
  th_setup_free(setup);
  th_comment_clear(&comment);
  th_info_clear(&info);
}
BENCHMARK(BM_Libtheora_DecodeOnly_Floor)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
const bool kPair1 = bench::addPair({"Theora frames decoded and converted against decoding alone",
                                    {"BM_TheoraDecoder_DecodeAndConvert"},
                                    {"BM_Libtheora_DecodeOnly_Floor"},
                                    3.0,
                                    bench::Clock::Cpu});
} // namespace
