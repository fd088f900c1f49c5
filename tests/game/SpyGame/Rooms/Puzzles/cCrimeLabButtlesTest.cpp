// The crime lab pair on a small shelf room and its monitor room "ForensicLabAnalysis": the
// fixed mixing, selecting and swapping with the lab room mirrored, the win starting the
// monitor, Solve putting every label in place from any order, the records, and the faults:
// a shuffle list longer than the shelf, a label no slot expects, two slots expecting one
// text, a lab room that is not a monitor.
#include "game/SpyGame/Rooms/Puzzles/cCrimeLabButtles.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/cCrimeLabMain.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr const char* kShelf = "Shelf";
// The name comes from the class under test, so the lab room's files are written under the very
// name the shelf looks the room up by.
constexpr const char* kLab = cCrimeLabButtles::kLabRoom;
// The order here is also the order in which heard() joins the names, and each name must keep its
// eight-character "buttles_" start, which heard() cuts off.
const char* const kSounds[] = {"buttles_select", "buttles_swap", "buttles_win"};

// What a test may change before the two rooms are written. The defaults give a shelf of four
// different labels that starts mixed, next to a working monitor; a fault test replaces just the
// field it is about.
struct LabOptions {
  // Names the slots in order: the text of the bottle listed at a place is what that slot expects,
  // and the length of the list is the number of slots.
  std::string winOrder = "B1 B2 B3 B4";
  // Read place by place: the label of the bottle named at place i is brought to slot i. Setting it
  // equal to winOrder moves nothing, so the shelf starts already right.
  std::string shuffleOrder = "B2 B3 B4 B1";
  std::array<const char*, 4> labels = {"Ether", "Salt", "Lye", "Borax"};
  // "RoomBase" here gives a lab room with the same items that is no monitor.
  std::string labClass = "CrimeLabMain";
  std::string progress = "[Progress]\ntargetTime=0.5\ntargetCount=3\nwinMonitor=FINDING\nwinText=FOUND_TEXT\n"
                         "winItem=CARD\n";
  bool resultsButton = true;
};

// A text item per name, laid out in a row of cells 60 wide from (x, y).
void AddTextItems(test::PuzzleFiles& files, const std::vector<std::string>& names, int x, int y, int height = 40) {
  // Each name yields an object and an item tied together by the "o_" prefix. The step of 70 leaves
  // a gap of 10 between cells, so four names from x = 20 stand at 20, 90, 160 and 230 and a click
  // in one cell can't touch its neighbour.
  for (const std::string& name : names) {
    files.objects += "[o_" + name +
                     a_format("]\nClass=strline\nX=%d\nY=%d\nWidth=60\nHeight=%d\nFont=text\n", x, y, height);
    files.items += "[" + name + "]\nObject=o_" + name + "\n";
    x += 70;
  }
}

// Builds the shelf's files: bottles B1 to B4, their tags TB1 to TB4, the hidden win marker, and a
// floor strip that gives a click something to hit that is not a bottle.
test::PuzzleFiles ShelfFiles(const LabOptions& options) {
  test::PuzzleFiles files;
  files.className = "CrimeLabButtles";
  files.roomIni = "RoomSize=600 450\n";
  AddTextItems(files, {"B1", "B2", "B3", "B4"}, 20, 100);
  // The tags hang over their bottles' tops: a click in a bottle's middle takes the bottle.
  AddTextItems(files, {"TB1", "TB2", "TB3", "TB4"}, 20, 200, 12);
  files.layouts = "@marker {X=0, Y=0, Width=10, Height=10}\n@floor {X=0, Y=400, Width=600, Height=50}\n";
  files.items += "[WINPUZZLE]\nObject=marker\nVisible=0\n[FLOOR]\nObject=floor\n";
  // Bottle n gets two texts, the label "Bn_A" and the message "MESSAGE_ABOUT_Bn_A". The ending
  // "_A" has to match the prefix option that write() puts in the shelf's room_ext.ini. With the
  // defaults B1 is "Ether" and its message "About Ether", which lets a test see that both moved
  // together.
  for (int bottle = 0; bottle < 4; ++bottle) {
    files.texts += a_format("B%d_A = \"%s\"\n", bottle + 1, options.labels[static_cast<std::size_t>(bottle)]);
    files.texts += a_format("MESSAGE_ABOUT_B%d_A = \"About %s\"\n", bottle + 1, options.labels[static_cast<std::size_t>(bottle)]);
  }
  return files;
}

