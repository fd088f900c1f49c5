#include "game/SpyGame/Rooms/Puzzles/CMotelCrimeScene.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/aGDI.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

const bool kMotelCrimeSceneRegistered = CMotelCrimeScene::RoomTypeRegistration();

constexpr const char* kStartPuzzle = "START_PUZZLE";
constexpr const char* kWindow = "F_WINDOW";
constexpr const char* kTable = "TABLE";
constexpr const char* kShoes = "TUFLI";
constexpr const char* kPhone = "PHONE";
constexpr const char* kSkate = "SKATERC";
constexpr const char* kTryAgain = "TRYAGAIN";
constexpr const char* kISpy = "DEP_ISPY";
constexpr const char* kBed = "F_BED";
constexpr const char* kClearPoint = "CLEARPOINT";
constexpr const char* kZonePrefix = "WIN";
constexpr const char* kNotCursorGroup = "NOTCURSOR";
constexpr const char* kGasImage = "par";
constexpr const char* kGasSound = "gas_hiss";
constexpr const char* kBreakSound = "window_break";
// What the break hides and what it shows.
constexpr const char* kWhole[] = {kWindow, "F_DESK_PAD", "F_RADIATOR", kTryAgain};
constexpr const char* kBroken[] = {"BROKGLASS", "ZERKALOBROKEN"};
// The things that can be carried to the window; only the table breaks it.
constexpr const char* kCarried[] = {kTable, kShoes, kPhone};

constexpr const char* kMsgRefused = "BREAKWINDOW_TUFLI";
constexpr const char* kMsgCleared = "BREAKWINDOW_CLEARED";
constexpr const char* kMsgISpy = "BREAKWINDOW_ISPY";
constexpr const char* kMsgFirstHint = "BREAKWINDOW_FIRSTHINT";
constexpr const char* kMsgSecondHint = "BREAKWINDOW_SECONDHINT";
constexpr const char* kMsgRemarkPrefix = "BREAKWINDOW_";

// The clues of the search, in the order a click checks them: the item clicked (its "_F"
// companion loses its stars), the item given, the message.
struct Clue {
  const char* item;
  const char* reward;
  const char* message;
};
constexpr Clue kClues[] = {{"IZOLENTA", "CLUE_2", "MCS_EXAM_CLUE_2"},
                           {"SHEM", "CLUE_3", "MCS_EXAM_CLUE_3"},
                           {"F_BED_CLUE", "CLUE_4", "MCS_EXAM_CLUE_4"}};
constexpr const char* kCompanionSuffix = "_F";
// The clue item that goes from the scene once examined.
constexpr const char* kHiddenOnExamine = "F_BED_CLUE";

// A time so large it could not be counted in whole seconds is held at this.
constexpr float kLongestSeconds = 1e9f;

void ShowMotelItem(CSpyItem* item, bool shown) {
  if (item)
    item->SetVisible(shown);
}

void StopMotelSound(aSound* sound) {
  if (sound)
    sound->Stop();
}

void PlayMotelSound(aSound* sound, bool loop) {
  if (sound)
    sound->Play(loop, false);
}

// The key's value in the first section of that name; null when either is missing.
const std::string* ValueInSection(const aOptionsFile& ini, const std::string& section, const char* key) {
  for (const aOptionsFile::Section& each : ini.getSections())
    if (each.name == section)
      return each.find(key);
  return nullptr;
}

float SectionFloat(const aOptionsFile& ini, const std::string& section, const char* key, float fallback,
                   DataRange::Range range) {
  const std::string* value = ValueInSection(ini, section, key);
  return value ? DataRange::FromText(*value, fallback, range, DataRange::Source(ini, section), key) : fallback;
}

bool HasSectionNamed(const aOptionsFile& ini, const std::string& name) {
  return std::any_of(ini.getSections().begin(), ini.getSections().end(),
                     [&](const aOptionsFile::Section& section) { return section.name == name; });
}

bool ReadFiniteInto(SaveReader& in, float& value) {
  value = in.readFloat();
  if (!std::isfinite(value))
    in.fail();
  return !in.failed();
}

} // namespace

bool CMotelCrimeScene::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CMotelCrimeScene>(); }

CMotelCrimeScene::CMotelCrimeScene() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false); }

bool CMotelCrimeScene::IsClueExamined(int clue) const {
  switch (clue) {
  case 2:
    return m_Clue2;
  case 3:
    return m_Clue3;
  case 4:
    return m_Clue4;
  default:
    return false;
  }
}

