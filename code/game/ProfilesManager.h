#pragma once
// The player profiles: the list, the current profile's place in it, the profile file and the
// names of the profiles' save files.
#include "game/Profile.h"
#include "game/SaveLoadEntity.h"
#include "game/SaveLoadSystem.h"
#include "game/SaveNotices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GUI {
class Widget;
struct EventArgs;
} // namespace GUI

// The process-wide prefix of the profile file's and the save files' names; the application
// sets it to its product word.
std::string& saveFilePrefix();

class ProfilesManager : public SaveLoadEntity, public SaveLoadSystem {
public:
  static constexpr std::int32_t kFileVersion = 2;

  ProfilesManager();
  // The dialog's handlers stay subscribed to widgets that may outlive this object: they are
  // switched off here so a later event does nothing.
  ~ProfilesManager() override;
  ProfilesManager(const ProfilesManager&) = delete;
  ProfilesManager& operator=(const ProfilesManager&) = delete;

  // The folders (with trailing "/", assigns allowed) of the profile file (the per-user
  // application-data folder) and of the save files (the saved-games folder).
  void SetFolders(const std::string& appDataFolder, const std::string& savedGamesFolder);

  // Reads the profile file into the list and the current profile, and logs the list. When it
  // cannot be read the list stays empty and the current profile keeps its values; a file that
  // stands there is kept beside, with a notice for the player (SaveNotices) until she reads it.
  void Load();
  // The notices of profile files kept beside that the player has not read yet.
  std::vector<SaveNotices::Notice> PendingNotices() const { return SaveNotices::Pending(GetProfilesFileName()); }
  // Reconciles the current profile with its list entry and writes the profile file, unless it
  // holds all of it already (nothing changed since it was read or written). False when the file
  // could not be written (logged; GetSaveError says why, GetSaveBytes how large it is): the file
  // keeps what it held, the list in memory stays as it is and the next save writes it whole.
  bool Save();
  // Whether the profile file holds the list and the current profile as they stand (Save would
  // write nothing).
  bool IsFiled();
  // Who tells the player, with the reason, that the profile file could not be written after
  // a change of theirs; none: the log alone tells it.
  void SetRefusalTeller(std::function<void(platform::WriteError)> teller) { m_refusalTeller = std::move(teller); }
  // Save after a change the player made (a profile made, removed or chosen, options applied):
  // a failure is also told through the teller, once for each roster the disk refused.
  bool SaveAndTell();
  // The last failure told through the teller now.
  void TellRefusal();

  // The profile file: application-data folder + prefix + "_profiles.dat".
  std::string GetProfilesFileName() const;
  // The profile's save file: saved-games folder + prefix + "_" + escaped name + ".save".
  std::string GetSaveFileName(const std::string& profileName) const;
  // The profile has a game saved to come back to.
  bool HasSaveFile(const std::string& profileName) const;
  // Letters, digits and "_" stay; a run of other bytes becomes "+" and "%2x" per byte, and
  // is closed by "+" when an allowed byte follows.
  static std::string EscapeName(const std::string& name);

  // The list operations behind the profile dialog's buttons.
  // Enter in the new-profile panel: the name without surrounding blanks; when a profile of
  // that name exists (without regard to case) it becomes current and the result is false.
  // Otherwise a new profile is appended and made current; true. A save file left under its
  // name is the game of a player who made her name again (her profile never reached the disk,
  // or the list was lost): it is kept, and the profile continues it.
  bool CreateProfile(const std::string& enteredName);
  // Removes the current profile, its save file and what she was still to be told of it; the
  // index stays (pointing at the next profile) or moves to the new last one.
  void DeleteCurrentProfile();

  // Finds the profile dialog's widgets under the GUI root and subscribes its handlers. A
  // widget that is missing is logged and the dialog goes on without it.
  void CreateDialog(GUI::Widget* root);
  // Opens the profile list, or the new-profile panel when no profile exists; with
  // onlyWhenNeeded only the latter. True when the dialog is open afterwards (false when it was
  // open already).
  bool OpenDialog(bool onlyWhenNeeded);

