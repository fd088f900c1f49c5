#pragma once
// The one object that plays an investigation: a folder under "gamedata:_Investigations/"
// naming its rooms, personages, events and texts. The game driver binds it once to the
// shared managers (Create), then for every investigation loads its files and its rooms
// (Load), builds what the loaded resources allow (Build), starts it (Start) and enters its
// first room (Entry). Every frame it runs at most one ready event, the current room's before
// its own. Its record follows those of its children: the tip manager, the game panel, the
// message dialog, the personages, the rooms and its own events.
//
// States: 0 constructed, 1 bound to the managers, 2 files loaded, 3 built or left,
// 4 started, 7 playing in a room, 32 in the in-game menu.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "kernel/a_types.h"
#include "util/aOptionsFile.h"

#include <cstdint>
#include <string>
#include <vector>

class CPersonagesManager;
class CResManager;
class CRoomBase;
class CRoomsManager;
class CSpyEventBase;
class CSpyGameDialogs;

class CInvestigation : public SaveLoadEntity {
public:
  enum State : std::int32_t {
    kConstructed = 0,
    kBound = 1,
    kLoaded = 2,
    kBuilt = 3,
    kStarted = 4,
    kPlay = 7,
    kInGameMenu = 32, // saved so when the player left through the in-game menu
  };

  static constexpr const char* kKeyPrefix = "Investigation : ";
  static constexpr const char* kIniName = "_investigation.ini";
  // Rooms are shown right of the game panel, in a view this wide and the screen's height.
  static constexpr int kRoomViewWidth = 845;
  static constexpr int kRoomViewHeight = 768;
  // The game panel's hints at every start.
  static constexpr int kStartHints = 5;

  // The captions shown when the investigation starts, as its [Intro] section gives them;
  // saved with the investigation.
  struct Intro {
    std::int32_t phase = 0;
    bool defined = false;
    bool skipped = false;
    float pauseTimer = 0.f;
    bool running = false;
    std::string fontName = "sys_b";
    std::string titleKey = "_INV_TITLE";
    std::u16string titleText;
    float titleRate = 1.f; // 1 / TitleTime
    float titleAlpha = 0.f;
    std::string nameKey = "_INV_NAME";
    std::u16string nameText;
    float nameRate = 1.f; // 1 / NameTime
    float nameAlpha = 0.f;
    float pauseTime = 1.f;
    std::string soundName;
    bool fadeEnd = false;
  };

  CInvestigation();
  // Unload first: the managers it was bound to are still there, or it was unloaded before.
  ~CInvestigation() override;
  CInvestigation(const CInvestigation&) = delete;
  CInvestigation& operator=(const CInvestigation&) = delete;

  // The record (state, room, history, intro); a damaged record fails the reader, and a room
  // of the record the rooms manager does not hold is left out.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  void SaveChildren(SaveLoadSystem& system) override;
  void LoadChildren(SaveLoadSystem& system) override;

  // Only when constructed: keeps the managers and the resource manager, and owns its events
  // manager; the room view at the right of the screen; state 1.
  virtual void Create(CSpyGameDialogs* dialogs, CRoomsManager* roomsManager, CPersonagesManager* personagesManager);
  // Not when constructed: Unload, then the name, the folder (base folder + name + "/"), its
  // "_investigation.ini" with the start room and the intro, the rooms its rooms list names
  // (added to the rooms manager, their resource lists queued) and its texts; state 2.
  virtual void Load(const std::string& baseFolder, const std::string& name);
  // Only when loaded and every queued resource is loaded: the location map, evidence box
  // and cards rooms found, the personages of the investigation file, every room of the
  // investigation initialised with the evidence box and cards rooms, then the
  // investigation's own events ("_events.ini" in its folder, when there is one); state 3.
  virtual void Build();
  // Only when started: the panel shown (Clues only with a cards room, Map only with the
  // location map), the start room entered, the investigation's music played and the first
  // ready event run; state 7. Without that room it is logged and the state stays.
  virtual void Entry();
  // Not before Build: the current room left, none current, the investigation's music
  // faded out; state 3.
  virtual void Leave();
  // Not when constructed or bound: left, the investigation's rooms removed, no personages,
  // no texts and no events of the investigation, no name; state 1.
  virtual void Unload();
  // Not before Build: no current room, an empty room history, every dialog hidden, the
  // personages started (the first start personage current), every room of the investigation
  // reset and every initialised room centred in the room view, every event of the
  // investigation not done, the panel's hints 5; state 4. continued: the next investigation
  // follows a finished one.
  virtual void Start(bool continued);
  // The room [Main] InvDocketsRoom names, found by Build; null without one.
  virtual CRoomBase* GetEvidenceBoxRoom() const { return m_EvidenceBox; }
  // Only the pointer changes.
  virtual void SetCurrentRoom(CRoomBase* room) { m_CurrentRoom = room; }
  virtual CRoomBase* GetCurrentRoom() const { return m_CurrentRoom; }

