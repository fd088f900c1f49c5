// A room's room.ini, with room_ext.ini and any other file of the room after "@@file" lines:
// built as a case builds it (whatever class room.ini names), reset, entered, run and drawn,
// then its record read back by a fresh build.
#include "GameFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::fuzzRoomFiles(data, size, "room.ini");
  return 0;
}
