#pragma once
// The cells menus of one puzzle screen, built from one section of the room's options:
//   dx, dy            gaps between the cells of a row
//   groups            threes of selector item name, cell count and kind ("s": one choice,
//                     any other token: several)
//   <selector name>   the expected cells of that row
//   <selector name>A  for a several-choice row, cells that may be chosen as well
// It checks every row's choice against its answers at once and reports the faults as text
// keys the room looks up: "ERROR_1" (a row without a choice), "ERROR_2_<row>" (a wrong
// single choice), "ERROR_3_<row>_<cell>" (an expected cell not chosen), "ERROR_4_<row>_<cell>"
// followed by "ERROR_4_<row>" (a cell chosen that is neither expected nor allowed). A member
// of its room, saved inside the room's record.
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/cCellsMenu.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CItemRefLoader;
class CRoomBase;
class SaveReader;
class SaveWriter;
class aOptionsFile;

class cCellsManager {
public:
  // Row name and whether it takes several choices.
  using KindList = std::list<std::pair<std::string, bool>>;

  cCellsManager() = default;
  cCellsManager(const cCellsManager&) = delete;
  cCellsManager& operator=(const cCellsManager&) = delete;

  // Reads the section (left current in the options) and builds its rows anew with the
  // room's cell counter; rows that existed hand their choices on to the new rows in order.
  // A missing section is logged ("cCellsManager : Can not find section <name>") and changes
  // nothing. A group whose selector item the room does not have, and a last group that is
  // not a whole three, are logged and left out.
  void Init(aOptionsFile& options, const std::string& section, CRoomBase* room, int& cellCounter);
  void Update();
  void SetEnabled(bool enabled);
  // Nothing chosen in any row.
  void ClearSelections();
  // Each row chooses its answers, as far as rows and answers go together.
  void ApplySolution();
  // Empties errors and fills it with the keys of every fault; true when there is none.
  bool CheckAnswers(std::vector<std::string>& errors) const;
  // Deletes the rows.
  void Clear() { m_Menus.clear(); }

  // int16 dx and dy, the groups (int32 count, then each name and NUL and int16 cell count),
  // the answers (int32 count, then each row's int32 count and values), then each row's
  // record. Kinds and extra answers are not saved.
  void Save(SaveWriter& out, const CRoomBase* room) const;
  // Reads the same into the rows that exist. Any damage, or a row that cannot take its
  // record, fails the reader and changes nothing.
  void Load(SaveReader& in, const CItemRefLoader& loader);

  std::int16_t GetDx() const { return m_Dx; }
  std::int16_t GetDy() const { return m_Dy; }
  const NameCountList& GetGroups() const { return m_Groups; }
  const KindList& GetKinds() const { return m_Kinds; }
  const std::vector<IntList>& GetAnswers() const { return m_Answers; }
  const std::vector<IntList>& GetExtraAnswers() const { return m_ExtraAnswers; }
  const std::vector<std::unique_ptr<cCellsMenu>>& GetMenus() const { return m_Menus; }

private:
  std::int16_t m_Dx = 0;
  std::int16_t m_Dy = 0;
  NameCountList m_Groups;
  KindList m_Kinds;
  std::vector<IntList> m_Answers;
  std::vector<IntList> m_ExtraAnswers;
  std::vector<std::unique_ptr<cCellsMenu>> m_Menus;
};
