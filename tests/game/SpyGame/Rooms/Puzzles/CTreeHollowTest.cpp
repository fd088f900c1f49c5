// The tree hollow on a room of 8 x 6 pixels: its darkness one alpha (0xC0) but for a stray
// pixel, a 4 x 4 light mask (a clear column, a faint pixel, the rest at full strength), the
// 2 x 2 lamp, one hidden object, the note and the card. The light's cut and its clipping,
// the moves that repaint nothing, the screen after steps and jumps, leaving the room, the dark
// and light modes, the end of the search, Solve, the record pixel for pixel, and a zoomed room.
#include "game/SpyGame/Rooms/Puzzles/CTreeHollow.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"
#include "game/SpyGame/aObjFactory.h"
#include "support/TgaWriter.h"

#include <algorithm>

namespace {

constexpr const char* kRoom = "Hollow";
constexpr std::uint32_t kDark = 0xC0;
constexpr std::uint32_t kStray = 0x80;
// The stray pixel of the darkness.
constexpr int kStrayX = 5;
constexpr int kStrayY = 3;
constexpr std::uint32_t kFaint = 0x40;
// The room's place on the screen.
constexpr int kRoomX = 300;
constexpr int kRoomY = 200;

// Mask column 0 is clear, pixel (1, 1) faint, every other pixel full.
std::uint32_t MaskAt(int x, int y) {
  if (x == 0)
    return 0x00FFFFFFu;
  if (x == 1 && y == 1)
    return kFaint << 24 | 0xFFFFFFu;
  return 0xFFFFFFFFu;
}

class CTreeHollowTest : public test::PuzzleRoomFixture {
protected:
  CTreeHollow& build() {
    const std::string images = std::string("GameData/_Locations/Puzzles/") + kRoom + "/Images/";
    dir.write(images + "HIDER.tga", test::makeTga(8, 6, [](int x, int y) {
                return (x == kStrayX && y == kStrayY ? kStray : kDark) << 24 | 0x102030u;
              }));
    dir.write(images + "MASK.tga", test::makeTga(4, 4, MaskAt));
    dir.write(images + "LAMP.tga", test::makeTga(2, 2, [](int, int) { return 0xFFFFFF00u; }));
    dir.write(images + "_images.list", "HIDER.tga 8888 8888\nMASK.tga 8888 8888\nLAMP.tga 8888 8888\n");
    test::PuzzleFiles files;
    files.className = "TreeHollow";
    files.roomIni = "RoomSize=8 6\n";
    files.layouts = "@background {X=0, Y=0, Width=8, Height=6}\n@acorn {X=2, Y=2, Width=2, Height=2}\n"
                    "@twig {X=6, Y=0, Width=2, Height=2}\nhider {X=0, Y=0, Image=HIDER}\n"
                    "mask {X=0, Y=0, Image=MASK}\nlamp {X=6, Y=4, Image=LAMP}\n"
                    "@note {X=0, Y=4, Width=2, Height=2}\n@card {X=0, Y=0, Width=8, Height=6}\n";
    files.items = "[BACKGROUND]\nObject=background\nDiffLevel=3\n[ACORN]\nObject=acorn\nDiffLevel=0\n"
                  "[TWIG]\nObject=twig\nDiffLevel=3\n[HIDER]\nObject=hider\nDiffLevel=3\n"
                  "[FLASH_MASK]\nObject=mask\nVisible=0\nDiffLevel=3\n"
                  "[FLASH]\nObject=lamp\nDiffLevel=3\n"
                  "[NOTE]\nObject=note\nVisible=0\nDiffLevel=3\n"
                  "[MSGFROMWENNA]\nObject=card\nVisible=0\nDiffLevel=3\n";
    files.texts = "FlashlightOn = \"Lamp on.\"\n";
    writePuzzle(kRoom, files);
    const std::string folder = std::string(kCase) + "/" + kRoom + "/";
    dir.write(folder + kPersonage + ".ai", "[ROOM]\nISpyItemsCount=1\n");
    // The case makes the lamp, the twig and the note quest items.
    dir.write(folder + "items_ext.ini", "[TWIG]\nIsQuestItem=Inventory\n[FLASH]\nIsQuestItem=Inventory\n"
                                        "[NOTE]\nIsQuestItem=Inventory\n");
    CTreeHollow& hollow = play<CTreeHollow>({kRoom});
    // The test investigation does not list the hollow: its one hidden object is drawn into
    // Maren's task here.
    personages.RebuildISpyPool(kRoom);
    EXPECT_TRUE(personage().LoadRoomAiData(roomsFolder + kRoom + "/", kRoom));
    personage().Reset();
    personage().refused = {"ACORN"};
    hollow.BindPersonage();
    hollow.SetPosition({static_cast<float>(kRoomX), static_cast<float>(kRoomY)}, nullptr);
    return hollow;
  }
  // The lamp (or another item) taken from the inventory onto the cursor.
  void hold(CTreeHollow& hollow, const char* name) {
    CSpyItem* item = hollow.GetItem(name);
    item->SetInInventory(true);
    hollow.SetPickedItem(item, nullptr, nullptr);
  }
  // One frame with the lamp's middle over the room point: the light covers (x - 1 .. x + 2,
  // y - 1 .. y + 2).
  void lightAt(CTreeHollow& hollow, int x, int y) {
    input->setMousePos(kRoomX + x, kRoomY + y);
    frame(hollow, 0.f);
  }
  static std::uint32_t alphaAt(CTreeHollow& hollow, int x, int y) { return hollow.GetHiderImage()->getPixel(x, y) >> 24; }
  static void expectRect(const aRect& rect, int x, int y, int width, int height) {
    EXPECT_EQ(rect.x, x);
    EXPECT_EQ(rect.y, y);
    EXPECT_EQ(rect.width, width);
    EXPECT_EQ(rect.height, height);
  }
  // How many log lines so far hold the text, said of this room.
  std::size_t logged(const std::string& text) const {
    const std::vector<std::string> lines = log.lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("Room 'Hollow': " + text) != std::string::npos;
    }));
  }
  // Every pixel's alpha, rows from the top.
  static std::vector<std::uint32_t> alphas(CTreeHollow& hollow) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x)
        all.push_back(alphaAt(hollow, x, y));
    return all;
  }
};