// The bottles and tags carry the same names as on the shelf, because the tests compare the two
// rooms item by item under one name.
test::PuzzleFiles LabFiles(const LabOptions& options) {
  test::PuzzleFiles files;
  files.className = options.labClass;
  files.roomIni = "RoomSize=600 450\n";
  AddTextItems(files, {"B1", "B2", "B3", "B4"}, 20, 20);
  AddTextItems(files, {"TB1", "TB2", "TB3", "TB4"}, 20, 80);
  AddTextItems(files, {"MONITOR", "FINDING"}, 20, 160);
  for (const std::string name : {"MONITOR", "FINDING"}) {
    // Must repeat exactly what AddTextItems wrote for the item. If the two drift apart, find()
    // returns npos and replace() throws std::out_of_range, so a mismatch can't pass unnoticed.
    const std::string section = "[" + name + "]\nObject=o_" + name + "\n";
    files.items.replace(files.items.find(section), section.size(), section + "Visible=0\n");
  }
  files.layouts = "@button {X=300, Y=300, Width=80, Height=40}\n@continue {X=400, Y=300, Width=80, Height=40}\n"
                  "@found {X=0, Y=400, Width=40, Height=40}\n@marker {X=0, Y=0, Width=10, Height=10}\n"
                  "@card {X=100, Y=400, Width=40, Height=40}\n@tray {X=200, Y=400, Width=40, Height=40}\n";
  if (options.resultsButton)
    files.items += "[LAB_RESULTS_IN]\nObject=button\nVisible=0\n";
  // TRAY is the one item of this group that starts visible, as it is the shelf's ItemToHide and
  // the win test has to see it disappear.
  files.items += "[CONTINUE_ON]\nObject=continue\nVisible=0\n[SUBSTANCE_FOUND]\nObject=found\nVisible=0\n"
                 "[WINPUZZLE]\nObject=marker\nVisible=0\n[CARD]\nObject=card\nVisible=0\n[TRAY]\nObject=tray\n";
  files.texts = "PROCESSING = \"Processing\"\nCOMPLETE = \"Complete\"\nFOUND_TEXT = \"Arsenic in the ether\"\n";
  return files;
}

class CrimeLabFixture : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    // The text items of both rooms name the font "text", so it is added before a test writes and
    // builds the rooms.
    addBlockFont("text", 6, 10);
  }
  void write(const LabOptions& options) {
    writePuzzle(kShelf, ShelfFiles(options));
    writePuzzle(kLab, LabFiles(options));
    // ItemToHide is given as room and item joined by a colon, since the tray stands in the lab
    // room and not on the shelf itself.
    dir.write(std::string(kCase) + "/" + kShelf + "/room_ext.ini",
              "[Options]\nprefix=_A\nItemToHide=" + std::string(kLab) + ":TRAY\nshuffleOrder=" + options.shuffleOrder +
                  "\nwinOrder=" + options.winOrder + "\n");
    dir.write(std::string(kCase) + "/" + kLab + "/room_ext.ini", options.progress);
    // A sound takes both a file in the Sounds folder and a line in _sounds.list; the list is
    // gathered in the loop and written once.
    std::string list;
    for (const char* sound : kSounds) {
      writeSound(std::string("GameData/_Locations/Puzzles/") + kShelf + "/Sounds/" + sound + ".wav");
      list += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(std::string("GameData/_Locations/Puzzles/") + kShelf + "/Sounds/_sounds.list", list);
  }
  // The lab room is reset before the shelf, as the case's room list orders them: a reset
  // room takes its items' own texts back, so the shelf must write its texts after that.
  cCrimeLabButtles& buildShelf(const LabOptions& options = {}) {
    write(options);
    CRoomBase& lab = play({kLab, kShelf});
    // play() enters the first room it is given, here the lab, so that room is left before the
    // shelf is entered.
    lab.Leave();
    // The cast is to a reference: if the factory built another class under this name it throws
    // std::bad_cast here, and the test does not go on with a wrong room.
    auto& shelf = dynamic_cast<cCrimeLabButtles&>(*rooms.GetRoom(kShelf));
    shelf.Enter(nullptr);
    return shelf;
  }
  cCrimeLabMain& buildLab(const LabOptions& options = {}) {
    write(options);
    return play<cCrimeLabMain>({kLab, kShelf});
  }
  // The slots' label texts, in slot order, joined by blanks.
  static std::string labels(const cCrimeLabButtles& shelf) {
    // Reads the texts through the slots and not by item name, so the result follows winOrder. The
    // default shelf gives "Salt Lye Borax Ether" after a reset.
    std::string out;
    for (const auto& slot : shelf.GetSlots())
      out += (out.empty() ? "" : " ") + a_toNarrow(slot.label->GetText(), 0, 0);
    return out;
  }
  std::string text(const std::string& room, const std::string& item) {
    return a_toNarrow(rooms.GetRoom(room)->GetItem(item)->GetText(), 0, 0);
  }
  // The sounds of the shelf heard since the last call ("select", "swap", "win"), each stopped.
  std::string heard(cCrimeLabButtles& shelf) {
    std::string out;
    // The result follows the order of kSounds, not the order of playing: a swap and a win heard
    // together give "swap+win".
    for (const char* name : kSounds)
      if (aSound* sound = shelf.GetSound(name); sound && sound->IsPlaying()) {
        out += std::string(out.empty() ? "" : "+") + (std::string(name).substr(8));
        // Stopping the sound is what makes the next call report new sounds only. Tests also call
        // heard() and drop the result, to clear what earlier steps left playing.
        sound->Stop();
      }
    return out;
  }
};

