// The base room's drawing, click marks and automatic solve.
#include "game/CResManager.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "gfx/aGraphServer.h"
#include "kernel/a_log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kStarImage = "star";
// A solve stops after this many passes even when the last one still did something.
constexpr int kMaxSolvePasses = 16;
// A hint ring is never smaller than this, fades in and out over the fade time, lasts the hint.
constexpr float kMinRingRadius = 60.f;
constexpr float kRingFade = 0.4f;

// The scale of an item being picked at its phase: up to 1.25, down to 0.75, then up to 2.
float PickPulse(float phase) {
  // The pieces meet at the turning points, so the size never jumps: phase 1.25 gives 1.25 and
  // phase 1.75 gives 0.75 from either side. Phase 1 is the normal size, and phase 3 reaches 2.
  if (phase <= 1.25f)
    return phase;
  if (phase <= 1.75f)
    return 2.5f - phase;
  return phase - 1.f;
}

std::uint32_t RingAlpha(float seconds) {
  float alpha = 255.f;
  // The 0.5 rounds to the nearest step: 0.1 s into the hint gives 255 * 0.1 / 0.4 + 0.5 = 64.25,
  // so 64. The end of the hint mirrors this.
  if (seconds < kRingFade)
    alpha = std::trunc(255.f * seconds / kRingFade + 0.5f);
  else if (seconds >= CRoomBase::kHintSeconds - kRingFade)
    alpha = std::trunc(255.f * (CRoomBase::kHintSeconds - seconds) / kRingFade + 0.5f);
  // Past the end of the hint the formula goes negative, so the clamp must come before the
  // conversion to unsigned.
  return a_truncTo<std::uint32_t>(std::clamp(alpha, 0.f, 255.f));
}

} // namespace

// Draws in layers, each over the one before: the items, the items being picked, the hint rings,
// the click marks. A room in the state kLeft is still drawn although it is not active.
void CRoomBase::Render() {
  if (!IsActive() && m_State != kLeft)
    return;
  SyncSystemCursor();
  aGraphServer* graphics = aGraphServer::getInstance();
  aRect savedClip;
  if (graphics) {
    // The clip is narrowed to the part of the view that lies on the screen, and put back at the
    // end so that later drawing is not cut to this room.
    savedClip = graphics->getClipRect();
    const aRect screen(0, 0, graphics->getGameWidth(), graphics->getGameHeight());
    graphics->setClipRect(screen.intersection(m_ViewRect));
  }
  // Items being picked are hidden from RenderItems, otherwise they would appear twice.
  // RenderPickPulses shows them again and draws them on top.
  for (const auto& [item, phase] : m_PickAnimations)
    item->SetVisible(false);
  RenderItems();
  RenderPickPulses();
  if (const aImage* star = GetStarImage())
    for (const auto& [item, seconds] : m_HintedItems)
      RenderHintRing(*item, seconds, *star);
  if (m_ClickMarkImage)
    for (const ClickMark& mark : m_ClickMarks) {
      // The remaining life is the opacity: 1 gives 255 and 0.5 gives 127. The alpha goes into the
      // top byte above a white colour.
      const auto alpha = a_truncTo<std::uint32_t>(std::clamp(255.f * mark.life, 0.f, 255.f));
      m_ClickMarkImage->drawAtF(mark.x, mark.y, (alpha << 24) | 0x00FFFFFFu);
    }
  if (graphics)
    graphics->setClipRect(savedClip);
}

void CRoomBase::SyncSystemCursor() {
  const aGraphServer* graphics = aGraphServer::getInstance();
  int x = 0;
  int y = 0;
  if (!graphics || !GetMousePosition(x, y))
    return;
  const bool onScreen = x >= 0 && y >= 0 && x < graphics->getGameWidth() && y < graphics->getGameHeight();
  // Off the screen the system cursor is always wanted; on it the room's two settings decide, one
  // for inside the view and one for outside.
  const bool wanted = !onScreen || (IsInView(x, y) ? m_SystemCursorInView : m_SystemCursorOutOfView);
  // The cursor is switched only on a change, not in every frame.
  if (IsSystemCursorShown() != wanted)
    ShowSystemCursor(wanted, true);
}