TEST_F(CTreeHollowTest, TheLampCutsTheMaskOutOfTheDarknessPixelByPixel) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("TreeHollow"));
  CTreeHollow& hollow = build();
  EXPECT_EQ(hollow.GetClassName(), "TreeHollow");
  ASSERT_NE(hollow.GetHiderImage(), nullptr);
  EXPECT_FLOAT_EQ(hollow.GetBaseAlpha(), kDark / 255.f);
  hold(hollow, "FLASH");
  lightAt(hollow, 2, 2);
  expectRect(hollow.GetLitRect(), 1, 1, 4, 4);
  struct Pixel {
    int x;
    int y;
    std::uint32_t alpha;
  };
  const Pixel pixels[] = {
      {1, 1, kDark},         // mask column 0: alpha 0 leaves it
      {1, 4, kDark},         //
      {2, 2, kDark - kFaint}, // the faint mask pixel takes its own alpha off
      {3, 2, 0},             // a full mask clears it
      {4, 4, 0},             //
      {0, 0, kDark},         // outside the light
      {5, 2, kDark},         //
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(alphaAt(hollow, p.x, p.y), p.alpha) << p.x << "," << p.y;
  EXPECT_EQ(hollow.GetHiderImage()->getPixel(3, 2) & 0xFFFFFFu, 0x102030u) << "the colour stays";
  EXPECT_TRUE(hollow.IsFlashlightMessageShown());
}

