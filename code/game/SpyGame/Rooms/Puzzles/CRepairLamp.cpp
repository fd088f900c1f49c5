/*
 * Runs the lamp repair as a small state machine: door closed or open, uses counted down from
 * three, then solved, then completion shown. OnMouseClick swaps the door items or spends a use,
 * while Update blinks the glow, follows the cursor with the preview and, once solved, waits for
 * the fix sound before it shows the completion. The door and fix sounds also act as a lock, since
 * UseLighter refuses while either plays. AfterLoadInit has to fetch the sounds before that lock
 * can open. Solve takes the short way to the same end state.
 */
#include "game/SpyGame/Rooms/Puzzles/CRepairLamp.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/Puzzles/FlickerSettings.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

#include <string>

namespace {

const bool kRepairLampRegistered = CRepairLamp::RoomTypeRegistration();

constexpr const char* kGlowClosed = "LIGHT";
constexpr const char* kGlowOpen = "LIGHT_1";
constexpr const char* kDoorClosed = "DOOR_CLOSE";
constexpr const char* kDoorOpen = "DOOR_OPEN";
constexpr const char* kPickDoorClosed = "PICK_DOOR_CLOSE";
constexpr const char* kPickDoorOpen = "PICK_DOOR_OPEN";
constexpr const char* kLighter = "LIGHTER";
constexpr const char* kCompletion[] = {"PICK_LIGHTER_1", "PICK_LIGHTER_2", "PICK_LIGHTER_3"};
constexpr const char* kLampFlickerSound = "alley_light_flashing";
constexpr const char* kDoorSound = "alley_light_open";
constexpr const char* kFixSound = "alley_light_fix";

bool IsPlaying(aSound* sound) { return sound && sound->IsPlaying(); }

void StopLampSound(aSound* sound) {
  if (IsPlaying(sound))
    sound->Stop();
}

void PlayLampSound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

// The item's colour with its alpha byte replaced by the level's low 8 bits.
void SetGlow(CSpyItem* item, float level) {
  if (!item)
    return;
  // The product is truncated: a level of 0.5 gives 127.5, hence alpha 127 (0x7F), and a level of 1
  // gives 255. The lower 24 bits of the colour stay as they were.
  const auto alpha = static_cast<std::uint32_t>(static_cast<std::int64_t>(level * 255.f)) & 0xFFu;
  item->SetColor((item->GetColor() & 0x00FFFFFFu) | (alpha << 24), false);
}

} // namespace

bool CRepairLamp::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CRepairLamp>(); }

void CRepairLamp::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is read before the base call, which may advance it; testing afterwards could miss
  // the one pass in which the room stands at kListsMade.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  m_FlickerSound = GetSound(kLampFlickerSound);
  m_DoorSound = GetSound(kDoorSound);
  m_FixSound = GetSound(kFixSound);
  m_Flicker.SetSound(m_FlickerSound);
  ReadFlickerSettings(GetRoomExtIni(), m_Flicker);
}

void CRepairLamp::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_Solved = false;
  m_WinShown = false;
  m_UsesLeft = kUses;
  m_GlowItem = GetItem(kGlowClosed);
  // Until the lamp is solved, the preview number and the uses left add up to 4: 3 left with
  // LIGHTER1, 2 with LIGHTER2, 1 with LIGHTER3. UseLighter moves both together.
  m_LighterNumber = 1;
  m_LighterPreview = GetItem(kLighter + std::to_string(m_LighterNumber));
  m_HintLists[0] = {kLighterSpot};
  OfferSolve(*this);
}

void CRepairLamp::ShowHint() {
  // Set again just before the base picks a hint, so whatever the list has gathered since Reset,
  // the lighter spot is the only candidate.
  m_HintLists[0] = {kLighterSpot};
  CRoomBase::ShowHint();
}

bool CRepairLamp::HasHints() { return !m_WinShown && m_HintedItems.empty(); }

void CRepairLamp::ShowCompletion() {
  for (const char* name : kCompletion)
    if (CSpyItem* item = GetItem(name))
      item->SetVisible(true);
  if (CSpyItem* marker = GetItem(kMarker))
    marker->SetVisible(true);
  m_WinShown = true;
}

void CRepairLamp::HidePreview() {
  if (m_LighterPreview && m_LighterPreview->IsVisible())
    m_LighterPreview->SetVisible(false);
}

std::int32_t CRepairLamp::Update(float dt, bool passive) {
  if (m_Solved) {
    // The marker waits for the last fix to be heard out, however long the player is away.
    if (m_FixSound && !m_FixSound->IsPlaying() && !m_WinShown) {
      a_log("CRepairLamp: the lamp is mended");
      ShowCompletion();
    }
  } else {
    SetGlow(m_GlowItem, m_Flicker.Update(dt));
    const CSpyItem* door = OwnItem(kDoorOpen);
    LogReadiness(door && door->IsVisible());
    // An inactive room counts as having nothing under the cursor, so its preview is hidden.
    const CSpyItem* under = IsActive() ? GetItemUnderCursor() : nullptr;
    if (door && door->IsVisible() && under && under->IsName(kLighterSpot)) {
      if (m_LighterPreview && !m_LighterPreview->IsVisible())
        m_LighterPreview->SetVisible(true);
    } else {
      HidePreview();
    }
  }
  return CRoomBase::Update(dt, passive);
}

bool CRepairLamp::SoundsQuiet() const {
  return m_DoorSound && !m_DoorSound->IsPlaying() && m_FixSound && !m_FixSound->IsPlaying();
}

