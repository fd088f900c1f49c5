/*
 * Draws a shape widget over a black frame and reads pixels back to check where outline and fill
 * land. Properties go in through one helper and a frame is drawn through another, and the tests
 * refill the same shape, relying on properties that are not named again to keep their values. For
 * the ellipse the vertices left in the shared aGDI are measured too, since single pixels are too
 * coarse to give the ring's radii.
 */
#include "gui/Shape.h"

#include "GuiImageFixture.h"
#include "gfx/aGDI.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GUI::Shape;
using test::nearRgb;

constexpr std::uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

class ShapeTest : public test::GuiImageTest {
protected:
  void fill(Shape& shape, const test::Properties& properties) {
    shape.BeginFillProperties();
    for (const auto& [property, value] : properties)
      shape.Set(property, value);
    shape.EndFillProperties();
  }
  void drawFrame(Shape& shape) {
    beginWith(kBlack);
    shape.Draw();
    server->endScene();
  }
};

TEST_F(ShapeTest, RectangleFillsInsideItsOutline) {
  Shape shape("box");
  fill(shape, {{"AreaRect", "4 4 20 16"}, {"PenWidth", "2"}, {"PenColor", "FFFF0000"}, {"FillColor", "FF00FF00"}});
  drawFrame(shape);
  struct Probe {
    int x, y;
    std::uint32_t expected;
  };
  // The area spans x 4 to 23 and y 4 to 19. A pen of 2 takes two pixels inwards on each side, so
  // the fill starts at 6, 6 and ends at 21, 17.
  const Probe probes[] = {
      {4, 4, kRed},   {5, 10, kRed},    {22, 10, kRed},   {23, 18, kRed}, {10, 19, kRed}, // the four sides
      {6, 6, kGreen}, {21, 17, kGreen},                                                   // just inside
      {3, 3, kBlack}, {24, 10, kBlack}, {10, 20, kBlack},                                 // outside
  };
  for (const Probe& probe : probes)
    EXPECT_TRUE(nearRgb(pixelAt(probe.x, probe.y), probe.expected)) << probe.x << ", " << probe.y;

  // A fully transparent fill leaves the inside alone; the widget's alpha changes nothing.
  shape.SetAlpha(0.f);
  fill(shape, {{"FillColor", "0000FF00"}});
  drawFrame(shape);
  EXPECT_TRUE(nearRgb(pixelAt(12, 12), kBlack));
  EXPECT_TRUE(nearRgb(pixelAt(4, 4), kRed));

  // Pen width 0: no visible outline, the fill reaches the edges.
  fill(shape, {{"FillColor", "FF00FF00"}, {"PenWidth", "0"}});
  drawFrame(shape);
  EXPECT_TRUE(nearRgb(pixelAt(4, 4), kGreen));
  EXPECT_TRUE(nearRgb(pixelAt(23, 19), kGreen));
}

TEST_F(ShapeTest, EllipseFillsWithinARingOfThePenWidth) {
  Shape shape("oval");
  fill(shape, {{"AreaRect", "10 10 40 30"},
               {"ShapeStyle", "ELLIPSE"},
               {"PenWidth", "2"},
               {"PenColor", "FFFF0000"},
               {"FillColor", "FF00FF00"}});
  EXPECT_EQ(shape.GetShapeStyle(), Shape::kEllipse);
  drawFrame(shape);
  EXPECT_TRUE(nearRgb(pixelAt(30, 25), kGreen));
  // The centre is 30, 25 with radii 20 x 15, so the ring on the left covers x 10 and 11 and the
  // fill begins at x 12.
  EXPECT_TRUE(nearRgb(pixelAt(11, 25), kRed));
  EXPECT_TRUE(nearRgb(pixelAt(30, 11), kRed));
  EXPECT_TRUE(nearRgb(pixelAt(14, 25), kGreen));
  EXPECT_TRUE(nearRgb(pixelAt(11, 11), kBlack)) << "the corner lies outside the ellipse";

  // 100 x 50 with pen 2: the ring runs between radii 48 x 23 and 50 x 25.
  fill(shape, {{"AreaRect", "0 0 100 50"}});
  drawFrame(shape);
  // The ring is drawn after the fill, so its vertices are the ones still held here.
  const aGDI& gdi = Shape::SharedGDI();
  ASSERT_EQ(gdi.getLastPrimitive(), aGDI::Primitive::TriangleStrip);
  float outerX = 0, outerY = 0, innerX = 0, innerY = 0;
  // The strip alternates outer and inner points, even indices on the outer edge; the largest
  // distance from the centre 50, 25 along each axis is that edge's radius.
  for (int i = 0; i < 2 * aGDI::kSegments; i += 2) {
    outerX = std::max(outerX, std::abs(gdi.getVertices()[i].x - 50.f));
    outerY = std::max(outerY, std::abs(gdi.getVertices()[i].y - 25.f));
    innerX = std::max(innerX, std::abs(gdi.getVertices()[i + 1].x - 50.f));
    innerY = std::max(innerY, std::abs(gdi.getVertices()[i + 1].y - 25.f));
  }
  EXPECT_NEAR(outerX, 50.f, 0.1f);
  EXPECT_NEAR(outerY, 25.f, 0.1f);
  EXPECT_NEAR(innerX, 48.f, 0.1f);
  EXPECT_NEAR(innerY, 23.f, 0.1f);

  fill(shape, {{"ShapeStyle", "circle"}});
  EXPECT_EQ(shape.GetShapeStyle(), Shape::kRectangle) << "any other word is a rectangle";
}

} // namespace
