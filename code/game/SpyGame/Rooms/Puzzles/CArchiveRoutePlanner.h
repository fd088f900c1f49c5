#pragma once
// The route planner of the archive maze. The walkers move only along two horizontal route
// lines, drawn as two thin images of the maze room (the upper and the lower floor); stairs at
// the ends join them, and every door is attached to one point of a line. The planner reads
// the attachments and the stairs ends from the alpha of the route images once, and turns a
// request (walk to this spot, go out of this door, fetch the heroine) into a plan of walk
// steps; a last pass replaces long walks by a fade-out and a fade-in. Built by the maze room
// at every reset; read-only afterwards and not saved. Main thread only.
#include "gfx/a_image.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CArchiveMazeMap;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aOptionsFile;

// One step of a walker's plan. A room switch step when its target room is set, else a wait
// step when it waits, else an in-place step (an animation played at one spot) when in place,
// else a move along a line.
struct ArchiveWalkStep {
  enum Direction : std::int32_t { kLeft = 1, kRight = 2 };
  enum Teleport : std::int32_t {
    kNoTeleport = 0,
    kFadeIn = 1,  // over the first part of the move
    kFadeOut = 2, // over the last part
  };

  aVector2 start{-1.f, -1.f};
  aVector2 end{-1.f, -1.f};
  std::int32_t direction = kLeft;
  std::int32_t teleport = kNoTeleport;
  std::string animation;
  bool inPlace = false;
  std::int32_t startFrame = 0;
  std::int32_t targetRoom = 0;
  // Room switch: the door left by; "COME_FROM_DOOR_ANIM": the door come out of.
  std::int32_t doorA = 0;
  // Room switch: the door entered by; "OUT_TO_DOOR_ANIM": the door gone out of.
  std::int32_t doorB = 0;
  float wait = 0.f;
  std::uint8_t reserved = 0;

  bool IsRoomSwitch() const { return targetRoom != 0; }
  bool IsWait() const { return !IsRoomSwitch() && wait > 0.f; }
  bool IsInPlace() const { return !IsRoomSwitch() && !IsWait() && inPlace; }
  bool IsMove() const { return !IsRoomSwitch() && !IsWait() && !inPlace; }

  // Points, direction, teleport kind, animation, in place, start frame, target room, doors,
  // wait and the reserved byte.
  void Save(SaveWriter& out) const;
  // A value that is not a number fails the reader.
  void Load(SaveReader& in);
  // Every field alike.
  bool operator==(const ArchiveWalkStep& other) const;
};

using ArchiveWalkSteps = std::vector<ArchiveWalkStep>;

class CArchiveRoutePlanner {
public:
  static constexpr const char* kUpperLine = "#N_ROUTE_TOP";
  static constexpr const char* kLowerLine = "#N_ROUTE_BOTTOM";
  static constexpr float kDefaultMaxMove = 250.f;
  static constexpr float kDefaultTeleportDistance = 50.f;
  static constexpr float kNearestDoorBound = 1000000.f;
  // A click this far beside a line's ends, 160 px above and 190 - 160 below it, reaches it.
  static constexpr int kCatchBeside = 40;
  static constexpr int kCatchAbove = 160;
  static constexpr int kCatchExtraHeight = 190;
  static constexpr float kFetchWaitSeconds = 2.f;

  // With both a room and a map the route images and the teleport settings are read at once.
  CArchiveRoutePlanner(CRoomBase* room, CArchiveMazeMap* map, const aOptionsFile* ini);