TEST_F(CTreeHollowTest, ALightPastTheEdgeCutsOnlyTheOverlapAndAnUnchangedAreaRepaintsNothing) {
  CTreeHollow& hollow = build();
  hold(hollow, "FLASH");
  lightAt(hollow, 7, 5);
  expectRect(hollow.GetLitRect(), 6, 4, 2, 2);
  EXPECT_EQ(alphaAt(hollow, 7, 4), 0u);
  EXPECT_EQ(alphaAt(hollow, 7, 5), kDark - kFaint);
  EXPECT_EQ(alphaAt(hollow, 6, 4), kDark) << "mask column 0";
  EXPECT_EQ(alphaAt(hollow, 5, 5), kDark);

  // A pixel of the hole changed behind the room's back stays so while the area is the same.
  {
    ScopedImageLock lock(hollow.GetHiderImage(), nullptr, false);
    lock.SetAlphaAt(7, 4, 0x11);
  }
  lightAt(hollow, 7, 5);
  EXPECT_EQ(alphaAt(hollow, 7, 4), 0x11u);
  // A new area closes the old hole first.
  lightAt(hollow, 6, 5);
  expectRect(hollow.GetLitRect(), 5, 4, 3, 2);
  EXPECT_EQ(alphaAt(hollow, 6, 4), 0u);
  EXPECT_EQ(alphaAt(hollow, 5, 4), kDark);
}

// The screen shows the darkness as it now is after every move of the lamp: a step (the old
// and the new hole sent to the texture together) and jumps across the room (each apart).
TEST_F(CTreeHollowTest, TheScreenShowsTheHoleWhereTheLampIsAfterStepsAndJumps) {
  CTreeHollow& hollow = build();
  hold(hollow, "FLASH");
  const std::pair<int, int> moves[] = {{2, 2}, {4, 2}, {7, 5}, {1, 1}, {3, 1}};
  for (const auto& [x, y] : moves) {
    lightAt(hollow, x, y);
    const std::vector<std::uint32_t> shown = drawRoom(hollow);
    // Written back whole: the texture is then the darkness's every pixel as it is.
    { ScopedImageLock whole(hollow.GetHiderImage(), nullptr, false); }
    const std::vector<std::uint32_t> whole = drawRoom(hollow);
    int differing = 0;
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 8; ++column)
        differing += pixelAt(shown, kRoomX + column, kRoomY + row) != pixelAt(whole, kRoomX + column, kRoomY + row);
    EXPECT_EQ(differing, 0) << "lamp at " << x << "," << y;
  }
}

// Each step leaves every pixel as closing the old hole and then cutting the new one would: a
// pixel of both at the darkness less the mask, one of the old hole alone back at the darkness,
// one of the new alone its own alpha less the mask. Two pixels of their own alpha come under
// the mask's clear column first in the new hole alone: the stray one beside the old hole (a
// step across), another above it (a step up). Then steps back and forth, and a jump.
TEST_F(CTreeHollowTest, EveryStepLeavesTheDarknessAsClosingTheOldHoleThenCuttingTheNewWould) {
  CTreeHollow& hollow = build();
  hold(hollow, "FLASH");
  {
    ScopedImageLock lock(hollow.GetHiderImage(), nullptr, false);
    lock.SetAlphaAt(5, 1, 0x30);
  }
  std::vector<std::uint32_t> expected = alphas(hollow);
  int litLeft = 0, litTop = 0, litRight = 0, litBottom = 0;
  const std::pair<int, int> steps[] = {{2, 3}, {6, 3}, {6, 0}, {5, 1}, {6, 1}, {6, 2}, {5, 3}, {4, 3}, {1, 1}, {2, 2}};
  for (const auto& [x, y] : steps) {
    lightAt(hollow, x, y);
    for (int row = litTop; row < litBottom; ++row)
      for (int column = litLeft; column < litRight; ++column)
        expected[static_cast<std::size_t>(row * 8 + column)] = kDark;
    litLeft = std::max(x - 1, 0);
    litTop = std::max(y - 1, 0);
    litRight = std::min(x + 3, 8);
    litBottom = std::min(y + 3, 6);
    for (int row = litTop; row < litBottom; ++row)
      for (int column = litLeft; column < litRight; ++column) {
        std::uint32_t& alpha = expected[static_cast<std::size_t>(row * 8 + column)];
        const std::uint32_t cut = MaskAt(column - (x - 1), row - (y - 1)) >> 24;
        alpha = alpha > cut ? alpha - cut : 0;
      }
    EXPECT_EQ(alphas(hollow), expected) << "lamp at " << x << "," << y;
  }
  EXPECT_EQ(alphaAt(hollow, kStrayX, kStrayY), kDark) << "lit once, the stray pixel is at the darkness";
}