using cCrimeLabButtlesTest = CrimeLabFixture;
using cCrimeLabMainTest = CrimeLabFixture;

TEST_F(cCrimeLabButtlesTest, ResetGivesEveryItemItsTextsAndMixesTheLabelsByTheShuffleList) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("CrimeLabButtles"));
  cCrimeLabButtles& shelf = buildShelf();
  EXPECT_EQ(shelf.GetClassName(), "CrimeLabButtles");
  ASSERT_EQ(shelf.GetSlots().size(), 4u);
  // Slot 2 is the third name of winOrder, B3, and its text is "Lye". Expected texts stay with the
  // slots while the labels are mixed.
  EXPECT_EQ(a_toNarrow(shelf.GetSlots()[2].expected, 0, 0), "Lye");
  // B2 goes to slot 0, then B3 to slot 1, B4 to slot 2: the labels turn by one.
  EXPECT_EQ(labels(shelf), "Salt Lye Borax Ether");
  EXPECT_EQ(text(kShelf, "B1"), "About Salt") << "the bottles' texts move with their labels";
  EXPECT_EQ(text(kLab, "TB1"), "Salt") << "mirrored";
  EXPECT_EQ(text(kLab, "B4"), "About Ether");
  EXPECT_EQ(shelf.GetItem("TB3")->GetPosition().x, shelf.GetItem("B3")->GetPosition().x) << "each label on its bottle";
  EXPECT_EQ(rooms.GetRoom(kLab)->GetItem("TB3")->GetPosition().x, rooms.GetRoom(kLab)->GetItem("B3")->GetPosition().x);
  EXPECT_TRUE(shelf.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(shelf.IsWon());
  shelf.Reset();
  EXPECT_EQ(labels(shelf), "Salt Lye Borax Ether") << "the same mixing at every reset";
}

TEST_F(cCrimeLabButtlesTest, ABottleSelectsTheNextSwapsAndTheSameOneTwiceSwapsNothing) {
  cCrimeLabButtles& shelf = buildShelf();
  heard(shelf);
  click(shelf, "B1");
  EXPECT_EQ(shelf.GetSelectedIndex(), 0);
  EXPECT_EQ(shelf.GetItem("B1")->GetFlashMode(), kFlashRapid);
  EXPECT_EQ(heard(shelf), "select");
  // The second click on the selected bottle completes a swap of the slot with itself: the swap
  // sound plays and the selection ends, but the labels stay as they were.
  click(shelf, "B1");
  EXPECT_EQ(heard(shelf), "swap");
  EXPECT_EQ(shelf.GetSelectedIndex(), -1);
  EXPECT_EQ(shelf.GetItem("B1")->GetFlashMode(), kFlashNone);
  EXPECT_EQ(labels(shelf), "Salt Lye Borax Ether");
  // Slot 3 holds "Ether" and slot 0 "Salt", so this swap already puts "Ether" where it belongs,
  // while the other three labels are still wrong.
  click(shelf, "B4");
  click(shelf, "B1");
  EXPECT_EQ(labels(shelf), "Ether Lye Borax Salt");
  EXPECT_EQ(text(kShelf, "B4"), "About Salt");
  EXPECT_EQ(text(kLab, "TB1"), "Ether") << "every swap mirrored into the lab room";
  EXPECT_EQ(text(kLab, "TB4"), "Salt");
  EXPECT_EQ(text(kLab, "B1"), "About Ether");
  click(shelf, "FLOOR");
  EXPECT_EQ(shelf.GetSelectedIndex(), -1) << "a click off the bottles selects nothing";
}

