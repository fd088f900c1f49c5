/*
 * Keeps the list of player profiles, stores it in one file together with the current profile, and
 * runs the dialog in which the player makes, chooses and deletes them. currentProfile() is the
 * copy in use, and m_currentIndex points at its second copy in the list; m_dialogState decides
 * which of the two wins when Reconcile makes them equal before a save. Widget events arrive
 * through DialogHandler objects, and the handlers that add or remove a profile finish in
 * RefreshList, which also saves. SetFolders has to come before Load or Save, since both build the
 * file's path from the folders.
 */
#include "game/ProfilesManager.h"

#include "game/SaveNotices.h"
#include "kernel/aFileServer.h"
#include "kernel/a_log.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "gui/EventSet.h"
#include "gui/Widget.h"
#include "gui/WidgetHost.h"
#include "util/aLocaleServer.h"
#include "util/a_string.h"

#include <algorithm>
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

// A subscriber that calls back into the manager until the manager switches it off.
class ProfilesManager::DialogHandler : public GUI::Subscriber {
public:
  DialogHandler(ProfilesManager* owner, HandlerMethod method) : m_owner(owner), m_method(method) {}
  bool call(const GUI::EventArgs& args) override { return m_owner ? (m_owner->*m_method)(args) : false; }
  void Detach() { m_owner = nullptr; }

private:
  // Not owned; null once the manager has detached the handler, after which an event counts as not
  // handled.
  ProfilesManager* m_owner;
  HandlerMethod m_method;
};

ProfilesManager::ProfilesManager() : SaveLoadEntity("<profiles>") {}

ProfilesManager::~ProfilesManager() {
  for (const auto& handler : m_handlers)
    handler->Detach();
}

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

bool ProfilesManager::HasSaveFile(const std::string& profileName) const {
  return platform::isFile(DiskPath(GetSaveFileName(profileName)));
}

// "A b!" becomes "A+20+b+21": the blank opens a run, "b" closes it, and "!" opens another that the
// end of the name leaves open. A "+" in the name is itself escaped, as "+2b", so a bare "+" in the
// result only marks the edge of a run.
std::string ProfilesManager::EscapeName(const std::string& name) {
  static const char* const kKept = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
  std::string escaped;
  bool inRun = false;
  for (char c : name) {
    // strchr also finds the terminating NUL of kKept, so a NUL byte in the name has to be ruled
    // out first.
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
  m_filed.clear();
  m_toldUnfiled.clear();
  bool read = false;
  if (BeginLoad(GetProfilesFileName(), kFileVersion)) {
    read = LoadEntity(*this);
    Close();
    // Taken before any Reconcile: when the file's list entry differs from its current profile, the
    // next Save sees a difference and writes the file again.
    if (read)
      m_filed = Payload();
    // The file holds the current profile by value and no index, so its row is looked up by name,
    // without regard to case. The first match wins; with no match the index stays -1 and
    // HasCurrent is false.
    for (std::size_t i = 0; i < m_profiles.size(); ++i)
      if (a_iequals(m_profiles[i].name, currentProfile().name)) {
        m_currentIndex = static_cast<std::int32_t>(i);
        break;
      }
  }
  // The next save would replace a file this run could not read: it is kept beside for repair,
  // and the player is told where when the menus first show.
  if (!read)
    SaveNotices::SetAside(GetProfilesFileName(), SaveNotices::Kind::Unreadable, "ProfilesManager", "profile file");
  a_log("Profiles list");
  for (std::size_t i = 0; i < m_profiles.size(); ++i)
    a_log("%c %s", static_cast<std::int32_t>(i) == m_currentIndex ? '*' : ' ', m_profiles[i].name.c_str());
}

// Nothing is taken over unless the whole payload reads cleanly.
void ProfilesManager::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  Profile current;
  current.Read(payload);
  // The count is checked against the bytes left before the vector is sized, so a damaged one
  // cannot ask for a huge list: with 60 bytes left, at most 3 profiles of 20 bytes pass.
  std::vector<Profile> profiles(static_cast<std::size_t>(payload.readCount(Profile::kMinStoredBytes)));
  // A reader that has failed goes on giving zeros and empty strings, so the loop may run to its
  // end and one check afterwards covers the whole payload.
  for (Profile& profile : profiles)
    profile.Read(payload);
  if (payload.failed())
    return;
  currentProfile() = current;
  m_profiles = std::move(profiles);
}

