// The graphics server's rules and lifecycle: window placement, full-screen modes, the
// remembered and effective blend state, device loss, display-mode changes, fonts, the
// frame rate, the custom cursor, screenshots and the take-over from the application.
#include "GfxFixture.h"

#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
#include "platform/Clock.h"
#include "platform/TrueTypeFont.h"

#include <filesystem>
#include <fstream>

namespace test {
namespace {

TEST(GfxRules, WindowRectIsTheGameSizeOrUniformlyScaledDownAndCentred) {
  // work and frame are the input, the free desktop area and the window borders (left, top, right,
  // bottom); want lists x, y, the outer size and the client size.
  struct Row {
    const char* name;
    platform::ScreenArea work;
    platform::WindowBorders frame;
    aGraphServer::WindowRect want;
  };
  // "fits": 1024 + 2 + 2 = 1028 wide and 768 + 30 + 2 = 800 high, so x = (1920 - 1028) / 2 = 446
  // and y = 140. "frame counts": 409 - 24 - 1 leaves 384 rows, half of 768, so the client is 512 x
  // 384, the window 514 x 409 and x = (1026 - 514) / 2 = 256. A work area of no size leaves the
  // game unscaled, centred on (0, 0).
  const Row rows[] = {
      {"fits", {0, 0, 1920, 1080}, {2, 30, 2, 2}, {446, 140, 1028, 800, 1024, 768}},
      {"exactly fits", {0, 0, 1028, 800}, {2, 30, 2, 2}, {0, 0, 1028, 800, 1024, 768}},
      {"too low", {0, 0, 1024, 600}, {0, 0, 0, 0}, {112, 0, 800, 600, 800, 600}},
      {"frame counts", {0, 0, 1026, 409}, {1, 24, 1, 1}, {256, 0, 514, 409, 512, 384}},
      {"offset work area", {100, 50, 2048, 868}, {0, 0, 0, 0}, {612, 100, 1024, 768, 1024, 768}},
      {"odd centring rounds down", {0, 0, 1025, 769}, {0, 0, 0, 0}, {0, 0, 1024, 768, 1024, 768}},
      {"no work area known", {0, 0, 0, 0}, {0, 0, 0, 0}, {-512, -384, 1024, 768, 1024, 768}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const aGraphServer::WindowRect got = aGraphServer::getWindowRect(1024, 768, row.work, row.frame);
    EXPECT_EQ(got.x, row.want.x);
    EXPECT_EQ(got.y, row.want.y);
    EXPECT_EQ(got.width, row.want.width);
    EXPECT_EQ(got.height, row.want.height);
    EXPECT_EQ(got.clientWidth, row.want.clientWidth);
    EXPECT_EQ(got.clientHeight, row.want.clientHeight);
  }
}

TEST(GfxRules, FullscreenModesTakeTheLastOfTheHighestRefreshRate) {
  using platform::ModeFormat;
  // Each mode lists its index, width, height, refresh rate and format. For 32 bits, 3 and 4 share
  // the highest rate of 75 and the later one wins; 7 has only 70. Mode 5 has 100 but a format that
  // fits neither depth, and 2 has another size. For 16 bits, 0 and 6 tie at 60, so 6 is taken.
  const std::vector<platform::DisplayMode> modes = {
      {0, 1024, 768, 60, ModeFormat::R5G6B5, 0},   {1, 1024, 768, 60, ModeFormat::X8R8G8B8, 0},
      {2, 800, 600, 85, ModeFormat::X8R8G8B8, 0},  {3, 1024, 768, 75, ModeFormat::X8R8G8B8, 0},
      {4, 1024, 768, 75, ModeFormat::X8R8G8B8, 0}, {5, 1024, 768, 100, ModeFormat::Other, 0},
      {6, 1024, 768, 60, ModeFormat::R5G6B5, 0},   {7, 1024, 768, 70, ModeFormat::X8R8G8B8, 0},
  };
  const aGraphServer::FullscreenModes chosen = aGraphServer::selectFullscreenModes(modes, 1024, 768);
  EXPECT_EQ(chosen.mode16, 6);
  EXPECT_EQ(chosen.mode32, 4);
  const aGraphServer::FullscreenModes none = aGraphServer::selectFullscreenModes(modes, 1280, 1024);
  EXPECT_EQ(none.mode16, -1);
  EXPECT_EQ(none.mode32, -1);
}

TEST(GfxRules, BlendChangeSendsOnlyKnownPartsThatDifferFromTheRememberedMode) {
  struct Row {
    std::int32_t remembered, requested;
    int alphaPart, colourOp;
  };
  // Each part is compared with what was remembered, not with what was last sent; -1 means nothing
  // is sent. From 0x002 to 0x000 the 0 is sent although 2 itself is unknown; from 0x100 to 0x500
  // nothing is, as 5 is no known operation. The parts are independent: 0x300 to 0x40F skips F and
  // still sends 0x400.
  const Row rows[] = {
      {0x000, 0x000, -1, -1},     {0x000, 0x001, 1, -1},      {0x001, 0x000, 0, -1},
      {0x000, 0x002, -1, -1},     {0x002, 0x000, 0, -1},      {0x000, 0x101, 1, 0x100},
      {0x100, 0x500, -1, -1},     {0x500, 0x100, -1, 0x100},  {0x201, 0x001, -1, 0x000},
      {0x300, 0x40F, -1, 0x400},  {0x001, 0xF01, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.remembered << " -> " << row.requested);
    const aGraphServer::BlendChange change = aGraphServer::blendChange(row.remembered, row.requested);
    EXPECT_EQ(change.alphaPart, row.alphaPart);
    EXPECT_EQ(change.colourOp, row.colourOp);
  }
}

// A row of 3 pixels takes 9 bytes and is padded to 12, so the file is 54 + 2 * 12 = 78 bytes long.
// Pixels go in top row first and come out bottom row first as blue, green, red, with the alpha
// dropped.
TEST(GfxRules, BmpHeaderAndRowsFollowTheFileFormat) {
  const std::uint32_t pixels[6] = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};
  const std::vector<std::uint8_t> bmp = aGraphServer::encodeBmp24(3, 2, pixels);
  const std::vector<std::uint8_t> want = {
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                     // file header
      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,       // info: size, width, height, planes, bits, BI_RGB
      0, 0, 0, 0, 0x12, 0x0B, 0, 0, 0x12, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // image size 0, 2834 ppm, no palette
      0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,      // bottom row first, padded to 12
      0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0,
  };
  EXPECT_EQ(bmp, want);
}

TEST_F(GfxTest, EffectiveBlendStateFollowsSentPartsAndEachFrameStartsPlain) {
  server->setBlendMode(aGraphServer::BLEND_ADDITIVE);
  server->setBlendMode(0x2);
  EXPECT_EQ(server->getBlendMode(), 0x2) << "the whole value is remembered";
  EXPECT_EQ(server->getEffectiveState().alphaPart, 1) << "an unknown alpha part is not sent";
  // Its low digit is 0, which differs from the remembered 2, so normal blending is sent along with
  // the operation.
  server->setBlendMode(aGraphServer::COLOROP_REVSUBTRACT);
  EXPECT_EQ(server->getEffectiveState().alphaPart, 0);
  EXPECT_EQ(server->getEffectiveState().colourOp, 0x300);

  ASSERT_TRUE(server->beginScene());
  // Leaves additive blending, subtraction and no filtering behind, to show that the next
  // beginScene resets the three of them.
  server->setBlendMode(0x201);
  server->setLinearFiltering(false);
  server->endScene();
  ASSERT_TRUE(server->beginScene());
  EXPECT_EQ(server->getBlendMode(), 0);
  EXPECT_EQ(server->getEffectiveState(), (aDrawState{0, 0, true})) << "no colour operation leaks into the next frame";
  server->endScene();
}

TEST_F(GfxTest, SceneOrderMistakesAreLoggedAndRefused) {
  server->endScene();
  EXPECT_TRUE(log.contains("aGraphServer::endScene() - scene not started"));
  ASSERT_TRUE(server->beginScene());
  // A refused begin leaves the first scene open, so the endScene below still has one to close.
  EXPECT_FALSE(server->beginScene());
  EXPECT_TRUE(log.contains("aGraphServer::beginScene() - previous scene not finished"));
  server->endScene();
  EXPECT_FALSE(server->isSceneOpen());
}

TEST_F(GfxTest, LostDeviceRefusesFramesUntilResetThenTexturesComeBackFromTheirCopies) {
  auto texture = solidTexture(4, 4, 0xFF00FF00);
  device().simulateState(platform::DeviceState::Lost);
  EXPECT_FALSE(server->beginScene());
  EXPECT_FALSE(server->beginScene());
  EXPECT_TRUE(log.contains("aGraphServer::beginScene() - D3DERR_DEVICELOST"));

  // Changed in the copy only: a texture re-made from its copy shows the change.
  std::fill(texture->pixels(), texture->pixels() + 16, 0xFF0000FFu);
  device().simulateState(platform::DeviceState::NeedsReset);
  // This call does the reset and still returns false: the frame is skipped and the next beginScene
  // succeeds.
  EXPECT_FALSE(server->beginScene());
  EXPECT_TRUE(log.contains("aGraphServer::beginScene() - D3DERR_DEVICENOTRESET"));
  EXPECT_EQ(device().state(), platform::DeviceState::Ok);

  beginWith(0xFF000000);
  drawAt(*texture, 0, 0, 0xFFFFFFFF);
  server->showFrameRate(true);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(1, 1), 0xFF0000FF));
}

