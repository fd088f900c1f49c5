/*
 * Steps a liquid through pipes and decides when it has won, stalled or must start again. Update
 * turns the frame's time into whole steps of m_Storage, tests the end point after each and then
 * looks for a stall; a win, a message or a passive room ends the update before that. AfterLoadInit
 * builds the storage and InitFlow, called by Reset, the valves, so play needs them in that order.
 * The storage is handed a pointer to the valves, so SetLocks must follow whenever they are
 * replaced. Solving uses the same stepping with another speed, opened valves and reseeding.
 */
#include "game/SpyGame/Rooms/Puzzles/CPipeFlow.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

#include <cmath>
#include <cstdlib>

namespace {

const bool kPipeFlowRegistered = CPipeFlow::RoomTypeRegistration();

constexpr const char* kPipeFlowSettingsSection = "PuzzleData";
constexpr const char* kStart = "N_START";
constexpr const char* kEnd = "N_END";
constexpr const char* kResetRed = "#N_RESET_BUTTON_RED";
constexpr const char* kResetYellow = "#N_RESET_BUTTON_YELLOW";
constexpr const char* kSlushAnim = "SLUSH_ANIM";
constexpr const char* kPipeFlowMarker = "WINPUZZLE";
constexpr const char* kDidntWork = "DidntWork";
constexpr const char* kPipeFlowHint = "Hint";
constexpr const char* kMoveSound = "pipe_liquid_move";
constexpr const char* kTurnSound = "pipe_valve_turn";
constexpr const char* kDoneSound = "pipe_done";
constexpr const char* kBrokenSound = "pipe_corrupted";

} // namespace

// Not part of the saved record. One moving update, or a restart, in whichever room of this class
// is updated sets it back to 0.
std::uint8_t CPipeFlow::s_StuckCounter = 0;

bool CPipeFlow::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CPipeFlow>(); }

CPipeFlow::~CPipeFlow() {
  m_Locks.reset();
  m_Storage.reset();
}

void CPipeFlow::PlayOnce(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

void CPipeFlow::StopIfPlaying(aSound* sound) {
  if (sound && sound->IsPlaying())
    sound->Stop();
}

// ---- set-up ----

void CPipeFlow::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  // Worked out before the base call, which can change the state it depends on.
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  aOptionsFile settings = GetRoomIni();
  m_SolvingFlowSpeed = ReadFlowSpeed(settings, "FlowSpeedSolving", 0.f);
  ReadUnlockToSolve(GetRoomIni());
  m_MoveSound = GetSound(kMoveSound);
  m_TurnSound = GetSound(kTurnSound);
  m_DoneSound = GetSound(kDoneSound);
  m_BrokenSound = GetSound(kBrokenSound);
  // The valves are dropped before the storage they were handed to is replaced. New ones come with
  // the next InitFlow.
  m_Locks.reset();
  m_Storage = std::make_unique<CPipeFlowItemStorage>(*this);
}

float CPipeFlow::ReadFlowSpeed(const aOptionsFile& settings, const char* key, float withoutSection) const {
  // Selecting a section changes the options object, so the work is done on a copy and the caller's
  // stays as it was.
  aOptionsFile options = settings;
  // A speed the frame cannot step through (or no number at all) would freeze the game or
  // overflow the step count: it is held to what the room can run, with a line naming the file
  // and section.
  const float speed = options.selectSection(kPipeFlowSettingsSection) ? options.getFloatIn(key, 0.f, 0.f, kMaxFlowSpeed)
                                                                      : withoutSection;
  if (speed == 0.f)
    a_log("%s: %s is 0", GetName().c_str(), key);
  return speed;
}

void CPipeFlow::ReadUnlockToSolve(const aOptionsFile& settings) {
  aOptionsFile options = settings;
  if (!options.selectSection(kPipeFlowSettingsSection) || !options.hasKey("UnlockToSolve"))
    return;
  const std::string words = options.getValue("UnlockToSolve");
  // Splits at spaces and tabs: "1_up  3_left" gives "1_up" and "3_left". After the last word end
  // is npos; substr then stops at the end of the text and the next search gives npos, which ends
  // the loop.
  for (std::size_t at = words.find_first_not_of(" \t"); at != std::string::npos;) {
    const std::size_t end = words.find_first_of(" \t", at);
    m_UnlockToSolve.push_back(words.substr(at, end - at));
    at = words.find_first_not_of(" \t", end);
  }
}

void CPipeFlow::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // The speed in force is passed as the fallback, so a room without the settings section keeps it.
  m_FlowSpeed = ReadFlowSpeed(GetRoomIni(), "FlowSpeed", m_FlowSpeed);
  m_Won = m_Solving = false;
  m_RestartPending = false;
  m_Accumulator = 0.f;
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  InitFlow(false);
}

void CPipeFlow::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  // The investigation shows the panel for a room after entering it, from the room's flags:
  // hiding the widget alone would be undone as soon as the room is shown.
  GetPropertys()->Set(CRoomPropertys::kBackAllowed, false);
  ShowPanelWidget("BackBtnPanel", false);
}

