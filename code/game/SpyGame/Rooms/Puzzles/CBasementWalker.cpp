/*
 * Moves the heroine in screen coordinates along a polyline and keeps her animation item, step
 * sound and lights in line with her heading. Setup has to come first, since it fills the item
 * list, cell size and start cell that StartRun and SetCell use. WalkAlong loads a curve, Step
 * advances it and picks the animation, and FollowCurve turns the curve's progress into position
 * and angle, so Step places her where the last FollowCurve left her. Saving writes the state of
 * the run as one record, which loading parses into a temporary walker before it commits the
 * values.
 */
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementUnit.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementVent.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_types.h"
#include "util/aOptionsFile.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.f * kPi;

// Walking indices by angle sector: the first entry covers [0, half a sector) of the angle
// turned by pi, each following one the next full sector.
constexpr std::int32_t kSectors8[] = {3, 11, 0, 8, 1, 9, 2, 10, 3};
// Left (3) both opens and closes the table, because its sector straddles the wrap of the turned
// angle and is split into two halves.
constexpr std::int32_t kSectors4[] = {3, 0, 1, 2, 3};

// Light and region angle of each walking index 0..3 and 8..11 (standing ones share theirs).
struct DirectionLook {
  std::int32_t walking;
  // In radians, handed to SetAngle unchanged; the entries run from 0 for up down to -7 pi / 4 for
  // up-left.
  float lightAngle;
};
constexpr DirectionLook kDirections[] = {
    {0, 0.f},               // up
    {1, -kPi / 2.f},        // right
    {2, -kPi},              // down
    {3, -3.f * kPi / 2.f},  // left
    {8, -kPi / 4.f},        // up-right
    {9, -3.f * kPi / 4.f},  // down-right
    {10, -5.f * kPi / 4.f}, // down-left
    {11, -7.f * kPi / 4.f}, // up-left
};

// Standing indices sit kStandingOffset above their walking ones: 4 faces as 0 does, 15 as 11 does.
// Index 16, no animation, does not count as standing.
bool isStandingIndex(std::int32_t index) { return (index >= 4 && index <= 7) || (index >= 12 && index <= 15); }

// The walking index of any animation index.
std::int32_t walkingOf(std::int32_t index) {
  return isStandingIndex(index) ? index - CBasementWalker::kStandingOffset : index;
}

} // namespace

void SaveCurveState(SaveWriter& out, const aCurve& curve) {
  // The call without a buffer is made for the size alone; the second one fills a buffer of that
  // size.
  std::vector<std::uint8_t> state(curve.saveState(nullptr));
  curve.saveState(state.data());
  out.writeInt32(static_cast<std::int32_t>(state.size()));
  out.writeBytes(state.data(), state.size());
}

bool LoadCurveState(SaveReader& in, aCurve& curve) {
  const std::int32_t bytes = in.readCount(1);
  // The curve parses the bytes where they lie in the reader, so the reader has to be moved past
  // them by hand, and that happens only on success.
  if (in.failed() || !curve.loadState(in.position(), static_cast<std::size_t>(bytes))) {
    in.fail();
    return false;
  }
  in.skip(static_cast<std::size_t>(bytes));
  return true;
}

void ReadFiniteFloats(SaveReader& in, std::initializer_list<float*> fields) {
  for (float* field : fields) {
    *field = in.readFloat();
    // The bad value is already stored and the remaining fields are still read, so callers pass
    // fields of a temporary, as Load does.
    if (!std::isfinite(*field))
      in.fail();
  }
}

