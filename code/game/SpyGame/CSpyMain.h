#pragma once
// The game driver as the screen flow sees it: its state code and the operations the flow
// calls. This driver keeps only the investigation list and the name of the current
// investigation, saved per profile; it has no rooms to play yet, so a started game waits
// for Escape (back to the main menu) and a game without any investigation is finished at
// once. The full driver takes its place with the same operations and state codes.
#include "game/SaveLoadEntity.h"
#include "game/SaveLoadSystem.h"
#include "platform/EventPump.h"

#include <cstdint>
#include <string>
#include <vector>

class CDialogOptions;
class ProfilesManager;

class CSpyMain : public SaveLoadEntity {
public:
  enum State : std::int32_t {
    kNew = 0,
    kInitialised = 1,
    kDataListsRead = 3,
    kResourcesReady = 5,
    kBackToMenu = 6,   // the player left the game; it was saved
    kGameFinished = 7, // the last investigation is over; the game was saved
    kPlaying = 8,
  };

  static constexpr std::int32_t kSaveVersion = 241;
  static constexpr const char* kInvestigationsFolder = "gamedata:_Investigations/";
  static constexpr const char* kInvestigationsList = "_investigations.list";

  CSpyMain();
  // Unloads the game.
  ~CSpyMain() override;
  CSpyMain(const CSpyMain&) = delete;
  CSpyMain& operator=(const CSpyMain&) = delete;

  // Where the profiles' save files are named. Without it nothing is saved or loaded.
  void SetProfiles(ProfilesManager* profiles) { m_Profiles = profiles; }

  // Only when new: keeps the options dialog.
  void Init(CDialogOptions* options);
  // Only when initialised: reads the investigation list.
  void LoadGameData();
  // Only after the data lists, once the resource manager has loaded.
  void AfterResourcesLoaded();
  // Back at the main menu, unless the game data was never read.
  void ResetGlobalRooms();
  // Only at the main menu: continues the current profile's saved investigation when the save
  // reads and names one of the list; otherwise starts the first investigation.
  void ContinuePlay();
  void FrameMove(float dt);
  void Render();
  // Unless new: forgets the current investigation and the list.
  void UnloadGame();
  void OnKeyInput(const platform::Event& event);

  std::int32_t GetState() const { return m_State; }
  const std::vector<std::string>& GetInvestigations() const { return m_Investigations; }
  const std::string& GetCurrentInvestigation() const { return m_CurrentInvestigation; }

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

private:
  bool SavesEnabled() const;
  std::string SaveFileName() const;
  // The investigation the save names; empty when there is no readable save.
  std::string LoadSavedInvestigation();
  void SaveGame();

  std::int32_t m_State = kNew;
  CDialogOptions* m_Options = nullptr;
  ProfilesManager* m_Profiles = nullptr;
  SaveLoadSystem m_SaveSystem;
  std::vector<std::string> m_Investigations;
  std::string m_CurrentInvestigation;
};
