/*
 * Runs a chase through a dark cellar: the player walks a heroine over a cell map to an alarm, past
 * rats, bursts of steam and a prowler who comes when she stands idle. AfterLoadInit gathers
 * settings, items, vents and curves; if a requirement is missing, m_ChaseBuilt stays false and
 * frames, clicks and drawing fall back on the base room. Reset starts a run and Update advances
 * it. A hit leads to Capture, then to a note whose pick in PutPickedItemToInventory restarts the
 * run. Reaching the alarm leads through ReachAlarm and Win to StepWinningSequence, whose two
 * timers also steer RenderItems.
 */
#include "game/SpyGame/Rooms/Puzzles/CBasementMaze.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/aParticleSystem.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "kernel/a_types.h"
#include "platform/Clock.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Initialising this constant registers the room type with the factory during static
// initialisation, before any room is asked for by type.
const bool kBasementMazeRegistered = CBasementMaze::RoomTypeRegistration();

constexpr int kMazeRandMax = 32767;

// The arrow keys (DirectInput codes) and the cell step each gives.
struct ArrowKey {
  int scanCode;
  int dx;
  int dy;
};
constexpr ArrowKey kArrowKeys[] = {{0xC8, 0, -1}, {0xCB, -1, 0}, {0xCD, 1, 0}, {0xD0, 0, 1}};

// The order a blocked clicked cell's neighbours are tried in.
constexpr int kNeighbours[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

// The killer pictures, by the straight direction the heroine faces (up, right, down, left).
constexpr const char* kKillerNames[4] = {"#H_ANI10I", "#H_ANI11I", "#H_ANI12I", "#H_ANI13I"};

// Sounds the room looks up by name.
constexpr const char* kWarningSoundName = "basement_warning";
constexpr const char* kSteamSoundName = "basement_steam";
constexpr const char* kCaughtSoundName = "basement_pers_caught";
constexpr const char* kDoorSoundName = "basement_door_close";
constexpr const char* kAlarmSoundName = "basement_alarm";
constexpr const char* kRetrySoundName = "basement_retry_message";

// Names this class writes in its log lines, as its source is known there.
constexpr const char* kLogName = "DormHallway";

bool IsPressedOrHeld(int scanCode) {
  const int state = GetKeyState(scanCode);
  return state == A_KEY_PRESSED || state == A_KEY_HELD;
}

// The straight direction (0 up, 1 right, 2 down, 3 left) an animation index faces; a
// diagonal counts as the straight direction it starts with.
int FacingOf(std::int32_t animation) {
  // No animation, or an index out of range, counts as facing up, so the result can index the four
  // killer pictures directly.
  if (animation < 0 || animation >= CBasementWalker::kNoAnimation)
    return 0;
  // Indices 0 to 7 repeat the four directions twice and the diagonals begin at 8: 5 gives 1
  // (right), and 10 gives (10 - 8) % 4 = 2 (down).
  return animation < 8 ? animation % 4 : (animation - 8) % 4;
}

void StopIfPlaying(aSound* sound) {
  if (sound && sound->IsPlaying())
    sound->Stop();
}

} // namespace

bool CBasementMaze::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CBasementMaze>(); }

CBasementMaze::~CBasementMaze() {
  // The vents and the heroine were built with a reference to this room, so they go first, while
  // its other members still exist.
  m_Vents.clear();
  m_Heroine.reset();
}

// ---- loading and resetting ----

void CBasementMaze::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is tested before the base class's call below, so the decision rests on the state in
  // which the room arrived.
  CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  aOptionsFile ini = GetRoomIni();
  const bool hasUnits = ini.selectSection("Units");
  ReadSettings(hasUnits);
  FindNamedItems();
  // This flag gates the chase in the other methods. Several of them use required items and sounds
  // without a null check, relying on it.
  m_ChaseBuilt = hasUnits && CheckRequirements();
  if (!m_ChaseBuilt)
    return;
  // Comes after CheckRequirements, which makes sure that the rat item to be cloned exists.
  BuildRatItems();
  m_SteamRight = resources->FindParticle("#h_par_right", GetName());
  m_SteamLeft = resources->FindParticle("#h_par_left", GetName());
  m_Vents = CBasementVent::BuildVents(*this, GetRoomIni(), m_SteamRight, m_SteamLeft);
  // Up to the first number without a file; one that cannot be read adds no curve.
  for (unsigned index = 0;; ++index) {
    const std::string path = GetDataFolder() + a_format(kCurveFileFormat, index);
    if (!file_exists(path))
      break;
    if (!m_CurvesEditor.AddCurveFromFile(path))
      a_log("%s::AfterLoadInit(). Room '%s' cannot read the curve '%s': skipped.", kLogName, GetName().c_str(),
            path.c_str());
  }
  // Bound now as well as at every reset: a record may be loaded into the room before any reset.
  BindWalkers();
}

void CBasementMaze::ReadSettings(bool hasUnits) {
  aOptionsFile ini = GetRoomIni();
  // Without [Units] there are no walkers to light, and both factors stay 1.
  if (hasUnits && ini.selectSection("Alpha")) {
    m_DarkFactor = DataRange::Read(ini, "dark", 1.f, DataRange::kAlpha);
    m_LightFactor = DataRange::Read(ini, "light", 1.f, DataRange::kAlpha);
  }
  if (hasUnits) {
    ini.selectSection("Units");
    if (!ini.hasKey("EnableMouseClickMove"))
      a_log("%s::AfterLoadInit(). Room '%s' has no EnableMouseClickMove: clicks do not walk.", kLogName,
            GetName().c_str());
    // Only the value 1 turns click walking on. Clicking the alarm itself works without it, as
    // WalkByClick tests that first.
    m_MouseClickMove = ini.getInt("EnableMouseClickMove", 0) == 1;
    m_StepSound = ini.hasKey("PersSound") ? GetSound(ini.getString("PersSound", "")) : nullptr;
    m_RatsSound = ini.hasKey("MousedSound") ? GetSound(ini.getString("MousedSound", "")) : nullptr;
  }
  m_WarningSound = GetSound(kWarningSoundName);
  m_SteamSound = GetSound(kSteamSoundName);
  m_CaughtSound = GetSound(kCaughtSoundName);
  m_DoorSound = GetSound(kDoorSoundName);
  m_AlarmSound = GetSound(kAlarmSoundName);
  m_RetrySound = GetSound(kRetrySoundName);
  m_MinSteamPause = ini.getSectionInt("VentInfo", "minTimeBetween", 0);
  // Stored as the width of the range, not its upper end: a minimum of 5 and a maximum of 12 give
  // 7. A missing maximum gives 0 or less, which DrawSteamPause handles.
  m_SteamPauseRange = ini.getSectionInt("VentInfo", "maxTimeBetween", 0) - m_MinSteamPause;
  ini.selectSection("Path");
  // LoadPathMap reads the size again at each reset, but BindWalkers already needs it at the end of
  // AfterLoadInit.
  m_CellSize = DataRange::Read(ini, "CellSize", 0.f, DataRange::kSize);
}

