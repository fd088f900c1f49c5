// The render backend on its own: textures keep their CPU copies, partial uploads are
// clipped, and a texture may outlive its device. The software renderer keeps the GL
// driver out of this binary.
#include "platform/RenderDevice.h"
#include "platform/SdlInternal.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::unique_ptr<platform::RenderDevice> makeDevice(bool vsync = false) {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  std::string error;
  platform::WindowPlacement placement;
  placement.client = {0, 0, 16, 16};
  placement.vsync = vsync;
  auto device = platform::RenderDevice::create("device test", 16, 16, placement, error);
  unsetenv("SDL_RENDER_DRIVER");
  EXPECT_TRUE(device) << error;
  return device;
}

// Draws the texture (or a plain fill) over the whole 16 x 16 target cleared to `under`, with
// every corner's colour white at `alpha`, and reads the target back.
std::vector<std::uint32_t> drawOver(platform::RenderDevice& device, platform::Texture* texture, std::uint32_t under,
                                    std::uint8_t alpha) {
  device.clear(under);
  platform::Vertex v[4];
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    v[i].x = corners[i][0] * 16;
    v[i].y = corners[i][1] * 16;
    v[i].u = corners[i][0];
    v[i].v = corners[i][1];
    v[i].a = alpha;
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  device.drawTriangles(texture, platform::TextureView::Colour, v, 4, indices, 6, platform::PixelBlend::Alpha, false);
  std::vector<std::uint32_t> pixels;
  EXPECT_TRUE(device.readTarget(pixels));
  return pixels;
}

// The colour (without alpha) at (x, y) of the texture drawn over black.
std::uint32_t drawAndRead(platform::RenderDevice& device, platform::Texture& texture, int x, int y) {
  return drawOver(device, &texture, 0xFF000000u, 255)[static_cast<std::size_t>(y) * 16 + x] & 0xFFFFFF;
}

TEST(RenderDevice, PartialUploadsAreClippedAndOnlyTheUploadedCopyShows) {
  auto device = makeDevice();
  ASSERT_TRUE(device);
  auto texture = device->createTexture(16, 16);
  std::fill(texture->pixels(), texture->pixels() + 256, 0xFFFF0000u);
  texture->upload({8, 8, 100, 100});
  EXPECT_EQ(drawAndRead(*device, *texture, 12, 12), 0xFF0000u);
  EXPECT_EQ(drawAndRead(*device, *texture, 2, 2), 0u) << "outside the area the texture is still transparent";
  texture->upload({-4, -4, 2, 2});
  EXPECT_EQ(drawAndRead(*device, *texture, 0, 0), 0u) << "an area outside the texture uploads nothing";
}

TEST(RenderDevice, ATextureOutlivesItsDeviceWithItsCopy) {
  auto device = makeDevice();
  ASSERT_TRUE(device);
  auto texture = device->createTexture(4, 4);
  texture->pixels()[5] = 0x12345678;
  device.reset();
  texture->upload();
  EXPECT_EQ(texture->pixels()[5], 0x12345678u);
}

// Opaque pictures are drawn as plain copies: what shows must be what blending shows, also
// once an upload made part of a picture see-through, or a draw fades it.
TEST(RenderDevice, OpaquePicturesHideWhatIsUnderThemAndSeeThroughOnesDoNot) {
  auto device = makeDevice();
  ASSERT_TRUE(device);
  constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;
  auto texture = device->createTexture(16, 16);
  std::fill(texture->pixels(), texture->pixels() + 256, kGreen);
  texture->upload();
  EXPECT_EQ(drawOver(*device, texture.get(), kRed, 255)[0], kGreen);

  const std::uint32_t faded = drawOver(*device, texture.get(), kRed, 128)[0];
  EXPECT_NE(faded & 0xFF0000u, 0u) << std::hex << faded << ": a faded draw lets the red through";
  EXPECT_NE(faded & 0x00FF00u, 0u) << std::hex << faded;

  // A hole uploaded into the picture shows the red under it; the rest still covers it.
  texture->pixels()[5 * 16 + 5] = 0x0000FF00u;
  texture->upload({5, 5, 1, 1});
  auto pixels = drawOver(*device, texture.get(), kRed, 255);
  EXPECT_EQ(pixels[5 * 16 + 5], kRed);
  EXPECT_EQ(pixels[0], kGreen);

  // Made opaque again in the CPU copy but uploaded only in part: the renderer's copy keeps
  // its hole, which must still show the red.
  std::fill(texture->pixels(), texture->pixels() + 256, kGreen);
  texture->upload({0, 0, 4, 4});
  EXPECT_EQ(drawOver(*device, texture.get(), kRed, 255)[5 * 16 + 5], kRed);
  texture->upload();
  EXPECT_EQ(drawOver(*device, texture.get(), kRed, 255)[5 * 16 + 5], kGreen);

  // Plain fills: an opaque one covers, a transparent one leaves the red.
  EXPECT_EQ(drawOver(*device, nullptr, kRed, 255)[0], 0xFFFFFFFFu);
  EXPECT_EQ(drawOver(*device, nullptr, kRed, 0)[0], kRed);
}

// The renderer reports vsync on the headless driver too, but nothing shows its frames, so the
// main loop must pace them itself.
TEST(RenderDevice, PresentsOnAVirtualDisplayNeverWaitForIt) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "offscreen")
    GTEST_SKIP() << "needs the offscreen video driver";
  auto device = makeDevice(true);
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->presentWaitsForDisplay());
}

