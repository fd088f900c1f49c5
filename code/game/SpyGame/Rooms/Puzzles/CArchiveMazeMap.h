#pragma once
// The map of the archive maze: its numbered archive rooms, the correct route through them
// (one door per route room), the displayed room, the heroine's position along the route and
// the current door links. Every time the heroine enters a room the links are drawn anew, so
// that only the route door leads on, the door she came in by leads back and every other door
// leads astray. Door identifiers are room number x 16 + door number; 0 is no door. Built by
// the maze room at every reset; the planner and the walkers read it. Main thread only.
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoom.h"

#include <map>
#include <memory>
#include <vector>

class CRoomBase;
class SaveReader;
class SaveWriter;
class aOptionsFile;

class CArchiveMazeMap {
public:
  static constexpr int kDoorBits = 4;
  static constexpr int kDoorMask = 15;
  static int RoomOf(int doorId) { return doorId >> kDoorBits; }
  static int DoorOf(int doorId) { return doorId & kDoorMask; }
  static int DoorId(int room, int door) { return room << kDoorBits | door; }

  // Reads the rooms "Room1", "Room2", ... up to the first missing section and the correct
  // route ("PuzzleData" "correctRoute") from the maze room's room_ext.ini.
  CArchiveMazeMap(CRoomBase* room, const aOptionsFile* ini);

  CArchiveRoom* GetRoom(int number) const;
  // The route door of the room the heroine should be in, of the next route room, and the
  // last one; 0 where there is none.
  int GetRouteDoor() const;
  int GetNextRouteDoor() const;
  int GetLastRouteDoor() const;
  bool IsOnRoute(int doorId) const;
  // The door the identifier leads to; 0 without a link.
  int GetLink(int doorId) const;
  // a leads to b and b to a; a's old link is dropped both ways, b's old link (if any) stays.
  void LinkDoors(int a, int b);
  // The heroine enters the room, having left the current room by the exit door and come in by
  // the entry door (0 and 0 at a start): the route position advances when the room is the
  // next route room, the doors are linked anew, the entered room alone is shown and its
  // enter sound plays.
  void SwitchRoom(int room, int exitDoor, int entryDoor);

  // Current room, route position, next-room cursor and the links in ascending order.
  void Save(SaveWriter& out) const;
  // Read whole before anything changes; a cut record fails the reader and keeps the map.
  void Load(SaveReader& in);

  // The maze room restarts the maze by writing these directly.
  int m_CurrentRoom = 0;
  int m_RoutePosition = -1;
  int m_NextRoomCursor = 2;

  const std::vector<int>& GetRoute() const { return m_Route; }
  const std::map<int, int>& GetLinks() const { return m_Links; }
  std::size_t GetRoomCount() const { return m_Rooms.size(); }

private:
  void Init();
  // Stray doors lead to rooms in turn from the cursor, never to the room just left, the
  // entered room or the next route room. A door that finds no such room, or no free door in
  // its target room, stays unlinked (logged) instead of searching for ever.
  void RelinkDoors(int room, int exitDoor, int entryDoor);
  bool HasRouteIndex(int index) const { return index >= 0 && static_cast<std::size_t>(index) < m_Route.size(); }
  int NextCursor(int cursor) const { return cursor + 1 > static_cast<int>(m_Rooms.size()) ? 1 : cursor + 1; }

  std::vector<std::unique_ptr<CArchiveRoom>> m_Rooms;
  const aOptionsFile* m_Ini = nullptr;
  CRoomBase* m_Room = nullptr;
  std::vector<int> m_Route;
  std::map<int, int> m_Links;
};
