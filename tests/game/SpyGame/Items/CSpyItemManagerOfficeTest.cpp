// The demo case's office with its items as the game builds it: the rooms manager adds the
// room with the Nightingale case's folder, the resources load, the room's after-load set-up
// makes the objects and items and its reset unlocks them; frames show the cigar box lit
// under the mouse, the coin once the box is opened, and the stars over the desk's drawer.
#include "game/SpyGame/DemoOfficeFixture.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "gfx/aParticleSystem.h"
#include "kernel/aSound.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Also the row stride of the frames compared below: the pixel at (x, y) has index y * kWidth + x.
constexpr int kWidth = test::DemoOfficeFixture::kWidth;

// Each test starts the demo program afresh with the office loaded and reset, then checks it by its
// state or by comparing whole frames of its items inside an object's rectangle.
class CSpyItemManagerOffice : public test::DemoOfficeFixture {
protected:
  void SetUp() override {
    // The skip returns from SetUp, and gtest then leaves out the test body, so no test runs
    // against an office that was not loaded.
    if (!demoHas("GameData/_Investigations/Nightingale/Office/items_ext.ini"))
      GTEST_SKIP() << "the demo data is not built";
    // A fatal failure inside a helper returns only from that helper; the wrapper ends SetUp too,
    // before the lines below use what the helper should have made.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // The common effects and their pictures, as the shell loads them.
    resources->GetImageManager().AddListToTask("images:Particles/_images.list", "Particles", "");
    resources->GetParticleManager().AddListToTask("particles:_particles.list", "", "");
    ASSERT_NO_FATAL_FAILURE(addOffice("gamedata:_Investigations/Nightingale/Office/"));
    office->AfterLoadInit(nullptr, nullptr);
    office->Reset();
    // Lines logged while loading are dropped here, so a test's log checks see only what its own
    // calls add.
    log.clear();
  }

  // A missing name fails the test without stopping it: the caller gets the fallback item in place
  // of a null reference, so the remaining checks still run.
  CSpyItem& item(const std::string& name) {
    CSpyItem* found = office->GetItem(name);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : fallback;
  }
  // The room's items over black.
  std::vector<std::uint32_t> frame() {
    return DemoOfficeFixture::frame([this] { office->RenderItems(); });
  }
  // The sum of the channels, and how many pixels differ from the other frame, in the rectangle.
  static std::uint64_t brightness(const std::vector<std::uint32_t>& pixels, const CSpyObject::Rect& area) {
    // Alpha is left out: a pixel of 0x00102030 adds 16 + 32 + 48 = 96.
    std::uint64_t sum = 0;
    forEach(area, [&](std::size_t i) {
      sum += ((pixels[i] >> 16) & 0xFF) + ((pixels[i] >> 8) & 0xFF) + (pixels[i] & 0xFF);
    });
    return sum;
  }
  static int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                       const CSpyObject::Rect& area) {
    int count = 0;
    forEach(area, [&](std::size_t i) { count += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF); });
    return count;
  }
  // Clips the rectangle to the frame, so an object partly off screen never indexes outside the
  // pixels: x = -5 with width 10 visits columns 0 to 4. Right and bottom edges are exclusive.
  template <class Visit> static void forEach(const CSpyObject::Rect& area, Visit visit) {
    for (int y = std::max<int>(area.y, 0); y < std::min<int>(area.y + area.height, 768); ++y)
      for (int x = std::max<int>(area.x, 0); x < std::min<int>(area.x + area.width, kWidth); ++x)
        visit(static_cast<std::size_t>(y) * kWidth + x);
  }

  CSpyItem fallback;
};

TEST_F(CSpyItemManagerOffice, TheOfficeHasItsItemsFromBothFiles) {
  for (const char* name : {"CUP", "PEN", "HAT", "CLOCK", "LAMP"}) {
    EXPECT_TRUE(item(name).IsISpyItem()) << name;
    EXPECT_NE(item(name).GetMainObject(), nullptr) << name;
  }
  EXPECT_EQ(item("HAT").GetShadowItem(), &item("#S_HAT"));
  EXPECT_FALSE(item("#S_HAT").IsISpyItem()) << "the case's file says so";
  EXPECT_EQ(item("CIGAR_BOX").GetClassName(), "Container");
  EXPECT_EQ(item("CIGAR_BOX").GetMainObjectName(), "cigar_box") << "named like the section";
  EXPECT_TRUE(item("COIN").IsInventoryItem());
  EXPECT_FALSE(item("COIN").IsVisible());
  // The class name "ZoomRoom" is served by the door type; the cast gives null for an item of
  // another type, and the assertion stops the test before it is used.
  auto* spot = dynamic_cast<CSpyItemDoor*>(&item("DESK_SPOT"));
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->GetClassName(), "ZoomRoom");
  EXPECT_EQ(spot->GetUseRoom(), "Desk");
  EXPECT_TRUE(office->GetItemManager().HasItem("KEY")) << "an object no section names";
  EXPECT_TRUE(resources->GetSoundManager().IsSoundExist("box_click", "Office"));
  EXPECT_TRUE(resources->GetSoundManager().IsSoundExist("pendulum", "Office"));
  // Covers the lookups made above as well, since the log has been empty since SetUp.
  EXPECT_FALSE(log.contains("Cannot find")) << log.raw();
}

