// The two street-map rooms on a small map of their own: six parallel streets and one crossing
// the first two; the keep list the five lower streets. The streets read from room_ext.ini, the
// clicks on the map, a crossing and the eraser, the win after an animation and after a restore,
// the checks waiting while frozen, the error rules of both rooms, Solve with twins, hints, and
// the record (mid-flight and cut).
#include "game/SpyGame/Rooms/Puzzles/CMapPuzzle.h"
#include "game/SpyGame/Rooms/Puzzles/CMapPuzzle2.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"
#include "support/TgaWriter.h"

#include <tuple>

#include <set>

namespace {

// Builds a small room from files it writes itself, plays it with simulated clicks and frames, and
// then reads the board's streets, the shown dialog and the win item. StreetsIni and MapFiles
// supply the settings and layout, build writes them and puts the room in place, press delivers one
// click, and settle runs frames until the board is idle. The win and error cases rest on one fact
// of this map: ST2 to ST6 have to stay open, so it is solved by marking ST1 and ST7. Changing the
// street geometry or the win list shifts the expected counts below.
constexpr const char* kRoom = "MapTable";
// 212 = (1024 - 600) / 2 and 159 = (768 - 450) / 2, the corner of the 600 by 450 room when centred
// in 1024 by 768.
constexpr float kLeft = 212.f;
constexpr float kTop = 159.f;

// ST1..ST6 run across at y = 20, 60 .. 220 from x = 20 to 400; ST7 runs down at x = 300 from
// y = 0 to 80, over ST1 and ST2.
std::string StreetsIni(const std::string& extra = "") {
  // The win list names the streets that must stay unmarked. Commas and spaces are mixed on purpose
  // of the parser check: the first test expects five separate names from it.
  std::string ini = "[STREETS]\nname=ST\ncount=7\nwin=ST2, ST3 ST4,ST5 ST6\n";
  for (int i = 1; i <= 6; ++i) {
    const int y = 20 + 40 * (i - 1);
    ini += a_format("[ST%d]\nv=20 %d 400 %d\nm=20 %d 400 %d\na=1.5708\nh=H_ST%d\n", i, y, y, y, y, i);
  }
  // Without a and h, ST7 covers the defaults: its angle reads as 0 and a hint for it shows no
  // text.
  ini += "[ST7]\nv=300 0 300 80\nm=300 0 300 80\n";
  return ini + extra;
}

// The list item's name is a parameter because the two rooms are built with different ones, LIST_01
// for MapPuzzle and LIST_02 for MapPuzzle2.
test::PuzzleFiles MapFiles(const char* className, const char* listItem) {
  test::PuzzleFiles files;
  files.className = className;
  files.roomIni = "RoomSize=600 450\n";
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@map_area {X=0, Y=0, Width=500, Height=300}\n"
                  "@list {X=510, Y=0, Width=80, Height=200}\n@marker_shadow {X=512, Y=252, Width=30, Height=60}\n"
                  "@marker {X=510, Y=250, Width=30, Height=60}\n@eraser_shadow {X=552, Y=252, Width=40, Height=30}\n"
                  "@eraser {X=550, Y=250, Width=40, Height=30}\n@win {X=0, Y=440, Width=10, Height=10}\n"
                  "@compass {X=510, Y=400, Width=30, Height=30}\n";
  // STREET_WIN starts with Visible=0, so seeing it later proves that the room itself showed it.
  files.items = std::string("[BACKGROUND]\nObject=background\n[MAP_AREA]\nObject=map_area\n[") + listItem +
                "]\nObject=list\n[#S_MARKER_BLUE]\nObject=marker_shadow\n[MARKER_BLUE]\nObject=marker\n"
                "[#S_ERASER]\nObject=eraser_shadow\n[ERASER]\nObject=eraser\n[STREET_WIN]\nObject=win\nVisible=0\n"
                "[COMPASS]\nObject=compass\n";
  files.texts = "MAREN_CROSSCLICK = \"One street at a time.\"\nMAREN_ERROR = \"That one cannot be it.\"\n";
  for (int i = 1; i <= 6; ++i)
    files.texts += a_format("H_ST%d = \"Street %d\"\n", i, i);
  return files;
}

class CMapPuzzleTest : public test::PuzzleRoomFixture {
protected:
  // The files must be on disk before play loads the room. The extra text lands behind the street
  // sections, which is how a test adds an [EQUAL] section of twins.
  template <class Room = CMapPuzzle>
  Room& build(const char* className = "MapPuzzle", const char* listItem = "LIST_01", const std::string& extra = "") {
    writePuzzle(kRoom, MapFiles(className, listItem));
    writeTools();
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini", StreetsIni(extra));
    return placed(play<Room>({kRoom}));
  }
  // The pen, the stroke and the ruler: opaque blocks.
  void writeTools() {
    const std::string images = std::string("GameData/_Locations/Puzzles/") + kRoom + "/Images/";
    std::string list;
    for (const auto& [name, width, height] : {std::tuple{"marker2", 30, 10}, std::tuple{"mrk2", 8, 32},
                                              std::tuple{"liner", 100, 12}}) {
      // The low byte 0xC0 of this colour is the one the ink test measures on screen, so the two
      // must change together.
      dir.write(images + name + ".tga", test::makeTga(width, height, [](int, int) { return 0xFF2040C0u; }));
      list += std::string(name) + ".tga 8888 8888\n";
    }
    dir.write(images + "_images.list", list);
  }
  // The room where the investigation puts it as play starts: its streets laid out.
  template <class Room> Room& placed(Room& room) {
    // The streets' coordinates take in the room's position, so clicks and geometry checks need
    // this call first.
    room.SetPosition({kLeft, kTop}, nullptr);
    return room;
  }
  // A fresh build of the room, reset and placed as play would, for a record to load into.
  CMapPuzzle& fresh() { return dynamic_cast<CMapPuzzle&>(*rebuild({kRoom}).GetRoom(kRoom)); }
  // Takes room coordinates and adds the room's position. The button is down for one frame of zero
  // time, and its release is first seen by the next frame the caller runs.
  void press(CMapPuzzle& room, float x, float y) {
    const aVector2 at = room.GetPosition();
    input->setMousePos(static_cast<int>(at.x + x), static_cast<int>(at.y + y));
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
  }
  // Clicks street i a quarter of the way along and runs the room until the board is idle.
  void mark(CMapPuzzle& room, int street) {
    // ST7 is clicked at y = 10 because it meets ST1 at y = 20 and ST2 at y = 60, and a click on a
    // crossing marks nothing. The other streets are clicked at x = 60, well away from ST7 at x =
    // 300.
    if (street == 7)
      press(room, 300, 10);
    else
      press(room, 60, static_cast<float>(20 + 40 * (street - 1)));
    settle(room);
  }
  // The first frame lets the room see the released button. The loop then allows at most 500 * 0.05
  // = 25 seconds, so a board that stays busy ends in a failed expectation and not in a hang. The
  // last frame gives the room one more update with the board idle, in which its win or error check
  // can act.
  void settle(CMapPuzzle& room) {
    frame(room, 0.f);
    for (int i = 0; i < 500 && (room.GetBoard().IsBusy() || room.GetBoard().HasPendingRestore()); ++i)
      frame(room, 0.05f);
    frame(room, 0.f);
  }
  // Returns a set, so the order of marking does not matter. A street merely claimed by its marked
  // twin is not finished and does not appear here.
  std::set<std::string> finished(const CMapPuzzle& room) const {
    std::set<std::string> names;
    for (const auto& [name, street] : room.GetBoard().GetStreets())
      if (street.finished)
        names.insert(name);
    return names;
  }
  bool winShown(CMapPuzzle& room) { return room.GetItem("STREET_WIN")->IsVisible(); }
  // An empty result means that no message is shown, which is how the tests assert silence.
  std::string message() { return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : ""; }
  void closeMessage() { dialogs.GetDialogMessage().Hide(); }
};

TEST_F(CMapPuzzleTest, ReadsItsStreetsFromTheInvestigationsSettings) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("MapPuzzle"));
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("MapPuzzle2"));
  CMapPuzzle& room = build();
  EXPECT_EQ(room.GetClassName(), "MapPuzzle");
  const aVector2 at{kLeft, kTop};
  const auto& streets = room.GetBoard().GetStreets();
  ASSERT_EQ(streets.size(), 7u);
  const auto& second = streets.at("ST2");
  // With the room at 212, 159 the hit line of ST2 is 232, 219 to 612, 219, and its stroke runs
  // from 228, 223 to 608, 223.
  EXPECT_EQ(second.hit, (std::array<float, 4>{at.x + 20, at.y + 60, at.x + 400, at.y + 60}));
  EXPECT_EQ(second.stroke, (std::array<float, 4>{at.x + 16, at.y + 64, at.x + 396, at.y + 64})) << "4 left, 4 down";
  EXPECT_FLOAT_EQ(second.angle, 1.5708f);
  EXPECT_EQ(second.hints, std::vector<std::string>{"H_ST2"});
  EXPECT_EQ(streets.at("ST7").angle, 0.f);
  EXPECT_EQ(room.GetBoard().GetKeepList(), (std::vector<std::string>{"ST2", "ST3", "ST4", "ST5", "ST6"}));
  EXPECT_TRUE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_EQ(complaintsAbout({kRoom, "marker", "ST"}), std::vector<std::string>{});
}

