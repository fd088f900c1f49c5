/*
 * Runs one interactive item of a room: its lock, its highlight, flash and star effects, its sounds
 * and its save record. Set-up has an order: Attach stores the path and managers and clears
 * settings, OneTimeInit reads the section, LinkObjects turns the names read into pointers, and
 * Reset copies the settings into the working state. After that Update advances the objects and
 * decides the lock anew from the state of other items, while Render draws one of the main, hover
 * and locked objects. HitTest marks the hover and Update clears it at its end, so the hit test
 * belongs between an Update and the Render that should show it. Setters forward to all three
 * objects and, on request, to the shadow item.
 */
#include "game/SpyGame/Items/CSpyItem.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "game/SpyGame/Items/Objects/CSpyObjManager.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/aGraphServer.h"
#include "gfx/aParticleSystem.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The registration is a side effect of this constant's initialisation; nothing else in the file
// reads the value.
const bool kSpyItemRegistered = aObjFactory<CSpyItem>::RegisterClass<CSpyItem>();

// The common particle effect of magic stars.
constexpr const char* kMagicStars = "MagicStars";
// The highlight drawn over an item that is highlighted or hovered, and at a rapid flash's peak.
constexpr float kHighlightStrength = 0.5f;
// The magic stars' emitter covers half the item; its rate follows the emitter's area.
constexpr float kStarsAreaPerParticle = 400.f;
// Floor for small items: one of 100 by 80 has an emitter of 50 by 40, and 2000 / 400 gives 5,
// which is raised to 12.
constexpr std::int32_t kMinStarsPerSecond = 12;

struct ModeWord {
  const char* word;
  std::int32_t mode;
};
constexpr ModeWord kInventoryModes[] = {{"Inventory", kInventory}, {"Cursor", kCursor}, {"OnlyCursor", kOnlyCursor}};
constexpr ModeWord kFlashModes[] = {{"Rapid", kFlashRapid}, {"Smooth", kFlashSmooth}};

// The mode of the key's word (exact); 0 for a missing key or any other word.
template <std::size_t N> std::int32_t ReadMode(const aOptionsFile& ini, const char* key, const ModeWord (&table)[N]) {
  // A missing key reads as an empty word, which equals no table entry and so ends at the 0 below.
  const std::string word = ini.getString(key, "");
  for (const ModeWord& entry : table)
    if (word == entry.word)
      return entry.mode;
  return 0;
}

} // namespace

// Undoes the room's shift and zoom. With the room at (100, 50) and a zoom of 2, the screen point
// (300, 150) becomes (100, 50). Without a room the point comes back unchanged.
aVector2 CScrAdapter::ToRoom(const aVector2& screen) const {
  if (!roomPosition || !roomZoom)
    return screen;
  return {(screen.x - roomPosition->x) / roomZoom->x, (screen.y - roomPosition->y) / roomZoom->y};
}

// Keys naming objects and the item that must be applied, in reading order.
const CSpyItem::StringKey CSpyItem::kLinkKeys[] = {
    {"ObjectOnMouseHover", &CSpyItem::m_ObjectOnMouseHover},
    {"ObjectOnItemLocked", &CSpyItem::m_ObjectOnItemLocked},
    {"UsedItem", &CSpyItem::m_UsedItem},
    {"IsWinItem", &CSpyItem::m_IsWinItem},
};
// Three pairs of an item and a group, one pair for each condition that CanUnlock tests. Reset
// clears group names that the item manager does not know.
const CSpyItem::StringKey CSpyItem::kDependenceKeys[] = {
    {"DepFromAccessItem", &CSpyItem::m_DepFromAccessItem},
    {"DepFromAccessGroup", &CSpyItem::m_DepFromAccessGroup},
    {"DepFromVisibleItem", &CSpyItem::m_DepFromVisibleItem},
    {"DepFromVisibleGroup", &CSpyItem::m_DepFromVisibleGroup},
    {"DepFromInvisibleItem", &CSpyItem::m_DepFromInvisibleItem},
    {"DepFromInvisibleGroup", &CSpyItem::m_DepFromInvisibleGroup},
};
// Attach clears and OneTimeInit fills the sounds by walking this table, so a sound field listed
// here needs no further reading code.
const CSpyItem::SoundKey CSpyItem::kSoundKeys[] = {
    {"SoundOnClickUse", &CSpyItem::m_SoundOnClickUse},
    {"SoundOnBadClickUse", &CSpyItem::m_SoundOnBadClickUse},
    {"SoundOnApplyItem", &CSpyItem::m_SoundOnApplyItem},
    {"SoundOnBadApplyItem", &CSpyItem::m_SoundOnBadApplyItem},
    {"SoundOnUnlock", &CSpyItem::m_SoundOnUnlock},
    {"SoundOnPick", &CSpyItem::m_SoundOnPick},
    {"SoundOnPlayAnim", &CSpyItem::m_SoundOnPlayAnim},
};

CSpyItem::CSpyItem() = default;
CSpyItem::~CSpyItem() = default;

CSpyItem* CSpyItem::Create() { return new CSpyItem(); }

void CSpyItem::CopyFrom(const CSpyItem& other) {
  if (this != &other)
    *this = other;
}

// ---- set-up ----

