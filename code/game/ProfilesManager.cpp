#include "game/ProfilesManager.h"

#include "kernel/aFileServer.h"
#include "kernel/a_log.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "util/a_string.h"

#include <cstring>

std::string& saveFilePrefix() {
  static std::string prefix;
  return prefix;
}

namespace {

// Removes a save through the file server (which logs a failure) when one exists.
void deleteSaveFile(const std::string& path) {
  if (aFileServer* server = aFileServer::getInstance())
    server->deleteFile(path);
  else
    platform::removeFile(SaveLoadSystem::DiskPath(path));
}

} // namespace

ProfilesManager::ProfilesManager() : SaveLoadEntity("<profiles>") {}

void ProfilesManager::SetFolders(const std::string& appDataFolder, const std::string& savedGamesFolder) {
  m_appDataFolder = appDataFolder;
  m_savedGamesFolder = savedGamesFolder;
}

std::string ProfilesManager::GetProfilesFileName() const {
  return m_appDataFolder + saveFilePrefix() + "_profiles.dat";
}

std::string ProfilesManager::GetSaveFileName(const std::string& profileName) const {
  return m_savedGamesFolder + saveFilePrefix() + "_" + EscapeName(profileName) + ".save";
}

std::string ProfilesManager::EscapeName(const std::string& name) {
  static const char* const kKept = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
  std::string escaped;
  bool inRun = false;
  for (char c : name) {
    if (c != '\0' && std::strchr(kKept, c)) {
      if (inRun)
        escaped += '+';
      inRun = false;
      escaped += c;
    } else {
      if (!inRun)
        escaped += '+';
      inRun = true;
      escaped += a_format("%2x", static_cast<unsigned char>(c));
    }
  }
  return escaped;
}

void ProfilesManager::Load() {
  m_profiles.clear();
  m_currentIndex = -1;
  m_listFromFile = false;
  if (BeginLoad(GetProfilesFileName(), kFileVersion)) {
    m_listFromFile = LoadEntity(*this);
    Close();
    for (std::size_t i = 0; i < m_profiles.size(); ++i)
      if (a_iequals(m_profiles[i].name, currentProfile().name)) {
        m_currentIndex = static_cast<std::int32_t>(i);
        break;
      }
  }
  a_log("Profiles list");
  for (std::size_t i = 0; i < m_profiles.size(); ++i)
    a_log("%c %s", static_cast<std::int32_t>(i) == m_currentIndex ? '*' : ' ', m_profiles[i].name.c_str());
}

// Nothing is taken over unless the whole payload reads cleanly.
void ProfilesManager::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  Profile current;
  current.Read(payload);
  std::vector<Profile> profiles(static_cast<std::size_t>(payload.readCount(Profile::kMinStoredBytes)));
  for (Profile& profile : profiles)
    profile.Read(payload);
  if (payload.failed())
    return;
  currentProfile() = current;
  m_profiles = std::move(profiles);
}

void ProfilesManager::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  currentProfile().Write(payload);
  payload.writeInt32(static_cast<std::int32_t>(m_profiles.size()));
  for (const Profile& profile : m_profiles)
    profile.Write(payload);
}

void ProfilesManager::Save() {
  if (HasCurrent()) {
    if (m_dialogState == 0)
      m_profiles[static_cast<std::size_t>(m_currentIndex)] = currentProfile();
    else
      currentProfile() = m_profiles[static_cast<std::size_t>(m_currentIndex)];
  }
  BeginSave(GetProfilesFileName(), kFileVersion);
  SaveEntity(*this);
  Close();
}

bool ProfilesManager::CreateProfile(const std::string& enteredName) {
  const std::size_t first = enteredName.find_first_not_of(' ');
  if (first == std::string::npos)
    return false;
  const std::string name = enteredName.substr(first, enteredName.find_last_not_of(' ') - first + 1);
  for (std::size_t i = 0; i < m_profiles.size(); ++i)
    if (a_iequals(m_profiles[i].name, name)) {
      m_currentIndex = static_cast<std::int32_t>(i);
      return false;
    }
  Profile created;
  created.name = name;
  created.reservedFlag = currentProfile().reservedFlag;
  created.fullScreen = currentProfile().fullScreen;
  m_profiles.push_back(created);
  m_currentIndex = static_cast<std::int32_t>(m_profiles.size() - 1);
  a_log("Created new profile \"%s\"", name.c_str());
  DisposeSaveFile(name);
  return true;
}

void ProfilesManager::DeleteCurrentProfile() {
  if (!HasCurrent())
    return;
  const std::string name = m_profiles[static_cast<std::size_t>(m_currentIndex)].name;
  const std::string save = GetSaveFileName(name);
  if (platform::isFile(DiskPath(save)))
    deleteSaveFile(save);
  m_profiles.erase(m_profiles.begin() + m_currentIndex);
  if (m_currentIndex == static_cast<std::int32_t>(m_profiles.size()))
    m_currentIndex = static_cast<std::int32_t>(m_profiles.size()) - 1;
  a_log("Profile \"%s\" deleted", name.c_str());
}

// A new profile starts a new game. Its name's save file is deleted only when the list is
// known to be whole; otherwise it is kept beside under another name.
void ProfilesManager::DisposeSaveFile(const std::string& profileName) {
  const std::string save = GetSaveFileName(profileName);
  if (!platform::isFile(DiskPath(save)))
    return;
  if (m_listFromFile) {
    deleteSaveFile(save);
    return;
  }
  const std::string aside = platform::moveFileAside(DiskPath(save));
  if (aside.empty())
    a_log("ProfilesManager: save file \"%s\" could not be moved aside; it is kept", DiskPath(save).c_str());
  else
    a_log("ProfilesManager: save file \"%s\" kept as \"%s\"", DiskPath(save).c_str(), aside.c_str());
}
