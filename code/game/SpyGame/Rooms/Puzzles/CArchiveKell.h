#pragma once
// The companion of the archive maze: he walks ahead of the heroine along the correct route,
// through the route door of each room, and waits unseen 50 px before the route door of the
// next room until she enters it. When she strays into a second wrong room in a row he comes
// out of a door of her room a second later, waits two seconds (the maze room shows its tip
// above him meanwhile) and goes back out through that door, which now leads to the route
// room, so that she can follow. He changes archive rooms on his own; the displayed room
// follows only the heroine. Main thread only.
#include "game/SpyGame/Rooms/Puzzles/CArchivePersonage.h"

class ILibraryArchives;

class CArchiveKell : public CArchivePersonage {
public:
  static constexpr const char* kSuffix = "Kell";
  static constexpr const char* kStepSound = "maze_steps_kell";
  // After her second stray in a row he comes this long after she entered the room.
  static constexpr float kFetchDelaySeconds = 1.f;
  // Unseen, he stops this far before the end of his walk to the next route door.
  static constexpr float kWaitBeforeDoorPx = 50.f;

  // Archive room 1, his speed ("PuzzleData" "speedKell"), his anchors from room.ini
  // "KellAnimationPoint", and the entrance through room 1's first door.
  CArchiveKell(CRoomBase* room, const aOptionsFile* roomIni, const aOptionsFile* roomExtIni,
               CArchiveRoutePlanner* planner, CArchiveMazeMap* map, ILibraryArchives* maze);

  // His steps, where he walks next, and the fetch.
  void Update(float dt) override;
  void Hide() override;
  void Save(SaveWriter& out) const override;
  void Load(SaveReader& in) override;

  // He stands in a wait step (during a fetch, in the heroine's room).
  bool IsWaiting() const;
  // Stands on his move animation; seen only in the displayed room.
  void Idle();
  // Plans the walk out of the door. Seen, he takes it (true); unseen he skips to 50 px before
  // its end, drops the plan and waits there (false).
  bool GoToDoor(CSpyItem* door);
  // Links a door of the heroine's room (not the one she came in by) to a door of the route
  // room (not its route door) and plans his walk through them, logging "Kell comes out of
  // door <d> of room <n> to fetch her". False, logged, and nothing changed when either room
  // has no such door.
  bool FetchHeroine();

  bool IsWaitingForHeroine() const { return m_Waiting; }
  bool IsFetchDone() const { return m_FetchDone; }
  int GetLastSeenRoom() const { return m_LastSeenRoom; }
  int GetStrayCount() const { return m_StrayCount; }
  float GetFetchDelay() const { return m_FetchDelay; }

private:
  static std::string Name(const char* word) { return CArchiveRoutePlanner::AnimationName(word, kSuffix); }
  bool IsDisplayed() const;
  // Counts her strays whenever the displayed room changes.
  void WatchDisplayedRoom();
  void RunStep(float dt);
  // Without steps: wait for her, fetch her, or walk to the next route door.
  void ChooseNextWalk();
  // A door number of the room other than the excluded one, drawn at random; 0 for none.
  int DrawDoor(int room, int excludedDoor) const;

  const aOptionsFile* m_RoomExtIni = nullptr;
  ILibraryArchives* m_Maze = nullptr;
  bool m_Waiting = false;
  bool m_FetchDone = false;
  int m_LastSeenRoom = 0;
  int m_StrayCount = 0;
  float m_FetchDelay = 0.f;
  std::uint8_t m_Reserved = 0;
  // A fetch was planned and no walk has been planned since.
  bool m_FetchInProgress = false;
};
