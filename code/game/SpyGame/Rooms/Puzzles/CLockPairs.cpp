/*
 * Builds a room's valves from its items and lets them be turned, tested against points, measured
 * for liquid and saved. CLockPairs::ReadSettings creates valves by rising number, and each one
 * finds its entries and handles by formatted item name before applying its own settings section.
 * Turning a valve changes the entries' closed flags and the state index together, and ShowState
 * carries that index over to the handle items. The point tests and the liquid measure ask the
 * items for their position on each call instead of caching rectangles. Loading sets flags and
 * index only, so ShowAllStates must run afterwards for the pictures to agree.
 */
#include "game/SpyGame/Rooms/Puzzles/CLockPairs.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

// The entries' item names in the order they are built, each with its direction.
struct EntryName {
  const char* format;
  CPipeFlowLock::Direction direction;
};
// This order fixes the positions in m_Entries, and saved entries are matched by position on load,
// so reordering the rows would put old closed flags on the wrong entries.
constexpr EntryName kEntryNames[] = {
    {"N_LOCK%d_UP", CPipeFlowLock::kUp},
    {"N_LOCK%d_RIGHT", CPipeFlowLock::kRight},
    {"N_LOCK%d_DOWN", CPipeFlowLock::kDown},
    {"N_LOCK%d_LEFT", CPipeFlowLock::kLeft},
};
constexpr const char* kDirectionWords[] = {"up", "down", "left", "right"}; // by code

// The saved entry: direction int32 and closed byte.
constexpr std::size_t kPairEntryBytes = 5;

CSpyItem* FindItem(CRoomBase& room, const std::string& name) {
  return room.GetItemManager().FindItem(name);
}

std::string FirstWord(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos)
    return std::string();
  // With "  up now" begin is 2 and the next blank is at 4, giving "up". Without a later blank the
  // length is huge and substr cuts it to the end of the text.
  return text.substr(begin, text.find_first_of(" \t", begin) - begin);
}

} // namespace

// Undoes the room's offset and zoom: an item at x 250 in a room at x 50 with zoom 2 lies at 100.
// Neither zoom component may be zero.
aVector2 GetRoomLocalPos(const CRoomBase& room, const CSpyItem& item) {
  const aVector2 position = item.GetPosition();
  const aVector2 origin = room.GetPosition();
  const aVector2 zoom = room.GetZoom();
  return {(position.x - origin.x) / zoom.x, (position.y - origin.y) / zoom.y};
}

aRect GetRoomLocalRect(const CRoomBase& room, const CSpyItem& item) {
  const aVector2 local = GetRoomLocalPos(room, item);
  return aRect(static_cast<int>(local.x), static_cast<int>(local.y), item.GetWidth(), item.GetHeight());
}

// ---- one valve ----

bool CPipeFlowLock::ParseDirection(const std::string& word, Direction& direction) {
  // The index into the words is cast straight to a Direction, so the word list must follow the
  // enum's codes: "left" at index 2 gives kLeft. The comparison is exact, including case.
  for (std::int32_t code = 0; code < 4; ++code)
    if (word == kDirectionWords[code]) {
      direction = static_cast<Direction>(code);
      return true;
    }
  return false;
}

// Appends to the entry and handle lists without clearing them, so it is meant to run once on a new
// valve.
void CPipeFlowLock::ReadSettings(const aOptionsFile& settings) {
  for (const EntryName& name : kEntryNames)
    if (CSpyItem* item = FindItem(*m_Room, a_format(name.format, m_Number)))
      m_Entries.push_back({name.direction, false, item});
  // The section is selected in a copy, which leaves the caller's options as they were.
  aOptionsFile options = settings;
  const bool hasSection = options.selectSection(a_format("Lock%d", m_Number));
  if (hasSection) {
    const std::string locked = FirstWord(options.getValue("Locked"));
    if (!locked.empty()) {
      Direction direction = kUp;
      // An unknown word leaves direction at kUp, so the closed test below also needs named;
      // otherwise such a word would close the up entry.
      const bool named = ParseDirection(locked, direction);
      for (Entry& entry : m_Entries)
        entry.closed = named && entry.direction == direction;
    }
  }
  // Handles are numbered from 1 without gaps: with states 1, 2 and 4 present, only the first two
  // are taken. STATE1 has index 0.
  for (int state = 1;; ++state) {
    CSpyItem* item = FindItem(*m_Room, a_format("#N_LOCK%d_STATE%d", m_Number, state));
    if (!item)
      break;
    m_StateItems.push_back(item);
  }
  m_StateIndex = 0;
  // A StateItem that matches no handle falls back to index 0. Without a section the handles keep
  // the visibility they already had.
  if (hasSection) {
    const std::string shown = options.getValue("StateItem");
    const auto found = std::find_if(m_StateItems.begin(), m_StateItems.end(),
                                    [&](const CSpyItem* item) { return item->GetName() == shown; });
    if (found != m_StateItems.end())
      m_StateIndex = static_cast<std::int32_t>(found - m_StateItems.begin());
    ShowState();
  }
}

