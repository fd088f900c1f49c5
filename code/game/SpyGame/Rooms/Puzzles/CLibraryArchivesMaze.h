#pragma once
// The archive maze: one archive room shown at a time out of numbered rooms joined by doors;
// the heroine walks along the two floors of the shown room where the player clicks, and out
// of a clicked door into the room it leads to. Only one door of each room lies on the
// correct route; the maze is won when she leaves the last room by the last route door.
//
// With the companion ("PuzzleData" "withKell", default on) he walks ahead along the route and
// fetches her when she strays; the room tells her once per detour that she is lost and shows
// the "Kellhint" tip while he waits in her room. Without him she is alone: each room passed
// gets its check sign, each room its sound series, tips say when she is lost and when she is
// back, some route rooms show a message, and "#N_LOST" (offered once she was told she is
// lost) starts the maze over.
//
// Items: the doors "#N_RI_DOOR1", "#N_RI_DOOR2", ..., the check signs "#N_CHECKED1", ...
// (each family numbered without gaps), "#N_LOST" and "WINPUZZLE"; the floors are clickable
// items, so that a click reaches the heroine. Texts of the room's section: "lostWithKell",
// "Kellhint", "lostWithoutKell", "backToRightRoom", "Room4Msg", "Room5Msg", "Room6Msg1",
// "Room6Msg2", "Room10Msg". Sounds: "maze_door_open", "maze_door_close", "maze_wrong_way".
//
// The log follows the walk for whoever drives the maze from outside: "Maren comes into room
// <n> by door <d>, on|off the route", "she is lost in room <n>", "Maren stands in room <n>"
// and "Kell stands in room <n>" (each once their steps have run out), "both stand in room <n>"
// (the room shown), "Kell goes from room <a> to room <b>" and "the way out is found"; the
// companion logs his fetch (CArchiveKell.h).
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivePersonageDelegate.h"
#include "game/SpyGame/Rooms/Puzzles/ILibraryArchives.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchiveKell;
class CArchiveMaren;
class CArchiveMazeMap;
class CArchiveRoutePlanner;
class CRoomSounds;

class CLibraryArchivesMaze : public CRoomBase, public ILibraryArchives, public CArchivePersonageDelegate {
public:
  static constexpr const char* kLostItem = "#N_LOST";
  static constexpr const char* kWinItem = "WINPUZZLE";
  static constexpr const char* kCheckPrefix = "#N_CHECKED";
  // A room message waits this long after she enters a route room.
  static constexpr float kMessageDelaySeconds = 4.f;
  // Check signs fade in at this much alpha per second.
  static constexpr float kCheckFadePerSecond = 0.5f;
  // The tips point this far above the walker's anchor.
  static constexpr float kCompanionTipLift = 130.f;
  static constexpr float kHeroineTipLift = 110.f;

  CLibraryArchivesMaze();
  // The walkers go before the planner and the map they use.
  ~CLibraryArchivesMaze() override;

  static std::string GetClassStaticName() { return "LibraryArchivesMaze"; }
  static CRoomBase* Create() { return new CLibraryArchivesMaze(); }
  static bool RoomTypeRegistration();

  // After the room record: displayed room (int32), won (byte), wrong count (int32), reserved
  // (byte), lost tip shown (byte), message delay (float), the two message flags (bytes), the
  // fading check signs (int32 count, then each name and NUL), then the map's, the heroine's,
  // the companion's and the sound set's records, each when it exists. A damaged record fails
  // the reader and leaves the maze as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // "PuzzleData" "displayedRoomId" and "withKell", and the three maze sounds.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Map, planner and walkers (and the sound set without the companion) built anew; Solve
  // offered.
  void Reset() override;
  // Not passive: a click sends the heroine to the door under the mouse or the clicked spot
  // ("#N_LOST" is picked instead); then the maze of the mode.
  std::int32_t Update(float dt, bool passive) override;
  // "#N_LOST" starts the maze over in room 1; other items go the base way.
  void PutPickedItemToInventory() override;
  void Solve() override;
  // The maze offers no hints.
  bool HasHints() override;
  // The base's picking and clicking is off: clicks go to the heroine.
  void OnMouseClick(float dt) override {}