void CPipeFlow::InitFlow(bool keepValves) {
  CSpyItem* start = OwnItem(kStart);
  if (!m_Storage || !start)
    return;
  // The liquid goes back first. Without an end item the function stops after this, with the old
  // valves and end point still in place.
  m_Storage->ResetFlow(GetRoomLocalPos(*this, *start));
  CSpyItem* end = OwnItem(kEnd);
  if (!end)
    return;
  m_EndPoint = GetRoomLocalPos(*this, *end);
  if (m_Locks && keepValves) {
    m_Locks->ShowAllStates();
    if (CPipeFlowLock* first = m_Locks->FindByNumber(1))
      first->CloseOnly(CPipeFlowLock::kUp);
  } else {
    // The old set is released before the new one is built, so two sets never exist together. Until
    // SetLocks runs below, the storage still has the old address and must not be stepped.
    m_Locks.reset();
    m_Locks = std::make_unique<CLockPairs>(*this, GetRoomIni());
  }
  m_Storage->SetLocks(m_Locks.get());
}

// ---- play ----

void CPipeFlow::StartSolveFlow() {
  m_FlowSpeed = m_SolvingFlowSpeed;
  m_Solving = true;
  WithdrawSolve(*this);
  bool seeded = false;
  for (const std::string& word : m_UnlockToSolve) {
    const std::size_t underscore = word.find('_');
    // A word without an underscore ends the whole list, unlike a bad direction, which is just
    // skipped: "2_up x 3_left" turns valve 2 alone.
    if (underscore == std::string::npos)
      break;
    const auto number = static_cast<std::int32_t>(std::strtoul(word.substr(0, underscore).c_str(), nullptr, 10));
    CPipeFlowLock::Direction direction = CPipeFlowLock::kUp;
    CPipeFlowLock* lock = m_Locks ? m_Locks->FindByNumber(number) : nullptr;
    // A word whose direction is none of the four turns nothing.
    if (!lock || !CPipeFlowLock::ParseDirection(word.substr(underscore + 1), direction))
      continue;
    lock->OpenOnly(direction);
    // Seeding stops at the first entry that takes the liquid, but the loop goes on, as the
    // remaining valves still have to be opened.
    if (!seeded && m_Storage)
      seeded = m_Storage->SeedInRect(lock->GetEntryRect(direction));
  }
}

void CPipeFlow::OnFlowArrived() {
  // Set first of all: it ends the step loop in AdvanceFlow and sends later updates down the win
  // branch.
  m_Won = true;
  WithdrawSolve(*this);
  StopIfPlaying(m_MoveSound);
  PlayOnce(m_DoneSound);
  if (CSpyItem* slush = OwnItem(kSlushAnim)) {
    slush->SetVisible(true);
    slush->PlayAnim(false);
  }
  m_WinDelay = kWinDelaySeconds;
}

void CPipeFlow::UpdateResetButtonHover() {
  CSpyItem* red = OwnItem(kResetRed);
  if (!red)
    return;
  int x = 0, y = 0;
  GetMousePosition(x, y);
  const aVector2 position = red->GetPosition();
  const aRect rect(static_cast<int>(position.x), static_cast<int>(position.y), red->GetWidth(), red->GetHeight());
  // Worked out from the rectangle on each call, not from the current visibility, so the button
  // comes back once the mouse leaves it. While solving it stays shown.
  red->SetVisible(!(rect.contains(x, y) && !m_Solving));
}

void CPipeFlow::AdvanceFlow(float dt) {
  // The fraction left over is carried to the next frame: speed 100 and a frame of 0.025 s give
  // 2.5, so two steps run and 0.5 stays. A total of exactly 1 waits for the next frame.
  m_Accumulator = m_FlowSpeed * dt + m_Accumulator;
  if (!(m_Accumulator > 1.f) || !m_Storage)
    return;
  const auto steps = static_cast<std::int32_t>(m_Accumulator);
  m_Accumulator -= static_cast<float>(steps);
  for (std::int32_t step = 0; step < steps && !m_Won; ++step) {
    if (m_Storage->Step()) {
      if (m_MoveSound && !m_MoveSound->IsPlaying())
        m_MoveSound->Play(false, false);
    } else {
      StopIfPlaying(m_MoveSound);
    }
    // Tested after every single step, not once a frame, so the liquid cannot run on past the end
    // point within a frame of many steps.
    if (m_Storage->IsPointFilled(m_EndPoint))
      OnFlowArrived();
  }
}

void CPipeFlow::CheckStuck() {
  if (!m_Storage || !m_Storage->IsFlowStuck()) {
    s_StuckCounter = 0;
    return;
  }
  // A solving run never gives up: each stuck update seeds the liquid again, and neither the count
  // nor the message is touched.
  if (m_Solving) {
    m_Storage->SeedRandom();
    return;
  }
  // The test is for equality, so the message and the sound come once, on the fifth stuck update in
  // a row. Four stuck updates and a moving one start the count from 0.
  if (++s_StuckCounter == kStuckUpdates) {
    m_RestartPending = true;
    ShowMessage(kDidntWork);
    PlayOnce(m_BrokenSound);
  }
}

