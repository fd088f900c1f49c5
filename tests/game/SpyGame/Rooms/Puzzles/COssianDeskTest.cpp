// The bookkeeper's desk on a desk of its own files: the desk top across the lower half, the
// drawer above it with its lock (or the lock down on the desk top), three pencils promised
// of which two lie there, a paper knife and the letter opener, each a small picture; the
// open drawer, the card and the win marker hidden; the remarks, hints and sounds. Taking,
// trying, putting back, the faint copy, the card, Solve, hints and the record.
#include "game/SpyGame/Rooms/Puzzles/COssianDesk.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CTipManagerBase.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "support/TgaWriter.h"

#include <algorithm>

namespace {

// The room's folder name in the case and under Puzzles. The class name is given separately in
// build().
constexpr const char* kRoom = "Desk";
// The order counts: heard() joins its names in this order, whatever order the sounds started in.
constexpr const char* kSounds[] = {"get", "put", "not_open", "open_lock"};
// Opaque, with a different value in each colour channel (C0, 80, 20), so that the faint copy can
// be checked channel by channel.
constexpr std::uint32_t kToolColour = 0xFFC08020;
// The desk top in room (= screen) pixels: the lower half.
constexpr int kTableTop = 200;
// A point of the desk top clear of every tool.
constexpr int kClearX = 500, kClearY = 400;

// Every test builds its own desk with build() and then acts through clicks. message() and heard()
// report what the room answered.
class COssianDeskTest : public test::PuzzleRoomFixture {
protected:
  // The options text is appended to the room's ini as it stands, so an empty string leaves the
  // room without an [Options] section. lockOnTable moves the lock from y 100, inside the drawer
  // (40 to 160), to y 250, inside the desk top (200 to 450).
  COssianDesk& build(bool lockOnTable = false, const std::string& options = "[Options]\npensil=3\nother=1\n") {
    const std::string data = std::string("GameData/_Locations/Puzzles/") + kRoom + "/";
    dir.write(data + "Images/tool.tga", test::makeTga(20, 20, [](int, int) { return kToolColour; }));
    dir.write(data + "Images/_images.list", "tool.tga 8888 8888\n");
    std::string sounds;
    for (const char* sound : kSounds) {
      // Long sounds, so that one started by a click is still playing when heard() asks.
      writeSound(data + "Sounds/" + sound + ".wav", 22050 * 8);
      sounds += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(data + "Sounds/_sounds.list", sounds);

    test::PuzzleFiles files;
    files.className = "OssianDesk";
    files.roomIni = "RoomSize=600 450\n" + options;
    // The two %d are the top of the desk and the top of the lock. The tools give no size of their
    // own, only the 20 x 20 picture. There is no p3, although the default options promise three
    // pencils.
    files.layouts = a_format("@background {X=0, Y=0, Width=600, Height=450}\n@table {X=0, Y=%d, Width=600, "
                             "Height=250}\n@drawer {X=200, Y=40, Width=200, Height=120}\n@lock {X=280, Y=%d, "
                             "Width=40, Height=40}\n@open {X=200, Y=40, Width=200, Height=120}\n"
                             "@card {X=250, Y=60, Width=60, Height=30}\n@win {X=0, Y=0, Width=5, Height=5}\n"
                             "p1 {X=50, Y=300, Image=TOOL}\np2 {X=100, Y=300, Image=TOOL}\n"
                             "t1 {X=150, Y=300, Image=TOOL}\nopener {X=200, Y=300, Image=TOOL}\n",
                             kTableTop, lockOnTable ? 250 : 100);
    // OPEN, CARD and PUZZLE_COMPLITE start hidden, so a test that later finds one visible knows
    // that the room showed it.
    files.items = "[BACKGROUND]\nObject=background\n[TABLE]\nObject=table\n[DRAWER]\nObject=drawer\n"
                  "[LOCK]\nObject=lock\n[OPEN]\nObject=open\nVisible=0\n[CARD]\nObject=card\nVisible=0\n"
                  "[PUZZLE_COMPLITE]\nObject=win\nVisible=0\n[P1]\nObject=p1\n[P2]\nObject=p2\n[T1]\nObject=t1\n"
                  "[LETTER_OPENER]\nObject=opener\n";
    files.texts = "ON_LOCK_MSG = \"Locked.\"\nWIN_MSG = \"A card.\"\nWRONG_TOOL = \"Not with that.\"\n"
                  "WRONG_PENSIL = \"A pencil breaks.\"\nHINT1 = \"Something thin.\"\nHINT2 = \"The opener.\"\n";
    writePuzzle(kRoom, files);
    return play<COssianDesk>({kRoom});
  }
  // The text's key, not its words. An empty string means that no message is showing.
  std::string message() { return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : ""; }
  // The message slid in and closed.
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
  // Which of the room's sounds play since the last call (each stopped), joined by "+".
  std::string heard(COssianDesk& desk) {
    std::string out;
    for (const char* name : kSounds)
      if (aSound* sound = desk.GetSound(name); sound && sound->IsPlaying()) {
        // Stopping the sound is what makes the next call report only sounds started after this
        // one.
        out += (out.empty() ? "" : "+") + std::string(name);
        sound->Stop();
      }
    return out;
  }
  // An exact comparison, which works because the room stands at the screen's origin here. In a
  // room moved aside, an item's position would differ from its initial one by the room's offset.
  static bool AtHome(const CSpyItem& item) {
    return item.GetPosition().x == item.GetInitialPosition().x && item.GetPosition().y == item.GetInitialPosition().y;
  }
};

TEST_F(COssianDeskTest, TheToolsAreThePencilsTheOthersAndTheOpener) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("OssianDesk"));
  COssianDesk& desk = build();
  std::vector<std::string> names;
  for (const CSpyItem* tool : desk.GetTools())
    names.push_back(tool->GetName());
  // The order is checked too: the numbered pencils, then the other tools, then the opener. A
  // promised tool without an item is left out and leaves no empty entry in the list.
  EXPECT_EQ(names, (std::vector<std::string>{"P1", "P2", "T1", "LETTER_OPENER"})) << "P3 is no item";
  EXPECT_TRUE(desk.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_TRUE(desk.HasHints());
}

TEST_F(COssianDeskTest, WithoutItsSettingsOnlyTheOpenerIsATool) {
  // Without counts there are no pencils or other tools, even though P1, P2 and T1 exist as items.
  // The opener needs no setting.
  COssianDesk& desk = build(false, "");
  ASSERT_EQ(desk.GetTools().size(), 1u);
  EXPECT_EQ(desk.GetTools().front()->GetName(), "LETTER_OPENER");
}

TEST_F(COssianDeskTest, AToolIsTakenTriedOnTheLockWithARemarkAndPutBackOnTheDesk) {
  COssianDesk& desk = build();
  // One tool of each kind, because the remark depends on whether a pencil or another tool is
  // tried.
  for (const auto& [tool, remark] : {std::pair{"P1", "WRONG_PENSIL"}, std::pair{"T1", "WRONG_TOOL"}}) {
    SCOPED_TRACE(tool);
    click(desk, tool);
    EXPECT_EQ(desk.GetPickedItem(), desk.GetItem(tool));
    EXPECT_EQ(heard(desk), "get");
    // The lock covers y 100 to 140, above the desk top at 200, so this click tries the tool
    // without putting it down. The later click at (500, 400) does that.
    click(desk, "LOCK");
    EXPECT_EQ(message(), remark);
    EXPECT_EQ(heard(desk), "not_open");
    EXPECT_EQ(desk.GetPickedItem(), desk.GetItem(tool)) << "the lock lies off the desk top: still held";
    closeMessage();
    clickAt(desk, kClearX, kClearY);
    EXPECT_EQ(desk.GetPickedItem(), nullptr);
    EXPECT_TRUE(desk.GetItem(tool)->IsVisible());
    EXPECT_TRUE(AtHome(*desk.GetItem(tool)));
    EXPECT_EQ(heard(desk), "put");
  }
  EXPECT_FALSE(desk.IsOpened());
}

TEST_F(COssianDeskTest, APencilOnALockInsideTheDeskIsAlsoPutBack) {
  COssianDesk& desk = build(true);
  click(desk, "P2");
  click(desk, "LOCK");
  EXPECT_EQ(message(), "WRONG_PENSIL");
  // The sounds of both clicks: "get" from taking the pencil, the other two from the single click
  // on the lock. That click counts as a try and, since the lock at y 250 to 290 is within the desk
  // top, also as putting back.
  EXPECT_EQ(heard(desk), "get+put+not_open");
  EXPECT_EQ(desk.GetPickedItem(), nullptr);
  EXPECT_TRUE(desk.GetItem("P2")->IsVisible());
  EXPECT_TRUE(AtHome(*desk.GetItem("P2")));
}

TEST_F(COssianDeskTest, OnlyTheOpenerOpensTheDrawerAndTheCardCompletesIt) {
  COssianDesk& desk = build();
  clickAt(desk, 210, 50); // the drawer beside its lock
  EXPECT_EQ(message(), "ON_LOCK_MSG");
  closeMessage();
  // Shown by hand first, so that finding it hidden below proves that opening the drawer hid it.
  widget("SolveBtnPanel")->SetVisible(true);
  click(desk, "LETTER_OPENER");
  click(desk, "LOCK");
  EXPECT_TRUE(desk.IsOpened());
  EXPECT_EQ(message(), "") << "the opener earns no remark";
  EXPECT_EQ(heard(desk), "get+open_lock");
  EXPECT_EQ(desk.GetPickedItem(), nullptr);
  // Unlike the other tools, the opener does not go back to the desk after use.
  EXPECT_FALSE(desk.GetItem("LETTER_OPENER")->IsVisible());
  EXPECT_TRUE(desk.GetItem("OPEN")->IsVisible());
  EXPECT_TRUE(desk.GetItem("CARD")->IsVisible());
  EXPECT_FALSE(desk.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  // Opening the drawer is not yet the win. The marker waits for the click on the card.
  EXPECT_FALSE(desk.GetItem("PUZZLE_COMPLITE")->IsVisible());

  click(desk, "P1");
  EXPECT_EQ(desk.GetPickedItem(), nullptr) << "no tool is taken from an open desk";
  click(desk, "CARD");
  EXPECT_EQ(message(), "WIN_MSG");
  EXPECT_TRUE(desk.GetItem("PUZZLE_COMPLITE")->IsVisible());
}

TEST_F(COssianDeskTest, AHeldToolLeavesAFaintCopyWhereItLiesWhileOverTheDesk) {
  COssianDesk& desk = build();
  const std::uint32_t ownColour = desk.GetItem("T1")->GetColor();
  click(desk, "T1");
  const auto home = desk.GetItem("T1")->GetObjectRect();
  // The middle of the 20 x 20 picture at its place on the desk: (160, 310) for T1 at (150, 300).
  const int x = home.x + 10;
  const int y = home.y + 10;
  // Over the desk top but far from the tool's place, so the pixel read there belongs to the copy
  // and not to the tool in hand.
  input->setMousePos(kClearX, kClearY);
  frame(desk, 0.f);
  // Expected for C0, 80 and 20 (192, 128 and 32): 57, 38 and 9, with a tolerance of 1 for rounding
  // in the blend.
  const std::uint32_t faint = pixelAt(drawRoom(desk), x, y);
  // trunc(255 x 0.3) = 76 of 255 over the black target.
  for (const auto& [shift, full] : {std::pair{16, 0xC0}, std::pair{8, 0x80}, std::pair{0, 0x20}})
    EXPECT_NEAR(static_cast<int>((faint >> shift) & 0xFF), full * 76 / 255, 1) << shift;
  // The copy must not leave its faint colour on the item, or the tool would stay faint once put
  // back.
  EXPECT_EQ(desk.GetItem("T1")->GetColor(), ownColour) << "its own colour back";
  // At y 180, 20 pixels above the desk top.
  input->setMousePos(kClearX, kTableTop - 20);
  frame(desk, 0.f);
  EXPECT_EQ(pixelAt(drawRoom(desk), x, y), 0xFF000000u) << "off the desk top: no copy";
}

TEST_F(COssianDeskTest, SolveOpensTheDrawerAndLeavesTheCardToClick) {
  COssianDesk& desk = build();
  // No tool is in hand and the lock is not clicked, yet the drawer ends up as the opener would
  // leave it, with the opener gone.
  desk.Solve();
  EXPECT_TRUE(desk.IsOpened());
  EXPECT_FALSE(desk.GetItem("LETTER_OPENER")->IsVisible());
  EXPECT_TRUE(desk.GetItem("OPEN")->IsVisible());
  EXPECT_TRUE(desk.GetItem("CARD")->IsVisible());
  EXPECT_FALSE(desk.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(desk.GetItem("PUZZLE_COMPLITE")->IsVisible());
  click(desk, "CARD");
  EXPECT_TRUE(desk.GetItem("PUZZLE_COMPLITE")->IsVisible());
}

TEST_F(COssianDeskTest, HintsRunTheFirstThenTheSecondAndStopOnceOpen) {
  COssianDesk& desk = build();
  std::vector<std::int32_t> shown;
  for (int hint = 0; hint < 3; ++hint) {
    ASSERT_TRUE(desk.HasHints());
    // Read before the hint is shown, so it is the number of the hint about to come. Capped at 2,
    // because from the second hint on the same one repeats and the counter's exact value does not
    // matter here.
    shown.push_back(std::min(desk.GetHintCounter(), 2));
    desk.ShowHint();
  }
  EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 2}));
  EXPECT_EQ(dialogs.GetTipManager().GetTips().count(CTipManagerBase::kUserTip), 1u);
  EXPECT_TRUE(desk.GetHintedNames().empty()) << "no item is hinted";
  desk.Solve();
  EXPECT_FALSE(desk.HasHints());
  // Reset undoes both parts of the state: the counter returns to 1, not 0, and the drawer is
  // closed again.
  desk.Reset();
  EXPECT_EQ(desk.GetHintCounter(), 1);
  EXPECT_FALSE(desk.IsOpened());
}

TEST_F(COssianDeskTest, TheRecordHoldsTheDrawerAndTheHintNumber) {
  COssianDesk& desk = build();
  // Before the solve, because an open desk has no more hints. It moves the counter from 1 to 2.
  desk.ShowHint();
  desk.Solve();
  // One byte for the open drawer, then the hint number 2 as four bytes, lowest first. A change to
  // this layout would break the reading of existing records.
  EXPECT_EQ(ownPayload(desk), (std::vector<std::uint8_t>{1, 2, 0, 0, 0}));
  ExpectRoundTrip(desk, {kRoom});
  ExpectCutLoadsFail(desk, {kRoom});
}

} // namespace