// LoadSelf reads in this same order. The current profile goes first and apart from the list, so
// its settings are kept even while the list is empty.
void ProfilesManager::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  currentProfile().Write(payload);
  payload.writeInt32(static_cast<std::int32_t>(m_profiles.size()));
  for (const Profile& profile : m_profiles)
    profile.Write(payload);
}

void ProfilesManager::Reconcile() {
  if (!HasCurrent())
    return;
  // While the dialog is open, choosing a row moves only m_currentIndex, so the list entry is the
  // newer copy. Copying the other way then would overwrite the chosen profile with the values of
  // the one used before. With the dialog closed, changes are made in currentProfile(), and the
  // entry follows it.
  if (m_dialogState == 0)
    m_profiles[static_cast<std::size_t>(m_currentIndex)] = currentProfile();
  else
    currentProfile() = m_profiles[static_cast<std::size_t>(m_currentIndex)];
}

// Goes through SaveSelf, so the bytes can be compared with m_filed one for one. It does not
// reconcile; a caller that needs both copies to agree must call Reconcile first.
std::vector<std::uint8_t> ProfilesManager::Payload() {
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, kMaxFileBytes);
  SaveSelf(*this, out);
  return bytes;
}

bool ProfilesManager::IsFiled() {
  Reconcile();
  // The look at the disk makes a file that was removed while the game runs count as not filed,
  // though the roster is unchanged.
  return !m_filed.empty() && Payload() == m_filed && platform::isFile(DiskPath(GetProfilesFileName()));
}

bool ProfilesManager::Save() {
  // A file that holds it all already is not written again: on a full disk, a look at the
  // roster without a change would be told as a failure.
  if (IsFiled())
    return true;
  // IsFiled has just reconciled the two copies, so these are the bytes of the roster being saved.
  // They move into m_filed only after Close succeeds; a refused write leaves m_filed as it was,
  // and the next Save tries again.
  std::vector<std::uint8_t> payload = Payload();
  BeginSave(GetProfilesFileName(), kFileVersion);
  SaveEntity(*this);
  if (!Close())
    return false;
  m_filed = std::move(payload);
  return true;
}

bool ProfilesManager::SaveAndTell() {
  if (Save()) {
    // Once a roster is filed, a later refusal is news again, even for a roster told before.
    m_toldUnfiled.clear();
    return true;
  }
  // One notice for each change the disk refused: the same roster tried again (the list closed
  // after a profile was made) is not told again.
  std::vector<std::uint8_t> unfiled = Payload();
  // Only the last roster told is remembered: refusals of A, A, B and A give three notices, the
  // second A being the silent one.
  if (unfiled != m_toldUnfiled) {
    m_toldUnfiled = std::move(unfiled);
    TellRefusal();
  }
  return false;
}

void ProfilesManager::TellRefusal() {
  if (m_refusalTeller)
    m_refusalTeller(GetSaveError());
}

