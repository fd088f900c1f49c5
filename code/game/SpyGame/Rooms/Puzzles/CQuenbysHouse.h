#pragma once
// Mrs Quenby's parlour ("QuenbysHouse"): a search room whose pile "BOOKS" never lights up
// under the mouse and is always a candidate of the hint button, found or not.
#include "game/SpyGame/Rooms/CRoomBase.h"

class CQuenbysHouse : public CRoomBase {
public:
  static constexpr const char* kBooksItem = "BOOKS";

  CQuenbysHouse() = default;

  static std::string GetClassStaticName() { return "QuenbysHouse"; }
  static CRoomBase* Create() { return new CQuenbysHouse(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
  void Reset() override;
  void Solve() override;
  void UpdateHintLists() override;
};