void CBasementMaze::FindNamedItems() {
  // Any of these may come back null. CheckRequirements decides which of them the chase cannot do
  // without; the others are checked where they are used.
  m_Items.light = OwnItem("LIGHT");
  m_Items.region = OwnItem("REGION");
  m_Items.alarm = OwnItem("ALARM");
  for (std::size_t facing = 0; facing < m_Items.killers.size(); ++facing)
    m_Items.killers[facing] = OwnItem(kKillerNames[facing]);
  m_Items.marenStop = OwnItem("#H_MAREN_STOP");
  m_Items.killerStop = OwnItem("#H_KILLER_STOP");
  m_Items.arrest = OwnItem("#H_AREST");
  m_Items.marker = OwnItem("PUZZLE_COMPLITE");
  m_Items.ratsNote = OwnItem("#N_RATS");
  m_Items.steamNote = OwnItem("#N_STEAM");
  m_Items.killerNote = OwnItem("#N_KILLER");
}

void CBasementMaze::BuildRatItems() {
  // Rat 0 shows the MouseAni item and "#H_EYES"; the others show clones named after them.
  aOptionsFile ini = GetRoomIni();
  ini.selectSection("Units");
  const std::string ratName = ini.getString("MouseAni", "");
  CSpyItemManager& items = GetItemManager();
  m_RatItems[0] = {OwnItem(ratName), OwnItem("#H_EYES")};
  for (int rat = 1; rat < kRatCount; ++rat) {
    RatItems& ratItems = m_RatItems[static_cast<std::size_t>(rat)];
    const std::string suffix = std::to_string(rat);
    ratItems.rat = OwnItem(ratName + suffix);
    // An item the room already has under the numbered name wins over a clone, so a second pass
    // does not clone it again.
    if (!ratItems.rat)
      ratItems.rat = items.CloneItem(ratName, ratName + suffix, nullptr, nullptr);
    ratItems.eyes = OwnItem("#H_EYES" + suffix);
    // Eyes are optional: without "#H_EYES" there is nothing to clone and the rats go without.
    if (!ratItems.eyes && m_RatItems[0].eyes)
      ratItems.eyes = items.CloneItem("#H_EYES", "#H_EYES" + suffix, nullptr, nullptr);
  }
}

bool CBasementMaze::CheckRequirements() {
  aOptionsFile ini = GetRoomIni();
  ini.selectSection("Units");
  // "#N_RATS" and "#N_STEAM" are not among them: without either the chase runs and simply
  // never catches her.
  std::vector<std::string> items = {"LIGHT", "REGION", "ALARM", "#H_AREST", "PUZZLE_COMPLITE", "#N_KILLER",
                                    ini.getString("MouseAni", "")};
  items.insert(items.end(), std::begin(kKillerNames), std::end(kKillerNames));
  // The loops go on after a miss, so one load logs the whole list of what is lacking.
  bool complete = true;
  for (const std::string& name : items)
    if (name.empty() || !GetItemManager().HasItem(name)) {
      a_log("%s::AfterLoadInit(). Room '%s' has no item '%s': the chase is not built.", kLogName, GetName().c_str(),
            name.c_str());
      complete = false;
    }
  for (const char* name : {kDoorSoundName, kCaughtSoundName, kWarningSoundName})
    if (!GetSound(name)) {
      a_log("%s::AfterLoadInit(). Room '%s' has no sound '%s': the chase is not built.", kLogName, GetName().c_str(),
            name);
      complete = false;
    }
  return complete;
}

void CBasementMaze::Reset() {
  CRoomBase::Reset();
  // A room whose lists are no further than made, or whose chase was not built, gets just the base
  // class's reset.
  if (GetState() <= kListsMade || !m_ChaseBuilt)
    return;
  m_DarknessPending = true;
  m_FirstEntry = true;
  m_SpareResetFlag = true;
  m_Solved = m_RatHit = m_SteamHit = m_Spotted = false;
  m_Fades.Clear();
  // The clock's nanoseconds are cut to milliseconds for the seed: 5,000,000,000 becomes 5000. This
  // comes before the first draw, the steam pause below.
  a_srand(static_cast<std::uint32_t>(platform::clock().nowNanoseconds() / 1000000ull));
  // Must precede SetUpWalkers, which passes the cell size read here to the heroine.
  LoadPathMap();
  m_SteamOn = false;
  m_SteamCountdown = DrawSteamPause();
  SetUpWalkers();
  const aRect& area = m_CurvesEditor.GetArea();
  // The curves' area takes the room's size but keeps its own origin.
  m_CurvesEditor.SetArea(aRect(area.x, area.y, GetWidth(), GetHeight()));
  m_Caught = false;
  GetItemManager().BringToFront(m_Items.light, true);
  GetItemManager().BringToFront(m_Items.region, true);
  m_KillerShown = false;
  m_KillerPicture = nullptr;
  m_FinalT1 = m_FinalT2 = 0.f;
  m_HintCount = 0;
  m_SteamWarningGiven = false;
  for (CBasementVent& vent : m_Vents)
    vent.Kill();
  // Win takes this offer back.
  OfferSolve(*this);
}