std::int32_t CPipeFlow::Update(float dt, bool passive) {
  const CSpyGameDialogs* dialogs = GetDialogs();
  const bool message = IsMessageShown(*this);
  if (passive || message || (dialogs && dialogs->GetDialogYesNo().IsShown()))
    StopIfPlaying(m_MoveSound);
  if (m_Won) {
    if (!message) {
      // With 1.5 s to wait and frames of 0.5 s, the marker shows on the third update without a
      // message.
      m_WinDelay -= dt;
      if (m_WinDelay <= 0.f)
        if (CSpyItem* marker = OwnItem(kPipeFlowMarker))
          marker->SetVisible(true);
    }
    return CRoomBase::Update(dt, passive);
  }
  if (passive || message)
    return CRoomBase::Update(dt, passive);
  UpdateResetButtonHover();
  // Reached only when no message is up, so the restart waits until the player has closed the
  // "DidntWork" text. This update does not step the liquid.
  if (m_RestartPending) {
    InitFlow(true);
    m_RestartPending = false;
    // The count starts again with the new run: a count left above the message's five would
    // never say "DidntWork" again.
    s_StuckCounter = 0;
    return CRoomBase::Update(dt, passive);
  }
  AdvanceFlow(dt);
  CheckStuck();
  return CRoomBase::Update(dt, passive);
}

void CPipeFlow::Solve() {
  // A second call while solving must not open the valves and seed the liquid again; it goes to the
  // base alone.
  if (!m_Solving)
    StartSolveFlow();
  CRoomBase::Solve();
}

void CPipeFlow::ShowHint() {
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  ShowRoomHint(*this, GetRoomText(kPipeFlowHint, GetName()));
}

bool CPipeFlow::HasHints() {
  // The base's answer is not used: the two flags alone decide.
  CRoomBase::HasHints();
  return !m_Won && !m_Solving;
}

bool CPipeFlow::ClickAtFocusedItem() {
  if (m_FocusedItem && !m_Won && !m_Solving) {
    if (m_FocusedItem->IsName(kResetYellow)) {
      InitFlow(false);
    } else if (CPipeFlowLock* lock = m_Locks ? m_Locks->FindByStateItem(m_FocusedItem) : nullptr) {
      // The sound is stopped before it is played, so quick turns of a valve each start it from the
      // beginning. A valve the liquid has reached stays silent and unturned.
      if (m_Storage && !m_Storage->IsLockReached(*lock)) {
        StopIfPlaying(m_TurnSound);
        PlayOnce(m_TurnSound);
        lock->Toggle();
      }
    }
  }
  return CRoomBase::ClickAtFocusedItem();
}

// ---- records ----

namespace {

// Writes both the saved game and the snapshot LoadSelf falls back on, so its order must match the
// reads there. A missing storage or valve set writes nothing, and the reader skips the same parts.
void SaveOwn(SaveWriter& out, bool solving, bool won, float speed, const CPipeFlowItemStorage* storage,
             const CLockPairs* locks) {
  out.writeBool(solving);
  out.writeBool(won);
  out.writeFloat(speed);
  if (storage)
    storage->SaveSelf(out);
  if (locks)
    locks->SaveSelf(out);
}

} // namespace

void CPipeFlow::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload, m_Solving, m_Won, m_FlowSpeed, m_Storage.get(), m_Locks.get());
}

void CPipeFlow::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // The pictures and valves change as the record is read: a damaged one is undone.
  LoadOrKeep(
      payload,
      [this](SaveWriter& out) { SaveOwn(out, m_Solving, m_Won, m_FlowSpeed, m_Storage.get(), m_Locks.get()); },
      [this](SaveReader& in) {
        const bool solving = in.readBool();
        const bool won = in.readBool();
        const float speed = in.readFloat();
        // isfinite comes first because a NaN would pass both range comparisons. The speed is
        // checked before the storage and the valves are touched.
        if (!std::isfinite(speed) || speed < 0.f || speed > kMaxFlowSpeed)
          in.fail();
        if (in.failed())
          return;
        if (m_Storage)
          m_Storage->LoadSelf(in);
        if (m_Locks && !in.failed())
          m_Locks->LoadSelf(in);
        if (in.failed())
          return;
        // The room's own fields are set last, once the storage and the valves have read their
        // parts without failing.
        m_Solving = solving;
        m_Won = won;
        m_FlowSpeed = speed;
        m_RestartPending = false;
        m_Accumulator = 0.f;
        // The delay is not in the record, so a game saved after the win shows its marker on the
        // first update without a message.
        m_WinDelay = 0.f;
      });
  // Done whether the record was good or was undone, so the storage ends up with the room's current
  // valves either way.
  if (m_Storage)
    m_Storage->SetLocks(m_Locks.get());
}