bool ProfilesManager::CreateProfile(const std::string& enteredName) {
  const std::size_t first = enteredName.find_first_not_of(' ');
  if (first == std::string::npos)
    return false;
  // A character other than a blank exists here, so the search from the end finds one too. "  Ann "
  // gives first 2 and last 4, hence a length of 3.
  const std::string name = enteredName.substr(first, enteredName.find_last_not_of(' ') - first + 1);
  for (std::size_t i = 0; i < m_profiles.size(); ++i)
    if (a_iequals(m_profiles[i].name, name)) {
      // The index moves although the result is false, so a caller that shows the list afterwards
      // has to place the selection anew.
      m_currentIndex = static_cast<std::int32_t>(i);
      return false;
    }
  // Volumes and tips start from the built-in values; only the two fields copied below come from
  // the current profile. currentProfile() itself is not switched here: FinishCreation or the next
  // Reconcile does that.
  Profile created;
  created.name = name;
  created.reservedFlag = currentProfile().reservedFlag;
  created.fullScreen = currentProfile().fullScreen;
  m_profiles.push_back(created);
  m_currentIndex = static_cast<std::int32_t>(m_profiles.size() - 1);
  a_log("Created new profile \"%s\"", name.c_str());
  AdoptSaveFile(name);
  return true;
}

void ProfilesManager::DeleteCurrentProfile() {
  if (!HasCurrent())
    return;
  // A copy, because the erase below destroys the entry while the name is still needed for the log.
  const std::string name = m_profiles[static_cast<std::size_t>(m_currentIndex)].name;
  if (HasSaveFile(name))
    deleteSaveFile(GetSaveFileName(name));
  // Done even when no save file stands there, since a notice can be left for a file that is gone.
  SaveNotices::ForgetAll(GetSaveFileName(name));
  m_profiles.erase(m_profiles.begin() + m_currentIndex);
  // With three profiles, deleting index 1 leaves 1, now the former third; deleting index 2 gives
  // 1. Deleting the only profile gives -1, which HasCurrent treats as none.
  if (m_currentIndex == static_cast<std::int32_t>(m_profiles.size()))
    m_currentIndex = static_cast<std::int32_t>(m_profiles.size()) - 1;
  a_log("Profile \"%s\" deleted", name.c_str());
}

// A save under a name just made is the game of the player who made it again: her profile never
// reached the disk (a full one), or the list was lost. A profile deleted takes its save along,
// so no other game is left under a free name.
void ProfilesManager::AdoptSaveFile(const std::string& profileName) {
  // There is nothing to move or rename: the save's path follows from the profile's name alone, so
  // the new profile already points at the file.
  if (HasSaveFile(profileName))
    a_log("ProfilesManager: save file \"%s\" left under the new profile's name is kept: \"%s\" continues it",
          DiskPath(GetSaveFileName(profileName)).c_str(), profileName.c_str());
}

// ---- the profile dialog ----

namespace {

constexpr std::int32_t kKeyEscape = 1;
constexpr std::int32_t kEnterScanCode = 28;

// A null parent is accepted and gives null, so one missing panel passes down through the searches
// beneath it, each logging its own name, without a check at the call.
GUI::Widget* findWidget(GUI::Widget* parent, const char* name, bool recursive) {
  GUI::Widget* widget = parent ? parent->FindChild(name, recursive) : nullptr;
  if (!widget)
    a_log("ProfilesManager: widget \"%s\" not found", name);
  return widget;
}

void setVisible(GUI::Widget* widget, bool visible) {
  if (widget)
    widget->SetVisible(visible);
}

void showOnTop(GUI::Widget* widget) {
  if (widget) {
    widget->BringToFront();
    widget->SetVisible(true);
  }
}

void setEnabled(GUI::Widget* widget, bool enabled) {
  if (widget)
    widget->SetEnabled(enabled);
}

} // namespace

// Null widgets are skipped, which lets CreateDialog subscribe whatever findWidget returned.
void ProfilesManager::Subscribe(GUI::Widget* widget, const char* event, HandlerMethod method) {
  if (!widget)
    return;
  auto handler = std::make_shared<DialogHandler>(this, method);
  // The manager keeps its own share so that the destructor can reach the handler and detach it.
  m_handlers.push_back(handler);
  widget->SubscribeEvent(event, handler);
}