bool CBasementWalker::Setup(const aOptionsFile& roomIni, float cellSize) {
  // Selecting a section on a local copy leaves the caller's options as they were.
  aOptionsFile ini = roomIni;
  if (!ini.selectSection("Units"))
    return false;
  // The start cell is first placed as if the room stood at 0, 0; RoomMoved adds the real origin
  // later.
  m_Origin = {};
  const auto start = DataRange::ReadPair(ini, "PersStartPos", 0.f, 0.f, DataRange::kPosition);
  m_StartCellX = static_cast<int>(start.first);
  m_StartCellY = static_cast<int>(start.second);
  const auto delta = DataRange::ReadPair(ini, "PersRenderDelta", 0.f, 0.f, DataRange::kPosition);
  m_RenderDelta = {delta.first, delta.second};
  const float zoom = DataRange::Read(ini, "PersZoom", 0.f, DataRange::kZoom);
  m_Zoom = {zoom, zoom};
  // The light and region items are zoomed by it: an object's zoom.
  m_LightRadius = DataRange::Read(ini, "lightR", 0.f, DataRange::kZoom);
  m_CellSize = cellSize;
  m_HalfCell = cellSize * 0.5f;
  m_Curve.clear();
  m_Curve.setType(aTrajectory::TYPE_POLYLINE);
  m_StepSound = m_Room.GetSoundFromIni(ini, "PersSound");
  if (m_StepSound)
    m_StepSound->Stop();
  m_StepSoundOn = false;
  m_State = kStanding;
  m_ConfiguredSpeed = m_Speed = DataRange::Read(ini, "PersSpeed", kDefaultSpeed, DataRange::kSpeed);

  m_AnimationItem = nullptr;
  // Emptied first so that a second Setup does not append the items again.
  m_AnimationItems.clear();
  std::vector<std::string> names;
  ini.getList("PersMarenAni", names);
  CSpyItemManager& items = m_Room.GetItemManager();
  // The order of the names carries meaning, because positions in m_AnimationItems are the
  // animation indices: the first item walks up, the fifth stands facing up. A name without an item
  // takes no index.
  for (const std::string& name : names) {
    if (!items.HasItem(name))
      continue;
    CSpyItem* item = items.GetItem(name);
    items.BringToFront(item, true);
    item->PlayAnim(false);
    item->SetZoom(m_Zoom, false, false);
    item->SetVisible(false);
    m_AnimationItems.push_back(item);
  }
  m_Light = m_Room.GetItem("LIGHT");
  m_Region = m_Room.GetItem("REGION");
  m_DirectionCount = 8;
  // Set before the size test, so that with fewer than five items she is left with no animation
  // instead of an index from an earlier Setup.
  m_Animation = kNoAnimation;
  if (m_AnimationItems.size() > kStandingUp)
    SetAnimation(kStandingUp);
  // Has to follow SetAnimation: SetCell centres her by the scaled size of the current item.
  SetCell(m_StartCellX, m_StartCellY);
  return true;
}

void CBasementWalker::StartRun(bool keepHeroine) {
  if (m_StepSound)
    m_StepSound->Stop();
  // m_StepSoundOn keeps its value for a kept heroine, so ResumeStepSound can start the sound again
  // if she was walking.
  if (keepHeroine)
    return;
  m_StepSoundOn = false;
  if (m_AnimationItems.size() > kStandingUp)
    SetAnimation(kStandingUp);
  m_State = kStanding;
  SetCell(m_StartCellX, m_StartCellY);
  m_Speed = m_ConfiguredSpeed;
  for (CSpyItem* light : {m_Light, m_Region}) {
    if (!light)
      continue;
    // Zoom comes before centring because CentreOnHer measures the scaled size, and both come after
    // SetCell, which has placed the item they are centred on.
    light->SetZoom({m_LightRadius, m_LightRadius}, false, false);
    CentreOnHer(light);
    light->SetAngle(0.f, false);
  }
  m_IdleTime = 0.f;
  m_IdleFlag = false;
}

// Puts her centre on the cell's centre and stores the top-left corner. With 40 px cells, origin 0
// and a 50 by 71 item, cell (3, 2) has its centre at 140, 100 and gives 115, 64: the half height
// 35.5 is rounded to 36, the half width is not rounded. Without a current item the centre itself
// is kept.
void CBasementWalker::SetCell(int cellX, int cellY) {
  m_CellX = cellX;
  m_CellY = cellY;
  m_X = static_cast<float>(cellX) * m_CellSize + m_HalfCell + m_Origin.x;
  m_Y = static_cast<float>(cellY) * m_CellSize + m_HalfCell + m_Origin.y;
  if (!m_AnimationItem)
    return;
  m_X -= m_AnimationItem->GetScaledWidth() * 0.5f;
  m_Y -= std::round(m_AnimationItem->GetScaledHeight() * 0.5f);
  PlaceItem(m_AnimationItem);
}

