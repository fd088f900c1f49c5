#pragma once
// The I-spy tasks of the Victorian street. The street room and its house close-ups each own
// one tracker; the street's arranges the personage's notepad once (drops up to 23 groups, their
// items disabled, and moves the rest about), remembers which groups stay in play, answers
// whether a room still holds an open item of them, and once nothing visible is left to find
// in the seven rooms shows the street's "ALL_SPY_ITEMS_FOUND". A close-up's tracker never
// arranges anything and keeps no groups.
#include <cstdint>
#include <string>
#include <vector>

class CPersonage;
class CRoomBase;
class CRoomsManager;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aOptionsFile;

class CVictorianSpyTasks {
public:
  static constexpr const char* kStreetRoom = "QuenbysVictorian";
  static constexpr const char* kSignalItem = "ALL_SPY_ITEMS_FOUND";
  // The street, then its six house close-ups: the order items are looked for in.
  static constexpr const char* kStreetRooms[] = {"QuenbysVictorian", "WetPaintH2721", "WetPaintH2743",
                                                 "WetPaintH2761",    "WetPaintH2769", "WetPaintH2787",
                                                 "WetPaintH2791"};
  static constexpr std::int32_t kMaxRemovals = 23;
  static constexpr float kCheckSeconds = 0.1f;

  // The settings are the owner's room.ini; they must outlive the tracker.
  CVictorianSpyTasks(CRoomBase* owner, CRoomsManager* rooms, const aOptionsFile& settings, bool neverBuild);

  void SetPersonage(CPersonage* personage) { m_Personage = personage; }
  CPersonage* GetPersonage() const { return m_Personage; }
  CRoomBase* GetOwner() const { return m_Owner; }

  // The item of that name in the first of the seven rooms that exists and has it; null when none.
  CSpyItem* FindStreetItem(const std::string& itemName) const;
  // On the kept groups, exact names.
  bool HasGroup(const std::string& name) const;
  void RemoveGroup(const std::string& name);
  // A kept group has an I-spy entry whose item that room holds and shows (false without a personage).
  bool HasOpenItemIn(const std::string& roomName) const;
  // Every 0.1 s until done: when no visible group of the notepad has a visible I-spy item left
  // in the seven rooms, the signal item shows (a street without one stays not done).
  void Update(float dt);
  // Once, with a personage, unless told never to: the notepad's groups all kept, then up to 23
  // of them drawn and dropped (never one whose first entry names a "WetItems" word of
  // [PuzzleData]; an empty group may go), their items disabled and the group hidden; then n / 2
  // random moves of the groups within the notepad.
  void BuildTaskList();

  // done byte, float timer, built byte, int32 count and the kept names. A cut or damaged
  // record fails the reader and changes nothing; a loaded built tracker never builds again.
  void SaveSelf(SaveWriter& out) const;
  void LoadSelf(SaveReader& in);

  bool IsDone() const { return m_Done; }
  bool IsBuilt() const { return m_Built; }
  float GetTimer() const { return m_Timer; }
  const std::vector<std::string>& GetKeptGroups() const { return m_KeptGroups; }
  const std::vector<std::string>& GetWetWords() const { return m_WetWords; }

private:
  bool IsWetGroup(std::size_t index) const;
  bool HasRemovableGroup() const;
  void DropGroup(std::size_t index);
  void ShuffleGroups();

  CRoomBase* m_Owner = nullptr;
  CRoomsManager* m_Rooms = nullptr;
  CPersonage* m_Personage = nullptr;
  const aOptionsFile& m_Settings;
  bool m_Done = false;
  float m_Timer = 0.f;
  std::vector<std::string> m_WetWords;
  std::vector<std::string> m_KeptGroups;
  bool m_Built = false;
  bool m_NeverBuild = false;
};
