/*
 * Runs the monitor as a chain of steps whose state lives mostly in which items are visible.
 * AfterLoadInit fetches the items and settings, and StartProcessing shows the monitor, which is
 * what lets StepProgress count. Update drives the rest: StepProgress counts until the results
 * button appears, PressButton leads from results to continue to the marker, and a visible marker
 * stops both. The dot count and its timer follow the base's data in the save record.
 */
#include "game/SpyGame/Rooms/Puzzles/cCrimeLabMain.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"

namespace {

const bool kCrimeLabMainRegistered = cCrimeLabMain::RoomTypeRegistration();

constexpr const char* kMonitor = "MONITOR";
constexpr const char* kResultsIn = "LAB_RESULTS_IN";
constexpr const char* kContinueOn = "CONTINUE_ON";
constexpr const char* kSubstanceFound = "SUBSTANCE_FOUND";
constexpr const char* kCrimeLabMarker = "WINPUZZLE";
constexpr const char* kProgressSection = "Progress";

} // namespace

bool cCrimeLabMain::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<cCrimeLabMain>(); }

void cCrimeLabMain::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Readiness is judged before the base call, so nothing the base does to the room's state can
  // change the answer.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  // The logging lookup: a monitor room without one of these is broken data worth a line.
  for (auto [field, name] : {std::pair{&m_Monitor, kMonitor}, std::pair{&m_ResultsIn, kResultsIn},
                             std::pair{&m_ContinueOn, kContinueOn}, std::pair{&m_Marker, kCrimeLabMarker}}) {
    *field = OwnItem(name);
    if (!*field)
      LogRoomError("cCrimeLabMain::AfterLoadInit", std::string("the monitor cannot run without the item ") + name);
  }
  m_TargetTime = kDefaultTargetTime;
  m_TargetCount = kDefaultTargetCount;
  m_WinMonitor = nullptr;
  m_WinItem = nullptr;
  m_WinText.clear();
  aOptionsFile settings = GetRoomExtIni();
  if (settings.selectSection(kProgressSection)) {
    m_TargetTime = DataRange::Read(settings, "targetTime", kDefaultTargetTime, DataRange::kSeconds);
    m_TargetCount = settings.getInt("targetCount", kDefaultTargetCount);
    const std::string winMonitor = settings.getValue("winMonitor");
    m_WinText = settings.getValue("winText");
    const std::string winItem = settings.getValue("winItem");
    m_WinMonitor = winMonitor.empty() ? nullptr : GetItem(winMonitor);
    m_WinItem = winItem.empty() ? nullptr : OwnItem(winItem);
  }
}

void cCrimeLabMain::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_DotTimer = 0.f;
  m_Dots = 0;
}

void cCrimeLabMain::StartProcessing() {
  if (!m_Monitor)
    return;
  m_Monitor->SetVisible(true);
  m_Monitor->SetText(GetRoomText("PROCESSING", GetName()));
}

std::int32_t cCrimeLabMain::Update(float dt, bool passive) {
  // IsComplete must stand before the marker test, because it proves that m_Marker is not null.
  // StepProgress runs ahead of the button test, so a results button lit in this update can already
  // take this update's press.
  if (!passive && IsComplete() && !m_Marker->IsVisible()) {
    StepProgress(dt);
    if (!GetPickedItem() && IsLeftButtonPressed())
      PressButton(GetItemUnderCursor());
  }
  return CRoomBase::Update(dt, passive);
}

void cCrimeLabMain::StepProgress(float dt) {
  // The dot test keeps the count from starting again once the results button has been pressed and
  // hidden.
  if (!m_Monitor->IsVisible() || m_ResultsIn->IsVisible() || m_Dots > m_TargetCount)
    return;
  m_DotTimer += dt;
  if (m_DotTimer <= m_TargetTime)
    return;
  // With the defaults of 0.5 seconds and one dot, the first step past 0.5 makes m_Dots 1 and adds
  // the dot; the second makes it 2, above the target, and completes the text. One call adds at
  // most one dot, however large dt is.
  ++m_Dots;
  if (m_Dots > m_TargetCount) {
    m_ResultsIn->SetVisible(true);
    m_Monitor->SetText(GetRoomText("COMPLETE", GetName()));
  } else {
    m_Monitor->SetText(m_Monitor->GetText() + u".");
    m_DotTimer = 0.f;
  }
}

void cCrimeLabMain::PressButton(const CSpyItem* pressed) {
  if (!pressed)
    return;
  if (pressed == m_ResultsIn) {
    // Cleared before the finding is written, so a winMonitor setting that names this same item
    // still ends up showing the finding.
    m_Monitor->SetText(std::u16string());
    if (m_WinMonitor) {
      m_WinMonitor->SetVisible(true);
      m_WinMonitor->SetText(GetRoomText(m_WinText, GetName()));
    }
    if (CSpyItem* found = OwnItem(kSubstanceFound))
      found->SetVisible(true);
    m_ResultsIn->SetVisible(false);
    m_ContinueOn->SetVisible(true);
  } else if (pressed == m_ContinueOn) {
    if (m_WinItem)
      m_WinItem->SetVisible(true);
    m_Marker->SetVisible(true);
  }
}

void cCrimeLabMain::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeFloat(m_DotTimer);
  payload.writeInt32(m_Dots);
}

void cCrimeLabMain::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // Both values go to locals first, so a record cut between them leaves the old timer and count as
  // a pair.
  const float dotTimer = payload.readFloat();
  const std::int32_t dots = payload.readInt32();
  if (payload.failed())
    return;
  m_DotTimer = dotTimer;
  m_Dots = dots;
}
