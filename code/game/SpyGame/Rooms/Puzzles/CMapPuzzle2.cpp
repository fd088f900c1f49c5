/*
 * Static initialisation of the constant below enters the twin-street map room in the room factory.
 */
#include "game/SpyGame/Rooms/Puzzles/CMapPuzzle2.h"

#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kMapPuzzle2Registered = CMapPuzzle2::RoomTypeRegistration();

} // namespace

bool CMapPuzzle2::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CMapPuzzle2>(); }
