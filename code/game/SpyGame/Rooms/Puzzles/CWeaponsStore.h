#pragma once
// The gunsmith's shop ("WeaponsStore"): a search room whose task list is drawn as pictures on
// its panel by its sub-list, each group's count under its picture and a found group grey
// under its stamp. Everything else is the base room's; Solve withdraws the solve offer.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CISpySubList.h"

class CWeaponsStore : public CRoomBase {
public:
  CWeaponsStore() = default;

  static std::string GetClassStaticName() { return "WeaponsStore"; }
  static CRoomBase* Create() { return new CWeaponsStore(); }
  static bool RoomTypeRegistration();

  // The base record, then the sub-list's.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The sub-list is built anew on every entry.
  void Enter(CSpyItem* entryItem) override;
  std::int32_t Update(float dt, bool passive) override;
  void Solve() override;
  // A press on an arrow the sub-list takes goes no further.
  void OnMouseClick(float dt) override;
  void RenderItems() override;

  const CISpySubList& GetSubList() const { return m_SubList; }

private:
  void LinkSubList();

  CISpySubList m_SubList;
};
