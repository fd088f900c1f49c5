/*
 * Draws an image widget over a black frame and reads pixels to check which part of which image
 * appears, where, and in what tint or rotation. Images are created under a name in the fixture and
 * reach the widget by that name through its properties, or directly through SetImage. Refilling
 * keeps the properties that are not named again, and the tests build on that from step to step.
 */
#include "gui/StaticImage.h"

#include "GuiImageFixture.h"
#include "gui/WidgetFactory.h"

#include <gtest/gtest.h>

namespace {

using GUI::StaticImage;
using test::nearRgb;

class StaticImageTest : public test::GuiImageTest {
protected:
  void fill(StaticImage& widget, const test::Properties& properties) {
    widget.BeginFillProperties();
    for (const auto& [property, value] : properties)
      widget.Set(property, value);
    widget.EndFillProperties();
  }
  void drawFrame(StaticImage& widget) {
    beginWith(0xFF000000);
    widget.Draw();
    server->endScene();
  }
};

TEST_F(StaticImageTest, ThePartIsStretchedTintedAndSwappedForTheDisabledImage) {
  // Left half red, right half blue; a green image for the disabled state.
  makeImage("pair", 8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; });
  solidImage("off", 4, 4, 0xFF00FF00);
  StaticImage image("img");
  // NormalRect starts at x 4 and so picks the blue half.
  fill(image, {{"AreaRect", "8 8 0 0"}, {"NormalImage", "pair"}, {"NormalRect", "4 0 4 4"}, {"DisabledImage", "off"}});
  EXPECT_EQ(image.GetRect(), aRect(8, 8, 4, 4)) << "a size of 0 takes the normal rectangle's";
  // At 8, 8 and 16 x 16 the widget covers pixels 8 to 23, which puts 25, 25 outside.
  image.SetSize(16, 16);
  drawFrame(image);
  // Inside only: the filtering blends the red neighbour into the part's edge.
  EXPECT_TRUE(nearRgb(pixelAt(12, 12), 0xFF0000FF));
  EXPECT_TRUE(nearRgb(pixelAt(21, 21), 0xFF0000FF));
  EXPECT_TRUE(nearRgb(pixelAt(25, 25), 0xFF000000));

  fill(image, {{"Color", "FF00FFFF"}}); // the tint keeps only green and blue
  // Cyan would leave the blue part blue, so the tint is tested on a white image.
  makeImage("white", 2, 2, [](int, int) { return 0xFFFFFFFFu; });
  fill(image, {{"NormalImage", "white"}, {"NormalRect", "0 0 2 2"}});
  drawFrame(image);
  EXPECT_TRUE(nearRgb(pixelAt(12, 12), 0xFF00FFFF));

  image.SetEnabled(false);
  drawFrame(image);
  EXPECT_TRUE(nearRgb(pixelAt(12, 12), 0xFF00FF00)) << "the disabled image, untinted";
}

TEST_F(StaticImageTest, UnknownImagesDrawNothingAndDefaultSizeStays) {
  StaticImage image("img");
  fill(image, {{"NormalImage", "nowhere"}});
  EXPECT_EQ(image.GetImage(), nullptr);
  EXPECT_EQ(image.GetRect(), aRect(0, 0, 1, 1)) << "without AreaRect the default 1 x 1 stays";
  image.SetSize(10, 10);
  drawFrame(image);
  EXPECT_TRUE(nearRgb(pixelAt(5, 5), 0xFF000000));

  // SetImage shares the texture and takes a rectangle or the whole image.
  aImage* solid = solidImage("solid", 6, 3, 0xFFFF0000);
  // A null rectangle means the whole 6 x 3 image; the widget holds an aImage object of its own,
  // not the pointer it was given.
  image.SetImage(solid, nullptr);
  ASSERT_NE(image.GetImage(), nullptr);
  EXPECT_NE(image.GetImage(), solid);
  EXPECT_EQ(image.GetImageRect(), aRect(0, 0, 6, 3));
  drawFrame(image);
  EXPECT_TRUE(nearRgb(pixelAt(5, 5), 0xFFFF0000));
  image.SetImage(nullptr, nullptr);
  EXPECT_EQ(image.GetImage(), nullptr);

  auto made = GUI::WidgetFactory::GetInstance().NewWidget("staticimage", "made");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetClassName(), "StaticImage");
}

TEST_F(StaticImageTest, RotAngleTurnsTheImageInDegreesAboutItsMiddleOrTheGivenCentre) {
  makeImage("pair", 8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; });
  StaticImage image("img");
  fill(image, {{"AreaRect", "8 8 16 16"}, {"NormalImage", "pair"}, {"RotAngle", "180"}});
  drawFrame(image);
  EXPECT_TRUE(nearRgb(pixelAt(11, 16), 0xFF0000FF)) << "half a turn about the middle swaps the halves";
  EXPECT_TRUE(nearRgb(pixelAt(20, 16), 0xFFFF0000));

  // About the top-left corner the turned image lies above and left of the widget.
  fill(image, {{"RotCenter", "0 0"}});
  // Half a turn about 8, 8 sends a point to 16 minus its coordinates: what shows at 4, 4 comes
  // from 12, 12 in the red left half, and the widget's own area is left black.
  drawFrame(image);
  EXPECT_TRUE(nearRgb(pixelAt(16, 16), 0xFF000000));
  EXPECT_TRUE(nearRgb(pixelAt(4, 4), 0xFFFF0000));
}

} // namespace