void CSpyItem::Attach(const ItemPath& path, CRoomsManager* roomsManager, CSpyItemManager* itemManager,
                      CSpyObjManager* objectManager) {
  m_Path = path;
  m_RoomsManager = roomsManager;
  m_ItemManager = itemManager;
  m_ObjManager = objectManager;
  // These need clearing here because OneTimeInit assigns them only when AutoRestartAnim is
  // present. The string settings are not cleared: one whose key is absent keeps whatever it held
  // before.
  m_RestartMinSeconds = m_RestartMaxSeconds = 0.f;
  m_IsISpyItem = false;
  m_DiffLevel = 1;
  m_VisibleSetting = true;
  m_InventoryMode = kNotQuestItem;
  m_NotVanishOnApply = m_HighlightOnMouseHoverSetting = m_AutoLockAfterOneUse = false;
  m_AutoActivateOnUnlock = m_AutoActivateOnAnimFinish = false;
  m_FlashSetting = kFlashNone;
  m_MagicStarsSetting = m_HighlightForLocked = false;
  for (const SoundKey& sound : kSoundKeys)
    this->*sound.sound = nullptr;
  m_LoopAnimSound = false;
  // A shadow's name is the three-character prefix and at least one more character: #S_LAMP is a
  // shadow, #S_ alone is not. Shadows look for no shadow of their own and are never hit by the
  // pointer.
  m_IsShadow = path.item.size() >= 4 && path.item.compare(0, 3, kShadowPrefix) == 0;
}

// Prefers a sound belonging to the item's room and otherwise asks for the name without a room.
// Attach must have set the path first. The result is null without the key or the resource manager,
// so users of the sound fields test them.
aSound* CSpyItem::ReadSound(const aOptionsFile& ini, const std::string& key) const {
  if (!ini.hasKey(key))
    return nullptr;
  CResManager* resources = CResManager::getSingleton();
  if (!resources)
    return nullptr;
  const std::string name = ini.getValue(key);
  aSoundManager& sounds = resources->GetSoundManager();
  if (sounds.IsSoundExist(name, m_Path.room))
    return sounds.GetSound(name, m_Path.room);
  return sounds.GetSound(name, "");
}

void CSpyItem::OneTimeInit(const aOptionsFile& ini) {
  // An absent key leaves the string as it was, whereas the flags read below fall back to their
  // defaults on every call.
  auto readString = [&ini](const char* key, std::string& setting) {
    if (ini.hasKey(key))
      setting = ini.getValue(key);
  };
  readString("Object", m_Object);
  m_DiffLevel = ini.getUChar("DiffLevel", 1);
  m_IsISpyItem = ini.getBool("IsISpyItem", false);
  readString("ISpyGroup", m_ISpyGroup);
  readString("Group", m_Group);
  m_VisibleSetting = ini.getBool("Visible", true);
  m_InventoryMode = static_cast<ItemInventoryMode>(ReadMode(ini, "IsQuestItem", kInventoryModes));
  m_NotVanishOnApply = ini.getBool("NotVanishOnApply", false);
  m_HighlightOnMouseHoverSetting = ini.getBool("HighlightOnMouseHover", false);
  m_FlashSetting = static_cast<ItemFlashMode>(ReadMode(ini, "Flash", kFlashModes));
  m_MagicStarsSetting = ini.getBool("MagicStars", false);
  m_HighlightForLocked = ini.getBool("HighlightForLocked", false);
  m_AutoLockAfterOneUse = ini.getBool("AutoLockAfterOneUse", false);
  m_AutoActivateOnUnlock = ini.getBool("AutoActivateOnUnlock", false);
  m_AutoActivateOnAnimFinish = ini.getBool("AutoActivateOnAnimFinish", false);
  m_AutoPickItem = ini.getBool("AutoPickItem", false);
  for (const StringKey& key : kLinkKeys)
    readString(key.key, this->*key.setting);
  for (const StringKey& key : kDependenceKeys)
    readString(key.key, this->*key.setting);
  if (ini.hasKey("AutoRestartAnim")) {
    // Read as doubles, so that a number beyond the float range is refused before it converts.
    const std::string value = ini.getValue("AutoRestartAnim");
    const std::string source = DataRange::Source(ini, ini.getSectionName());
    double low = 0.0, high = 0.0;
    // "5/10" gives a range of 5 to 10 seconds and "5" a fixed delay of 5. Text that does not start
    // with a number gives 0 for both, and a maximum of 0 means no restart in Update.
    const int numbers = std::sscanf(value.c_str(), "%lf/%lf", &low, &high);
    const auto seconds = [&](double read) {
      return a_clampedFloat(a_finiteFloat(read, value, 0.f, source, "AutoRestartAnim"), DataRange::kSeconds.minimum,
                            DataRange::kSeconds.maximum, 0.f, source, "AutoRestartAnim");
    };
    m_RestartMinSeconds = numbers >= 1 ? seconds(low) : 0.f;
    m_RestartMaxSeconds = numbers >= 2 ? seconds(high) : m_RestartMinSeconds;
  }
  m_StartAnimOnUnlock = ini.getBool("StartAnimOnUnlock", false);
  if (ini.hasKey("CursorHotSpot")) {
    // The first number is x and the last is y, so a single number serves as both.
    std::vector<int> numbers;
    ini.getIntList("CursorHotSpot", numbers);
    // A value without a number leaves the hot spot at the item's corner.
    if (!numbers.empty())
      m_CursorHotSpot = {static_cast<float>(numbers.front()), static_cast<float>(numbers.back())};
  }
  m_DisableCheat = ini.getBool("DisableCheat", false);
  readString("UserData", m_UserDataSetting);
  for (const SoundKey& sound : kSoundKeys)
    this->*sound.sound = ReadSound(ini, sound.key);
  m_LoopAnimSound = ini.getBool("LoopAnimSound", false);
  // The conflict is only logged; both settings stay as read.
  if (m_IsISpyItem && ini.hasKey("IsQuestItem"))
    a_log("CSpyItem::OneTimeInit(). Error, item '%s' have two mutually exclusive flags - IsISpyItem and IsQuestItem!",
          m_Path.ToString().c_str());
}

