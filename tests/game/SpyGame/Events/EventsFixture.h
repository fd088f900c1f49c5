#pragma once
// An investigation named "Case" over the in-game dialogs' fixture GUI, bound to a dialogs
// holder with a created message dialog, a rooms manager and personages whose records the
// test writes. Its files lie in "data:Investigations/Case/"; Build and Start run when the
// test has written them. The investigation records every event it executes, with whether
// the event was already done then.
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Dialogs/GameDialogFixture.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test {

// A personage whose records are what the test puts in these sets and maps (by item text,
// room:item).
class ScriptedPersonage : public CPersonage {
public:
  using CPersonage::CPersonage;
  bool IsRoomTaskDone(const std::string& room) const override { return doneTasks.count(room) != 0; }
  bool IsRoomISpyTaskDone(const std::string& room) const override { return doneISpyTasks.count(room) != 0; }
  bool IsItemUseToOneself(const ItemPath& path) const override { return usedByClicking.count(path.ToString()) != 0; }
  std::int32_t GetItemState(const ItemPath& path) const override { return valueOf(states, path); }
  std::int32_t GetItemExamineCount(const ItemPath& path) const override { return valueOf(examineCounts, path); }

  std::set<std::string> doneTasks;
  std::set<std::string> doneISpyTasks;
  std::set<std::string> usedByClicking;
  std::map<std::string, std::int32_t> states;
  std::map<std::string, std::int32_t> examineCounts;

private:
  static std::int32_t valueOf(const std::map<std::string, std::int32_t>& values, const ItemPath& path) {
    const auto found = values.find(path.ToString());
    return found == values.end() ? 0 : found->second;
  }
};

class ScriptedPersonages : public CPersonagesManager {
public:
  ScriptedPersonage& personage(const std::string& name) { return static_cast<ScriptedPersonage&>(*FindPersonage(name)); }

protected:
  std::shared_ptr<CPersonage> NewPersonage(const std::string& name) override {
    return std::make_shared<ScriptedPersonage>(name);
  }
};

class RecordingInvestigation : public CInvestigation {
public:
  struct Execution {
    std::string className;
    std::string name;
    std::string owner;
    bool doneBefore;
  };
  bool ExecuteEvent(CSpyEventBase* event, const std::string& ownerName) override {
    executed.push_back({event->GetClassName(), event->GetName(), ownerName, event->IsDone()});
    return CInvestigation::ExecuteEvent(event, ownerName);
  }
  const std::vector<CRoomBase*>& GetRoomHistory() const override { return history; }

  std::vector<Execution> executed;
  // Stands for the rooms the player came from into a close-up.
  std::vector<CRoomBase*> history;
};

class EventsFixture : public GameDialogFixture {
protected:
  static constexpr const char* kFolder = "Investigations/Case/";

  void SetUp() override {
    GameDialogFixture::SetUp();
    dialogs->GetDialogMessage().Create();
    roomsOwner->SetManagers(personages.get(), dialogs.get());
    investigation->Create(dialogs.get(), roomsOwner.get(), personages.get());
    dir.write(std::string(kFolder) + "_investigation.ini",
              "[Main]\nStartRoom=Office\n[Personages]\nPersonagesList=Maren,Kell\nStartPersonages=Maren\n");
    log.clear(); // the fixture has no sounds for the message dialog
  }
  void TearDown() override {
    // The rooms and the events go before the resource manager, as in the game.
    managers.clear();
    investigation.reset();
    roomsOwner.reset();
    personages.reset();
    dialogs.reset();
    GameDialogFixture::TearDown();
  }
  // The investigation's own events file.
  void writeEvents(const std::string& text) { dir.write(std::string(kFolder) + "_events.ini", text); }
  // An events file elsewhere in the fixture folder; its path.
  std::string writeFile(const std::string& name, const std::string& text) {
    dir.write(name, text);
    return "data:" + name;
  }
  void loadResources() {
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
  }
  // Load, Build and Start of the investigation over the files written so far.
  void start() {
    investigation->Load("data:Investigations/", "Case");
    loadResources();
    investigation->Build();
    investigation->Start(false);
  }
  // The events of a file in a manager of the investigation, as the investigation and its
  // rooms make them.
  CSpyEventsManager& eventsOf(const std::string& text) {
    managers.push_back(std::make_unique<CSpyEventsManager>());
    managers.back()->SetInvestigation(investigation.get());
    managers.back()->AddEvents(writeFile("events" + std::to_string(managers.size()) + ".ini", text));
    return *managers.back();
  }
  void showMessage() { dialogs->GetDialogMessage().ShowMessage("any", ""); }
  // The message risen to its place, then closed.
  void closeMessage() {
    dialogs->GetDialogMessage().Update(1.f);
    dialogs->GetDialogMessage().Hide();
  }

  std::unique_ptr<CSpyGameDialogs> dialogs = std::make_unique<CSpyGameDialogs>();
  std::unique_ptr<ScriptedPersonages> personages = std::make_unique<ScriptedPersonages>();
  std::unique_ptr<CRoomsManager> roomsOwner = std::make_unique<CRoomsManager>();
  std::unique_ptr<RecordingInvestigation> investigation = std::make_unique<RecordingInvestigation>();
  std::vector<std::unique_ptr<CSpyEventsManager>> managers;
};

} // namespace test