void CBasementWalker::GetCell(int& cellX, int& cellY) const {
  const float halfWidth = m_AnimationItem ? m_AnimationItem->GetScaledWidth() * 0.5f : 0.f;
  const float halfHeight = m_AnimationItem ? m_AnimationItem->GetScaledHeight() * 0.5f : 0.f;
  // The cell size is 0 until Setup has run; cell 0, 0 is returned then instead of dividing by it.
  if (m_CellSize <= 0.f) {
    cellX = cellY = 0;
    return;
  }
  // Adding half the item's size back undoes SetCell's shift: from x 115, a 50 px wide item and 40
  // px cells, (115 + 25) / 40 = 3.5 gives cell 3.
  cellX = a_truncTo<int>((m_X - m_Origin.x + halfWidth) / m_CellSize);
  cellY = a_truncTo<int>((m_Y - m_Origin.y + halfHeight) / m_CellSize);
}

// Truncates twice, first the centre and then the corner: a centre at 100 less a half height of
// 35.5 is 64.5 and gives 64. The result depends on the size of the item current at the time of the
// call, so points made under one animation need not match those made under another.
aVector2 CBasementWalker::GetCellPosition(int cellX, int cellY) const {
  const auto centre = [this](int cell, float origin) {
    return static_cast<float>(static_cast<int>(static_cast<float>(cell) * m_CellSize + origin + m_CellSize * 0.5f));
  };
  const float halfWidth = m_AnimationItem ? m_AnimationItem->GetScaledWidth() * 0.5f : 0.f;
  const float halfHeight = m_AnimationItem ? m_AnimationItem->GetScaledHeight() * 0.5f : 0.f;
  return {static_cast<float>(static_cast<int>(centre(cellX, m_Origin.x) - halfWidth)),
          static_cast<float>(static_cast<int>(centre(cellY, m_Origin.y) - halfHeight))};
}

void CBasementWalker::WalkAlong(const std::vector<aVector2>& points) {
  m_Curve.clear();
  m_Curve.setType(aTrajectory::TYPE_POLYLINE);
  for (const aVector2& point : points)
    m_Curve.addNode(point.x, point.y);
  m_Curve.reset();
  // Gives her the position and angle of the route's start, so that the next Step already picks the
  // right direction. The state is still the old one here, so for a standing heroine FollowCurve
  // reads the curve only if it reports itself running after the reset.
  FollowCurve();
  m_State = kWalking;
}

void CBasementWalker::SetAnimation(std::int32_t index) {
  // Lets callers pass on the result of GetWalkingDirection or GetStandingIndex unchecked: no
  // matching direction leaves sound and picture alone.
  if (index == kNoAnimation)
    return;
  const bool standing = isStandingIndex(index);
  if (m_StepSound) {
    if (standing)
      m_StepSound->Stop();
    else
      m_StepSound->Play(true, false);
  }
  m_StepSoundOn = !standing;
  ReleaseAnimationItem();
  // The whole list is hidden, not just the previous item, because DropAnimation leaves its item
  // visible and forgets which one it was.
  for (CSpyItem* item : m_AnimationItems)
    item->SetVisible(false);
  if (index < 0 || static_cast<std::size_t>(index) >= m_AnimationItems.size())
    return;
  m_AnimationItem = m_AnimationItems[static_cast<std::size_t>(index)];
  m_AnimationItem->SetVisible(true);
  m_AnimationItem->SetAnimPaused(false, false);
  PlaceItem(m_AnimationItem);
  m_Animation = index;
}

// The item stays visible, frozen on its frame; hiding it is up to SetAnimation. The pointer is
// merely dropped, since the item belongs to the room.
void CBasementWalker::ReleaseAnimationItem() {
  if (m_AnimationItem)
    m_AnimationItem->SetAnimPaused(true, false);
  m_AnimationItem = nullptr;
}

// m_Animation keeps its index, so GetStandingIndex still knows the direction. Without a current
// item HitsRat reports no hit and CentreOnHer leaves the lights where they are.
void CBasementWalker::DropAnimation() {
  if (m_StepSound)
    m_StepSound->Stop();
  m_StepSoundOn = false;
  ReleaseAnimationItem();
}

