// Pixel checks on the offscreen renderer: clear, blending, the texture colour operations
// against their formulas, global colour and the clip rectangle.
#include "GfxFixture.h"

#include <algorithm>
#include <functional>

namespace test {
namespace {

// Non-zero and different in each channel, so a blend that loses the background's share or mixes up
// channels gives another colour.
constexpr std::uint32_t kBackground = 0xFF102030;

int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST_F(GfxTest, ClearFillsTheTargetAndClearColourZeroKeepsIt) {
  beginWith(0xFF336699);
  server->endScene();
  const std::vector<std::uint32_t> cleared = readTarget();
  EXPECT_TRUE(std::all_of(cleared.begin(), cleared.end(), [](std::uint32_t p) { return nearRgb(p, 0xFF336699); }));

  beginWith(0);
  fillRect(0, 0, 8, 8, 0xFFFF0000);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(2, 2), 0xFFFF0000));
  EXPECT_TRUE(nearRgb(pixelAt(40, 40), 0xFF336699)) << "a clear colour of 0 leaves the target as it was";
}

// On the headless driver a frame nobody reads is not drawn when it starts from a clear; one
// drawn over the last frame (clear colour 0) is, as is every frame once they are read again.
TEST_F(GfxTest, UnreadFramesThatStartFromAClearAreNotDrawnOnTheHeadlessDriver) {
  if (server->getDevice()->showsFrames())
    GTEST_SKIP() << "this video driver shows its frames";
  beginWith(0xFF336699);
  server->endScene();
  server->setFramesUnread(true);
  // The frame begins with a clear, so it needs nothing from the target. Neither the black nor the
  // red square arrives there, and the pixel keeps 0xFF336699.
  beginWith(0xFF000000);
  fillRect(0, 0, 8, 8, 0xFFFF0000);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(2, 2), 0xFF336699)) << "the last frame drawn";

  // This frame builds on the picture already there, so leaving it out would lose its drawing from
  // later ones.
  beginWith(0);
  fillRect(0, 0, 8, 8, 0xFFFF0000);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(2, 2), 0xFFFF0000)) << "drawn over the last frame";

  server->setFramesUnread(false);
  beginWith(0xFF00FF00);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(2, 2), 0xFF00FF00));
}

// One row: blend mode, texture colour T, vertex colour D. Expected per channel:
// c = clamp(op(T, D)), a = alpha(T) x alpha(D); normal: c a + bg (1 - a), additive: c a + bg.
struct BlendCase {
  const char* name;
  // The low digit picks normal (0) or additive (1) blending, the 0xF00 digit the colour operation.
  std::int32_t mode;
  std::uint32_t texture;
  std::uint32_t colour;
};

// Works out the pixel in the order of the formula: operation, clamp, then alpha. For the row
// "alpha blend" the red channel is c = 255 * 192 / 255 = 192 and a = 128 / 255, so 192 * 0.502 +
// 16 * 0.498 = 104.3, which gives 104.
std::uint32_t expected(const BlendCase& row, std::uint32_t background) {
  const int op = row.mode & 0xF00;
  const double a = channel(row.texture, 24) / 255.0 * channel(row.colour, 24) / 255.0;
  std::uint32_t result = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const int t = channel(row.texture, shift), d = channel(row.colour, shift), bg = channel(background, shift);
    int c = 0;
    switch (op) {
    case 0x000: c = t * d / 255; break;
    case 0x100: c = std::min(255, t + d); break;
    case 0x200: c = std::max(0, t - d); break;
    case 0x300: c = std::max(0, d - t); break;
    case 0x400: c = d; break;
    }
    const double out = (row.mode & 0xF) == 1 ? c * a + bg : c * a + bg * (1.0 - a);
    // Limited to 255 before the shift, as additive blending can go past it and would spill into
    // the next channel; adding 0.5 rounds to the nearest value.
    result |= static_cast<std::uint32_t>(std::min(255.0, out + 0.5)) << shift;
  }
  return result;
}