TEST_F(CTreeHollowTest, LeavingTheRoomClosesTheHoleAndAStrayPixelTakesTheDarknessOnceLit) {
  CTreeHollow& hollow = build();
  hold(hollow, "FLASH");
  EXPECT_EQ(alphaAt(hollow, kStrayX, kStrayY), kStray);
  lightAt(hollow, 5, 2);
  input->setMousePos(kRoomX + 8, kRoomY + 2);
  frame(hollow, 0.f);
  expectRect(hollow.GetLitRect(), 0, 0, 0, 0);
  std::vector<std::uint32_t> dark(48, kDark);
  EXPECT_EQ(alphas(hollow), dark) << "every pixel at the darkness, the stray one too";
  EXPECT_EQ(logged("the lamp lights the hollow"), 1u);
  EXPECT_EQ(logged("the lamp is out"), 1u);
  frame(hollow, 0.f);
  EXPECT_EQ(logged("the lamp is out"), 1u) << "said once, when it goes out";
}

TEST_F(CTreeHollowTest, NothingHeldShowsOnlyTheDarknessAndAnotherItemShowsTheItemsUnderAWholeOne) {
  CTreeHollow& hollow = build();
  frame(hollow, 0.f);
  EXPECT_TRUE(hollow.GetItem("HIDER")->IsVisible());
  EXPECT_FALSE(hollow.IsFlashlightMessageShown());

  hold(hollow, "TWIG");
  lightAt(hollow, 2, 2);
  EXPECT_FALSE(hollow.GetItem("HIDER")->IsVisible());
  EXPECT_EQ(hollow.GetItem("ACORN")->GetAlpha(), 1.f);
  expectRect(hollow.GetLitRect(), 0, 0, 0, 0);
  EXPECT_EQ(alphaAt(hollow, 3, 2), kDark) << "no hole without the lamp";
  EXPECT_TRUE(hollow.IsFlashlightMessageShown());
  // The room draws the whole darkness over the items (the clear colour is black).
  const auto pixels = drawRoom(hollow);
  EXPECT_NE(pixelAt(pixels, kRoomX + 3, kRoomY + 2) & 0xFFFFFF, 0u);

  hollow.SetPickedItem(nullptr, nullptr, nullptr);
  frame(hollow, 0.f);
  EXPECT_TRUE(hollow.GetItem("HIDER")->IsVisible()) << "dark again";
  EXPECT_EQ(hollow.GetItem("ACORN")->GetAlpha(), 0.f);
}