std::int32_t CBasementWalker::WalkingDirectionOf(float angle, int directionCount) {
  const bool eight = directionCount == 8;
  const std::int32_t* sectors = eight ? kSectors8 : kSectors4;
  const int entries = eight ? 9 : 5;
  const float sector = kPi / static_cast<float>(eight ? 4 : 2);
  const float halfSector = sector * 0.5f;
  // Turned by pi and wrapped into [0, 2 pi), so that pi and -pi both read as left.
  float a = std::fmod(angle + kPi, kTwoPi);
  // fmod keeps the sign of its first argument, so angles below -pi come out negative.
  if (a < 0.f)
    a += kTwoPi;
  // Adding 2 pi to a tiny negative number can round to 2 pi itself, which lies outside the
  // half-open range.
  if (a >= kTwoPi)
    a = 0.f;
  for (int i = 0; i < entries; ++i) {
    // A sector starts at the value where the one before it ended, and the last one reaches past 2
    // pi, so the range has no gaps.
    const float low = i == 0 ? 0.f : halfSector + static_cast<float>(i - 1) * sector;
    const float high = halfSector + static_cast<float>(i) * sector;
    if (a >= low && a < high)
      return sectors[i];
  }
  // Reached by an angle that is not a number, since it fails every comparison; an infinite angle
  // turns into one in fmod.
  a_log("DormHallway - Unknown direction %f", a);
  return kNoAnimation;
}

std::int32_t CBasementWalker::GetWalkingDirection() const { return WalkingDirectionOf(m_Angle, m_DirectionCount); }

std::int32_t CBasementWalker::GetStandingIndex() const {
  if (m_Animation == kNoAnimation)
    return kNoAnimation;
  // Works from walking and standing indices alike: 9 gives 13, and 13 goes back to 9 and gives 13
  // again.
  const std::int32_t walking = walkingOf(m_Animation);
  for (const DirectionLook& direction : kDirections)
    if (direction.walking == walking)
      return walking + kStandingOffset;
  return kNoAnimation;
}

// Leaves radians untouched when it returns false. Standing index 6 is looked up as 2 and gives
// -pi.
bool CBasementWalker::LightAngleOf(std::int32_t index, float& radians) {
  const std::int32_t walking = walkingOf(index);
  for (const DirectionLook& direction : kDirections) {
    if (direction.walking == walking) {
      radians = direction.lightAngle;
      return true;
    }
  }
  return false;
}

void CBasementWalker::Pause(bool paused) {
  // A sound that is not meant to be playing is left alone, so that ending a pause cannot wake it
  // while she stands.
  if (m_StepSoundOn && m_StepSound)
    m_StepSound->SetPaused(paused);
  if (m_AnimationItem)
    m_AnimationItem->SetAnimPaused(paused, false);
}

void CBasementWalker::ResumeStepSound() {
  if (m_StepSoundOn && m_StepSound)
    m_StepSound->Play(true, false);
}

void CBasementWalker::Step(float dt) {
  if (m_State == kStanding) {
    // The time keeps growing after the flag is raised, so a flag cleared while she goes on
    // standing is raised again by the next step.
    m_IdleTime += dt;
    if (m_IdleTime > kIdleSeconds && !m_IdleFlag)
      m_IdleFlag = true;
    return;
  }
  if (m_State != kWalking)
    return;
  // The angle is the one FollowCurve last read. Comparing with the current index keeps the step
  // sound and the animation from being restarted on each step in the same direction.
  const std::int32_t direction = GetWalkingDirection();
  if (direction != m_Animation)
    SetAnimation(direction);
  // Hidden items are moved too, so a change of direction shows the new item at her place and not
  // where it was last used.
  for (CSpyItem* item : m_AnimationItems)
    PlaceItem(item);
  if (m_Curve.advance(dt * m_Speed) != aCurve::ADVANCE_MOVING) {
    m_State = kStanding;
    // Switching to the standing index, such as 9 to 13, also stops the step sound. It relies on
    // m_Animation still holding the walking direction.
    SetAnimation(GetStandingIndex());
  }
  // Done after the animation has been settled, because the lights are centred on the current item,
  // whose size may differ between directions.
  CentreOnHer(m_Light);
  CentreOnHer(m_Region);
  TurnLights();
  m_IdleTime = 0.f;
}