TEST_F(cCrimeLabButtlesTest, TheLastRightSwapWinsAndStartsTheMonitor) {
  cCrimeLabButtles& shelf = buildShelf();
  auto& lab = dynamic_cast<cCrimeLabMain&>(*rooms.GetRoom(kLab));
  // Salt Lye Borax Ether: three swaps put it right.
  for (auto [a, b] : {std::pair{"B1", "B4"}, std::pair{"B2", "B4"}}) {
    click(shelf, a);
    click(shelf, b);
  }
  // The swaps so far led from Salt Lye Borax Ether to Ether Lye Borax Salt and then to Ether Salt
  // Borax Lye. Slots 2 and 3 are still exchanged, so B3 with B4 is the last swap needed.
  EXPECT_FALSE(shelf.IsWon());
  heard(shelf);
  click(shelf, "B3");
  EXPECT_EQ(heard(shelf), "select");
  click(shelf, "B4");
  EXPECT_EQ(labels(shelf), "Ether Salt Lye Borax");
  EXPECT_TRUE(shelf.IsWon());
  EXPECT_TRUE(shelf.GetItem("WINPUZZLE")->IsVisible());
  // Looks for "win" anywhere in the answer, because the sound of the swap that won may be heard
  // along with it.
  EXPECT_NE(heard(shelf).find("win"), std::string::npos);
  EXPECT_FALSE(shelf.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_EQ(shelf.GetItem("B2")->GetFlashMode(), kFlashSmooth);
  EXPECT_FALSE(lab.GetItem("TRAY")->IsVisible()) << "ItemToHide";
  EXPECT_TRUE(lab.GetItem("MONITOR")->IsVisible());
  EXPECT_EQ(text(kLab, "MONITOR"), "Processing");
  click(shelf, "B1");
  EXPECT_EQ(shelf.GetSelectedIndex(), -1) << "a won shelf takes no more clicks";
}

TEST_F(cCrimeLabButtlesTest, AShelfThatStartsRightWinsAtTheFirstClick) {
  LabOptions options;
  options.shuffleOrder = options.winOrder;
  cCrimeLabButtles& shelf = buildShelf(options);
  EXPECT_EQ(labels(shelf), "Ether Salt Lye Borax");
  // A reset does not test for a win, even when the labels are right; the check comes with a click,
  // and selecting one bottle is enough.
  EXPECT_FALSE(shelf.IsWon());
  click(shelf, "B3");
  EXPECT_TRUE(shelf.IsWon());
}

TEST_F(cCrimeLabButtlesTest, SolvePutsEveryLabelInPlaceFromEveryOrderOfFour) {
  cCrimeLabButtles& shelf = buildShelf();
  std::vector<std::u16string> order;
  for (const auto& slot : shelf.GetSlots())
    order.push_back(slot.expected);
  // std::next_permutation visits every order only when it starts from the sorted one; four
  // different texts then give 4! = 24 passes.
  std::sort(order.begin(), order.end());
  int orders = 0;
  do {
    // The pass before left the shelf won. Without the reset IsWon() would already be true, and the
    // check after Solve would prove nothing.
    shelf.Reset();
    for (std::size_t slot = 0; slot < order.size(); ++slot)
      shelf.GetSlots()[slot].label->SetText(order[slot]);
    shelf.Solve();
    EXPECT_TRUE(shelf.IsSolved()) << labels(shelf);
    EXPECT_TRUE(shelf.IsWon());
    ++orders;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(orders, 24);
  // The last reset left "Lye" in the lab's TB2, and the loop writes its orders to the shelf's
  // labels alone, so "Salt" can only have come from Solve.
  EXPECT_EQ(text(kLab, "TB2"), "Salt") << "Solve's swaps are mirrored too";
}

TEST_F(cCrimeLabButtlesTest, ArrangingEndsOnLabelsNoSlotExpectsAndOnRepeatedExpectedTexts) {
  LabOptions options;
  options.labels = {"Ether", "Salt", "Ether", "Lye"};
  options.shuffleOrder = options.winOrder;
  cCrimeLabButtles& shelf = buildShelf(options);
  // Slot 1 holds a second "Ether" that slot 0 already has right; slot 2 lacks it.
  for (auto [slot, label] : {std::pair{0, u"Ether"}, std::pair{1, u"Ether"}, std::pair{2, u"Salt"}})
    shelf.GetSlots()[static_cast<std::size_t>(slot)].label->SetText(label);
  shelf.ArrangeSolved();
  // The shelf stood at Ether Ether Salt Lye. Slots 1 and 2 had to trade, and the "Ether" to move
  // was the one in slot 1, not the one already right in slot 0.
  EXPECT_EQ(labels(shelf), "Ether Salt Ether Lye");
  // A label from other data: no slot wants it, so it stays and the rest still settle.
  shelf.GetSlots()[0].label->SetText(u"Tar");
  shelf.GetSlots()[1].label->SetText(u"Lye");
  shelf.GetSlots()[3].label->SetText(u"Salt");
  // From Tar Lye Ether Salt, slots 1 and 3 trade. Slot 0 expects "Ether", but the only one left is
  // right in slot 2, so "Tar" keeps its place and the arranging must still come to an end.
  shelf.ArrangeSolved();
  EXPECT_EQ(labels(shelf), "Tar Salt Ether Lye");
}

TEST_F(cCrimeLabButtlesTest, AShuffleListLongerThanTheShelfStaysInsideItsSlots) {
  LabOptions options;
  options.winOrder = "B1 B2";
  options.shuffleOrder = "B2 B1 B4 B3 B2 B1";
  cCrimeLabButtles& shelf = buildShelf(options);
  // Two names in winOrder make two slots, while the shuffle list has six entries and names B3 and
  // B4, which have no slot. The first two entries alone explain the order "Salt Ether" checked
  // below.
  ASSERT_EQ(shelf.GetSlots().size(), 2u);
  EXPECT_EQ(labels(shelf), "Salt Ether");
}

TEST_F(cCrimeLabButtlesTest, ALabRoomThatIsNoMonitorIsMirroredButNotStarted) {
  LabOptions options;
  options.labClass = "RoomBase";
  options.shuffleOrder = options.winOrder;
  cCrimeLabButtles& shelf = buildShelf(options);
  EXPECT_EQ(shelf.GetLabMain(), nullptr);
  // The shelf starts right, so a single click wins. The win must go through with no monitor to
  // start, and the lab's texts are mirrored all the same.
  click(shelf, "B1");
  EXPECT_TRUE(shelf.IsWon());
  EXPECT_FALSE(rooms.GetRoom(kLab)->GetItem("MONITOR")->IsVisible());
  EXPECT_EQ(text(kLab, "TB1"), "Ether");
}

TEST_F(cCrimeLabButtlesTest, TheRecordKeepsSelectionExpectedTextsAndWin) {
  const std::vector<std::string> names = {kShelf, kLab};
  cCrimeLabButtles& shelf = buildShelf();
  click(shelf, "B3");
  ExpectRoundTrip(shelf, names);
  ExpectCutLoadsFail(shelf, names);
  // The record of a shelf with nothing selected clears a selection.
  click(shelf, "B3");
  const std::vector<std::uint8_t> none = save(shelf);
  click(shelf, "B2");
  // Makes sure a selection is there to be cleared; otherwise the -1 after the load would show
  // nothing.
  ASSERT_EQ(shelf.GetSelectedIndex(), 1);
  EXPECT_TRUE(load(shelf, none));
  EXPECT_EQ(shelf.GetSelectedIndex(), -1);
  // The second round trip covers the won state, which the first one, made with a bottle selected,
  // does not.
  shelf.Solve();
  ExpectRoundTrip(shelf, names);
}

TEST_F(cCrimeLabMainTest, ThreeDotsHalfASecondApartThenCompleteOnTheFourthTick) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("CrimeLabMain"));
  cCrimeLabMain& lab = buildLab();
  EXPECT_EQ(lab.GetTargetCount(), 3);
  // Run before StartProcessing: two seconds would be enough for several dots if the timer ran on a
  // monitor that is still hidden.
  run(lab, 2.f, 0.3f);
  EXPECT_EQ(lab.GetDots(), 0) << "a dark monitor waits";
  lab.StartProcessing();
  // The monitor after each frame of 0.3 s: a dot once more than 0.5 s have gathered.
  const char* const after[] = {"Processing",    "Processing",   "Processing.",   "Processing.",
                               "Processing..",  "Processing..", "Processing...", "Processing..."};
  for (const char* expected : after) {
    // Checked before the frame is run, so the first entry is the text right after StartProcessing,
    // and the result of the eighth frame is checked after the loop. Each dot takes two frames: 0.3
    // is not enough, 0.6 is. The timer then starts again from zero; carrying the surplus 0.1 over
    // would bring later dots early.
    EXPECT_EQ(text(kLab, "MONITOR"), expected) << lab.GetDots();
    EXPECT_FALSE(lab.GetItem("LAB_RESULTS_IN")->IsVisible());
    frame(lab, 0.3f);
  }
  EXPECT_EQ(text(kLab, "MONITOR"), "Complete");
  EXPECT_TRUE(lab.GetItem("LAB_RESULTS_IN")->IsVisible());
  // The tick that completes the processing is counted too, so the count ends one above
  // targetCount: 3 + 1 = 4.
  EXPECT_EQ(lab.GetDots(), 4);
  frame(lab, 0.3f, true);
  run(lab, 3.f, 0.3f);
  EXPECT_EQ(lab.GetDots(), 4) << "complete stays";
}

