// The demo's bookshop as the game builds it from the program folder: its three shelves with
// their belts and books, the wanted books all on the top one, a book picked as it passes, the
// decoy remark, every belt's leather on the screen while the shelves run and after they stop,
// and Solve bringing the shelves to rest, without a complaint.
#include "game/SpyGame/Rooms/Puzzles/Carousel.h"

#include "PuzzleRoomFixture.h"
#include "game/CResManager.h"
#include "game/SpyGame/Rooms/Puzzles/CarouselBooks.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr const char* kRoom = "Bookshop";

class CarouselDemoTest : public test::GaslightRoomFixture {
protected:
  // Per shelf, the share of its belt's area that the belt's picture changes on the screen: the
  // room drawn as it is, against the same frame drawn with no belt.
  std::vector<double> beltShares(Carousel& shop) {
    const auto& shelves = shop.GetBooks().GetShelves();
    const std::vector<std::uint32_t> with = drawRoom(shop);
    std::vector<CSpyItem*> belts;
    for (const auto& shelf : shelves)
      belts.push_back(std::exchange(shelf->scroll.item, nullptr));
    const std::vector<std::uint32_t> without = drawRoom(shop);
    std::vector<double> shares;
    for (std::size_t index = 0; index < shelves.size(); ++index) {
      shelves[index]->scroll.item = belts[index];
      const auto area = belts[index]->GetObjectRect();
      int changed = 0;
      for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
          const std::uint32_t a = pixelAt(with, x, y), b = pixelAt(without, x, y);
          int difference = 0;
          for (const int shift : {0, 8, 16})
            difference += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
          changed += difference > 24 ? 1 : 0;
        }
      shares.push_back(static_cast<double>(changed) / (area.width * area.height));
    }
    return shares;
  }
  void expectEveryBeltShown(Carousel& shop, const char* when) {
    const std::vector<double> shares = beltShares(shop);
    for (std::size_t index = 0; index < shares.size(); ++index)
      EXPECT_GT(shares[index], 0.5) << "belt " << index + 1 << " " << when;
  }
};

TEST_F(CarouselDemoTest, TheShelvesRunThePickedBooksAndSolveBringsThemToRestWithoutAComplaint) {
  auto& shop = playCaseRoom<Carousel>(kRoom);
  // Where play puts it: right of the panel.
  const aRect view(179, 0, 845, 768);
  shop.SetPosition({179.f, 0.f}, &view);
  // The test investigation is not case 2: the shop's hidden objects and Maren's task in it
  // are drawn here, as a start does.
  personages.RebuildISpyPool(kRoom);
  ASSERT_TRUE(personage().LoadRoomAiData(roomsFolder + kRoom + "/", kRoom));
  personage().Reset();
  personage().refused = {"BOOK_ISP_1", "BOOK_ISP_2", "BOOK_ISP_3", "BOOK_ISP_4"};
  shop.BindPersonage();
  const auto& shelves = shop.GetBooks().GetShelves();
  ASSERT_EQ(shelves.size(), 3u);
  EXPECT_EQ(shelves[0]->books.size(), 4u);
  EXPECT_EQ(shelves[1]->books.size(), 5u);
  EXPECT_EQ(shelves[2]->books.size(), 5u);
  EXPECT_NE(shop.GetMoveSound(), nullptr);
  for (const auto& shelf : shelves) {
    ASSERT_NE(shelf->scroll.item, nullptr);
    EXPECT_TRUE(resources->GetImageManager().HasImage(shelf->scroll.item->GetName(), kRoom));
    // Every loop is longer than what its window shows of it: no book jumps into sight.
    EXPECT_GE(shelf->length, static_cast<float>(shelf->rect.width + 2 * shop.GetLeftInflate()));
    for (const auto& book : shelf->books)
      EXPECT_TRUE(book.item->IsName("BOOK_ISP_4") ? book.companion != nullptr : book.companion == nullptr);
  }
  for (const auto& book : shelves[0]->books)
    EXPECT_EQ(book.item->GetName().rfind(Carousel::kISpyPrefix, 0), 0u) << book.item->GetName();
  EXPECT_TRUE(HasRoomText(Carousel::kDecoyRemark, kRoom));

  // The first wanted book in sight clicked: it leaves the shelf.
  frame(shop, 0.f);
  ASSERT_FALSE(shop.GetHintItems().empty());
  CSpyItem* wanted = shop.GetHintItems().front();
  click(shop, wanted);
  EXPECT_EQ(shop.GetBooks().FindBook(wanted), nullptr);
  EXPECT_EQ(shop.GetBookISpyLeft(), 3);
  // A decoy in sight draws the remark.
  run(shop, 2.f, 0.04f);
  CSpyItem* decoy = nullptr;
  for (const auto& book : shelves[1]->books) {
    const auto r = book.item->GetObjectRect();
    const int middle = r.x + r.width / 2;
    if (book.item->IsVisible() && middle > shelves[1]->rect.x && middle < shelves[1]->rect.right())
      decoy = book.item;
  }
  ASSERT_NE(decoy, nullptr);
  click(shop, decoy);
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), Carousel::kDecoyRemark);
  dialogs.GetDialogMessage().Hide();

  // The belts' pictures are 80 px tiles on 640 px belts: every belt shows its leather at
  // every offset, not only while the offset is within one tile.
  expectEveryBeltShown(shop, "at 2 s");
  for (const char* when : {"at 3.3 s", "at 4.6 s", "at 5.9 s", "at 7.2 s"}) {
    run(shop, 1.3f, 0.1f);
    expectEveryBeltShown(shop, when);
  }

  shop.Solve();
  // The fastest shelf (80 px/s) comes to rest at 10 px/s each second.
  run(shop, 9.f);
  EXPECT_TRUE(shop.GetItem(Carousel::kMarker)->IsVisible());
  for (const auto& shelf : shelves)
    EXPECT_FLOAT_EQ(shelf->currentSpeed, 0.f);
  expectEveryBeltShown(shop, "after the stop");
  run(shop, 2.f);
  expectEveryBeltShown(shop, "standing");
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace
