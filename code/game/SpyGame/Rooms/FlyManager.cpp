/*
 * Runs a room's flying items from set-up to catch. Init builds the object list from the settings
 * and the room's items, and Reset shows and starts them; until then each object is inactive, so
 * Update and TryCatch pass over it. Each frame Update advances the fades, takes one slow-down
 * factor from the phase timer and hands it to the objects. A catch puts the item in the fade set
 * and leaves its inactive object in the list.
 */
#include "game/SpyGame/Rooms/FlyManager.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjAdvAnim.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "gfx/aAdvAnim.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

const std::string kFlySection = "FlyManager";
const std::string kAnimationsKey = "Animations";
const std::string kAnimationsSeparator = ", ";
const std::string kGlobalSpeedKey = "GlobalAnimationSpeed";
const std::string kCursorSizeKey = "CursorSize";
const std::string kMinGlobalSpeedKey = "MinGlobalSpeed";
const std::string kTimeForSlowDownKey = "TimeForSlowDown";
const std::string kTimerSlowKey = "TimerSlow";
const std::string kTimerKey = "Timer";
const std::string kSpeedKey = "Speed";
constexpr float kDefaultMinWait = 0.1f;
constexpr float kDefaultMaxWait = 0.2f;
// Frame rectangles are moved by the item's position rounded this way.
constexpr float kPositionRounding = 0.555f;
// The least a saved object takes: mode, two empty names, three floats, two bytes, a float.
constexpr std::size_t kObjectMinBytes = 4 + 2 + 12 + 2 + 4;

// Empty parts give no name. "moth1, moth2" is cut at 0..5 and 7..12, then start becomes 14, past
// the 12 characters, and the loop ends. A comma without a space after it does not split.
std::vector<std::string> SplitAnimations(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(kAnimationsSeparator, start), text.size());
    if (end > start)
      names.push_back(text.substr(start, end - start));
    start = end + kAnimationsSeparator.size();
  }
  return names;
}

} // namespace

void FlyObject::RandomWait() {
  wait = minWait + static_cast<float>(a_rand()) * (maxWait - minWait) / 32767.f;
}

aAdvAnim* FlyObject::Animation() const {
  auto* object = item ? dynamic_cast<CSpyObjAdvAnim*>(item->GetMainObject()) : nullptr;
  return object ? object->GetAnimation() : nullptr;
}

void FlyObject::Update(float dt, float minSpeed, float slowFactor) {
  if (!active)
    return;
  if (slowFactor > 0.f) {
    if (aAdvAnim* animation = Animation()) {
      // Zero means no reference has been taken yet; Reset puts it back, so the next slowing
      // measures from the speed found then.
      if (referenceSpeed == 0.f)
        referenceSpeed = animation->GetSpeed();
      // The cut comes off a speed already lowered in earlier frames, so it adds up: with reference
      // 1.0 and minimum 0.3, factors 0.1 and 0.2 take off 0.07 and then 0.14, leaving 0.79. The
      // max stops it at minSpeed.
      animation->SetSpeed(std::max(minSpeed, animation->GetSpeed() - slowFactor * (referenceSpeed - minSpeed)));
    }
  }
  if (mode != kTimed || !item)
    return;
  if (waiting) {
    wait -= dt;
    if (wait < 0.f) {
      item->PlayAnim(false);
      // The next wait is drawn now but runs down only once the animation has stopped and waiting
      // is set again.
      RandomWait();
      waiting = false;
    }
  }
  if (!item->IsAnimPlaying())
    waiting = true;
}

FlyManager::FlyManager() { m_FadeItems.SetDefaults(1.f, true); }

void FlyManager::SetUpIn(CRoomBase& room) {
  m_Room = &room;
  Init(room.GetRoomExtIni());
}

