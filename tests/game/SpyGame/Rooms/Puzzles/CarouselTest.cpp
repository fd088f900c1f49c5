// The book carousel on a small shop of its own files: a fast top shelf of five books 100 px
// apart in a 400 px window (three wanted, one of them with a price tag, two decoys) over a
// belt, and a lower shelf standing still. The shelves' loop (wrap, window, companion, belt,
// record) and the room's rules (decoy remark, picks, the freeze, the stop and its marker,
// hints, Solve, the clip).
#include "game/SpyGame/Rooms/Puzzles/Carousel.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CarouselBooks.h"
#include "kernel/aSound.h"

#include <cmath>
#include <cstring>

namespace {

constexpr const char* kRoom = "Bookstall";
constexpr float kTopSpeed = 40.f;
constexpr int kTopY = 100;
constexpr int kShelfHeight = 60;
// The top shelf's books in loop order; the price tag of BOOK_ISP_P runs 10 px right of it.
const std::vector<std::string> kTopBooks = {"BOOK_ISP_A", "#N_BOOK_B", "BOOK_ISP_C", "BOOK_ISP_P", "#N_BOOK_E"};

// The belt's picture: a 40 px tile, ten times narrower than the belt, each column its own red.
constexpr int kBeltTile = 40;
std::uint32_t BeltColour(int column) { return 0xFF000000u | static_cast<std::uint32_t>(60 + 4 * column) << 16; }

test::PuzzleFiles ShopFiles(float topSpeed, float lowSpeed, int leftInflate) {
  test::PuzzleFiles files;
  files.className = "Carousel";
  files.roomIni = "RoomSize=600 450\n[Settings]\nBottleView=4\nLeftInflate=" + std::to_string(leftInflate) +
                  "\nBookISpy=3\notherISpy=0\n"
                  "[SHELF1]\nBottles=5\nRect=0 " +
                  std::to_string(kTopY) + " 400 " + std::to_string(kShelfHeight) +
                  "\nItem=BELT1\nBooks=BOOK_ISP_A, #N_BOOK_B BOOK_ISP_C,BOOK_ISP_P #N_BOOK_E\nMove=1\nSpeed=" +
                  std::to_string(topSpeed) +
                  "\n[SHELF2]\nBottles=2\nRect=0 250 400 60\nBooks=#N_BOOK_F,#N_BOOK_G\nMove=0\nSpeed=" +
                  std::to_string(lowSpeed) + "\n";
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@belt1 {X=0, Y=150, Width=400, Height=10}\n"
                  "@marker {X=500, Y=0, Width=10, Height=10}\n@allfound {X=520, Y=0, Width=10, Height=10}\n"
                  "@tag {X=10, Y=140, Width=10, Height=10}\n";
  // Only the wanted books are hidden objects (level 3 is never drawn).
  files.items = "[BACKGROUND]\nObject=background\nDiffLevel=3\n[BELT1]\nObject=belt1\nDiffLevel=3\n"
                "[WINPUZZLE]\nObject=marker\nVisible=0\nDiffLevel=3\n[ALL_ISPY_FAOUND]\nObject=allfound\nVisible=0\n"
                "DiffLevel=3\n[#N_BOOK_ISP_P_]\nObject=tag\nDiffLevel=3\n";
  int n = 0;
  for (const char* name : {"BOOK_ISP_A", "#N_BOOK_B", "BOOK_ISP_C", "BOOK_ISP_P", "#N_BOOK_E", "#N_BOOK_F",
                           "#N_BOOK_G"}) {
    const int y = n < 5 ? kTopY + 5 : 255;
    // The first book is a white picture (for the clip); the others are bare areas.
    files.layouts += n == 0 ? a_format("book%d {X=0, Y=%d, Image=BOOKA}\n", n, y)
                            : a_format("@book%d {X=0, Y=%d, Width=40, Height=50}\n", n, y);
    const bool wanted = std::string(name).rfind("BOOK_ISP_", 0) == 0;
    files.items += std::string("[") + name + "]\nObject=book" + std::to_string(n) +
                   (wanted ? "\nDiffLevel=0\n" : "\nDiffLevel=3\n");
    ++n;
  }
  files.texts = "NOT_ISPY_BOOK = \"Not one of mine\"\n";
  return files;
}

class CarouselTest : public test::PuzzleRoomFixture {
protected:
  Carousel& build(float topSpeed = kTopSpeed, float lowSpeed = 0.f, int leftInflate = 0) {
    writePuzzle(kRoom, ShopFiles(topSpeed, lowSpeed, leftInflate));
    const std::string folder = std::string(kCase) + "/" + kRoom + "/";
    dir.write(folder + kPersonage + ".ai", "[ROOM]\nISpyItemsCount=3\n");
    const std::string sounds = std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/";
    writeSound(sounds + "book_move.wav");
    dir.write(sounds + "_sounds.list", "book_move.wav {Volume = 1}\n");
    const std::string images = std::string("GameData/_Locations/Puzzles/") + kRoom + "/Images/";
    dir.write(images + "BOOKA.tga", test::makeTga(40, 50, [](int, int) { return 0xFFFFFFFFu; }));
    dir.write(images + "BELT1.tga", test::makeTga(kBeltTile, 10, [](int x, int) { return BeltColour(x); }));
    dir.write(images + "_images.list", "BOOKA.tga 8888 8888\nBELT1.tga 8888 8888\n");
    Carousel& room = play<Carousel>({kRoom});
    // The test investigation does not list the shop: its hidden objects (the three wanted
    // books) are drawn into Maren's task here. She picks them; everything else she uses.
    personages.RebuildISpyPool(kRoom);
    EXPECT_TRUE(personage().LoadRoomAiData(roomsFolder + kRoom + "/", kRoom));
    personage().Reset();
    personage().refused = {"BOOK_ISP_A", "BOOK_ISP_C", "BOOK_ISP_P"};
    room.BindPersonage();
    return room;
  }
  static CSpyItem* item(Carousel& room, const std::string& name) { return room.GetItemManager().GetItem(name); }
  static Carousel::CBooks::SShelf& shelf(Carousel& room, std::size_t index) {
    return *room.GetBooks().GetShelves().at(index);
  }
  static Carousel::CBooks::SBook* book(Carousel& room, const std::string& name) {
    return room.GetBooks().FindBook(item(room, name));
  }
  // The left button pressed over the item's middle for one frame of no time.
  void clickBook(Carousel& room, const std::string& name) { click(room, item(room, name)); }
};

using Books = Carousel::CBooks;

// ---- the shelves ----

TEST_F(CarouselTest, BuildLaysTheBooksOneSpacingApartAndShowsThoseInTheWindow) {
  Carousel& room = build();
  ASSERT_EQ(room.GetBooks().GetShelves().size(), 2u);
  const Books::SShelf& top = shelf(room, 0);
  EXPECT_EQ(top.books.size(), 5u);
  EXPECT_FLOAT_EQ(top.length, 500.f);
  EXPECT_TRUE(top.move);
  EXPECT_EQ(top.index, 0);
  EXPECT_EQ(top.scroll.item, item(room, "BELT1"));
  EXPECT_FLOAT_EQ(book(room, "BOOK_ISP_P")->companionDx, 10.f);
  // Placed by the reset's 0.1 s at 40 px/s: 4, 104, 204, 304 in the window, 404 outside it.
  for (std::size_t i = 0; i < kTopBooks.size(); ++i) {
    const Books::SBook& b = top.books[i];
    EXPECT_FLOAT_EQ(b.offset, 100.f * static_cast<float>(i) + 4.f) << kTopBooks[i];
    EXPECT_EQ(b.item->IsVisible(), i < 4) << kTopBooks[i];
    EXPECT_FLOAT_EQ(b.item->GetPosition().x, b.offset) << kTopBooks[i];
  }
  EXPECT_TRUE(item(room, "#N_BOOK_ISP_P_")->IsVisible());
  EXPECT_FLOAT_EQ(item(room, "#N_BOOK_ISP_P_")->GetPosition().x, 314.f);
  EXPECT_EQ(room.GetBookISpyLeft(), 3);
}

TEST_F(CarouselTest, AKeyMissingFromAShelfTheRoomHasIsLoggedOnceABuild) {
  // The second shelf has no belt item; the third shelf is not there at all.
  build();
  const std::vector<std::string> misses = complaintsAbout({"Cannot find key"});
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_NE(misses.front().find("\"Item\""), std::string::npos) << misses.front();
}

TEST_F(CarouselTest, ABookIsShownWhileItsPlaceLiesInTheWindowWidenedByL) {
  struct Case {
    int inflate;
    int windowHeight;
    float offset;
    bool shown;
    float x;
  } cases[] = {
      {0, 60, 0.f, true, 0.f},       {0, 60, 399.9f, true, 399.9f}, {0, 60, 400.f, false, 400.f},
      {0, 60, 450.f, false, 450.f},  {20, 60, 430.f, true, 410.f},  {20, 60, 440.f, false, 420.f},
      {0, 2, 10.f, true, 10.f},      {0, 1, 10.f, false, 10.f},     {0, 0, 10.f, false, 10.f},
  };
  Carousel& room = build();
  Books::SBook b = shelf(room, 0).books[0];
  for (const Case& c : cases) {
    b.offset = c.offset;
    const aRect window(0, 0, 2 * c.inflate + 400, c.windowHeight);
    b.Move(0.f, true, window, 0, c.inflate, 500.f, false);
    EXPECT_EQ(b.item->IsVisible(), c.shown) << c.offset << " L " << c.inflate << " h " << c.windowHeight;
    EXPECT_FLOAT_EQ(b.item->GetPosition().x, c.x) << c.offset;
  }
}

TEST_F(CarouselTest, AnOffsetCrossingTheLoopReentersInTheSameStep) {
  struct Case {
    float from, distance;
    bool forward;
    float to;
  } cases[] = {
      {490.f, 20.f, true, 10.f}, {5.f, 20.f, false, 485.f}, {500.f, 0.f, true, 500.f}, {0.f, 0.f, false, 0.f},
      // A step longer than the loop still lands on it.
      {100.f, 1250.f, true, 350.f}, {100.f, 1250.f, false, 350.f},
  };
  Books::SBook b;
  for (const Case& c : cases) {
    b.offset = c.from;
    b.Move(c.distance, c.forward, aRect(0, 0, 400, 60), 0, 0, 500.f, true);
    EXPECT_FLOAT_EQ(b.offset, c.to) << c.from << (c.forward ? " + " : " - ") << c.distance;
  }
}

TEST_F(CarouselTest, ACollectedBookWithACompanionLeavesAPlaceThatKeepsMoving) {
  Carousel& room = build();
  Books& books = room.GetBooks();
  CSpyItem* tagged = item(room, "BOOK_ISP_P");
  CSpyItem* tag = item(room, "#N_BOOK_ISP_P_");
  EXPECT_TRUE(books.RemoveItem(tagged));
  EXPECT_EQ(shelf(room, 0).books.size(), 5u);
  EXPECT_EQ(books.FindBook(tagged), nullptr);
  Books::SBook* place = books.FindBook(tag);
  ASSERT_NE(place, nullptr);
  const float before = place->offset;
  frame(room, 0.5f);
  EXPECT_FLOAT_EQ(place->offset, before + 20.f);
  EXPECT_FLOAT_EQ(tag->GetPosition().x, place->offset + 10.f);
  EXPECT_FALSE(books.RemoveItem(tagged));
  // A book without a companion leaves the loop.
  EXPECT_TRUE(books.RemoveItem(item(room, "BOOK_ISP_A")));
  EXPECT_EQ(shelf(room, 0).books.size(), 4u);
}

TEST_F(CarouselTest, TheBeltSettlesNearItsTargetWithinOneStep) {
  Carousel& room = build();
  Books::SScroll belt = shelf(room, 0).scroll;
  ASSERT_NE(belt.item, nullptr);
  belt.targetSpeed = 0.f;
  const float dt = 0.04f;
  for (int i = 0; i < 200; ++i) {
    belt.Update(dt);
    EXPECT_GE(belt.offset, 0.f);
    EXPECT_LE(belt.offset, belt.item->GetScaledWidth());
  }
  EXPECT_LE(std::fabs(belt.speed), 10.f * dt + 1e-4f);
  // Without a belt item nothing moves.
  Books::SScroll bare;
  bare.speed = 5.f;
  bare.Update(1.f);
  EXPECT_FLOAT_EQ(bare.offset, 0.f);
  EXPECT_FLOAT_EQ(bare.speed, 5.f);
}

TEST_F(CarouselTest, TheBeltIsDrawnFromWithinItsPictureWhateverItsOffset) {
  Carousel& room = build();
  Books::SScroll& belt = shelf(room, 0).scroll;
  ASSERT_NE(belt.item, nullptr);
  const auto area = belt.item->GetObjectRect();
  ASSERT_EQ(area.width, 10 * kBeltTile);
  // Offsets beyond the picture's width (the belt wraps only at its own 400 px), either way.
  for (const bool reverse : {false, true})
    for (const float offset : {0.f, 25.f, 40.f, 130.f, 395.f}) {
      belt.offset = offset;
      belt.reverse = reverse;
      const auto pixels = drawRoom(room);
      const int scroll = static_cast<int>(reverse ? belt.item->GetScaledWidth() - offset : offset);
      for (const int x : {0, 7, 200, 399})
        EXPECT_EQ(pixelAt(pixels, area.x + x, area.y + 5), BeltColour((scroll + x) % kBeltTile))
            << "offset " << offset << (reverse ? " reversed" : "") << ", x " << x;
    }
}

TEST_F(CarouselTest, TheWindowsFollowTheRoom) {
  Carousel& room = build();
  const aRect view(179, 0, 600, 450);
  room.SetPosition({179.f, 0.f}, &view);
  EXPECT_EQ(shelf(room, 0).rect, aRect(179, kTopY, 400, kShelfHeight));
  room.SetPosition({189.f, 5.f}, &view);
  EXPECT_EQ(shelf(room, 0).rect, aRect(189, kTopY + 5, 400, kShelfHeight));
  frame(room, 0.f);
  EXPECT_FLOAT_EQ(book(room, "BOOK_ISP_A")->item->GetPosition().x, 189.f + 4.f);
}

// ---- the room ----

TEST_F(CarouselTest, ADecoyDrawsTheRemarkAndRunsOn) {
  Carousel& room = build();
  clickBook(room, "#N_BOOK_B");
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "NOT_ISPY_BOOK");
  ASSERT_NE(book(room, "#N_BOOK_B"), nullptr);
  const float before = book(room, "#N_BOOK_B")->offset;
  dialogs.GetDialogMessage().Hide();
  frame(room, 0.25f);
  EXPECT_FLOAT_EQ(book(room, "#N_BOOK_B")->offset, before + 10.f);
}

