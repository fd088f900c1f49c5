/*
 * Moves the alpha of a set of items frame by frame, keyed by item so that an item has one fade at
 * a time. Add starts a fade, and Update runs StepItem on each entry and erases those that report
 * their end. Progress lives in the item's own alpha; the entry holds just speed and direction.
 */
#include "game/SpyGame/Rooms/cFadeItems.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitSave.h"

#include <cmath>

namespace {
// The least a saved entry takes: two empty names, the speed and the flag.
constexpr std::size_t kEntryMinBytes = 2 + 4 + 1;
} // namespace

bool cFadeItems::Add(CSpyItem* item, int direction, float durationSeconds) {
  if (!item)
    return false;
  FadeState state;
  state.fadeOut = direction == kDefaultDirection ? m_DefaultFadeOut : direction == kFadeOut;
  // Half a second gives speed 2.
  state.speed = durationSeconds > 0.f ? 1.f / durationSeconds : m_DefaultSpeed;
  // Must come before the item is shown below, after which a hidden item could no longer be told
  // from a visible one.
  if (!state.fadeOut && !item->IsVisible())
    item->SetAlpha(0.f, true);
  item->SetVisible(true);
  // A step of 0 seconds moves nothing and serves to write the current alpha.
  StepItem(*item, state, 0.f);
  m_Items[item] = state;
  return true;
}

bool cFadeItems::Remove(CSpyItem* item) {
  const auto found = m_Items.find(item);
  if (found == m_Items.end())
    return false;
  item->SetAlpha(1.f, true);
  m_Items.erase(found);
  return true;
}

bool cFadeItems::Contains(const CSpyItem* item) const { return m_Items.count(const_cast<CSpyItem*>(item)) != 0; }

bool cFadeItems::StepItem(CSpyItem& item, const FadeState& state, float dt) {
  bool ended = false;
  float alpha = item.GetAlpha();
  if (state.fadeOut) {
    alpha -= state.speed * dt;
    // At speed 2 and steps of 0.25 seconds the alpha goes 1, 0.5, 0, and the next step, at -0.5,
    // ends the fade.
    if (alpha < 0.f) {
      item.SetVisible(false);
      alpha = 1.f;
      ended = true;
    }
  } else {
    alpha += state.speed * dt;
    if (alpha > 1.f) {
      alpha = 1.f;
      ended = true;
    }
  }
  item.SetAlpha(alpha, true);
  return ended;
}

void cFadeItems::Update(float dt) {
  for (auto entry = m_Items.begin(); entry != m_Items.end();) {
    if (StepItem(*entry->first, entry->second, dt))
      entry = m_Items.erase(entry);
    else
      ++entry;
  }
}

void cFadeItems::Save(SaveWriter& out, const CRoomBase*) const {
  out.writeFloat(m_DefaultSpeed);
  out.writeBool(m_DefaultFadeOut);
  out.writeInt32(static_cast<std::int32_t>(m_Items.size()));
  for (const auto& [item, state] : m_Items) {
    WriteItemRef(out, item);
    out.writeFloat(state.speed);
    out.writeBool(state.fadeOut);
  }
}

void cFadeItems::Load(SaveReader& in, const CItemRefLoader& loader) {
  m_Items.clear();
  const float defaultSpeed = in.readFloat();
  const bool defaultFadeOut = in.readBool();
  const std::int32_t count = in.readCount(kEntryMinBytes);
  std::map<CSpyItem*, FadeState> items;
  bool finite = std::isfinite(defaultSpeed);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    CSpyItem* item = loader.LoadItemRef(in);
    FadeState state;
    state.speed = in.readFloat();
    state.fadeOut = in.readBool();
    finite = finite && std::isfinite(state.speed);
    // Tested after speed and flag are read, since skipping them would shift the entries that
    // follow.
    if (item)
      items[item] = state;
  }
  if (!finite)
    in.fail();
  if (in.failed())
    return;
  m_DefaultSpeed = defaultSpeed;
  m_DefaultFadeOut = defaultFadeOut;
  m_Items = std::move(items);
}
