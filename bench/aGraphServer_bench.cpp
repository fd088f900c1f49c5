// One frame of a busy scene (a 1024x768 background, 300 alpha-blended sprites and 2,000
// glyph quads) through the graphics server, and the same quads sent straight to SDL with
// one geometry call per texture into a render target that is then presented: the floor.
// The figure to keep low is the ratio of the two times.
#include "BenchPairs.h"
#include "gfx/aGraphServer.h"
#include "kernel/a_log.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A single Scene supplies the quads for both paths, and pattern() the pixels of their three
// textures: background, sprite sheet and glyph sheet. Window, textures and scene are made before
// timing starts. Each timed frame then draws the background, the sprites and the glyphs in that
// order, so that the blending falls on the same picture and the quads stay grouped by texture. The
// server path sends quads one at a time to the sprite batch, while the SDL path builds vertex
// lists and submits one list per texture.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSprites = 300, kGlyphs = 2000;
constexpr int kSpriteSize = 64, kSheetSize = 256, kGlyphW = 8, kGlyphH = 12;

// Where everything goes: the same for both paths.
struct Quad {
  float x, y, w, h;     // on screen
  float sx, sy, sw, sh; // in the texture
  std::uint32_t argb;
};

struct Scene {
  Quad background{0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, 0xFFFFFFFF};
  std::vector<Quad> sprites, glyphs;
  Scene() {
    for (int i = 0; i < kSprites; ++i) {
      const float frame = static_cast<float>(i % 16);
      // The remainders keep every sprite wholly on screen, and the 16 frames lie 4 by 4 in the
      // 256-pixel sheet. Sprite 37 lands at (409, 553) and uses frame 5, whose source starts at
      // (64, 64).
      sprites.push_back({static_cast<float>((i * 37) % (kWidth - kSpriteSize)),
                         static_cast<float>((i * 53) % (kHeight - kSpriteSize)), kSpriteSize, kSpriteSize,
                         std::fmod(frame, 4.f) * kSpriteSize, std::floor(frame / 4.f) * kSpriteSize, kSpriteSize,
                         kSpriteSize, 0xC0FFFFFF});
    }
    for (int i = 0; i < kGlyphs; ++i) {
      const int ch = i % 512;
      // Text runs 120 glyphs to a row, starting 40 pixels down, and the sheet holds 32 glyphs to a
      // row. Glyph 600 is drawn at (0, 100) with ch 88, whose source starts at (192, 24). The 512
      // different glyphs fill only the top 192 rows of the sheet.
      glyphs.push_back({static_cast<float>((i % 120) * kGlyphW), static_cast<float>((i / 120) * kGlyphH + 40), kGlyphW,
                        kGlyphH, static_cast<float>((ch % 32) * kGlyphW), static_cast<float>((ch / 32) * kGlyphH),
                        kGlyphW, kGlyphH, 0xFFFFFFFF});
    }
  }
};

// An opaque picture, or one whose alpha varies from pixel to pixel.
std::vector<std::uint32_t> pattern(int width, int height, bool opaque) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t alpha = opaque ? 0xFFu : static_cast<std::uint32_t>((x ^ y) & 0xFF);
      // Alpha goes in the top byte and x * y in the colour bytes, masked so that it can't spill
      // into alpha. In a picture that isn't opaque, the pixel at (3, 5) has alpha 6 and colour 15,
      // which gives 0x0600000F.
      pixels[static_cast<std::size_t>(y) * width + x] = alpha << 24 | (static_cast<std::uint32_t>(x * y) & 0xFFFFFFu);
    }
  return pixels;
}

// The last argument, 0, leaves a driver already set in the environment alone. It has to run before
// SDL's video starts, because the driver is chosen then.
void useOffscreenDriver() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

void BM_BusyFrame_GraphServer(benchmark::State& state) {
  useOffscreenDriver();
  aGraphServer server(kWidth, kHeight, false, true, "bench", 0, false, false);
  if (server.getErrorCode() != 0) {
    state.SkipWithError("no graphics device");
    return;
  }
  const Scene scene;
  // The order is the one the draws index by: 0 background, 1 sprites, 2 glyphs. The SDL path
  // repeats this table and must keep the same sizes for the comparison to hold.
  const int sizes[3][2] = {{kWidth, kHeight}, {kSheetSize, kSheetSize}, {kSheetSize, kSheetSize * 2}};
  std::unique_ptr<platform::Texture> textures[3];
  for (int i = 0; i < 3; ++i) {
    textures[i] = server.getDevice()->createTexture(sizes[i][0], sizes[i][1]);
    const auto pixels = pattern(sizes[i][0], sizes[i][1], i == 0);
    std::copy(pixels.begin(), pixels.end(), textures[i]->pixels());
    textures[i]->upload();
  }
  aSpriteBatch& sprite = *server.getSprite();
  // The scene's source coordinates are all whole numbers, so the casts to int lose nothing. The
  // global colour is applied quad by quad and is part of the measured cost.
  auto draw = [&](platform::Texture* texture, const Quad& q) {
    sprite.draw(texture,
                aRect(static_cast<int>(q.sx), static_cast<int>(q.sy), static_cast<int>(q.sw), static_cast<int>(q.sh)),
                1.f, 1.f, 0.f, 0.f, 0.f, q.x, q.y, server.applyGlobalColor(q.argb));
  };
  for (auto _ : state) {
    server.beginScene();
    draw(textures[0].get(), scene.background);
    for (const Quad& q : scene.sprites)
      draw(textures[1].get(), q);
    for (const Quad& q : scene.glyphs)
      draw(textures[2].get(), q);
    server.endScene();
  }
  state.SetItemsProcessed(state.iterations() * (1 + kSprites + kGlyphs));
}

