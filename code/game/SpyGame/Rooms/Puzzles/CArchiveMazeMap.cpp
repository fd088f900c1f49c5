/*
 * Turns the maze's ini text into archive rooms and a list of route doors once, at construction,
 * and then answers door queries from a table of links that a room switch rebuilds. SwitchRoom
 * drives the changes: it moves the route position, redraws the links from that position and the
 * room being left, and then changes what is displayed. The route position, current room and
 * next-room cursor are shared by these steps, so their order matters. A saved record holds those
 * three and the links, while the rooms and the route come from the ini alone.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <algorithm>

namespace {

// Items of the maze room that belong to some archive room: only the displayed one's show.
constexpr const char* kArchiveItemMark = "_RI_";
// One link as Save writes it: two 32-bit ints, from and to, 4 + 4 bytes. It has to change together
// with Save.
constexpr std::size_t kLinkBytes = 8;

} // namespace

CArchiveMazeMap::CArchiveMazeMap(CRoomBase* room, const aOptionsFile* ini) : m_Ini(ini), m_Room(room) { Init(); }

void CArchiveMazeMap::Init() {
  if (!m_Ini)
    return;
  for (int n = 1; CArchiveRoom::HasSection(*m_Ini, CArchiveRoom::SectionName(n)); ++n)
    m_Rooms.push_back(std::make_unique<CArchiveRoom>(m_Room, m_Ini, n));
  for (const auto& room : m_Rooms)
    room->Init();

  m_Route.clear();
  if (!CArchiveRoom::HasSection(*m_Ini, "PuzzleData"))
    return;
  // One character per room in room order, blanks and tabs between them allowed: the 1-based
  // position of the route door in the room's door list, 0 for a room off the route.
  const std::string route = m_Ini->getSectionValue("PuzzleData", "correctRoute");
  std::size_t at = 0;
  std::vector<int> doorIds;
  for (int k = 1; const CArchiveRoom* room = GetRoom(k); ++k) {
    at = route.find_first_not_of(" \t", at);
    if (at == std::string::npos)
      break;
    const char mark = route[at++];
    const int position = mark >= '0' && mark <= '9' ? mark - '0' : 0;
    room->GetDoorIds(doorIds);
    // With the text "2 0 1" and room 1 holding doors 1 and 4, position 2 picks door 4 and stores 1
    // x 16 + 4 = 20; room 2 adds nothing and room 3 adds its first door. Route indexes therefore
    // count route rooms and are not room numbers. A position beyond the room's door list leaves
    // that room off the route.
    if (position != 0 && static_cast<std::size_t>(position) <= doorIds.size())
      m_Route.push_back(DoorId(k, doorIds[static_cast<std::size_t>(position) - 1]));
  }
}

CArchiveRoom* CArchiveMazeMap::GetRoom(int number) const {
  for (const auto& room : m_Rooms)
    if (room->GetNumber() == number)
      return room.get();
  return nullptr;
}

int CArchiveMazeMap::GetRouteDoor() const { return HasRouteIndex(m_RoutePosition) ? m_Route[m_RoutePosition] : 0; }

int CArchiveMazeMap::GetNextRouteDoor() const {
  return HasRouteIndex(m_RoutePosition + 1) ? m_Route[m_RoutePosition + 1] : 0;
}

int CArchiveMazeMap::GetLastRouteDoor() const { return m_Route.empty() ? 0 : m_Route.back(); }

bool CArchiveMazeMap::IsOnRoute(int doorId) const {
  return std::find(m_Route.begin(), m_Route.end(), doorId) != m_Route.end();
}

int CArchiveMazeMap::GetLink(int doorId) const {
  const auto link = m_Links.find(doorId);
  return link == m_Links.end() ? 0 : link->second;
}

void CArchiveMazeMap::LinkDoors(int a, int b) {
  const auto old = m_Links.find(a);
  if (old != m_Links.end()) {
    // The partner goes first because its number is read from a's own entry, which the next line
    // destroys.
    m_Links.erase(old->second);
    m_Links.erase(a);
  }
  m_Links.emplace(a, b);
  m_Links.emplace(b, a);
}

void CArchiveMazeMap::SwitchRoom(int room, int exitDoor, int entryDoor) {
  // Lifting -1 to 0 before the test below makes the first route door current at the start. After
  // that, a room that is not the next route room leaves the position alone, so a detour loses no
  // progress.
  if (m_RoutePosition == -1)
    m_RoutePosition = 0;
  if (HasRouteIndex(m_RoutePosition + 1) && RoomOf(m_Route[m_RoutePosition + 1]) == room)
    ++m_RoutePosition;
  // This needs the new route position but the old m_CurrentRoom, which it takes as the room being
  // left; hence its place between the two assignments.
  RelinkDoors(room, exitDoor, entryDoor);
  // Hiding comes before Show, since the entered room's own items can carry the mark too.
  if (m_Room) {
    for (const auto& item : m_Room->GetItemManager().GetItems())
      if (item->GetName().find(kArchiveItemMark) != std::string::npos)
        item->SetVisible(false);
  }
  CArchiveRoom* entered = GetRoom(room);
  if (entered)
    entered->Show();
  m_CurrentRoom = room;
  if (entered)
    entered->PlayEnterSound();
}

void CArchiveMazeMap::RelinkDoors(int room, int exitDoor, int entryDoor) {
  const CArchiveRoom* entered = GetRoom(room);
  if (!entered)
    return;
  const int previous = m_CurrentRoom;
  const int roomCount = static_cast<int>(m_Rooms.size());
  const bool hasNext = HasRouteIndex(m_RoutePosition + 1);
  const int next = hasNext ? RoomOf(m_Route[m_RoutePosition + 1]) : 0;

  m_Links.clear();
  // Linked before the loop so that the door she came in by is found taken there and keeps its way
  // back.
  if (exitDoor != 0 && entryDoor != 0)
    LinkDoors(DoorId(previous, exitDoor), DoorId(room, entryDoor));

  std::vector<int> doorIds, targetDoors, freeDoors;
  entered->GetDoorIds(doorIds);
  for (const int door : doorIds) {
    const int id = DoorId(room, door);
    if (m_Links.count(id) != 0)
      continue;
    bool found = true;
    if (HasRouteIndex(m_RoutePosition) && id == m_Route[m_RoutePosition] && hasNext) {
      m_NextRoomCursor = next;
    } else {
      const auto excluded = [&](int cursor) {
        return cursor == previous || cursor == room || (hasNext && cursor == next);
      };
      // Every room is tried once at most: with too few rooms none may qualify.
      int moves = 0;
      // With 6 rooms, coming from room 1 into 2 while 3 is the next route room, a cursor at 2
      // passes 2 and 3 and stops at 4; the next stray door then starts its search at 5.
      while (excluded(m_NextRoomCursor) && moves <= roomCount) {
        m_NextRoomCursor = NextCursor(m_NextRoomCursor);
        ++moves;
      }
      found = !excluded(m_NextRoomCursor);
    }
    const CArchiveRoom* target = found ? GetRoom(m_NextRoomCursor) : nullptr;
    if (target) {
      target->GetDoorIds(targetDoors);
      freeDoors.clear();
      for (const int candidate : targetDoors) {
        const int candidateId = DoorId(m_NextRoomCursor, candidate);
        // Route doors are refused as entrances: on entering through one, its link back would be
        // made first and the loop would skip it, leaving the room without its way on.
        if (m_Links.count(candidateId) == 0 && !IsOnRoute(candidateId))
          freeDoors.push_back(candidateId);
      }
      if (freeDoors.empty()) {
        found = false;
      } else {
        // Drawn among all the target's doors until a free one comes up: one exists.
        int targetId = 0;
        do
          targetId = DoorId(m_NextRoomCursor, targetDoors[static_cast<std::size_t>(a_rand()) % targetDoors.size()]);
        while (std::find(freeDoors.begin(), freeDoors.end(), targetId) == freeDoors.end());
        LinkDoors(id, targetId);
      }
    }
    if (!found)
      a_log("CArchiveMazeMap::RelinkDoors(). Room %d, door %d: no room with a free door to lead to; left unlinked",
            room, door);
    // The cursor moves on after the route door as well, so the following stray door starts from
    // the room after the next route room.
    m_NextRoomCursor = NextCursor(m_NextRoomCursor);
  }
}

void CArchiveMazeMap::Save(SaveWriter& out) const {
  out.writeInt32(m_CurrentRoom);
  out.writeInt32(m_RoutePosition);
  out.writeInt32(m_NextRoomCursor);
  out.writeInt32(static_cast<std::int32_t>(m_Links.size()));
  for (const auto& [from, to] : m_Links) {
    out.writeInt32(from);
    out.writeInt32(to);
  }
}

void CArchiveMazeMap::Load(SaveReader& in) {
  const int currentRoom = in.readInt32();
  const int routePosition = in.readInt32();
  const int cursor = in.readInt32();
  const std::int32_t count = in.readCount(kLinkBytes);
  std::map<int, int> links;
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    const int from = in.readInt32();
    links[from] = in.readInt32();
  }
  if (in.failed())
    return;
  m_CurrentRoom = currentRoom;
  m_RoutePosition = routePosition;
  m_NextRoomCursor = cursor;
  m_Links = std::move(links);
}