// Resolves the names read by OneTimeInit. An empty name or a missing manager gives a null pointer,
// which the rest of the class accepts. The shadow must already be in the item manager to be found.
void CSpyItem::LinkObjects() {
  m_MainObject = !m_Object.empty() && m_ObjManager ? m_ObjManager->GetObject(m_Object) : nullptr;
  m_ShadowItem = nullptr;
  if (!m_IsShadow && m_ItemManager) {
    std::string shadow = kShadowPrefix + m_Path.item;
    // The full name is tried first, so LAMP finds #S_LAMP at once, while #N_LAMP first looks for
    // #S_#N_LAMP.
    if (!m_ItemManager->HasItem(shadow)) {
      // #N_LAMP finds the shadow #S_LAMP.
      const std::string& name = m_Path.item;
      // The second character may be anything; the three-character head is replaced by the shadow
      // prefix.
      if (name.size() > 3 && name[0] == '#' && name[2] == '_')
        shadow = kShadowPrefix + name.substr(3);
    }
    if (m_ItemManager->HasItem(shadow)) {
      m_ShadowItem = m_ItemManager->GetItem(shadow);
      // Both the current state and the setting are overwritten, so the shadow's own Reset, whether
      // it runs before or after this item's, gives the same visibility.
      m_ShadowItem->m_Visible = m_ShadowItem->m_VisibleSetting = m_VisibleSetting;
    }
  }
  m_HoverObject = !m_ObjectOnMouseHover.empty() && m_ObjManager ? m_ObjManager->GetObject(m_ObjectOnMouseHover) : nullptr;
  m_LockedObject = !m_ObjectOnItemLocked.empty() && m_ObjManager ? m_ObjManager->GetObject(m_ObjectOnItemLocked) : nullptr;
}

// Spreads the random number evenly over the range: for 4 to 8 seconds, a number at half of
// A_RAND_MAX gives 6. Equal limits give a constant delay.
float CSpyItem::RandomRestartDelay() const {
  return m_RestartMinSeconds +
         static_cast<float>(a_rand()) * (m_RestartMaxSeconds - m_RestartMinSeconds) / static_cast<float>(A_RAND_MAX);
}

// Returns the working state to the settings, and needs the objects linked beforehand. It can run
// repeatedly; the screen adapter and the star effect are kept once made.
void CSpyItem::Reset() {
  ForEachObject([](CSpyObject& object) { object.ResetToInitial(); });
  m_FlashPhase = 0.f;
  m_HighlightOnHover = m_HighlightOnMouseHoverSetting;
  m_Visible = m_VisibleSetting;
  m_FlashMode = m_FlashSetting;
  m_InInventory = false;
  m_Highlighted = false;
  m_FlashRising = true;
  SetMagicStars(m_MagicStarsSetting);
  // An item that needs nothing applied counts as applied from the start, so only its dependences
  // can hold it locked.
  m_Applied = m_UsedItem.empty();
  m_HighlightWhenLocked = m_HighlightForLocked;
  m_Won = false;
  m_Disabled = false;
  // Every item starts locked, even one without conditions. UnlockIfAccessible opens it silently;
  // otherwise the first Update that finds it visible and free does so, with the unlock sound and
  // the actions tied to unlocking.
  m_Locked = true;
  m_ShadowFollows = true;
  // Remembers an animation that runs from the start, so that its end counts as a change in Update,
  // while an object that never played does not get click-used.
  m_AnimWasPlaying = m_MainObject && m_MainObject->IsPlaying();
  m_UserData = m_UserDataSetting;
  m_RestartCountdown = RandomRestartDelay();
  m_LoopSoundStarted = false;
  // An unknown group is reported once and forgotten, after which DependenceHolds treats it as no
  // condition. A missing item manager has the same effect for any named group.
  for (std::string* group : {&m_DepFromAccessGroup, &m_DepFromVisibleGroup, &m_DepFromInvisibleGroup}) {
    if (group->empty() || (m_ItemManager && m_ItemManager->GetGroup(*group)))
      continue;
    a_log("Item '%s' - not exist dependence group with name '%s'", m_Path.ToString().c_str(), group->c_str());
    group->clear();
  }
  if (!m_ScrAdapter) {
    // Made once: a room that is missing now is logged once and the adapter works without it.
    m_ScrAdapter = std::make_shared<CScrAdapter>();
    m_ScrAdapter->item = this;
    if (CRoomBase* room = m_RoomsManager ? m_RoomsManager->GetRoom(m_Path.room) : nullptr) {
      m_ScrAdapter->roomPosition = room->GetPositionRef();
      m_ScrAdapter->roomZoom = room->GetZoomRef();
    }
  }
}

// ---- locks, dependences and actions ----

