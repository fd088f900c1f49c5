// jngwrite: writes a JNG image (JPEG colour, optional deflated 8-bit alpha) from a
// picture, and optionally its PNG twin: the exact pixels a JNG decoder gives back.
//
//   jngwrite --in PICTURE --out FILE.jng [--twin FILE.png] [--quality 1..100]
//            [--alpha auto|always|never]
//
// Colour is baseline JPEG with no chroma subsampling; the twin holds the colour as this
// library's JPEG decoder returns it and the alpha as given, so "the JNG shows the same
// pixels as its PNG twin" holds exactly, whatever the quality. --alpha auto writes the
// alpha channel only when some pixel is not opaque.
#include "ToolCommon.h"

#include <jpeglib.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

const char* const kTool = "jngwrite";
const unsigned char kJngSignature[8] = {0x8B, 'J', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Data is cut into chunks of at most this size, as writers commonly do.
const size_t kChunkBytes = 32768;
// JHDR values: colour types and compression codes of the JNG format.
const unsigned char kColorType = 10, kColorAlphaType = 14, kJpegBaseline = 8, kDeflate = 0;

struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Libjpeg reports failures by longjmp; nothing with a destructor lives in these frames.
bool encodeJpeg(const media::Picture& picture, int quality, std::vector<unsigned char>& out, std::string& error) {
  jpeg_compress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onJpegError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  unsigned char* row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(picture.width) * 3));
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    std::free(row);
    error = std::string("JPEG coding failed: ") + errors.message;
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c)
    info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const unsigned char* from = picture.at(0, static_cast<int>(info.next_scanline));
    for (int x = 0; x < picture.width; ++x)
      std::memcpy(row + x * 3, from + x * 4, 3);
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  out.assign(buffer, buffer + size);
  std::free(buffer);
  std::free(row);
  return true;
}

// Decodes with the library defaults, as a JNG reader does, into the picture's colour.
bool decodeJpegInto(const std::vector<unsigned char>& jpeg, media::Picture& picture, std::string& error) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onJpegError;
  unsigned char* row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(picture.width) * 3));
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    std::free(row);
    error = std::string("JPEG decoding failed: ") + errors.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < picture.width; ++x)
      std::memcpy(picture.at(x, y), row + x * 3, 3);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::free(row);
  return true;
}

// PNG-style image data of the alpha channel: each row a filter byte 0 and its samples.
bool deflateAlpha(const media::Picture& picture, std::vector<unsigned char>& out, std::string& error) {
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<size_t>(picture.width + 1) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < picture.width; ++x)
      raw.push_back(picture.at(x, y)[3]);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  out.resize(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    error = "deflating the alpha channel failed";
    return false;
  }
  out.resize(size);
  return true;
}

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(value >> shift));
}

// Length, type, data and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
  putBigEndian(out, static_cast<std::uint32_t>(size));
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

void putChunks(std::vector<unsigned char>& out, const char type[4], const std::vector<unsigned char>& data) {
  for (size_t at = 0; at < data.size(); at += kChunkBytes)
    putChunk(out, type, data.data() + at, std::min(kChunkBytes, data.size() - at));
}

int run(int argc, char** argv) {
  media::Options options(argc, argv, {"in", "out", "twin", "quality", "alpha"}, {});
  const std::string in = options.get("in"), out = options.get("out"), twin = options.get("twin");
  const std::string alphaMode = options.get("alpha", "auto");
  const int quality = static_cast<int>(options.integer("quality", 95));
  if (!options.ok())
    return media::failure(kTool, options.error());
  if (in.empty() || out.empty())
    return media::failure(kTool, "--in and --out are needed");
  if (quality < 1 || quality > 100)
    return media::failure(kTool, "--quality must lie in 1..100");
  if (alphaMode != "auto" && alphaMode != "always" && alphaMode != "never")
    return media::failure(kTool, "--alpha is auto, always or never");

  media::Picture picture;
  std::string error;
  if (!media::loadPicture(in, picture, error))
    return media::failure(kTool, error);
  bool translucent = false;
  for (size_t i = 3; i < picture.rgba.size(); i += 4)
    translucent = translucent || picture.rgba[i] != 255;
  const bool withAlpha = alphaMode == "always" || (alphaMode == "auto" && translucent);

  std::vector<unsigned char> jpeg, alpha;
  if (!encodeJpeg(picture, quality, jpeg, error) || (withAlpha && !deflateAlpha(picture, alpha, error)))
    return media::failure(kTool, error);

  std::vector<unsigned char> file(kJngSignature, kJngSignature + sizeof kJngSignature);
  std::vector<unsigned char> header;
  putBigEndian(header, static_cast<std::uint32_t>(picture.width));
  putBigEndian(header, static_cast<std::uint32_t>(picture.height));
  const unsigned char rest[] = {withAlpha ? kColorAlphaType : kColorType, 8, kJpegBaseline, 0,
                                static_cast<unsigned char>(withAlpha ? 8 : 0), kDeflate, 0, 0};
  header.insert(header.end(), rest, rest + sizeof rest);
  putChunk(file, "JHDR", header.data(), header.size());
  putChunks(file, "JDAT", jpeg);
  if (withAlpha)
    putChunks(file, "IDAT", alpha);
  putChunk(file, "IEND", nullptr, 0);

  if (!media::makeParentFolder(out, error))
    return media::failure(kTool, error);
  std::ofstream stream(out, std::ios::binary);
  stream.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  stream.close();
  if (!stream)
    return media::failure(kTool, "cannot write " + out);

  if (!twin.empty()) {
    if (!decodeJpegInto(jpeg, picture, error))
      return media::failure(kTool, error);
    if (!withAlpha)
      for (size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    if (!media::savePng(twin, picture, error))
      return media::failure(kTool, error);
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) { return run(argc, argv); }
