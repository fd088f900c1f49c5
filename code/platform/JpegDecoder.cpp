// Compiled on its own, outside the platform library's joined sources: libjpeg's header
// defines names (boolean, LOCAL, FAR, INT32 ...) that no other source should see.
#include "platform/JpegDecoder.h"

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include <jerror.h> // the message codes

namespace platform {

namespace {

static_assert(std::endian::native == std::endian::little,
              "JCS_EXT_BGRA bytes read as one 32-bit ARGB pixel only on a little-endian machine");

// A progressive picture takes a few dozen scans; thousands only make a damaged or hostile
// file take seconds.
constexpr int kMostScans = 1000;

// The library's warnings that mean picture data is lost: it would go on and fill the rest
// with grey (a file cut short) or garbage.
constexpr int kDamageWarnings[] = {JWRN_JPEG_EOF,   JWRN_HIT_MARKER,      JWRN_MUST_RESYNC,
                                   JWRN_HUFF_BAD_CODE, JWRN_ARITH_BAD_CODE, JWRN_NOT_SEQUENTIAL};

// The library's error handler: an error, a damage warning or too many scans leaves the
// decoding through a long jump back into decodeJpeg, with the reason.
struct ErrorManager {
  jpeg_error_mgr library{};
  std::jmp_buf escape{};
  char reason[JMSG_LENGTH_MAX] = {};
};

ErrorManager& errorsOf(j_common_ptr info) { return *reinterpret_cast<ErrorManager*>(info->err); }

[[noreturn]] void onError(j_common_ptr info) {
  info->err->format_message(info, errorsOf(info).reason);
  std::longjmp(errorsOf(info).escape, 1);
}

void onMessage(j_common_ptr info, int level) {
  if (level >= 0)
    return; // traces
  for (const int damage : kDamageWarnings)
    if (info->err->msg_code == damage)
      onError(info);
}

void onProgress(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMostScans)
    return;
  std::snprintf(errorsOf(info).reason, sizeof(errorsOf(info).reason), "more than %d scans", kMostScans);
  std::longjmp(errorsOf(info).escape, 1);
}

std::uint8_t scaled(unsigned value, unsigned by) { return static_cast<std::uint8_t>((value * by + 127) / 255); }

// One row of CMYK ink values as ARGB. Adobe's programs store the inks inverted (0 is full
// ink), and mark their files so; others store them as they are.
void cmykRowToArgb(const std::uint8_t* inks, std::size_t pixels, bool inverted, std::uint32_t* argb) {
  for (std::size_t i = 0; i < pixels; ++i, inks += 4) {
    unsigned c = inks[0], m = inks[1], y = inks[2], k = inks[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    // Now each value is the light its ink lets through.
    argb[i] = 0xFF000000u | std::uint32_t{scaled(c, k)} << 16 | std::uint32_t{scaled(m, k)} << 8 | scaled(y, k);
  }
}

} // namespace

bool decodeJpeg(const void* data, std::size_t size, int maxSide, PixelBuffer& argb, int& width, int& height,
                std::string& error) {
  // Everything the long jump passes over is made before setjmp; nothing made after it.
  jpeg_decompress_struct info{};
  ErrorManager errors;
  jpeg_progress_mgr progress{};
  std::vector<std::uint8_t> inks;
  info.err = jpeg_std_error(&errors.library);
  errors.library.error_exit = onError;
  errors.library.emit_message = onMessage;
  progress.progress_monitor = onProgress;
  argb.clear();
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_decompress(&info);
    argb.clear();
    error = errors.reason;
    return false;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;
  jpeg_mem_src(&info, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // The library turns YCCK into CMYK and every other kind into the pixels' own byte order.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > static_cast<unsigned>(maxSide) ||
      info.output_height > static_cast<unsigned>(maxSide)) {
    std::snprintf(errors.reason, sizeof(errors.reason), "picture size %ux%u not supported", info.output_width,
                  info.output_height);
    std::longjmp(errors.escape, 1);
  }
  const std::size_t rowPixels = info.output_width;
  argb.resize(rowPixels * info.output_height);
  if (cmyk)
    inks.resize(rowPixels * 4);
  while (info.output_scanline < info.output_height) {
    std::uint32_t* row = argb.data() + rowPixels * info.output_scanline;
    JSAMPROW target = cmyk ? inks.data() : reinterpret_cast<JSAMPROW>(row);
    if (jpeg_read_scanlines(&info, &target, 1) != 1)
      break;
    if (cmyk)
      cmykRowToArgb(inks.data(), rowPixels, info.saw_Adobe_marker, row);
  }
  if (info.output_scanline < info.output_height) {
    std::snprintf(errors.reason, sizeof(errors.reason), "the picture ends after %u of its %u rows",
                  info.output_scanline, info.output_height);
    std::longjmp(errors.escape, 1);
  }
  jpeg_finish_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  jpeg_destroy_decompress(&info);
  return true;
}

} // namespace platform