struct FakeOwner : aTextureOwner {
  std::vector<std::string> calls;
  void releaseTextures(bool destroyAll) override { calls.push_back(destroyAll ? "release all" : "release"); }
  void load() override { calls.push_back("load"); }
};

TEST_F(GfxTest, DisplayModeChangesResetTheDeviceAndADepthChangeReloadsTextures) {
  FakeOwner owner;
  // The list holds plain pointers and owner lives on the stack, so the list is emptied before the
  // test ends.
  a_textureOwners().push_back(&owner);
  // A red picture serves as a marker: it survives if nothing is done and turns black in a reset.
  beginWith(0xFFFF0000);
  server->endScene();

  // The flags are full screen, 32-bit colour and vsync.
  server->setDisplayMode(false, true, false);
  EXPECT_TRUE(nearRgb(pixelAt(5, 5), 0xFFFF0000)) << "same flags: nothing happens";

  server->setDisplayMode(false, true, true);
  EXPECT_TRUE(server->isVsync());
  EXPECT_FALSE(server->isFullscreen());
  EXPECT_TRUE(nearRgb(pixelAt(5, 5), 0xFF000000)) << "vsync alone still resets (cleared to black)";
  EXPECT_TRUE(owner.calls.empty());

  // A new colour depth makes the owners first release their textures and then load them again. The
  // plain "release" shows that destroyAll was false.
  server->setDisplayMode(false, false, true);
  EXPECT_FALSE(server->is32BitColor());
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"release", "load"}));
  a_textureOwners().clear();
}