  // Only in the in-game menu state: the investigation's music again, and the state play
  // was in before the menu.
  virtual void ResumeFromMenu();

  // Runs at most one ready event: the current room's first, else the investigation's own.
  // The event is marked done before it is executed, so it never runs twice.
  virtual bool ProcessNextEvent();
  // Performs the event by its class; owner: the name of the room or investigation whose
  // file it comes from.
  virtual bool ExecuteEvent(CSpyEventBase* event, const std::string& ownerName);
  // The panel's Back, Continue and Solve controls as the current room's flags ask.
  virtual void UpdatePanelForRoom();

  std::string GetName() const { return m_Name; }
  std::int32_t GetState() const { return m_State; }
  std::int32_t GetSavedState() const { return m_SavedState; }
  const std::string& GetFolder() const { return m_Folder; }
  const std::string& GetStartRoom() const { return m_StartRoom; }
  const aOptionsFile& GetIni() const { return m_Ini; }
  const aRect& GetRoomView() const { return m_RoomView; }
  const Intro& GetIntro() const { return m_Intro; }

  // What the events read.
  CSpyGameDialogs* GetDialogs() const { return m_Dialogs; }
  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }
  CPersonagesManager* GetPersonagesManager() const { return m_PersonagesManager; }
  // The rooms to go back to from close-ups, oldest first; empty in a room entered directly.
  virtual const std::vector<CRoomBase*>& GetRoomHistory() const { return m_RoomHistory; }
  CSpyEventsManager& GetEventsManager() { return m_EventsManager; }

private:
  // The shared investigation texts and the investigation's own (from its "Locale/" folder
  // when its InternalLanguage is the game's), in the section of its name, when they exist.
  void AddTexts();
  void RemoveTexts();
  void ReadIntro();
  // The investigation's music, when it has one, fading in over what plays.
  void PlayMusic();

  aOptionsFile m_Ini;
  std::string m_Folder;
  std::string m_Name;
  std::string m_StartRoom;
  std::string m_Music;
  std::string m_TextsPath;
  CResManager* m_Resources = nullptr;
  CSpyGameDialogs* m_Dialogs = nullptr;
  aRect m_RoomView;
  // The shared rooms the rooms manager holds, found by Build.
  CRoomBase* m_MapRoom = nullptr;
  CRoomBase* m_EvidenceBox = nullptr;
  CRoomBase* m_CardsRoom = nullptr;
  std::int32_t m_State = kConstructed;
  std::int32_t m_SavedState = -1;
  CRoomsManager* m_RoomsManager = nullptr;
  std::string m_CurrentLocation;
  CRoomBase* m_CurrentRoom = nullptr;
  CSpyEventsManager m_EventsManager;
  std::vector<CRoomBase*> m_RoomHistory;
  CPersonagesManager* m_PersonagesManager = nullptr;
  float m_FadeFactor = 1.f;
  bool m_MapVisible = true;
  Intro m_Intro;
};
