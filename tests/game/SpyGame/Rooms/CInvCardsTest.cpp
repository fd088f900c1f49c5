// The cards room: a card opens only while the room plays or waits, shows at once on an open
// page and makes Clues glow until the room is entered; the tab opens its page and the clip
// shuts it; a new game resets the room, a continued one closes only that case's cards; the
// big picture's name and the order of its places; the room's three bytes.
#include "game/SpyGame/Rooms/CInvCards.h"
#include "GlobalRoomsFixture.h"

#include "game/SaveLoadSystem.h"
#include "gfx/a_image.h"
#include "gui/Widget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Cards = test::FocusingRoom<CInvCards>;
// Follows cards from being opened for a case, through showing on their page, to being reset or
// saved. An opened card is marked by the case name stored in its thumbnail's user data, and
// whether it is visible depends on its page being open. Beside that the room keeps three flags,
// for a new card, for not having been left yet and for any card opened, which entering, leaving, a
// new start and loading change in different ways. Most tests use rooms that are already built and
// reset; two load the room step by step to look at it before its reset. Initialising the constant
// registers the room class before any test runs.
const bool kCardsRegistered = Cards::RoomTypeRegistration();

// The case name that is stored in opened thumbnails. It is a different string from the page name
// NIGHTINGALE, which ties the tab, the open page, the clip and the cards together as user data and
// group.
constexpr const char* kCase = "Nightingale";

// A case-file page NIGHTINGALE with its tab and clip and two cards, and a loose card whose
// page LOOSE has no open-page item.
const test::SharedRoomFiles kCardsRoom{
    "FocusingInvCards",
    "@tab {X=540, Y=62, Width=170, Height=40}\n@page {X=86, Y=60, Width=674, Height=656}\n"
    "@clip {X=690, Y=40, Width=36, Height=90}\n@vera {X=130, Y=250, Width=170, Height=210}\n"
    "@ticket {X=330, Y=250, Width=170, Height=210}\n@loose {X=530, Y=250, Width=170, Height=210}\n",
    "[NIGHTINGALE_TAB]\nObject=tab\nUserData=NIGHTINGALE\n"
    "[NIGHTINGALE_OPENED]\nObject=page\nGroup=NIGHTINGALE\nUserData=NIGHTINGALE\nVisible=0\n"
    "[CLOSE]\nObject=clip\nGroup=NIGHTINGALE\nUserData=NIGHTINGALE\nVisible=0\n"
    "[ICO_VERA_LIND]\nObject=vera\nGroup=NIGHTINGALE\nIsQuestItem=Inventory\nVisible=0\n"
    "[ICO_PAWN_TICKET]\nObject=ticket\nGroup=NIGHTINGALE\nIsQuestItem=Inventory\nVisible=0\n"
    "[ICO_LOOSE]\nObject=loose\nGroup=LOOSE\nIsQuestItem=Inventory\nVisible=0\n",
    ""};

class InvCardsRoomTest : public test::GlobalRoomsFixture {
protected:
  void SetUp() override {
    GlobalRoomsFixture::SetUp();
    writeSharedRoom("InvCards", kCardsRoom);
  }
  Cards& cards() { return room<Cards>("InvCards"); }
  bool visible(const char* item) { return cards().GetItem(item)->IsVisible(); }
  // Reads the panel's own flag, which is separate from the room's IsNewCard; opening a card sets
  // both and entering the room clears both.
  bool glows() const { return dialogs.GetGamePanel().m_NewCard; }
  // A press of the left button on the item, handled by the room's click.
  void clickOn(const char* item) {
    // The press always lands at the same point, inside the tab's rectangle, because the focused
    // item decides what is clicked. The button is released at the end so that the next call is a
    // fresh press.
    pressAt(600, 80);
    cards().Focus(cards().GetItem(item));
    cards().OnMouseClick(0.f);
    releaseButton();
  }
  // Takes the base class by reference, and SaveSelf still writes the cards room's full record, its
  // own bytes included.
  std::vector<std::uint8_t> record(CRoomBase& room) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    room.SaveSelf(saves, out);
    return bytes;
  }

  SaveLoadSystem saves;
};