TEST_F(CarouselTest, AWantedBookLeavesItsShelfAtOnceAndIsPicked) {
  Carousel& room = build();
  clickBook(room, "BOOK_ISP_C");
  EXPECT_EQ(book(room, "BOOK_ISP_C"), nullptr);
  EXPECT_EQ(room.GetBookISpyLeft(), 2);
  EXPECT_EQ(room.GetOtherISpyLeft(), 0);
  EXPECT_EQ(shelf(room, 0).books.size(), 4u);
  // The tagged book goes; its tag runs on.
  clickBook(room, "BOOK_ISP_P");
  EXPECT_EQ(room.GetBooks().FindBook(item(room, "BOOK_ISP_P")), nullptr);
  EXPECT_NE(room.GetBooks().FindBook(item(room, "#N_BOOK_ISP_P_")), nullptr);
  EXPECT_EQ(room.GetBookISpyLeft(), 1);
  // The picks run their course; the books are found and stay out of the loop.
  run(room, 3.f);
  for (const char* name : {"BOOK_ISP_C", "BOOK_ISP_P"}) {
    EXPECT_TRUE(item(room, name)->IsInInventory()) << name << " found";
    EXPECT_EQ(book(room, name), nullptr) << name;
  }
  EXPECT_FALSE(personage().IsRoomISpyTaskDone(kRoom));
}

