// The demo's bookshop as the game builds it from the program folder: its three shelves with
// their belts and books, the wanted books all on the top one, a book picked as it passes, the
// decoy remark, and Solve bringing the shelves to rest, without a complaint.
#include "game/SpyGame/Rooms/Puzzles/Carousel.h"

#include "PuzzleRoomFixture.h"
#include "game/CResManager.h"
#include "game/SpyGame/Rooms/Puzzles/CarouselBooks.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"

namespace {

constexpr const char* kRoom = "Bookshop";

class CarouselDemoTest : public test::GaslightRoomFixture {};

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

  shop.Solve();
  // The fastest shelf (80 px/s) comes to rest at 10 px/s each second.
  run(shop, 9.f);
  EXPECT_TRUE(shop.GetItem(Carousel::kMarker)->IsVisible());
  for (const auto& shelf : shelves)
    EXPECT_FLOAT_EQ(shelf->currentSpeed, 0.f);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace
