// The coupon on a small room of its own files: the groups and cells, the lighting rules with
// their sounds, the right look passing on, the limit of lit letters, the clear button, the
// line read in group order, the solution, Solve, and the record with its group order.
#include "game/SpyGame/Rooms/Puzzles/CTouristCoupon.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoom = "Coupon";
const char* const kSounds[] = {"tourist_coupon_letter_right", "tourist_coupon_letter_unlight",
                               "tourist_coupon_letter_wrong"};

// One string per group; each character a cell's letter, upper case with a right-light item,
// lower case without one (its letter read upper case).
struct CouponOptions {
  std::vector<std::string> groups = {"TxT", "ooq", "Yz"};
  std::string phrase = "T O Y";
};

test::PuzzleFiles CouponFiles(const CouponOptions& options) {
  test::PuzzleFiles files;
  files.className = "TouristCoupon";
  files.roomIni = "RoomSize=600 450\n";
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@marker {X=0, Y=0, Width=10, Height=10}\n"
                  "@clear {X=500, Y=400, Width=40, Height=20}\n@cleared {X=500, Y=400, Width=40, Height=20}\n";
  files.items = "[BACKGROUND]\nObject=background\n[WINPUZZLE]\nObject=marker\nVisible=0\n"
                "[BTNCLEAR_ACTIVE]\nObject=clear\n[BTNCLEAR_DEACTIVE]\nObject=cleared\n";
  for (std::size_t group = 0; group < options.groups.size(); ++group) {
    const std::string name = a_format("C%zu", group + 1);
    const std::string lower = a_toLower(name);
    files.layouts += a_format("@%s {X=0, Y=%zu, Width=5, Height=5}\n", lower.c_str(), 40 * group + 40);
    files.items += "[" + name + "]\nObject=" + lower + "\n";
    const std::string& letters = options.groups[group];
    for (std::size_t cell = 0; cell < letters.size(); ++cell) {
      const std::string cellName = a_format("%s_%zu", name.c_str(), cell + 1);
      const std::string object = a_toLower(cellName);
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letters[cell])));
      // Twelve cells to a row.
      const std::size_t x = 40 * (cell % 12) + 40;
      const std::size_t y = 40 * (group + cell / 12) + 40;
      files.layouts += a_format("@%s {X=%zu, Y=%zu, Width=30, Height=30}\n", object.c_str(), x, y);
      files.items += "[" + cellName + "]\nObject=" + object + "\nUserData=" + letter + "\n";
      if (std::isupper(static_cast<unsigned char>(letters[cell]))) {
        files.layouts += a_format("@%s_1 {X=%zu, Y=%zu, Width=30, Height=30}\n", object.c_str(), x, y);
        files.items += "[" + cellName + "_1]\nObject=" + object + "_1\n";
      }
    }
  }
  files.texts = "MAREN_TC_MANYLETTER = \"Too many\"\n";
  return files;
}

class CTouristCouponTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    addBlockFont("kokila26", 10, 14);
  }
  CTouristCoupon& build(const CouponOptions& options = {}) {
    writePuzzle(kRoom, CouponFiles(options));
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini", "[ANAGRAM]\nphrase=" + options.phrase + "\n");
    std::string list;
    for (const char* sound : kSounds) {
      // Long enough to be still playing when heard() looks, however slow the machine.
      writeSound(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/" + sound + ".wav", 22050 * 8);
      list += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(std::string("GameData/_Locations/Puzzles/") + kRoom + "/Sounds/_sounds.list", list);
    return play<CTouristCoupon>({kRoom});
  }
  // Which of right, unlight, wrong played since the last call (each stopped).
  std::string heard(CTouristCoupon& coupon) {
    std::string out;
    for (const char* name : kSounds) {
      aSound* sound = coupon.GetSound(name);
      if (sound && sound->IsPlaying()) {
        out += std::string(out.empty() ? "" : "+") + std::string(name).substr(std::string(name).rfind('_') + 1);
        sound->Stop();
      }
    }
    return out;
  }
  // "l" light look shown, "r" right look shown, "-" dark, per cell of the group.
  std::string looks(CTouristCoupon& coupon, const std::string& group) {
    std::string out;
    for (const auto& cell : coupon.GetCells().at(group))
      out += cell.rightItem && cell.rightItem->IsVisible() ? 'r' : cell.lightItem->IsVisible() ? 'l' : '-';
    return out;
  }
  void settle(CTouristCoupon& coupon) { frame(coupon, 0.f); }
  // The coupon's record with the cell "C1_1" renamed "C1_X", a light item no room has (empty
  // when the record names no such cell).
  std::vector<std::uint8_t> recordWithoutFirstCell(CTouristCoupon& coupon) {
    std::vector<std::uint8_t> record = save(coupon);
    const std::size_t own = ownPayload(coupon).size();
    const std::string name("C1_1", 5);
    const auto found =
        std::search(record.end() - static_cast<std::ptrdiff_t>(own), record.end(), name.begin(), name.end());
    if (found == record.end())
      return {};
    found[3] = 'X';
    return record;
  }
};

TEST_F(CTouristCouponTest, BuildsGroupsCellsAndWordsFromTheFiles) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("TouristCoupon"));
  CTouristCoupon& coupon = build();
  EXPECT_EQ(coupon.GetClassName(), "TouristCoupon");
  EXPECT_EQ(coupon.GetPhrase(), "TOY");
  EXPECT_EQ(coupon.GroupNames(), (std::vector<std::string>{"C1", "C2", "C3"}));
  EXPECT_EQ(coupon.GetWords().at("C2").word, "O");
  EXPECT_EQ(coupon.GetCells().at("C1").size(), 3u);
  EXPECT_NE(coupon.GetCells().at("C1")[0].rightItem, nullptr);
  EXPECT_EQ(coupon.GetCells().at("C2")[0].rightItem, nullptr);
  EXPECT_EQ(looks(coupon, "C1"), "---");
  EXPECT_FALSE(coupon.IsClearActive()) << "the inactive look is up";
  EXPECT_FALSE(coupon.GetItem("BTNCLEAR_ACTIVE")->IsVisible());
  EXPECT_FALSE(coupon.HasHints());
}

TEST_F(CTouristCouponTest, LightsAndPutsOutLettersWithTheirSoundsAndLooks) {
  struct Step {
    const char* cell;
    const char* sound;
    const char* c1Looks;
    std::vector<std::int32_t> rightLit;
  };
  // C1 is "TxT": both T match, each with a right look.
  const Step steps[] = {
      {"C1_2", "unlight", "-l-", {}}, // a wrong letter lit: the "unlight" sound
      {"C1_1", "right", "rl-", {0}},  // the first match shows its right look
      {"C1_3", "", "rll", {0, 2}},    // a second match its plain light, silently
      {"C1_1", "wrong", "-lr", {2}},  // the right look passes to the earliest lit match
      {"C1_2", "wrong", "--r", {2}},  // every put-out plays "wrong"
      {"C1_3", "wrong", "---", {}},
  };
  CTouristCoupon& coupon = build();
  heard(coupon);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.cell);
    click(coupon, step.cell);
    EXPECT_EQ(heard(coupon), step.sound);
    EXPECT_EQ(looks(coupon, "C1"), step.c1Looks);
    EXPECT_EQ(coupon.GetWords().at("C1").rightLit, step.rightLit);
  }
  EXPECT_EQ(coupon.GetLitCount(), 0);
  EXPECT_TRUE(coupon.IsClearActive()) << "putting out by hand leaves the clear button active";
}

TEST_F(CTouristCouponTest, TheLineReadsGroupByGroupAndTheRightLineWins) {
  CTouristCoupon& coupon = build();
  for (const char* cell : {"C3_1", "C2_2", "C1_2"})
    click(coupon, cell);
  settle(coupon);
  EXPECT_EQ(coupon.GetTyped(), "XOY") << "group order, not click order";
  EXPECT_FALSE(coupon.GetItem("WINPUZZLE")->IsVisible());
  click(coupon, "C1_2");
  click(coupon, "C1_3");
  settle(coupon);
  EXPECT_EQ(coupon.GetTyped(), "TOY");
  EXPECT_TRUE(coupon.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_FALSE(coupon.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  click(coupon, "C2_3");
  EXPECT_EQ(coupon.GetLitCount(), 3) << "a solved coupon lights nothing";
}

TEST_F(CTouristCouponTest, TheLineIsDrawnInGreenAcrossTheTop) {
  CTouristCoupon& coupon = build();
  auto greenTop = [&] {
    const std::vector<std::uint32_t> pixels = drawRoom(coupon);
    int green = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 600; ++x)
        green += pixelAt(pixels, x, y) == 0xFF00FF00 ? 1 : 0;
    return green;
  };
  EXPECT_EQ(greenTop(), 0);
  click(coupon, "C1_1");
  settle(coupon);
  EXPECT_GT(greenTop(), 0);
}

TEST_F(CTouristCouponTest, ThirtyLettersAtMostAndTheClearButtonPutsAllOut) {
  CouponOptions options;
  options.groups = {std::string(31, 'a')};
  options.phrase = "B";
  CTouristCoupon& coupon = build(options);
  for (int cell = 1; cell <= 30; ++cell)
    click(coupon, a_format("C1_%d", cell));
  EXPECT_EQ(coupon.GetLitCount(), 30);
  EXPECT_FALSE(coupon.CanLight());
  click(coupon, "C1_31");
  EXPECT_FALSE(coupon.GetCells().at("C1")[30].lit) << "a 31st letter stays dark";
  click(coupon, "C1_30");
  EXPECT_TRUE(coupon.CanLight());
  click(coupon, "C1_31");
  EXPECT_TRUE(coupon.GetCells().at("C1")[30].lit);
  settle(coupon);
  ASSERT_TRUE(coupon.IsClearActive());
  click(coupon, "BTNCLEAR_ACTIVE");
  EXPECT_EQ(coupon.GetLitCount(), 0);
  EXPECT_TRUE(coupon.CanLight());
  EXPECT_EQ(coupon.GetTyped(), "");
  EXPECT_EQ(looks(coupon, "C1"), std::string(31, '-'));
  EXPECT_FALSE(coupon.IsClearActive());
  EXPECT_TRUE(coupon.GetItem("BTNCLEAR_DEACTIVE")->IsVisible());
  EXPECT_FALSE(coupon.GetItem("BTNCLEAR_ACTIVE")->IsVisible());
}

TEST_F(CTouristCouponTest, SolveKeepsRightLightsPutsOutWrongOnesAndLightsTheAnswer) {
  CTouristCoupon& coupon = build();
  click(coupon, "C1_3"); // right, right-lit
  click(coupon, "C1_1"); // right, plain light: put out by Solve
  click(coupon, "C1_2"); // wrong, with no right look
  click(coupon, "C2_3"); // wrong
  coupon.Solve();
  settle(coupon);
  EXPECT_EQ(looks(coupon, "C1"), "--r");
  EXPECT_EQ(looks(coupon, "C2"), "l--");
  EXPECT_EQ(looks(coupon, "C3"), "r-");
  EXPECT_EQ(coupon.GetTyped(), "TOY");
  EXPECT_TRUE(coupon.GetItem("WINPUZZLE")->IsVisible());
}

TEST_F(CTouristCouponTest, GroupsBeyondThePhraseGetNoWordAndALogLine) {
  CouponOptions options;
  options.phrase = "T";
  CTouristCoupon& coupon = build(options);
  EXPECT_EQ(coupon.GetWords().at("C3").word, "");
  EXPECT_EQ(complaints(), std::vector<std::string>{});
  const auto& lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("group C3 has no word") != std::string::npos;
  }));
}

TEST_F(CTouristCouponTest, TheRecordRoundTripsInNameOrderAndACutRecordFails) {
  CouponOptions options;
  options.groups = std::vector<std::string>(10, "ab");
  options.phrase = "A A A A A A A A A A";
  CTouristCoupon& coupon = build(options);
  click(coupon, "C10_1");
  click(coupon, "C2_2");
  settle(coupon);
  // A playing sound's place in the record moves with the clock between two saves; still
  // sounds give the same bytes every time.
  heard(coupon);
  const std::vector<std::uint8_t> own = ownPayload(coupon);
  const std::string bytes(own.begin(), own.end());
  const std::size_t c1 = bytes.find(std::string("C1\0", 3));
  const std::size_t c10 = bytes.find(std::string("C10\0", 4));
  const std::size_t c2 = bytes.find(std::string("C2\0", 3));
  EXPECT_LT(c1, c10);
  EXPECT_LT(c10, c2) << "groups are kept in name order";
  const std::vector<std::uint8_t> record = save(coupon);
  ExpectRoundTrip(coupon, {kRoom});
  ExpectCutLoadsFail(coupon, {kRoom});
  // The last fresh build has let go of the room's sounds, so the record taken before serves.
  auto& fresh = dynamic_cast<CTouristCoupon&>(*freshRooms->GetRoom(kRoom));
  ASSERT_TRUE(load(fresh, record));
  EXPECT_EQ(fresh.GetTyped(), "BA");
  EXPECT_EQ(fresh.GetLitCount(), 2);
}

TEST_F(CTouristCouponTest, ASavedCellWhoseLightNoLongerResolvesIsDropped) {
  CTouristCoupon& coupon = build();
  click(coupon, "C1_2");
  const std::vector<std::uint8_t> record = recordWithoutFirstCell(coupon);
  ASSERT_FALSE(record.empty());
  auto& fresh = dynamic_cast<CTouristCoupon&>(*rebuild({kRoom}).GetRoom(kRoom));
  log.clear();
  EXPECT_TRUE(load(fresh, record));
  ASSERT_EQ(fresh.GetCells().at("C1").size(), 2u);
  EXPECT_EQ(fresh.GetCells().at("C1")[0].lightItem->GetName(), "C1_2");
  EXPECT_TRUE(fresh.GetCells().at("C1")[0].lit);
  // One line names the record and the cell it drops.
  const auto& lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("dropped") != std::string::npos; }),
            1);
  EXPECT_TRUE(log.contains("CTouristCoupon::LoadSelf(). Record '" + fresh.GetKey() +
                           "': cell 0 of group 'C1' has no light item and is dropped"));
}

TEST_F(CTouristCouponTest, RightLitLettersFollowTheirCellsWhenASavedCellIsDropped) {
  CTouristCoupon& coupon = build();
  click(coupon, "C1_3"); // T, right-lit: the group's third cell
  settle(coupon);
  const std::vector<std::uint8_t> record = recordWithoutFirstCell(coupon);
  ASSERT_FALSE(record.empty());
  // Reset first, as a continued game's rooms are: the cells' letters are the items' own.
  auto& fresh = dynamic_cast<CTouristCoupon&>(*rebuild({kRoom}).GetRoom(kRoom));
  fresh.Reset();
  ASSERT_TRUE(load(fresh, record));
  ASSERT_EQ(fresh.GetCells().at("C1").size(), 2u);
  EXPECT_EQ(fresh.GetWords().at("C1").rightLit, std::vector<std::int32_t>{1}) << "C1_3 is the second cell now";
  fresh.Solve();
  frame(fresh, 0.f);
  EXPECT_EQ(fresh.GetTyped(), "TOY");
  EXPECT_TRUE(fresh.GetItem("WINPUZZLE")->IsVisible());
}

} // namespace