// Containers are looked up before their contents, as each search starts from an earlier result.
// The two widgets called "name" are told apart only by the panel they are searched under.
void ProfilesManager::CreateDialog(GUI::Widget* root) {
  m_listWindow = findWidget(root, "FadeProfileList", false);
  m_listPanel = findWidget(m_listWindow, "profiles_list", false);
  m_newProfileButton = findWidget(m_listPanel, "new_profile", true);
  m_delProfileButton = findWidget(m_listPanel, "del_profile", true);
  GUI::Widget* close = findWidget(m_listPanel, "close", true);
  m_selection = findWidget(m_listPanel, "selection", false);
  m_newProfileArea = findWidget(root, "new_profile_area", false);
  m_createPanel = findWidget(m_newProfileArea, "create_new_profile", false);
  m_okButton = findWidget(m_createPanel, "btn_ok", true);
  GUI::Widget* cancel = findWidget(m_createPanel, "btn_cancel", true);
  m_profileExist = findWidget(m_createPanel, "profile_exist", false);
  m_nameEdit = findWidget(m_createPanel, "name", true);
  m_deleteArea = findWidget(root, "profile_delete_area", false);
  m_confirmPanel = findWidget(m_deleteArea, "confirm_profile_delete", false);
  GUI::Widget* yes = findWidget(m_confirmPanel, "btn_yes", true);
  GUI::Widget* no = findWidget(m_confirmPanel, "btn_no", true);
  m_deleteName = findWidget(m_confirmPanel, "name", true);

  Subscribe(m_newProfileButton, GUI::Widget::EventClick, &ProfilesManager::OnNewProfileClick);
  Subscribe(m_delProfileButton, GUI::Widget::EventClick, &ProfilesManager::OnDelProfileClick);
  Subscribe(close, GUI::Widget::EventClick, &ProfilesManager::OnCloseClick);
  Subscribe(yes, GUI::Widget::EventClick, &ProfilesManager::OnConfirmDeleteClick);
  Subscribe(no, GUI::Widget::EventClick, &ProfilesManager::OnConfirmDeleteClick);
  Subscribe(m_okButton, GUI::Widget::EventClick, &ProfilesManager::OnNameButtonClick);
  Subscribe(cancel, GUI::Widget::EventClick, &ProfilesManager::OnNameButtonClick);
  Subscribe(m_nameEdit, GUI::Widget::EventTextChanged, &ProfilesManager::OnNameTextChanged);
  Subscribe(m_nameEdit, GUI::Widget::EventKeyDown, &ProfilesManager::OnNameKeyDown);

  m_items.clear();
  if (!m_listPanel)
    return;
  for (GUI::Widget* child : m_listPanel->GetChildren()) {
    // A tag other than 0 marks a child as a list row. The tag is then replaced by the row's index,
    // which OnItemMouseDown reads back, so the order of the children is the order of the rows. The
    // first row ends up with tag 0, so this pass relies on the tags the widgets were created with.
    if (child->GetTag() == 0)
      continue;
    child->SetTag(static_cast<std::int32_t>(m_items.size()));
    child->SetMultiClick(true);
    Subscribe(child, GUI::Widget::EventMouseDown, &ProfilesManager::OnItemMouseDown);
    Subscribe(child, GUI::Widget::EventDoubleClick, &ProfilesManager::OnItemDoubleClick);
    m_items.push_back(child);
  }
}

bool ProfilesManager::OpenDialog(bool onlyWhenNeeded) {
  if (m_dialogState != 0)
    return false;
  // With onlyWhenNeeded and at least one profile neither branch runs, the state stays 0 and the
  // result is false.
  if (!onlyWhenNeeded && !m_profiles.empty()) {
    // Must happen before the state becomes 2: from then on Reconcile copies the entry over
    // currentProfile(), and settings changed since the last save would be lost.
    if (HasCurrent())
      m_profiles[static_cast<std::size_t>(m_currentIndex)] = currentProfile();
    showOnTop(m_listWindow);
    setVisible(m_listPanel, true);
    m_dialogState = 2;
    RefreshList();
  } else if (m_profiles.empty()) {
    ShowNewProfilePanel();
    m_dialogState = 1;
  }
  return m_dialogState != 0;
}