bool CSpyItem::HasItemByPath(const std::string& text) const {
  // A path without a room is looked up among the items of this item's own manager; one with a room
  // goes through the rooms manager. GetItemByPath follows the same route, so a hit here can be
  // fetched there.
  if (text.empty())
    return false;
  const ItemPath path(text);
  if (path.room.empty())
    return m_ItemManager && m_ItemManager->HasItem(text);
  return m_RoomsManager && m_RoomsManager->HasItem(path.room, path.item);
}

CSpyItem* CSpyItem::GetItemByPath(const std::string& text) const {
  if (text.empty())
    return nullptr;
  const ItemPath path(text);
  if (path.room.empty())
    return m_ItemManager ? m_ItemManager->GetItem(text) : nullptr;
  return m_RoomsManager ? m_RoomsManager->GetItem(path.room, path.item) : nullptr;
}

// Tests one named item and every current member of a group; a single failure decides. What does
// not exist imposes no condition: an empty name, an item that is not found and an unknown group
// all count as holding.
bool CSpyItem::DependenceHolds(const std::string& item, const std::string& group,
                               bool (*holds)(const CSpyItem&)) const {
  if (!item.empty() && HasItemByPath(item) && !holds(*GetItemByPath(item)))
    return false;
  if (group.empty() || !m_ItemManager)
    return true;
  // A member whose group setting no longer equals this name is passed over, even if the list still
  // holds it.
  if (const std::vector<CSpyItem*>* members = m_ItemManager->GetGroup(group))
    for (const CSpyItem* member : *members)
      if (member->m_Group == group && !holds(*member))
        return false;
  return true;
}

// Access dependences want the others unlocked, the remaining two want them shown or hidden. This
// reads the others' state at the moment of the call, so in a chain of locks an item updated before
// the one it waits for opens a frame later.
bool CSpyItem::CanUnlock() const {
  return !m_Disabled && m_Applied &&
         DependenceHolds(m_DepFromAccessItem, m_DepFromAccessGroup,
                         [](const CSpyItem& other) { return !other.IsLocked(); }) &&
         DependenceHolds(m_DepFromVisibleItem, m_DepFromVisibleGroup,
                         [](const CSpyItem& other) { return other.IsVisible(); }) &&
         DependenceHolds(m_DepFromInvisibleItem, m_DepFromInvisibleGroup,
                         [](const CSpyItem& other) { return !other.IsVisible(); });
}

// The quiet way to open an item: no sound, no animation and no automatic click-use, unlike the
// same step in Update.
void CSpyItem::UnlockIfAccessible() {
  if (CanUnlock())
    Unlock(false);
}

void CSpyItem::PlaySound(aSound* sound) const {
  if (sound)
    sound->Play(false, false);
}

// Does not check the conditions itself; callers that care ask CanUnlock first. An item opened
// against its dependences can be locked again by the next Update. The early return keeps the sound
// from repeating.
void CSpyItem::Unlock(bool withSound) {
  if (!m_Locked)
    return;
  m_Locked = false;
  if (withSound)
    PlaySound(m_SoundOnUnlock);
  if (m_IsWinItem == kWinUnlocked)
    m_Won = true;
}

void CSpyItem::Lock() {
  if (m_Locked)
    return;
  m_Locked = true;
  // A relocked item wants its UsedItem applied again. One without a UsedItem stays applied, so
  // Update reopens it as soon as it is visible and its dependences hold.
  if (!m_UsedItem.empty())
    m_Applied = false;
  if (m_IsWinItem == kWinUnlocked)
    m_Won = false;
}

// Also reached without a click: Update calls it when an animation ends and, if so set, on
// unlocking. A locked item refuses and stays silent here, leaving the reaction to the caller.
bool CSpyItem::ClickUse() {
  if (IsLocked())
    return false;
  PlaySound(m_SoundOnClickUse);
  if (m_IsWinItem == kWinOnClickUse)
    m_Won = true;
  // Locking comes last and does not take back a win by click-use, because Lock clears only the win
  // that depends on being unlocked.
  if (m_AutoLockAfterOneUse)
    Lock();
  return true;
}

// Only records the application; the lock itself opens in a later Update through CanUnlock. The
// name must match exactly, and an item that is already applied or needs nothing returns false.
bool CSpyItem::ApplyItem(const std::string& itemName) {
  if (m_Disabled || m_Applied || itemName != m_UsedItem)
    return false;
  PlaySound(m_SoundOnApplyItem);
  m_Applied = true;
  return true;
}

void CSpyItem::SetVisible(bool visible) {
  if (visible == m_Visible)
    return;
  m_Visible = visible;
  // Once SetShadowVisible(false) has detached the shadow, showing the item leaves it hidden;
  // hiding the item hides the shadow in either case.
  if (m_ShadowItem)
    m_ShadowItem->SetVisible(m_ShadowFollows && visible);
  // Update handles the animation sound only for visible items, so a hidden one would keep sounding
  // if it were not paused here. On showing, Update pauses it again if no animation plays.
  if (m_SoundOnPlayAnim)
    m_SoundOnPlayAnim->SetPaused(!visible);
  if (visible && m_IsWinItem == kWinOnExamine)
    m_Won = true;
}