void FlyManager::Init(const aOptionsFile& settings) {
  m_Objects.clear();
  aOptionsFile ini = settings;
  if (!ini.selectSection(kFlySection) || !ini.hasKey(kAnimationsKey))
    return;
  // These keys and the list of names are read before the loop body runs, because selecting an
  // object's section there leaves this one.
  m_GlobalAnimationSpeed = DataRange::Read(ini, kGlobalSpeedKey, 1.f, DataRange::kSpeed);
  const auto [catchWidth, catchHeight] = DataRange::ReadPair(ini, kCursorSizeKey, 1.f, 1.f, DataRange::kSize);
  // Saturated: a size beyond the 16 bits catches as far as they reach, a negative one only at
  // the mouse's point.
  m_CatchWidth = a_truncTo<std::uint16_t>(catchWidth);
  m_CatchHeight = a_truncTo<std::uint16_t>(catchHeight);
  m_MinGlobalSpeed = DataRange::Read(ini, kMinGlobalSpeedKey, 1.f, DataRange::kSpeed);
  m_TimeForSlowDown = DataRange::Read(ini, kTimeForSlowDownKey, 1.f, DataRange::kSeconds);
  m_SlowTime = DataRange::Read(ini, kTimerSlowKey, 1.f, DataRange::kSeconds);
  CSpyItemManager* items = m_Room ? &m_Room->GetItemManager() : nullptr;
  for (const std::string& name : SplitAnimations(ini.getString(kAnimationsKey, ""))) {
    CSpyItem* item = items && items->HasItem(name) ? items->GetItem(name) : nullptr;
    if (!item)
      continue;
    item->SetVisible(false);
    FlyObject object;
    object.item = item;
    float speed = m_GlobalAnimationSpeed;
    // An object without a section gets the global speed, one with Speed gets its own, and one
    // whose section has no Speed keeps the speed its animation already has.
    bool setSpeed = true;
    if (ini.selectSection(name)) {
      if (ini.hasKey(kTimerKey)) {
        object.mode = FlyObject::kTimed;
        std::tie(object.minWait, object.maxWait) =
            DataRange::ReadPair(ini, kTimerKey, kDefaultMinWait, kDefaultMaxWait, DataRange::kSeconds);
      }
      setSpeed = ini.hasKey(kSpeedKey);
      speed = DataRange::Read(ini, kSpeedKey, m_GlobalAnimationSpeed, DataRange::kSpeed);
    }
    if (aAdvAnim* animation = object.Animation(); animation && setSpeed)
      animation->SetSpeed(speed);
    m_Objects.push_back(object);
  }
}

void FlyManager::Reset() {
  m_FadeItems.Clear();
  m_SlowDownTime = 0.f;
  m_SlowDownPhase = kWaitingToSlow;
  for (FlyObject& object : m_Objects) {
    // The item needs no null test: Init and Load both keep only objects that have one.
    object.item->PlayAnim(false);
    object.item->SetVisible(true);
    object.referenceSpeed = 0.f;
    object.active = true;
    if (object.mode == FlyObject::kTimed) {
      // A timed object begins paused in a wait, so its first burst comes after a random delay.
      object.RandomWait();
      object.item->SetAnimPaused(true, false);
      object.waiting = true;
    } else {
      object.item->PlayAnim(false);
      object.item->SetAnimPaused(false, false);
      object.waiting = false;
    }
  }
}

// With 10 seconds before the slow-down and 5 of slowing, the factor is 0 until the slowing begins,
// 0.2 one second into it and 0.5 after 2.5 seconds. The slowed phase then lasts until Reset or a
// Load changes it.
float FlyManager::SlowDownFactor(float dt) {
  switch (m_SlowDownPhase) {
  case kWaitingToSlow:
    if (m_TimeForSlowDown <= m_SlowDownTime) {
      m_SlowDownTime = 0.f;
      m_SlowDownPhase = kSlowing;
    } else {
      m_SlowDownTime += dt;
    }
    return 0.f;
  case kSlowing:
    // Tested ahead of the division, so a slowing time of 0 ends the phase without dividing by it.
    if (m_SlowTime <= m_SlowDownTime) {
      m_SlowDownTime = 0.f;
      m_SlowDownPhase = kSlowed;
      return 0.f;
    }
    m_SlowDownTime += dt;
    return m_SlowDownTime / m_SlowTime;
  default:
    return 0.f;
  }
}

void FlyManager::Update(float dt) {
  m_FadeItems.Update(dt);
  // Asked once a frame for all objects, since each call advances the timer.
  const float factor = SlowDownFactor(dt);
  for (FlyObject& object : m_Objects)
    object.Update(dt, m_MinGlobalSpeed, factor);
}

