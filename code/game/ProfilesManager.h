#pragma once
// The player profiles: the list, the current profile's place in it, the profile file and the
// names of the profiles' save files.
#include "game/Profile.h"
#include "game/SaveLoadEntity.h"
#include "game/SaveLoadSystem.h"

#include <string>
#include <vector>

// The process-wide prefix of the profile file's and the save files' names; the application
// sets it to its product word.
std::string& saveFilePrefix();

class ProfilesManager : public SaveLoadEntity, public SaveLoadSystem {
public:
  static constexpr std::int32_t kFileVersion = 2;

  ProfilesManager();

  // The folders (with trailing "/", assigns allowed) of the profile file (the per-user
  // application-data folder) and of the save files (the saved-games folder).
  void SetFolders(const std::string& appDataFolder, const std::string& savedGamesFolder);

  // Reads the profile file into the list and the current profile, and logs the list. When it
  // cannot be read the list stays empty and the current profile keeps its values.
  void Load();
  // Reconciles the current profile with its list entry and writes the profile file.
  void Save();

  // The profile file: application-data folder + prefix + "_profiles.dat".
  std::string GetProfilesFileName() const;
  // The profile's save file: saved-games folder + prefix + "_" + escaped name + ".save".
  std::string GetSaveFileName(const std::string& profileName) const;
  // Letters, digits and "_" stay; a run of other bytes becomes "+" and "%2x" per byte, and
  // is closed by "+" when an allowed byte follows.
  static std::string EscapeName(const std::string& name);

  // The list operations behind the profile dialog's buttons.
  // Enter in the new-profile panel: the name without surrounding blanks; when a profile of
  // that name exists (without regard to case) it becomes current and the result is false.
  // Otherwise a new profile is appended and made current, and a save file left under its
  // name is put out of its way; true.
  bool CreateProfile(const std::string& enteredName);
  // Removes the current profile and its save file; the index stays (pointing at the next
  // profile) or moves to the new last one.
  void DeleteCurrentProfile();

  const std::vector<Profile>& GetProfiles() const { return m_profiles; }
  std::int32_t GetCurrentIndex() const { return m_currentIndex; }
  // 0 closed, 1 new-profile panel shown because no profile exists, 2 profile list shown.
  std::int32_t GetDialogState() const { return m_dialogState; }

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

private:
  void DisposeSaveFile(const std::string& profileName);
  bool HasCurrent() const {
    return m_currentIndex >= 0 && static_cast<std::size_t>(m_currentIndex) < m_profiles.size();
  }

  std::string m_appDataFolder;
  std::string m_savedGamesFolder;
  std::vector<Profile> m_profiles;
  std::int32_t m_currentIndex = -1;
  std::int32_t m_dialogState = 0;
  // Whether this run's list came from the profile file. When it did not, a save file under a
  // new profile's name may belong to a profile the list has lost: it is moved aside, not deleted.
  bool m_listFromFile = false;
};