TEST_F(GfxTest, FontsAreNamedOnceAndDeletingClearsTheCallersPointer) {
  platform::TrueTypeFont* first = nullptr;
  platform::TrueTypeFont* second = nullptr;
  aFontDescription description;
  description.height = -12;
  description.faceName = "Courier New";
  server->createFont("mono", &description, &first);
  ASSERT_NE(first, nullptr);
  server->createFont("mono", &description, &second);
  EXPECT_TRUE(log.contains("aGraphServer. Font with name 'mono' already exists"));
  EXPECT_EQ(second, nullptr);
  // The server remembers where the caller keeps its pointer and writes null there, so that
  // variable must live as long as the font.
  server->deleteFont("mono");
  EXPECT_EQ(first, nullptr);
  server->deleteFont("mono");
  EXPECT_TRUE(log.contains("aGraphServer::deleteFont. Font 'mono' not exists"));
}

TEST_F(GfxTest, TextsDrawnInAFrameOutliveTheirCachedPictures) {
  platform::TrueTypeFont* font = nullptr;
  aFontDescription description;
  description.height = -12;
  server->createFont("debug", &description, &font);
  ASSERT_NE(font, nullptr);
  beginWith(0xFF000000);
  // Unfiltered alpha blending is the state text is drawn in, so nothing flushes between
  // the texts; more texts than the cache keeps empty it while the earlier ones still wait.
  server->setLinearFiltering(false);
  for (int i = 0; i < 40; ++i)
    server->drawText(font, "text " + std::to_string(i), aRect(0, 0, 64, 20), 0xFFFFFFFF, false);
  // The font goes while its texts still wait to be drawn, so the queued drawing has to keep the
  // pictures alive until endScene.
  server->deleteFont("debug");
  server->endScene();
  const std::vector<std::uint32_t> pixels = readTarget();
  EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p & 0xFF) > 0x80; }), 20);
}

