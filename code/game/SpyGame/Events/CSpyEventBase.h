#pragma once
// What every scripted event shares: an optional name, a done flag and nine condition keys
// with their readiness test. An event is one section of an events file; the section name is
// its class. Each class decides per condition key whether it is unused (read, warned about,
// never tested), optional or required (a missing one is logged), and adds keys of its own,
// whose values are read under the key's name. Events do not act: the investigation executes
// a ready event by its class name, reading its values.
//
// Condition entries (WinItemsList, VisibilityItems) hold no spaces or commas:
//   room:item      the item's win condition happened / the item is visible
//   !room:item     the opposite
//   @who:room:item (WinItemsList only) the personage examined the item, or, for an item it
//                  uses by clicking, changed its state; the item TASK or ISPY stands for
//                  the personage's room task or hidden-object task of the room being done.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Events/SpyEventKeys.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CInvestigation;
class CSpyEventsManager;
class aOptionsFile;

// How an event class treats one condition key.
enum EventKeyPolicy : std::int32_t {
  kKeyUnused = 0,   // still read; a present key is warned about and its condition skipped
  kKeyOptional = 1, // read when present
  kKeyRequired = 2, // a missing key is logged and the default used
};

namespace SpyEvents {

enum class KeyType : std::int32_t { kInt, kBool, kText, kList };

// One key of an event class: its name in the file, how it is read, and its value when the
// section does not give it (a number for ints and flags).
struct KeySpec {
  EventKey key;
  KeyType type;
  EventKeyPolicy policy;
  const char* defaultValue;
};

} // namespace SpyEvents

class CSpyEventBase : public SaveLoadEntity {
public:
  // The nine condition keys, in reading and policy order.
  enum ConditionKey : std::size_t {
    kLocation,
    kNotInCloseUp,
    kAfterEvents,
    kBeforeEvents,
    kWinItemsList,
    kWaitCloseMessage,
    kItemInInventory,
    kVisibilityItems,
    kPersonage,
    kConditionKeyCount,
  };
  static constexpr std::array<const char*, kConditionKeyCount> kConditionKeyNames = {
      "Location",       "NotInCloseUp",    "AfterEvents",     "BeforeEvents", "WinItemsList",
      "WaitCloseMessage", "ItemInInventory", "VisibilityItems", "Personage"};
  // The items a personage's WinItemsList entry names in place of an item of the room: its room
  // task, its hidden-object task.
  static constexpr const char* kRoomTaskItem = "TASK";
  static constexpr const char* kRoomISpyTaskItem = "ISPY";

  // A class key's value: number (ints and flags), text, or list.
  struct Value {
    std::int32_t number = 0;
    std::string text;
    std::vector<std::string> list;
  };

  CSpyEventBase();
  ~CSpyEventBase() override;

  static std::string GetClassStaticName() { return "EventBase"; }
  static CSpyEventBase* Create() { return new CSpyEventBase(); }

  // The done flag, one byte.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  virtual std::string GetClassName() const { return GetClassStaticName(); }
  // Keeps both; a class's override calls it first, then sets its policies.
  virtual void Init(CInvestigation* investigation, CSpyEventsManager* manager);
  // The ini's current section is the event's. Nothing before Init. The condition keys
  // under their policies, then the class's own keys in table order.
  virtual void ReadFromIniFile(const aOptionsFile& ini);
  // Not done is not tested here: the manager skips done events before asking.
  virtual bool IsReady();
  virtual void SetDone() { m_Done = 1; }
  virtual bool IsDone() const { return m_Done != 0; }
  virtual std::string GetName() const { return m_EventName; }
  virtual void Reset() { m_Done = 0; }

  // A key of the section under a policy: present, an unused key is warned about; absent, a
  // required key is logged and the default taken (as it is for a value that is no integer,
  // logged). Lists are emptied first.
  std::int32_t ReadInt(const aOptionsFile& ini, const std::string& key, EventKeyPolicy policy,
                       std::int32_t defaultValue) const;
  std::string ReadString(const aOptionsFile& ini, const std::string& key, EventKeyPolicy policy,
                         const std::string& defaultValue) const;
  void ReadList(const aOptionsFile& ini, const std::string& key, EventKeyPolicy policy,
                std::vector<std::string>& list) const;
  // Logs an unused key that is present or a required key that is missing.
  void ReportKey(const std::string& key, EventKeyPolicy policy) const;

