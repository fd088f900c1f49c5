#pragma once
// The victim where she was found: a plain scene whose close-ups are the examinations. It
// behaves exactly as the base room; only its class name is its own.
#include "game/SpyGame/Rooms/CRoomBase.h"

class CDeadWomen : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "DeadWomen"; }
  static CRoomBase* Create() { return new CDeadWomen(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
};