void CRepairLamp::LogReadiness(bool doorOpen) {
  const bool ready = doorOpen && SoundsQuiet();
  // The use number counts up while the uses left count down: with 3 left it is use 1, with 1 left
  // it is use 3.
  if (ready && !m_ReadyLogged)
    a_log("CRepairLamp: the lighter is ready for use %d of %d", kUses - m_UsesLeft + 1, kUses);
  // Remembering the last result logs only the change from not ready to ready, not every frame.
  m_ReadyLogged = ready;
}

void CRepairLamp::UseLighter() {
  // A use while the door or the last fix is still heard is swallowed.
  if (!SoundsQuiet()) {
    a_log("CRepairLamp: the lighter waits for the sounds");
    return;
  }
  a_log("CRepairLamp: lighter use %d of %d", kUses - m_UsesLeft + 1, kUses);
  m_ReadyLogged = false;
  // Starting this sound also closes the lock: SoundsQuiet stays false until it ends, so quick
  // repeated clicks cannot spend several uses.
  PlayLampSound(m_FixSound);
  m_Flicker.ReducePauses(kPauseCut);
  // The step is named before the count drops, so the uses show STEP_3, STEP_2 and STEP_1;
  // decrementing first would end at STEP_0.
  if (CSpyItem* step = OwnItem(kStepPrefix + std::to_string(m_UsesLeft)))
    step->SetVisible(true);
  --m_UsesLeft;
  HidePreview();
  // After the last use the glow keeps alpha 0, because a solved lamp no longer reaches the blink
  // in Update. The completion is not shown here: the fix sound has only just started, and Update
  // waits for it.
  if (m_UsesLeft <= 0) {
    StopLampSound(m_FlickerSound);
    if (m_GlowItem)
      m_GlowItem->SetAlpha(0.f, false);
    m_LighterPreview = nullptr;
    WithdrawSolve(*this);
    m_Solved = true;
    return;
  }
  ++m_LighterNumber;
  m_LighterPreview = GetItem(kLighter + std::to_string(m_LighterNumber));
}

void CRepairLamp::SetDoorOpen(bool open) {
  for (const auto& [name, shown] : {std::pair{kDoorClosed, !open}, std::pair{kPickDoorClosed, !open},
                                    std::pair{kDoorOpen, open}, std::pair{kPickDoorOpen, open},
                                    std::pair{kLighter, open}, std::pair{kLighterSpot, open}})
    if (CSpyItem* item = GetItem(name))
      item->SetVisible(shown);
  // The old glow item is hidden before the pointer moves on, so only one of the two glows shows.
  // The new one gets its blink level from the next unsolved Update.
  if (m_GlowItem)
    m_GlowItem->SetVisible(false);
  m_GlowItem = GetItem(open ? kGlowOpen : kGlowClosed);
  if (m_GlowItem)
    m_GlowItem->SetVisible(true);
  m_ReadyLogged = false;
  PlayLampSound(m_DoorSound);
}

void CRepairLamp::OnMouseClick(float dt) {
  // Clicks handled here return before the base sees them. Once the lamp is solved, all clicks go
  // to the base, so the door can no longer be worked from here.
  if (!m_Solved && IsLeftButtonPressed() && m_FocusedItem) {
    if (m_FocusedItem->IsName(kLighterSpot)) {
      UseLighter();
      return;
    }
    if (m_FocusedItem->IsName(kPickDoorClosed)) {
      SetDoorOpen(true);
      return;
    }
    if (m_FocusedItem->IsName(kPickDoorOpen)) {
      SetDoorOpen(false);
      return;
    }
  }
  CRoomBase::OnMouseClick(dt);
}

void CRepairLamp::Solve() {
  CRoomBase::Solve();
  m_Solved = true;
  StopLampSound(m_FixSound);
  StopLampSound(m_FlickerSound);
  if (m_GlowItem)
    m_GlowItem->SetAlpha(0.f, false);
  HidePreview();
  // Shown at once instead of after a sound; the flag it sets keeps Update from showing the
  // completion a second time.
  ShowCompletion();
  WithdrawSolve(*this);
}

// ---- record ----

void CRepairLamp::SaveOwn(SaveWriter& out) {
  // LoadOwn reads these fields in exactly this order, so a change to one method needs the same
  // change in the other.
  m_Flicker.Save(out);
  SaveSoundState(out, m_DoorSound);
  SaveSoundState(out, m_FixSound);
  SaveItemRef(out, m_GlowItem);
  out.writeBool(m_Solved);
  out.writeBool(m_WinShown);
  out.writeInt32(m_UsesLeft);
  SaveItemRef(out, m_LighterPreview);
  out.writeInt32(m_LighterNumber);
}

void CRepairLamp::LoadOwn(SaveReader& in) {
  m_Flicker.Load(in);
  LoadSoundState(in, m_DoorSound);
  LoadSoundState(in, m_FixSound);
  m_GlowItem = LoadItemRef(in);
  m_Solved = in.readBool();
  m_WinShown = in.readBool();
  const std::int32_t usesLeft = in.readInt32();
  m_LighterPreview = LoadItemRef(in);
  const std::int32_t number = in.readInt32();
  // Counts beyond the three uses are no state the room can be in.
  if (usesLeft < 0 || usesLeft > kUses || number < 0 || number > kUses)
    in.fail();
  m_UsesLeft = usesLeft;
  m_LighterNumber = number;
}

void CRepairLamp::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

void CRepairLamp::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // LoadOwn overwrites the members as it reads, so keeping the old state after a damaged record
  // depends on LoadOrKeep, not on LoadOwn.
  LoadOrKeep(
      payload, [this](SaveWriter& out) { SaveOwn(out); }, [this](SaveReader& in) { LoadOwn(in); });
}