TEST_F(CTreeHollowTest, TheFoundObjectEndsTheSearchOnceWithTheNoteTheLampTakenAndTheCard) {
  CTreeHollow& hollow = build();
  EXPECT_FALSE(personage().IsRoomISpyTaskDone(kRoom));
  hold(hollow, "FLASH");
  lightAt(hollow, 3, 3);
  EXPECT_EQ(logged("the lamp lights the hollow"), 1u);
  // A click with the lamp is a click with nothing held: the acorn is picked in its light.
  click(hollow, "ACORN");
  EXPECT_EQ(logged("'ACORN' found in the light"), 1u);
  run(hollow, 3.f);
  if (hollow.GetState() == CRoomBase::kPickWaits)
    hollow.PutPickedItemToInventory();
  ASSERT_TRUE(personage().IsRoomISpyTaskDone(kRoom));
  frame(hollow, 0.f);
  EXPECT_EQ(hollow.GetPickedItem(), nullptr) << "the hollow keeps the lamp";
  EXPECT_FALSE(personage().GetInventory().HasItem("FLASH"));
  EXPECT_TRUE(personage().GetInventory().HasItem("NOTE"));
  EXPECT_TRUE(hollow.GetItem("HIDER")->IsVisible());
  EXPECT_TRUE(hollow.GetItem("MSGFROMWENNA")->IsVisible());
  EXPECT_EQ(alphas(hollow), std::vector<std::uint32_t>(48, kDark) ) << "the hole closed (the stray pixel lit)";
  EXPECT_FALSE(hollow.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  frame(hollow, 0.f);
  const auto& items = personage().GetInventory().GetItems();
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const CSpyItem* item) { return item->IsName("NOTE"); }), 1);
  EXPECT_FALSE(hollow.IsSearchDone()) << "the card still shows";
  EXPECT_EQ(logged("the hollow keeps the lamp"), 1u);
  EXPECT_EQ(logged("'NOTE' goes into the inventory"), 1u);
  EXPECT_EQ(logged("the search is done, 'MSGFROMWENNA' shows"), 1u);

  hollow.GetItem("MSGFROMWENNA")->SetVisible(false);
  frame(hollow, 0.f);
  EXPECT_TRUE(hollow.IsSearchDone());
  EXPECT_TRUE(hollow.IsEndMessageShown());
  EXPECT_EQ(logged("'MSGFROMWENNA' is put away"), 1u);
}

TEST_F(CTreeHollowTest, SolveTakesTheLampFromTheInventoryAndGivesTheNote) {
  CTreeHollow& hollow = build();
  CSpyItem* lamp = hollow.GetItem("FLASH");
  lamp->SetInInventory(true);
  personage().GetInventory().AddItem(lamp);
  hollow.Solve();
  EXPECT_FALSE(personage().GetInventory().HasItem("FLASH"));
  EXPECT_TRUE(personage().GetInventory().HasItem("NOTE"));
  EXPECT_TRUE(hollow.GetItem("HIDER")->IsVisible());
}

TEST_F(CTreeHollowTest, TheRecordBringsTheHoleBackPixelForPixelAndACutOneChangesNothing) {
  CTreeHollow& hollow = build();
  hold(hollow, "FLASH");
  lightAt(hollow, 4, 2);
  const std::vector<std::uint32_t> open = alphas(hollow);
  EXPECT_EQ(ownPayload(hollow).size(), 8u + 2 + 4 + 1 + 48 * 4);
  const std::vector<std::uint8_t> bytes = save(hollow);
  input->setMousePos(kRoomX - 1, kRoomY);
  frame(hollow, 0.f);
  ASSERT_EQ(alphas(hollow), std::vector<std::uint32_t>(48, kDark)) << "the hole closed";
  EXPECT_TRUE(load(hollow, bytes));
  EXPECT_EQ(alphas(hollow), open);
  expectRect(hollow.GetLitRect(), 3, 1, 4, 4);
  ExpectRoundTrip(hollow, {kRoom}, true);
  ExpectCutLoadsFail(hollow, {kRoom}, true);
}

TEST_F(CTreeHollowTest, AZoomedRoomCutsOnlyInsideBothPictures) {
  CTreeHollow& hollow = build();
  hollow.SetZoom({2.f, 2.f}, false);
  hollow.SetPosition({static_cast<float>(kRoomX), static_cast<float>(kRoomY)}, nullptr);
  hold(hollow, "FLASH");
  // The items' sizes double while the pictures keep theirs: the light's rectangle reaches
  // past the darkness picture and past the mask picture.
  input->setMousePos(kRoomX + 15, kRoomY + 11);
  frame(hollow, 0.f);
  EXPECT_GT(hollow.GetLitRect().width, 0);
  const std::vector<std::uint32_t> after = alphas(hollow);
  EXPECT_NE(after, std::vector<std::uint32_t>(48, kDark)) << "a hole inside the picture";
  input->setMousePos(kRoomX + 1, kRoomY + 1);
  frame(hollow, 0.f);
  input->setMousePos(kRoomX - 1, kRoomY + 1);
  frame(hollow, 0.f);
  EXPECT_EQ(alphas(hollow), std::vector<std::uint32_t>(48, kDark));
}

} // namespace