void ProfilesManager::ShowNewProfilePanel() {
  showOnTop(m_newProfileArea);
  if (!m_nameEdit)
    return;
  m_nameEdit->SetText(std::u16string());
  // Called directly, so that the OK button and the "exists" notice are right even if setting the
  // text raises no change event.
  UpdateOkButton();
  if (GUI::WidgetHost* host = GUI::WidgetHost::Get())
    host->SetFocus(m_nameEdit);
}

void ProfilesManager::RefreshList() {
  // With 5 rows and 7 profiles the first 5 are shown and no new one can be made; with 5 rows and 2
  // profiles, rows 2 to 4 are hidden.
  const std::size_t shown = std::min(m_items.size(), m_profiles.size());
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (i < shown)
      m_items[i]->SetText(a_cp1251ToWide(m_profiles[i].name));
    m_items[i]->SetVisible(i < shown);
  }
  PlaceSelection();
  setEnabled(m_newProfileButton, shown < m_items.size());
  // The last profile shown cannot be deleted, so the button never empties the list.
  setEnabled(m_delProfileButton, shown > 1);
  // Saving here spares the callers a save of their own, and a roster the file already holds is not
  // written again. With the list open, the Reconcile inside it also makes the selected entry the
  // current profile.
  SaveAndTell();
}

// The selection marks a row only when the current profile has one; a current profile past
// the last row (a file with more profiles than rows) leaves it hidden.
void ProfilesManager::PlaceSelection() {
  if (!m_selection)
    return;
  // HasCurrent comes first because it rules out -1, which the cast would turn into a huge index.
  const bool onRow = HasCurrent() && static_cast<std::size_t>(m_currentIndex) < m_items.size();
  if (onRow)
    m_selection->SetPosition(m_selection->GetRect().x, m_items[static_cast<std::size_t>(m_currentIndex)]->GetRect().y);
  m_selection->SetVisible(onRow);
}

bool ProfilesManager::SelectRow(std::int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) >= std::min(m_items.size(), m_profiles.size()))
    return false;
  // Only the index moves; currentProfile() keeps its values until a save or closing the list
  // copies the entry over.
  m_currentIndex = row;
  PlaceSelection();
  return true;
}

bool ProfilesManager::OnItemMouseDown(const GUI::EventArgs& args) {
  const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
  return widgetArgs && widgetArgs->widget && SelectRow(widgetArgs->widget->GetTag());
}

bool ProfilesManager::OnItemDoubleClick(const GUI::EventArgs& args) {
  // Selects the row of this very event before closing, so the close takes over the profile that
  // was double-clicked.
  if (!OnItemMouseDown(args))
    return false;
  return OnCloseClick(args);
}

// The profile chosen is the profile file's current one from now on.
bool ProfilesManager::OnCloseClick(const GUI::EventArgs&) {
  setVisible(m_listWindow, false);
  // Has to precede the change of state: with state 0 Reconcile copies currentProfile() into the
  // entry, and the save below would overwrite the chosen profile with the one used before.
  if (HasCurrent())
    currentProfile() = m_profiles[static_cast<std::size_t>(m_currentIndex)];
  m_dialogState = 0;
  SaveAndTell();
  return true;
}

bool ProfilesManager::OnNewProfileClick(const GUI::EventArgs&) {
  ShowNewProfilePanel();
  return true;
}

// The panel names the profile that "yes" deletes: the one at the current index.
bool ProfilesManager::OnDelProfileClick(const GUI::EventArgs&) {
  if (!HasCurrent())
    return false;
  if (m_deleteName)
    m_deleteName->SetText(a_cp1251ToWide(m_profiles[static_cast<std::size_t>(m_currentIndex)].name));
  showOnTop(m_deleteArea);
  return true;
}