TEST_F(CarouselTest, FrozenTheShelvesStandAndTheSoundPauses) {
  Carousel& room = build();
  aSound* sound = room.GetMoveSound();
  ASSERT_NE(sound, nullptr);
  frame(room, 0.f);
  EXPECT_TRUE(sound->IsPlaying());
  const float before = book(room, "BOOK_ISP_A")->offset;
  frame(room, 0.5f, true);
  EXPECT_FLOAT_EQ(book(room, "BOOK_ISP_A")->offset, before);
  EXPECT_TRUE(sound->IsPaused());
  frame(room, 0.5f);
  EXPECT_FALSE(sound->IsPaused());
  EXPECT_FLOAT_EQ(book(room, "BOOK_ISP_A")->offset, before + 20.f);
  room.Leave();
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(CarouselTest, AfterTheStopTheMarkerWaitsForTheShelvesToHalt) {
  Carousel& room = build();
  CSpyItem* marker = item(room, "WINPUZZLE");
  item(room, "ALL_ISPY_FAOUND")->SetVisible(true);
  frame(room, 0.f);
  EXPECT_TRUE(room.IsStopped());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // 40 px/s falls by 10 each second: still moving after 3.75 s, at rest after 4.
  run(room, 3.75f);
  EXPECT_FALSE(marker->IsVisible());
  EXPECT_GT(shelf(room, 0).currentSpeed, 0.f);
  run(room, 0.5f);
  EXPECT_FLOAT_EQ(shelf(room, 0).currentSpeed, 0.f);
  EXPECT_TRUE(marker->IsVisible());
  EXPECT_FALSE(room.GetMoveSound()->IsPlaying());
  // Stopped, the shelves take no clicks.
  clickBook(room, "#N_BOOK_B");
  EXPECT_FALSE(dialogs.GetDialogMessage().IsShown());
}

TEST_F(CarouselTest, ShelvesOfSpeedZeroNeverShowTheMarker) {
  Carousel& room = build(0.f, 0.f);
  item(room, "ALL_ISPY_FAOUND")->SetVisible(true);
  run(room, 5.f);
  EXPECT_TRUE(room.IsStopped());
  EXPECT_FALSE(item(room, "WINPUZZLE")->IsVisible());
}

TEST_F(CarouselTest, AHintPointsAtANeededBookInSightOrIsGivenBack) {
  Carousel& room = build();
  frame(room, 0.f);
  // A, C and P are in the window and wanted; decoys never are.
  ASSERT_EQ(room.GetHintItems().size(), 3u);
  EXPECT_EQ(room.GetHintItems().front()->GetName(), "BOOK_ISP_A");
  EXPECT_TRUE(room.HasHints());
  dialogs.GetGamePanel().SetHintsCount(2);
  room.ShowHint();
  EXPECT_EQ(room.GetHintedNames().count("BOOK_ISP_A"), 1u);
  EXPECT_FALSE(room.HasHints());
  EXPECT_EQ(dialogs.GetGamePanel().GetHintsCount(), 2);
  // Frozen frames collect nothing: a hint asked then costs none.
  frame(room, 0.f, true);
  ASSERT_TRUE(room.GetHintItems().empty());
  room.ShowHint();
  EXPECT_EQ(dialogs.GetGamePanel().GetHintsCount(), 3);
}

TEST_F(CarouselTest, SolvePicksTheNeededBooksInPlaceAndStops) {
  Carousel& room = build();
  room.Solve();
  EXPECT_TRUE(room.IsStopped());
  for (const char* name : {"BOOK_ISP_A", "BOOK_ISP_C", "BOOK_ISP_P"})
    EXPECT_EQ(book(room, name), nullptr) << name;
  EXPECT_NE(book(room, "#N_BOOK_B"), nullptr);
  EXPECT_FALSE(room.HasHints());
  run(room, 5.f);
  for (const char* name : {"BOOK_ISP_A", "BOOK_ISP_C", "BOOK_ISP_P"})
    EXPECT_TRUE(item(room, name)->IsInInventory()) << name << " found";
  EXPECT_TRUE(personage().IsRoomISpyTaskDone(kRoom));
  EXPECT_TRUE(item(room, "WINPUZZLE")->IsVisible());
  // A second Solve does nothing more.
  const std::int32_t solves = room.GetSolveCount();
  room.Solve();
  EXPECT_EQ(room.GetSolveCount(), solves);
}

TEST_F(CarouselTest, BooksAreDrawnOnlyInsideTheirShelf) {
  Carousel& room = build(kTopSpeed, 0.f, 30);
  // With L = 30 the first book stands 26 px left of the window (offset 4): only its part
  // inside the shelf may be drawn.
  const aRect view(0, 0, 600, 450);
  room.SetPosition({100.f, 0.f}, &view);
  CSpyItem* first = item(room, "BOOK_ISP_A");
  ASSERT_TRUE(first->IsVisible());
  EXPECT_FLOAT_EQ(first->GetPosition().x, 100.f - 26.f);
  const auto pixels = drawRoom(room);
  const int y = kTopY + 30;
  EXPECT_EQ(pixelAt(pixels, 90, y), 0xFF000000u);
  EXPECT_EQ(pixelAt(pixels, 99, y), 0xFF000000u);
  EXPECT_EQ(pixelAt(pixels, 100, y), 0xFFFFFFFFu);
  EXPECT_EQ(pixelAt(pixels, 110, y), 0xFFFFFFFFu);
}

// ---- the record ----

TEST_F(CarouselTest, TheRecordRoundTripsInPlay) {
  Carousel& room = build();
  clickBook(room, "BOOK_ISP_P");
  run(room, 1.f);
  item(room, "ALL_ISPY_FAOUND")->SetVisible(true);
  frame(room, 0.5f);
  ASSERT_TRUE(room.IsStopped());
  ExpectRoundTrip(room, {kRoom});
  auto& fresh = dynamic_cast<Carousel&>(*freshRooms->GetRoom(kRoom));
  ASSERT_EQ(fresh.GetBooks().GetShelves().size(), 2u);
  const Books::SShelf& top = *fresh.GetBooks().GetShelves()[0];
  EXPECT_EQ(top.books.size(), 5u);
  EXPECT_EQ(top.books[3].item, nullptr);
  EXPECT_EQ(top.books[3].companion, fresh.GetItemManager().GetItem("#N_BOOK_ISP_P_"));
  EXPECT_TRUE(fresh.IsStopped());
}

TEST_F(CarouselTest, ADamagedRecordFailsAndChangesNothing) {
  Carousel& room = build();
  ExpectCutLoadsFail(room, {kRoom}, true);
  // A shelf count past the three shelves a room has, and a book count the record cannot hold.
  const std::vector<std::uint8_t> whole = save(room);
  const std::size_t own = whole.size() - ownPayload(room).size();
  for (const auto& [at, value] : std::vector<std::pair<std::size_t, std::int32_t>>{{own, 4}, {own + 4 + 25, 1 << 20}}) {
    std::vector<std::uint8_t> bad = whole;
    std::memcpy(bad.data() + at, &value, 4);
    CRoomBase* fresh = rebuild({kRoom}).GetRoom(kRoom);
    fresh->Reset();
    const std::vector<std::uint8_t> before = ownPayload(*fresh);
    EXPECT_FALSE(load(*fresh, bad)) << at;
    EXPECT_EQ(ownPayload(*fresh), before) << at;
  }
}

} // namespace

