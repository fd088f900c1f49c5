#pragma once
// The heroine of the archive maze: she comes out of the first door of room 1 (after the
// companion, when he is there), walks where the player clicks or out of the clicked door,
// and passes into the room the door leads to. Leaving the last route room by the last route
// door ends the maze: her archive room becomes -1. Main thread only.
#include "game/SpyGame/Rooms/Puzzles/CArchivePersonage.h"

class CArchiveMaren : public CArchivePersonage {
public:
  static constexpr const char* kSuffix = "MAREN";
  static constexpr const char* kStepSound = "maze_steps_maren";
  // With the companion she waits this long, unseen, before coming out.
  static constexpr float kStartWaitSeconds = 4.f;

  // Room 1, her speed ("PuzzleData" "speedMaren") and the companion flag from room_ext.ini,
  // her anchors from room.ini "MarenAnimationPoint", and the entrance through room 1's first
  // door.
  CArchiveMaren(CRoomBase* room, const aOptionsFile* roomIni, const aOptionsFile* roomExtIni,
                CArchiveRoutePlanner* planner, CArchiveMazeMap* map);

  // Her steps: room switches, waits, in-place animations and moves.
  void Update(float dt) override;
  // A walk from the mouse point (room coordinates) to the item or the spot.
  bool WalkTo(CSpyItem* target) override;
  // The same from a click point in room coordinates. Ignored while she waits; a walk under
  // way is redirected: animations under way finish (going out of a door turns into coming
  // back in), and a click in the direction she walks extends her move.
  bool WalkToPoint(CSpyItem* target, const aVector2& click);
  void Save(SaveWriter& out) const override;
  void Load(SaveReader& in) override;

  int GetEntryDoor() const { return m_EntryDoor; }
  bool IsWithCompanion() const { return m_WithCompanion; }
  std::string StandingAnimation() const;

private:
  static std::string Name(const char* word) { return CArchiveRoutePlanner::AnimationName(word, kSuffix); }
  void ShowStanding();

  const aOptionsFile* m_RoomExtIni = nullptr;
  aVector2 m_ReservedPoint;
  bool m_WithCompanion = false;
  int m_EntryDoor = 0;
  // A step ended this update, so that the next move starts from its own start point.
  bool m_StepBegun = false;
};