TEST_F(cCrimeLabMainTest, ResultsThenContinueShowTheFindingAndTheMarker) {
  cCrimeLabMain& lab = buildLab();
  lab.StartProcessing();
  // Completion takes eight frames of 0.3 s, that is 2.4 s, so three seconds bring the results
  // button up.
  run(lab, 3.f, 0.3f);
  lab.SetPickedItem(lab.GetItem("CARD"), nullptr, nullptr);
  click(lab, "LAB_RESULTS_IN");
  EXPECT_TRUE(lab.GetItem("LAB_RESULTS_IN")->IsVisible()) << "a held item blocks the button";
  lab.SetPickedItem(nullptr, nullptr, nullptr);
  click(lab, "LAB_RESULTS_IN");
  EXPECT_EQ(text(kLab, "MONITOR"), "");
  EXPECT_TRUE(lab.GetItem("FINDING")->IsVisible());
  EXPECT_EQ(text(kLab, "FINDING"), "Arsenic in the ether");
  EXPECT_TRUE(lab.GetItem("SUBSTANCE_FOUND")->IsVisible());
  EXPECT_FALSE(lab.GetItem("LAB_RESULTS_IN")->IsVisible());
  ASSERT_TRUE(lab.GetItem("CONTINUE_ON")->IsVisible());
  EXPECT_FALSE(lab.GetItem("WINPUZZLE")->IsVisible());
  click(lab, "CONTINUE_ON");
  // CARD is the winItem of the progress section; it started hidden and appears together with the
  // marker only after CONTINUE_ON.
  EXPECT_TRUE(lab.GetItem("CARD")->IsVisible());
  EXPECT_TRUE(lab.GetItem("WINPUZZLE")->IsVisible());
}