void CBasementMaze::LoadPathMap() {
  aOptionsFile ini = GetRoomIni();
  ini.selectSection("Path");
  const auto size = DataRange::ReadPair(ini, "MapSize", 0.f, 0.f, DataRange::kSize);
  m_CellSize = DataRange::Read(ini, "CellSize", 0.f, DataRange::kSize);
  // The map's sides are cut to 16 bits, and the map is created at its full size before the file is
  // loaded into it.
  m_PathMap.Create(a_truncTo<std::uint16_t>(size.first), a_truncTo<std::uint16_t>(size.second), 4);
  // The stored file spares the work of Presearch, which runs only when the file does not load.
  if (!m_PathMap.Load(GetDataFolder() + kPathMapFile))
    m_PathMap.Presearch();
  m_SpareMapFlag = false;
  // The searcher is set up last, once the map it is given has been filled by either route.
  m_Searcher.Init(m_PathMap, aPathfinder::kDirectionCount, true, true, 1);
}

void CBasementMaze::BindWalkers() {
  // Setup only ties the walkers to their settings, items and curves; rat n walks curve n. StartRun
  // is a separate step, so a loaded record can follow the binding.
  m_Heroine->Setup(GetRoomIni(), m_CellSize);
  for (int rat = 0; rat < kRatCount; ++rat) {
    const RatItems& items = m_RatItems[static_cast<std::size_t>(rat)];
    m_Rats[static_cast<std::size_t>(rat)].Setup(GetRoomIni(), items.rat, items.eyes, m_Items.region,
                                                m_CurvesEditor.GetCurve(rat));
  }
}

void CBasementMaze::SetUpWalkers() {
  BindWalkers();
  // The first run keeps nothing of the heroine.
  StopIfPlaying(m_RatsSound);
  m_Heroine->StartRun(false);
  for (CBasementUnit& rat : m_Rats)
    rat.StartRun();
  // Only marks the sound as wanted. Enter, or Update once the chase is running, actually starts
  // it.
  m_RatsSoundOn = true;
  m_SpareResetFlag = false;
}

float CBasementMaze::DrawSteamPause() const {
  // A range of 0 or less has nothing to draw from: the pause is the minimum.
  if (m_SteamPauseRange <= 0)
    return static_cast<float>(m_MinSteamPause);
  // With a minimum of 5 and a range of 7, the remainder 0 to 6 gives 5 to 11, so the maximum of 12
  // itself is not drawn.
  return static_cast<float>(m_MinSteamPause + a_rand() % m_SteamPauseRange);
}

void CBasementMaze::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  if (!m_ChaseBuilt)
    return;
  // The flag is part of the saved record, so a loaded game does not repeat the greeting.
  if (m_FirstEntry) {
    // No null check is needed: the door sound is one of those CheckRequirements insists on.
    m_DoorSound->Play(false, false);
    ShowMessage("FIRST_ENTRY");
    a_log("%s: the first words show.", kLogName);
    m_FirstEntry = false;
  }
  if (m_RatsSoundOn)
    PlayRatsSoundLooped();
}

void CBasementMaze::Leave() {
  CRoomBase::Leave();
  // The alarm loops after a win, and would otherwise ring on outside the room.
  StopIfPlaying(m_AlarmSound);
}

void CBasementMaze::SetPosition(const aVector2& point, const aRect* view) {
  CRoomBase::SetPosition(point, view);
  // The walkers get the position the base class settled on, not the raw argument. They hold places
  // of their own, so a room that scrolled without telling them would leave them behind.
  m_Heroine->RoomMoved(GetPosition());
  for (CBasementUnit& rat : m_Rats)
    rat.RoomMoved(GetPosition());
}

void CBasementMaze::StopSounds() {
  CRoomBase::StopSounds();
  if (m_StepSound)
    m_StepSound->Stop();
  if (m_RatsSound)
    m_RatsSound->Stop();
}

// ---- the frame ----

// One frame, in a fixed order: the winning sequence, the pause under the investigation's
// dialogs, the darkness's message, the fades and the steam's particles, the walkers (held
// under a message or a capture), the steam cycle, idle rats sent off again, the hit tests,
// the capture and its pause. The fades, the steam and a capture go on under a message.
std::int32_t CBasementMaze::Update(float dt, bool passive) {
  if (!m_ChaseBuilt)
    return CRoomBase::Update(dt, passive);
  // Runs ahead of the passive test, so the ending goes on under the investigation's dialogs, but
  // it waits while a message is up.
  if (IsActive() && m_Solved && !IsMessageShown(*this))
    StepWinningSequence(dt);
  // The early return below would leave the walkers and the rats' sound unpaused, so they are
  // paused here first.
  if (IsActive() && !IsMessageShown(*this) && !m_Solved && passive) {
    m_Heroine->Pause(true);
    PauseRats(true);
    PauseRatsSound(true);
  }
  if (!IsActive() || passive)
    return CRoomBase::Update(dt, passive);
  // The view stays black until the entry message is gone. Then the second message comes up and the
  // flag falls, which also lets RenderItems stop covering the view.
  if (m_DarknessPending) {
    if (IsMessageShown(*this))
      return CRoomBase::Update(dt, false);
    m_DarknessPending = false;
    ShowMessage("TURN_LIGHT");
    a_log("%s: the lamp comes on.", kLogName);
    m_Heroine->ResumeStepSound();
    if (m_RatsSoundOn)
      PlayRatsSoundLooped();
  }
  m_Fades.Update(dt);
  for (CBasementVent& vent : m_Vents)
    vent.Update(dt);
  // After a win only the fades, the vents and the base room go on; hits, steam cycle and walkers
  // are finished.
  if (m_Solved)
    return CRoomBase::Update(dt, false);

  if (IsMessageShown(*this) || m_Caught) {
    m_Heroine->Pause(true);
    PauseRats(true);
    PauseRatsSound(true);
  } else {
    // Restarts the loop if something stopped it, such as StopSounds during a capture.
    if (m_RatsSoundOn && m_RatsSound && !m_RatsSound->IsPlaying())
      PlayRatsSoundLooped();
    m_Heroine->Pause(false);
    PauseRats(false);
    PauseRatsSound(false);
    // Remembered before the step so that the moment of arrival can be told from standing still.
    const bool walking = m_Heroine->GetState() == CBasementWalker::kWalking;
    m_Heroine->Step(dt);
    // Her position follows her curve before the hit tests, not only when she is drawn.
    m_Heroine->FollowCurve();
    // Unattended walks through the cellar wait on this line before they send her on.
    if (walking && m_Heroine->GetState() == CBasementWalker::kStanding) {
      int cellX = 0, cellY = 0;
      m_Heroine->GetCell(cellX, cellY);
      a_log("%s: the heroine stands at %.0f %.0f, cell %d %d.", kLogName, m_Heroine->GetX(), m_Heroine->GetY(), cellX,
            cellY);
    }
    // Follows her step, so it sees this frame's idle time. A sighting it reports is acted on by
    // the capture test further down in the same frame.
    StepKillerRule();
    for (CBasementUnit& rat : m_Rats)
      rat.Step(dt);
  }
  StepSteam(dt);
  RestartIdleRats();
  // The hit flags are frozen during a capture, because the note chosen when the countdown ends
  // depends on them.
  if (!m_Caught)
    TestHits();
  // While a note is on show no new capture starts, so the heroine is not caught again before the
  // player has picked it.
  if (!m_Caught && m_Items.ratsNote && m_Items.steamNote && !IsExplanationShown() &&
      (m_RatHit || m_SteamHit || m_Spotted))
    Capture();
  if (m_Caught) {
    m_CaughtCountdown -= dt;
    if (m_CaughtCountdown <= 0.f) {
      m_Caught = false;
      // If several things caught her at once, the rat comes before the steam and the steam before
      // the prowler, the same order Capture uses in its log line.
      CSpyItem* note = m_RatHit ? m_Items.ratsNote : m_SteamHit ? m_Items.steamNote : m_Items.killerNote;
      // Above the lights, so that the click picks it.
      GetItemManager().BringToFront(note, true);
      note->SetVisible(true);
      a_log("%s: the note %s shows.", kLogName, note->GetName().c_str());
    }
  }
  return CRoomBase::Update(dt, passive);
}

