#include "game/SpyGame/CPersonagesManager.h"

#include "util/aOptionsFile.h"

#include <algorithm>

namespace {

constexpr const char* kPersonagesSection = "Personages";

} // namespace

CPersonagesManager::CPersonagesManager() : SaveLoadEntity(kSaveKey) {}

CPersonagesManager::~CPersonagesManager() = default;

std::shared_ptr<CPersonage> CPersonagesManager::NewPersonage(const std::string& name) {
  return std::make_shared<CPersonage>(name);
}

void CPersonagesManager::CreatePersonages(const aOptionsFile& investigationIni, CSpyGameDialogs*,
                                          CRoomsManager* roomsManager) {
  m_RoomsManager = roomsManager;
  std::vector<std::string> names;
  if (investigationIni.hasSectionKey(kPersonagesSection, "PersonagesList"))
    investigationIni.getSectionList(kPersonagesSection, "PersonagesList", names);
  for (const std::string& name : names) {
    std::shared_ptr<CPersonage> personage = NewPersonage(name);
    personage->SetOwner(this);
    m_Personages.push_back(std::move(personage));
  }
  m_PersonagesList.insert(m_PersonagesList.end(), names.begin(), names.end());
  if (investigationIni.hasSectionKey(kPersonagesSection, "StartPersonages"))
    investigationIni.getSectionList(kPersonagesSection, "StartPersonages", m_StartPersonages);
}

CPersonage* CPersonagesManager::StartPersonages(bool) {
  m_ActivePersonages = m_StartPersonages;
  m_CurrentPersonage = m_ActivePersonages.empty() ? nullptr : FindPersonage(m_ActivePersonages.front());
  return m_CurrentPersonage;
}

CPersonage* CPersonagesManager::FindPersonage(const std::string& name) const {
  const auto found = std::find_if(m_Personages.begin(), m_Personages.end(),
                                  [&name](const auto& personage) { return personage->GetName() == name; });
  return found == m_Personages.end() ? nullptr : found->get();
}

void CPersonagesManager::Clear() {
  m_CurrentPersonage = nullptr;
  m_Personages.clear();
  m_PersonagesList.clear();
  m_StartPersonages.clear();
  m_ActivePersonages.clear();
}

CPersonagesManager::ISpyPool* CPersonagesManager::GetISpyPool(const std::string&) { return nullptr; }

void CPersonagesManager::RebuildISpyPool(const std::string&) {}

void CPersonagesManager::LoadSelf(SaveLoadSystem&, SaveReader&) {}

void CPersonagesManager::SaveSelf(SaveLoadSystem&, SaveWriter&) {}
