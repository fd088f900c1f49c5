// The evidence box: the evidence it shows as the rooms' items are picked, the panel's flag,
// what it counts, its registration and its record.
#include "game/SpyGame/Rooms/RoomInputFixture.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/aObjFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr const char* kHallLayouts = "@letter {X=10, Y=10, Width=20, Height=20}\n@lamp {X=40, Y=10, Width=20, Height=20}\n";
constexpr const char* kHallItems = "[LETTER]\nObject=letter\nIsQuestItem=Inventory\n"
                                   "[LAMP]\nObject=lamp\nIsQuestItem=Inventory\n";
// LETTER has UseTo=NONE and the click use EVIDENCE_WT, while LAMP can be used on the letter. Of
// the two, only LETTER is also a name in the box, so a pick of LAMP serves as the case without a
// match.
constexpr const char* kMaren = "[LETTER]\nUseTo=NONE\nClickUse=EVIDENCE_WT\n[LAMP]\nUseTo=Hall:LETTER\nClickUse=LAMP\n";

class EvidenceBoxTest : public test::RoomInputFixture {
protected:
  test::InputRoom& playHall() { return play(kHallLayouts, kHallItems, kMaren); }
  bool shown(const char* name) { return box->GetItem(name)->IsVisible(); }
  // Returns a reference to the panel's own flag, so each call reads its present value.
  bool& newEvidence() { return dialogs.GetGamePanel().m_NewEvidence; }
  // A pick of the hall's item, finished at once.
  void pick(const char* name) {
    // The assertion leaves only this helper when the pick is refused; the calling test goes on. No
    // frame runs between the pick and its end.
    ASSERT_TRUE(room->PickItem(room->GetItem(name), false));
    room->PutPickedItemToInventory();
  }
  std::vector<std::uint8_t> save() {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    box->SaveSelf(saves, out);
    return bytes;
  }
};

// The box starts with two hidden pieces, LETTER and CUFFLINK, so the count goes from 2 to 1 with
// the picked letter and to 0 with the cufflink shown directly.
TEST_F(EvidenceBoxTest, APickAnywhereShowsTheBoxsItemOfThatNameEnteredOrNot) {
  playHall();
  EXPECT_EQ(box->CountUnopened(), 2u);
  pick("LAMP");
  EXPECT_FALSE(shown("LETTER"));
  EXPECT_FALSE(box->IsChanged()) << "a name the box does not hold changes nothing";
  EXPECT_FALSE(newEvidence());
  pick("LETTER");
  EXPECT_TRUE(shown("LETTER"));
  EXPECT_TRUE(box->IsChanged());
  EXPECT_TRUE(newEvidence());
  EXPECT_EQ(box->CountUnopened(), 1u);
  // Entering clears both the panel's flag and the box's own change mark, but leaves the shown
  // evidence alone.
  box->Enter(nullptr);
  EXPECT_FALSE(newEvidence()) << "entering clears the flag";
  EXPECT_FALSE(box->IsChanged());
  EXPECT_TRUE(box->ShowEvidenceItem("CUFFLINK")) << "while it is the current room";
  EXPECT_TRUE(newEvidence()) << "and a further piece sets it again";
  EXPECT_EQ(box->CountUnopened(), 0u);
  EXPECT_FALSE(box->ShowEvidenceItem("cufflink")) << "the name is exact";
  EXPECT_FALSE(log.contains("cufflink")) << "and a miss is silent";
}

TEST_F(EvidenceBoxTest, OnlyAResetBoxShowsEvidence) {
  std::unique_ptr<CRoomBase> made(aObjFactory<CRoomBase>::Create("EvidenceBox"));
  auto* fresh = dynamic_cast<CInvDockets*>(made.get());
  ASSERT_NE(fresh, nullptr) << "the factory makes the box by its class name";
  EXPECT_FALSE(fresh->GetPropertys()->Get(CRoomPropertys::kInventoryShown));
  // The fixture's rooms already use the class under this name, so registering it again has to
  // return false.
  EXPECT_FALSE(CInvDockets::RoomTypeRegistration()) << "a second registration is refused";
  playHall();
  rooms.RemoveAllRooms();
  // RemoveAllRooms has taken away the room this pointer named, so it is set to null before a new
  // box is built by hand.
  box = nullptr;
  writeRoom("InvDockets/", kBox, "EvidenceBox", "RoomSize=200 200\n");
  ASSERT_TRUE(rooms.AddRoom(kBox, std::string(kCase) + kBox + "/", nullptr));
  loadResources();
  rooms.AfterLoadInitRoom(kBox, nullptr, nullptr);
  auto* initialised = dynamic_cast<CInvDockets*>(rooms.GetRoom(kBox));
  // This box has been loaded and initialised but not reset. In that state ShowEvidenceItem returns
  // false and leaves the item hidden, even though the name matches; the same call succeeds after
  // Reset.
  ASSERT_EQ(initialised->GetState(), CRoomBase::kInitialised);
  EXPECT_FALSE(initialised->ShowEvidenceItem("LETTER"));
  EXPECT_FALSE(initialised->GetItem("LETTER")->IsVisible());
  initialised->Reset();
  EXPECT_TRUE(initialised->ShowEvidenceItem("LETTER"));
}

TEST_F(EvidenceBoxTest, ResetForStartHidesTheEvidenceAgainAndClearsTheChange) {
  playHall();
  pick("LETTER");
  box->ResetForStart(true, "Nightingale");
  EXPECT_FALSE(shown("LETTER"));
  EXPECT_FALSE(box->IsChanged());
  EXPECT_EQ(box->GetState(), CRoomBase::kLeft);
  // ResetForStart has already put the box in kLeft, so Leave finds nothing to leave and the state
  // stays.
  box->Leave();
  EXPECT_EQ(box->GetState(), CRoomBase::kLeft) << "leaving a box that is not entered does nothing";
}

TEST_F(EvidenceBoxTest, TheRecordIsTheRoomsThenTheChangedByte) {
  playHall();
  const std::vector<std::uint8_t> before = save();
  pick("LETTER");
  const std::vector<std::uint8_t> bytes = save();
  std::vector<std::uint8_t> base;
  SaveWriter out(base, 1 << 20);
  // The qualified name bypasses the override and writes the base room's part alone, which gives
  // the length the box's record must exceed by exactly one byte.
  box->CRoomBase::SaveSelf(saves, out);
  ASSERT_EQ(bytes.size(), base.size() + 1);
  EXPECT_EQ(bytes.back(), 1u);
  EXPECT_EQ(before.back(), 0u);

  // Clears the change mark first, so that the true value checked below can come only from the
  // record.
  box->ResetForStart(false, "");
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  box->LoadSelf(saves, in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_TRUE(box->IsChanged());
  EXPECT_EQ(save(), bytes);

  box->ResetForStart(false, "");
  // The reader ends one byte early: the base room's part is complete and just the changed byte is
  // missing. The load fails there, and the mark keeps the false that ResetForStart gave it.
  SaveReader cut(bytes.data(), bytes.data() + bytes.size() - 1);
  box->LoadSelf(saves, cut);
  EXPECT_TRUE(cut.failed());
  EXPECT_FALSE(box->IsChanged()) << "a cut record keeps the flag";
}

} // namespace
