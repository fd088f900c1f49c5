/*
 * Registers the zoom-room kind with the item factory and builds its settings on the door's.
 */
#include "game/SpyGame/Items/CSpyItemZoomRoom.h"

#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kSpyItemZoomRoomRegistered = aObjFactory<CSpyItem>::RegisterClass<CSpyItemZoomRoom>();

} // namespace

CSpyItem* CSpyItemZoomRoom::Create() { return new CSpyItemZoomRoom(); }

void CSpyItemZoomRoom::OneTimeInit(const aOptionsFile& ini) {
  CSpyItemDoor::OneTimeInit(ini);
  // Set after the door's init, so these values win.
  SetMagicStarsSetting(true);
  SetHighlightOnHoverSetting(false);
}
