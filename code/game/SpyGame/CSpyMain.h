#pragma once
// The game driver as the screen flow sees it: its state code and the operations the flow
// calls. It owns the save system, the investigation list, the one investigation, the rooms
// and personages managers and the dialogs holder. Its frames load the current investigation
// behind the loading screen, start or continue it, play it until it is finished (the next
// one of the list follows; after the last the game is over) or the player asks for the
// in-game menu, and run that menu with the options, the help picture and leaving with a
// save. A game without any investigation is finished at once.
#include "game/SaveLoadEntity.h"
#include "game/SaveLoadSystem.h"
#include "game/SaveNotices.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "platform/EventPump.h"
#include "util/aStringList.h"

#include <cstdint>
#include <string>
#include <vector>

class aImage;
class CDialogOptions;
class CResLoader;
class CResManager;
class ProfilesManager;

class CSpyMain : public SaveLoadEntity {
public:
  enum State : std::int32_t {
    kNew = 0,
    kInitialised = 1,
    kLoadInvestigation = 2,
    kDataListsRead = 3,
    kResourcesReady = 5,
    kBackToMenu = 6,   // the player left the game; it was saved
    kGameFinished = 7, // the last investigation is over; the game was saved
    kStartInvestigation = 8,
    kLoading = 9,
    kStartPlay = 10,
    kPlaying = 12,
    kInGameMenu = 13,
    kOptions = 14,
    kHelp = 15,
    kConfirmExit = 16,
    kSaveRefused = 17, // the player is told that a save could not be written, and why
    kClosed = 18,      // the window's close took the game: it was saved, the program ends
  };
  // How the next started investigation begins.
  enum ContinueMode : std::int32_t { kNewGame = 0, kFromSave = 1, kNextInvestigation = 2 };

  static constexpr std::int32_t kSaveVersion = 241;
  static constexpr const char* kInvestigationsFolder = "gamedata:_Investigations/";
  static constexpr const char* kInvestigationsList = "_investigations.list";
  // The investigation name a save holds once the last investigation is over.
  static constexpr const char* kEndGame = "EndGame";
  // The rooms every investigation shares, each in "gamedata:_Locations/Global/<name>/".
  static constexpr const char* kGlobalRooms[] = {"GlobalMap", "InvCards"};
  static constexpr const char* kHelpImage = "Help_screen";

  CSpyMain();
  // Unloads the game.
  ~CSpyMain() override;
  CSpyMain(const CSpyMain&) = delete;
  CSpyMain& operator=(const CSpyMain&) = delete;

  // Where the profiles' save files are named. Without it nothing is saved or loaded.
  void SetProfiles(ProfilesManager* profiles) { m_Profiles = profiles; }

  // Only when new: keeps the resource manager, the loading screen and the options dialog,
  // binds the managers to each other and the investigation to them.
  void Init(CDialogOptions* options);
  // Only when initialised: adds the shared rooms whose folders exist and reads the
  // investigation list.
  void LoadGameData();
  // Only after the data lists, once the resource manager has loaded: the dialogs are built
  // and the shared rooms initialised.
  void AfterResourcesLoaded();
  // Back at the main menu, unless the game data was never read: the shared rooms reset and
  // placed in the room view.
  void ResetGlobalRooms();
  // Only at the main menu: continues the current profile's saved investigation when the save
  // reads and names one of the list; otherwise starts the first investigation. A save that
  // cannot be continued is kept beside (SaveNotices::SetAside). Before the case starts, the
  // player is told, one notice after another, what she has not yet read of her saved game:
  // saves kept beside, this time or in a run that ended before she read so, and a save of hers
  // not made when a run ended.
  void ContinuePlay();
  // Only at the main menu: the first investigation of the list (an empty name when the list
  // is empty) with score and hints 0.
  void NewGame();
  // After a finished investigation: the next one of the list; after the last (or one the
  // list does not hold any more) the game is over: "EndGame" saved, state 7.
  void NextInvestigation();
  // Unless saves are disabled: the driver's record, then the investigation's children and its
  // own record, into the current profile's save. False when it could not be written: the
  // save before is then kept whole.
  bool SaveGame();
  void FrameMove(float dt);
  void Render();
  // The window's close request (the system's request to end the program comes the same way):
  // true when the program may end now. A case in play (a room, a close-up, a dialog, the
  // in-game menu and its windows) is first held as the menu holds it and saved as leaving
  // with a save saves it (state 18); a save that fails is told as the menu's Exit tells it
  // and keeps the window (false), and a close while that is told ends, the save tried once
  // more. The end of the game whose save was refused tries it again. A case that follows a finished one has
  // its start saved as it starts, then the program ends (false meanwhile, state 18 then).
  // Elsewhere there is nothing to save.
  bool CloseRequested();
  // Unless new: the investigation unloaded, every room dropped, the list forgotten.
  void UnloadGame();
  // The window's events: the user message carries the investigation's developer command.
  void OnKeyInput(const platform::Event& event);

