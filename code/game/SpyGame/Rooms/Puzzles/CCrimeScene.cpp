/*
 * Runs a room in which a picked flashlight item reveals hidden clues under the mouse and takes one
 * by a click. ReadTips turns the room's settings into m_ConfigTips; SetPosition masks them and
 * copies them to m_ActiveTips, the set that TakeClue shrinks and the record stores. The reveal
 * masks mirror the active clues, so replacing that set calls for MaskTips, followed by
 * AfterMasking. Update handles the prompt and the light before it hands over to the base room.
 */
#include "game/SpyGame/Rooms/Puzzles/CCrimeScene.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

#include <cmath>
#include <cstdlib>

namespace {

// Initialising this constant registers the room type, so no other code has to call the
// registration.
const bool kCrimeSceneRegistered = CCrimeScene::RoomTypeRegistration();

constexpr const char* kFlashlight = "FLASH";
constexpr const char* kLightItem = "UV";
constexpr const char* kScenePrompt = "SHOW_TIPS";
constexpr const char* kPromptSeen = "SHOW_TIPS_FIRST";
constexpr const char* kSwitchSound = "alley_flashlight";
// The smallest saved clue: five empty texts' NULs (key, item reference's two, name, textID)
// and the alpha byte.
constexpr std::size_t kMinTipBytes = 6;

void PlaySceneSound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

} // namespace

bool CCrimeScene::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CCrimeScene>(); }

CCrimeScene::CCrimeScene() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false); }

// The order of this list is the order in the saved record; changing it changes the format.
std::vector<bool*> CCrimeScene::FlagsBeforeTimer() { return {&m_HiddenWhileFrozen, &m_LightOn, &m_TipsPromptDone}; }

// ---- set-up ----

void CCrimeScene::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // State and resources are checked before the base call, so a state changed by that call does not
  // count: the clues are read only if the lists were already made on entry.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  m_FlashlightSound = GetSound(kSwitchSound);
  ReadTips();
}

void CCrimeScene::ReadTips() {
  m_ConfigTips.clear();
  // A section is a clue if an item bears its name; other sections are skipped. A missing textID
  // leaves the clue without a message, and an alpha of 300 is held to 255.
  for (const aOptionsFile::Section& section : GetRoomExtIni().getSections()) {
    if (!GetItemManager().HasItem(section.name))
      continue;
    CrimeSceneTip tip;
    tip.item = GetItem(section.name);
    tip.name = section.name;
    if (const std::string* text = section.find("textID"))
      tip.textID = *text;
    // An alpha byte: a number beyond it is held to 0..255.
    if (const std::string* alpha = section.find("alpha"))
      tip.alpha = static_cast<std::uint8_t>(a_clampedInt(std::strtoll(alpha->c_str(), nullptr, 10), 0, 255,
                                                         DataRange::Source(GetRoomExtIni(), section.name), "alpha"));
    m_ConfigTips[section.name] = tip;
  }
}

void CCrimeScene::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_TipsTimer = 0.f;
  for (bool* flag : FlagsBeforeTimer())
    *flag = false;
  for (bool* flag : FlagsAfterTimer())
    *flag = false;
}

void CCrimeScene::MaskTips(const TipMap& tips) {
  // The masks are started afresh before the clues are added, which lets SetPosition and LoadSelf
  // call this again with another set.
  m_RevealMasks.Reset(GetItem(kLightItem), kLightRadius);
  // The mask takes the inverse of the clue's alpha: 55 becomes 200, and 255 becomes 0.
  for (const auto& [key, tip] : tips)
    if (tip.item)
      m_RevealMasks.AddItem(tip.item, static_cast<std::uint8_t>(255 - tip.alpha));
}

void CCrimeScene::SetPosition(const aVector2& point, const aRect* view) {
  CRoomBase::SetPosition(point, view);
  MaskTips(m_ConfigTips);
  // Brings back clues already taken, so a saved set has to be loaded after the room has been
  // positioned.
  m_ActiveTips = m_ConfigTips;
  AfterMasking(false);
}

// ---- play ----

std::int32_t CCrimeScene::Update(float dt, bool passive) {
  if (passive) {
    // The flag limits the hiding to the first passive frame of a freeze; the next active frame
    // clears it.
    if (!m_HiddenWhileFrozen) {
      m_RevealMasks.HideAll();
      m_HiddenWhileFrozen = true;
    }
  } else {
    m_HiddenWhileFrozen = false;
    UpdatePrompt(dt);
  }
  UpdateLight(passive);
  AfterLight();
  return CRoomBase::Update(dt, passive);
}

void CCrimeScene::UpdatePrompt(float dt) {
  if (m_TipsPromptDone)
    return;
  const CSpyItem* seen = OwnItem(kPromptSeen);
  // Once the other prompt item has been seen, the timer stops for good, until Reset or a loaded
  // record clears the flag.
  if (seen && seen->IsVisible()) {
    m_TipsPromptDone = true;
    return;
  }
  m_TipsTimer += dt;
  if (m_TipsTimer > kPromptSeconds)
    if (CSpyItem* prompt = OwnItem(kScenePrompt))
      prompt->SetVisible(true);
}

