/*
 * Checks how a style cuts its image into nine parts, how it reads edge and fill types from script
 * words, and which pixels it paints. A test registers an image through the fixture, builds a style
 * from key and value pairs that name the image, and then asks for parts and types or draws the
 * style. In the drawing tests the order is fixed: beginWith fills the target, Draw paints over it,
 * and endScene comes before the pixels are read back. The image must exist before the style that
 * names it is made.
 */
#include "gui/Style.h"

#include "GuiImageFixture.h"

#include <gtest/gtest.h>

namespace {

using GUI::Style;
using test::nearRgb;

class StyleTest : public test::GuiImageTest {};

// A 30 x 30 picture of nine 10 x 10 cells. The top cell and the interior cell are split
// into a left half and a right half of different colours, so stretching and tiling show.
constexpr std::uint32_t kBackground = 0xFF000000;
// The top byte is alpha, FF in each of these, and no two colours are equal, so a part drawn in the
// wrong place shows as a wrong colour. The bare names here are colours, while Style::kTopLeft and
// its like name parts of a style.
constexpr std::uint32_t kTopLeft = 0xFFFF0000, kTopRight = 0xFF00FF00, kBottomLeft = 0xFF0000FF,
                        kBottomRight = 0xFFFFFF00, kLeft = 0xFF00FFFF, kRight = 0xFFFF00FF, kBottom = 0xFF808080,
                        kTopA = 0xFF804000, kTopB = 0xFF004080, kInnerA = 0xFFFFFFFF, kInnerB = 0xFF408040;

// Integer division picks the cell and the remainder picks the half. At (17, 3) the column is 1,
// the row is 0 and 17 % 10 = 7, which gives kTopB. Both coordinates must stay within 0 to 29, as
// 30 would index past the table.
std::uint32_t ninePatch(int x, int y) {
  const int column = x / 10, row = y / 10;
  const bool leftHalf = x % 10 < 5;
  const std::uint32_t cells[3][3] = {{kTopLeft, leftHalf ? kTopA : kTopB, kTopRight},
                                     {kLeft, leftHalf ? kInnerA : kInnerB, kRight},
                                     {kBottomLeft, kBottom, kBottomRight}};
  return cells[row][column];
}

// For the odd image 31 / 3 = 10, so both images give the same nine cells, and column 30 and row 30
// of the larger one belong to no part.
TEST_F(StyleTest, AutoSliceCutsAThreeByThreeGridAndLeavesTheOddPixelsUnused) {
  solidImage("even", 30, 30, 0xFFFFFFFF);
  solidImage("odd", 31, 31, 0xFFFFFFFF);
  for (const char* image : {"even", "odd"}) {
    const Style* style = makeStyle(image, {{"Image", image}, {"AutoSlice", "all"}});
    EXPECT_EQ(style->GetPart(Style::kTopLeft), aRect(0, 0, 10, 10)) << image;
    EXPECT_EQ(style->GetPart(Style::kTop), aRect(10, 0, 10, 10)) << image;
    EXPECT_EQ(style->GetPart(Style::kTopRight), aRect(20, 0, 10, 10)) << image;
    EXPECT_EQ(style->GetPart(Style::kLeft), aRect(0, 10, 10, 10)) << image;
    EXPECT_EQ(style->GetPart(Style::kInterior), aRect(10, 10, 10, 10)) << image;
    EXPECT_EQ(style->GetPart(Style::kRight), aRect(20, 10, 10, 10)) << image;
    EXPECT_EQ(style->GetPart(Style::kBottomLeft), aRect(0, 20, 10, 10)) << image;
    EXPECT_EQ(style->GetPart(Style::kBottom), aRect(10, 20, 10, 10)) << image;
    EXPECT_EQ(style->GetPart(Style::kBottomRight), aRect(20, 20, 10, 10)) << image;
    // The minimum size is the room two corners need side by side: 10 + 10 = 20.
    EXPECT_EQ(style->GetMinWidth(), 20);
    EXPECT_EQ(style->GetMinHeight(), 20);
  }
  // An explicit area: the grid starts at its corner.
  const Style* area = makeStyle("area", {{"Image", "odd"}, {"AutoSlice", "3 4 9 7"}});
  // The area is 9 x 7 at (3, 4), so a cell is 9 / 3 = 3 wide and 7 / 3 = 2 high. The last cell
  // starts at 3 + 2 * 3 = 9 and 4 + 2 * 2 = 8, and one pixel row is left over.
  EXPECT_EQ(area->GetPart(Style::kBottomRight), aRect(9, 8, 3, 2));
  // "all" without an image slices nothing.
  const Style* none = makeStyle("none", {{"AutoSlice", "ALL"}});
  EXPECT_EQ(none->GetPart(Style::kInterior), aRect());
}

TEST_F(StyleTest, TypesAreReadFromTheirWordsAndUnknownWordsAreLoggedAndKeepTheType) {
  solidImage("img", 30, 30, 0xFFFFFFFF);
  // The capitals differ from the spellings used further down, so this also pins that case does not
  // matter in type words.
  const Style* global = makeStyle("global", {{"Image", "img"}, {"EdgeGlobal", "Stretch"}, {"FillType", "TILE"}});
  for (auto edge : {Style::kEdgeLeft, Style::kEdgeTop, Style::kEdgeRight, Style::kEdgeBottom})
    EXPECT_EQ(global->GetEdgeType(edge), Style::kFillStretch);
  EXPECT_EQ(global->GetFillType(), Style::kFillTile);

  // Emptied so that messages from the style above cannot satisfy the checks below.
  log.clear();
  const Style* single = makeStyle("single", {{"Image", "img"},
                                             {"EdgeTop", "tile"},
                                             {"EdgeLeft", "wavy"},
                                             {"FillType", "stretch"},
                                             {"Top", "10 0 10 10"},
                                             {"Left", "0 10 10 10"},
                                             {"Interior", "10 10 10 10"}});
  EXPECT_EQ(single->GetEdgeType(Style::kEdgeTop), Style::kFillTile);
  EXPECT_EQ(single->GetEdgeType(Style::kEdgeLeft), Style::kFillNone);
  EXPECT_TRUE(log.contains("Style::MakeFromScript - invalid NAME = 'wavy'"));
  // Unset edges are read too, as empty words.
  EXPECT_TRUE(log.contains("Style::MakeFromScript - invalid NAME = ''"));
  // Parts of edges of type none are not read; the interior is, as the fill is not none.
  EXPECT_EQ(single->GetPart(Style::kTop), aRect(10, 0, 10, 10));
  // A rectangle was given for Left, but the refused word 'wavy' left that edge at type none, so
  // the part stays empty.
  EXPECT_EQ(single->GetPart(Style::kLeft), aRect());
  EXPECT_EQ(single->GetPart(Style::kInterior), aRect(10, 10, 10, 10));

  log.clear();
  const Style* bad = makeStyle("bad", {{"Image", "img"}, {"EdgeGlobal", "x"}, {"FillType", "y"}});
  // EdgeGlobal reports its bad word under another label than a single edge does, EdgeType instead
  // of NAME.
  EXPECT_TRUE(log.contains("Style::MakeFromScript - invalid EdgeType = 'x'"));
  EXPECT_TRUE(log.contains("Style::MakeFromScript - invalid FillType = 'y'"));
  EXPECT_EQ(bad->GetFillType(), Style::kFillNone);
}

TEST_F(StyleTest, StretchedEdgesTiledInteriorAndUnscaledCornersLandOnTheirPixels) {
  makeImage("patch", 30, 30, ninePatch);
  const Style* style =
      makeStyle("frame", {{"Image", "patch"}, {"AutoSlice", "all"}, {"EdgeGlobal", "stretch"}, {"FillType", "tile"}});
  beginWith(kBackground);
  // 50 x 40 at (4, 4): corners 10 x 10, edges 30 long across and 20 down, interior 30 x 20.
  style->Draw(aRect(4, 4, 50, 40), 0xFFFFFFFF);
  server->endScene();
  const std::vector<std::uint32_t> target = readTarget();
  // Pixels are stored row by row, kGameWidth to a row. The cast comes before the multiplication,
  // so the index is computed in std::size_t.
  auto at = [&target](int x, int y) { return target[static_cast<std::size_t>(y) * test::kGameWidth + x]; };
  struct Probe {
    int x, y;
    std::uint32_t expected;
    const char* what;
  };
  // The rectangle covers x 4 to 53 and y 4 to 43, so the top edge runs from x 14 to 43 and changes
  // colour at 29. Interior tiles start at x 14, 24 and 34. Pixel 21 is 7 into the first tile and
  // shows kInnerB, whereas a stretched interior would still show kInnerA there, so this probe
  // tells tiling from stretching.
  const Probe probes[] = {
      {8, 8, kTopLeft, "top-left corner"},
      {49, 8, kTopRight, "top-right corner"},
      {8, 39, kBottomLeft, "bottom-left corner"},
      {49, 39, kBottomRight, "bottom-right corner"},
      {18, 8, kTopA, "top edge, stretched: its left half covers 15 pixels"},
      {37, 8, kTopB, "top edge, stretched: its right half"},
      {28, 39, kBottom, "bottom edge"},
      {8, 24, kLeft, "left edge"},
      {49, 24, kRight, "right edge"},
      {16, 24, kInnerA, "interior, first tile"},
      {21, 24, kInnerB, "interior, first tile's right half"},
      {35, 24, kInnerA, "interior, tiled again from the part's left edge"},
      {2, 2, kBackground, "outside"},
      {56, 46, kBackground, "outside"},
  };
  for (const Probe& probe : probes)
    EXPECT_TRUE(nearRgb(at(probe.x, probe.y), probe.expected))
        << probe.what << std::hex << ": " << at(probe.x, probe.y);
}

TEST_F(StyleTest, ARectangleSmallerThanTheCornersDrawsOverlappingCornersOnly) {
  makeImage("patch", 30, 30, ninePatch);
  const Style* style =
      makeStyle("frame", {{"Image", "patch"}, {"AutoSlice", "all"}, {"EdgeGlobal", "stretch"}, {"FillType", "tile"}});
  beginWith(kBackground);
  // Two 10-pixel corners need 20 but only 16 are there, so no room remains for edges or interior.
  // The left corners cover x 4 to 13 and the right ones 10 to 19, and the same holds downwards.
  style->Draw(aRect(4, 4, 16, 16), 0xFFFFFFFF);
  // A colour without alpha draws nothing.
  style->Draw(aRect(30, 4, 20, 20), 0x00FFFFFF);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(5, 5), kTopLeft));
  // The bottom-right corner is drawn last, over the others, from (10, 10).
  EXPECT_TRUE(nearRgb(pixelAt(12, 12), kBottomRight));
  // These two pixels each lie in one corner only, unlike (12, 12), which all four cover.
  EXPECT_TRUE(nearRgb(pixelAt(18, 5), kTopRight));
  EXPECT_TRUE(nearRgb(pixelAt(5, 18), kBottomLeft));
  // This pixel is inside the second rectangle, so the background showing here proves that the draw
  // without alpha left no trace.
  EXPECT_TRUE(nearRgb(pixelAt(35, 10), kBackground));
}

TEST_F(StyleTest, ATinyTiledPartOverAHugeRectangleDrawsOnlyTheVisibleTiles) {
  makeImage("patch", 30, 30, ninePatch);
  // A one-pixel interior tiled over 65535 x 65535 pixels: billions of tiles, of which
  // only the screen's few thousand can show.
  const Style* style = makeStyle(
      "tiny", {{"Image", "patch"}, {"FillType", "tile"}, {"Interior", "12 12 1 1"}, {"TopLeft", "0 0 10 10"}});
  beginWith(kBackground);
  // The rectangle runs from -30000 to 35534 in both directions, so the first visible tile is far
  // from the first tile. The tile loop has to be limited to the screen before it starts, or the
  // test would not end in reasonable time.
  style->Draw(aRect(-30000, -30000, 65535, 65535), 0xFFFFFFFF);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(0, 0), kInnerA));
  EXPECT_TRUE(nearRgb(pixelAt(63, 47), kInnerA));
}

} // namespace