void CSpyItem::SetInInventory(bool inInventory) {
  m_InInventory = inInventory;
  if (m_MainObject)
    m_MainObject->SetIconMode(inInventory);
  SetVisible(!inInventory);
  // The win is assigned, not merely added, so taking the item out of the inventory withdraws it.
  // It comes after SetVisible, which may set the flag itself.
  m_Won = inInventory && m_IsWinItem == kWinInInventory;
}

void CSpyItem::SetShadowVisible(bool visible) {
  m_ShadowFollows = visible;
  if (m_ShadowItem)
    m_ShadowItem->SetVisible(visible);
}

// Only a visible, unlocked inventory item that is not yet carried qualifies; the picking itself is
// left to the caller.
bool CSpyItem::CanAutoPick() const {
  return m_AutoPickItem && !m_InInventory && m_Visible && IsInventoryItem() && !IsLocked();
}

// The main object's shape decides even while the hover or locked object is drawn. The result is
// also stored for the highlight and the choice of object, and lasts until the end of the next
// Update.
bool CSpyItem::HitTest(int x, int y) {
  m_Hovered = !m_IsShadow && m_MainObject && m_MainObject->HitTest(x, y);
  return m_Hovered;
}

// A pause, not a stop: the next Update of a visible item whose animation plays resumes the sound.
void CSpyItem::PauseLoopSound() {
  if (m_SoundOnPlayAnim && m_SoundOnPlayAnim->IsPlaying())
    m_SoundOnPlayAnim->SetPaused(true);
  m_Hovered = false;
}

// ---- frames ----

void CSpyItem::UpdateFlash(float dt) {
  // A steady highlight replaces the flash and rewinds it, so that flashing starts again from its
  // dark end.
  if (m_Highlighted || (m_Hovered && m_HighlightOnHover)) {
    m_FlashRising = true;
    m_FlashPhase = 0.f;
  } else if (m_FlashMode == kFlashRapid) {
    m_FlashPhase += dt;
    // Subtracting keeps the overshoot and so the rhythm: 0.9 plus a step of 0.2 gives 0.1, not 0.
    if (m_FlashPhase >= 1.f)
      m_FlashPhase -= 1.f;
  } else if (m_FlashMode == kFlashSmooth) {
    // Rises to 1 and falls back to 0, one unit of time each way. The ends are clamped so that a
    // long step cannot push the strength out of range.
    if (m_FlashRising) {
      m_FlashPhase += dt;
      if (m_FlashPhase >= 1.f) {
        m_FlashPhase = 1.f;
        m_FlashRising = false;
      }
    } else {
      m_FlashPhase -= dt;
      if (m_FlashPhase <= 0.f) {
        m_FlashPhase = 0.f;
        m_FlashRising = true;
      }
    }
  }
}

void CSpyItem::Update(float dt) {
  if (m_Visible && m_MainObject) {
    ForEachObject([dt](CSpyObject& object) { object.Update(dt); });
    // Taken after the objects have advanced, so an animation that ends in this step is noticed in
    // the same frame.
    const bool playing = m_MainObject->IsPlaying();
    // An item whose animation has ended is click-used.
    if (m_AnimWasPlaying && !playing)
      ClickUse();
    m_AnimWasPlaying = playing;
    // The countdown runs only while nothing plays, so the delay is the pause between two runs, not
    // the distance between their starts.
    if (!playing && m_RestartMaxSeconds != 0.f) {
      m_RestartCountdown -= dt;
      if (m_RestartCountdown <= 0.f) {
        m_RestartCountdown = RandomRestartDelay();
        PlayAnim(true);
      }
    }
    // Read again: a restart in this frame plays the animation, and its loop sound with it.
    if (m_SoundOnPlayAnim) {
      if (m_MainObject->IsPlaying()) {
        if (m_SoundOnPlayAnim->IsPaused())
          m_SoundOnPlayAnim->SetPaused(false);
        // Without the flag a sound shorter than its animation would start over each time it ended.
        // The flag stays set until Reset or a loaded record changes it.
        if (!m_SoundOnPlayAnim->IsPlaying() && !m_LoopSoundStarted) {
          m_SoundOnPlayAnim->Play(m_LoopAnimSound, false);
          m_LoopSoundStarted = true;
        }
      } else if (m_SoundOnPlayAnim->IsPlaying() && !m_SoundOnPlayAnim->IsPaused()) {
        m_SoundOnPlayAnim->SetPaused(true);
      }
    }
    // For a locked item that must not be highlighted the stars and the flash stand still, matching
    // Render, which leaves them out.
    if (!LockedWithoutHighlight()) {
      if (m_MagicStarsShown && m_MagicStars)
        m_MagicStars->update(dt);
      if (m_FlashMode != kFlashNone)
        UpdateFlash(dt);
    }
  }
  // A locked item opens only while visible. Any other item is locked again when a condition fails,
  // for example when the item it needs shown gets hidden; Lock does nothing if it is locked
  // already.
  if (IsLocked() && m_Visible) {
    if (CanUnlock()) {
      Unlock(true);
      if (m_StartAnimOnUnlock)
        PlayAnim(true);
      if (m_AutoActivateOnUnlock)
        ClickUse();
    }
  } else if (!CanUnlock()) {
    Lock();
  }
  // Cleared last because UpdateFlash above still needs the hover. Without a new HitTest the item
  // stops being hovered.
  m_Hovered = false;
}

// Moves just the main object's animation on, without locks, sounds, restarts or the
// end-of-animation click-use.
void CSpyItem::UpdateAnimation(float dt) {
  if (m_MainObject)
    m_MainObject->Update(dt);
}