void CBasementWalker::FollowCurve() {
  if (m_State != kWalking && !m_Curve.isRunning())
    return;
  // Seeded with the old angle, which therefore survives if the curve writes none.
  float angle = m_Angle;
  m_Curve.getPosition(m_X, m_Y, &angle);
  m_Angle = angle;
}

void CBasementWalker::RoomMoved(const aVector2& p) {
  // Takes her position as measured from origin 0, as Setup leaves it: at x 115 with p.x 30 she
  // ends at 145, and GetCell subtracts the 30 again.
  m_X += p.x;
  m_Y += p.y;
  m_Origin = p;
}

bool CBasementWalker::HitsRat(const CBasementUnit& rat) const {
  const CSpyItem* ratItem = rat.GetRatItem();
  if (!m_AnimationItem || !ratItem)
    return false;
  const int w = static_cast<int>(m_AnimationItem->GetScaledWidth());
  const int h = static_cast<int>(m_AnimationItem->GetScaledHeight());
  // The feet box is the middle third of the width and the third quarter of the height. A 90 by 120
  // item at 100, 200 has its feet from 130 to 160 across and from 260 to 290 down.
  const int third = w / 3, quarter = h / 4;
  const int x = static_cast<int>(m_X), y = static_cast<int>(m_Y);
  const int feetLeft = x + third, feetRight = x + 2 * third, feetTop = y + 2 * quarter, feetBottom = y + 3 * quarter;

  const int a = static_cast<int>(ratItem->GetScaledWidth()) / 2;
  const int b = static_cast<int>(ratItem->GetScaledHeight()) / 2;
  const aVector2 at = ratItem->GetPosition();
  // The rat's box is the middle half of its item: a 40 by 40 rat at 149, 250 has its box start at
  // 159, 260 with sides of 20, which hits the feet box 130..160 by 260..290. One pixel further
  // right, at 160, the edges merely touch and do not count.
  const int ratLeft = static_cast<int>(at.x) + a / 2, ratTop = static_cast<int>(at.y) + b / 2;
  return feetLeft < ratLeft + a && ratLeft < feetRight && feetTop < ratTop + b && ratTop < feetBottom;
}

bool CBasementWalker::IsInSteam(const CBasementVent& vent) const {
  // The cell she stands in now: the cell she was set on stays behind once she walks.
  int cellX = 0, cellY = 0;
  GetCell(cellX, cellY);
  // One corner stands for the whole cell. With 40 px cells and origin 0, a steam box over x
  // 236..299 catches cells 6 and 7, which start at 240 and 280, but not cell 5, which starts at
  // 200, though the box covers its last four pixels.
  const int px = static_cast<int>(static_cast<float>(cellX) * m_CellSize + m_Origin.x);
  const int py = static_cast<int>(static_cast<float>(cellY) * m_CellSize + m_Origin.y);
  return vent.Contains(px, py);
}

// The render delta is added here and nowhere else, so m_X and m_Y stay free of it for the cell and
// collision tests.
void CBasementWalker::PlaceItem(CSpyItem* item) const {
  item->SetPosition({m_X + m_RenderDelta.x, m_Y + m_RenderDelta.y}, true);
}

void CBasementWalker::CentreOnHer(CSpyItem* item) const {
  if (!item || !m_AnimationItem)
    return;
  // Starts from the item's position, not from m_X and m_Y, so the render delta is included; the
  // item must have been placed before.
  const aVector2 at = m_AnimationItem->GetPosition();
  const float halfLightWidth = std::floor(item->GetScaledWidth() * 0.5f);
  const float halfLightHeight = std::floor(item->GetScaledHeight() * 0.5f);
  item->SetPosition({at.x + m_AnimationItem->GetScaledWidth() * 0.5f - halfLightWidth,
                     at.y + m_AnimationItem->GetScaledHeight() * 0.5f - halfLightHeight},
                    true);
}

void CBasementWalker::TurnLights() {
  float radians = 0.f;
  // Without a known direction the lights keep the angle they had.
  if (m_Animation == kNoAnimation || !LightAngleOf(m_Animation, radians))
    return;
  for (CSpyItem* light : {m_Light, m_Region})
    if (light)
      light->SetAngle(radians, false);
}