TEST_F(GfxTest, BlendModesAndColourOperationsFollowTheirFormulas) {
  // The two subtractions differ only in which side is taken away. With texture 0x604020 and colour
  // 0x304050, subtract leaves 0x300000 and reverse subtract 0x000030, negative channels becoming
  // 0.
  const BlendCase cases[] = {
      {"modulate", 0x000, 0xFF604020, 0xFF304050},
      {"add", 0x100, 0xFF604020, 0xFF304050},
      {"add saturates", 0x100, 0xFFC0F020, 0xFF803050},
      {"subtract", 0x200, 0xFF604020, 0xFF304050},
      {"reverse subtract", 0x300, 0xFF604020, 0xFF304050},
      {"colour only", 0x400, 0xFF604020, 0xFF304050},
      {"alpha blend", 0x000, 0x80FFFFFF, 0xFFC08040},
      {"vertex alpha", 0x000, 0xFFFFFFFF, 0x60C08040},
      {"additive", 0x001, 0x80604020, 0xFFFFFFFF},
      {"additive add", 0x101, 0x80604020, 0xFF304050},
      {"add under alpha", 0x100, 0x80604020, 0xFF304050},
      {"subtract under alpha", 0x200, 0x80604020, 0xFF201010},
      {"reverse subtract under alpha", 0x300, 0x80201010, 0xFF604020},
      {"colour only under alpha", 0x400, 0x80604020, 0xFF304050},
      {"additive subtract", 0x201, 0xFF604020, 0xFF201010},
  };
  for (const BlendCase& row : cases) {
    SCOPED_TRACE(row.name);
    auto texture = solidTexture(8, 8, row.texture);
    beginWith(kBackground);
    // Set after the frame begins, since beginning a frame puts the blend mode back to 0.
    server->setBlendMode(row.mode);
    drawAt(*texture, 4, 4, row.colour);
    server->setBlendMode(0);
    server->endScene();
    const std::uint32_t want = expected(row, kBackground);
    EXPECT_TRUE(nearRgb(pixelAt(6, 6), want)) << std::hex << pixelAt(6, 6) << " != " << want;
    EXPECT_TRUE(nearRgb(pixelAt(20, 20), kBackground)) << "only the quad is drawn";
  }
}

TEST_F(GfxTest, GlobalColourScalesImageColoursAndEveryFrameStartsWhite) {
  server->setColor(0.5f, 1.f, 0.25f, 2.f);
  EXPECT_EQ(server->applyGlobalColor(0xFFFFFFFF), 0xFF7FFF3Fu) << "truncated, alpha clamped to 1";
  // The factors become whole bytes first: 0.5 is 127 and 0.25 is 63. Red is then 64 * 127 / 255 =
  // 31 (0x1F), not 32, and blue 16 * 63 / 255 = 3, not 4.
  EXPECT_EQ(server->applyGlobalColor(0x80402010), 0x801F2003u);
  server->setColor(-1.f, 0.f, 0.f, 0.f);
  EXPECT_EQ(server->applyGlobalColor(0xFFFFFFFF), 0u);

  beginWith(kBackground);
  EXPECT_EQ(server->applyGlobalColor(0x12345678), 0x12345678u);
  server->setColor(0.5f, 0.5f, 0.5f, 1.f);
  auto white = solidTexture(4, 4, 0xFFFFFFFF);
  // The sprite gets a colour that is already scaled: 255 * 127 / 255 is the 0x7F expected below.
  drawAt(*white, 0, 0, server->applyGlobalColor(0xFFFFFFFF));
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(1, 1), 0xFF7F7F7F));
  EXPECT_EQ(server->applyGlobalColor(0xFFFFFFFF), 0xFFFFFFFFu) << "endScene sets the global colour to white";
}

TEST_F(GfxTest, ClipIsAScissorThatKeepsTheOriginAndAnEmptyClipDrawsNothing) {
  beginWith(kBackground);
  server->setClipRect(aRect(10, 10, 20, 20));
  fillRect(0, 0, 64, 48, 0xFFFF0000);
  // Were the clip also the origin, this square would land on (22, 22), which is checked below to
  // be red.
  fillRect(12, 12, 2, 2, 0xFF00FF00);
  server->setClipRect(aRect(40, 5, 0, 10));
  fillRect(38, 0, 20, 20, 0xFF0000FF);
  server->endScene();

  EXPECT_TRUE(nearRgb(pixelAt(9, 9), kBackground));
  EXPECT_TRUE(nearRgb(pixelAt(10, 10), 0xFFFF0000));
  EXPECT_TRUE(nearRgb(pixelAt(29, 29), 0xFFFF0000));
  EXPECT_TRUE(nearRgb(pixelAt(30, 30), kBackground));
  EXPECT_TRUE(nearRgb(pixelAt(12, 12), 0xFF00FF00)) << "drawn where it is placed, not moved by the clip";
  EXPECT_TRUE(nearRgb(pixelAt(22, 22), 0xFFFF0000));
  EXPECT_TRUE(nearRgb(pixelAt(45, 8), kBackground)) << "an empty clip draws nothing";
  EXPECT_EQ(server->getClipRect(), aRect(0, 0, kGameWidth, kGameHeight)) << "endScene restores the full clip";
}