bool FlyManager::TryCatch(CSpyItem*& item) {
  int mouseX = 0, mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  // Centred on the mouse: a width of 8 at x = 100 starts at 96, while a width of 1 halves to 0 and
  // starts at the mouse's own pixel.
  const aRect catchRect(mouseX - m_CatchWidth / 2, mouseY - m_CatchHeight / 2, m_CatchWidth, m_CatchHeight);
  for (FlyObject& object : m_Objects) {
    if (!object.active || !object.item || object.waiting)
      continue;
    const aAdvAnim* animation = object.Animation();
    aRect frame;
    if (!animation || !animation->GetFrameRect(frame))
      continue;
    const aVector2 position = object.item->GetPosition();
    // Adding 0.555 before cutting the fraction rounds a positive position up from .445: 100.4
    // gives 100 and 100.5 gives 101.
    frame.x = a_truncTo<std::int16_t>(frame.x + std::trunc(position.x + kPositionRounding));
    frame.y = a_truncTo<std::int16_t>(frame.y + std::trunc(position.y + kPositionRounding));
    if (!frame.intersects(catchRect))
      continue;
    object.item->SetAnimPaused(true, false);
    m_FadeItems.Add(object.item, cFadeItems::kDefaultDirection, 0.f);
    item = object.item;
    // Update and later catches skip the object from here on. One click takes one object, the first
    // in list order that meets the rectangle.
    object.active = false;
    return true;
  }
  // With no catch, the caller's item is cleared if it is already fading, so the click does not act
  // on it.
  if (m_FadeItems.Contains(item))
    item = nullptr;
  return false;
}

bool FlyManager::TryCatchLogged(CSpyItem*& item, const char* roomClass) {
  if (!TryCatch(item))
    return false;
  a_log("%s::OnMouseClick(). Room '%s': '%s' caught", roomClass, m_Room ? m_Room->GetName().c_str() : "",
        item->GetName().c_str());
  return true;
}

void FlyManager::FadeOutAll() {
  for (FlyObject& object : m_Objects) {
    if (!object.active)
      continue;
    object.item->SetAnimPaused(true, false);
    m_FadeItems.Add(object.item, cFadeItems::kDefaultDirection, 0.f);
  }
}

// The fields must go out in the order Load reads them; a changed field also changes
// kObjectMinBytes.
void FlyManager::Save(SaveWriter& out) const {
  m_FadeItems.Save(out, m_Room);
  out.writeInt32(static_cast<std::int32_t>(m_Objects.size()));
  for (const FlyObject& object : m_Objects) {
    out.writeInt32(object.mode);
    WriteItemRef(out, object.item);
    out.writeFloat(object.wait);
    out.writeFloat(object.minWait);
    out.writeFloat(object.maxWait);
    out.writeBool(object.waiting);
    out.writeBool(object.active);
    out.writeFloat(object.referenceSpeed);
  }
  out.writeFloat(m_SlowDownTime);
  out.writeInt32(m_SlowDownPhase);
}

void FlyManager::Load(SaveReader& in, const CItemRefLoader& loader) {
  m_FadeItems.Load(in, loader);
  const std::int32_t count = in.readCount(kObjectMinBytes);
  // Collected aside and moved in only after the whole record has passed, so a failed read leaves
  // the objects and the slow-down timer as they were.
  std::vector<FlyObject> objects;
  bool finite = true;
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    FlyObject object;
    object.mode = in.readInt32();
    object.item = loader.LoadItemRef(in);
    object.wait = in.readFloat();
    object.minWait = in.readFloat();
    object.maxWait = in.readFloat();
    object.waiting = in.readBool();
    object.active = in.readBool();
    object.referenceSpeed = in.readFloat();
    // A NaN wait would never fall below zero, and its object would never start again. One such
    // number fails the record, even in an object that is dropped.
    finite = finite && std::isfinite(object.wait) && std::isfinite(object.minWait) && std::isfinite(object.maxWait) &&
             std::isfinite(object.referenceSpeed);
    // An object whose item no longer exists is dropped, as Init leaves it out.
    if (object.item)
      objects.push_back(object);
  }
  const float slowDownTime = in.readFloat();
  const std::int32_t phase = in.readInt32();
  if (!finite || !std::isfinite(slowDownTime) || phase < kWaitingToSlow || phase > kSlowed)
    in.fail();
  if (in.failed())
    return;
  m_Objects = std::move(objects);
  m_SlowDownTime = slowDownTime;
  m_SlowDownPhase = phase;
}