TEST_F(CSpyItemManagerOffice, TheRoomsManagerFindsItemsByRoomAndPath) {
  EXPECT_TRUE(rooms->HasItem("Office", "COIN"));
  EXPECT_FALSE(rooms->HasItem("Office", "coin"));
  EXPECT_FALSE(rooms->HasItem("Cellar", "COIN"));
  // Has to come before the GetItem calls, whose failed lookups do log.
  EXPECT_TRUE(log.lines().empty()) << "HasItem never logs";
  EXPECT_EQ(rooms->GetItem("Office", "COIN"), &item("COIN"));
  EXPECT_EQ(rooms->GetItemByPath("Office:COIN"), &item("COIN"));
  EXPECT_EQ(rooms->GetItem("Office", "NONE"), nullptr);
  EXPECT_TRUE(log.contains("CSpyItemManager::GetItem(). Cannot find item: NONE"));
  // A path without a colon has an empty room name, so the room lookup fails and its message ends
  // after "room: ".
  EXPECT_EQ(rooms->GetItemByPath("COIN"), nullptr);
  EXPECT_TRUE(log.contains("CRoomManager::GetRoom(). Cannot find room: "));
  EXPECT_TRUE(item("CIGAR_BOX").HasItemByPath("Office:COIN"));
  EXPECT_EQ(item("CIGAR_BOX").GetItemByPath("Office:COIN"), &item("COIN"));
}

TEST_F(CSpyItemManagerOffice, TheCigarBoxLightsUnderTheMouseAndOpensOnTheCoin) {
  CSpyItem& box = item("CIGAR_BOX");
  CSpyItem& coin = item("COIN");
  const CSpyObject::Rect boxArea = box.GetObjectRect();
  const CSpyObject::Rect coinArea = coin.GetObjectRect();
  ASSERT_GT(boxArea.width, 0);
  // Taken before HitTest, which does more than answer: it leaves the box hovered for the next
  // frame drawn.
  const std::vector<std::uint32_t> plain = frame();
  ASSERT_TRUE(box.HitTest(boxArea.x + boxArea.width / 2, boxArea.y + boxArea.height / 2));
  const std::vector<std::uint32_t> lit = frame();
  // More than a tenth brighter in whole numbers: a plain sum of 1000 needs over 1100.
  EXPECT_GT(brightness(lit, boxArea), brightness(plain, boxArea) * 11 / 10) << "the highlight adds light";
  office->Enter(nullptr); // only a room in play moves its items on
  // A step of zero seconds ends the hover without moving any animation on, so the sums can be
  // compared exactly.
  office->Update(0.f, false);
  EXPECT_EQ(brightness(frame(), boxArea), brightness(plain, boxArea)) << "hovered lasts one frame";

  // With the box closed the coin's area matches the first frame, so the change measured after the
  // click comes from opening it.
  EXPECT_EQ(differing(plain, frame(), coinArea), 0);
  ASSERT_TRUE(box.ClickUse());
  EXPECT_TRUE(box.IsWinConditionMet());
  EXPECT_TRUE(coin.IsVisible());
  EXPECT_TRUE(coin.IsWinConditionMet()) << "shown: examined";
  EXPECT_FALSE(box.IsVisible());
  EXPECT_TRUE(item("CIGAR_BOX_OPEN").IsVisible());
  const std::vector<std::uint32_t> opened = frame();
  // For a coin area of 40 x 40, over 400 pixels have to change.
  EXPECT_GT(differing(plain, opened, coinArea), coinArea.width * coinArea.height / 4) << "the coin shows";
}

TEST_F(CSpyItemManagerOffice, StarsSparkleOverTheDesksDrawer) {
  CSpyItem& spot = item("DESK_SPOT");
  ASSERT_TRUE(spot.IsMagicStarsShown());
  ASSERT_NE(spot.GetMagicStars(), nullptr) << log.raw();
  EXPECT_GE(spot.GetMagicStars()->getParams().emitPerSec, 12);
  office->Enter(nullptr);
  // Thirty steps make one second, time for about twelve stars at the lowest rate accepted above.
  for (int i = 0; i < 30; ++i)
    office->Update(1.f / 30.f, false);
  const CSpyObject::Rect area = spot.GetObjectRect();
  // No update runs between the two frames, so switching the stars off is the one change between
  // them.
  const std::vector<std::uint32_t> starry = frame();
  spot.SetMagicStars(false);
  const std::vector<std::uint32_t> plain = frame();
  EXPECT_GT(differing(starry, plain, area), 20) << "stars drawn over the drawer";
}

} // namespace