void CBasementMaze::StepWinningSequence(float dt) {
  CSpyItem* heroine = m_Heroine->GetAnimationItem();
  // True only on the first pass: hiding her here makes the swap to the standing pictures happen
  // once.
  if (heroine && heroine->IsVisible()) {
    heroine->SetVisible(false);
    if (m_KillerPicture)
      m_KillerPicture->SetVisible(false);
    if (m_Items.marenStop) {
      // The standing picture takes over her zoom and place, so the swap does not make her jump.
      m_Items.marenStop->SetZoom(heroine->GetZoom(), false, true);
      m_Items.marenStop->SetPosition(heroine->GetPosition(), true);
      m_Items.marenStop->SetVisible(true);
    }
    if (m_Items.killerStop && m_KillerPicture) {
      m_Items.killerStop->SetPosition(m_KillerPicture->GetPosition(), true);
      m_Items.killerStop->SetVisible(true);
    }
    m_FinalT2 = 0.f;
  }
  // The first timer runs from 0 to 1 and fades out the darkness and her light in RenderLightOnTop.
  if (m_FinalT1 < 1.f)
    m_FinalT1 += dt;
  // The exact comparison with 0 works because the second timer is set to 0 outright and then only
  // grows. With the first timer at 0.95 and a dt of 0.1 it passes 1, is cut to 1, and the message
  // shows. The block below then moves the second timer to 0.1, so the message does not come again.
  if (m_FinalT2 == 0.f && m_FinalT1 >= 1.f) {
    m_FinalT1 = 1.f;
    ShowMessage("WIN_MSG2");
    a_log("%s: the win's second message shows.", kLogName);
  }
  // The arrest item shows once, when the second fade ends: picked, it stays gone.
  if (m_FinalT1 >= 1.f && m_FinalT2 < 1.f) {
    m_FinalT2 += dt;
    // Cutting the timer to exactly 1 shuts the enclosing condition for good, which is what keeps
    // the cuffs from coming back.
    if (m_FinalT2 >= 1.f) {
      m_FinalT2 = 1.f;
      StopIfPlaying(m_AlarmSound);
      GetItemManager().BringToFront(m_Items.arrest, true);
      m_Items.arrest->SetVisible(true);
      a_log("%s: the cuffs show.", kLogName);
    }
  }
}

void CBasementMaze::PauseRats(bool paused) {
  for (CBasementUnit& rat : m_Rats)
    rat.Pause(paused);
}

void CBasementMaze::PauseRatsSound(bool paused) {
  if (m_RatsSoundOn && m_RatsSound)
    m_RatsSound->SetPaused(paused);
}

void CBasementMaze::PlayRatsSoundLooped() {
  if (m_RatsSound)
    m_RatsSound->Play(true, false);
}

// Works in two stages. When she has gone idle, a killer picture starts to fade in by her and
// m_KillerShown is set. After that, either she moves in time and the picture fades out, or the
// fade is over while she still stands and she is spotted. Until one of these holds, the method
// changes nothing.
void CBasementMaze::StepKillerRule() {
  const CSpyItem* heroine = m_Heroine->GetAnimationItem();
  if (!m_KillerShown) {
    if (!m_Heroine->IsIdle() || !heroine)
      return;
    const int facing = FacingOf(m_Heroine->GetAnimation());
    CSpyItem* picture = m_Items.killers[static_cast<std::size_t>(facing)];
    aVector2 at = heroine->GetPosition();
    // The picture starts at her own position and is moved to her back. Facing right, she is 80
    // wide at x = 300 and the picture goes to 260; facing down, it goes up by her full height.
    if (facing == 1)
      at.x -= heroine->GetScaledWidth() * 0.5f;
    else if (facing == 2)
      at.y -= heroine->GetScaledHeight();
    picture->SetPosition(at, true);
    m_Fades.Add(picture, cFadeItems::kFadeIn, kKillerFadeInSeconds);
    m_KillerPicture = picture;
    m_KillerShown = true;
    a_log("%s: the prowler comes.", kLogName);
    return;
  }
  // An entry still in the fade list means that the picture has not finished appearing.
  const bool fadingIn = m_KillerPicture && m_Fades.Contains(m_KillerPicture);
  const float idle = m_Heroine->GetIdleTime();
  // An idle time below the limit means she has moved since. The fade-in is removed before the
  // fade-out is added, so the two do not pull on one picture.
  if (idle < CBasementWalker::kIdleSeconds && fadingIn) {
    m_Fades.Remove(m_KillerPicture);
    m_Fades.Add(m_KillerPicture, cFadeItems::kFadeOut, kKillerFadeOutSeconds);
  } else if (idle > CBasementWalker::kIdleSeconds && !fadingIn) {
    // TestHits clears the rat and steam flags each time but leaves this one alone; it stays set
    // until the note is picked or the room is reset.
    m_Spotted = true;
  } else {
    return;
  }
  // Both outcomes end the round. Clearing her idle flag as well makes the next visit wait for a
  // new spell of standing still.
  m_KillerShown = false;
  m_Heroine->ClearIdleFlag();
}

