// A room's save record: the input's first line names the room's class, the bytes after it
// are the record. A room of that class (built from a room.ini alone) reads the record; a
// record that reads whole is played on, and every record the room (and the personage beside
// it) then writes must read back.
// Without bytes after the class, the room's own fresh record goes through the same way.
#include "GameFuzzSupport.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpGame();
  const std::string_view input = fuzz::bytesOf(data, size);
  const std::size_t end = input.find('\n');
  const std::string className(input.substr(0, end));
  const std::string_view bytes = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  if (className.find_first_of("\r\n") != std::string::npos)
    return 0;
  fuzz::writeRoomFiles({{"room.ini", "[Room]\nClass=" + className + "\nRoomSize=845 768\n"}});
  const fuzz::BuiltRoom built;
  if (!built.room())
    return 0;
  CRoomBase& room = *built.room();
  room.Reset();
  const std::vector<std::uint8_t> record =
      bytes.empty() ? fuzz::saveRecord(room) : std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  if (!fuzz::loadRecord(room, record))
    return 0;
  fuzz::playRoom(room);
  fuzz::checkRecordsReadBack(built);
  return 0;
}
