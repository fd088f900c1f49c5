// An investigation's events file: every event made and read as the investigation reads its
// file, then asked for frame after frame (each event handed out marked done, as the
// investigation marks it), and the manager's record read back by a fresh manager of the file.
#include "GameFuzzSupport.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"

namespace {

struct Case {
  CRoomsManager rooms;
  CInvestigation investigation;
  CSpyEventsManager events;

  explicit Case(const std::string& path) {
    investigation.Create(nullptr, &rooms, nullptr);
    events.SetInvestigation(&investigation);
    events.AddEvents(path);
    events.Reset(fuzz::kRoomName);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpGame();
  const std::string path = fuzz::writeInput(data, size, "_events.ini");
  Case played(path);
  for (int frame = 0; frame < 4 * fuzz::kFrames; ++frame)
    if (CSpyEventBase* event = played.events.GetNextReadyEvent())
      event->SetDone();
  Case fresh(path);
  fuzz::checkReadsBack(played.events, fresh.events, "the events manager");
  return 0;
}