void CBasementMaze::StepSteam(float dt) {
  if (!m_SteamOn) {
    m_SteamCountdown -= dt;
    // The warning sounds once per pause, when the countdown lies strictly between the two limits;
    // the flag holds it back on the following frames and is lowered when the steam starts.
    if (!m_SteamWarningGiven && m_SteamCountdown > kWarningToSeconds && m_SteamCountdown < kWarningFromSeconds) {
      m_WarningSound->Play(false, false);
      m_SteamWarningGiven = true;
    }
    if (m_SteamCountdown <= 0.f) {
      m_SteamOn = true;
      m_SteamWarningGiven = false;
      if (m_SteamSound)
        m_SteamSound->Play(false, false);
      for (CBasementVent& vent : m_Vents)
        vent.StartBurst(dt);
    }
    return;
  }
  // The first vent stands for all, since they start together. Without vents the burst ends on the
  // next frame, and a new pause is drawn in both cases.
  if (m_Vents.empty() || !m_Vents.front().IsEmitting()) {
    m_SteamCountdown = DrawSteamPause();
    m_SteamOn = false;
  }
}

void CBasementMaze::RestartIdleRats() {
  for (CBasementUnit& rat : m_Rats) {
    if (rat.GetState() != CBasementUnit::kIdle)
      continue;
    // The wait runs from 1 to 3 seconds as the draw goes from 0 to 32767: 0 gives 1, and 16384
    // gives about 2.
    rat.StartWaiting(1.f + 2.f * static_cast<float>(a_rand()) / static_cast<float>(kMazeRandMax));
    // A rat hidden at the end of its run is brought back by a fade of no length.
    if (CSpyItem* item = rat.GetRatItem(); item && !item->IsVisible())
      m_Fades.Add(item, cFadeItems::kFadeIn, 0.f);
  }
}

void CBasementMaze::TestHits() {
  m_RatHit = false;
  for (const CBasementUnit& rat : m_Rats)
    m_RatHit = m_RatHit || m_Heroine->HitsRat(rat);
  m_SteamHit = false;
  // Between bursts no vent can catch her, whatever steam is still drifting.
  if (!m_SteamOn)
    return;
  for (const CBasementVent& vent : m_Vents)
    m_SteamHit = m_SteamHit || m_Heroine->IsInSteam(vent);
}

void CBasementMaze::Capture() {
  // The walkers are stopped, not just paused, so they do not resume when the countdown ends;
  // picking the note starts them again.
  m_Heroine->Stop();
  for (CBasementUnit& rat : m_Rats)
    rat.Stop();
  PauseRatsSound(true);
  m_Heroine->SetAnimation(m_Heroine->GetStandingIndex());
  m_CaughtCountdown = kCaughtSeconds;
  m_Caught = true;
  // Silences the room first: played before this call, the caught sound could be cut off with the
  // others.
  StopSounds();
  m_CaughtSound->Play(false, false);
  a_log("%s: she is caught by %s.", kLogName, m_RatHit ? "a rat" : m_SteamHit ? "the steam" : "the prowler");
}

bool CBasementMaze::IsExplanationShown() const {
  for (const CSpyItem* note : {m_Items.ratsNote, m_Items.steamNote, m_Items.killerNote})
    if (note && note->IsVisible())
      return true;
  return false;
}

bool CBasementMaze::IsInputFree() const {
  const CSpyGameDialogs* dialogs = GetDialogs();
  // A message or a note on show blocks walking. The click then goes to the base class, which is
  // how the note gets picked.
  if (IsMessageShown(*this) || IsExplanationShown())
    return false;
  // A room without the dialogs object has no talk or tip that could be in the way.
  return !dialogs || (!dialogs->GetDialogSpeakPersonages().IsShown() && !dialogs->GetTipManager().IsTipShown());
}

// ---- input ----

void CBasementMaze::OnKeyboard(float) {
  // A held item keeps the arrows from her, as it keeps the cellar's clicks.
  m_WalkedByKeys = m_ChaseBuilt && !m_Solved && !m_PickedItem && WalkByArrowKeys();
}

void CBasementMaze::OnMouseClick(float dt) {
  // Arrows that sent her off this frame take its click's place.
  const bool walkedByKeys = std::exchange(m_WalkedByKeys, false);
  // Whatever does not become a walk or a win falls through to the base class's click handling.
  if (m_ChaseBuilt && !m_Solved && IsActive() && !walkedByKeys && IsLeftButtonPressed() && IsInputFree()) {
    int x = 0, y = 0;
    GetMousePosition(x, y);
    if (WalkByClick(x, y))
      return;
  }
  CRoomBase::OnMouseClick(dt);
}

bool CBasementMaze::WalkByArrowKeys() {
  int dx = 0, dy = 0;
  bool anyKey = false;
  for (const ArrowKey& key : kArrowKeys)
    if (IsPressedOrHeld(key.scanCode)) {
      anyKey = true;
      // Steps of several keys add up: up and right give (1, -1), a diagonal, while left and right
      // together cancel out.
      dx += key.dx;
      dy += key.dy;
    }
  // A press during a walk is ignored, so she finishes the present stretch before the arrows count
  // again.
  if (!anyKey || !IsInputFree() || m_Heroine->GetState() == CBasementWalker::kWalking)
    return false;
  // Tested before the step: with her feet on the alarm, any arrow rings it, whatever its
  // direction.
  if (AlarmTouchesFeet()) {
    ReachAlarm(false);
    Win();
    return true;
  }
  int cellX = 0, cellY = 0;
  m_Heroine->GetCell(cellX, cellY);
  // The clamp keeps the target off negative cells at the top and left edges. The key press counts
  // as used even if no route is found, so a click in the same frame is dropped.
  WalkTo(std::max(cellX + dx, 0), std::max(cellY + dy, 0), true);
  return true;
}