// The locked object wins over the hover object, and both over the main one. Without a main object
// nothing is shown, even if the others exist.
CSpyObject* CSpyItem::ShownObject() const {
  if (!m_MainObject)
    return nullptr;
  if (IsLocked() && m_LockedObject)
    return m_LockedObject;
  if (m_Hovered && m_HoverObject)
    return m_HoverObject;
  return m_MainObject;
}

// A steady highlight comes before any flash. A rapid flash is lit in the second half of its cycle;
// a smooth one follows the phase, so 0.5 gives 0.25.
float CSpyItem::GetHighlightStrength() const {
  if (LockedWithoutHighlight())
    return 0.f;
  if (m_Highlighted || (m_Hovered && m_HighlightOnHover))
    return kHighlightStrength;
  if (m_FlashMode == kFlashRapid)
    return m_FlashPhase > 0.5f ? kHighlightStrength : 0.f;
  if (m_FlashMode == kFlashSmooth)
    return m_FlashPhase * kHighlightStrength;
  return 0.f;
}

void CSpyItem::Render() {
  if (!m_Visible || !m_MainObject)
    return;
  CSpyObject* shown = ShownObject();
  shown->Render();
  const float strength = GetHighlightStrength();
  aGraphServer* graphics = aGraphServer::getInstance();
  // The shown object drawn once more, added to itself at a part of its alpha.
  if (strength > 0.f && shown != m_HoverObject && graphics) {
    const std::int32_t previousMode = graphics->getBlendMode();
    graphics->setBlendMode(1);
    const std::uint32_t color = shown->GetColor();
    // An opaque object at strength 0.5 has 255 * 0.5 = 127.5, cut to 127. The colour and the blend
    // mode are put back afterwards, since both outlive this draw.
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(color >> 24) * strength);
    shown->SetColor((color & 0x00FFFFFFu) | (alpha << 24));
    shown->Render();
    shown->SetColor(color);
    graphics->setBlendMode(previousMode);
  }
  shown->RenderOverlay();
  if (!LockedWithoutHighlight() && m_MagicStarsShown && m_MagicStars)
    m_MagicStars->render();
}

bool CSpyItem::HasIcon() const { return m_MainObject && m_MainObject->HasIcon(); }

// Picture objects report their own icon size; other kinds use their plain width and height. A null
// main object fails the cast too and ends as a zero size.
aVector2 CSpyItem::GetIconSize() const {
  if (const auto* picture = dynamic_cast<const CSpyObjImage*>(m_MainObject))
    return picture->GetIconSize();
  return m_MainObject ? aVector2{static_cast<float>(m_MainObject->GetWidth()), static_cast<float>(m_MainObject->GetHeight())}
                      : aVector2{};
}

void CSpyItem::RenderIcon() {
  if (m_MainObject && m_InventoryMode != kNotQuestItem)
    m_MainObject->RenderIcon();
}

// The effect is created on the first showing that finds both a main object and the particle
// resource; later calls merely switch the flag. If either is missing, the flag is still set and
// nothing is drawn.
void CSpyItem::SetMagicStars(bool shown) {
  m_MagicStarsShown = shown;
  if (!shown || m_MagicStars || !m_MainObject)
    return;
  CResManager* resources = CResManager::getSingleton();
  const aParticleSystem* stars = resources ? resources->FindParticle(kMagicStars, "") : nullptr;
  if (!stars)
    return;
  // The item gets its own instance because SetZoom edits the emitter's parameters, which must not
  // change the common effect.
  m_MagicStars = std::make_shared<aParticleSystem>(*stars);
  m_MagicStars->killAll();
  // Setting the item to its present position and zoom changes nothing for it, but places and sizes
  // the new emitter before it fires.
  SetPosition(GetPosition(), false);
  SetZoom(GetZoom(), false, false);
  m_MagicStars->fire();
}

// ---- forwarding to the objects ----

template <class Function> void CSpyItem::ForEachObject(Function function) const {
  for (CSpyObject* object : {m_MainObject, m_HoverObject, m_LockedObject})
    if (object)
      function(*object);
}

void CSpyItem::SetPositionXY(std::int16_t x, std::int16_t y, bool withShadow) {
  SetPosition({static_cast<float>(x), static_cast<float>(y)}, withShadow);
}

void CSpyItem::SetPosition(const aVector2& position, bool withShadow) {
  aVector2 old;
  if (m_MainObject) {
    // The old position must be read before the move, as the shadow and the other objects are
    // placed relative to it. Moving the main object from (10, 10) to (30, 10) takes a shadow at
    // (12, 14) to (32, 14).
    old = m_MainObject->GetPosition();
    m_MainObject->SetPosition(position);
    if (withShadow && m_ShadowItem) {
      const aVector2 shadow = m_ShadowItem->GetPosition();
      m_ShadowItem->SetPosition({position.x + shadow.x - old.x, position.y + shadow.y - old.y}, false);
    }
    if (m_MagicStars) {
      const aVector2 placed = m_MainObject->GetPosition();
      // The stars are centred on the item, using its size after zoom.
      m_MagicStars->moveTo({placed.x + GetScaledWidth() * 0.5f, placed.y + GetScaledHeight() * 0.5f});
    }
  }
  // The hover and locked objects keep their offsets from the main object; without one they
  // have none and stand at the point.
  for (CSpyObject* object : {m_HoverObject, m_LockedObject})
    if (object) {
      const aVector2 offset = m_MainObject ? aVector2{object->GetPosition().x - old.x, object->GetPosition().y - old.y}
                                           : aVector2{};
      object->SetPosition({position.x + offset.x, position.y + offset.y});
    }
}