  // Every entry holds. An entry naming an item the case does not have (its room or the item
  // itself was not made) never holds, whatever its negation, so that an event waiting on an
  // item that is not there never fires; the first such entry is logged with the event's
  // place. A personage entry whose personage does not exist is an item entry.
  bool CheckWinItems(const std::vector<std::string>& entries) const;
  // Every entry's item is shown (or, with '!', hidden). An entry naming no item disables
  // the event (done) with one log line, and one naming the event's place.
  bool CheckVisibilityItems(const std::vector<std::string>& entries);

  // Where the event was read: its file, its class and its section's number in the file. The
  // events manager sets it; an event made elsewhere is named by its class.
  void SetSource(const std::string& source) { m_Source = source; }
  std::string GetSource() const;

  // ---- the values, for the investigation ----
  // A class key's value; a key the class does not have gives 0 / empty, and is logged with
  // the event's place.
  std::int32_t GetInt(SpyEvents::EventKey key) const;
  bool GetBool(SpyEvents::EventKey key) const { return GetInt(key) != 0; }
  const std::string& GetString(SpyEvents::EventKey key) const;
  const std::vector<std::string>& GetList(SpyEvents::EventKey key) const;
  bool HasClassKey(SpyEvents::EventKey key) const;

  const std::string& GetLocation() const { return m_Location; }
  bool IsNotInCloseUp() const { return m_NotInCloseUp; }
  const std::vector<std::string>& GetAfterEvents() const { return m_AfterEvents; }
  const std::vector<std::string>& GetBeforeEvents() const { return m_BeforeEvents; }
  const std::vector<std::string>& GetWinItemsList() const { return m_WinItemsList; }
  bool IsWaitCloseMessage() const { return m_WaitCloseMessage; }
  const std::string& GetItemInInventory() const { return m_ItemInInventory; }
  const std::vector<std::string>& GetVisibilityItems() const { return m_VisibilityItems; }
  const std::string& GetPersonage() const { return m_Personage; }
  EventKeyPolicy GetPolicy(ConditionKey key) const { return m_Policies[key]; }
  CInvestigation* GetInvestigation() const { return m_Investigation; }
  CSpyEventsManager* GetEventsManager() const { return m_EventsManager; }

protected:
  void SetPolicy(ConditionKey key, EventKeyPolicy policy) { m_Policies[key] = policy; }
  // The class's own keys in reading order; the base has none.
  virtual std::span<const SpyEvents::KeySpec> GetClassKeys() const { return {}; }

private:
  // Whether the section has the key, after reporting it under the policy.
  bool IsKeyPresent(const aOptionsFile& ini, const std::string& key, EventKeyPolicy policy) const;
  // The class key's value; null, logged as the reader's, for a key the class does not have.
  const Value* FindValue(SpyEvents::EventKey key, const char* reader) const;
  // Whether the condition's policy lets it be tested and it is set.
  bool Tests(ConditionKey key, bool isSet) const { return m_Policies[key] != kKeyUnused && isSet; }
  // The named events of the manager that are (done) or are not (!done) done.
  bool AnyNamedEventDone(const std::vector<std::string>& names, bool done) const;

  std::string m_EventName;
  std::uint8_t m_Done = 0;
  std::string m_Location;
  bool m_NotInCloseUp = false;
  std::vector<std::string> m_AfterEvents;
  std::vector<std::string> m_BeforeEvents;
  std::vector<std::string> m_WinItemsList;
  bool m_WaitCloseMessage = false;
  std::string m_ItemInInventory;
  std::vector<std::string> m_VisibilityItems;
  std::string m_Personage;
  std::array<EventKeyPolicy, kConditionKeyCount> m_Policies;
  CInvestigation* m_Investigation = nullptr;
  CSpyEventsManager* m_EventsManager = nullptr;
  // One per class key, in table order.
  std::vector<Value> m_Values;
  std::string m_Source;
  // An entry naming an item the case lacks is logged once for the event's lifetime.
  mutable bool m_MissingWinItemLogged = false;
};