// ---- set-up ----

aImage* CMotelCrimeScene::GasImage() const {
  CResManager* resources = CResManager::getSingleton();
  if (!resources || !resources->GetImageManager().HasImage(kGasImage, GetName()))
    return nullptr;
  return resources->GetImageManager().GetImage(kGasImage, GetName());
}

void CMotelCrimeScene::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  m_GasSound = GetSound(kGasSound);
  m_BreakSound = GetSound(kBreakSound);
  const aOptionsFile& ini = GetRoomExtIni();
  m_TimeLimit = SectionFloat(ini, "TIMER", "Limit", kDefaultLimit, DataRange::kSeconds);

  m_Swarm = cCurveSprites();
  for (int i = 1; i <= kZoneCount; ++i) {
    const std::string name = kZonePrefix + std::to_string(i);
    const CSpyItem* zone = OwnItem(name);
    if (!zone)
      continue;
    // A zone without a section of its own takes 0 for each value: it stands still.
    const aVector2 at = zone->GetInitialPosition();
    m_Swarm.AddZone(at.x, at.y, SectionFloat(ini, name, "radius", 0.f, DataRange::kSize),
                    SectionFloat(ini, name, "pause", 0.f, DataRange::kSeconds),
                    SectionFloat(ini, name, "start", 0.f, DataRange::kSeconds),
                    SectionFloat(ini, name, "speed", 0.f, DataRange::kSpeed));
  }
  if (HasSectionNamed(ini, "AUTOFRAME")) {
    std::vector<int> frame;
    if (const std::string* value = ValueInSection(ini, "AUTOFRAME", "frame"))
      aOptionsFile::splitIntList(*value, frame, DataRange::Source(ini, "AUTOFRAME"), "frame");
    frame.resize(2, 0);
    const std::string* count = ValueInSection(ini, "AUTOFRAME", "count");
    m_Swarm.Build(frame[0], frame[1], aRect(0, 0, kGasWidth, kGasHeight), count ? std::atoi(count->c_str()) : 0,
                  GasImage());
  }
  // Without a clearing point of its own the gas leaves through the middle of its area.
  if (const CSpyItem* point = OwnItem(kClearPoint)) {
    const aVector2 at = point->GetInitialPosition();
    m_Swarm.SetClearPoint(at.x, at.y);
  } else {
    m_Swarm.SetClearPoint(kGasWidth / 2.f, kGasHeight / 2.f);
  }
  m_Swarm.SetPosition(GetPosition().x, GetPosition().y);
}

void CMotelCrimeScene::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_Phase = kGas;
  m_SwarmSaved = true;
  m_Elapsed = 0.f;
  m_Minutes = kRetryMinutes;
  m_Seconds = kRetrySeconds;
  m_Warning = false;
  m_Darkness = 0.f;
  m_ISpyStarted = false;
  m_Clue2 = m_Clue3 = m_Clue4 = false;
  m_FirstHintGiven = false;
  m_PuzzleSeen = false;
  if (CSpyItem* bed = OwnItem(kBed))
    bed->SetHighlightOnHover(false);
  OfferSolve(*this);
}

void CMotelCrimeScene::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  if (m_Phase == kGas)
    PlayMotelSound(m_GasSound, true);
  a_log("CMotelCrimeScene::Enter(). Room '%s': entered %s", GetName().c_str(),
        m_Phase == kGas ? "in the gas" : m_Phase == kClearing ? "as the gas clears" : "with the air clear");
}

void CMotelCrimeScene::Leave() {
  if (m_Phase == kGas)
    StopMotelSound(m_GasSound);
  CRoomBase::Leave();
}

void CMotelCrimeScene::SetPosition(const aVector2& point, const aRect* view) {
  CRoomBase::SetPosition(point, view);
  m_Swarm.SetPosition(GetPosition().x, GetPosition().y);
}

// ---- play ----

bool CMotelCrimeScene::IsStartShown() {
  const CSpyItem* start = GetItemManager().FindItem(kStartPuzzle);
  return start && start->IsVisible();
}

bool CMotelCrimeScene::IsInPlay() { return m_Phase != kGas || IsStartShown(); }

std::int32_t CMotelCrimeScene::Update(float dt, bool passive) {
  if (IsStartShown())
    m_PuzzleSeen = true;
  if (!passive && IsInPlay())
    UpdateGas(dt);
  return CRoomBase::Update(dt, passive);
}

void CMotelCrimeScene::UpdateGas(float dt) {
  if (m_Phase == kGas) {
    m_Elapsed += dt;
    const float remaining = m_TimeLimit - m_Elapsed;
    const auto whole = static_cast<std::int32_t>(std::clamp(remaining, -kLongestSeconds, kLongestSeconds));
    m_Seconds = whole % 60;
    m_Minutes = whole / 60;
    if (m_Elapsed > m_TimeLimit) {
      // Until "TRYAGAIN" is taken, every frame: the gas has won.
      CSpyItem* tryAgain = OwnItem(kTryAgain);
      if (tryAgain && !tryAgain->IsVisible())
        a_log("CMotelCrimeScene::Update(). Room '%s': the gas has won, the retry card shows", GetName().c_str());
      ShowMotelItem(tryAgain, true);
      StopMotelSound(m_GasSound);
      return;
    }
    if (remaining <= kWarningSeconds && !m_Warning) {
      m_Warning = true;
      a_log("CMotelCrimeScene::Update(). Room '%s': air for %g seconds more", GetName().c_str(), remaining);
    }
    if (m_Warning)
      m_Darkness += dt * kDarkeningRate;
  }
  if (m_Phase == kGas || m_Phase == kClearing) {
    if (m_Swarm.Update(dt)) {
      a_log("CMotelCrimeScene::Update(). Room '%s': the gas has cleared", GetName().c_str());
      ShowMessage(kMsgCleared);
      m_Phase = kCleared;
    }
    return;
  }
  if (!m_ISpyStarted && !IsMessageShown(*this)) {
    ShowMotelItem(OwnItem(kISpy), true);
    ShowMessage(kMsgISpy);
    a_log("CMotelCrimeScene::Update(). Room '%s': the search begins", GetName().c_str());
    m_SwarmSaved = false;
    m_ISpyStarted = true;
    m_PuzzleSeen = true;
  }
}

void CMotelCrimeScene::BreakWindow(bool byTable) {
  StopMotelSound(m_GasSound);
  PlayMotelSound(m_BreakSound, false);
  m_Swarm.StartClearing();
  // Without the table the solve takes the skate and the table away with the window.
  if (!byTable) {
    for (const char* name : {kSkate, kTable})
      ShowMotelItem(OwnItem(name), false);
  }
  // A time-out's "TRYAGAIN" goes with the window: taken later it would bring back gas that
  // could never clear.
  for (const char* name : kWhole)
    ShowMotelItem(OwnItem(name), false);
  for (const char* name : kBroken)
    ShowMotelItem(OwnItem(name), true);
  for (const char* name : {kShoes, kPhone})
    if (CSpyItem* item = OwnItem(name); item && item->IsVisible())
      item->SetDisabled(true);
  m_Phase = kClearing;
  a_log("CMotelCrimeScene::BreakWindow(). Room '%s': the window is broken %s", GetName().c_str(),
        byTable ? "by the table" : "by the solve");
  // Seen again at the next update while "START_PUZZLE" shows.
  m_PuzzleSeen = false;
  WithdrawSolve(*this);
}

void CMotelCrimeScene::ReturnHome(CSpyItem& item) {
  const aVector2 home = item.GetInitialPosition();
  item.SetPosition({home.x + GetPosition().x, home.y + GetPosition().y}, false);
  item.SetVisible(true);
  SetPickedItem(nullptr, nullptr, nullptr);
}

void CMotelCrimeScene::OnMouseClickWithItem(float dt) {
  CSpyItem* held = m_PickedItem;
  if (!IsLeftButtonPressed() || !held || !IsStartShown() || m_Phase != kGas) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  const bool carried = std::any_of(std::begin(kCarried), std::end(kCarried),
                                   [held](const char* name) { return held->IsName(name); });
  if (!carried) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  if (m_FocusedItem && m_FocusedItem->IsName(kWindow)) {
    if (held->IsName(kTable)) {
      SetPickedItem(nullptr, nullptr, nullptr);
      BreakWindow(true);
      return;
    }
    // The shoes and the phone bounce off the glass and land where they were taken from;
    // only letting go of them would leave them hidden for good.
    a_log("CMotelCrimeScene::OnMouseClickWithItem(). Room '%s': %s bounces off the window", GetName().c_str(),
          held->GetName().c_str());
    ReturnHome(*held);
    ShowMessage(kMsgRefused);
    return;
  }
  ReturnHome(*held);
}

