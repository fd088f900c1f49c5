#pragma once
// The one object that plays an investigation: a folder under "gamedata:_Investigations/"
// naming its rooms, personages, events and texts. The game driver binds it once to the
// shared managers (Create), then for every investigation loads its files (Load), builds
// what the loaded resources allow (Build) and starts it (Start). Every frame it runs at most
// one ready event, the current room's before its own.
//
// States: 0 constructed, 1 bound to the managers, 2 files loaded, 3 built, 4 started.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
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
  enum State : std::int32_t { kConstructed = 0, kBound = 1, kLoaded = 2, kBuilt = 3, kStarted = 4 };

  static constexpr const char* kKeyPrefix = "Investigation : ";
  static constexpr const char* kIniName = "_investigation.ini";

  CInvestigation();
  // Unload first: the managers it was bound to are still there, or it was unloaded before.
  ~CInvestigation() override;
  CInvestigation(const CInvestigation&) = delete;
  CInvestigation& operator=(const CInvestigation&) = delete;

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

  // Only when constructed: keeps the managers and the resource manager, and owns its events
  // manager; state 1.
  virtual void Create(CSpyGameDialogs* dialogs, CRoomsManager* roomsManager, CPersonagesManager* personagesManager);
  // Not when constructed: Unload, then the name, the folder (base folder + name + "/") and
  // its "_investigation.ini" with the start room; state 2.
  virtual void Load(const std::string& baseFolder, const std::string& name);
  // Only when loaded and every queued resource is loaded: the personages of the
  // investigation file, then the investigation's own events ("_events.ini" in its folder,
  // when there is one); state 3.
  virtual void Build();
  // Not before Build: no current room, an empty room history, the personages started (the
  // first start personage current), every event of the investigation not done; state 4.
  // continued: the next investigation follows a finished one.
  virtual void Start(bool continued);
  // Not when constructed or bound: no current room, no personages, no events of the
  // investigation, no name; state 1.
  virtual void Unload();
  // Only the pointer changes.
  virtual void SetCurrentRoom(CRoomBase* room) { m_CurrentRoom = room; }
  virtual CRoomBase* GetCurrentRoom() const { return m_CurrentRoom; }

  // Runs at most one ready event: the current room's first, else the investigation's own.
  // The event is marked done before it is executed, so it never runs twice.
  virtual bool ProcessNextEvent();
  // Performs the event by its class; owner: the name of the room or investigation whose
  // file it comes from.
  virtual bool ExecuteEvent(CSpyEventBase* event, const std::string& ownerName);

  std::string GetName() const { return m_Name; }
  std::int32_t GetState() const { return m_State; }
  const std::string& GetFolder() const { return m_Folder; }
  const std::string& GetStartRoom() const { return m_StartRoom; }
  const aOptionsFile& GetIni() const { return m_Ini; }

  // What the events read.
  CSpyGameDialogs* GetDialogs() const { return m_Dialogs; }
  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }
  CPersonagesManager* GetPersonagesManager() const { return m_PersonagesManager; }
  // The rooms to go back to from close-ups, oldest first; empty in a room entered directly.
  virtual const std::vector<CRoomBase*>& GetRoomHistory() const { return m_RoomHistory; }
  CSpyEventsManager& GetEventsManager() { return m_EventsManager; }

private:
  aOptionsFile m_Ini;
  std::string m_Folder;
  std::string m_Name;
  std::string m_StartRoom;
  std::string m_Music;
  CResManager* m_Resources = nullptr;
  CSpyGameDialogs* m_Dialogs = nullptr;
  std::int32_t m_State = kConstructed;
  CRoomsManager* m_RoomsManager = nullptr;
  CRoomBase* m_CurrentRoom = nullptr;
  CSpyEventsManager m_EventsManager;
  std::vector<CRoomBase*> m_RoomHistory;
  CPersonagesManager* m_PersonagesManager = nullptr;
};