  // The door whose bottom middle lies nearest to the point (room coordinates); 0 for none.
  int FindNearestDoor(const aVector2& point) const;
  // The door number of the item and its attachment point (lower line first); 0 and (-1, -1)
  // for an item that is not one of the attached doors.
  int GetDoorPoint(const CSpyItem* door, aVector2& point) const;
  // The attachment point of the door the identifier leads to.
  int GetLinkedDoorPoint(int doorId, aVector2& point) const;
  // The spot on a line for a click, the upper line first; (-1, -1) outside both catch areas.
  void ProjectToRoute(aVector2& out, const aVector2& point) const;
  bool IsOnUpperRoute(const aVector2& point) const;
  bool IsOnLowerRoute(const aVector2& point) const;
  bool HasLeftStairs(int room) const;
  bool HasRightStairs(int room) const;
  // 1 when b lies left of a, 2 right of it, 0 level.
  static int GetDirection(const aVector2& a, const aVector2& b);

  // Replaces the steps with the walk from the point to the target door (an item) or, without
  // one, to the line spot of the click; the walker faces direction in archive room.
  void PlanWalk(const CSpyItem* target, const aVector2& from, const aVector2& to, int direction, int room,
                const std::string& suffix, ArchiveWalkSteps& steps) const;
  // Appends coming in through the door and turning to face left.
  void PlanDoorEntry(int door, const std::string& suffix, ArchiveWalkSteps& steps) const;
  // Replaces the steps with the companion's fetch: into the heroine's room by fetchDoor, a
  // wait, out again and into the route room by routeRoomDoor.
  void PlanFetch(int heroineRoom, int fetchDoor, int routeRoom, int routeRoomDoor, ArchiveWalkSteps& steps) const;
  // Long single moves become a fade-out and a fade-in near the target; a change of floor
  // becomes a fade-out on one line and a fade-in on the other, without the stairs.
  void ApplyTeleports(ArchiveWalkSteps& steps) const;

  bool IsReady() const { return m_Ready; }
  const std::map<int, aVector2>& GetUpperAttachments() const { return m_UpperAttachments; }
  const std::map<int, aVector2>& GetLowerAttachments() const { return m_LowerAttachments; }
  aVector2 GetUpperLeftStairs() const { return m_UpperLeftStairs; }
  aVector2 GetUpperRightStairs() const { return m_UpperRightStairs; }
  aVector2 GetLowerLeftStairs() const { return m_LowerLeftStairs; }
  aVector2 GetLowerRightStairs() const { return m_LowerRightStairs; }
  float GetMaxMoveWithoutTeleport() const { return m_MaxMove; }
  float GetTeleportDistance() const { return m_TeleportDistance; }

  // "%s_%s" of the animation word and the walker's suffix.
  static std::string AnimationName(const char* word, const std::string& suffix);

private:
  struct Line {
    const CSpyItem* item = nullptr;
    int left = 0, top = 0, width = 0, height = 0;
  };

  void Init();
  // Attachments and stairs ends from the alpha of rows 0 and 2 of the route image.
  void ReadLine(const char* itemName, bool exactHeight, std::map<int, aVector2>& attachments, aVector2& leftStairs,
                aVector2& rightStairs);
  bool FindLine(const char* itemName, Line& line) const;
  aVector2 RoomPoint(const CSpyItem* item) const;
  bool OnLine(const char* itemName, const aVector2& point) const;
  // Appends the stairs walk between the lines; nothing when no side can be taken.
  void PlanStairs(bool up, const aVector2& s, const aVector2& t, const aVector2& click, int& direction, int room,
                  const std::string& suffix, ArchiveWalkSteps& steps) const;

  CRoomBase* m_Room = nullptr;
  const aOptionsFile* m_Ini = nullptr;
  std::map<int, aVector2> m_UpperAttachments;
  std::map<int, aVector2> m_LowerAttachments;
  aVector2 m_UpperLeftStairs;
  aVector2 m_UpperRightStairs;
  aVector2 m_LowerLeftStairs;
  aVector2 m_LowerRightStairs;
  bool m_Ready = false;
  CArchiveMazeMap* m_Map = nullptr;
  float m_MaxMove = kDefaultMaxMove;
  float m_TeleportDistance = kDefaultTeleportDistance;
};
