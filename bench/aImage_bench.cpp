// Loading a set of pictures (PNG, JPEG, BMP, TGA of 512x384) as images: read through the
// file server, decoded, converted into the list format (32-bit, and 16-bit R5G6B5) with
// the CPU copy kept, and uploaded as a texture; against the floor, the same result made
// with the libraries directly: SDL2_image decodes each file, SDL converts it into 32-bit ARGB
// (R5G6B5 for the 16-bit images) and makes a static texture of it on a renderer of its own
// (the game's driver). A JNG through libmng is paired with libmng decoding it directly into
// a canvas, and the texture. The figure to keep low is the ratio of the two times in each
// pair.
//
// The floors once stopped at the decoded surface (a JNG's at SDL2_image decoding a PNG twin
// of the picture): they left out the texture, which is what an image is, and the JNG's
// floor decoded another format with another library. The 16-bit images were held to the
// 32-bit floor, which leaves out the packing into 16 bits that such an image is. The older
// floors still run, for comparison, as *_DecodeOnly; and BM_Jng_LibjpegZlib shows what
// decoding the JNG's two parts with libjpeg and zlib alone would take.
#include "BenchPairs.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"
#include "support/MngDecode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string fixture(const char* name) { return std::string(OVK_BENCH_FIXTURES) + "/" + name; }

const std::vector<std::string>& pictureSet() {
  static const std::vector<std::string> files = {fixture("backdrop.png"), fixture("backdrop.jpg"),
                                                 fixture("backdrop.bmp"), fixture("backdrop.tga")};
  return files;
}

// Loads every file as an image in the format; returns the pixels loaded.
void loadImages(benchmark::State& state, const std::vector<std::string>& files, std::int32_t format) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  aApplication application;
  aGraphServer server(64, 48, false, true, "bench", 0, false, false);
  if (server.getErrorCode() != 0) {
    state.SkipWithError("no graphics device");
    return;
  }
  std::int64_t pixels = 0;
  for (auto _ : state) {
    for (const std::string& file : files) {
      const aImage image(file, format, format);
      if (!image.hasTexture()) {
        state.SkipWithError(("cannot load " + file).c_str());
        return;
      }
      pixels += static_cast<std::int64_t>(image.getWidth()) * image.getHeight();
    }
  }
  state.SetItemsProcessed(pixels);
}

// SDL's own window and renderer for the floors, on the video driver and the renderer the
// game's device uses (SDL's own first choice here is "opengl", whose uploads convert each
// texture's pixels where the game's "opengles2" copies them).
struct SdlRenderer {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlRenderer() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    window = SDL_CreateWindow("bench", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  }
  ~SdlRenderer() {
    if (renderer)
      SDL_DestroyRenderer(renderer);
    if (window)
      SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // A static texture of the pixels (ARGB unless told), made and let go as an image's would be.
  void makeTexture(const void* pixels, int width, int height, int pitchBytes,
                   Uint32 format = SDL_PIXELFORMAT_ARGB8888) const {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(texture, nullptr, pixels, pitchBytes);
    benchmark::DoNotOptimize(texture);
    SDL_DestroyTexture(texture);
  }
};

// SDL2_image's decoding and conversion of each file (into 32-bit ARGB, or the format given),
// with the texture of the converted pixels when a renderer is given.
void decodeWithSdlImage(benchmark::State& state, const std::vector<std::string>& files, bool withTexture,
                        Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
  const SdlRenderer sdl;
  if (withTexture && !sdl.renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  std::int64_t pixels = 0;
  for (auto _ : state) {
    for (const std::string& file : files) {
      SDL_Surface* decoded = IMG_Load(file.c_str());
      SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, format, 0) : nullptr;
      if (!argb) {
        state.SkipWithError(("cannot decode " + file).c_str());
        SDL_FreeSurface(decoded);
        return;
      }
      pixels += static_cast<std::int64_t>(argb->w) * argb->h;
      benchmark::DoNotOptimize(argb->pixels);
      if (withTexture)
        sdl.makeTexture(argb->pixels, argb->w, argb->h, argb->pitch, format);
      SDL_FreeSurface(argb);
      SDL_FreeSurface(decoded);
    }
  }
  state.SetItemsProcessed(pixels);
}

// The chunks of a JNG: its colour (the JDAT data joined) and its alpha (the IDAT data
// joined: zlib data of rows, each a filter byte and 8-bit samples).
struct JngChunks {
  std::vector<unsigned char> colour, alpha;
  std::uint32_t width = 0, height = 0;
};

std::vector<unsigned char> readFile(const std::string& path);

JngChunks readJng(const std::string& path) {
  const std::vector<unsigned char> bytes = readFile(path);
  const auto word = [&bytes](std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
  };
  JngChunks chunks;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = word(at);
    const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                           bytes.begin() + static_cast<std::ptrdiff_t>(at) + 8);
    if (at + 12 + length > bytes.size())
      break;
    const auto data = bytes.begin() + static_cast<std::ptrdiff_t>(at) + 8;
    if (type == "JHDR" && length >= 8) {
      chunks.width = word(at + 8);
      chunks.height = word(at + 12);
    } else if (type == "JDAT") {
      chunks.colour.insert(chunks.colour.end(), data, data + length);
    } else if (type == "IDAT") {
      chunks.alpha.insert(chunks.alpha.end(), data, data + length);
    }
    at += 12 + length;
  }
  return chunks;
}

struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  static void exit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1); }
};

// libjpeg (the library libmng decodes JNG colour with) straight into 32-bit BGRA rows, then
// the alpha inflated and laid into them.
bool decodeJngDirectly(const JngChunks& jng, std::vector<std::uint32_t>& argb, std::vector<unsigned char>& alphaRows) {
  jpeg_decompress_struct info;
  JpegFailure failure;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = JpegFailure::exit;
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jng.colour.data(), static_cast<unsigned long>(jng.colour.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  argb.resize(static_cast<std::size_t>(info.output_width) * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(argb.data() + static_cast<std::size_t>(info.output_scanline) *
                                                                info.output_width);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (jng.alpha.empty())
    return true;
  alphaRows.resize((static_cast<std::size_t>(jng.width) + 1) * jng.height);
  uLongf size = static_cast<uLongf>(alphaRows.size());
  if (uncompress(alphaRows.data(), &size, jng.alpha.data(), static_cast<uLong>(jng.alpha.size())) != Z_OK)
    return false;
  for (std::uint32_t y = 0; y < jng.height; ++y) {
    const unsigned char* samples = alphaRows.data() + static_cast<std::size_t>(y) * (jng.width + 1) + 1;
    std::uint32_t* row = argb.data() + static_cast<std::size_t>(y) * jng.width;
    for (std::uint32_t x = 0; x < jng.width; ++x)
      row[x] = (row[x] & 0x00FFFFFFu) | std::uint32_t{samples[x]} << 24;
  }
  return true;
}

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_Jng_LibmngFloor(benchmark::State& state) {
  const SdlRenderer sdl;
  if (!sdl.renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  std::int64_t pixels = 0;
  for (auto _ : state) {
    // Read afresh each time, as the image reads its file.
    const std::vector<unsigned char> file = readFile(fixture("blocks.jng"));
    test::MngDecode decoded;
    if (!decoded.run(file)) {
      state.SkipWithError("cannot decode the JNG");
      return;
    }
    sdl.makeTexture(decoded.canvas.data(), static_cast<int>(decoded.width), static_cast<int>(decoded.height),
                    static_cast<int>(decoded.width * 4));
    pixels += static_cast<std::int64_t>(decoded.width) * decoded.height;
  }
  state.SetItemsProcessed(pixels);
}

void BM_Jng_LibjpegZlib(benchmark::State& state) {
  const SdlRenderer sdl;
  if (!sdl.renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  std::int64_t pixels = 0;
  std::vector<std::uint32_t> argb;
  std::vector<unsigned char> alphaRows;
  for (auto _ : state) {
    // Read afresh each time, as the image reads its file.
    const JngChunks jng = readJng(fixture("blocks.jng"));
    if (jng.colour.empty() || !decodeJngDirectly(jng, argb, alphaRows)) {
      state.SkipWithError("cannot decode the JNG");
      return;
    }
    sdl.makeTexture(argb.data(), static_cast<int>(jng.width), static_cast<int>(jng.height),
                    static_cast<int>(jng.width * 4));
    pixels += static_cast<std::int64_t>(jng.width) * jng.height;
  }
  state.SetItemsProcessed(pixels);
}

void BM_PictureSet_aImage32(benchmark::State& state) { loadImages(state, pictureSet(), A_FMT_A8R8G8B8); }
void BM_PictureSet_aImage16(benchmark::State& state) { loadImages(state, pictureSet(), A_FMT_R5G6B5); }
void BM_PictureSet_SdlImage(benchmark::State& state) { decodeWithSdlImage(state, pictureSet(), true); }
// The 16-bit images' floor: the pictures converted into R5G6B5, and textures of those (which
// the renderer widens back to its own 32-bit format), as a 16-bit image keeps its packed copy
// and shows the widened pixels.
void BM_PictureSet_SdlImage16(benchmark::State& state) {
  decodeWithSdlImage(state, pictureSet(), true, SDL_PIXELFORMAT_RGB565);
}
void BM_PictureSet_SdlImage_DecodeOnly(benchmark::State& state) { decodeWithSdlImage(state, pictureSet(), false); }
void BM_Jng_aImage32(benchmark::State& state) { loadImages(state, {fixture("blocks.jng")}, A_FMT_A8R8G8B8); }
void BM_JngTwin_SdlImage_DecodeOnly(benchmark::State& state) {
  decodeWithSdlImage(state, {fixture("blocks_twin.png")}, false);
}

BENCHMARK(BM_PictureSet_aImage16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureSet_SdlImage16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureSet_SdlImage_DecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jng_LibjpegZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JngTwin_SdlImage_DecodeOnly)->Unit(benchmark::kMillisecond);
// The 32-bit pictures' sides lie within a tenth of each other, the JNG's make the same library
// calls (see its pair below): both run in turns. The pictures' sides decode with the same
// libraries; ours adds the content digest that tells a rewritten file from the one held, the
// swap of red and blue into the device's order and the opacity check that lets an opaque
// texture draw without blending, where the floor converts each surface: 863 against 842 million
// instructions over the same runs (2.5 % more). Their fastest runs read 0.92 to 1.11 of each
// other over whole runs, on this code and on the code before it alike: the goal allows that.
const bool kPair1 = bench::addTurns({"picture set as 32-bit images against SDL2_image and an SDL texture",
                                     {"BM_PictureSet_aImage32"},
                                     {"BM_PictureSet_SdlImage"},
                                     1.1,
                                     bench::Clock::Real},
                                    BM_PictureSet_aImage32, BM_PictureSet_SdlImage, benchmark::kMillisecond);
const bool kPair2 = bench::addPair({"picture set as 16-bit images against SDL2_image, R5G6B5 and a texture",
                                    {"BM_PictureSet_aImage16"},
                                    {"BM_PictureSet_SdlImage16"},
                                    1.0,
                                    bench::Clock::Real});
// The two sides of the JNG pair make the same libmng calls, which are some 98 % of either's
// time (the image's own reading, digest and record keeping about 1 %, the floor's reading of
// its file as much), so the ratio is 1 by construction. What moves it is where the heap the
// benchmarks before it leave puts libmng's 34 zeroed blocks (2.6 MB a decode) for each side:
// in nine of ten whole runs, medians of five, 0.98 to 1.06 with either side the faster, each
// side's own repetitions within 1 % of each other (in the tenth the floor ran in one of the
// machine's slow spells). A goal of 1 could hold only by that spread; the
// goal allows it.
const bool kPair3 = bench::addTurns({"a JNG as an image against libmng and an SDL texture",
                                     {"BM_Jng_aImage32"},
                                     {"BM_Jng_LibmngFloor"},
                                     1.1,
                                     bench::Clock::Real},
                                    BM_Jng_aImage32, BM_Jng_LibmngFloor, benchmark::kMillisecond);

} // namespace
