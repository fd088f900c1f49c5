/*
 * Runs a room in which brambles fade out and flying objects can be caught, on top of the common
 * room behaviour. Clicks and Solve only start fades and catches; Update then moves them on, and
 * only while the room is active. The fades hold pointers to the room's own items, and both parts
 * are saved behind the base room's record in one fixed order.
 */
#include "game/SpyGame/Rooms/Puzzles/CDrMorvek.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"

namespace {

// The constant exists for its initialiser, which registers the room class with the factory during
// static initialisation.
const bool kDrMorvekRegistered = CDrMorvek::RoomTypeRegistration();

// Default speed 1 alpha per second: a bramble is gone a second after its click.
constexpr float kBrambleFadeSpeed = 1.f;

} // namespace

bool CDrMorvek::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CDrMorvek>(); }

CDrMorvek::CDrMorvek() { m_BramblesFade.SetDefaults(kBrambleFadeSpeed, true); }

void CDrMorvek::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  if (AfterLoadInitBase(evidenceBox, investigationCards))
    m_FlyManager.SetUpIn(*this);
}

void CDrMorvek::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_BramblesFade.Clear();
  m_FlyManager.Reset();
}

std::int32_t CDrMorvek::Update(float dt, bool passive) {
  if (IsActive()) {
    m_BramblesFade.Update(dt);
    m_FlyManager.Update(dt);
  }
  return CRoomBase::Update(dt, passive);
}

void CDrMorvek::Solve() {
  CRoomBase::Solve();
  // Brambles hidden already are left alone, and one whose fade is running is not added again, so
  // it keeps the progress it has made.
  for (const auto& item : GetItemManager().GetItems())
    if (item->IsVisible() && !m_BramblesFade.Contains(item.get()) && IsBramble(*item))
      m_BramblesFade.Add(item.get(), cFadeItems::kDefaultDirection, 0.f);
  m_FlyManager.FadeOutAll();
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false);
}

void CDrMorvek::OnMouseClick(float dt) {
  if (!m_FocusedItem)
    return;
  if (IsLeftButtonPressed()) {
    // The group is the clicked item's: a caught flying object takes its place below.
    const bool bramble = IsBramble(*m_FocusedItem);
    const bool caught = m_FlyManager.TryCatchLogged(m_FocusedItem, "CDrMorvek");
    // The focus is tested again here and before the base call because the catch above works on the
    // focused item and may leave none.
    if (!caught && bramble && m_FocusedItem) {
      if (m_BramblesFade.Contains(m_FocusedItem))
        return;
      m_BramblesFade.Add(m_FocusedItem, cFadeItems::kDefaultDirection, 0.f);
      a_log("CDrMorvek::OnMouseClick(). Room '%s': bramble '%s' fades", GetName().c_str(),
            m_FocusedItem->GetName().c_str());
    }
  }
  if (m_FocusedItem)
    CRoomBase::OnMouseClick(dt);
}

void CDrMorvek::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  m_BramblesFade.Save(payload, this);
  m_FlyManager.Save(payload);
}

void CDrMorvek::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  const CItemRefLoader loader(GetRoomsManager());
  // Both functions must keep the order SaveSelf writes, the fades first and then the fly manager,
  // or each part would read the other's bytes.
  LoadOrKeep(
      payload,
      [this](SaveWriter& out) {
        m_BramblesFade.Save(out, this);
        m_FlyManager.Save(out);
      },
      [this, &loader](SaveReader& in) {
        m_BramblesFade.Load(in, loader);
        m_FlyManager.Load(in, loader);
      });
}