void CMotelCrimeScene::OnMouseClick(float dt) {
  if (!m_FocusedItem || !IsLeftButtonPressed() || !IsInPlay()) {
    CRoomBase::OnMouseClick(dt);
    return;
  }
  if (m_Phase == kGas) {
    if (m_FocusedItem->GetGroup() == kNotCursorGroup) {
      ShowMessage(kMsgRemarkPrefix + m_FocusedItem->GetName());
      return;
    }
    if (m_FocusedItem->IsName(kSkate)) {
      m_FocusedItem->SetVisible(false);
      return;
    }
  } else if (m_Phase == kCleared && m_ISpyStarted) {
    ExamineClues();
  }
  CRoomBase::OnMouseClick(dt);
}

void CMotelCrimeScene::ExamineClues() {
  bool* examined[] = {&m_Clue2, &m_Clue3, &m_Clue4};
  for (std::size_t i = 0; i < std::size(kClues); ++i) {
    const Clue& clue = kClues[i];
    // The sparkling companion may lie over the clue: a click on either examines it.
    const std::string companionName = std::string(clue.item) + kCompanionSuffix;
    if (*examined[i] || !m_FocusedItem || !(m_FocusedItem->IsName(clue.item) || m_FocusedItem->IsName(companionName)))
      continue;
    if (CSpyItem* companion = OwnItem(companionName))
      companion->SetMagicStars(false);
    if (std::string_view(clue.item) == kHiddenOnExamine)
      ShowMotelItem(OwnItem(kHiddenOnExamine), false);
    if (CSpyItem* reward = OwnItem(clue.reward))
      PickItem(reward, true);
    ShowMessage(clue.message);
    *examined[i] = true;
    a_log("CMotelCrimeScene::ExamineClues(). Room '%s': %s examined, %s given", GetName().c_str(), clue.item,
          clue.reward);
  }
}

void CMotelCrimeScene::PutPickedItemToInventory() {
  if (GetState() != kPickWaits)
    return;
  CSpyItem* item = m_PickingItem;
  if (!item || !item->IsName(kTryAgain) || m_Phase != kGas) {
    CRoomBase::PutPickedItemToInventory();
    return;
  }
  // The card stays the room's: a second time-out shows it again, and a click picks it again.
  item->SetInInventory(false);
  item->SetVisible(false);
  item->SetDisabled(false);
  m_Elapsed = 0.f;
  m_State = kActive;
  m_Minutes = kRetryMinutes;
  m_Seconds = kRetrySeconds;
  m_Swarm.SetPosition(GetPosition().x, GetPosition().y);
  PlayMotelSound(m_GasSound, true);
  m_Warning = false;
  m_Darkness = 0.f;
  a_log("CMotelCrimeScene::PutPickedItemToInventory(). Room '%s': the gas runs again", GetName().c_str());
}

void CMotelCrimeScene::Solve() {
  // A solve asked for before the gas has started (its first words standing, the event that
  // starts it waiting) breaks the window all the same.
  if (m_Phase == kClearing)
    return;
  if (m_Phase == kCleared) {
    CRoomBase::Solve();
    WithdrawSolve(*this);
    return;
  }
  if (m_PickedItem) {
    // Whatever is carried goes back first; the break takes the table from its place.
    CSpyItem& held = *m_PickedItem;
    ReturnHome(held);
  }
  BreakWindow(false);
}

void CMotelCrimeScene::ShowHint() {
  if (m_Phase != kGas) {
    CRoomBase::ShowHint();
    return;
  }
  if (m_FirstHintGiven) {
    ShowMessage(kMsgSecondHint);
  } else {
    ShowMessage(kMsgFirstHint);
    m_FirstHintGiven = true;
  }
  // The remark is free: the hint the panel counted off is returned.
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->GetGamePanel().SetHintsCount(dialogs->GetGamePanel().GetHintsCount() + 1);
}

bool CMotelCrimeScene::HasHints() { return m_PuzzleSeen && CRoomBase::HasHints(); }

void CMotelCrimeScene::UpdateHintLists() {
  CRoomBase::UpdateHintLists();
  if (m_Phase != kCleared)
    return;
  const bool examined[] = {m_Clue2, m_Clue3, m_Clue4};
  std::vector<std::string>& first = m_HintLists[0];
  for (std::size_t i = 0; i < std::size(kClues); ++i)
    if (!examined[i])
      first.insert(first.begin(), kClues[i].item);
}

