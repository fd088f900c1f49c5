#pragma once
// A graphics server on the offscreen renderer with a small game size, and pixel helpers.
#include "gfx/aGraphServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace test {

constexpr int kGameWidth = 64;
constexpr int kGameHeight = 48;

// True when the red, green and blue channels differ by at most one unit each (the
// target's alpha is not part of the picture).
inline bool nearRgb(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > 1)
      return false;
  }
  return true;
}

class GfxTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = std::make_unique<aGraphServer>(kGameWidth, kGameHeight, false, true, "gfx test", 0, false, false);
    ASSERT_EQ(server->getErrorCode(), 0u);
  }
  void TearDown() override { server.reset(); }

  platform::RenderDevice& device() { return *server->getDevice(); }
  aSpriteBatch& sprite() { return *server->getSprite(); }

  std::unique_ptr<platform::Texture> solidTexture(int width, int height, std::uint32_t argb) {
    auto texture = device().createTexture(width, height);
    std::fill(texture->pixels(), texture->pixels() + width * height, argb);
    texture->upload();
    return texture;
  }

  // Draws the texture at one-to-one scale with its top-left corner at (x, y).
  void drawAt(platform::Texture& texture, float x, float y, std::uint32_t argb) {
    sprite().draw(&texture, aRect(0, 0, texture.width(), texture.height()), 1.f, 1.f, 0.f, 0.f, 0.f, x, y, argb);
  }

  // A plain rectangle through the sprite batch (no texture).
  void fillRect(float x, float y, float width, float height, std::uint32_t argb) {
    platform::Vertex v[4];
    const float xs[4] = {x, x + width, x + width, x}, ys[4] = {y, y, y + height, y + height};
    for (int i = 0; i < 4; ++i) {
      v[i].x = xs[i];
      v[i].y = ys[i];
      v[i].a = static_cast<std::uint8_t>(argb >> 24);
      v[i].r = static_cast<std::uint8_t>(argb >> 16);
      v[i].g = static_cast<std::uint8_t>(argb >> 8);
      v[i].b = static_cast<std::uint8_t>(argb);
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    sprite().drawTriangles(nullptr, v, 4, indices, 6);
  }

  // Fills the target with one opaque colour and opens a frame.
  void beginWith(std::uint32_t background) {
    server->setClearColor(background);
    ASSERT_TRUE(server->beginScene());
  }

  std::vector<std::uint32_t> readTarget() {
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(device().readTarget(pixels));
    return pixels;
  }
  std::uint32_t pixelAt(int x, int y) { return readTarget()[static_cast<std::size_t>(y) * kGameWidth + x]; }

  LogCapture log;
  std::unique_ptr<aGraphServer> server;
};

} // namespace test
