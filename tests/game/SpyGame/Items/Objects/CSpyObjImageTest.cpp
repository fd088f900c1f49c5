// Image objects: the five-probe pixel hit against the alpha click, a rotated and zoomed
// picture hit exactly where it is drawn, drawing with the blend bits and the faded colour,
// the "_icon" variant, a missing picture, and copies across kinds.
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "ObjectFixture.h"

namespace {

// Checks image objects against small pictures generated in code, so that each expected alpha, size
// or colour can be worked out by hand. A test registers its pictures first, then builds objects
// that name them in their keys, and finally probes them with hit tests or reads back the pixels of
// a rendered frame. The rotated case uses the rendered frame itself as the reference for the hit
// test.
class CSpyObjImageTest : public test::ObjectFixture {
protected:
  std::unique_ptr<CSpyObjImage> image(const std::string& name, const std::string& keys) {
    auto object = makeObject<CSpyObjImage>("image", name, keys);
    // The keys give the initial state; the reset copies it into the current state, which drawing
    // and hit tests work from.
    object->ResetToInitial();
    return object;
  }
};

TEST_F(CSpyObjImageTest, PixelsHitByTheirAlphaScaledByTheColourAndTheNeighboursCount) {
  // 5 x 5, see-through but for an opaque corner and, in the middle row, alpha 127 at
  // column 1 and 128 at column 3.
  addPicture("probe", 5, 5, [](int x, int y) -> std::uint32_t {
    if (x == 0 && y == 0)
      return 0xFFFFFFFF;
    // The two alphas straddle the threshold of 128 used below, so being off by one in the
    // comparison would show.
    if (y == 2 && (x == 1 || x == 3))
      return (x == 1 ? 127u : 128u) << 24 | 0xFFFFFF;
    return 0;
  });
  struct Case {
    const char* keys;
    int x, y;
    bool hit;
    const char* why;
  } cases[] = {
      {"AlphaClick=128", 23, 32, true, "alpha 128 reaches 128"},
      {"AlphaClick=128", 21, 32, false, "alpha 127 and see-through neighbours"},
      {"AlphaClick=128", 22, 32, true, "the right neighbour has 128"},
      {"AlphaClick=128", 25, 32, false, "outside the picture"},
      {"AlphaClick=0", 22, 33, true, "every point of the rectangle"},
      {"AlphaClick=0", 24, 35, true, "past the bottom edge, but the probe above is inside"},
      {"AlphaClick=0", 24, 36, false, "beyond every probe"},
      {"AlphaClick=255", 20, 30, false, "never"},
      {"AlphaClick=128\nColor=80FFFFFF", 20, 30, true, "255 x 128 / 255 = 128"},
      {"AlphaClick=128\nColor=7FFFFFFF", 20, 30, false, "255 x 127 / 255 = 127"},
      {"", 20, 30, true, "the default alpha click 1"},
      {"", 22, 33, false, "the default alpha click 1 on see-through pixels"},
  };
  for (const Case& c : cases) {
    // With the object at 20,30, screen point 22,32 is column 2, row 2 of the picture: alpha 0
    // itself, but its right neighbour at column 3 has 128. Point 24,35 is row 5, one below the
    // last row, and is hit through the probe at row 4; at 24,36 that probe lands on row 5 and
    // misses too.
    auto object = image("probe", std::string("X=20\nY=30\nImage=probe\n") + c.keys + "\n");
    EXPECT_EQ(object->HitTest(c.x, c.y), c.hit) << c.keys << " at " << c.x << "," << c.y << ": " << c.why;
  }
}

TEST_F(CSpyObjImageTest, ARotatedZoomedPictureIsHitWhereItIsDrawn) {
  // An opaque ring with a see-through middle and outside.
  addPicture("ring", 20, 12, [](int x, int y) -> std::uint32_t {
    // The hole spans columns 4 to 15 and rows 3 to 8, which the zoom turns into 24 x 9 before
    // rotation.
    const bool edge = x < 4 || x >= 16 || y < 3 || y >= 9;
    return edge ? 0xFFFF0000 : 0x00000000;
  });
  auto object = image("ring", "X=300\nY=200\nImage=ring\nZoomX=2\nZoomY=1.5\nAlphaClick=128\n");
  object->SetAngle(0.6f);
  const std::vector<std::uint32_t> pixels = drawFrame([&] { object->Render(); });
  auto drawn = [&](int x, int y) { return ((at(pixels, x, y) >> 16) & 0xFF) > 0x80; };
  // With all true, tells whether the whole square around the point is drawn; with all false,
  // whether at least one pixel in it is.
  auto near = [&](int x, int y, int reach, bool all) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (drawn(x + dx, y + dy) != all)
          return !all;
    return all;
  };
  int inside = 0, outside = 0;
  for (int y = 170; y < 260; ++y)
    for (int x = 270; x < 360; ++x) {
      if (near(x, y, 1, true)) {
        ++inside;
        EXPECT_TRUE(object->HitTest(x, y)) << "drawn all around " << x << "," << y;
      } else if (!near(x, y, 2, false)) {
        // Points between the two cases are not judged: a neighbour probe can hit one pixel outside
        // the drawn edge, so a miss is demanded only where the 5 x 5 square is empty.
        ++outside;
        EXPECT_FALSE(object->HitTest(x, y)) << "nothing drawn near " << x << "," << y;
      }
    }
  // Without these minimum counts the loops would pass even if nothing had been drawn.
  EXPECT_GT(inside, 150);
  EXPECT_GT(outside, 300) << "the see-through middle and the space around";
}

