/*
 * Does the per-frame work the maze's walkers share: moving along a step, playing a step in place,
 * placing and showing its animation item, and running three fades. All of it works on m_State,
 * where alphaFactor is the meeting point: the walker's fades set it, and ShowAnimation and
 * ApplyAlpha put it on items. The fades at a door are merely requested when an in-place step
 * begins, and a later Update starts and advances them. MoveAlong and EndInPlaceStep leave the
 * finished step in the plan for the caller to remove; NextStep then takes up the start of
 * whichever step is first.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchivePersonage.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjAdvAnim.h"
#include "game/SpyGame/Items/Objects/CSpyObjAnimation.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitText.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivePersonageDelegate.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"
#include "kernel/aSound.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kComeFromDoor = "COME_FROM_DOOR_ANIM";
constexpr const char* kOutToDoor = "OUT_TO_DOOR_ANIM";
// The least a saved step takes: 4 floats, 2 ints, NUL, a byte, 4 ints, a float, a byte.
constexpr std::size_t kStepMinBytes = 16 + 8 + 1 + 1 + 16 + 4 + 1;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

CArchivePersonage::CArchivePersonage(CRoomBase* room, const aOptionsFile* ini, CArchiveRoutePlanner* planner,
                                     CArchiveMazeMap* map)
    : m_Room(room), m_Ini(ini), m_Map(map), m_Planner(planner) {
  if (ini && CArchiveRoom::HasSection(*ini, "Teleportation")) {
    // The section is selected on a copy, so the caller's const options keep their own selection.
    // Without the section the default distance stays.
    aOptionsFile copy = *ini;
    copy.selectSection("Teleportation");
    m_TeleportDistance = DataRange::Read(copy, "teleportDistance", kDefaultTeleportDistance, DataRange::kSize);
  }
}

CSpyItem* CArchivePersonage::FindItem(const std::string& name) const {
  if (!m_Room || name.empty() || !m_Room->GetItemManager().HasItem(name))
    return nullptr;
  return m_Room->GetItemManager().GetItem(name);
}

void CArchivePersonage::ApplyAlpha(const std::string& name) const {
  if (CSpyItem* item = FindItem(name))
    item->SetAlpha(m_State.alphaFactor, false);
}

// The teleport fade runs last, so during a teleport step its alpha replaces whatever the fade at a
// door has just set.
void CArchivePersonage::Update(float dt) {
  UpdateDoorFade(dt);
  UpdateDoorAnimationFade(dt);
  UpdateTeleportFade();
}

// Clearing the active flag is what restarts the fade: UpdateDoorFade sets all timers and the alpha
// when it next finds the flag down. The state has room for one door, so a new request replaces the
// fade under way.
void CArchivePersonage::BeginDoorFade(std::int32_t door) {
  m_State.doorNumber = door;
  m_State.doorFadeActive = false;
}

void CArchivePersonage::BeginDoorAnimationFade(const std::string& name) {
  m_State.doorAnimation = name;
  m_State.doorAnimationFadeStarted = false;
}

void CArchivePersonage::UpdateDoorFade(float dt) {
  if (m_State.doorNumber == 0)
    return;
  CSpyItem* door = FindItem(CArchiveRoom::kDoorPrefix + std::to_string(m_State.doorNumber));
  if (!door)
    return;
  SState& s = m_State;
  // Set up here and not in BeginDoorFade, so the timers start in the first update that finds the
  // door item; until then the request simply waits.
  if (!s.doorFadeActive) {
    s.doorFadeActive = true;
    s.doorFadeTime = kDoorFadeSeconds;
    s.doorPhaseTime = kDoorPhaseSeconds;
    s.doorAlpha = 1.f;
    s.doorOpening = true;
    s.doorClosing = false;
  }
  // Seen over the whole second, the door's alpha falls from 1 to 0 in the first 0.3 s, rests at 0,
  // and climbs back during about the last 0.3 s.
  if (s.doorOpening) {
    const float t = s.doorPhaseTime - dt;
    if (t < 0.f) {
      s.doorOpening = false;
      s.doorAlpha = 0.f;
    } else {
      s.doorPhaseTime = t;
      s.doorAlpha -= dt / kDoorPhaseSeconds;
    }
  } else {
    // The door stays open (alpha 0) until the closing begins; a closed door has alpha 1.
    if (!s.doorClosing && s.doorAlpha == 0.f && s.doorFadeTime - dt <= kDoorPhaseSeconds) {
      // The exact comparison with 0 works because the end of the opening assigns 0 outright. The
      // end of the closing assigns 1, which keeps the closing from starting a second time.
      s.doorClosing = true;
      s.doorPhaseTime = s.doorFadeTime - dt;
    }
    if (s.doorClosing) {
      const float t = s.doorPhaseTime - dt;
      if (t < 0.f) {
        s.doorClosing = false;
        s.doorAlpha = 1.f;
      } else {
        s.doorPhaseTime = t;
        s.doorAlpha += dt / kDoorPhaseSeconds;
      }
    }
  }
  // Doors of rooms nobody sees keep their alpha.
  if (m_Map && s.archiveRoom == m_Map->m_CurrentRoom)
    door->SetAlpha(std::clamp(s.doorAlpha, 0.f, 1.f), false);
  // The clock runs on even when the door's room is not displayed, so the request ends on time
  // either way.
  s.doorFadeTime -= dt;
  if (s.doorFadeTime <= 0.f) {
    s.doorNumber = 0;
    s.doorFadeActive = false;
  }
}

void CArchivePersonage::UpdateDoorAnimationFade(float dt) {
  SState& s = m_State;
  if (s.doorAnimation.empty() || !FindItem(s.doorAnimation))
    return;
  const bool comingIn = contains(s.doorAnimation, kComeFromDoor);
  const bool goingOut = contains(s.doorAnimation, kOutToDoor);
  if (!comingIn && !goingOut)
    return;
  if (!s.doorAnimationFadeStarted) {
    s.doorAnimationFadeStarted = true;
    // Coming in starts unseen and going out starts fully seen, whatever alpha an earlier fade left
    // behind.
    s.alphaFactor = comingIn ? 0.f : 1.f;
    s.doorAnimationFadeTime = kWalkerFadeSeconds;
    ApplyAlpha(s.doorAnimation);
  }
  if (s.doorAnimationFadeTime - dt <= 0.f) {
    // The end value is assigned rather than summed, so rounding in the frame steps leaves no
    // remainder. At 0.25 s a frame, coming in gives 0.25, 0.5, 0.75 and then exactly 1.
    s.alphaFactor = comingIn ? 1.f : 0.f;
    ApplyAlpha(s.doorAnimation);
    s.doorAnimation.clear();
    s.doorAnimationFadeStarted = false;
  } else {
    // The bare dt covers the range from 0 to 1 because kWalkerFadeSeconds is 1; with another
    // duration it would have to be divided by it.
    s.alphaFactor += comingIn ? dt : -dt;
    ApplyAlpha(s.doorAnimation);
    s.doorAnimationFadeTime -= dt;
  }
}

void CArchivePersonage::UpdateTeleportFade() {
  // The distance is a divisor below, so zero or less switches the teleport fade off.
  if (m_State.steps.empty() || m_TeleportDistance <= 0.f)
    return;
  const ArchiveWalkStep& step = m_State.steps.front();
  // Alpha follows the distance left to the step's end, not time: with a teleport distance of 50
  // and the end at x 300, the walker is fully seen up to 250, half seen at 275 and gone at 300.
  // Fading in mirrors this from the step's start.
  if (step.teleport == ArchiveWalkStep::kFadeOut)
    m_State.alphaFactor = std::min(1.f, std::fabs(m_State.x - step.end.x) / m_TeleportDistance);
  else if (step.teleport == ArchiveWalkStep::kFadeIn)
    m_State.alphaFactor = std::min(1.f, std::fabs(m_State.x - step.start.x) / m_TeleportDistance);
  else
    return;
  ApplyAlpha(step.animation);
}

void CArchivePersonage::BeginInPlaceStep(ArchiveWalkStep& step, const std::string& suffix, bool shown) {
  m_State.direction = step.direction;
  m_State.x = step.start.x;
  m_State.y = step.start.y;
  m_State.animationStarted = true;
  // The step is read and written again after this call, so the delegate has to leave the plan
  // holding it unchanged here.
  if (m_Delegate)
    m_Delegate->OnAnimStarted(step, this);
  if (step.animation == CArchiveRoutePlanner::AnimationName(kComeFromDoor, suffix)) {
    BeginDoorFade(step.doorA);
    BeginDoorAnimationFade(step.animation);
    if (CSpyItem* item = FindItem(step.animation))
      item->SetAlpha(0.f, false);
  } else if (step.animation == CArchiveRoutePlanner::AnimationName(kOutToDoor, suffix)) {
    BeginDoorFade(step.doorB);
    BeginDoorAnimationFade(step.animation);
  }
  PlaceAnimation(step.animation);
  if (shown)
    ShowAnimation(step.animation, suffix);
  StartStepAnimation(step);
}

// The end position is taken from the step before the delegate is called, and the step is not
// touched afterwards. During the call animationStarted is still true.
void CArchivePersonage::EndInPlaceStep(const ArchiveWalkStep& step) {
  m_State.x = step.end.x;
  m_State.y = step.end.y;
  // A copy: the delegate's answer may change the plan the step belongs to.
  const std::string finished = step.animation;
  if (m_Delegate)
    m_Delegate->OnAnimFinished(finished, this);
  m_State.animationStarted = false;
}

bool CArchivePersonage::MoveAlong(ArchiveWalkStep& step, float dt, const std::string& suffix, bool shown) {
  // An animation that has run out is started again here, which keeps it going for as long as the
  // move lasts. Without an item the walker still moves, unseen.
  if (!IsAnimationPlaying(step.animation))
    StartStepAnimation(step);
  const bool right = step.direction == ArchiveWalkStep::kRight;
  // Only x changes; y stays where the step's start put it. A direction other than kRight counts as
  // left.
  m_State.x += (right ? dt : -dt) * m_State.speed;
  const bool arrived = right ? m_State.x >= step.end.x : m_State.x <= step.end.x;
  PlaceAnimation(step.animation);
  if (shown)
    ShowAnimation(step.animation, suffix);
  if (arrived) {
    // Removes the overshoot of the last frame: at speed 200 and 0.1 s a frame, a walker at 290
    // heading right for 300 reaches 310 and is set back to 300.
    m_State.x = step.end.x;
    m_State.direction = step.direction;
    StopAnimation(step.animation);
  }
  return arrived;
}

void CArchivePersonage::StopSound() {
  if (m_StepSound && m_StepSound->IsPlaying())
    m_StepSound->Stop();
}

void CArchivePersonage::NextStep() {
  if (m_State.steps.empty()) {
    // Clears what a fade left behind, so a walker that has run out of steps does not stay half
    // seen.
    m_State.alphaFactor = 1.f;
    return;
  }
  m_State.x = m_State.steps.front().start.x;
  m_State.y = m_State.steps.front().start.y;
  m_State.direction = m_State.steps.front().direction;
}

void CArchivePersonage::ShowAnimation(const std::string& name, const std::string& suffix) {
  CSpyItem* item = FindItem(name);
  if (!item)
    return;
  if (!item->IsVisible()) {
    // Has to come before SetVisible, because the item's own name can match the suffix and it would
    // be hidden again.
    HideAnimations(suffix);
    item->SetVisible(true);
  }
  item->SetAlpha(m_State.alphaFactor, false);
}

void CArchivePersonage::HideAnimations(const std::string& suffix) {
  if (!m_Room)
    return;
  const std::string mark = "ANIM_" + suffix;
  for (const auto& item : m_Room->GetItemManager().GetItems())
    if (item->IsVisible() && item->GetName().find(mark) != std::string::npos)
      item->SetVisible(false);
}

void CArchivePersonage::PlaceAnimation(const std::string& name) {
  CSpyItem* item = FindItem(name);
  if (!item)
    return;
  // A name without a loaded anchor gets a default one, which stays in the map. Since
  // LoadAnimationPoints does not overwrite entries, anchors have to be loaded before their
  // animations are first placed.
  const aVector2 anchor = m_AnimationPoints.emplace(name, aVector2{}).first->second;
  aVector2 offset;
  float scale = 1.f;
  if (const auto adapter = item->GetScrAdapter()) {
    if (adapter->roomPosition)
      offset = *adapter->roomPosition;
    if (adapter->roomZoom)
      scale = adapter->roomZoom->x;
  }
  // For x 340, anchor 100, zoom 0.5 and room offset 20, the item goes to (340 - 100) x 0.5 + 20 =
  // 140. The x zoom serves both axes.
  item->SetPosition({(m_State.x - anchor.x) * scale + offset.x, (m_State.y - anchor.y) * scale + offset.y}, false);
}

void CArchivePersonage::StartStepAnimation(ArchiveWalkStep& step) {
  CSpyItem* item = FindItem(step.animation);
  if (!item)
    return;
  if (CSpyObject* object = item->GetMainObject()) {
    // A stopped animation rests paused on its first frame: restarting it lets it run again.
    object->SetPaused(false);
    // The frame is set after Play, so the step's start frame has the last word over where playback
    // begins.
    object->Play();
    if (auto* frames = dynamic_cast<CSpyObjAnimation*>(object))
      frames->SetFrame(step.startFrame);
    else if (auto* blocks = dynamic_cast<CSpyObjAdvAnim*>(object))
      blocks->SetFrame(step.startFrame);
  }
  // The start frame counts once: when MoveAlong restarts the same step's animation, it runs from
  // the beginning.
  step.startFrame = 0;
}

void CArchivePersonage::StopAnimation(const std::string& name) {
  if (CSpyItem* item = FindItem(name)) {
    item->PlayAnim(false);
    item->SetAnimPaused(true, false);
  }
}

bool CArchivePersonage::IsAnimationPlaying(const std::string& name) const {
  const CSpyItem* item = FindItem(name);
  return item && item->IsAnimPlaying();
}

void CArchivePersonage::LoadAnimationPoints(const std::string& section) {
  if (!m_Ini || !CArchiveRoom::HasSection(*m_Ini, section))
    return;
  // The first missing number ends the list, so a gap hides all later keys. A line with fewer than
  // three fields is skipped and the count goes on.
  for (int n = 1;; ++n) {
    const std::string key = "anim" + std::to_string(n);
    if (!m_Ini->hasSectionKey(section, key))
      break;
    std::vector<std::string> fields;
    SplitBySpaces(m_Ini->getSectionValue(section, key), fields);
    if (fields.size() < 3)
      continue;
    const std::string source = DataRange::Source(*m_Ini, section);
    // emplace keeps the first entry, so a name listed twice has the anchor of its lower number.
    m_AnimationPoints.emplace(fields[0],
                              aVector2{DataRange::FromText(fields[1], 0.f, DataRange::kPosition, source, key),
                                       DataRange::FromText(fields[2], 0.f, DataRange::kPosition, source, key)});
  }
}

// The order of the writes is the record's format: ReadState has to read the same fields in the
// same order, and derived walkers put theirs after it.
void CArchivePersonage::Save(SaveWriter& out) const {
  const SState& s = m_State;
  out.writeFloat(s.x);
  out.writeFloat(s.y);
  out.writeInt32(s.direction);
  out.writeFloat(s.speed);
  out.writeInt32(s.archiveRoom);
  out.writeBool(s.animationStarted);
  out.writeInt32(static_cast<std::int32_t>(s.steps.size()));
  for (const ArchiveWalkStep& step : s.steps)
    step.Save(out);
  for (const bool flag : {s.doorFadeActive, s.doorOpening, s.doorClosing})
    out.writeBool(flag);
  for (const float value : {s.doorFadeTime, s.doorPhaseTime, s.doorAlpha})
    out.writeFloat(value);
  out.writeBool(s.doorAnimationFadeStarted);
  out.writeFloat(s.doorAnimationFadeTime);
  out.writeFloat(s.alphaFactor);
  // Carried from load to save unchanged, which keeps the later fields at their places in the
  // record.
  out.writeByte(s.reserved[0]);
  out.writeByte(s.reserved[1]);
  out.writeInt32(s.doorNumber);
  out.writeString(s.doorAnimation);
}

bool CArchivePersonage::ReadState(SaveReader& in, SState& s) {
  ReadFiniteFloats(in, {&s.x, &s.y});
  s.direction = in.readInt32();
  ReadFiniteFloats(in, {&s.speed});
  s.archiveRoom = in.readInt32();
  s.animationStarted = in.readBool();
  const std::int32_t count = in.readCount(kStepMinBytes);
  // The steps are created first and filled in place; a failure stops the filling, and the
  // half-read state is then dropped by Load.
  s.steps.assign(static_cast<std::size_t>(count), ArchiveWalkStep{});
  for (ArchiveWalkStep& step : s.steps) {
    if (in.failed())
      break;
    step.Load(in);
  }
  s.doorFadeActive = in.readBool();
  s.doorOpening = in.readBool();
  s.doorClosing = in.readBool();
  ReadFiniteFloats(in, {&s.doorFadeTime, &s.doorPhaseTime, &s.doorAlpha});
  s.doorAnimationFadeStarted = in.readBool();
  ReadFiniteFloats(in, {&s.doorAnimationFadeTime, &s.alphaFactor});
  s.reserved[0] = in.readByte();
  s.reserved[1] = in.readByte();
  s.doorNumber = in.readInt32();
  s.doorAnimation = in.readString();
  return !in.failed();
}

void CArchivePersonage::Load(SaveReader& in) {
  // Reading goes into a separate state that replaces m_State in one move, so a failed read cannot
  // mix old and new fields.
  SState state;
  if (ReadState(in, state))
    m_State = std::move(state);
}