void CPipeFlowLock::Toggle() {
  for (Entry& entry : m_Entries)
    entry.closed = !entry.closed;
  m_StateIndex = m_StateIndex == 0 ? 1 : 0;
  ShowState();
}

void CPipeFlowLock::OpenOnly(Direction direction) {
  for (Entry& entry : m_Entries) {
    // The old flag is tested before it is overwritten below, so the handle swaps only if the
    // wanted entry really changes.
    if (entry.direction == direction && entry.closed) {
      m_StateIndex = m_StateIndex == 0 ? 1 : 0;
      ShowState();
    }
    entry.closed = entry.direction != direction;
  }
}

void CPipeFlowLock::CloseOnly(Direction direction) {
  for (Entry& entry : m_Entries) {
    if (entry.direction == direction && !entry.closed) {
      m_StateIndex = m_StateIndex == 0 ? 1 : 0;
      ShowState();
    }
    entry.closed = entry.direction == direction;
  }
}

void CPipeFlowLock::ShowState() {
  // An index beyond the list hides all the handles.
  for (std::size_t index = 0; index < m_StateItems.size(); ++index)
    m_StateItems[index]->SetVisible(static_cast<std::int32_t>(index) == m_StateIndex);
}

aRect CPipeFlowLock::WidenedRect(const Entry& entry) const {
  const aRect rect = GetRoomLocalRect(*m_Room, *entry.item);
  // Up and down entries grow vertically, the others horizontally: a 10 by 4 up entry at y 20
  // becomes 10 by 6 at y 19.
  if (entry.direction == kUp || entry.direction == kDown)
    return aRect(rect.x, rect.y - 1, rect.width, rect.height + 2);
  return aRect(rect.x - 1, rect.y, rect.width + 2, rect.height);
}

// Uses the entry's exact rectangle, while IsNearEntry uses the widened one and ignores the closed
// flag.
bool CPipeFlowLock::BlocksAt(const aVector2& point) const {
  return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) {
    return entry.closed && GetRoomLocalRect(*m_Room, *entry.item).contains(static_cast<int>(point.x),
                                                                            static_cast<int>(point.y));
  });
}

bool CPipeFlowLock::IsNearEntry(const aVector2& point) const {
  return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) {
    return WidenedRect(entry).contains(static_cast<int>(point.x), static_cast<int>(point.y));
  });
}

bool CPipeFlowLock::HasStateItem(const CSpyItem* item) const {
  return std::find(m_StateItems.begin(), m_StateItems.end(), item) != m_StateItems.end();
}

aRect CPipeFlowLock::GetEntryRect(Direction direction) const {
  for (const Entry& entry : m_Entries)
    if (entry.direction == direction)
      return GetRoomLocalRect(*m_Room, *entry.item);
  return aRect(-1, -1, 0, 0);
}

bool CPipeFlowLock::IsReachedIn(const CSpyItem* hider, const aImage::LockInfo* pixels) const {
  aImage* image = GetItemImage(hider);
  if (!image)
    return false;
  const aRect hiderRect = GetRoomLocalRect(*m_Room, *hider);
  const aRect whole(0, 0, image->getWidth(), image->getHeight());
  for (const Entry& entry : m_Entries) {
    const aRect widened = WidenedRect(entry);
    std::int64_t count = 0;
    if (widened.intersects(hiderRect)) {
      // Only the part of the widened rectangle inside the picture is read; the lock spans it.
      const aRect inPicture =
          whole.intersection(aRect(widened.x - hiderRect.x, widened.y - hiderRect.y, widened.width, widened.height));
      // Counts fully transparent pixels in picture coordinates; alphaAt hides whether they come
      // from the caller's lock or a local one.
      auto countIn = [&](auto alphaAt) {
        for (int y = inPicture.y; y < inPicture.bottom(); ++y)
          for (int x = inPicture.x; x < inPicture.right(); ++x)
            count += alphaAt(x, y) == 0;
      };
      if (pixels) {
        // Pixels outside the caller's locked rectangle yield -1, so they never count as
        // transparent.
        countIn([&](int x, int y) {
          return pixels->rect.contains(x, y) ? static_cast<int>(pixels->GetColorAt(x - pixels->rect.x, y - pixels->rect.y) >> 24)
                                             : -1;
        });
      } else if (inPicture.width > 0 && inPicture.height > 0) {
        ScopedImageLock lock(image, &inPicture, true);
        countIn([&](int x, int y) { return lock.AlphaAt(x, y); });
      }
    }
    // A 10 by 4 up entry widens to 10 by 6, so the area is 60 - 10 = 50, and a valve with that
    // single entry needs at least 26 transparent pixels.
    const std::int64_t area = std::int64_t{widened.width} * widened.height - std::max(widened.width, widened.height);
    if (count == 0)
      continue;
    // Happens when the widened shorter side is 1, for example 1 by 5: 5 - 5 = 0. Returning here
    // avoids the division by zero.
    if (area == 0)
      return true; // an infinite share passes any entry
    const float ratio = static_cast<float>(count) / static_cast<float>(area);
    if (m_Entries.size() == 1 ? ratio > 0.5f : ratio > 0.f)
      return true;
  }
  return false;
}