void CSpyItem::SetZoom(const aVector2& zoom, bool keepCentre, bool withShadow) {
  if (m_MainObject) {
    m_MainObject->SetZoom(zoom, keepCentre);
    if (withShadow && m_ShadowItem)
      m_ShadowItem->SetZoom(zoom, keepCentre, false);
    if (m_MagicStars) {
      aParticleSystem::Params& stars = m_MagicStars->editParams();
      stars.emitterSize[0] = GetScaledWidth() * 0.5f;
      stars.emitterSize[1] = GetScaledHeight() * 0.5f;
      // An item of 400 by 200 after zoom has half sizes of 200 and 100, so 20000 / 400 = 50 stars
      // a second.
      stars.emitPerSec = std::max(a_truncTo<std::int32_t>(stars.emitterSize[0] * stars.emitterSize[1] /
                                                          kStarsAreaPerParticle),
                                  kMinStarsPerSecond);
    }
  }
  for (CSpyObject* object : {m_HoverObject, m_LockedObject})
    if (object)
      object->SetZoom(zoom, keepCentre);
}

void CSpyItem::SetAngle(float radians, bool withShadow) {
  ForEachObject([radians](CSpyObject& object) { object.SetAngle(radians); });
  if (withShadow && m_ShadowItem)
    m_ShadowItem->SetAngle(radians, false);
}

void CSpyItem::SetColor(std::uint32_t argb, bool withShadow) {
  ForEachObject([argb](CSpyObject& object) { object.SetColor(argb); });
  if (withShadow && m_ShadowItem)
    m_ShadowItem->SetColor(argb, false);
}

void CSpyItem::SetPivot(float x, float y, bool withShadow) {
  ForEachObject([x, y](CSpyObject& object) { object.SetPivot(x, y); });
  if (withShadow && m_ShadowItem) {
    const aVector2 main = GetPosition(), shadow = m_ShadowItem->GetPosition();
    // The pivot is shifted by the distance between the two, so item and shadow turn about the same
    // point. With the item at (100, 100), the shadow at (110, 105) and a pivot of (20, 20), the
    // shadow gets (10, 15); both meet at (120, 120).
    m_ShadowItem->SetPivot(x + main.x - shadow.x, y + main.y - shadow.y, false);
  }
}

void CSpyItem::SetAlpha(float alpha, bool withShadow) {
  ForEachObject([alpha](CSpyObject& object) { object.SetAlpha(alpha); });
  // The stars are not one of the three objects and would stay at full strength while the item
  // fades.
  if (m_MagicStars)
    m_MagicStars->setAlpha(alpha);
  if (withShadow && m_ShadowItem)
    m_ShadowItem->SetAlpha(alpha, false);
}

void CSpyItem::PlayAnim(bool withShadow) {
  if (m_SoundOnPlayAnim)
    m_SoundOnPlayAnim->Play(m_LoopAnimSound, false);
  // Tells Update that the sound was already started for this animation, so that it does not start
  // it a second time.
  m_LoopSoundStarted = true;
  ForEachObject([](CSpyObject& object) { object.Play(); });
  if (withShadow && m_ShadowItem)
    m_ShadowItem->PlayAnim(false);
}

void CSpyItem::SetAnimPaused(bool paused, bool withShadow) {
  ForEachObject([paused](CSpyObject& object) { object.SetPaused(paused); });
  if (withShadow && m_ShadowItem)
    m_ShadowItem->SetAnimPaused(paused, false);
  if (m_SoundOnPlayAnim)
    m_SoundOnPlayAnim->SetPaused(paused);
}

void CSpyItem::SetText(const std::u16string& text) {
  ForEachObject([&text](CSpyObject& object) { object.SetText(text); });
}

std::u16string CSpyItem::GetText() const { return m_MainObject ? m_MainObject->GetText() : std::u16string(); }

// Colour and alpha come from the object now shown, so they can change with the lock or hover.
// Position, size, angle and zoom come from the main object and stay steady.
std::uint32_t CSpyItem::GetColor() const {
  const CSpyObject* shown = ShownObject();
  return shown ? shown->GetColor() : 0;
}

std::uint32_t CSpyItem::GetInitialColor() const {
  const CSpyObject* shown = ShownObject();
  return shown ? shown->GetInitialColor() : 0;
}

float CSpyItem::GetAlpha() const {
  const CSpyObject* shown = ShownObject();
  return shown ? shown->GetAlpha() : 0.f;
}