  std::int32_t GetState() const { return m_State; }
  std::int32_t GetContinueMode() const { return m_ContinueMode; }
  const std::vector<std::string>& GetInvestigations() const { return m_Investigations.getLines(); }
  const std::string& GetCurrentInvestigation() const { return m_CurrentInvestigation; }
  std::int32_t GetStartScore() const { return m_StartScore; }
  std::int32_t GetStartHints() const { return m_StartHints; }
  // The current investigation's place in the list: the first line equal to it, else the first
  // equal without regard to letter case (as the cases' folders are found); -1 when it is not
  // listed.
  int GetInvestigationIndex() const;
  // The number the panel and the loading screen give the current investigation: its own
  // ([Main] Number of its "_investigation.ini", when above 0), else its place in the list
  // from 1. A case played from a list that leaves out the ones before it keeps its number.
  int GetInvestigationNumber() const;
  // Whether a line equals the name, exactly or else without regard to letter case; the
  // list's cursor is then on it (the first such), otherwise on the first line.
  bool HasInvestigation(const std::string& name);
  // The cursor index lines down from the first; false (the cursor back on the first line)
  // when the list ends before.
  bool SeekInvestigation(int index);
  CInvestigation& GetInvestigation() { return m_Investigation; }
  CRoomsManager& GetRoomsManager() { return m_RoomsManager; }
  CPersonagesManager& GetPersonagesManager() { return m_PersonagesManager; }
  CSpyGameDialogs& GetDialogs() { return m_Dialogs; }

  // The current investigation's name, the score and the hints it started with.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

private:
  bool SavesEnabled() const;
  std::string SaveFileName() const;
  // The save opened and the driver's record read; false (the save closed, an unreadable
  // file kept aside) otherwise.
  bool OpenSave();
  // The line that names the investigation: the first equal to it, else the first equal without
  // regard to letter case; -1 when none does.
  int FindInvestigation(const std::string& name) const;
  // The save that cannot be continued kept beside, to be told when play starts.
  void SetAside(SaveNotices::Kind why);
  // The first notice of her saved game she has not read shown, over the loading screen; play
  // starts again once she has read it. False when none is left.
  bool ShowNextNotice();
  // The game is over: every window hidden, "EndGame" saved; state 7, or the failure told
  // with Try again and Go on.
  void FinishGame();
  // Saved, the investigation left, every window hidden: back to the main menu. A save that
  // could not be written leaves nothing: the player is told and returns to the in-game menu.
  void SaveAndLeave();
  // The failure of the last save told; once read, the driver goes on in the state given
  // (after the last case, once the save is written or the player goes on without it). Until
  // she has read it, or a later save is written, it stands on the disk for the next start.
  void TellSaveRefused(std::int32_t then);
  // A case in play held and saved for the window's close; false, the failure told, when the
  // save could not be written.
  bool SaveForClose();
  // A close that waited for the case that follows a finished one: the program may end once
  // its start is saved (state 18); otherwise the failure is told, and the next close ends.
  void CloseAfterStart(bool saved);
  // The in-game menu again, or play when the menu has no window to show.
  void BackToGameMenu();
  // The investigation already loaded starts at once; another one loads first.
  void StartInvestigation();
  void StartPlay();
  // A case that cannot be played: every window and the loading screen hidden, the main menu.
  void BackToMenu();
  // The investigation as its save left it; false when the save does not restore it whole
  // (its record or one under it missing or damaged).
  bool RestoreInvestigation();
  // The in-game menu, the options dialog over it and the question before leaving, each
  // shown when it is not and answered through the dialogs holder's update.
  void MenuFrame(float dt);
  void OptionsFrame(float dt);
  void ConfirmExitFrame(float dt);
  void SaveRefusedFrame(float dt);
  bool LeftButton(int state) const;

  std::int32_t m_State = kNew;
  SaveLoadSystem m_SaveSystem;
  std::int32_t m_ContinueMode = kNewGame;
  CResManager* m_Resources = nullptr;
  CResLoader* m_Loader = nullptr;
  CDialogOptions* m_Options = nullptr;
  ProfilesManager* m_Profiles = nullptr;
  aStringList m_Investigations;
  CInvestigation m_Investigation;
  CRoomsManager m_RoomsManager;
  CPersonagesManager m_PersonagesManager;
  CSpyGameDialogs m_Dialogs;
  std::string m_CurrentInvestigation;
  std::int32_t m_StartScore = 0;
  std::int32_t m_StartHints = 0;
  std::int32_t m_AfterSaveRefused = kInGameMenu;
  // What is told is the failure of a save for the window's close: a close now ends unsaved.
  bool m_RefusedOnClose = false;
  // A close came while the case that follows a finished one loads.
  bool m_CloseWaiting = false;
  // What the player has not yet read of her saved game, to be told before the case starts.
  std::vector<SaveNotices::Notice> m_Notices;
  aImage* m_HelpImage = nullptr;
};
