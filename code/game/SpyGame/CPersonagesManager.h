#pragma once
// The personages of the investigation being played: every personage of the investigation
// file with its behaviour files, the names of the active ones (those the player may switch
// between) and the current one; and the hidden-object pools, per room the hidden-object
// groups not yet drawn, by difficulty level, from which the personages draw their tasks.
// Personage names are compared exactly. Saved under "<PersonagesManager>", after its
// personages.
//
// Calling order per investigation: CreatePersonages, LoadRoomAiDataForAll for the map,
// LoadInvestigationAiData; StartPersonages at every start (then, for a continued game, the
// save's records); Clear at unload. The pools outlive Clear: the next start removes or keeps
// them.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CFindItemsGroup.h"
#include "game/SpyGame/CPersonage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CRoomsManager;
class CSpyGameDialogs;
class aOptionsFile;

class CPersonagesManager : public SaveLoadEntity {
public:
  static constexpr const char* kSaveKey = "<PersonagesManager>";
  // One room's hidden-object groups not yet drawn, by difficulty level.
  using ISpyPool = std::map<std::int32_t, std::vector<CFindItemsGroup>>;

  CPersonagesManager();
  ~CPersonagesManager() override;
  CPersonagesManager(const CPersonagesManager&) = delete;
  CPersonagesManager& operator=(const CPersonagesManager&) = delete;

  // Creates one personage per name of the file's [Personages] PersonagesList, in order, each
  // with its inventory on the dialogs' game panel, and keeps the names of StartPersonages.
  // A file without either list is invalid data: a hard assertion (logged, then aException).
  // The dialogs (may be null) must outlive the personages.
  void CreatePersonages(const aOptionsFile& investigationIni, CSpyGameDialogs* dialogs, CRoomsManager* roomsManager);
  // Whether the file names personages and start personages, as CreatePersonages requires of it.
  static bool NamesPersonages(const aOptionsFile& investigationIni);
  // Every personage reads its behaviour file of the room in the folder.
  void LoadRoomAiDataForAll(const std::string& folder, const std::string& roomName);
  // Every personage reads its behaviour files of each room of the folder's rooms list, then
  // its file of the investigation itself.
  void LoadInvestigationAiData(const std::string& investigationFolder, const std::string& investigationName);
  // Refreshes the pools (keeping what earlier investigations left in them when keepPools),
  // resets every personage in order, so later ones draw what earlier ones left, and makes
  // the start personages active and the first of them current. A start name without a
  // personage is logged and leaves the current personage as it was.
  CPersonage* StartPersonages(bool keepPools);
  // The first personage of that exact name, active or not; null, not logged, when absent.
  CPersonage* FindPersonage(const std::string& name) const;
  // An active name becomes the current personage and its inventory is laid out again; any
  // other name changes nothing (logged when it is active without a personage).
  void SelectPersonage(const std::string& name);
  // False for a name not in the personages list; an active name stays once.
  bool AddActivePersonage(const std::string& name);
  // False when the name is not active; the current personage stays current.
  bool RemoveActivePersonage(const std::string& name);
  // Every personage goes, with the names; no current personage; the game panel no longer
  // shows an inventory of theirs. The pools stay.
  void Clear();

  // The room's pool; null when it has none.
  virtual ISpyPool* GetISpyPool(const std::string& roomName);
  // Fills the room's pool afresh from the room's hidden-object items; a room without any
  // has no pool.
  virtual void RebuildISpyPool(const std::string& roomName);
  // Without keepPools every room's pool is built afresh. With it, only the pools of rooms
  // that reset fully (EveryFullReset), and rooms without a pool or with an empty one.
  void RebuildISpyPools(bool keepPools);
  const std::map<std::string, ISpyPool>& GetISpyPools() const { return m_ISpyPools; }

  // The personage being played; null before the first start.
  CPersonage* GetCurrentPersonage() const { return m_CurrentPersonage; }
  // The rooms the personages' task lists are built against; null before CreatePersonages.
  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }
  const std::vector<std::shared_ptr<CPersonage>>& GetPersonages() const { return m_Personages; }
  const std::vector<std::string>& GetPersonagesList() const { return m_PersonagesList; }
  const std::vector<std::string>& GetStartPersonages() const { return m_StartPersonages; }
  const std::vector<std::string>& GetActivePersonages() const { return m_ActivePersonages; }

  // Each personage's record, in list order.
  void SaveChildren(SaveLoadSystem& system) override;
  void LoadChildren(SaveLoadSystem& system) override;
  // The current personage's name, the active names, then each pool: room name, levels, and
  // per level its number and its groups.
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // Every count is bounded by the payload; a damaged record fails the reader and changes
  // nothing. Pools of rooms the record does not name stay.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;

protected:
  // The personage made for one name of the personages list.
  virtual std::shared_ptr<CPersonage> NewPersonage(const std::string& name);

private:
  // The personage of a name that should have one; null, logged for the operation, without.
  CPersonage* FindNamedPersonage(const std::string& name, const char* operation) const;

  CRoomsManager* m_RoomsManager = nullptr;
  CSpyGameDialogs* m_Dialogs = nullptr; // whose panel shows the current personage's inventory
  std::map<std::string, ISpyPool> m_ISpyPools;
  std::vector<std::shared_ptr<CPersonage>> m_Personages;
  std::vector<std::string> m_PersonagesList;
  std::vector<std::string> m_StartPersonages;
  std::vector<std::string> m_ActivePersonages;
  CPersonage* m_CurrentPersonage = nullptr;
};
