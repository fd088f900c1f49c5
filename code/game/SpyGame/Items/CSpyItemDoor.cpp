/*
 * Adds a target room name to the common item and carries it into clones.
 */
#include "game/SpyGame/Items/CSpyItemDoor.h"

#include "game/SpyGame/aObjFactory.h"
#include "util/aOptionsFile.h"

namespace {

const bool kSpyItemDoorRegistered = aObjFactory<CSpyItem>::RegisterClass<CSpyItemDoor>();

} // namespace

CSpyItem* CSpyItemDoor::Create() { return new CSpyItemDoor(); }

void CSpyItemDoor::OneTimeInit(const aOptionsFile& ini) {
  CSpyItem::OneTimeInit(ini);
  m_UseRoom = ini.getValue("UseRoom");
  // Must follow the base call, which reads the file's own highlight setting and would overwrite
  // this.
  SetHighlightOnHoverSetting(true);
}

void CSpyItemDoor::CopyFrom(const CSpyItem& other) {
  CSpyItem::CopyFrom(other);
  if (const auto* door = dynamic_cast<const CSpyItemDoor*>(&other))
    m_UseRoom = door->m_UseRoom;
}
