/*
 * Compresses a picture into a JPEG string with libjpeg. makeJpeg() chooses the sample layout from
 * the kind, then converts and hands over one row at a time, using inksOf() for inks and jpegLuma()
 * for grey. The settings build on each other: input colour space, defaults, overrides, and only
 * then the start.
 */
#include "support/JpegWriter.h"

#include <algorithm>
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>

#include <jpeglib.h>

namespace test {

namespace {

// A pixel as inks (C, M, Y, K, 0 = no ink), inverted when asked.
void inksOf(std::uint32_t rgb, bool inverted, unsigned char* out) {
  const int red = static_cast<int>(rgb >> 16 & 0xFF), green = static_cast<int>(rgb >> 8 & 0xFF),
            blue = static_cast<int>(rgb & 0xFF);
  const int black = 255 - std::max({red, green, blue});
  const int light = 255 - black; // what the inks above black let through, at most
  // Pure black has no light left, so it gets black ink alone and no division by zero. For
  // 0x804000, black is 127 and light 128, which gives cyan 0, magenta 64 * 255 / 128 = 127 and
  // yellow 255.
  const auto ink = [light](int channel) { return light == 0 ? 0 : (light - channel) * 255 / light; };
  const int values[] = {ink(red), ink(green), ink(blue), black};
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<unsigned char>(inverted ? 255 - values[i] : values[i]);
}

} // namespace

int jpegLuma(std::uint32_t rgb) {
  // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure red
  // gives 76.
  return static_cast<int>(((rgb >> 16 & 0xFF) * 299 + (rgb >> 8 & 0xFF) * 587 + (rgb & 0xFF) * 114 + 500) / 1000);
}

std::string makeJpeg(int width, int height, const std::vector<std::uint32_t>& rgb, JpegKind kind, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates the memory itself and may replace it as the output grows;
  // pointer and size are final only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  const bool cmyk = kind == JpegKind::Cmyk || kind == JpegKind::AdobeCmyk || kind == JpegKind::AdobeYcck;
  const bool grey = kind == JpegKind::Grey;
  info.input_components = cmyk ? 4 : grey ? 1 : 3;
  info.in_color_space = cmyk ? JCS_CMYK : grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  if (kind == JpegKind::AdobeYcck)
    jpeg_set_colorspace(&info, JCS_YCCK);
  // Set after the colour space calls, because libjpeg turns the marker on for CMYK by itself and
  // the plain Cmyk kind must go without it.
  info.write_Adobe_marker = kind == JpegKind::AdobeCmyk || kind == JpegKind::AdobeYcck ? TRUE : FALSE;
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive)
    jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = rgb[static_cast<std::size_t>(y) * width + x];
      unsigned char* at = row.data() + static_cast<std::size_t>(x) * info.input_components;
      if (cmyk) {
        inksOf(pixel, kind != JpegKind::Cmyk, at);
      } else if (grey) {
        at[0] = static_cast<unsigned char>(jpegLuma(pixel));
      } else {
        at[0] = static_cast<unsigned char>(pixel >> 16);
        at[1] = static_cast<unsigned char>(pixel >> 8);
        at[2] = static_cast<unsigned char>(pixel);
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  // jpeg_destroy_compress leaves the output buffer to the caller, so it is freed here once copied.
  std::free(buffer);
  return out;
}

} // namespace test