bool CBasementMaze::WalkByClick(int x, int y) {
  // Both items must be under the mouse, so the alarm can be clicked only where the region item
  // lies over it.
  if (m_Items.alarm->HitTest(x, y) && m_Items.region->HitTest(x, y)) {
    ReachAlarm(true);
    Win();
    return true;
  }
  // The test of the cell size also guards the divisions below against zero.
  if (!m_MouseClickMove || !IsInView(x, y) || m_CellSize <= 0.f)
    return false;
  const aVector2 origin = GetPosition();
  const float roomX = static_cast<float>(x) - origin.x, roomY = static_cast<float>(y) - origin.y;
  // The view may reach past the map's cells: a click there walks nowhere.
  if (roomX < 0.f || roomY < 0.f)
    return false;
  // However small the data's cell, the cell number stays an int.
  const int cellX = a_truncTo<int>(roomX / m_CellSize), cellY = a_truncTo<int>(roomY / m_CellSize);
  if (cellX >= m_PathMap.GetWidth() || cellY >= m_PathMap.GetHeight())
    return false;
  int herX = 0, herY = 0;
  m_Heroine->GetCell(herX, herY);
  if (cellX == herX && cellY == herY)
    return false;
  int targetX = 0, targetY = 0;
  if (!FindFreeTarget(cellX, cellY, herX, herY, targetX, targetY))
    return false;
  m_Searcher.Refresh();
  return WalkTo(targetX, targetY, false);
}

bool CBasementMaze::FindFreeTarget(int cellX, int cellY, int fromX, int fromY, int& targetX, int& targetY) const {
  const std::uint8_t blocked = aPathfindMap::GetFormat().blockedValue;
  // The map is addressed row first, so y goes before x.
  auto isFree = [&](int x, int y) { return m_PathMap.GetCell(y, x) != blocked; };
  if (isFree(cellX, cellY)) {
    targetX = cellX;
    targetY = cellY;
    return true;
  }
  bool found = false;
  float best = 0.f;
  for (const auto& offset : kNeighbours) {
    const int x = cellX + offset[0], y = cellY + offset[1];
    if (!isFree(x, y))
      continue;
    const float distance = std::hypot(static_cast<float>(x - fromX), static_cast<float>(y - fromY));
    // The strict comparison keeps the earlier entry on a tie. For a blocked (5, 5) and her at (5,
    // 9), the cell (5, 6) at distance 3 beats (4, 6) at about 3.16.
    if (!found || distance < best) {
      found = true;
      best = distance;
      targetX = x;
      targetY = y;
    }
  }
  return found;
}

bool CBasementMaze::WalkTo(int targetX, int targetY, bool straight) {
  int herX = 0, herY = 0;
  m_Heroine->GetCell(herX, herY);
  aPathfindResult route;
  // The search runs from the target back to her. Without a route she stays put, even for a
  // straight step, whose points do not otherwise use the route.
  if (!m_Searcher.Search(route, targetX, targetY, herX, herY, 1, kRouteMaxLength))
    return false;
  // The walk begins at her exact position, not at her cell's, so she does not jump when it starts.
  std::vector<aVector2> points = {{m_Heroine->GetX(), m_Heroine->GetY()}};
  if (straight) {
    points.push_back(m_Heroine->GetCellPosition(targetX, targetY));
  } else {
    // The straightened route runs from the target to her: walked the other way, her cell left out.
    for (auto cell = route.straightened.rbegin(); cell != route.straightened.rend(); ++cell)
      if (cell->x != herX || cell->y != herY)
        points.push_back(m_Heroine->GetCellPosition(cell->x, cell->y));
  }
  m_Heroine->WalkAlong(points);
  return true;
}

bool CBasementMaze::AlarmTouchesFeet() const {
  const CSpyItem* heroine = m_Heroine->GetAnimationItem();
  if (!heroine)
    return false;
  const int w = static_cast<int>(heroine->GetScaledWidth()), h = static_cast<int>(heroine->GetScaledHeight());
  const aVector2 at = heroine->GetPosition();
  // The feet are a box in the middle third of her picture. At (300, 100) with a size of 90 by 200
  // it starts at x = 330 and y = 100 + 2 * 50 - 20 = 180, and is 30 wide and 50 high.
  const int feetX = static_cast<int>(at.x) + w / 3, feetY = static_cast<int>(at.y) + 2 * (h / 4) - 20;
  const int feetW = w / 3, feetH = h / 4;
  const auto alarm = m_Items.alarm->GetObjectRect();
  // Strict comparisons: boxes that merely share an edge do not touch.
  return feetX < alarm.x + alarm.width && alarm.x < feetX + feetW && feetY < alarm.y + alarm.height &&
         alarm.y < feetY + feetH;
}

void CBasementMaze::ReachAlarm(bool onAlarmItem) {
  // Must come before Win, which places the lights and the killer picture by the animation item
  // chosen here.
  m_Heroine->DropAnimation();
  for (CSpyItem* item : m_Heroine->GetAnimationItems())
    item->SetVisible(false);
  if (m_Heroine->GetAnimationItems().size() > CBasementWalker::kStandingDown)
    m_Heroine->SetAnimation(CBasementWalker::kStandingDown);
  // A click or Solve can find her far away, so she is put at the alarm. With the arrows she is
  // already there and keeps her place.
  if (CSpyItem* heroine = m_Heroine->GetAnimationItem(); heroine && onAlarmItem)
    heroine->SetPosition(m_Items.alarm->GetPosition(), true);
}