  bool IsCurrentRoom(int roomNumber) override;
  int GetHeroineTarget() override;
  void OnAnimStarted(const ArchiveWalkStep& step, CArchivePersonage* walker) override;
  void OnAnimFinished(const std::string& animationName, CArchivePersonage* walker) override;
  void OnRoomChanged(int oldRoom, int newRoom, CArchivePersonage* walker) override;

  // The visible door whose rectangle holds the screen point; null for none.
  CSpyItem* DoorAt(float x, float y);
  void ResetDoorsAlpha();
  void ShowAllChecked();
  void StopAllSounds();
  // Solved: every check sign (alone), sounds stopped, "WINPUZZLE" shown, Solve withdrawn.
  void Win();

  CArchiveMazeMap* GetMap() const { return m_Map.get(); }
  CArchiveRoutePlanner* GetPlanner() const { return m_Planner.get(); }
  CArchiveMaren* GetHeroine() const { return m_Heroine.get(); }
  CArchiveKell* GetCompanion() const { return m_Companion.get(); }
  CRoomSounds* GetRoomSounds() const { return m_RoomSounds.get(); }
  bool IsWithCompanion() const { return m_WithCompanion; }
  bool IsWon() const { return m_Won; }
  int GetWrongCount() const { return m_WrongCount; }
  bool IsLostTipShown() const { return m_LostTipShown; }
  float GetMessageDelay() const { return m_MessageDelay; }
  const std::vector<CSpyItem*>& GetFadingChecks() const { return m_FadingChecks; }

private:
  // The walkers' own parts of the maze, frame by frame.
  void UpdateWithCompanion(float dt);
  void UpdateAlone(float dt);
  // She entered another room without the companion: count the detour, or check the rooms
  // passed and start the room's sounds.
  void EnterAlone(int room, bool onRoute);
  // The log line of her coming into a room.
  void LogEntry(int room, bool onRoute) const;
  void ShowRoomMessages(int room);
  // A text of the room in the tip balloon above the point (room coordinates).
  void ShowTipAbove(const char* key, float x, float y, float lift);
  void HideTip();
  bool IsTipShown() const;
  void BuildHeroine();
  // Restarted without stopping first; nothing for a sound the room lacks.
  static void Restart(aSound* sound);
  void SaveOwn(SaveWriter& out) const;
  // Reads the own record into the maze; false when the reader failed.
  bool LoadOwn(SaveReader& in);

  std::unique_ptr<CArchiveMazeMap> m_Map;
  std::unique_ptr<CArchiveRoutePlanner> m_Planner;
  std::unique_ptr<CRoomSounds> m_RoomSounds;
  std::int32_t m_DisplayedRoomId = 0;
  std::unique_ptr<CArchiveMaren> m_Heroine;
  std::unique_ptr<CArchiveKell> m_Companion;
  bool m_WithCompanion = true;
  bool m_Won = false;
  std::uint8_t m_Reserved = 0;
  bool m_LostTipShown = false;
  std::vector<CSpyItem*> m_FadingChecks;
  std::int32_t m_WrongCount = 0;
  int m_LastRoom = 0;
  float m_MessageDelay = 0.f;
  bool m_RoomMessageShown = false;
  bool m_Room6SecondShown = false;
  aSound* m_DoorOpenSound = nullptr;  // the sound manager's
  aSound* m_DoorCloseSound = nullptr; // the sound manager's
  aSound* m_WrongWaySound = nullptr;  // the sound manager's
  // Running state, neither saved nor reset: a tip of this room is up, the companion mode's
  // lost message was shown, and the room it was shown for.
  bool m_HintTipShown = false;
  bool m_LostMessageShown = false;
  int m_LostMessageRoom = 0;
  // The walkers had steps at the last update: their ends are logged.
  bool m_HeroineWalked = false;
  bool m_CompanionWalked = false;
  bool m_StoodTogether = false;
};
