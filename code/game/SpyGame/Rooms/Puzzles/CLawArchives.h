#pragma once
// The law archives: the player steers a rover platform over the tracks of an archive hall
// (CArchivesArea) by the arrow keys or by clicks, and stops it in front of the cells that
// hold the target years. Other platforms cruise the same tracks; touching one shows the
// warning picture, and picking it starts every platform afresh. Each year found is crossed
// off, changes the bound personage's room task and may show the year's picture; when none is
// left the puzzle is done. Solve drives the rover itself from target to target.
//
// Room texts: "Cells1", "Cells2", ... (row k's cells, one word each), "TargetYears",
// "Hint", "firstMessage". Items: "FIRST_INSET" (shown once on entry), "#N_WARNING",
// "YEAR1972_FOUND", "YEAR1987_FOUND", and the field's own (see CArchivesArea).
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/IArchivesAreaRoom.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CArchivesArea;
class aSound;

class CLawArchives : public CRoomBase, public IArchivesAreaRoom {
public:
  // DirectInput codes of the arrow keys, in the order they are tested.
  static constexpr int kKeyLeft = 203;
  static constexpr int kKeyRight = 205;
  static constexpr int kKeyUp = 200;
  static constexpr int kKeyDown = 208;

  CLawArchives();
  ~CLawArchives() override;

  static std::string GetClassStaticName() { return "LawArchives"; }
  static CRoomBase* Create() { return new CLawArchives(); }
  static bool RoomTypeRegistration();

  // After the room record: the tasks (int32 count, each UTF-16 with its NUL), the room task
  // key, the current cell text, first inset shown, done, solving (bytes), then the field's
  // record. A room not reset yet builds its field to read it into. A cut record fails the
  // reader and changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // Once the resources are loaded: the cells, the found sound and the solving speed.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // A new field, the tasks from "TargetYears", Solve offered.
  void Reset() override;
  // The field runs only while nothing blocks the room: no message, hint balloon dialog or
  // won-case effect. Keys and clicks steer the rover unless solving; a collision shows the
  // warning; a found year is crossed off; an empty list finishes the puzzle.
  std::int32_t Update(float dt, bool passive) override;
  void Render() override;
  // The warning restarts the field, the inset opens the first message; both stay out of
  // the inventory.
  void PutPickedItemToInventory() override;
  // The rover drives itself to every remaining target, through the other platforms.
  void Solve() override;
  // The hint text, and the route to the nearest remaining target.
  void ShowHint() override;
  bool HasHints() override;

  std::u16string GetCellText() override;
  // The first cell holding the text, rows then words in order; (-1, -1) when none.
  std::pair<int, int> FindCell(const std::u16string& text) const;

  CArchivesArea* GetArea() const { return m_Area.get(); }
  const std::vector<std::vector<std::u16string>>& GetCells() const { return m_Cells; }
  const std::vector<std::u16string>& GetTasks() const { return m_Tasks; }
  const std::string& GetRoomTaskKey() const { return m_RoomTaskKey; }
  const std::u16string& GetCurrentCellText() const { return m_CurrentCellText; }
  bool IsFirstInsetShown() const { return m_FirstInsetShown; }
  bool IsDone() const { return m_Done; }
  bool IsSolving() const { return m_Solving; }
  float GetSolvingSpeed() const { return m_SolvingSpeed; }

private:
  std::unique_ptr<CArchivesArea> MakeArea();
  // Nothing keeps the room from playing this frame.
  bool IsRunning(bool passive) const;
  void SteerByInput();
  // Crosses off the task of the cell the rover faces, if any.
  void CheckTask();
  // Sends the rover to the cell of the first remaining task.
  void RouteToFirstTask();
  void Finish();

  std::unique_ptr<CArchivesArea> m_Area;
  std::vector<std::vector<std::u16string>> m_Cells;
  std::vector<std::u16string> m_Tasks;
  std::string m_RoomTaskKey = "task";
  std::u16string m_CurrentCellText;
  bool m_FirstInsetShown = false;
  bool m_Done = false;
  bool m_Solving = false;
  aSound* m_FoundSound = nullptr; // the sound manager's
  float m_SolvingSpeed = 0.f;
};