void CBasementMaze::CentreOnHer(CSpyItem* light) const {
  const CSpyItem* heroine = m_Heroine->GetAnimationItem();
  if (!heroine)
    return;
  const aVector2 at = heroine->GetPosition();
  // Lines up the two centres. For her at x = 300 and 90 wide, the centre is 345; a light 401 wide
  // gives floor(200.5) = 200, so it goes to 145.
  light->SetPosition({at.x + heroine->GetScaledWidth() * 0.5f - std::floor(light->GetScaledWidth() * 0.5f),
                      at.y + heroine->GetScaledHeight() * 0.5f - std::floor(light->GetScaledHeight() * 0.5f)},
                     true);
}

void CBasementMaze::Win() {
  for (CSpyItem* light : {m_Items.light, m_Items.region}) {
    CentreOnHer(light);
    light->SetAngle(-std::numbers::pi_v<float>, true);
  }
  m_Heroine->Stop();
  // Whichever picture had come for her is hidden, as the ending uses the first one from here on.
  if (m_KillerShown && m_KillerPicture)
    m_KillerPicture->SetVisible(false);
  m_KillerShown = false;
  // A fade still running on this picture would go on changing it after it is shown below.
  m_Fades.Remove(m_Items.killers[0]);
  m_KillerPicture = m_Items.killers[0];
  if (const CSpyItem* heroine = m_Heroine->GetAnimationItem()) {
    const aVector2 at = heroine->GetPosition();
    m_KillerPicture->SetPosition({at.x - 20.f, at.y + heroine->GetScaledHeight()}, true);
  }
  m_KillerPicture->SetVisible(true);
  for (CBasementUnit& rat : m_Rats) {
    rat.Stop();
    for (CSpyItem* item : {rat.GetRatItem(), rat.GetEyesItem()})
      if (item)
        item->SetVisible(false);
  }
  if (m_RatsSound)
    m_RatsSound->Stop();
  // Lowered so that PauseRatsSound and a later Enter leave the stopped sound alone.
  m_RatsSoundOn = false;
  m_Solved = true;
  WithdrawSolve(*this);
  // Unattended walks wait on these lines for the win's messages and the cuffs.
  a_log("%s: the bell is rung.", kLogName);
  ShowMessage("WIN_MSG");
  // Restarts the first fade; StepWinningSequence moves it on once the message is gone.
  m_FinalT1 = 0.f;
  // Loops until the cuffs show or the room is left.
  if (m_AlarmSound)
    m_AlarmSound->Play(true, false);
}

void CBasementMaze::Solve() {
  CRoomBase::Solve();
  // A chase already won is not won twice, which would start the ending over.
  if (!m_ChaseBuilt || m_Solved)
    return;
  ReachAlarm(true);
  Win();
}

// ---- picks and hints ----

void CBasementMaze::PutPickedItemToInventory() {
  // Only a pick in progress is finished: a note or the cuffs handed over at any other time
  // would restart the run or end the chase behind the player's back.
  if (GetState() != kPickWaits)
    return;
  CSpyItem* item = GetPickingItem();
  if (!m_ChaseBuilt || !item) {
    CRoomBase::PutPickedItemToInventory();
    return;
  }
  if (item == m_Items.ratsNote || item == m_Items.steamNote || item == m_Items.killerNote) {
    // Picking any of the three notes starts a fresh run for the heroine and the rats. The steam
    // cycle is not touched and goes on from where it stood.
    m_RatHit = m_SteamHit = m_Spotted = false;
    item->SetInInventory(false);
    item->SetVisible(false);
    m_Heroine->StartRun(false);
    for (CBasementUnit& rat : m_Rats)
      rat.StartRun();
    m_RatsSoundOn = true;
    m_SpareResetFlag = false;
    m_Caught = false;
    m_KillerShown = false;
    if (m_KillerPicture) {
      // The fade is removed before the picture is hidden, so that it has no further hold on it.
      m_Fades.Remove(m_KillerPicture);
      m_KillerPicture->SetVisible(false);
    }
    m_KillerPicture = nullptr;
    // The base class's handling is skipped on this path, so the state is taken out of the pending
    // pick by hand.
    m_State = kActive;
    UpdateHintLists();
    if (m_RatsSoundOn)
      PlayRatsSoundLooped();
    a_log("%s: the run starts again.", kLogName);
    return;
  }
  if (item == m_Items.arrest) {
    // The arrest ends the chase: no inventory item of its own.
    item->SetInInventory(false);
    item->SetVisible(false);
    // The marker item is what remains of the finished puzzle; picking the cuffs is the one place
    // here that shows it.
    m_Items.marker->SetVisible(true);
    m_State = kActive;
    return;
  }
  CRoomBase::PutPickedItemToInventory();
}

void CBasementMaze::ShowHint() {
  // Emptied before the base class's call, so its hint finds no items in these lists and the text
  // below does the work.
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  // The three texts take turns: a count of 4 gives 4 % 3 = 1, so "HINT1".
  ShowRoomHint(*this, GetRoomText("HINT" + std::to_string(m_HintCount % 3), GetName()));
  ++m_HintCount;
}

bool CBasementMaze::HasHints() { return !m_Solved; }

// ---- drawing ----

void CBasementMaze::RenderItems() {
  if (!m_ChaseBuilt) {
    CRoomBase::RenderItems();
    return;
  }
  const bool lightsGone = m_Solved && m_FinalT1 >= 1.f && m_FinalT2 >= 1.f;
  if (!lightsGone) {
    // Hidden for the base class's pass, which would otherwise draw them among the other items.
    // They are drawn afterwards, on top of the scene and the steam.
    m_Items.light->SetVisible(false);
    m_Items.region->SetVisible(false);
  }
  CRoomBase::RenderItems();
  if (m_Heroine->GetState() == CBasementWalker::kWalking)
    m_Heroine->FollowCurve();
  for (CBasementVent& vent : m_Vents)
    vent.Render();
  m_Items.light->SetVisible(true);
  m_Items.region->SetVisible(true);
  // While the first timer runs, the lights are drawn ever fainter. After that the view is filled
  // with black that deepens with the second timer and stays once it reaches 1.
  if (m_FinalT1 < 1.f) {
    RenderLightOnTop(m_Items.light, m_DarkFactor);
    RenderLightOnTop(m_Items.region, m_LightFactor);
  } else if (m_FinalT2 <= 1.f) {
    FillView(m_FinalT2);
  }
  // The eyes are drawn again after the lights, so they show through the darkness that covers the
  // rats.
  if (!m_Solved) {
    for (CBasementUnit& rat : m_Rats) {
      rat.FollowCurve();
      if (CSpyItem* eyes = rat.GetEyesItem(); eyes && eyes->IsVisible())
        eyes->Render();
    }
  }
  // What the player has to read or pick never lies in the dark.
  for (CSpyItem* item : {m_Items.ratsNote, m_Items.steamNote, m_Items.killerNote, m_Items.arrest, m_Items.marker})
    if (item && item->IsVisible())
      item->Render();
  // Comes last, so before the lamp is on the black covers the notes as well.
  if (m_DarknessPending)
    FillView(1.f);
}

