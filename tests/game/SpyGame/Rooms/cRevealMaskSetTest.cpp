// Reveal masks of a small test room's items: only visible items under the lit item's
// rectangle show the beam, a name is masked once, and Remove and Reset give pictures back.
#include "game/SpyGame/Rooms/cRevealMaskSet.h"

#include "KitRoomFixture.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "gfx/a_image.h"

namespace {

class cRevealMaskSetTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    // The pictures are fully opaque, so an alpha of 0 can only come from a mask.
    addSolidPicture("stain", 4, 4, 0xFF804020);
    addSolidPicture("print", 4, 4, 0xFF204080);
    addSolidPicture("beam", 20, 20, 0xFFFFFFFF);
    // The beam covers (100, 100)-(120, 120): the stain lies under it, the print does not.
    buildItems("[stain]\nClass=image\nImage=stain\nX=110\nY=110\n[print]\nClass=image\nImage=print\nX=200\nY=100\n"
               "[beam]\nClass=image\nImage=beam\nX=100\nY=100\n",
               "[STAIN]\nObject=stain\n[PRINT]\nObject=print\n[BEAM]\nObject=beam\n");
    // Reset names the lit item and the radius, here 2 pixels, and drops the masks held so far, so
    // it has to come before AddItem.
    masks.Reset(item("BEAM"), 2.f);
    masks.AddItem(item("STAIN"), 0);
    masks.AddItem(item("PRINT"), 0);
  }
  static aImage* pictureOf(CSpyItem* item) { return dynamic_cast<CSpyObjImage*>(item->GetMainObject())->GetImage(); }
  // Coordinates are the picture's own: pixel (1, 1) of the stain, placed at (110, 110), is (111,
  // 111) in the room.
  static std::uint32_t alphaAt(CSpyItem* item, int x, int y) { return pictureOf(item)->getPixel(x, y) >> 24; }

  cRevealMaskSet masks;
};

TEST_F(cRevealMaskSetTest, RevealsOnlyVisibleItemsUnderTheLitItem) {
  EXPECT_EQ(alphaAt(item("STAIN"), 1, 1), 0u) << "masked pictures start hidden";
  masks.Update(111.f, 111.f, room->GetItemManager());
  EXPECT_EQ(alphaAt(item("STAIN"), 1, 1), 0xFFu);
  // Pixel (3, 3) is about 2.83 from the lit point at (1, 1), more than the radius of 2.
  EXPECT_EQ(alphaAt(item("STAIN"), 3, 3), 0u) << "outside the radius";
  // The point is right on the print's pixel (1, 1), but the print starts at x = 200 and the beam's
  // rectangle ends at 120.
  masks.Update(201.f, 101.f, room->GetItemManager());
  EXPECT_EQ(alphaAt(item("PRINT"), 1, 1), 0u) << "not under the lit item";
  EXPECT_EQ(alphaAt(item("STAIN"), 1, 1), 0u) << "the beam moved away";

  masks.Update(111.f, 111.f, room->GetItemManager());
  // Update skips hidden items, so the stain keeps the alpha that the same move cleared above.
  item("STAIN")->SetVisible(false);
  masks.Update(201.f, 101.f, room->GetItemManager());
  EXPECT_EQ(alphaAt(item("STAIN"), 1, 1), 0xFFu) << "a hidden item keeps its last pixels";
}

TEST_F(cRevealMaskSetTest, RemoveAndResetGiveThePicturesBackAndANameIsMaskedOnce) {
  // A reduction of 255 would leave nothing to see (255 - 255 = 0), so full alpha below proves that
  // this second call was ignored.
  masks.AddItem(item("STAIN"), 255);
  masks.Update(111.f, 111.f, room->GetItemManager());
  EXPECT_EQ(alphaAt(item("STAIN"), 1, 1), 0xFFu) << "the first mask, with no reduction, stays";
  EXPECT_EQ(masks.GetMasks().size(), 2u);

  masks.Remove(item("STAIN"));
  // This pixel was outside the circle, so Remove gives back the whole picture and not just the
  // revealed part.
  EXPECT_EQ(alphaAt(item("STAIN"), 3, 3), 0xFFu);
  EXPECT_EQ(masks.GetMasks().size(), 1u);
  masks.HideAll();
  EXPECT_EQ(alphaAt(item("PRINT"), 0, 0), 0u);
  masks.Reset(item("BEAM"), 2.f);
  EXPECT_EQ(alphaAt(item("PRINT"), 0, 0), 0xFFu);
  EXPECT_TRUE(masks.GetMasks().empty());
}

} // namespace