TEST(GfxFrameRate, MeasuredOverMoreThanAThirdOfASecondAndDrawnWhenShown) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  LogCapture log;
  {
    aGraphServer server(kGameWidth, kGameHeight, false, true, "fps", 0, false, false);
    server.setFrameRatePosition(10, 10);
    for (int frame = 0; frame < 5; ++frame) {
      server.setClearColor(0xFF000000);
      ASSERT_TRUE(server.beginScene());
      // Shown in the last frame only. That frame ends at 0.4 s, the first to be more than a third
      // of a second from the start, and 4 frames / 0.4 s = 10.
      server.showFrameRate(frame == 4);
      server.endScene();
      clock.advanceSeconds(0.1);
    }
    EXPECT_FLOAT_EQ(server.getCurrentFrameRate(), 10.f);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(server.getDevice()->readTarget(pixels));
    int lit = 0, litOutside = 0;
    for (int y = 0; y < kGameHeight; ++y)
      for (int x = 0; x < kGameWidth; ++x) {
        const bool bright = (pixels[static_cast<std::size_t>(y) * kGameWidth + x] & 0xFF) > 0x80;
        // No right limit, as the width of the text depends on the font.
        const bool inBox = x >= 10 && y >= 10 && y < 30;
        (inBox ? lit : litOutside) += bright;
      }
    EXPECT_GT(lit, 20) << "the fps text is drawn";
    EXPECT_EQ(litOutside, 0);
  }
  // The average is logged when the server is destroyed at the end of the block, so this check
  // comes after it.
  EXPECT_TRUE(log.contains("aGraphServer. Average fps 10.0"));
}

struct FakeCursor : aCursorPainter {
  aGraphServer* server = nullptr;
  std::unique_ptr<platform::Texture> image;
  bool shown = true;
  std::vector<float> advances;
  bool isShown() const override { return shown; }
  void draw() override {
    server->getSprite()->draw(image.get(), aRect(0, 0, 2, 2), 1, 1, 0, 0, 0, 30, 20, 0xFFFFFFFF);
  }
  void advance(float seconds) override { advances.push_back(seconds); }
};

TEST_F(GfxTest, CustomCursorIsDrawnLastWithFullClipAndAdvancedByTheFrameTime) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  FakeCursor cursor;
  cursor.server = server.get();
  cursor.image = solidTexture(2, 2, 0xFFFFFF00);
  server->setCursorPainter(&cursor);
  for (int frame = 0; frame < 2; ++frame) {
    beginWith(0xFF000000);
    // Leaves (30, 20) outside, so the cursor shows only if endScene opens the clip before painting
    // it.
    server->setClipRect(aRect(0, 0, 4, 4));
    server->setBlendMode(aGraphServer::BLEND_ADDITIVE);
    server->endScene();
    clock.advanceMilliseconds(25);
  }
  EXPECT_TRUE(nearRgb(pixelAt(30, 20), 0xFFFFFF00));
  ASSERT_EQ(cursor.advances.size(), 2u);
  EXPECT_FLOAT_EQ(cursor.advances[1], 0.025f);
  cursor.shown = false;
  beginWith(0xFF000000);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(30, 20), 0xFF000000));
  EXPECT_EQ(cursor.advances.size(), 2u);
  // cursor is destroyed before the server, so it must be taken away first.
  server->setCursorPainter(nullptr);
}

