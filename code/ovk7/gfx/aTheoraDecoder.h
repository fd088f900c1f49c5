#pragma once
// The first Theora stream of an Ogg file, read in 8192-byte blocks and decoded one frame
// at a time with libtheora's 1.x decoding interface; every other stream (sound) is
// skipped. A decoded frame's picture is converted to 32-bit ARGB with the player's own
// integer colour tables (aYuvTables). Used by the video player and by the video that
// stands in for a Flash movie. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aFileStream;

// Y'CbCr to RGB tables: entry k of each is (start + step * k) >> 16 (16.16 fixed point,
// arithmetic shift). Luma is used as it is, with no offset or scaling.
struct aYuvTables {
  std::array<int, 256> blueFromU{};
  std::array<int, 256> greenFromU{};
  std::array<int, 256> greenFromV{};
  std::array<int, 256> redFromV{};

  static const aYuvTables& get();
  // One pixel (y, u, v each 0..255) as 0xFFRRGGBB: B = Y + Tb[U], G = Y - Tgu[U] -
  // Tgv[V], R = Y + Tr[V], each clamped to 0..255.
  std::uint32_t toArgb(int y, int u, int v) const;
  // A row of width pixels, each toArgb of its luma and chroma: y holds the pixels' luma, u
  // and v the row's chroma samples from the first pixel's on (a sample covers an even
  // column and the odd one after it), firstColumn is the first pixel's column.
  void convertRow(const unsigned char* y, const unsigned char* u, const unsigned char* v, int firstColumn, int width,
                  std::uint32_t* out) const;
};

class aTheoraDecoder {
public:
  // Coded frames (and so pictures) with more pixels than this are refused as damaged headers.
  static constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

  aTheoraDecoder();
  ~aTheoraDecoder();
  aTheoraDecoder(const aTheoraDecoder&) = delete;
  aTheoraDecoder& operator=(const aTheoraDecoder&) = delete;

  // Closes what was open, then opens the file of the engine path: a file on disk is read
  // where it lies, a member of an archive from its extracted copy (aFileServer::getRealPath).
  // A file that is missing or cannot be opened logs "File open error!" and its name; a file
  // without a Theora stream, or one that ends or fails inside its headers, gives false
  // without a message.
  bool open(const std::string& name);
  void close();
  bool isOpen() const { return m_file != nullptr; }

  // Takes the next frame's packet. At the end of the file: without loop the file is
  // closed and false returned; with loop the file is read again from its start and the
  // first packet of the new pass is taken. A pass that yields no packet, or whose headers
  // fail, closes the file and gives false, so a damaged looping video ends instead of
  // trying forever.
  bool nextPacket(bool loop);
  // Feeds the packet taken last to the decoder. True when the decoder took it and has a
  // frame; a packet it refuses logs "ERROR theora_decode_packetin" and the file name (a
  // file of such packets logs that once, and the count when it is closed).
  bool decodePacket();
  // The frame of the last packet the decoder took into pixels(). Nothing happens before
  // the first such frame, nor when the decoder gives no picture ("ERROR
  // theora_decode_YUVout", logged like a refused packet): its buffers are then not read.
  void convertFrame();
  // Reads the file again from its start (headers included); false closes it.
  bool rewind();

  // The picture (the stream's display size, without the coded frame's padding).
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  // Seconds per frame: fps denominator / fps numerator.
  double getFrameSeconds() const { return m_frameSeconds; }
  // The converted picture, getWidth() x getHeight(), rows top-down; empty before the
  // first frame is converted.
  const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

private:
  struct State;
  bool readBlock();
  bool readHeaders();
  bool takeHeaderPage(int& headers);
  void clearState();
  // Logs the first of a kind of decoding failure of the open file; counts the others.
  void complain(const char* what, std::size_t& count);
  // Logs the counts of repeated failures (at close).
  void reportRepeats();

  std::unique_ptr<State> m_state;
  std::unique_ptr<aFileStream> m_file;
  std::string m_name;
  // The decoder took the packet last fed to it: its frame may be read.
  bool m_frameReady = false;
  std::size_t m_badPackets = 0, m_missingPictures = 0;
  int m_width = 0, m_height = 0;
  int m_offsetX = 0, m_offsetY = 0;
  double m_frameSeconds = 0.0;
  std::vector<std::uint32_t> m_pixels;
};
