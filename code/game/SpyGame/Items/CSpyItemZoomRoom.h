#pragma once
// The item kind "ZoomRoom": a spot whose click opens the close-up room its UseRoom names. It
// reads its target as a door does, but shows magic stars and does not highlight under the
// mouse. Rooms tell it from a door by its class name.
#include "game/SpyGame/Items/CSpyItemDoor.h"

#include <string>

class CSpyItemZoomRoom : public CSpyItemDoor {
public:
  static std::string GetClassStaticName() { return "ZoomRoom"; }
  static CSpyItem* Create();

  std::string GetClassName() const override { return GetClassStaticName(); }
  // The door's keys; then magic stars forced on and highlight on mouse hover off.
  void OneTimeInit(const aOptionsFile& ini) override;
};