// ---- drawing ----

void CMotelCrimeScene::Render() {
  CRoomBase::Render();
  if (!IsActive())
    return;
  if (m_Phase != kCleared)
    m_Swarm.Render();
  if (m_Phase != kGas || !m_Warning)
    return;
  CResManager* resources = CResManager::getSingleton();
  if (!resources)
    return;
  // Held at black: darkness keeps growing while the last seconds run.
  const auto alpha = static_cast<std::uint32_t>(std::clamp(m_Darkness, 0.f, 1.f) * 255.f);
  aGDI& gdi = resources->GetGDI();
  gdi.setColor(alpha << 24);
  gdi.drawRect(GetViewRect(), true);
}

// ---- record ----

void CMotelCrimeScene::SaveOwn(SaveWriter& out) {
  out.writeInt32(m_Phase);
  out.writeBool(m_SwarmSaved);
  if (m_SwarmSaved) {
    m_Swarm.Save(out);
    out.writeFloat(m_TimeLimit);
    out.writeFloat(m_Elapsed);
    out.writeInt32(m_Minutes);
    out.writeInt32(m_Seconds);
    out.writeBool(m_Warning);
    out.writeFloat(m_Darkness);
  }
  out.writeBool(m_ISpyStarted);
  if (m_ISpyStarted) {
    out.writeByte(0);
    out.writeBool(m_Clue2);
    out.writeBool(m_Clue3);
    out.writeBool(m_Clue4);
  }
  out.writeBool(m_FirstHintGiven);
  out.writeBool(m_PuzzleSeen);
  SaveSoundState(out, m_GasSound);
  SaveSoundState(out, m_BreakSound);
}

void CMotelCrimeScene::LoadOwn(SaveReader& in) {
  const std::int32_t phase = in.readInt32();
  if (phase < kGas || phase > kCleared)
    in.fail();
  const bool swarmSaved = in.readBool();
  cCurveSprites swarm;
  float limit = m_TimeLimit, elapsed = m_Elapsed, darkness = m_Darkness;
  std::int32_t minutes = m_Minutes, seconds = m_Seconds;
  bool warning = m_Warning;
  if (swarmSaved && !in.failed()) {
    swarm.Load(in, GasImage());
    ReadFiniteInto(in, limit);
    ReadFiniteInto(in, elapsed);
    minutes = in.readInt32();
    seconds = in.readInt32();
    warning = in.readBool();
    ReadFiniteInto(in, darkness);
  }
  const bool iSpy = in.readBool();
  bool clue2 = m_Clue2, clue3 = m_Clue3, clue4 = m_Clue4;
  if (iSpy) {
    in.readByte();
    clue2 = in.readBool();
    clue3 = in.readBool();
    clue4 = in.readBool();
  }
  const bool firstHint = in.readBool();
  const bool seen = in.readBool();
  if (in.failed())
    return;
  // The sounds last: their records act on the sounds at once.
  LoadSoundState(in, m_GasSound);
  LoadSoundState(in, m_BreakSound);
  if (in.failed())
    return;
  m_Phase = phase;
  m_SwarmSaved = swarmSaved;
  if (swarmSaved) {
    m_Swarm = std::move(swarm);
    m_TimeLimit = limit;
    m_Elapsed = elapsed;
    m_Minutes = minutes;
    m_Seconds = seconds;
    m_Warning = warning;
    m_Darkness = darkness;
  }
  m_ISpyStarted = iSpy;
  m_Clue2 = clue2;
  m_Clue3 = clue3;
  m_Clue4 = clue4;
  m_FirstHintGiven = firstHint;
  m_PuzzleSeen = seen;
}

void CMotelCrimeScene::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

void CMotelCrimeScene::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  LoadOrKeep(
      payload, [this](SaveWriter& out) { SaveOwn(out); }, [this](SaveReader& in) { LoadOwn(in); });
  // Play continued in the room: the personage says its entry words again, as on coming in, so
  // that the player knows where she stands (the gas, or the search); a message restored with
  // the game keeps its place.
  if (IsActive() && !IsMessageShown(*this))
    if (const CPersonage* personage = GetPersonage())
      ShowMessage(personage->GetEnterRoomText());
}
