/*
 * Moves and zooms a list of items as one group and runs a timed zoom pulse over it. The arithmetic
 * is done in board units: places and zooms are read from the items, converted through m_Transform,
 * changed, and converted back when they are set. SetZoom does the group arithmetic; Start records
 * the items and applies the first zoom, Update feeds SetZoom a new value on each call, and Finish
 * writes the recorded values back. Set comes before Start, because it supplies the duration and
 * the three zooms.
 */
#include "game/SpyGame/Rooms/cItemsAsOne.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"

#include <cmath>

namespace {

// Four floats and the shortest item reference.
constexpr std::size_t kRememberedMinBytes = 4 * 4 + 2;

} // namespace

void cItemsAsOne::Render() {
  for (CSpyItem* item : m_Items) {
    if (item)
      item->Render();
  }
}

void cItemsAsOne::SetZoom(float zoomX, float zoomY) {
  if (m_Items.empty() || !m_Items.front())
    return;
  const float a = zoomX > kMinZoom ? zoomX : kMinZoom;
  const float b = zoomY > kMinZoom ? zoomY : kMinZoom;
  CSpyItem* anchor = m_Items.front();
  // The anchor's old zoom, place and size are taken before anything is set, because the loop below
  // measures the other items against them.
  const aVector2 anchorZoom = m_Transform.SizeToLocal(anchor->GetZoom().x, anchor->GetZoom().y);
  const aVector2 anchorPlace = m_Transform.ToLocal(anchor->GetPosition().x, anchor->GetPosition().y);
  const aVector2 anchorSize = m_Transform.SizeToLocal(anchor->GetWidth(), anchor->GetHeight());
  // Half of the growth comes off the position, so the centre stays put: an anchor 100 wide going
  // from zoom 1 to 1.2 moves by 100 * (1 - 1.2) * 0.5 = -10.
  const aVector2 newPlace{anchorPlace.x + anchorSize.x * (anchorZoom.x - a) * 0.5f,
                          anchorPlace.y + anchorSize.y * (anchorZoom.y - b) * 0.5f};
  anchor->SetPosition(m_Transform.ToScreen(newPlace.x, newPlace.y), false);
  // An anchor without size on an axis gives no ratio to scale the offsets by.
  const float ratioX = anchorZoom.x != 0.f ? a / anchorZoom.x : 1.f;
  const float ratioY = anchorZoom.y != 0.f ? b / anchorZoom.y : 1.f;
  for (CSpyItem* item : m_Items) {
    if (!item)
      continue;
    const aVector2 zoom = m_Transform.SizeToLocal(item->GetZoom().x, item->GetZoom().y);
    // The anchor's change is added, not multiplied: when it goes from 1 to 1.2, an item at 0.9
    // goes to 1.1. For the anchor itself the sum comes out as its new zoom.
    item->SetZoom(m_Transform.SizeToScreen(zoom.x + a - anchorZoom.x, zoom.y + b - anchorZoom.y), false, false);
    if (item == anchor || item->IsInInventory())
      continue;
    const aVector2 place = m_Transform.ToLocal(item->GetPosition().x, item->GetPosition().y);
    // Offsets are multiplied: 50 units from the anchor become 60 when it goes from 1 to 1.2.
    item->SetPosition(m_Transform.ToScreen((place.x - anchorPlace.x) * ratioX + newPlace.x,
                                           (place.y - anchorPlace.y) * ratioY + newPlace.y),
                      false);
  }
}

void cItemsAsOne::Save(SaveWriter& out, const CRoomBase*) const { CRoomBase::SaveItemList(out, m_Items); }

void cItemsAsOne::Load(SaveReader& in, const CItemRefLoader& loader) {
  std::vector<CSpyItem*> items;
  loader.LoadItemList(in, items);
  if (!in.failed())
    m_Items = std::move(items);
}

void cAnimateItems::Render() {
  if (m_Running)
    cItemsAsOne::Render();
}

void cAnimateItems::Set(float durationSeconds, float startZoom, float peakZoom, float endZoom) {
  m_Duration = durationSeconds;
  m_StartZoom = startZoom;
  m_PeakZoom = peakZoom;
  m_EndZoom = endZoom;
  // Time at the duration is the resting state, the same one that Finish and Reset leave.
  m_Time = durationSeconds;
}

