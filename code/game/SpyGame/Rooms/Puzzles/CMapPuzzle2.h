#pragma once
// The second street map: the map room with twin streets (room_ext.ini [EQUAL], each key = value
// a pair; marking one claims the other), a hint that only draws its street, and an error rule
// that reaches further (four streets open) and takes back pairs of crossing marks.
#include "game/SpyGame/Rooms/Puzzles/CMapPuzzle.h"

class CMapPuzzle2 : public CMapPuzzle {
public:
  CMapPuzzle2() : CMapPuzzle(kSecondMapRules) {}

  static std::string GetClassStaticName() { return "MapPuzzle2"; }
  static CRoomBase* Create() { return new CMapPuzzle2(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }

private:
  static constexpr Rules kSecondMapRules{"LIST_02", true, 4, true, false};
};