TEST_F(CMapPuzzleTest, BrokenStreetSectionsAreLoggedAndLeftOut) {
  writePuzzle(kRoom, MapFiles("MapPuzzle", "LIST_01"));
  writeTools();
  // ST1 has only three numbers in m, ST2 is complete, and ST3 is counted but has no section. One
  // bad street must not cost the room the good one.
  dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini",
            "[STREETS]\nname=ST\ncount=3\nwin=ST2\n[ST1]\nv=0 0 10 10\nm=0 0 10\n[ST2]\nv=0 0 10 10\nm=0 0 10 10\n");
  CMapPuzzle& room = placed(play<CMapPuzzle>({kRoom}));
  EXPECT_EQ(room.GetBoard().GetStreets().size(), 1u);
  EXPECT_EQ(room.GetBoard().GetStreets().count("ST2"), 1u);
  std::vector<std::string> logged;
  // Keeps the lines of this one method and cuts off whatever the log puts before the class name,
  // so the comparison holds for any prefix.
  for (const std::string& line : log.lines())
    if (line.find("CMapPuzzle::AfterLoadInit()") != std::string::npos)
      logged.push_back(line.substr(line.find("CMapPuzzle")));
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "CMapPuzzle::AfterLoadInit(). Room 'MapTable', street 'ST1' needs four numbers in v and m",
                        "CMapPuzzle::AfterLoadInit(). Room 'MapTable', no street section 'ST3'"}));
}