void CRoomBase::RenderPickPulses() {
  for (const auto& [item, phase] : m_PickAnimations) {
    item->SetVisible(true);
    // The zoom and position are read before the pulse and restored after drawing, so the scale
    // applies to this frame alone and does not build up from frame to frame.
    const aVector2 zoom = item->GetZoom();
    const aVector2 position = item->GetPosition();
    const float scale = PickPulse(phase);
    item->SetZoom({zoom.x * scale, zoom.y * scale}, true, false);
    item->Render();
    item->SetZoom(zoom, true, false);
    // Keeping the centre twice may leave a rounding behind; the place is put back exactly.
    item->SetPosition(position, false);
  }
}

// Draws a turning circle of stars around the item's centre point. The age of the hint sets both
// the opacity and the angle.
void CRoomBase::RenderHintRing(const CSpyItem& item, float seconds, const aImage& star) const {
  const aVector2 position = item.GetPosition();
  const aVector2 offset = item.GetCenterOffset();
  const float width = item.GetWidth();
  const float height = item.GetHeight();
  // The distances from the centre point to the nearer side edge and the nearer top or bottom edge
  // form the legs of the radius. An item of 160 by 120 with its centre at 80, 60 gets sqrt(80 * 80
  // + 60 * 60) = 100.
  const float a = std::min(offset.x, width - offset.x);
  const float b = std::min(offset.y, height - offset.y);
  const float radius = std::max(std::sqrt(a * a + b * b), kMinRingRadius);
  // Half the star's size is taken off so that its middle, not its corner, lies on the ring.
  const float centreX = position.x + offset.x - static_cast<float>(star.getWidth() / 2);
  const float centreY = position.y + offset.y - static_cast<float>(star.getHeight() / 2);
  const std::uint32_t colour = (RingAlpha(seconds) << 24) | 0x00FFFFFFu;
  // The smallest ring has 9 stars and every further 10 units of radius add one, so a radius of 100
  // gives 13. The count is never 0, which the division below relies on.
  const int count = static_cast<int>((radius - kMinRingRadius) * 0.1f + 9.f);
  const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(count);
  for (int index = 0; index < count; ++index) {
    // The age in seconds is used as radians, so the ring turns by one radian per second.
    const float angle = seconds + step * static_cast<float>(index);
    star.drawAtF(centreX + std::cos(angle) * radius, centreY + std::sin(angle) * radius, colour, nullptr,
                 std::numbers::pi_v<float> - angle);
  }
}

const aImage* CRoomBase::GetStarImage() const {
  if (!m_Resources)
    return nullptr;
  aImageManager& images = m_Resources->GetImageManager();
  // The image is asked for only when it exists; with null, Render leaves the rings out.
  return images.HasImage(kStarImage, "") ? images.GetImage(kStarImage, "") : nullptr;
}

void CRoomBase::RenderPickedItem() {
  if (!IsActive() || !m_PickedItem)
    return;
  int x = 0;
  int y = 0;
  GetMousePosition(x, y);
  // Inside the view the held item is drawn large when a big version exists; elsewhere, or without
  // one, its icon is drawn.
  if (m_CursorBigItem && IsInView(x, y)) {
    // The big item is made visible for this one draw, without its shadow. Afterwards it is hidden
    // and its shadow is switched on, whatever both were before.
    m_CursorBigItem->SetVisible(true);
    m_CursorBigItem->SetShadowVisible(false);
    m_CursorBigItem->Render();
    m_CursorBigItem->SetVisible(false);
    m_CursorBigItem->SetShadowVisible(true);
    return;
  }
  m_PickedItem->RenderIcon();
}

void CRoomBase::AddClickMark(float x, float y) {
  // The mark is stored by its corner, so half the image is taken off to centre it on the point.
  // Without an image the offset is 0 and Render draws no marks.
  const int halfWidth = m_ClickMarkImage ? m_ClickMarkImage->getWidth() / 2 : 0;
  const int halfHeight = m_ClickMarkImage ? m_ClickMarkImage->getHeight() / 2 : 0;
  m_ClickMarks.push_back({x - static_cast<float>(halfWidth), y - static_cast<float>(halfHeight), 1.f});
}