TEST_F(GfxTest, ScaledAndRotatedSpritesPlaceTheirScaledTopLeftCorner) {
  auto texture = solidTexture(4, 4, 0xFFFFFFFF);
  beginWith(kBackground);
  // Without filtering the edge pixels keep the full colour or the background.
  server->setLinearFiltering(false);
  // Scaled by 2 about its top-left corner: covers (20, 20)..(28, 28).
  sprite().draw(texture.get(), aRect(0, 0, 4, 4), 2.f, 2.f, 0.f, 0.f, 0.f, 20.f, 20.f, 0xFFFFFFFF);
  // Half a turn about its scaled centre (4, 4): stays on (40, 20)..(48, 28).
  sprite().draw(texture.get(), aRect(0, 0, 4, 4), 2.f, 2.f, 4.f, 4.f, 3.14159265f, 40.f, 20.f, 0xFF00FF00);
  // A positive quarter turn about the top-left corner swings the part up above it.
  sprite().draw(texture.get(), aRect(0, 0, 4, 4), 1.f, 1.f, 0.f, 0.f, 1.57079633f, 10.f, 40.f, 0xFFFF0000);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(27, 27), 0xFFFFFFFF));
  EXPECT_TRUE(nearRgb(pixelAt(28, 28), kBackground));
  EXPECT_TRUE(nearRgb(pixelAt(41, 21), 0xFF00FF00));
  EXPECT_TRUE(nearRgb(pixelAt(47, 27), 0xFF00FF00));
  // The part now covers x 10..13 and y 36..39. The two background checks rule out a turn the other
  // way, which would light (7, 41), and no turn at all, which would light (11, 41).
  EXPECT_TRUE(nearRgb(pixelAt(11, 37), 0xFFFF0000));
  EXPECT_TRUE(nearRgb(pixelAt(7, 41), kBackground));
  EXPECT_TRUE(nearRgb(pixelAt(11, 41), kBackground));
}

// Filtering is left off only where it cannot change a pixel: a picture drawn unscaled and
// unturned at a whole pixel shows its texels exactly, while one at a half pixel or scaled up
// still blends neighbouring texels, in the same frame and batch as an exact one.
TEST_F(GfxTest, FilteringBlendsTexelsUnlessEveryPixelFallsOnOne) {
  auto stripes = device().createTexture(4, 1);
  for (int x = 0; x < 4; ++x)
    stripes->pixels()[x] = x % 2 ? 0xFFFFFFFF : 0xFF000000;
  // pixels() is the copy in memory; upload() carries it to the texture that is drawn.
  stripes->upload();
  const aRect whole(0, 0, 4, 1);
  beginWith(kBackground);
  server->setLinearFiltering(true);
  sprite().draw(stripes.get(), whole, 1.f, 1.f, 0.f, 0.f, 0.f, 10.f, 10.f, 0xFFFFFFFF);
  sprite().draw(stripes.get(), whole, 1.f, 1.f, 0.f, 0.f, 0.f, 10.5f, 20.f, 0xFFFFFFFF);
  sprite().draw(stripes.get(), whole, 2.f, 1.f, 0.f, 0.f, 0.f, 10.f, 30.f, 0xFFFFFFFF);
  server->endScene();
  const std::vector<std::uint32_t> pixels = readTarget();
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * kGameWidth + x]; };
  // A half-pixel shift mixes black and white evenly, near 128, and at twice the size a pixel next
  // to a texel centre gets three quarters of it, near 191. Both lie between the limits.
  const auto grey = [](std::uint32_t argb) { return channel(argb, 8) > 40 && channel(argb, 8) < 215; };
  EXPECT_TRUE(nearRgb(at(11, 10), 0xFFFFFFFF));
  EXPECT_TRUE(nearRgb(at(12, 10), 0xFF000000));
  EXPECT_TRUE(grey(at(12, 20))) << std::hex << at(12, 20) << ": half a pixel off, two texels share each pixel";
  EXPECT_TRUE(grey(at(12, 30)) || grey(at(13, 30))) << "scaled up, pixels between texel centres blend";
}

TEST(GfxSoftwareRenderer, SubtractionItCannotDoIsLoggedOnceAndTheNearestResultDrawn) {
  LogCapture log;
  // The driver is chosen from the environment when the server is made, so the variable is set just
  // round the constructor and does not reach later tests.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  auto server = std::make_unique<aGraphServer>(kGameWidth, kGameHeight, false, true, "gfx test", 0, false, false);
  unsetenv("SDL_RENDER_DRIVER");
  ASSERT_EQ(server->getErrorCode(), 0u);
  ASSERT_EQ(server->getDevice()->rendererName(), "software");
  auto texture = server->getDevice()->createTexture(4, 4);
  std::fill(texture->pixels(), texture->pixels() + 16, 0xFF604020u);
  texture->upload();
  // The second frame asks for the same subtraction, so a message per use would be counted twice.
  for (int frame = 0; frame < 2; ++frame) {
    server->setClearColor(0xFF000000);
    ASSERT_TRUE(server->beginScene());
    server->setBlendMode(aGraphServer::COLOROP_SUBTRACT);
    // A real subtraction would give 0x403010 here, so the plain 0x604020 expected below shows that
    // it was left out.
    server->getSprite()->draw(texture.get(), aRect(0, 0, 4, 4), 1, 1, 0, 0, 0, 0, 0, 0xFF201010);
    server->endScene();
  }
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(server->getDevice()->readTarget(pixels));
  EXPECT_TRUE(nearRgb(pixels[kGameWidth + 1], 0xFF604020)) << "the texture without the subtraction";
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("cannot subtract") != std::string::npos; }),
            1);
}

} // namespace
} // namespace test