TEST_F(CMapPuzzleTest, MarkingTheRightStreetsWinsAndEndsPlay) {
  CMapPuzzle& room = build();
  mark(room, 1);
  EXPECT_EQ(finished(room), std::set<std::string>{"ST1"});
  EXPECT_FALSE(winShown(room));
  mark(room, 7);
  EXPECT_TRUE(winShown(room));
  EXPECT_TRUE(room.IsMapSolved());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(room.HasHints());
  // y = 100 is ST3, an open street that would take a mark if the map were still in play.
  press(room, 60, 100);
  settle(room);
  EXPECT_EQ(finished(room), (std::set<std::string>{"ST1", "ST7"})) << "a solved map takes no more marks";
}

TEST_F(CMapPuzzleTest, AMarkedStreetIsDrawnInTranslucentInkAlongItsLine) {
  CMapPuzzle& room = build();
  const auto before = drawRoom(room);
  mark(room, 1);
  const auto after = drawRoom(room);
  const int x = static_cast<int>(kLeft) + 200;
  const int y = static_cast<int>(kTop) + 20;
  EXPECT_EQ(pixelAt(before, x, y) & 0xFFFFFF, 0u);
  const std::uint32_t ink = pixelAt(after, x, y);
  // The ink is blended over black, so blue drops from 192 to 192 * 150 / 255, about 112. The
  // tolerance of 3 absorbs rounding.
  EXPECT_NEAR(static_cast<int>(ink & 0xFF), 0xC0 * 0x96 / 0xFF, 3) << std::hex << ink;
  EXPECT_EQ(pixelAt(after, x, y + 12) & 0xFFFFFF, 0u) << "the strip is 8 pixels wide";
}

TEST_F(CMapPuzzleTest, ACrossingOnlyComplainsAndTheEraserClearsTheMap) {
  CMapPuzzle& room = build();
  // ST1 at y = 20 and ST7 at x = 300 meet exactly here, so the click hits two streets and neither
  // can be chosen.
  press(room, 300, 20);
  settle(room);
  EXPECT_EQ(message(), "MAREN_CROSSCLICK");
  EXPECT_EQ(finished(room), std::set<std::string>{});
  closeMessage();
  mark(room, 1);
  mark(room, 3);
  click(room, "ERASER");
  EXPECT_EQ(finished(room), std::set<std::string>{});
  EXPECT_FALSE(winShown(room));
}

TEST_F(CMapPuzzleTest, UndoingAMarkCanSolveAndTheCheckWaitsWhileFrozen) {
  CMapPuzzle& room = build();
  // ST3 to ST6 stay open, which makes four. ST2 is a keep street, so its mark blocks the win
  // although ST1 and ST7 are right.
  for (const int street : {2, 1, 7})
    mark(room, street);
  EXPECT_EQ(message(), "") << "four streets open: no error yet";
  EXPECT_FALSE(winShown(room));
  // A click on the marked ST2 asks for it to be taken back. The board holds that as a pending
  // restore until an unfrozen update, and a frame of zero time is enough to carry it out.
  press(room, 60, 60);
  ASSERT_TRUE(room.GetBoard().HasPendingRestore());
  for (int i = 0; i < 3; ++i)
    frame(room, 0.1f, true);
  EXPECT_TRUE(room.GetBoard().HasPendingRestore()) << "frozen: the board waits";
  EXPECT_FALSE(winShown(room));
  frame(room, 0.f);
  EXPECT_TRUE(winShown(room));
  EXPECT_EQ(finished(room), (std::set<std::string>{"ST1", "ST7"}));
}

TEST_F(CMapPuzzleTest, FrozenUpdatesHoldTheRuler) {
  CMapPuzzle& room = build();
  press(room, 60, 20);
  frame(room, 0.f);
  frame(room, 0.1f);
  ASSERT_TRUE(room.GetBoard().IsFlying());
  const aVector2 ruler = room.GetBoard().GetRulerPosition();
  // Half a second would move the flying ruler in an unfrozen frame, so an unchanged position shows
  // that the time was dropped.
  frame(room, 0.5f, true);
  EXPECT_EQ(room.GetBoard().GetRulerPosition().x, ruler.x);
  EXPECT_EQ(room.GetBoard().GetRulerPosition().y, ruler.y);
  EXPECT_FALSE(room.HasHints()) << "no hint while the board is busy";
}

TEST_F(CMapPuzzleTest, AKeepStreetMarkedLateTakesItAndTwoOtherMarksBack) {
  CMapPuzzle& room = build();
  // After these three, ST4 to ST7 are open, four streets, and the first map still keeps quiet.
  // Marking ST7 leaves three with ST2 and ST3 wrongly marked, which raises the error and clears
  // the map.
  for (const int street : {2, 3, 1})
    mark(room, street);
  EXPECT_EQ(message(), "");
  mark(room, 7);
  EXPECT_EQ(message(), "MAREN_ERROR") << "three open with a wrong mark";
  EXPECT_EQ(finished(room), std::set<std::string>{});
  EXPECT_FALSE(winShown(room));
}

TEST_F(CMapPuzzleTest, TheSecondMapsErrorTakesBackCrossingPairsOnly) {
  auto& room = build<CMapPuzzle2>("MapPuzzle2", "LIST_02", "[EQUAL]\nST1=ST7\n");
  EXPECT_EQ(room.GetClassName(), "MapPuzzle2");
  mark(room, 2);
  // Six streets are unmarked, but the twins ST1 and ST7 count as one, hence 5. Marking ST1 claims
  // ST7 too and leaves ST3 to ST6, the four at which this map reports its error.
  EXPECT_EQ(room.GetBoard().CountOpen(), 5);
  mark(room, 1);
  EXPECT_FALSE(room.GetBoard().GetStreets().at("ST7").untouched) << "claimed by its twin";
  EXPECT_EQ(message(), "MAREN_ERROR") << "four open with a wrong mark";
  EXPECT_EQ(finished(room), std::set<std::string>{"ST1"}) << "ST1 crosses no other mark";
}

TEST_F(CMapPuzzleTest, SolveMarksOneOfEachTwinPairAndWinsOnTheNextUpdate) {
  auto& room = build<CMapPuzzle2>("MapPuzzle2", "LIST_02", "[EQUAL]\nST1=ST7\n");
  // ST4 is a keep street, so Solve has to take this mark back as well as mark what is lacking.
  mark(room, 4);
  room.Solve();
  EXPECT_FALSE(winShown(room));
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  // Solve withdraws the permission to solve at once, but the win item waits for the room's next
  // update.
  frame(room, 0.f);
  EXPECT_TRUE(winShown(room));
  EXPECT_EQ(finished(room), std::set<std::string>{"ST1"});
  EXPECT_FALSE(room.GetBoard().GetStreets().at("ST7").untouched);
}

