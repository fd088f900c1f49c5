// A room's layouts.list, with objects.ini and the room's other files after "@@file" lines (a
// base room when no room.ini comes with it): the objects and their items built, reset, run
// and drawn, then the room's record read back by a fresh build.
#include "GameFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::fuzzRoomFiles(data, size, "layouts.list");
  return 0;
}
