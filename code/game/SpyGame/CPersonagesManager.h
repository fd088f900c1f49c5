#pragma once
// The personages of the investigation being played: every personage of the investigation
// file, the names of the active ones (those the player may switch between) and the current
// one. Names are compared exactly.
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

  // Creates one personage per name of the file's [Personages] PersonagesList, in order, and
  // keeps the names of StartPersonages for the start.
  void CreatePersonages(const aOptionsFile& investigationIni, CSpyGameDialogs* dialogs, CRoomsManager* roomsManager);
  // The start personages become the active ones and the first of them the current one
  // (none when the list is empty or names no personage).
  CPersonage* StartPersonages(bool keepPools);
  // The first personage of that exact name, active or not; null, not logged, when absent.
  CPersonage* FindPersonage(const std::string& name) const;
  // Every personage goes; no current personage.
  void Clear();

  // The room's pool; null when the room has none.
  virtual ISpyPool* GetISpyPool(const std::string& roomName);
  // Refills the room's pool from the room's items.
  virtual void RebuildISpyPool(const std::string& roomName);

  // The personage being played; null before the first start.
  CPersonage* GetCurrentPersonage() const { return m_CurrentPersonage; }
  // The rooms the personages' task lists are built against; null before CreatePersonages.
  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }
  const std::vector<std::string>& GetActivePersonages() const { return m_ActivePersonages; }

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

protected:
  // The personage made for one name of the personages list.
  virtual std::shared_ptr<CPersonage> NewPersonage(const std::string& name);

private:
  CRoomsManager* m_RoomsManager = nullptr;
  std::vector<std::shared_ptr<CPersonage>> m_Personages;
  std::vector<std::string> m_PersonagesList;
  std::vector<std::string> m_StartPersonages;
  std::vector<std::string> m_ActivePersonages;
  CPersonage* m_CurrentPersonage = nullptr;
};