// The order of the fields is the format and must match Load one for one. Start cell, configured
// speed, light radius and the light and region items are not written; they come from Setup.
void CBasementWalker::Save(SaveWriter& out) const {
  out.writeInt32(m_CellX);
  out.writeInt32(m_CellY);
  for (const float value : {m_X, m_Y, m_RenderDelta.x, m_RenderDelta.y, m_Zoom.x, m_Zoom.y, m_Origin.x, m_Origin.y})
    out.writeFloat(value);
  out.writeInt32(m_State);
  for (const float value : {m_Speed, m_CellSize, m_HalfCell, m_Spare, m_Angle})
    out.writeFloat(value);
  SaveCurveState(out, m_Curve);
  out.writeInt32(m_Animation);
  WriteItemRef(out, m_AnimationItem);
  CRoomBase::SaveItemList(out, m_AnimationItems);
  SaveSoundState(out, m_StepSound);
  out.writeBool(m_StepSoundOn);
  out.writeFloat(m_IdleTime);
  out.writeBool(m_IdleFlag);
}

void CBasementWalker::Load(SaveReader& in, const CItemRefLoader& loader) {
  CBasementWalker fresh(m_Room);
  fresh.m_CellX = in.readInt32();
  fresh.m_CellY = in.readInt32();
  ReadFiniteFloats(in, {&fresh.m_X, &fresh.m_Y, &fresh.m_RenderDelta.x, &fresh.m_RenderDelta.y, &fresh.m_Zoom.x,
                  &fresh.m_Zoom.y, &fresh.m_Origin.x, &fresh.m_Origin.y});
  fresh.m_State = in.readInt32();
  if (fresh.m_State != kStanding && fresh.m_State != kStopped && fresh.m_State != kWalking)
    in.fail();
  ReadFiniteFloats(in, {&fresh.m_Speed, &fresh.m_CellSize, &fresh.m_HalfCell, &fresh.m_Spare, &fresh.m_Angle});
  // The state is loaded into a copy of the present curve, so a refused state cannot damage the one
  // in use.
  fresh.m_Curve = m_Curve;
  if (!in.failed())
    LoadCurveState(in, fresh.m_Curve);
  fresh.m_Animation = in.readInt32();
  if (fresh.m_Animation < 0 || fresh.m_Animation > kNoAnimation)
    in.fail();
  // Leaves before item references are looked up from a record already known to be bad.
  if (in.failed())
    return;
  CSpyItem* animationItem = loader.LoadItemRef(in);
  std::vector<CSpyItem*> animationItems;
  loader.LoadItemList(in, animationItems);
  // The sound's record is passed over now and applied once the whole record has been read.
  const std::uint8_t* soundRecord = in.position();
  LoadSoundState(in, nullptr);
  const std::uint8_t* soundEnd = in.position();
  fresh.m_StepSoundOn = in.readBool();
  ReadFiniteFloats(in, {&fresh.m_IdleTime});
  fresh.m_IdleFlag = in.readBool();
  if (in.failed())
    return;

  // Copied field by field because the room reference rules out assigning the whole walker, and
  // because members outside the record, such as m_Light and m_ConfiguredSpeed, have to keep what
  // Setup gave them.
  m_CellX = fresh.m_CellX;
  m_CellY = fresh.m_CellY;
  m_X = fresh.m_X;
  m_Y = fresh.m_Y;
  m_RenderDelta = fresh.m_RenderDelta;
  m_Zoom = fresh.m_Zoom;
  m_Origin = fresh.m_Origin;
  m_State = fresh.m_State;
  m_Speed = fresh.m_Speed;
  m_CellSize = fresh.m_CellSize;
  m_HalfCell = fresh.m_HalfCell;
  m_Spare = fresh.m_Spare;
  m_Angle = fresh.m_Angle;
  m_Curve = fresh.m_Curve;
  m_Animation = fresh.m_Animation;
  m_AnimationItem = animationItem;
  m_AnimationItems = std::move(animationItems);
  // A second reader over the sound's bytes alone applies them to the real sound, without moving
  // the main reader back.
  SaveReader soundIn(soundRecord, soundEnd);
  LoadSoundState(soundIn, m_StepSound);
  m_StepSoundOn = fresh.m_StepSoundOn;
  m_IdleTime = fresh.m_IdleTime;
  m_IdleFlag = fresh.m_IdleFlag;
}
