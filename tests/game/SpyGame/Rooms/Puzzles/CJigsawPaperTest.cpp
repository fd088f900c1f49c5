// The torn letter on a small table of its own files: four pieces (one numbered "03", a fifth
// number missing), their inventory twins, the first lay-out, taking, turning and dropping,
// the lock window, the clamps, the hint, Solve, completion by play, the small room and the
// record fresh and in play.
#include "game/SpyGame/Rooms/Puzzles/CJigsawPaper.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

#include <cmath>
#include <numbers>

namespace {

// Plays a four-piece torn letter built from small files written for each test, steering it with
// mouse input and checking pieces, inventory, sounds and log. The fixture writes the files, fills
// the inventory with the scraps and enters the room, which lays the table out; each test then
// takes a loose piece's twin onto the cursor and turns or drops it, or calls the hint or Solve. A
// piece counts as locked when it is disabled. Which two pieces start locked depends on the seed,
// so tests ask for a loose piece instead of naming one.
constexpr const char* kRoom = "Letter";
constexpr const char* kSounds[] = {"letter_assemble_grab", "letter_assemble_placeback", "letter_assemble_lock",
                                   "letter_assemble_rotate", "letter_assemble_completed"};
// Indexed by piece number minus one. The zero in "PIECE03" makes the room find a padded name,
// while its scrap stays plain SCRAP_3.
const std::vector<std::string> kPieces = {"PIECE1", "PIECE2", "PIECE03", "PIECE4"};
// The pieces are 40 x 30 areas; piece i lies at (100 i, 100) in the letter.
constexpr int kPieceWidth = 40;
// Together with the width this also sets the drop arithmetic in pressAt and the clamp at the
// room's edges.
constexpr int kPieceHeight = 30;
constexpr float kQuarter = std::numbers::pi_v<float> / 2.f;

// The three texts grow together in the loop, so a piece's name, its area, its scrap and their
// pairing always come from the same number.
test::PuzzleFiles LetterFiles(int width, int height) {
  test::PuzzleFiles files;
  files.className = "JigsawPaper";
  // count=5 is one more than the pieces that exist, which exercises the skipped number. Two locked
  // out of four leaves two loose, and several tests need both. [ScreenInventaryPair] has to stay
  // the last section, because the loop appends the pairs at the end of this text.
  files.roomIni = a_format("RoomSize=%d %d\n[OPTIONS]\ncount=5\nmPiecesToLock=2\nprefix=PIECE\n"
                           "[ScreenInventaryPair]\n",
                           width, height);
  files.layouts = a_format("@background {X=0, Y=0, Width=%d, Height=%d}\n@marker {X=0, Y=0, Width=10, Height=10}\n",
                           width, height);
  files.items = "[BACKGROUND]\nObject=background\n[ASSEMBLE_COMPLETE]\nObject=marker\nVisible=0\n";
  for (std::size_t i = 0; i < kPieces.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    files.roomIni += a_format("%s=SCRAP_%d\n", kPieces[i].c_str(), n);
    // Piece 3, for example, covers x 300 to 340 and y 100 to 130, and its scrap lies at (90, 400),
    // so no piece overlaps another or a scrap.
    files.layouts += a_format("@piece%d {X=%d, Y=100, Width=%d, Height=%d}\n", n, 100 * n, kPieceWidth, kPieceHeight) +
                     a_format("@scrap%d {X=%d, Y=400, Width=20, Height=20}\n", n, 30 * n);
    files.items += a_format("[%s]\nObject=piece%d\nDiffLevel=3\n[SCRAP_%d]\nObject=scrap%d\nDiffLevel=3\n",
                            kPieces[i].c_str(), n, n, n);
  }
  return files;
}

class CJigsawPaperTest : public test::PuzzleRoomFixture {
protected:
  // The table at (212, 159) holding every scrap, laid out on its first entry with the seed.
  CJigsawPaper& build(int width = 600, int height = 450, std::uint32_t seed = 7) {
    // The files must be on disk before addRooms below builds the room from them.
    writePuzzle(kRoom, LetterFiles(width, height));
    std::string list;
    for (const char* sound : kSounds) {
      writeSound(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/" + sound + ".wav", 22050 * 8);
      list += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/_sounds.list", list);
    // The case makes the scraps quest items.
    std::string quest;
    for (int n = 1; n <= 4; ++n)
      quest += a_format("[SCRAP_%d]\nIsQuestItem=Inventory\n", n);
    dir.write(std::string(kCase) + "/" + kRoom + "/items_ext.ini", quest);
    addRooms(rooms, {kRoom});
    auto& letter = dynamic_cast<CJigsawPaper&>(*rooms.GetRoom(kRoom));
    // Reset makes the room fresh, and only a fresh room lays the table out on Enter.
    letter.Reset();
    // Tests that work out screen points by hand, such as the edge drop, rely on this corner.
    letter.SetPosition({212.f, 159.f}, nullptr);
    for (int n = 1; n <= 4; ++n) {
      // Each scrap is both flagged as being in the inventory and added to it. This has to precede
      // Enter, since the lay-out takes the scraps of the locked pieces away again.
      CSpyItem* scrap = twin(letter, n);
      scrap->SetInInventory(true);
      inventory().AddItem(scrap);
    }
    // Seeded immediately before Enter, so that the lay-out's random draws start from a known
    // state.
    seeded(seed);
    letter.Enter(nullptr);
    // The pieces are laid on the table, never used on themselves.
    personage().refused = {kPieces.begin(), kPieces.end()};
    return letter;
  }
  CInventory& inventory() { return personage().GetInventory(); }
  // Takes the piece number from 1; 3 gives "PIECE03".
  CSpyItem* piece(CJigsawPaper& letter, int n) { return letter.GetItem(kPieces[static_cast<std::size_t>(n - 1)]); }
  CSpyItem* twin(CJigsawPaper& letter, int n) { return letter.GetItem("SCRAP_" + std::to_string(n)); }
  // The first piece the lay-out left loose, or 0.
  int loosePiece(CJigsawPaper& letter, int after = 0) {
    // The search starts behind "after", so passing one result back finds the next. With pieces 1
    // and 3 locked the calls give 2, then 4, then 0.
    for (int n = after + 1; n <= 4; ++n)
      if (!piece(letter, n)->IsDisabled())
        return n;
    return 0;
  }
  // The twin taken from the inventory onto the cursor, as the investigation does.
  void hold(CJigsawPaper& letter, int n) {
    // Out of the inventory first, so the scrap is not in the inventory and on the cursor at once.
    inventory().RemoveItem("SCRAP_" + std::to_string(n));
    letter.SetPickedItem(twin(letter, n), nullptr, nullptr);
  }
  // A press of the button with the held piece's top-left corner at the screen point.
  void pressAt(CJigsawPaper& letter, float x, float y, int button = 0) {
    // A held piece hangs centred on the cursor, so half its size is added to the wanted corner:
    // corner (500, 300) needs the mouse at (520, 315). The mouse only takes whole pixels, so a
    // fractional corner is rounded here.
    input->setMousePos(static_cast<int>(std::lround(x + kPieceWidth / 2.f)),
                       static_cast<int>(std::lround(y + kPieceHeight / 2.f)));
    // One frame with the button still up lets the held piece follow the cursor before the press.
    frame(letter, 0.f);
    source.setButton(button, true);
    frame(letter, 0.f);
    // Released and run for a frame, so the next call begins with a new press. All frames last 0 s,
    // so no time passes for the room.
    source.setButton(button, false);
    frame(letter, 0.f);
  }
  bool playing(CJigsawPaper& letter, const char* sound) {
    aSound* s = letter.GetSound(sound);
    return s && s->IsPlaying();
  }
  // The texts of the room's log lines so far ("Room 'Letter': " on).
  std::vector<std::string> roomLines() const {
    const std::string room = std::string("Room '") + kRoom + "': ";
    std::vector<std::string> found;
    // Only the text behind the prefix is kept, so whatever the log writes in front of it does not
    // matter to the comparison.
    for (const std::string& line : log.lines())
      if (const auto at = line.find(room); at != std::string::npos)
        found.push_back(line.substr(at + room.size()));
    return found;
  }
  // Called before a step whose sound is checked; otherwise a sound left over from the lay-out or
  // an earlier step could satisfy playing().
  void silence(CJigsawPaper& letter) {
    for (const char* sound : kSounds)
      if (aSound* s = letter.GetSound(sound))
        s->Stop();
  }
};

TEST_F(CJigsawPaperTest, TheFirstEntryLocksTheRandomPiecesAndHidesTheRestTurnedAndScattered) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("JigsawPaper"));
  CJigsawPaper& letter = build();
  EXPECT_EQ(letter.GetClassName(), "JigsawPaper");
  ASSERT_EQ(letter.GetPieces().size(), 4u) << "PIECE03 found by its zero, number 5 skipped";
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(letter.GetPieces()[static_cast<std::size_t>(n - 1)], piece(letter, n)) << "in number order";
  EXPECT_FALSE(letter.IsFresh());
  int locked = 0;
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    CSpyItem& p = *piece(letter, n);
    if (p.IsDisabled()) {
      ++locked;
      EXPECT_TRUE(p.IsVisible());
      EXPECT_EQ(p.GetColor(), CJigsawPaper::kLockedColour);
      // A locked piece lies on its target on the screen, which includes the room's own position.
      EXPECT_EQ(p.GetPosition().x, letter.TargetOf(p).x);
      EXPECT_FALSE(inventory().HasItem("SCRAP_" + std::to_string(n))) << "its twin left the inventory";
    } else {
      EXPECT_FALSE(p.IsVisible());
      EXPECT_TRUE(inventory().HasItem("SCRAP_" + std::to_string(n)));
      // The angle must be a whole number of quarter turns; the small tolerance covers float error.
      const float quarters = p.GetAngle() / kQuarter;
      EXPECT_NEAR(quarters, std::round(quarters), 1e-4f);
      // The scatter keeps a margin of 50 on each side: 600 - 50 = 550 across and 450 - 50 = 400
      // down, upper ends excluded. The room's position (212, 159) is not part of these numbers.
      EXPECT_GE(p.GetPosition().x, 50.f);
      EXPECT_LT(p.GetPosition().x, 550.f);
      EXPECT_GE(p.GetPosition().y, 50.f);
      EXPECT_LT(p.GetPosition().y, 400.f);
    }
  }
  EXPECT_EQ(locked, 2);
  EXPECT_TRUE(letter.GetLockPulse().IsRunning());
  // Both pieces locked by the lay-out pulse together, whereas a later drop pulses its own piece
  // alone.
  EXPECT_EQ(letter.GetLockPulse().GetItems().size(), 2u);
  EXPECT_TRUE(letter.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_EQ(complaintsAbout({kRoom, "PIECE", "SCRAP", "letter_"}), std::vector<std::string>{});
}

TEST_F(CJigsawPaperTest, TheSameSeedLaysTheTableOutTheSameWay) {
  CJigsawPaper& letter = build(600, 450, 99);
  // Locked state, angle and position per piece, copied out before the second lay-out overwrites
  // them.
  std::vector<std::tuple<bool, float, float, float>> first;
  for (int n = 1; n <= 4; ++n)
    first.emplace_back(piece(letter, n)->IsDisabled(), piece(letter, n)->GetAngle(), piece(letter, n)->GetPosition().x,
                       piece(letter, n)->GetPosition().y);
  letter.Leave();
  // Without the reset the room would not be fresh and Enter would keep the first table.
  letter.Reset();
  letter.SetPosition({212.f, 159.f}, nullptr);
  for (int n = 1; n <= 4; ++n) {
    twin(letter, n)->SetInInventory(true);
    // The loose pieces' scraps are still in the inventory from the first round, so only the two
    // taken by the lay-out are added back.
    if (!inventory().HasItem("SCRAP_" + std::to_string(n)))
      inventory().AddItem(twin(letter, n));
  }
  seeded(99);
  letter.Enter(nullptr);
  // Compared exactly, without a tolerance, because equal seeds must give equal draws.
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(first[static_cast<std::size_t>(n - 1)],
              std::make_tuple(piece(letter, n)->IsDisabled(), piece(letter, n)->GetAngle(),
                              piece(letter, n)->GetPosition().x, piece(letter, n)->GetPosition().y))
        << n;
}

TEST_F(CJigsawPaperTest, ARoomTooSmallToScatterInLaysItsLoosePiecesAtTheMargin) {
  // With a margin of 50 nothing is left to scatter in: 100 - 50 = 50 across, and 90 - 50 = 40 down
  // lies even below the margin. Both axes must then fall back to 50.
  CJigsawPaper& letter = build(100, 90);
  for (int n = 1; n <= 4; ++n)
    if (!piece(letter, n)->IsDisabled()) {
      EXPECT_EQ(piece(letter, n)->GetPosition().x, 50.f) << n;
      EXPECT_EQ(piece(letter, n)->GetPosition().y, 50.f) << n;
    }
}

TEST_F(CJigsawPaperTest, AHeldTwinHangsAsItsPieceCentredOnTheCursor) {
  CJigsawPaper& letter = build();
  const int n = loosePiece(letter);
  ASSERT_NE(n, 0);
  hold(letter, n);
  input->setMousePos(400, 300);
  // The piece moves to the cursor only when a frame runs; its corner is then (380, 285).
  frame(letter, 0.f);
  EXPECT_EQ(piece(letter, n)->GetPosition().x, 400.f - kPieceWidth / 2);
  EXPECT_EQ(piece(letter, n)->GetPosition().y, 300.f - kPieceHeight / 2);
}

// Where the drop leaves the piece from its place (the room's fractional place gives the
// tenths), at what angle, and whether it locks.
struct LockCase {
  const char* name;
  float roomX;
  float roomY;
  // The offset of the dropped corner from the target, in pixels. Added to the room's tenths it
  // comes to whole pixels, such as 212.1 + 14.9 = 227, so the rounding in pressAt does not blur
  // the limit.
  float offX;
  float offY;
  // In radians. The lock goes by the cosine, which is why a full turn counts as upright; 0.99
  // corresponds to about 8 degrees.
  float angle;
  bool locks;
};

TEST_F(CJigsawPaperTest, APieceLocksOnlyWithinFifteenPixelsOnBothAxesAndUpright) {
  CJigsawPaper& letter = build();
  const int n = loosePiece(letter);
  ASSERT_NE(n, 0);
  CSpyItem& p = *piece(letter, n);
  // acos(0.99) with a little more, so the float cosine is surely not above 0.99.
  const float justPast = std::acos(0.99f) + 1e-4f;
  // Each limit is tried just inside and exactly on it: 14.9 locks and 15 does not, and a cosine of
  // 0.991 locks where 0.99 does not.
  const LockCase cases[] = {
      {"in place", 212.f, 159.f, 0.f, 0.f, 0.f, true},
      {"14.9 right", 212.1f, 159.f, 14.9f, 0.f, 0.f, true},
      {"15 right", 212.f, 159.f, 15.f, 0.f, 0.f, false},
      {"14.9 left", 212.9f, 159.f, -14.9f, 0.f, 0.f, true},
      {"15 left", 212.f, 159.f, -15.f, 0.f, 0.f, false},
      {"14.9 down", 212.f, 159.1f, 0.f, 14.9f, 0.f, true},
      {"15 down", 212.f, 159.f, 0.f, 15.f, 0.f, false},
      {"15 up", 212.f, 159.f, 0.f, -15.f, 0.f, false},
      {"cos 0.991", 212.f, 159.f, 0.f, 0.f, std::acos(0.991f), true},
      {"cos 0.99", 212.f, 159.f, 0.f, 0.f, justPast, false},
      {"a quarter turn", 212.f, 159.f, 0.f, 0.f, kQuarter, false},
      {"a full turn", 212.f, 159.f, 0.f, 0.f, 4 * kQuarter, true},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same piece serves all cases, so a lock from the previous one is undone first.
    p.SetDisabled(false);
    p.SetAngle(c.angle, false);
    letter.SetPosition({c.roomX, c.roomY}, nullptr);
    hold(letter, n);
    // Read after the room has been moved, because the target moves with it.
    const aVector2 target = letter.TargetOf(p);
    silence(letter);
    pressAt(letter, target.x + c.offX, target.y + c.offY);
    EXPECT_EQ(p.IsDisabled(), c.locks);
    EXPECT_EQ(letter.GetPickedItem(), nullptr) << "the cursor is emptied either way";
    EXPECT_TRUE(p.IsVisible());
    if (c.locks) {
      EXPECT_EQ(p.GetPosition().x, target.x);
      EXPECT_EQ(p.GetPosition().y, target.y);
      EXPECT_EQ(p.GetColor(), CJigsawPaper::kLockedColour);
      EXPECT_TRUE(playing(letter, "letter_assemble_lock"));
      EXPECT_TRUE(letter.IsBringToFront());
      // The pulse now holds this piece alone; those locked before it have dropped out.
      EXPECT_EQ(letter.GetLockPulse().GetItems(), std::vector<CSpyItem*>{&p});
    } else {
      EXPECT_TRUE(playing(letter, "letter_assemble_placeback"));
    }
    // Back to white, so that the locked colour seen in the next case can only come from that case.
    p.SetColor(0xFFFFFFFF, false);
  }
}

TEST_F(CJigsawPaperTest, RightClicksTurnTheHeldPieceAndFourReturnIt) {
  CJigsawPaper& letter = build();
  const int n = loosePiece(letter);
  ASSERT_NE(n, 0);
  CSpyItem& p = *piece(letter, n);
  // An angle off the quarter steps shows that a click adds a quarter to the present angle and does
  // not snap to a multiple.
  p.SetAngle(0.3f, false);
  hold(letter, n);
  silence(letter);
  for (int turn = 1; turn <= 4; ++turn)
    pressAt(letter, 500.f, 300.f, 1);
  EXPECT_TRUE(playing(letter, "letter_assemble_rotate"));
  EXPECT_NE(letter.GetPickedItem(), nullptr) << "turning keeps it held";
  // Sine and cosine are compared because the stored angle may differ by a full turn. The cosine
  // alone would also accept -0.3.
  EXPECT_NEAR(std::cos(p.GetAngle()), std::cos(0.3f), 1e-5f);
  EXPECT_NEAR(std::sin(p.GetAngle()), std::sin(0.3f), 1e-5f);

  // Upside down, two turns make it upright, and it locks.
  p.SetAngle(std::numbers::pi_v<float>, false);
  // No piece can lock at this point: all targets have y = 159 + 100 = 259, which is 41 pixels from
  // 300, though piece 3 at x = 512 would be within 15 across.
  pressAt(letter, 500.f, 300.f, 1);
  pressAt(letter, 500.f, 300.f, 1);
  const aVector2 target = letter.TargetOf(p);
  pressAt(letter, target.x, target.y);
  EXPECT_TRUE(p.IsDisabled());
}

TEST_F(CJigsawPaperTest, ADropNearTheRightOrBottomEdgeKeepsThePieceInsideTheRoomAndCanBeTakenUpAgain) {
  CJigsawPaper& letter = build();
  const int n = loosePiece(letter);
  ASSERT_NE(n, 0);
  CSpyItem& p = *piece(letter, n);
  // A quarter turn keeps the piece from locking wherever it lands.
  p.SetAngle(kQuarter, false);
  hold(letter, n);
  // The cursor in the room's last pixel: the piece's corner hangs past both edges.
  input->setMousePos(212 + 599, 159 + 449);
  frame(letter, 0.f);
  source.setButton(0, true);
  frame(letter, 0.f);
  source.setButton(0, false);
  frame(letter, 0.f);
  EXPECT_FALSE(p.IsDisabled());
  // The cursor at (811, 608) puts the corner at (791, 593), which is pulled back to (771, 579).
  // The limit uses the unturned width and height, although the piece is turned by a quarter.
  EXPECT_EQ(p.GetPosition().x, 212.f + 600 - kPieceWidth);
  EXPECT_EQ(p.GetPosition().y, 159.f + 450 - kPieceHeight);
  EXPECT_TRUE(p.IsVisible());

  // A click on the loose piece takes its twin onto the cursor with the grab.
  silence(letter);
  click(letter, &p);
  EXPECT_EQ(letter.GetPickedItem(), twin(letter, n));
  EXPECT_TRUE(playing(letter, "letter_assemble_grab"));
}

TEST_F(CJigsawPaperTest, TheHintLocksTheFirstOpenPieceAndTakesItsScrap) {
  CJigsawPaper& letter = build();
  const int first = loosePiece(letter);
  // Two loose pieces are needed, one for the hint to lock and one that must stay untouched.
  const int second = loosePiece(letter, first);
  ASSERT_NE(second, 0);
  letter.ShowHint();
  EXPECT_TRUE(piece(letter, first)->IsDisabled()) << "the locked ones are passed over";
  EXPECT_FALSE(piece(letter, second)->IsDisabled());
  // The hint also sets the piece upright, whatever quarter turn the lay-out gave it.
  EXPECT_EQ(piece(letter, first)->GetAngle(), 0.f);
  EXPECT_TRUE(piece(letter, first)->IsVisible());
  EXPECT_EQ(piece(letter, first)->GetPosition().y, letter.TargetOf(*piece(letter, first)).y);
  EXPECT_FALSE(inventory().HasItem("SCRAP_" + std::to_string(first)));
  EXPECT_TRUE(inventory().HasItem("SCRAP_" + std::to_string(second)));
  EXPECT_FALSE(letter.IsSolved());

  // Only two pieces were loose, so this second hint finishes the letter the same way a last drop
  // does.
  letter.ShowHint();
  EXPECT_TRUE(letter.IsSolved()) << "the last hint completes the letter";
  EXPECT_TRUE(letter.GetItem(CJigsawPaper::kMarker)->IsVisible());
  EXPECT_FALSE(letter.HasHints());
}

TEST_F(CJigsawPaperTest, DroppingTheLastPiecesInPlaceCompletesTheLetter) {
  CJigsawPaper& letter = build();
  // Each lock disables its piece, so the search moves on to the next loose one and gives 0 once
  // all are in place.
  for (int n = loosePiece(letter); n != 0; n = loosePiece(letter)) {
    piece(letter, n)->SetAngle(0.f, false);
    hold(letter, n);
    const aVector2 target = letter.TargetOf(*piece(letter, n));
    silence(letter);
    // Off by 3 and 4 pixels, well within the window of 15, so the positions checked below show
    // that the piece is moved onto its target.
    pressAt(letter, target.x + 3.f, target.y - 4.f);
  }
  EXPECT_TRUE(letter.IsSolved());
  EXPECT_TRUE(playing(letter, "letter_assemble_completed"));
  EXPECT_TRUE(letter.GetItem(CJigsawPaper::kMarker)->IsVisible());
  for (int n = 1; n <= 4; ++n) {
    // Completion takes the locked colour off all pieces again, including those locked by the
    // lay-out.
    EXPECT_EQ(piece(letter, n)->GetColor(), 0xFFFFFFFFu) << n;
    EXPECT_EQ(piece(letter, n)->GetPosition().x, letter.TargetOf(*piece(letter, n)).x) << n;
  }
  EXPECT_FALSE(letter.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
}

TEST_F(CJigsawPaperTest, SolveLaysEveryPieceTakesEveryScrapAndCountsOnce) {
  CJigsawPaper& letter = build();
  const int n = loosePiece(letter);
  // One scrap is on the cursor when Solve runs, so Solve has to empty the cursor as well as the
  // inventory.
  hold(letter, n);
  letter.Solve();
  EXPECT_EQ(letter.GetSolveCount(), 1);
  EXPECT_TRUE(letter.IsSolved());
  EXPECT_EQ(letter.GetPickedItem(), nullptr);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(piece(letter, k)->IsDisabled()) << k;
    EXPECT_EQ(piece(letter, k)->GetAngle(), 0.f) << k;
    EXPECT_FALSE(inventory().HasItem("SCRAP_" + std::to_string(k))) << k;
  }
  EXPECT_TRUE(letter.GetItem(CJigsawPaper::kMarker)->IsVisible());
  EXPECT_FALSE(letter.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  letter.Solve();
  EXPECT_EQ(letter.GetSolveCount(), 2) << "a second solve only counts";
}

TEST_F(CJigsawPaperTest, TheLogFollowsTheLayOutEveryTakeTurnAndDropAndTheWholeLetter) {
  CJigsawPaper& letter = build();
  std::string locked;
  // Collected in number order, as the log lists them; pieces 1 and 3, for instance, give "
  // 'PIECE1' 'PIECE03'".
  for (int n = 1; n <= 4; ++n)
    if (piece(letter, n)->IsDisabled())
      locked += " '" + kPieces[static_cast<std::size_t>(n - 1)] + "'";
  const int first = loosePiece(letter);
  const int second = loosePiece(letter, first);
  ASSERT_NE(second, 0);
  const std::string name = "'" + kPieces[static_cast<std::size_t>(first - 1)] + "'";
  CSpyItem& p = *piece(letter, first);
  // Starting upright makes the four turns read 90, 180, 270 and 0; the log writes the full turn as
  // 0, not 360.
  p.SetAngle(0.f, false);
  hold(letter, first);
  for (int turn = 1; turn <= 4; ++turn)
    pressAt(letter, 500.f, 300.f, 1);
  pressAt(letter, 500.f, 300.f);
  click(letter, &p);
  const aVector2 target = letter.TargetOf(p);
  pressAt(letter, target.x, target.y);
  // This locks the last open piece. A hint writes no "locked" line of its own, so the completion
  // line follows directly.
  letter.ShowHint();
  // The whole list is compared, so an additional or missing line fails too. "taken" is logged both
  // when hold() puts the twin on the cursor and when a loose piece is clicked.
  EXPECT_EQ(roomLines(), (std::vector<std::string>{
                             "the table is laid out, locked:" + locked,
                             name + " taken",
                             name + " turned to 90 degrees",
                             name + " turned to 180 degrees",
                             name + " turned to 270 degrees",
                             name + " turned to 0 degrees",
                             name + " put down at 500 300",
                             name + " taken",
                             name + " locked",
                             "the letter is whole",
                         }));
}

TEST_F(CJigsawPaperTest, TheRecordRoundTripsFreshAndInPlayAndACutOneChangesNothing) {
  CJigsawPaper& letter = build();
  const int n = loosePiece(letter);
  hold(letter, n);
  // A loose piece lying on the table gives the record something beyond the first lay-out to carry.
  pressAt(letter, 500.f, 300.f);
  run(letter, 0.1f, 0.05f);
  // The first byte of the record is the fresh flag: 0 once the table is laid out, 1 before.
  EXPECT_EQ(ownPayload(letter).front(), 0) << "not fresh";
  ExpectRoundTrip(letter, {kRoom});
  ExpectCutLoadsFail(letter, {kRoom});

  letter.Leave();
  letter.Reset();
  // A fresh room has no lay-out to store, so its record ends after the flag.
  EXPECT_EQ(ownPayload(letter), std::vector<std::uint8_t>{1}) << "fresh: the flag alone";
  ExpectRoundTrip(letter, {kRoom});
}

} // namespace
