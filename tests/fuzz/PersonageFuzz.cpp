// A personage's behaviour file for a room: read as a case reads it, the personage reset (its
// task lists built) and entered into the room, every item of the file examined, clicked,
// picked and applied, and the personage's record read back by a fresh personage of the file.
#include "GameFuzzSupport.h"
#include "game/SpyGame/CPersonage.h"

#include <vector>

namespace {

constexpr const char* kPersonage = "Maren";

void readFile(CPersonage& personage) {
  personage.LoadRoomAiData("fuzz:", fuzz::kRoomName);
  personage.Reset();
  personage.EnterToRoom(fuzz::kRoomName);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpGame();
  fuzz::writeInput(data, size, std::string(kPersonage) + ".ai");
  CPersonage personage(kPersonage);
  readFile(personage);
  std::vector<ItemPath> items;
  for (const auto& [path, record] : personage.GetItemInfos())
    items.push_back(path);
  for (const ItemPath& path : items) {
    personage.GetThinkAboutItem(path);
    personage.GetSayAtBadClickUseItem(path);
    if (personage.SetFocusedItem(path.item)) {
      personage.OnClickAtFocusedItem(path);
      personage.OnApplyItemToFocusedItem(path.item);
      personage.OnPickFocusedItem();
    }
    personage.MarkItemDone(path);
    personage.MarkItemUsed(path);
    personage.MarkItemApplied(path);
  }
  personage.IsRoomTaskDone(fuzz::kRoomName);
  personage.GetCurrentRoomTask();
  CPersonage fresh(kPersonage);
  readFile(fresh);
  fuzz::checkReadsBack(personage, fresh, "the personage");
  return 0;
}