// SDL wants texture coordinates from 0 to 1, so the source rectangle is divided by the texture's
// size: a source x of 64 in a 256-pixel sheet becomes 0.25, and its right edge 0.5.
void appendQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const Quad& q, float texW, float texH) {
  // Taken before the corners are added, this is the index of the quad's first vertex. The second
  // quad in a list has first = 4 and the indices 4, 5, 6 and 4, 6, 7, two triangles sharing a
  // diagonal.
  const int first = static_cast<int>(vertices.size());
  const SDL_Color colour{static_cast<Uint8>(q.argb >> 16), static_cast<Uint8>(q.argb >> 8), static_cast<Uint8>(q.argb),
                         static_cast<Uint8>(q.argb >> 24)};
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& c : corners)
    vertices.push_back(
        {{q.x + c[0] * q.w, q.y + c[1] * q.h}, colour, {(q.sx + c[0] * q.sw) / texW, (q.sy + c[1] * q.sh) / texH}});
  for (int index : {0, 1, 2, 0, 2, 3})
    indices.push_back(first + index);
}

void BM_BusyFrame_DirectSdl(benchmark::State& state) {
  useOffscreenDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  // SDL looks at this hint when it creates a renderer, so it must be set before that.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  const int sizes[3][2] = {{kWidth, kHeight}, {kSheetSize, kSheetSize}, {kSheetSize, kSheetSize * 2}};
  SDL_Texture* textures[3];
  for (int i = 0; i < 3; ++i) {
    textures[i] =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sizes[i][0], sizes[i][1]);
    const auto pixels = pattern(sizes[i][0], sizes[i][1], i == 0);
    // The last argument is the length of a row in bytes, four for each ARGB pixel.
    SDL_UpdateTexture(textures[i], nullptr, pixels.data(), sizes[i][0] * 4);
    SDL_SetTextureBlendMode(textures[i], SDL_BLENDMODE_BLEND);
    // The graphics server filters linearly unless told otherwise; the floor does the same work.
    SDL_SetTextureScaleMode(textures[i], SDL_ScaleModeLinear);
  }
  const Scene scene;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // Clearing keeps the vectors' capacity, so once they have grown to the largest list (8,000
  // vertices and 12,000 indices for the glyphs) later frames allocate nothing. Filling them
  // remains part of the timed work.
  auto submit = [&](int texture, const std::vector<Quad>& quads) {
    vertices.clear();
    indices.clear();
    for (const Quad& q : quads)
      appendQuad(vertices, indices, q, static_cast<float>(sizes[texture][0]), static_cast<float>(sizes[texture][1]));
    SDL_RenderGeometry(renderer, textures[texture], vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  };
  const std::vector<Quad> background{scene.background};
  for (auto _ : state) {
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    submit(0, background);
    submit(1, scene.sprites);
    submit(2, scene.glyphs);
    // A null target switches drawing back to the window, which has to happen before the finished
    // picture can be copied there and presented.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, target, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  state.SetItemsProcessed(state.iterations() * (1 + kSprites + kGlyphs));
  // Textures go before their renderer, since destroying a renderer frees the textures it still
  // owns and would leave these pointers dangling.
  for (SDL_Texture* texture : textures)
    SDL_DestroyTexture(texture);
  SDL_DestroyTexture(target);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The renderer rasterises on its own threads: wall time is the measure.
BENCHMARK(BM_BusyFrame_GraphServer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyFrame_DirectSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {
// Compared by real time, the clock both benchmarks are registered with.
const bool kPair1 = bench::addPair({"busy frame against the same quads straight to SDL",
                                    {"BM_BusyFrame_GraphServer"},
                                    {"BM_BusyFrame_DirectSdl"},
                                    1.25,
                                    bench::Clock::Real});
} // namespace
