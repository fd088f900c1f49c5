#pragma once
// One numbered room of the archive maze: which of the maze room's door items it shows (each
// with its background), its stairs and its foreground items, read from the maze room's
// room_ext.ini section "Room%d". All archive rooms are drawn on the same screen; only the
// displayed one's items are visible. Owned by the maze map. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CRoomBase;
class CSpyItem;
class aOptionsFile;
class aSound;

class CArchiveRoom {
public:
  // Door items are "#N_RI_DOOR" followed by the door number.
  static constexpr const char* kDoorPrefix = "#N_RI_DOOR";
  static constexpr const char* kLeftStairs = "#N_RI_STEPS_LEFT";
  static constexpr const char* kRightStairs = "#N_RI_STEPS_RIGHT";

  CArchiveRoom(CRoomBase* room, const aOptionsFile* ini, int number) : m_Room(room), m_Ini(ini), m_Number(number) {}

  // Reads the room's section (nothing without a room or a section): the doors whose item and
  // "_BKGND" item both exist, the stairs it has, the foreground items that exist, the enter
  // sound.
  void Init();
  // The door numbers of its doors in order (the non-zero numbers after "#N_RI_DOOR").
  void GetDoorIds(std::vector<int>& doorIds) const;
  // Shows its doors with their backgrounds, its stairs and its foreground items.
  void Show();
  // Plays the enter sound once when it is not playing already.
  void PlayEnterSound();

  int GetNumber() const { return m_Number; }
  const std::vector<std::pair<CSpyItem*, CSpyItem*>>& GetDoors() const { return m_Doors; }
  CSpyItem* GetLeftStairs() const { return m_LeftStairs; }
  CSpyItem* GetRightStairs() const { return m_RightStairs; }
  const std::vector<CSpyItem*>& GetForegroundItems() const { return m_ForegroundItems; }
  aSound* GetEnterSound() const { return m_EnterSound; }

  // "Room%d" with the number.
  static std::string SectionName(int number);
  // The ini has a section of exactly that name (the maze's files are read by section).
  static bool HasSection(const aOptionsFile& ini, const std::string& name);

private:
  std::vector<std::pair<CSpyItem*, CSpyItem*>> m_Doors; // door, background
  CSpyItem* m_LeftStairs = nullptr;
  CSpyItem* m_RightStairs = nullptr;
  std::vector<CSpyItem*> m_ForegroundItems;
  aSound* m_EnterSound = nullptr;
  CRoomBase* m_Room = nullptr;
  const aOptionsFile* m_Ini = nullptr;
  int m_Number = 0;
};