// A frame presented on a driver without a display reaches no one: the window is left as it
// was and the picture stays in the target, where screenshots read it. Asked to, the device
// shows its frames there too.
TEST(RenderDevice, HeadlessPresentsKeepThePictureAndShowItOnlyWhenAsked) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "offscreen")
    GTEST_SKIP() << "needs the offscreen video driver";
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "frames shown" : "frames not shown");
    platform::RenderDevice::showHeadlessFrames(shown);
    auto device = makeDevice();
    platform::RenderDevice::showHeadlessFrames(false);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->showsFrames(), shown);
    drawOver(*device, nullptr, 0xFF0000FFu, 255);
    device->present();
    std::vector<std::uint32_t> picture;
    ASSERT_TRUE(device->readTarget(picture));
    EXPECT_EQ(std::count(picture.begin(), picture.end(), 0xFFFFFFFFu), 16 * 16) << "the frame as drawn";
    SDL_Surface* window = SDL_GetWindowSurface(platform::sdl::gameWindow());
    ASSERT_TRUE(window);
    ASSERT_EQ(window->format->BytesPerPixel, 4);
    const auto* row = static_cast<const std::uint32_t*>(window->pixels) + 8 * window->pitch / 4;
    EXPECT_EQ((row[8] & 0xFFFFFFu) == 0xFFFFFFu, shown) << "the window's pixel: " << std::hex << row[8];
  }
}

// With drawing off nothing reaches the target, however the frame is drawn and presented: a
// screenshot reads the last frame drawn.
TEST(RenderDevice, WithDrawingOffTheTargetKeepsTheLastFrameDrawn) {
  auto device = makeDevice();
  ASSERT_TRUE(device);
  constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;
  EXPECT_EQ(drawOver(*device, nullptr, kRed, 0)[0], kRed);
  device->present();
  device->setDrawing(false);
  EXPECT_EQ(drawOver(*device, nullptr, kGreen, 255)[0], kRed) << "neither the clear nor the fill";
  device->present();
  device->setDrawing(true);
  std::vector<std::uint32_t> picture;
  ASSERT_TRUE(device->readTarget(picture));
  EXPECT_EQ(picture[0], kRed);
  EXPECT_EQ(drawOver(*device, nullptr, kGreen, 0)[0], kGreen);
}

// With reuse on, a device takes over the window and renderer of the device gone before it
// when the game size and renderer setting are the same: hidden, named and placed anew, its
// target transparent black, whatever the last one drew or did with the window. Another size
// or renderer setting gets a window of its own.
TEST(RenderDevice, AReusedWindowStartsAsANewOne) {
  platform::RenderDevice::keepForReuse(true);
  // The platform's other tests make their devices afresh, however this one ends.
  struct ReuseOff {
    ~ReuseOff() { platform::RenderDevice::keepForReuse(false); }
  } reuseOff;
  const auto make = [](const char* title, int size, const char* renderer) {
    setenv("SDL_RENDER_DRIVER", renderer, 1);
    std::string error;
    platform::WindowPlacement placement;
    placement.client = {size, size, size + 4, size + 2};
    auto device = platform::RenderDevice::create(title, size, size, placement, error);
    unsetenv("SDL_RENDER_DRIVER");
    EXPECT_TRUE(device) << error;
    return device;
  };
  auto first = make("first", 16, "software");
  ASSERT_TRUE(first);
  // A mark on the window itself tells it from a new one.
  static char mark;
  SDL_SetWindowData(platform::sdl::gameWindow(), "test mark", &mark);
  const auto marked = [] { return SDL_GetWindowData(platform::sdl::gameWindow(), "test mark") == &mark; };
  drawOver(*first, nullptr, 0xFFFF0000u, 255);
  first->present();
  first->show();
  first.reset();
  EXPECT_EQ(platform::sdl::gameWindow(), nullptr) << "no game window while none is made";

  auto second = make("second", 16, "software");
  ASSERT_TRUE(second);
  SDL_Window* window = platform::sdl::gameWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(marked()) << "the first device's window";
  EXPECT_STREQ(SDL_GetWindowTitle(window), "second");
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
  int width = 0, height = 0;
  second->clientSize(width, height);
  EXPECT_EQ(width, 20);
  EXPECT_EQ(height, 18);
  std::vector<std::uint32_t> picture;
  ASSERT_TRUE(second->readTarget(picture));
  EXPECT_EQ(std::count(picture.begin(), picture.end(), 0u), 16 * 16) << "the target cleared";
  EXPECT_EQ(drawOver(*second, nullptr, 0xFF0000FFu, 0)[0], 0xFF0000FFu) << "it draws as a new one";
  second.reset();

  // Another size, then another renderer setting (SDL reads the name in any case); then, with
  // reuse off, the same again.
  for (const auto& [size, renderer, reuse] :
       {std::tuple{32, "software", true}, std::tuple{32, "Software", true}, std::tuple{32, "Software", false}}) {
    platform::RenderDevice::keepForReuse(reuse);
    auto other = make("other", size, renderer);
    ASSERT_TRUE(other);
    EXPECT_FALSE(marked()) << size << " " << renderer << (reuse ? "" : ", reuse off");
    SDL_SetWindowData(platform::sdl::gameWindow(), "test mark", &mark);
  }
}

} // namespace
