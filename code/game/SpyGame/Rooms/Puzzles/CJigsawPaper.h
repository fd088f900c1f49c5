#pragma once
// The torn letter ("JigsawPaper"): a close-up in which the player lays the scraps of a letter
// back together. Every scrap exists twice, as a piece item on the table and as its twin in
// the personage's inventory, paired by the room.ini section [ScreenInventaryPair] (piece =
// inventory item). The first entry lays out the table: mPiecesToLock random pieces lie locked
// in their places (grey, their twins gone from the inventory); the rest are hidden, turned by
// a random quarter turn and scattered. A twin taken from the inventory, or a loose piece
// picked up from the table, hangs centred on the cursor as its piece; a right click turns it
// a quarter turn, a left click drops it. Dropped within 15 pixels of its place on both axes
// and upright, a piece locks there with a short zoom pulse; otherwise it stays where it fell,
// kept inside the room. With every piece locked the letter is whole: "ASSEMBLE_COMPLETE".
//
// room.ini [OPTIONS]: count (pieces looked for: prefix + i, else prefix + "0" + i, for
// i = 1..count; missing numbers are skipped), mPiecesToLock, prefix (optional). The pieces are
// ordered by their number. Sounds: "letter_assemble_grab", "letter_assemble_placeback",
// "letter_assemble_lock", "letter_assemble_rotate", "letter_assemble_completed".
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/cItemsAsOne.h"
#include "game/SpyGame/Rooms/cScreenInventaryPair.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"

#include <cstdint>
#include <string>
#include <vector>

class aSound;

class CJigsawPaper : public CRoomBase {
public:
  static constexpr const char* kMarker = "ASSEMBLE_COMPLETE";
  // A drop locks when the piece lies strictly closer than this to its place on both axes...
  static constexpr float kLockDistance = 15.f;
  // ...and the cosine of its angle is above this.
  static constexpr float kLockCosine = 0.99f;
  static constexpr std::uint32_t kLockedColour = 0xFFC0C0C0;
  // The first lay-out keeps scattered pieces this far from the room's edges; a side this
  // short or shorter leaves no room to scatter, and its pieces go to this offset.
  static constexpr int kScatterMargin = 50;

  enum Sound : std::size_t { kSoundGrab, kSoundPlaceBack, kSoundLock, kSoundRotate, kSoundCompleted, kSoundCount };

  CJigsawPaper();

  static std::string GetClassStaticName() { return "JigsawPaper"; }
  static CRoomBase* Create() { return new CJigsawPaper(); }
  static bool RoomTypeRegistration();

  // After the room record: byte fresh; unless fresh, the lock pulse's record, the pairs'
  // record, byte solved and byte bring-to-front. A cut record fails the reader and changes
  // nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The sounds, the pairs, the settings and the pieces.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Fresh again: the next entry lays the table out anew.
  void Reset() override;
  // The first entry after a reset lays out the table.
  void Enter(CSpyItem* entryItem) override;
  // The lock pulse; once it is over, the loose pieces come to the front. Then the base.
  std::int32_t Update(float dt, bool passive) override;
  // A piece's twin hangs on the cursor as the piece, centred.
  void SetPickedItem(CSpyItem* item, CSpyItem* cursorBigItem, const aVector2* hotSpot) override;
  // Every piece locked in its place at once, its twin taken from the inventory.
  void Solve() override;
  // The first piece not yet locked goes to its place.
  void ShowHint() override;
  bool HasHints() override { return CRoomBase::HasHints() && !m_Solved; }
  // Right: the held piece turns; left: it locks or is put down.
  void OnMouseClickWithItem(float dt) override;
  // A loose piece under the cursor is taken up.
  void OnMouseClick(float dt) override;

  // Pieces in the order of their numbers.
  const std::vector<CSpyItem*>& GetPieces() const { return m_Pieces; }
  const cScreenInventaryPair& GetPairs() const { return m_Pairs; }
  const cAnimateItems& GetLockPulse() const { return m_LockPulse; }
  std::int16_t GetPiecesToLock() const { return m_PiecesToLock; }
  bool IsFresh() const { return m_Fresh; }
  bool IsSolved() const { return m_Solved; }
  bool IsBringToFront() const { return m_BringToFront; }
  // The screen point where the piece locks: its initial place through the room's transform.
  aVector2 TargetOf(const CSpyItem& piece) const;
  // The piece of an inventory twin, null for an item that is no twin.
  CSpyItem* PieceOfTwin(const CSpyItem* twin);

private:
  void LayOut();
  // Disabled, grey, at its target (upright when told), shown, out of the inventory mode.
  void LockInPlace(CSpyItem& piece, bool upright);
  void Drop(CSpyItem& piece);
  void PutDown(CSpyItem& piece);
  void CheckCompletion();
  void Complete();
  // The piece's twin out of the personage's inventory.
  void RemoveTwinFromInventory(const CSpyItem& piece);
  void PlaySound(Sound sound) const;
  void SaveOwn(SaveWriter& out) const;
  void LoadOwn(SaveReader& in);

  cScreenTransform m_Transform;
  cAnimateItems m_LockPulse;
  cScreenInventaryPair m_Pairs;
  std::vector<CSpyItem*> m_Pieces;
  std::string m_Prefix;
  std::int32_t m_Count = 0;
  std::int16_t m_PiecesToLock = 0;
  bool m_Fresh = true;
  bool m_Solved = false;
  bool m_BringToFront = false;
  aSound* m_Sounds[kSoundCount] = {}; // the sound manager's
};
