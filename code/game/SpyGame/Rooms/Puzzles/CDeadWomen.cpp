/*
 * Registers the room class with the room factory while the program's static objects are
 * initialised.
 */
#include "game/SpyGame/Rooms/Puzzles/CDeadWomen.h"

#include "game/SpyGame/aObjFactory.h"

namespace {

const bool kDeadWomenRegistered = CDeadWomen::RoomTypeRegistration();

} // namespace

bool CDeadWomen::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CDeadWomen>(); }
