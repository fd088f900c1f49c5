#pragma once
// The item kind "Door": clicking it leads to the room its UseRoom names (the room framework
// turns its click-use into leaving). A door always highlights under the mouse.
#include "game/SpyGame/Items/CSpyItem.h"

#include <string>

class CSpyItemDoor : public CSpyItem {
public:
  static std::string GetClassStaticName() { return "Door"; }
  static CSpyItem* Create();

  std::string GetClassName() const override { return GetClassStaticName(); }
  // The item keys, then UseRoom (a missing key is logged by the ini reader and leaves the
  // target empty); highlight on mouse hover is then forced on.
  void OneTimeInit(const aOptionsFile& ini) override;
  void CopyFrom(const CSpyItem& other) override;

  const std::string& GetUseRoom() const { return m_UseRoom; }

private:
  std::string m_UseRoom;
};