TEST_F(CSpyObjImageTest, DrawsWithItsBlendBitsAndFadedColourAndPutsTheModeBack) {
  addSolidPicture("white", 8, 8, 0xFFFFFFFF);
  auto faded = image("white", "X=10\nY=10\nImage=white\nColor=FF00FF00\n");
  faded->SetAlpha(0.5f);
  auto added = image("white", "X=30\nY=10\nImage=white\nColor=FF202020\nBlendMode=1\n");
  std::int32_t during = -1;
  const auto pixels = drawFrame(
      [&] {
        graphics->setBlendMode(0);
        faded->Render();
        added->Render();
        // Read after the additive object, the one that has to change the mode; the starting -1
        // cannot pass for a mode that was read.
        during = graphics->getBlendMode();
      },
      0xFF404040);
  EXPECT_EQ(during, 0) << "the mode before the object's draw again";
  // Half of green 255 plus half of the background's 0x40 gives 0x9F; red and blue keep half of
  // 0x40, which is 0x20.
  EXPECT_TRUE(test::nearRgb(at(pixels, 12, 12), 0xFF209F20)) << std::hex << at(pixels, 12, 12);
  EXPECT_TRUE(test::nearRgb(at(pixels, 32, 12), 0xFF606060)) << "additive: " << std::hex << at(pixels, 32, 12);
  EXPECT_TRUE(test::nearRgb(at(pixels, 20, 12), 0xFF404040));
}

TEST_F(CSpyObjImageTest, IconVariantMissingPictureAndCopiesAcrossKinds) {
  addSolidPicture("coin", 16, 10, 0xFFFFFFFF);
  addSolidPicture("coin_icon", 6, 4, 0xFF0000FF);
  auto coin = image("coin", "X=100\nY=100\nImage=coin\nZoomX=2\n");
  ASSERT_TRUE(coin->HasIcon());
  EXPECT_EQ(coin->GetScaledWidth(), 32.f);
  coin->SetIconMode(true);
  EXPECT_EQ(coin->GetScaledWidth(), 6.f) << "the icon, unscaled";
  EXPECT_EQ(coin->GetScaledHeight(), 4.f);
  EXPECT_TRUE(coin->HitTest(105, 103));
  // The icon's last column is 105. Point 106 would still be hit through its left neighbour, so the
  // miss is tested at 107.
  EXPECT_FALSE(coin->HitTest(107, 103)) << "the icon's size counts in icon mode";
  const auto pixels = drawFrame([&] { coin->RenderIcon(); });
  EXPECT_TRUE(test::nearRgb(at(pixels, 105, 103), 0xFF0000FF));
  EXPECT_TRUE(test::nearRgb(at(pixels, 106, 103), 0xFF000000));

  auto lost = image("lost", "X=0\nY=0\nImage=nowhere\nAlphaClick=0\n");
  EXPECT_TRUE(log.contains("aImageManager. Cannot find image")) << log.raw();
  EXPECT_EQ(lost->GetImage(), nullptr);
  EXPECT_FALSE(lost->HasIcon());
  EXPECT_EQ(lost->GetScaledWidth(), 0.f);
  // Alpha click 0 accepts the whole rectangle, but without a picture there is no rectangle to hit.
  EXPECT_FALSE(lost->HitTest(0, 0));
  lost->Render();

  auto plain = makeObject("object", "spot", "X=1\nY=2\nWidth=3\nHeight=4\n");
  // A plain object has no picture to give, so only the common state, such as the name, is taken
  // over.
  coin->CopyFrom(*plain);
  EXPECT_EQ(coin->GetImage(), resources->GetImageManager().GetImage("coin", test::kRoom)) << "keeps its own picture";
  EXPECT_EQ(coin->GetName(), "spot");
  lost->CopyFrom(*coin);
  EXPECT_EQ(lost->GetImage(), coin->GetImage()) << "takes the picture of an image object";
  EXPECT_TRUE(lost->HasIcon());
}

} // namespace
