// A room's items.ini, with items_ext.ini and the room's other files after "@@file" lines (a
// base room when no room.ini comes with it): the items built, reset, run, hovered and drawn,
// then the room's record read back by a fresh build.
#include "GameFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::fuzzRoomFiles(data, size, "items.ini");
  return 0;
}