aVector2 CSpyItem::GetPosition() const { return m_MainObject ? m_MainObject->GetPosition() : aVector2{}; }
aVector2 CSpyItem::GetInitialPosition() const {
  return m_MainObject ? m_MainObject->GetInitialPosition() : aVector2{};
}
float CSpyItem::GetAngle() const { return m_MainObject ? m_MainObject->GetAngle() : 0.f; }
aVector2 CSpyItem::GetPivot() const { return m_MainObject ? m_MainObject->GetPivot() : aVector2{}; }
aVector2 CSpyItem::GetZoom() const { return m_MainObject ? m_MainObject->GetZoom() : aVector2{}; }
aVector2 CSpyItem::GetInitialZoom() const { return m_MainObject ? m_MainObject->GetInitialZoom() : aVector2{}; }
float CSpyItem::GetScaledWidth() const { return m_MainObject ? m_MainObject->GetScaledWidth() : 0.f; }
float CSpyItem::GetScaledHeight() const { return m_MainObject ? m_MainObject->GetScaledHeight() : 0.f; }
bool CSpyItem::IsAnimPlaying() const { return m_MainObject && m_MainObject->IsPlaying(); }
// Rounds to the nearest whole: 41.5 gives 42 and 41.4 gives 41.
std::uint16_t CSpyItem::GetWidth() const { return a_truncTo<std::uint16_t>(GetScaledWidth() + 0.5); }
std::uint16_t CSpyItem::GetHeight() const { return a_truncTo<std::uint16_t>(GetScaledHeight() + 0.5); }

aVector2 CSpyItem::GetCenterOffset() const {
  // Whole-number halves: a width of 41 gives 20, which keeps the offset on whole pixels.
  return {static_cast<float>(GetWidth() / 2), static_cast<float>(GetHeight() / 2)};
}

CSpyObject::Rect CSpyItem::GetObjectRect() const { return m_MainObject ? m_MainObject->GetRect() : CSpyObject::Rect{}; }

// ---- the item record ----

const std::array<bool CSpyItem::*, 6> CSpyItem::kRecordHeadFlags = {
    &CSpyItem::m_InInventory, &CSpyItem::m_Visible, &CSpyItem::m_Applied,
    &CSpyItem::m_Highlighted, &CSpyItem::m_Won,     &CSpyItem::m_HighlightOnHover};
// SaveSelf and LoadSelf both walk these tables, so their order and length are the record's layout;
// changing either makes existing records read wrongly.
const std::array<bool CSpyItem::*, 9> CSpyItem::kRecordTailFlags = {
    &CSpyItem::m_FlashRising, &CSpyItem::m_MagicStarsShown, &CSpyItem::m_HighlightWhenLocked,
    &CSpyItem::m_Hovered,     &CSpyItem::m_Disabled,        &CSpyItem::m_Disabled,
    &CSpyItem::m_Locked,      &CSpyItem::m_ShadowFollows,   &CSpyItem::m_AnimWasPlaying};

// Writes the changing state only. Settings and links are not in the record, so LoadSelf expects an
// item that has already been read, linked and reset. Each write here has its read there, in the
// same order.
void CSpyItem::SaveSelf(SaveLoadSystem&, SaveWriter& out) {
  for (bool CSpyItem::*flag : kRecordHeadFlags)
    out.writeBool(this->*flag);
  out.writeInt32(m_FlashMode);
  out.writeFloat(m_FlashPhase);
  for (bool CSpyItem::*flag : kRecordTailFlags)
    out.writeBool(this->*flag);
  out.writeFloat(m_RestartCountdown);
  out.writeString(m_UserData);
  SaveSoundState(out, m_SoundOnPlayAnim);
  out.writeBool(m_LoopSoundStarted);
}

void CSpyItem::LoadSelf(SaveLoadSystem&, SaveReader& in) {
  // Read whole before anything is taken: a cut record changes nothing.
  std::array<bool, std::tuple_size_v<decltype(kRecordHeadFlags)>> headValues{};
  for (bool& value : headValues)
    value = in.readBool();
  const std::int32_t flashMode = in.readInt32();
  // The phase runs within 0..1 in play; beyond a day it would overflow the highlight's alpha.
  const float flashPhase = in.readFloatIn(DataRange::kSeconds.minimum, DataRange::kSeconds.maximum);
  std::array<bool, std::tuple_size_v<decltype(kRecordTailFlags)>> tailValues{};
  for (bool& value : tailValues)
    value = in.readBool();
  const float restartCountdown = in.readFiniteFloat();
  std::string userData = in.readString();
  const SoundState loopSound = ReadSoundState(in);
  const bool loopSoundStarted = in.readBool();
  if (in.failed())
    return;
  // The fields are set directly, not through SetVisible, Lock or Unlock, so loading triggers no
  // unlock sound, no win and no change to the shadow.
  for (std::size_t index = 0; index < headValues.size(); ++index)
    this->*kRecordHeadFlags[index] = headValues[index];
  // A number that is neither flash mode is taken as no flash, so a foreign value never reaches the
  // enum.
  m_FlashMode = flashMode == kFlashRapid || flashMode == kFlashSmooth ? static_cast<ItemFlashMode>(flashMode)
                                                                       : kFlashNone;
  m_FlashPhase = flashPhase;
  for (std::size_t index = 0; index < tailValues.size(); ++index)
    this->*kRecordTailFlags[index] = tailValues[index];
  m_RestartCountdown = restartCountdown;
  m_UserData = std::move(userData);
  ApplySoundState(loopSound, m_SoundOnPlayAnim);
  m_LoopSoundStarted = loopSoundStarted;
  if (!m_MagicStarsShown) {
    // Re-places the hover and locked objects and the stars on the loaded main object.
    SetPosition(GetPosition(), false);
    SetZoom(GetZoom(), false, false);
  } else if (!m_MagicStars) {
    // Creating the stars re-places the objects as well, since SetMagicStars sets position and zoom
    // again for a new effect.
    SetMagicStars(true);
  }
}