  const std::vector<Profile>& GetProfiles() const { return m_profiles; }
  std::int32_t GetCurrentIndex() const { return m_currentIndex; }
  // 0 closed, 1 new-profile panel shown because no profile exists, 2 profile list shown.
  std::int32_t GetDialogState() const { return m_dialogState; }

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

private:
  class DialogHandler;
  using HandlerMethod = bool (ProfilesManager::*)(const GUI::EventArgs&);

  void Subscribe(GUI::Widget* widget, const char* event, HandlerMethod method);
  void ShowNewProfilePanel();
  void RefreshList();
  // Makes a row of the list current; rows that show no profile are refused.
  bool SelectRow(std::int32_t row);
  void PlaceSelection();
  void UpdateOkButton();
  void FinishCreation();
  bool OnNewProfileClick(const GUI::EventArgs& args);
  bool OnDelProfileClick(const GUI::EventArgs& args);
  bool OnConfirmDeleteClick(const GUI::EventArgs& args);
  bool OnCloseClick(const GUI::EventArgs& args);
  bool OnItemMouseDown(const GUI::EventArgs& args);
  bool OnItemDoubleClick(const GUI::EventArgs& args);
  bool OnNameTextChanged(const GUI::EventArgs& args);
  bool OnNameButtonClick(const GUI::EventArgs& args);
  bool OnNameKeyDown(const GUI::EventArgs& args);
  bool HandleNameKey(std::int32_t key);

  // A save left under a new profile's name is kept for it to continue (logged).
  void AdoptSaveFile(const std::string& profileName);
  // The current profile and its list entry made one (the dialog's entry when it is open, the
  // current profile otherwise).
  void Reconcile();
  // The profile file's record as the list and the current profile stand.
  std::vector<std::uint8_t> Payload();
  bool HasCurrent() const {
    return m_currentIndex >= 0 && static_cast<std::size_t>(m_currentIndex) < m_profiles.size();
  }

  std::string m_appDataFolder;
  std::string m_savedGamesFolder;
  std::vector<Profile> m_profiles;
  std::int32_t m_currentIndex = -1;
  std::int32_t m_dialogState = 0;

  // The dialog's widgets (owned by the GUI tree; null when the script lacks them).
  GUI::Widget* m_listWindow = nullptr;     // "FadeProfileList"
  GUI::Widget* m_listPanel = nullptr;      // "profiles_list"
  GUI::Widget* m_newProfileArea = nullptr; // "new_profile_area"
  GUI::Widget* m_createPanel = nullptr;    // "create_new_profile"
  GUI::Widget* m_deleteArea = nullptr;     // "profile_delete_area"
  GUI::Widget* m_confirmPanel = nullptr;   // "confirm_profile_delete"
  GUI::Widget* m_selection = nullptr;
  GUI::Widget* m_nameEdit = nullptr;       // "name" in the new-profile panel
  GUI::Widget* m_deleteName = nullptr;     // "name" in the delete panel
  GUI::Widget* m_profileExist = nullptr;
  GUI::Widget* m_newProfileButton = nullptr;
  GUI::Widget* m_delProfileButton = nullptr;
  GUI::Widget* m_okButton = nullptr;
  // The list rows, in row order.
  std::vector<GUI::Widget*> m_items;
  std::vector<std::shared_ptr<DialogHandler>> m_handlers;
  std::function<void(platform::WriteError)> m_refusalTeller;
  // The record the profile file holds, as this run read or last wrote it; empty while the file
  // holds nothing of this run's.
  std::vector<std::uint8_t> m_filed;
  // The record of the last roster whose refusal was told; empty once one is filed.
  std::vector<std::uint8_t> m_toldUnfiled;
};