bool CRoomBase::CheckItemsFoundInOrigPlace(const std::string& groupName) {
  const CSpyItemManager::ItemList* listItems = m_ItemManager.GetGroup(groupName);
  if (!listItems) {
    a_softAssertFailed("&listItems != NULL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
    return false;
  }
  // An existing but empty group counts as being in place, since all_of is true for no items.
  return std::all_of(listItems->begin(), listItems->end(), [this](const CSpyItem* item) {
    const aVector2 at = item->GetPosition();
    const aVector2 initial = item->GetInitialPosition();
    // Initial positions are relative to the room, so its own position is added. The comparison is
    // exact: an item even slightly off its place fails.
    return at.x == initial.x + m_Position.x && at.y == initial.y + m_Position.y;
  });
}

// Finishes running picks, then repeats passes as long as one clicks or applies something. The
// personage is bound again afterwards, because the passes move its focus from item to item.
void CRoomBase::Solve() {
  if (m_State != kActive)
    return;
  ProcessAutoPickItems();
  // Shared by all passes, so a solve clicks no item successfully more than once.
  std::set<CSpyItem*> clickUsed;
  for (int pass = 0; pass < kMaxSolvePasses && SolvePass(clickUsed); ++pass) {
  }
  BindPersonage();
  // The flag decides only whether the solve is counted; the passes above have run either way.
  if (m_Propertys.Get(CRoomPropertys::kSolveAllowed))
    ++m_SolveCount;
}

bool CRoomBase::SolvePass(std::set<CSpyItem*>& clickUsed) {
  if (!m_Personage)
    return false;
  std::vector<CSpyItem*> items;
  // The walk uses its own list of pointers, so it does not iterate the manager's container while
  // picks and uses run.
  for (const auto& item : m_ItemManager.GetItems())
    items.push_back(item.get());
  for (CSpyItem* item : items) {
    if (item->IsDisableCheat())
      continue;
    // A step of zero seconds lets the item update itself before its visibility is read.
    item->Update(0.f);
    m_Personage->SetFocusedItem(item->GetName());
    if (!item->IsVisible())
      continue;
    const ItemPath path = item->GetItemPath();
    // A pick does not end the pass or call for another one; only a click use or an applied item
    // returns true.
    if (!item->IsLocked() && m_Personage->IsItemNeeded(path)) {
      // An immediate pick has marked the item already; a hidden object is marked at once.
      if (PickItem(item, false) && m_State != kPickWaits)
        m_Personage->OnPickFocusedItem();
      PutPickedItemToInventory();
      // Finishing a pick walks the room's items; the steps below are about this one.
      m_Personage->SetFocusedItem(item->GetName());
    }
    if (!AsDoor(item) && clickUsed.count(item) == 0) {
      if (m_Personage->IsItemUseToOneself(path)) {
        if (item->ClickUse()) {
          clickUsed.insert(item);
          m_Personage->OnClickAtFocusedItem(path);
          // The pass ends after one successful use, and the next starts again from the first item,
          // because the use may have changed the others.
          return true;
        }
      } else {
        m_Personage->GetThinkAboutFocusedItem();
      }
    }
    if (item->IsLocked() && SolveApply(*item))
      return true;
  }
  return false;
}

bool CRoomBase::SolveApply(CSpyItem& item) {
  const std::string used = item.GetUsedItem();
  CInventory& inventory = m_Personage->GetInventory();
  if (used.empty() || !inventory.HasItem(used) || !m_Personage->CanApplyItemTo(used, item.GetItemPath()))
    return false;
  // A refused item (disabled, or taken already) leaves the used item where it is.
  if (!item.ApplyItem(used))
    return false;
  // The item leaves the inventory only after it was accepted, and goes back when it does not
  // vanish on use. The order matters: removing it first would lose it on a refusal.
  CSpyItem* usedItem = inventory.RemoveItem(used);
  m_Personage->OnApplyItemToFocusedItem(used);
  if (usedItem && usedItem->IsNotVanishOnApply())
    inventory.AddItem(usedItem);
  return true;
}