TEST_F(cCrimeLabMainTest, DefaultsWithoutProgressAndAMonitorWithoutItsButtonIsLoggedAndIdle) {
  LabOptions options;
  options.progress = "";
  options.resultsButton = false;
  cCrimeLabMain& lab = buildLab(options);
  EXPECT_FLOAT_EQ(lab.GetTargetTime(), 0.5f);
  // The default count is 1, unlike the 3 of the fixture's own progress section, so this shows that
  // the value does not come from the file.
  EXPECT_EQ(lab.GetTargetCount(), 1);
  EXPECT_FALSE(lab.IsComplete());
  EXPECT_FALSE(complaintsAbout({"LAB_RESULTS_IN"}).empty());
  lab.StartProcessing();
  run(lab, 2.f, 0.3f);
  // The text is set at the start, but with no button to show at the end the dots never begin to
  // count.
  EXPECT_EQ(lab.GetDots(), 0);
  EXPECT_EQ(text(kLab, "MONITOR"), "Processing");
}

TEST_F(cCrimeLabMainTest, TheRecordKeepsTheDots) {
  const std::vector<std::string> names = {kLab, kShelf};
  cCrimeLabMain& lab = buildLab();
  lab.StartProcessing();
  run(lab, 1.f, 0.3f);
  // The first dot comes at 0.6 s and the second is not due before the fourth frame, at 1.2 s, so
  // one second stops between the two and the record is taken in the middle of the count.
  ASSERT_EQ(lab.GetDots(), 1);
  ExpectRoundTrip(lab, names);
  ExpectCutLoadsFail(lab, names);
  lab.Reset();
  EXPECT_EQ(lab.GetDots(), 0);
  EXPECT_FLOAT_EQ(lab.GetDotTimer(), 0.f);
}

} // namespace