TEST_F(InvCardsRoomTest, ACardOpensOnlyWhileTheRoomPlaysOrWaitsAndNeedsItsThumbnail) {
  // Loaded by hand instead of through buildRooms, so the test can try a card between
  // initialisation and the first Reset. A refusal there must leave the user data, the panel and
  // the opened flag untouched.
  ASSERT_TRUE(rooms->AddRoom("InvCards", "gamedata:_Locations/Global/InvCards/", nullptr));
  resources->StartLoading();
  while (!resources->IsLoaded())
    resources->LoadStep();
  rooms->AfterLoadInitRoom("InvCards", nullptr, nullptr);
  EXPECT_FALSE(cards().OpenNewCard("VERA_LIND", kCase)) << "initialised, not yet reset";
  EXPECT_EQ(cards().GetItem("ICO_VERA_LIND")->GetUserData(), "");
  EXPECT_FALSE(glows());
  EXPECT_FALSE(cards().IsCardOpened());

  cards().Reset();
  EXPECT_TRUE(cards().OpenNewCard("VERA_LIND", kCase)) << "left (state 4)";
  // The case name in the user data is what marks a card as opened, so it is written even while the
  // shut page keeps the card hidden.
  EXPECT_EQ(cards().GetItem("ICO_VERA_LIND")->GetUserData(), kCase);
  EXPECT_FALSE(visible("ICO_VERA_LIND")) << "its page is shut";
  EXPECT_TRUE(glows());
  EXPECT_TRUE(cards().IsNewCard());
  EXPECT_TRUE(cards().IsCardOpened());

  // The earlier success left the panel glowing, so the flag is cleared by hand to show that a card
  // without a thumbnail doesn't set it again.
  dialogs.GetGamePanel().m_NewCard = false;
  log.clear();
  EXPECT_FALSE(cards().OpenNewCard("NOBODY", kCase));
  EXPECT_TRUE(log.contains("CInvCards::OpenNewCard(). Not find thumbnail for card with name 'NOBODY'."));
  EXPECT_FALSE(glows()) << "the panel stays as it was";

  // The open-page item is looked up as the card's group plus _OPENED. When it is missing, the
  // failed lookup is logged and the page counts as shut, but the card itself is still opened.
  EXPECT_TRUE(cards().OpenNewCard("LOOSE", kCase)) << "a page without its open-page item";
  EXPECT_FALSE(visible("ICO_LOOSE"));
  EXPECT_TRUE(log.contains("CSpyItemManager::GetItem(). Cannot find item: LOOSE_OPENED"));
}

TEST_F(InvCardsRoomTest, TheTabOpensItsPageWithTheOpenCardsAndTheClipShutsIt) {
  buildRooms({"InvCards"});
  cards().Enter(nullptr);
  cards().OpenNewCard("VERA_LIND", kCase);
  EXPECT_FALSE(visible("ICO_VERA_LIND"));

  // Opening a page shows its page item, its clip and just those thumbnails that already carry a
  // case name. PAWN_TICKET is in the same group and stays hidden until it is opened.
  clickOn("NIGHTINGALE_TAB");
  EXPECT_TRUE(visible("NIGHTINGALE_OPENED"));
  EXPECT_TRUE(visible("CLOSE"));
  EXPECT_TRUE(visible("ICO_VERA_LIND"));
  EXPECT_FALSE(visible("ICO_PAWN_TICKET")) << "not opened yet";
  EXPECT_FALSE(visible("ICO_LOOSE")) << "another page";

  EXPECT_TRUE(cards().OpenNewCard("PAWN_TICKET", kCase));
  EXPECT_TRUE(visible("ICO_PAWN_TICKET")) << "its page is open: shown at once";

  // Shutting hides the whole group, opened cards included, while the tab stays because it belongs
  // to no group and is needed to open the page again.
  clickOn("CLOSE");
  for (const char* item : {"NIGHTINGALE_OPENED", "CLOSE", "ICO_VERA_LIND", "ICO_PAWN_TICKET"})
    EXPECT_FALSE(visible(item)) << item;
  EXPECT_TRUE(visible("NIGHTINGALE_TAB"));

  // No press, or a locked tab: nothing opens.
  cards().Focus(cards().GetItem("NIGHTINGALE_TAB"));
  cards().OnMouseClick(0.f);
  EXPECT_FALSE(visible("NIGHTINGALE_OPENED")) << "the button is not down";
  cards().GetItem("NIGHTINGALE_TAB")->Lock();
  clickOn("NIGHTINGALE_TAB");
  EXPECT_FALSE(visible("NIGHTINGALE_OPENED")) << "locked";
}