void CPipeFlowLock::SaveSelf(SaveWriter& out) const {
  out.writeInt32(m_Number);
  out.writeInt32(m_StateIndex);
  out.writeInt32(static_cast<std::int32_t>(m_Entries.size()));
  for (const Entry& entry : m_Entries) {
    out.writeInt32(entry.direction);
    out.writeBool(entry.closed);
  }
}

void CPipeFlowLock::LoadSelf(SaveReader& in) {
  const std::int32_t number = in.readInt32();
  const std::int32_t stateIndex = in.readInt32();
  const std::int32_t count = in.readCount(kPairEntryBytes);
  if (in.failed())
    return;
  // Nothing is changed until the three leading values have been read. Entries are then applied one
  // by one, so a failure further on keeps those already set.
  m_Number = number;
  m_StateIndex = stateIndex;
  for (std::int32_t index = 0; index < count; ++index) {
    const std::int32_t direction = in.readInt32();
    const bool closed = in.readBool();
    if (in.failed())
      return;
    // Surplus saved entries are still read, which leaves the reader at the start of the next
    // valve's record.
    if (static_cast<std::size_t>(index) < m_Entries.size()) {
      // A direction code outside the four keeps the entry's own.
      if (direction >= 0 && direction < 4)
        m_Entries[static_cast<std::size_t>(index)].direction = static_cast<Direction>(direction);
      m_Entries[static_cast<std::size_t>(index)].closed = closed;
    }
  }
}

// ---- the valve set ----

void CLockPairs::ReadSettings(const aOptionsFile& settings) {
  // Destroys the old valves, so pointers obtained earlier from the Find methods are no longer
  // valid.
  m_Locks.clear();
  for (std::int32_t number = 1;; ++number) {
    auto lock = std::make_unique<CPipeFlowLock>(*m_Room, number);
    lock->ReadSettings(settings);
    if (!lock->IsComplete())
      break;
    m_Locks.push_back(std::move(lock));
  }
}

// Where valves overlap, the lowest position in the list wins. The set keeps ownership of the
// returned valve; null means no match.
CPipeFlowLock* CLockPairs::FindBlockingAt(const aVector2& point) const {
  for (const auto& lock : m_Locks)
    if (lock->BlocksAt(point))
      return lock.get();
  return nullptr;
}

CPipeFlowLock* CLockPairs::FindNearPoint(const aVector2& point) const {
  for (const auto& lock : m_Locks)
    if (lock->IsNearEntry(point))
      return lock.get();
  return nullptr;
}

CPipeFlowLock* CLockPairs::FindByStateItem(const CSpyItem* item) const {
  for (const auto& lock : m_Locks)
    if (lock->HasStateItem(item))
      return lock.get();
  return nullptr;
}

// Compares stored numbers instead of indexing, since LoadSelf can overwrite a valve's number.
CPipeFlowLock* CLockPairs::FindByNumber(std::int32_t number) const {
  for (const auto& lock : m_Locks)
    if (lock->GetNumber() == number)
      return lock.get();
  return nullptr;
}

void CLockPairs::ShowAllStates() {
  for (const auto& lock : m_Locks)
    lock->ShowState();
}

void CLockPairs::SaveSelf(SaveWriter& out) const {
  for (const auto& lock : m_Locks)
    lock->SaveSelf(out);
}

// With no valve count in the record, the room must have as many valves as when it was saved, or
// the reads that follow start at the wrong place.
void CLockPairs::LoadSelf(SaveReader& in) {
  for (const auto& lock : m_Locks)
    lock->LoadSelf(in);
}