bool ProfilesManager::OnConfirmDeleteClick(const GUI::EventArgs& args) {
  const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
  // "Yes" and "no" share this handler, and a tag other than 0 means yes. Either way the panel
  // closes.
  if (widgetArgs && widgetArgs->widget && widgetArgs->widget->GetTag() != 0) {
    DeleteCurrentProfile();
    // currentProfile() still holds the deleted profile at this point; the save in RefreshList
    // replaces it with the entry now at the index.
    RefreshList();
  }
  setVisible(m_deleteArea, false);
  return true;
}

void ProfilesManager::UpdateOkButton() {
  // The same rule as in CreateProfile, where a name of nothing but blanks is refused. The notice
  // goes away because it spoke of the text before the change.
  const bool hasName = m_nameEdit && m_nameEdit->GetText().find_first_not_of(u' ') != std::u16string::npos;
  setEnabled(m_okButton, hasName);
  setVisible(m_profileExist, false);
}

bool ProfilesManager::OnNameTextChanged(const GUI::EventArgs&) {
  UpdateOkButton();
  return true;
}

bool ProfilesManager::OnNameButtonClick(const GUI::EventArgs& args) {
  const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
  // The buttons are turned into the keys they stand for, OK with a tag other than 0 into Enter and
  // the other into Escape, so HandleNameKey holds the only copy of the logic.
  const bool accept = widgetArgs && widgetArgs->widget && widgetArgs->widget->GetTag() != 0;
  return HandleNameKey(accept ? kEnterScanCode : kKeyEscape);
}

bool ProfilesManager::OnNameKeyDown(const GUI::EventArgs& args) {
  const auto* keyArgs = dynamic_cast<const GUI::KeybEventArgs*>(&args);
  return keyArgs && HandleNameKey(keyArgs->key);
}

bool ProfilesManager::HandleNameKey(std::int32_t key) {
  if (key == kKeyEscape) {
    if (m_dialogState == 2) {
      // A refused existing name may have moved the index, so the selection is placed again before
      // the panel closes.
      RefreshList();
      setVisible(m_newProfileArea, false);
      return true;
    }
    // In state 1 there is no profile yet, so Escape does not simply close the panel: it makes one
    // from the current profile's values under the default name. With the dialog closed the key is
    // left unhandled.
    if (m_dialogState != 1)
      return false;
    // An empty text (a missing key, logged by the text table) keeps the built-in name.
    std::string name;
    if (aLocaleServer* texts = aLocaleServer::getInstance())
      name = a_wideToCp1251(texts->getText("default_player"));
    if (!name.empty())
      currentProfile().name = name;
    m_profiles.insert(m_profiles.begin(), currentProfile());
    m_currentIndex = 0;
    a_log("Created new profile \"%s\"", currentProfile().name.c_str());
    AdoptSaveFile(currentProfile().name);
    FinishCreation();
    return true;
  }
  // Enter in the edit field obeys the OK button's state, so a blank name is stopped here for both
  // ways of confirming.
  if (key != kEnterScanCode || !m_nameEdit || !m_okButton || !m_okButton->IsEnabled(true))
    return false;
  if (!CreateProfile(a_wideToCp1251(m_nameEdit->GetText()))) {
    // CreateProfile refuses a blank name (the OK button is then disabled) and an existing one.
    setVisible(m_profileExist, true);
    return true;
  }
  FinishCreation();
  return true;
}

void ProfilesManager::FinishCreation() {
  if (m_dialogState == 1) {
    // Both callers have just set the index, so it is valid. The copy comes before RefreshList
    // saves in state 0, where Reconcile would otherwise write the old current profile over the new
    // entry. In state 2 the list stays open, and the save takes the new entry over by itself.
    currentProfile() = m_profiles[static_cast<std::size_t>(m_currentIndex)];
    m_dialogState = 0;
  }
  RefreshList();
  setVisible(m_newProfileArea, false);
}