TEST_F(GfxTest, ScreenshotsTakeTheFirstFreeNumberInAFolderMadeOnDemand) {
  TempDir dir;
  const std::string folder = dir.str() + "ScreenShots/";
  beginWith(0xFF204060);
  server->endScene();

  server->saveScreenshot(folder, "ScreenShot");
  ASSERT_TRUE(std::filesystem::exists(folder + "ScreenShot000.bmp"));
  // A file that is no picture still counts as taken, so the search goes on to 002.
  std::ofstream(folder + "ScreenShot001.bmp") << "taken";
  server->saveScreenshot(folder, "ScreenShot");
  const std::string second = folder + "ScreenShot002.bmp";
  EXPECT_TRUE(log.contains("Screenshot saved: " + second));
  EXPECT_EQ(readFile(folder + "ScreenShot001.bmp"), "taken") << "never overwritten";

  const std::string bytes = readFile(second);
  // Holds only if a row needs no padding, that is if kGameWidth * 3 is a multiple of 4.
  ASSERT_EQ(bytes.size(), 54u + kGameWidth * 3 * kGameHeight);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Offsets 18 and 22 are the low bytes of width and height, enough for sizes below 256.
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[18]), kGameWidth);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[22]), kGameHeight);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[54]), 0x60); // blue, green, red of the first pixel
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[55]), 0x40);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[56]), 0x20);

  // 000 to 002 exist already, so this fills up the three-digit numbers; %03d is a least width and
  // lets 1000 through.
  for (int number = 3; number < 1000; ++number)
    std::ofstream(folder + a_format("ScreenShot%03d.bmp", number));
  server->saveScreenshot(folder, "ScreenShot");
  EXPECT_TRUE(std::filesystem::exists(folder + "ScreenShot1000.bmp")) << "four digits after 999";
}

TEST(GfxApplication, TheServerRegistersWithTheApplicationAndTakesItsName) {
  LogCapture log;
  aApplication application;
  {
    // The inner block destroys the server while the application still lives, so that its leaving
    // the application can be checked.
    aGraphServer server(kGameWidth, kGameHeight, false, true, nullptr, 101, false, false);
    EXPECT_EQ(application.getGraphServer(), &server);
    EXPECT_EQ(aGraphServer::getInstance(), &server);
    EXPECT_FALSE(log.contains("aApplication object not created"));
  }
  EXPECT_EQ(application.getGraphServer(), nullptr) << "cleared when the server goes";
  EXPECT_EQ(aGraphServer::getInstance(), nullptr);
}

// The game position an input server reads for a pointer at a client point.
class PointerReader {
public:
  // update() has to run between placing the cursor and reading it, as it takes the position over
  // from the source.
  std::pair<int, int> operator()(int clientX, int clientY) {
    m_source.placeCursor(clientX, clientY);
    m_input.update();
    std::pair<int, int> game;
    m_input.getMousePos(game.first, game.second);
    return game;
  }

private:
  // Declared before m_input, which is given its address: members are made in this order and
  // destroyed in reverse.
  platform::ManualInputSource m_source;
  aInputServer m_input{&m_source};
};

// Full screen covers the display in its own mode (the headless display is 1024 x 768); a
// 64 x 32 game shows in its middle band, and the pointer maps through that band. The same
// holds for a window the desktop resized, and going back to a window gives the game size.
TEST(GfxApplication, ThePointerMapsThroughThePictureInFullScreenAndResizedWindows) {
  LogCapture log;
  aApplication application;
  aGraphServer server(64, 32, true, true, "pointer", 0, false, false);
  ASSERT_EQ(server.getErrorCode(), 0u);
  PointerReader readAt;
  ASSERT_EQ(server.getClientWidth(), 1024);
  ASSERT_EQ(server.getClientHeight(), 768);
  EXPECT_TRUE(log.contains("aGraphServer. Fullscreen in the desktop mode 1024x768, the game scaled to fit"));
  // The scale is 1024 / 64 = 16, so the picture is 512 high with bars of (768 - 512) / 2 = 128.
  // Then (384 - 128) / 16 = 16, while y 127 gives -1 / 16, rounded down to -1; cutting towards 0
  // would put the bar inside the game.
  EXPECT_EQ(readAt(512, 384), std::make_pair(32, 16)) << "the centre of the screen is the game's";
  EXPECT_EQ(readAt(512, 127), std::make_pair(32, -1)) << "the bar above the picture is outside";
  EXPECT_EQ(readAt(1023, 639), std::make_pair(63, 31));
  ASSERT_TRUE(server.beginScene());
  server.endScene();
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(server.getDevice()->readTarget(pixels));
  EXPECT_EQ(pixels.size(), 64u * 32u) << "the picture stays the game size";

  server.setFullscreen(false);
  EXPECT_EQ(server.getClientWidth(), 64);
  EXPECT_EQ(server.getClientHeight(), 32);
  EXPECT_EQ(readAt(32, 16), std::make_pair(32, 16));

  // The desktop gives the window another size: a picture of 100 x 50 at (50, 0).
  platform::WindowPlacement resized;
  // The smaller of 200 / 64 and 50 / 32 decides: 1.5625, which gives 100 x 50 and 50 free on each
  // side. So (100 - 50) / 1.5625 = 32, and x 49 falls just outside at -1.
  resized.client = {0, 0, 200, 50};
  server.getDevice()->place(resized);
  EXPECT_EQ(server.getClientWidth(), 200);
  EXPECT_EQ(readAt(100, 25), std::make_pair(32, 16));
  EXPECT_EQ(readAt(49, 25), std::make_pair(-1, 16));

  server.setFullscreen(true);
  EXPECT_EQ(server.getClientWidth(), 1024);
  EXPECT_EQ(readAt(512, 384), std::make_pair(32, 16));
}