void CBasementMaze::RenderLightOnTop(CSpyItem* light, float factor) {
  const std::uint32_t initial = light->GetInitialColor();
  // The colour's top byte is its alpha. With 255, an items' alpha of 1, a factor of 0.8 and the
  // first timer at 0.5, the result is 102; at 1 nothing of the light is left.
  const float alpha = static_cast<float>(initial >> 24) * GetItemsAlpha() * factor * (1.f - m_FinalT1);
  const auto alphaByte = static_cast<std::uint32_t>(std::clamp(alpha, 0.f, 255.f));
  light->SetColor((alphaByte << 24) | (initial & 0x00FFFFFFu), false);
  light->Render();
}

void CBasementMaze::FillView(float alpha) const {
  CResManager* resources = CResManager::getSingleton();
  if (!resources)
    return;
  const float byte = std::clamp(alpha * GetItemsAlpha() * 255.f, 0.f, 255.f);
  aGDI& gdi = resources->GetGDI();
  // Only the alpha byte is set, so the colour is black: 0.5 gives 127.5, cut to 127, which is
  // 0x7F000000.
  gdi.setColor(static_cast<std::uint32_t>(byte) << 24);
  gdi.drawRect(GetViewRect(), true);
}

// ---- the record ----

void CBasementMaze::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  // The order of the writes below is the record's format, and ReadRecord reads in the same order.
  // A change to one needs the same change in the other.
  CRoomBase::SaveSelf(system, payload);
  payload.writeBool(m_SteamOn);
  m_Fades.Save(payload, this);
  m_Heroine->Save(payload);
  for (const CBasementUnit& rat : m_Rats)
    rat.Save(payload);
  payload.writeFloat(m_CaughtCountdown);
  payload.writeBool(m_Caught);
  // LoadSelf takes these eight back by index, from m_RatHit at 0 to m_FirstEntry at 7, so their
  // order is fixed.
  for (const bool flag : {m_RatHit, m_SteamHit, m_Spotted, m_SpareMapFlag, m_Solved, m_DarknessPending,
                          m_SpareResetFlag, m_FirstEntry})
    payload.writeBool(flag);
  payload.writeInt32(m_HintCount);
  payload.writeBool(m_RatsSoundOn);
  payload.writeFloat(m_FinalT1);
  payload.writeFloat(m_FinalT2);
  WriteItemRef(payload, m_KillerPicture);
  m_Fades.Save(payload, this);
  payload.writeBool(m_KillerShown);
}

// Fills the caller's record and leaves the room's own members alone, which lets LoadSelf run it
// twice.
bool CBasementMaze::ReadRecord(SaveReader& in, Record& record) const {
  const CItemRefLoader loader(GetRoomsManager());
  record.steamOn = in.readBool();
  record.fades.Load(in, loader);
  record.heroine->Load(in, loader);
  for (CBasementUnit& rat : record.rats)
    rat.Load(in, loader);
  record.caughtCountdown = in.readFloat();
  record.caught = in.readBool();
  for (bool& flag : record.flags)
    flag = in.readBool();
  record.hintCount = in.readInt32();
  record.ratsSoundOn = in.readBool();
  record.t1 = in.readFloat();
  record.t2 = in.readFloat();
  record.killerPicture = loader.LoadItemRef(in);
  // The second copy of the fading items is the one that counts.
  record.fades.Load(in, loader);
  record.killerShown = in.readBool();
  // A countdown that is not a number would never test as 0 or less, so a capture would not end;
  // such values are refused along with a cut record.
  if (in.failed() || !std::isfinite(record.caughtCountdown) || !std::isfinite(record.t1) || !std::isfinite(record.t2))
    in.fail();
  return !in.failed();
}

void CBasementMaze::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // A heroine's record applies her step sound's state as soon as it is read whole, and the
  // sound is the room's: the record is first read by a heroine without one, and only a whole
  // record is read again into the room.
  {
    // The trial works on a copy of the reader, so the payload still stands at the start of the
    // record for the second reading.
    SaveReader trial = payload;
    CBasementWalker silent(*this);
    // The rats are copied from the room's, so they start out with the items and curves they were
    // bound to.
    Record scratch{.heroine = &silent, .rats = m_Rats};
    if (!ReadRecord(trial, scratch)) {
      payload.fail();
      return;
    }
  }
  // A copy of the bound heroine takes the record and replaces the old one only after a whole
  // reading.
  auto heroine = std::make_unique<CBasementWalker>(*m_Heroine);
  Record record{.heroine = heroine.get(), .rats = m_Rats};
  if (!ReadRecord(payload, record))
    return;
  // From here on nothing can fail, so the room changes as a whole or, by the returns above, keeps
  // its chase as it was.
  m_SteamOn = record.steamOn;
  m_Fades = std::move(record.fades);
  m_Heroine = std::move(heroine);
  m_Rats = record.rats;
  m_CaughtCountdown = record.caughtCountdown;
  m_Caught = record.caught;
  m_RatHit = record.flags[0];
  m_SteamHit = record.flags[1];
  m_Spotted = record.flags[2];
  m_SpareMapFlag = record.flags[3];
  m_Solved = record.flags[4];
  m_DarknessPending = record.flags[5];
  m_SpareResetFlag = record.flags[6];
  m_FirstEntry = record.flags[7];
  m_HintCount = record.hintCount;
  m_RatsSoundOn = record.ratsSoundOn;
  m_FinalT1 = record.t1;
  m_FinalT2 = record.t2;
  m_KillerPicture = record.killerPicture;
  m_KillerShown = record.killerShown;
}