TEST_F(CMapPuzzleTest, AHintMarksAnOpenStreetWithItsTextOnlyInTheFirstMap) {
  CMapPuzzle& room = build();
  // The seed makes the choice repeatable, yet the test accepts either street and so does not
  // depend on the generator's sequence.
  a_srand(3);
  ASSERT_TRUE(room.HasHints());
  room.ShowHint();
  ASSERT_TRUE(room.GetBoard().IsFlying());
  const std::string street = room.GetBoard().GetCurrentStreet();
  EXPECT_TRUE(street == "ST1" || street == "ST7") << street;
  EXPECT_EQ(message(), street == "ST1" ? "H_ST1" : "") << "ST7 has no hint keys";
  settle(room);
  closeMessage();
  // One of the two streets is already marked, so this hint must draw the other and thereby win.
  room.ShowHint();
  settle(room);
  EXPECT_TRUE(winShown(room));
  room.ShowHint();
  EXPECT_FALSE(room.GetBoard().IsBusy()) << "no street left: nothing happens";
}

TEST_F(CMapPuzzleTest, AHintAlsoRingsAnItemTheBaseRoomWouldHint) {
  dir.write(std::string(kCase) + "/" + kRoom + "/" + kPersonage + ".ai", "[ROOM]\nMustClickItems=COMPASS\n");
  CMapPuzzle& room = build();
  ASSERT_TRUE(personage().LoadRoomAiData(roomsFolder + kRoom + "/", kRoom));
  // Only the compass is still to be used here.
  for (const auto& item : room.GetItemManager().GetItems())
    if (!item->IsName("COMPASS"))
      personage().refused.insert(item->GetName());
  room.BindPersonage();
  room.ShowHint();
  EXPECT_TRUE(room.GetBoard().IsFlying()) << "the street is drawn";
  EXPECT_EQ(room.GetHintedNames(), std::set<std::string>{"COMPASS"});
  EXPECT_EQ(room.GetItem("COMPASS")->GetFlashMode(), kFlashRapid);
}

TEST_F(CMapPuzzleTest, TheSecondMapsHintOnlyDrawsItsStreet) {
  auto& room = build<CMapPuzzle2>("MapPuzzle2", "LIST_02");
  room.ShowHint();
  EXPECT_TRUE(room.GetBoard().IsFlying());
  EXPECT_EQ(message(), "");
}

TEST_F(CMapPuzzleTest, TheRecordRoundTripsMidFlightAndACutOneChangesNothing) {
  CMapPuzzle& room = build();
  mark(room, 1);
  // With ST1 finished and ST7 still being drawn, the record has to carry both a settled street and
  // a stroke in progress.
  press(room, 300, 10);
  frame(room, 0.f);
  frame(room, 0.1f);
  ASSERT_TRUE(room.GetBoard().IsFlying());
  const std::vector<std::uint8_t> bytes = save(room);
  CMapPuzzle& loaded = fresh();
  loaded.Reset();
  placed(loaded);
  EXPECT_TRUE(load(loaded, bytes));
  // Saving again and comparing bytes covers the whole recorded state without naming its fields.
  EXPECT_EQ(save(loaded), bytes);
  EXPECT_TRUE(loaded.GetBoard().IsFlying());
  EXPECT_EQ(loaded.GetBoard().GetCurrentStreet(), "ST7");

  const std::size_t own = ownPayload(room).size();
  CMapPuzzle& cut = fresh();
  cut.Reset();
  placed(cut);
  const std::vector<std::uint8_t> before = ownPayload(cut);
  // The room's own data ends the record, so the cuts run from none of it to all but its last byte,
  // with the part before it whole. The same room takes each cut in turn, and a failed load must
  // leave its data as it was.
  for (std::size_t end = bytes.size() - own; end < bytes.size(); ++end) {
    SaveReader in(bytes.data(), bytes.data() + end);
    cut.LoadSelf(saves, in);
    EXPECT_TRUE(in.failed()) << "cut at " << end;
    EXPECT_EQ(ownPayload(cut), before) << "cut at " << end;
  }
}

} // namespace