void CCrimeScene::UpdateLight(bool passive) {
  // Returning early leaves m_LightOn as it was, so the switch sound is not repeated when the
  // flashlight comes back into use within the view.
  if (passive || !m_PickedItem || !m_PickedItem->IsName(kFlashlight))
    return;
  int x = 0;
  int y = 0;
  GetMousePosition(x, y);
  if (IsInView(x, y)) {
    m_RevealMasks.Update(static_cast<float>(x), static_cast<float>(y), GetItemManager());
    // The sound marks a change, not a frame: it plays once when the mouse enters the view and once
    // when it leaves.
    if (!m_LightOn) {
      PlaySceneSound(m_FlashlightSound);
      m_LightOn = true;
    }
  } else {
    m_RevealMasks.HideAll();
    if (m_LightOn) {
      PlaySceneSound(m_FlashlightSound);
      m_LightOn = false;
    }
  }
}

bool CCrimeScene::IsFlashlightClick() const {
  return IsLeftButtonPressed() && m_FocusedItem && m_PickedItem && m_PickedItem->IsName(kFlashlight);
}

void CCrimeScene::TakeClue(const std::string& key) {
  const auto found = m_ActiveTips.find(key);
  if (found == m_ActiveTips.end())
    return;
  // Copied because erasing the entry destroys it, while its item is still needed below.
  const CrimeSceneTip tip = found->second;
  if (!tip.textID.empty())
    ShowMessage(tip.textID);
  m_ActiveTips.erase(found);
  // The mask goes before the item is picked, so the light no longer works on an item that has left
  // the scene.
  m_RevealMasks.Remove(tip.item);
  if (tip.item)
    PickItem(tip.item, true);
}

void CCrimeScene::OnMouseClickWithItem(float dt) {
  // Clues are keyed by section name, which is also the item's name, so the focused item's name
  // finds its clue. Other clicks go to the base room.
  if (IsFlashlightClick() && m_ActiveTips.count(m_FocusedItem->GetName())) {
    TakeClue(m_FocusedItem->GetName());
    return;
  }
  CRoomBase::OnMouseClickWithItem(dt);
}

void CCrimeScene::OnMouseClick(float dt) {
  // A click on an item shows the prompt at once, without waiting for the timer; the base room
  // still handles the click.
  if (IsLeftButtonPressed() && m_FocusedItem)
    if (CSpyItem* prompt = OwnItem(kScenePrompt); prompt && !prompt->IsVisible())
      prompt->SetVisible(true);
  CRoomBase::OnMouseClick(dt);
}

void CCrimeScene::Solve() {
  CRoomBase::Solve();
  WithdrawSolve(*this);
}

// ---- record ----

void CCrimeScene::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  // The clue count and clues come first, then the early flags, the timer and the late flags;
  // LoadSelf reads them in the same order.
  payload.writeInt32(static_cast<std::int32_t>(m_ActiveTips.size()));
  for (const auto& [key, tip] : m_ActiveTips) {
    payload.writeString(key);
    SaveItemRef(payload, tip.item);
    payload.writeString(tip.name);
    payload.writeString(tip.textID);
    payload.writeByte(tip.alpha);
  }
  for (bool* flag : FlagsBeforeTimer())
    payload.writeBool(*flag);
  payload.writeFloat(m_TipsTimer);
  for (bool* flag : FlagsAfterTimer())
    payload.writeBool(*flag);
}

void CCrimeScene::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  TipMap tips;
  const std::int32_t count = payload.readCount(kMinTipBytes);
  for (std::int32_t entry = 0; entry < count && !payload.failed(); ++entry) {
    const std::string key = payload.readString();
    CrimeSceneTip tip;
    // The rest of the entry is read even if the item is gone, which keeps the reader in step with
    // the next entry.
    tip.item = LoadItemRef(payload);
    tip.name = payload.readString();
    tip.textID = payload.readString();
    tip.alpha = payload.readByte();
    // A clue whose item is gone from the data could only be masked through a dangling pointer.
    if (tip.item)
      tips[key] = tip;
  }
  const std::vector<bool*> before = FlagsBeforeTimer();
  const std::vector<bool*> after = FlagsAfterTimer();
  // Flags and timer are held in locals until the whole record has been read, so a cut record
  // leaves this class's members unchanged, though the base room has already loaded its part.
  std::vector<bool> flags;
  for (std::size_t i = 0; i < before.size(); ++i)
    flags.push_back(payload.readBool());
  const float timer = payload.readFloat();
  for (std::size_t i = 0; i < after.size(); ++i)
    flags.push_back(payload.readBool());
  if (payload.failed() || !std::isfinite(timer)) {
    payload.fail();
    return;
  }
  m_ActiveTips = std::move(tips);
  std::size_t next = 0;
  for (bool* flag : before)
    *flag = flags[next++];
  m_TipsTimer = timer;
  for (bool* flag : after)
    *flag = flags[next++];
  // Masks the loaded set, not m_ConfigTips, so that clues taken before the save get no mask.
  MaskTips(m_ActiveTips);
  AfterMasking(true);
}
