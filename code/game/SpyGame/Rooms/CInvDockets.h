#pragma once
// The evidence box: a room whose items, all hidden at the start, are the investigation's
// pieces of evidence. Picking an item of the same name in any room shows the box's item, so
// the box fills as the evidence is found. The personage's inventory is covered while the box
// is the current room.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <string>

class CInvDockets : public CRoomBase {
public:
  // A plain room whose inventory flag is clear.
  CInvDockets();

  static std::string GetClassStaticName() { return "EvidenceBox"; }
  static CRoomBase* Create();
  // Registers the class in the room factory; false (nothing changed) when the name is taken.
  static bool RoomTypeRegistration();

  // The base record, then the changed flag as one byte.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // When active or left: the base entry, then the panel's new evidence and the changed flag clear.
  void Enter(CSpyItem* entryItem) override;
  void Leave() override;
  // The base reset and a clear changed flag; neither argument is read.
  virtual void ResetForStart(bool flag, const std::string& investigationName);

  // Only when active or left (state 4): the box's item of exactly that name becomes visible,
  // the panel learns of new evidence; false (silently) without such an item.
  bool ShowEvidenceItem(const std::string& itemName);
  // The box's items still hidden: the evidence never found.
  std::uint32_t CountUnopened();
  // An item was shown since the box was last entered or reset.
  bool IsChanged() const { return m_Changed; }

private:
  void SetNewEvidence(bool shown);

  bool m_Changed = false;
};