// Call it with the items at rest: what is recorded here is what Finish puts back, so the recording
// has to come before SetZoom.
void cAnimateItems::Start() {
  m_Running = true;
  m_Time = 0.f;
  m_Remembered.clear();
  for (CSpyItem* item : m_Items) {
    // Skipping null entries here lets Finish use the remembered pointers unchecked.
    if (!item)
      continue;
    const aVector2 zoom = m_Transform.SizeToLocal(item->GetZoom().x, item->GetZoom().y);
    const aVector2 place = m_Transform.ToLocal(item->GetPosition().x, item->GetPosition().y);
    m_Remembered.push_back({zoom.x, zoom.y, place.x, place.y, item});
  }
  SetZoom(m_StartZoom, m_StartZoom);
}

void cAnimateItems::Update(float dt) {
  if (!m_Running)
    return;
  m_Time += dt;
  const float half = m_Duration * 0.5f;
  float zoom = m_EndZoom; // a pulse without length goes straight to its end
  // With duration 2 and zooms 1, 1.5 and 1, half is 1: time 0.5 gives 1 + 0.5 * 0.5 / 1 = 1.25,
  // and time 1.5 gives 1 + (1 - 0.5) * 0.5 = 1.25.
  if (half > m_Time)
    zoom = m_StartZoom + m_Time * (m_PeakZoom - m_StartZoom) / half;
  else if (half > 0.f)
    zoom = m_EndZoom + (1.f - (m_Time - half) / half) * (m_PeakZoom - m_EndZoom);
  SetZoom(zoom, zoom);
  // A long frame can carry the formula past the end zoom; Finish then overwrites the result for
  // the remembered items within the same call.
  if (m_Time >= m_Duration)
    Finish();
}

void cAnimateItems::Finish() {
  m_Time = m_Duration;
  m_Running = false;
  // Stored values are set instead of zooming back, since each SetZoom builds on the result of the
  // one before and rounding adds up.
  for (const Remembered& remembered : m_Remembered) {
    remembered.item->SetPosition(m_Transform.ToScreen(remembered.x, remembered.y), false);
    remembered.item->SetZoom(m_Transform.SizeToScreen(remembered.zoomX, remembered.zoomY), false, false);
  }
}

void cAnimateItems::Reset() {
  m_Time = m_Duration;
  m_Running = false;
  // With the list empty, a later Finish has nothing to put back.
  m_Remembered.clear();
}

void cAnimateItems::Save(SaveWriter& out, const CRoomBase* room) const {
  cItemsAsOne::Save(out, room);
  for (float value : {m_Duration, m_StartZoom, m_PeakZoom, m_EndZoom, m_Time})
    out.writeFloat(value);
  out.writeBool(m_Running);
  out.writeInt32(static_cast<std::int32_t>(m_Remembered.size()));
  for (const Remembered& remembered : m_Remembered) {
    for (float value : {remembered.zoomX, remembered.zoomY, remembered.x, remembered.y})
      out.writeFloat(value);
    CRoomBase::SaveItemRef(out, remembered.item);
  }
}

void cAnimateItems::Load(SaveReader& in, const CItemRefLoader& loader) {
  // Read through the loader and not through cItemsAsOne::Load, which would replace m_Items before
  // the rest of the record has proved readable.
  std::vector<CSpyItem*> group;
  loader.LoadItemList(in, group);
  float shape[5] = {}; // duration, start, peak, end zoom, time
  for (float& value : shape) {
    value = in.readFloat();
    if (!std::isfinite(value))
      in.fail();
  }
  const bool running = in.readBool();
  std::vector<Remembered> rememberedItems;
  const std::int32_t count = in.readCount(kRememberedMinBytes);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    Remembered remembered;
    for (float* value : {&remembered.zoomX, &remembered.zoomY, &remembered.x, &remembered.y}) {
      *value = in.readFloat();
      if (!std::isfinite(*value))
        in.fail();
    }
    remembered.item = loader.LoadItemRef(in);
    // An unresolved item is dropped only after its floats and reference were read, so the next
    // entry starts at the right place in the record.
    if (remembered.item)
      rememberedItems.push_back(remembered);
  }
  if (in.failed())
    return;
  m_Items = std::move(group);
  m_Duration = shape[0];
  m_StartZoom = shape[1];
  m_PeakZoom = shape[2];
  m_EndZoom = shape[3];
  m_Time = shape[4];
  m_Running = running;
  m_Remembered = std::move(rememberedItems);
}