TEST_F(InvCardsRoomTest, EnteringEndsTheGlowAndTakesCluesLeavingGivesItBack) {
  buildRooms({"InvCards"});
  cards().ResetForStart(false, kCase);
  cards().OpenNewCard("VERA_LIND", kCase);
  ASSERT_TRUE(glows());
  // Hidden first, so that its being visible after Enter can only be the room's doing.
  panelControl("BackBtnPanel")->SetVisible(false);

  cards().Enter(nullptr);
  EXPECT_FALSE(glows());
  EXPECT_FALSE(cards().IsNewCard());
  EXPECT_FALSE(panelControl("Clues")->IsEnabled(true));
  EXPECT_TRUE(panelControl("BackBtnPanel")->IsVisible(true));
  EXPECT_FALSE(cards().GetPropertys()->Get(CRoomPropertys::kInventoryShown));

  // Opened while the room is on screen: entering ends the glow once and doesn't hold back later
  // cards.
  cards().OpenNewCard("PAWN_TICKET", kCase);
  EXPECT_TRUE(glows()) << "another card glows again";

  // True from a new start until the first Leave, so it is checked before leaving to make the
  // change visible.
  ASSERT_TRUE(cards().IsNotLeft());
  cards().Leave();
  EXPECT_TRUE(panelControl("Clues")->IsEnabled(true));
  EXPECT_FALSE(cards().IsNotLeft());
  EXPECT_EQ(cards().GetState(), CRoomBase::kLeft);
}

TEST_F(InvCardsRoomTest, AContinuedGameClosesOnlyItsCaseCardsANewGameResetsTheRoom) {
  buildRooms({"InvCards"});
  cards().OpenNewCard("VERA_LIND", kCase);
  // Opened for a second case, so its thumbnail stores Gaslight and a restart of Nightingale has to
  // pass it over.
  cards().OpenNewCard("PAWN_TICKET", "Gaslight");
  cards().Enter(nullptr);
  cards().Leave();

  // Entering had cleared the new-card flag, so another card is opened to give the continued start
  // something to clear.
  cards().OpenNewCard("LOOSE", kCase);
  cards().ResetForStart(true, kCase);
  EXPECT_EQ(cards().GetItem("ICO_VERA_LIND")->GetUserData(), "");
  EXPECT_EQ(cards().GetItem("ICO_LOOSE")->GetUserData(), "");
  EXPECT_EQ(cards().GetItem("ICO_PAWN_TICKET")->GetUserData(), "Gaslight") << "another case's card";
  EXPECT_EQ(cards().GetItem("NIGHTINGALE_TAB")->GetUserData(), "NIGHTINGALE") << "not a thumbnail";
  EXPECT_FALSE(cards().IsNewCard());
  // A continued game keeps the opened and left flags as they were and ends only the new-card
  // state; the full reset below restores both.
  EXPECT_TRUE(cards().IsCardOpened());
  EXPECT_FALSE(cards().IsNotLeft());

  cards().ResetForStart(false, kCase);
  EXPECT_EQ(cards().GetItem("ICO_PAWN_TICKET")->GetUserData(), "") << "the items' starting state";
  EXPECT_FALSE(cards().IsCardOpened());
  EXPECT_TRUE(cards().IsNotLeft());
  EXPECT_EQ(cards().GetState(), CRoomBase::kLeft);

  // Unloading takes the room back to its attached state, and a start in that state must not move
  // it on to being left.
  cards().Unload();
  cards().ResetForStart(false, kCase);
  EXPECT_EQ(cards().GetState(), CRoomBase::kAttached) << "nothing before the room is built";
}