// The picture is placed in the surface the renderer really draws to, which the desktop may
// size apart from the window (its own units, a full-screen request it did not grant): the
// pointer maps through the picture's place in that surface, carried into the window's units.
TEST(GfxApplication, ThePictureIsPlacedFromTheRenderersRealOutput) {
  LogCapture log;
  aApplication application;
  // Shown frames, so that the frame below is copied into the bars of the surface.
  platform::RenderDevice::showHeadlessFrames(true);
  aGraphServer server(64, 32, true, true, "output", 0, false, false);
  // The switch is static and matters when a device is made, so it is set back at once to leave
  // other tests alone.
  platform::RenderDevice::showHeadlessFrames(false);
  ASSERT_EQ(server.getErrorCode(), 0u);
  PointerReader readAt;
  int width = 0, height = 0;
  server.getDevice()->outputSize(width, height);
  EXPECT_EQ(std::make_pair(width, height), std::make_pair(1024, 768)) << "the window's surface, not the game's";

  // A 64 x 32 window whose surface is 128 x 128 pixels: the picture is 128 x 64 at (0, 32)
  // there, so (0, 8) and 64 x 16 in the window's units.
  server.setFullscreen(false);
  ASSERT_EQ(server.getClientWidth(), 64);
  // The scale is 2, from 128 / 64. Back in window units x is halved (64 / 128) and y quartered (32
  // / 128), so 64 high at 32 becomes 16 high at 8. For the pointer, y 7 gives (7 - 8) * 32 / 16 =
  // -2 and y 23 gives 30.
  server.getDevice()->simulateOutputSize(128, 128);
  const platform::ScreenArea viewport = server.getGameViewport();
  EXPECT_EQ(std::vector<int>({viewport.x, viewport.y, viewport.width, viewport.height}),
            std::vector<int>({0, 8, 64, 16}));
  EXPECT_EQ(readAt(32, 16), std::make_pair(32, 16)) << "the middle of the picture";
  EXPECT_EQ(readAt(32, 7), std::make_pair(32, -2)) << "the bar above the picture is outside";
  EXPECT_EQ(readAt(63, 23), std::make_pair(63, 30));
  ASSERT_TRUE(server.beginScene());
  server.endScene();

  server.getDevice()->simulateOutputSize(0, 0);
  EXPECT_EQ(readAt(32, 7), std::make_pair(32, 7)) << "a surface the size of the window";
}

TEST(GfxApplication, WithoutAnApplicationTheServerLogsAndStillWorks) {
  LogCapture log;
  aGraphServer server(kGameWidth, kGameHeight, false, true, nullptr, 0, false, false);
  EXPECT_TRUE(log.contains("aGraphServer. Error, aApplication object not created!"));
  // A missing application is logged but not counted as a failure to start.
  EXPECT_EQ(server.getErrorCode(), 0u);
  EXPECT_TRUE(server.beginScene());
  server.endScene();
}

} // namespace
} // namespace test
