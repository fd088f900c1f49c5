#pragma once
// The events of one events file ("_events.ini" of an investigation or of a room), one per
// section, created through the event factory by the section's name. File order is firing
// priority: the first event that is not done and whose conditions hold is handed out. The
// caller marks it done before executing it, so an event fires at most once until a reset.
// Events are saved by position: only their done flags are kept.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Events/CSpyEventBase.h"
#include "game/SpyGame/aObjFactory.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CInvestigation;

class CSpyEventsManager : public aObjFactory<CSpyEventBase>, public SaveLoadEntity {
public:
  static constexpr const char* kKeyPrefix = "CSpyEventsManager : ";

  CSpyEventsManager();
  ~CSpyEventsManager() override;
  CSpyEventsManager(const CSpyEventsManager&) = delete;
  CSpyEventsManager& operator=(const CSpyEventsManager&) = delete;

  void SetInvestigation(CInvestigation* investigation) { m_Investigation = investigation; }
  CInvestigation* GetInvestigation() const { return m_Investigation; }
  // Appends the events of the file's sections in order; nothing without an investigation.
  // A section of an unknown class is logged and skipped; a second event of one name is
  // kept, but names reach the first. Events that wait for themselves, or for each other in
  // a circle, in AfterEvents can never fire: each such set is logged with the file. Logged
  // with the file (and the event's section) too: a file that gives no event, an AfterEvents
  // or BeforeEvents name that no event bears (the condition then tests nothing), and a room
  // name leading out of the rooms' folders (it reaches no room).
  void AddEvents(const std::string& path);
  // The first event not done whose conditions hold; it becomes the current event. Null (the
  // current event unchanged) when none is ready.
  CSpyEventBase* GetNextReadyEvent();
  // By exact EventName; null, not logged, when no event bears it.
  CSpyEventBase* GetEvent(const std::string& name) const;
  // The record is named after the owner from now on; every event is not done again; no
  // current event.
  void Reset(const std::string& ownerName);
  // Every event goes.
  void Clear();

  const std::vector<std::shared_ptr<CSpyEventBase>>& GetEvents() const { return m_Events; }
  // The events file read last ("" before any): complaints about an event's values name it.
  const std::string& GetFile() const { return m_File; }
  CSpyEventBase* GetCurrentEvent() const { return m_CurrentEvent; }

  // int32 count, each event's done byte, int32 index of the current event (-1: none).
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // Flags are restored by position; a save with more or fewer events is logged, the
  // positions both sides have are restored and the others keep their state.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;

private:
  // The log lines of AddEvents about events that wait for themselves or in a circle.
  void ReportWaitCycles(const std::string& path) const;
  // The log lines of AddEvents about names of the events from that one on that name nothing.
  void ReportUnknownNames(std::size_t firstEvent) const;

  CInvestigation* m_Investigation = nullptr;
  std::string m_File;
  std::vector<std::shared_ptr<CSpyEventBase>> m_Events;
  CSpyEventBase* m_CurrentEvent = nullptr;
  // Looked up for every waiting event's AfterEvents and BeforeEvents names each frame.
  std::unordered_map<std::string, CSpyEventBase*> m_Names;
};