TEST_F(InvCardsRoomTest, TheBigPictureIsLookedForByExtensionFirstThenByFolder) {
  // Every picture has its own width, so the width that comes back tells which file was used.
  const std::string roomFolder = "GameData/_Locations/Global/InvCards/Images/BigImages/";
  const std::string localFolder = "GameData/Language/English/_Locations/Global/InvCards/Images/BigImages/";
  writePicture(roomFolder + "VERA_LIND.png", 4, 4);
  writePicture(localFolder + "PAWN_TICKET.jpg", 6, 6);
  writePicture(roomFolder + "PAWN_TICKET.png", 4, 4);
  writePicture(localFolder + "FELIX.png", 8, 8);
  writePicture(roomFolder + "ICO_.png", 10, 10);
  ASSERT_TRUE(rooms->AddRoom("InvCards", "gamedata:_Locations/Global/InvCards/", nullptr));
  resources->StartLoading();
  while (!resources->IsLoaded())
    resources->LoadStep();
  rooms->AfterLoadInitRoom("InvCards", nullptr, nullptr);
  EXPECT_EQ(cards().GetBigImage("VERA_LIND"), nullptr) << "not before the room is reset";
  cards().Reset();

  // An ICO_ prefix is dropped before the lookup, so ICO_VERA_LIND finds the 4-pixel VERA_LIND. The
  // bare ICO_ would leave an empty name, so it is looked up whole and gives 10. For PAWN_TICKET
  // the 6-pixel jpg wins over the 4-pixel png.
  const struct {
    const char* card;
    int width; // 0: no picture
  } cases[] = {
      {"VERA_LIND", 4},   {"ICO_VERA_LIND", 4},
      {"PAWN_TICKET", 6},               // jpg in the localized folder before png in the room's
      {"FELIX", 8},       {"ICO_", 10}, // four characters: kept as it is
      {"NOBODY", 0},
  };
  for (const auto& c : cases) {
    const std::shared_ptr<aImage> image = cards().GetBigImage(c.card);
    EXPECT_EQ(image ? image->getWidth() : 0, c.width) << c.card;
  }
}

TEST_F(InvCardsRoomTest, TheRecordAddsTheNewCardNotLeftAndCardOpenedBytes) {
  buildRooms({"InvCards"});
  const std::size_t baseBytes = [&] {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    // The qualified call bypasses the override and writes the base record alone, which gives the
    // length before the room's own bytes.
    cards().CRoomBase::SaveSelf(saves, out);
    return bytes.size();
  }();
  cards().ResetForStart(false, kCase);
  cards().OpenNewCard("VERA_LIND", kCase);
  std::vector<std::uint8_t> bytes = record(cards());
  ASSERT_EQ(bytes.size(), baseBytes + CInvCards::kOwnRecordBytes);
  // The order is new card, not left, card opened. After the new start and one opened card all
  // three are set; entering then clears the first and leaving clears the second, giving 0, 0, 1.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<std::uint8_t>{1, 1, 1}));

  cards().Enter(nullptr);
  cards().Leave();
  bytes = record(cards());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<std::uint8_t>{0, 0, 1}));

  // Into the same room after a new game: the bytes come back; a record cut inside them
  // fails and leaves the flags.
  cards().ResetForStart(false, kCase);
  // The cuts leave 0, 1 and 2 of the three bytes. Even with the not-left byte present the flag
  // must stay, so the values may be applied only once all three have been read.
  for (std::size_t cut = bytes.size() - 3; cut < bytes.size(); ++cut) {
    SaveReader in(bytes.data(), bytes.data() + cut);
    cards().LoadSelf(saves, in);
    EXPECT_TRUE(in.failed()) << cut;
    EXPECT_TRUE(cards().IsNotLeft()) << cut;
    EXPECT_FALSE(cards().IsCardOpened()) << cut;
  }
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  cards().LoadSelf(saves, in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_FALSE(cards().IsNotLeft());
  EXPECT_TRUE(cards().IsCardOpened());
  EXPECT_FALSE(cards().IsNewCard());
}

} // namespace
