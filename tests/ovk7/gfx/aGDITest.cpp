/*
 * Checks shape drawing and image tiling from two sides: the vertices and primitive counts that
 * aGDI keeps after a draw, and the pixels read back from the render target. Pixel checks run
 * through drawn(), which opens a frame, sets the ink, runs the given draw, ends the scene and
 * reduces the picture to the box and number of ink pixels. Tiling checks need no renderer; they
 * collect the tiles handed to a callback and compare them as rows of floats. One aGDI object
 * serves a whole test, so its vertices, colour and current point can still be read after a draw
 * returns.
 */
#include "gfx/aGDI.h"

#include "ImageFixture.h"
#include "PixelBox.h"
#include "gfx/a_drawImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace test {
namespace {

constexpr std::uint32_t kBackground = 0xFF000000;
// A white picture tinted with this comes out as exactly this colour (255 * c / 255 = c), so
// findColour can count tinted pixels as well as drawn shapes.
constexpr std::uint32_t kInk = 0xFFFF8000;

class GDITest : public ImageTest {
protected:
  // Draws with a fresh aGDI in kInk on black and returns where the ink landed.
  template <class Draw> PixelBox drawn(Draw draw) {
    beginWith(kBackground);
    gdi.setColor(kInk);
    draw(gdi);
    server->endScene();
    return findColour(readTarget(), kInk);
  }
  aGDI gdi;
};

TEST_F(GDITest, RectangleOutlineLiesInsideTheAreaAFilledOneCovers) {
  // Outline corners at x + w - 1 and y + h - 1; the filled strip reaches x + w and y + h.
  gdi.drawRect(aRect(10, 5, 8, 6), false);
  EXPECT_EQ(gdi.getLastPrimitive(), aGDI::Primitive::LineStrip);
  EXPECT_EQ(gdi.getLastPrimitiveCount(), 4);
  const float outline[5][2] = {{10, 5}, {17, 5}, {17, 10}, {10, 10}, {10, 5}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(gdi.getVertices()[i].x, outline[i][0]) << i;
    EXPECT_FLOAT_EQ(gdi.getVertices()[i].y, outline[i][1]) << i;
  }
  gdi.drawRect(10, 5, 8, 6, true);
  EXPECT_EQ(gdi.getLastPrimitive(), aGDI::Primitive::TriangleStrip);
  EXPECT_EQ(gdi.getLastPrimitiveCount(), 2);
  // Vertex 3 is the far corner, 10 + 8 and 5 + 6. A fill leaves out the pixels on its right and
  // bottom edge, so the last ones lit are still 17 and 10.
  EXPECT_FLOAT_EQ(gdi.getVertices()[3].x, 18.f);
  EXPECT_FLOAT_EQ(gdi.getVertices()[3].y, 11.f);

  // On screen both cover the same 8 x 6 pixels: the outline as a closed border.
  const PixelBox border = drawn([](aGDI& g) { g.drawRect(aRect(10, 5, 8, 6), false); });
  // The box holds left, top, right, bottom and the pixel count. Two full rows of 8 plus two
  // columns of the 4 rows between them give 24, so corners count once.
  EXPECT_EQ(border, (PixelBox{10, 5, 17, 10, 2 * 8 + 2 * 4}));
  const PixelBox filled = drawn([](aGDI& g) { g.drawRect(aRect(10, 5, 8, 6), true); });
  EXPECT_EQ(filled, (PixelBox{10, 5, 17, 10, 8 * 6}));
}

TEST_F(GDITest, LinesLightTheirFirstPixelAndNotTheirLastAndLeaveTheCurrentPoint) {
  struct LineCase {
    float x1, y1, x2, y2;
    PixelBox box;
  };
  // The dropped pixel is at the end of the line, not at a fixed side: 4 to 12 lights 4..11, while
  // 12 to 4 lights 12..5. The box 64, 48, -1, -1 with count 0 means no ink was found, its left and
  // top lying beyond its right and bottom.
  const LineCase cases[] = {
      {4, 3, 12, 3, {4, 3, 11, 3, 8}},   // rightwards
      {12, 3, 4, 3, {5, 3, 12, 3, 8}},   // leftwards
      {7, 2, 7, 9, {7, 2, 7, 8, 7}},     // downwards
      {7, 9, 7, 2, {7, 3, 7, 9, 7}},     // upwards
      {5, 5, 5, 5, {64, 48, -1, -1, 0}}, // no length, no pixel
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(drawn([&](aGDI& g) { g.drawLine(c.x1, c.y1, c.x2, c.y2); }), c.box) << c.x1 << "," << c.y1;
    // The current point moves to the end even when the line has no length and lights nothing.
    EXPECT_FLOAT_EQ(gdi.getCurrentX(), c.x2);
    EXPECT_FLOAT_EQ(gdi.getCurrentY(), c.y2);
  }
  EXPECT_EQ(gdi.getLastPrimitive(), aGDI::Primitive::LineList);
  gdi.setCurrentPoint(1.5f, 2.5f);
  EXPECT_FLOAT_EQ(gdi.getCurrentX(), 1.5f);
}

TEST_F(GDITest, QuadsEllipsesAndRingsUseTheirVertexCounts) {
  struct CountCase {
    const char* name;
    void (*draw)(aGDI&);
    aGDI::Primitive primitive;
    int count;
  };
  // Counts are primitives, not vertices. A strip of n points gives n - 1 lines or n - 2 triangles:
  // 51 outline points make 50 lines, a centre and 50 rim points make a fan of 49 triangles, and
  // the ring's 102 vertices make 100 triangles.
  const CountCase cases[] = {
      {"filled quad", [](aGDI& g) { g.drawQuad(0, 0, 10, 0, 10, 10, 0, 10, true); }, aGDI::Primitive::TriangleStrip, 2},
      {"quad outline", [](aGDI& g) { g.drawQuad(0, 0, 10, 0, 10, 10, 0, 10, false); }, aGDI::Primitive::LineStrip, 4},
      {"ellipse outline", [](aGDI& g) { g.drawEllipse(20, 20, 10, 5, false); }, aGDI::Primitive::LineStrip, 50},
      {"filled ellipse", [](aGDI& g) { g.drawEllipse(20, 20, 10, 5, true); }, aGDI::Primitive::TriangleFan, 49},
      {"ring", [](aGDI& g) { g.drawRing(20, 20, 10, 10, 20, 20, 15, 15); }, aGDI::Primitive::TriangleStrip, 100},
  };
  for (const CountCase& c : cases) {
    c.draw(gdi);
    EXPECT_EQ(gdi.getLastPrimitive(), c.primitive) << c.name;
    EXPECT_EQ(gdi.getLastPrimitiveCount(), c.count) << c.name;
  }

  // The filled quad's strip goes 1, 2, 4, 3.
  gdi.drawQuad(1, 2, 3, 4, 5, 6, 7, 8, true);
  // The corners are given in order round the quad, but a strip forms triangles from each three
  // neighbours. In the order 1, 2, 4, 3 these are 1-2-4 and 2-4-3, which cover it; 1, 2, 3, 4
  // would give two overlapping triangles and leave a part open.
  const float strip[4][2] = {{1, 2}, {3, 4}, {7, 8}, {5, 6}};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ((std::pair{gdi.getVertices()[i].x, gdi.getVertices()[i].y}), (std::pair{strip[i][0], strip[i][1]}));

  // Outline: 50 points from the rightmost, clockwise on screen, closed by the first again.
  gdi.drawEllipse(20, 20, 10, 5, false);
  EXPECT_FLOAT_EQ(gdi.getVertices()[0].x, 30.f);
  // One step is a 50th of a turn: 20 + 5 * 0.1253 is about 20.63, below the centre because y grows
  // downwards.
  EXPECT_NEAR(gdi.getVertices()[1].y, 20.f + 5.f * std::sin(6.2831855f / 50.f), 1e-5);
  EXPECT_FLOAT_EQ(gdi.getVertices()[50].x, gdi.getVertices()[0].x);
  // Filled: the centre, then 49 points a 49th of a turn apart, the first repeated.
  gdi.drawEllipse(20, 20, 10, 5, true);
  EXPECT_FLOAT_EQ(gdi.getVertices()[0].x, 20.f);
  EXPECT_NEAR(gdi.getVertices()[2].y, 20.f + 5.f * std::sin(6.2831855f / 49.f), 1e-5);
  EXPECT_FLOAT_EQ(gdi.getVertices()[50].x, gdi.getVertices()[1].x);
  // Ring: the second ellipse on even vertices, the first on odd ones, the first pair repeated.
  gdi.drawRing(20, 20, 10, 10, 22, 21, 15, 15);
  // The two centres differ, so each vertex tells which ellipse it is from: 22 + 15 = 37 and 20 +
  // 10 = 30. After 50 pairs the closing pair sits at 100 and 101.
  EXPECT_FLOAT_EQ(gdi.getVertices()[0].x, 37.f);
  EXPECT_FLOAT_EQ(gdi.getVertices()[1].x, 30.f);
  EXPECT_FLOAT_EQ(gdi.getVertices()[100].x, 37.f);
  EXPECT_FLOAT_EQ(gdi.getVertices()[101].x, 30.f);
  for (int i = 0; i < 102; ++i)
    EXPECT_EQ(gdi.getVertices()[i].diffuse, gdi.getColor());
}

TEST_F(GDITest, FilledShapesPaintTheirAreaAndRingsLeaveTheirMiddle) {
  const PixelBox disc = drawn([](aGDI& g) { g.drawEllipse(30, 24, 10, 6, true); });
  // Centre 30 and radius 10 span 20 up to 40, whose last pixel is 39. One pixel of slack allows
  // for the straight sides of the 49-point rim, which run inside the true ellipse.
  EXPECT_NEAR(disc.left, 20, 1);
  EXPECT_NEAR(disc.right, 39, 1);
  EXPECT_NEAR(disc.top, 18, 1);
  EXPECT_NEAR(disc.bottom, 29, 1);
  EXPECT_TRUE(nearRgb(pixelAt(30, 24), kInk));

  drawn([](aGDI& g) { g.drawRing(30, 24, 8, 8, 30, 24, 14, 14); });
  EXPECT_TRUE(nearRgb(pixelAt(30, 24), kBackground)) << "the middle of a ring stays empty";
  EXPECT_TRUE(nearRgb(pixelAt(30 + 11, 24), kInk)) << "the band between the ellipses is filled";
  EXPECT_TRUE(nearRgb(pixelAt(30, 24 - 11), kInk));
}

// ---- image helpers -------------------------------------------------------------------------

std::vector<aTile> tilesOf(const aRect& source, const aRect& destination) {
  std::vector<aTile> tiles;
  forEachTile(source, destination, [&](const aTile& tile) { tiles.push_back(tile); });
  return tiles;
}

std::vector<aTile> scrolledTilesOf(const aRect& source, const aRect& destination, float offsetY, float offsetX,
                                   bool overlap) {
  std::vector<aTile> tiles;
  forEachScrolledTile(source, destination, offsetY, offsetX, overlap, [&](const aTile& tile) {
    if (tiles.size() < 10000) // a stuck loop shows as a failure, not a hang
      tiles.push_back(tile);
  });
  return tiles;
}

// x, y, source x, y, width, height of each tile.
using TileRow = std::array<float, 6>;
// Flattened to floats so that whole lists compare with ==. Exact comparison works because the
// offsets used are binary fractions such as 2.5 and 3.25.
std::vector<TileRow> rowsOf(const std::vector<aTile>& tiles) {
  std::vector<TileRow> rows;
  for (const aTile& t : tiles)
    rows.push_back({t.position.x, t.position.y, static_cast<float>(t.source.x), static_cast<float>(t.source.y),
                    static_cast<float>(t.source.width), static_cast<float>(t.source.height)});
  return rows;
}

TEST(TilingTest, TilesStartAtTheSourceCornerAndTheLastColumnAndRowAreCut) {
  EXPECT_EQ(rowsOf(tilesOf(aRect(0, 0, 64, 64), aRect(0, 0, 100, 50))),
            (std::vector<TileRow>{{0, 0, 0, 0, 64, 50}, {64, 0, 0, 0, 36, 50}}));
  EXPECT_EQ(rowsOf(tilesOf(aRect(8, 4, 10, 6), aRect(5, 7, 25, 14))), (std::vector<TileRow>{{5, 7, 8, 4, 10, 6},
                                                                                            {15, 7, 8, 4, 10, 6},
                                                                                            {25, 7, 8, 4, 5, 6},
                                                                                            {5, 13, 8, 4, 10, 6},
                                                                                            {15, 13, 8, 4, 10, 6},
                                                                                            {25, 13, 8, 4, 5, 6},
                                                                                            {5, 19, 8, 4, 10, 2},
                                                                                            {15, 19, 8, 4, 10, 2},
                                                                                            {25, 19, 8, 4, 5, 2}}));
  EXPECT_TRUE(tilesOf(aRect(0, 0, 10, 10), aRect(0, 0, 0, 20)).empty());
}

TEST(TilingTest, ScrolledTilesWithoutOffsetMatchPlainTilesButLeaveTheFirstUncut) {
  const aRect source(0, 0, 64, 64);
  // The destination is 50 high, so the first row is also the last; the scrolled tiles keep the
  // full 64 there while their widths are still cut, the second to 36.
  std::vector<TileRow> plain = rowsOf(tilesOf(source, aRect(0, 0, 100, 50)));
  plain[0][5] = 64; // the first row is not cut to the destination
  plain[1][5] = 64;
  EXPECT_EQ(rowsOf(scrolledTilesOf(source, aRect(0, 0, 100, 50), 0.f, 0.f, false)), plain);
}

// The whole part of an offset is cut from the first tile's source, and the fraction moves its
// position: 3.25 gives source x 3, width 10 - 3 = 7 and x -0.25. The next tile starts at -0.25 + 7
// = 6.75 with source x 0. The last width rounds up, as 20 - 16.75 = 3.25 becomes 4.
TEST(TilingTest, ScrolledTilesShiftTheFirstRowAndColumnAndCanOverlap) {
  // Offsets 2.5 down and 3.25 right over a 10 x 8 source.
  EXPECT_EQ(rowsOf(scrolledTilesOf(aRect(0, 0, 10, 8), aRect(0, 0, 20, 12), 2.5f, 3.25f, false)),
            (std::vector<TileRow>{{-0.25f, -0.5f, 3, 2, 7, 6},
                                  {6.75f, -0.5f, 0, 2, 10, 6},
                                  {16.75f, -0.5f, 0, 2, 4, 6},
                                  {-0.25f, 5.5f, 3, 0, 7, 7},
                                  {6.75f, 5.5f, 0, 0, 10, 7},
                                  {16.75f, 5.5f, 0, 0, 4, 7}}));
  // With overlap each tile starts one pixel before the previous one ends.
  EXPECT_EQ(rowsOf(scrolledTilesOf(aRect(0, 0, 10, 8), aRect(0, 0, 20, 8), 0.f, 0.f, true)),
            (std::vector<TileRow>{{0, 0, 0, 0, 10, 8}, {9, 0, 0, 0, 10, 8}, {18, 0, 0, 0, 2, 8}}));
}

TEST(TilingTest, StepsThatCannotMoveOnDrawNothingInsteadOfLoopingForever) {
  struct StuckCase {
    const char* name;
    aRect source;
    float offsetY, offsetX;
    bool overlap;
  };
  // The step to the next tile is the size less the whole offset, less one with overlap. It is 8 -
  // 8 = 0, 1 - 1 = 0 and 8 - 7 - 1 = 0 in three of the rows, and negative for 9.5 over 8.
  const StuckCase cases[] = {
      {"source of no width", aRect(0, 0, 0, 8), 0, 0, false},
      {"source of no height", aRect(0, 0, 8, 0), 0, 0, false},
      {"horizontal offset as wide as the tile", aRect(0, 0, 8, 8), 0, 8, false},
      {"vertical offset beyond the tile", aRect(0, 0, 8, 8), 9.5f, 0, false},
      {"one-pixel source with overlap", aRect(0, 0, 1, 8), 0, 0, true},
      {"one pixel left after the offset, with overlap", aRect(0, 0, 8, 8), 7, 0, true},
  };
  for (const StuckCase& c : cases)
    EXPECT_TRUE(scrolledTilesOf(c.source, aRect(0, 0, 40, 30), c.offsetY, c.offsetX, c.overlap).empty()) << c.name;
  EXPECT_TRUE(tilesOf(aRect(0, 0, 0, 8), aRect(0, 0, 40, 30)).empty());
  EXPECT_TRUE(tilesOf(aRect(0, 0, 8, 0), aRect(0, 0, 40, 30)).empty());
  // A destination ending left of the origin: the clipped width would come to nothing.
  const std::vector<aTile> tiles = scrolledTilesOf(aRect(0, 0, 4, 4), aRect(-10, 0, 5, 4), 0, 0.5f, true);
  EXPECT_LT(tiles.size(), 10u);
}

TEST_F(GDITest, TiledImagesCoverTheDestinationAndInvisibleColoursDrawNothing) {
  aImage white(6, 4);
  aImage::LockInfo info;
  ASSERT_TRUE(white.lock(info, nullptr, false));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      info.SetColorAt(x, y, 0xFFFFFFFF);
  white.unlock();

  const PixelBox tiled = drawn([&](aGDI&) {
    // Three draws share one frame: a pixel from the invisible colour or the missing image would
    // widen the box checked below.
    drawImageTiled(&white, aRect(0, 0, 6, 4), aRect(3, 2, 17, 9), kInk);
    drawImageTiled(&white, aRect(0, 0, 6, 4), aRect(30, 30, 10, 10), 0x00FF8000);
    drawImageTiled(nullptr, aRect(0, 0, 6, 4), aRect(30, 30, 10, 10), kInk);
  });
  EXPECT_EQ(tiled, (PixelBox{3, 2, 19, 10, 17 * 9}));

  const PixelBox stretched =
      drawn([&](aGDI&) { drawImageStretched(&white, aRect(0, 0, 6, 4), aRect(10, 10, 24, 8), kInk, 0.f, nullptr); });
  EXPECT_EQ(stretched, (PixelBox{10, 10, 33, 17, 24 * 8}));

  aSprite sprite;
  sprite.addFrame(1, &white, aRect(0, 0, 3, 2));
  const PixelBox spriteBox = drawn([&](aGDI&) {
    drawSpriteStretched(&sprite, aRect(40, 4, 12, 10), kInk, 0.f, nullptr);
    drawSpriteStretched(nullptr, aRect(0, 0, 12, 10), kInk, 0.f, nullptr);
  });
  EXPECT_EQ(spriteBox, (PixelBox{40, 4, 51, 13, 12 * 10}));
}

TEST_F(GDITest, RebindImageKeepsAHeldHandleAndReplacesAnother) {
  aImage first(4, 3), second(7, 5);
  aImage* slot = nullptr;
  aRect rect(9, 9, 9, 9);
  rebindImage(&first, nullptr, &slot, &rect);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->getData(), first.getData()); // a new handle sharing the picture
  EXPECT_EQ(rect, aRect(0, 0, 4, 3));

  aImage* held = slot;
  const aRect part(1, 1, 2, 2);
  // The image passed in is the one the slot holds, so it must not be released before it is bound.
  rebindImage(held, &part, &slot, &rect);
  EXPECT_EQ(slot, held) << "the handle already in the slot is kept";
  EXPECT_EQ(rect, part);

  rebindImage(&second, nullptr, &slot, &rect);
  EXPECT_EQ(slot->getData(), second.getData());
  EXPECT_EQ(rect, aRect(0, 0, 7, 5));

  rect = aRect(5, 5, 5, 5);
  rebindImage(nullptr, nullptr, &slot, &rect);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(rect, aRect(0, 0, 5, 5)) << "without an image only x and y are reset";
  rebindImage(&first, nullptr, nullptr, &rect); // no slot: nothing happens
  EXPECT_EQ(rect, aRect(0, 0, 5, 5));
}

} // namespace
} // namespace test
