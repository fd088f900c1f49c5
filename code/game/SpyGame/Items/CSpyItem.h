#pragma once
// One thing of a room that the player can find, pick, carry, apply, click or examine. An item
// does not draw by itself: it shows up to three drawable objects of its room's object manager
// (the main object, one shown while the mouse hovers over it, one shown while it is locked)
// and may have a shadow item that follows it. It keeps its settings from its section of the
// room's item file, its play state (visible, locked, in the inventory, applied, won ...), its
// sounds, a highlight pulse and a magic-stars effect, and saves its state inside its item
// manager's record.
//
// Calling order: the item manager creates it through the item factory, then Attach and
// OneTimeInit; once every item of the room exists, LinkObjects; on every reset of the room
// Reset on every item, then UnlockIfAccessible on every item; each frame Update, Render and
// the room's HitTest; on the player's actions ClickUse, ApplyItem, SetInInventory and the
// rest. Main thread only.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Items/Objects/CSpyObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CRoomsManager;
class CSpyItem;
class CSpyItemManager;
class CSpyObjManager;
class aOptionsFile;
class aParticleSystem;
class aSound;

// Where a quest item goes when it is picked.
enum ItemInventoryMode : std::int32_t {
  kNotQuestItem = 0,
  kInventory = 1,  // into the inventory
  kCursor = 2,     // into the inventory, carried on the cursor
  kOnlyCursor = 3, // carried on the cursor only
};

enum ItemFlashMode : std::int32_t {
  kFlashNone = 0,
  kFlashRapid = 1,  // a half-strength flash in the second half of every second
  kFlashSmooth = 2, // rises over one second and falls over the next
};

// Links an item to its room's place on the screen: room coordinates are (screen - room
// position) / room zoom per axis. The pointers follow the room's later moves and zooms.
struct CScrAdapter {
  const aVector2* roomPosition = nullptr; // null when the item's room was not found
  const aVector2* roomZoom = nullptr;
  CSpyItem* item = nullptr;

  // The room point of a screen point (the point itself without a room).
  aVector2 ToRoom(const aVector2& screen) const;
};

class CSpyItem : public SaveLoadEntity {
public:
  // Win conditions (IsWinItem).
  static constexpr const char* kWinOnClickUse = "CLICKUSE";
  static constexpr const char* kWinInInventory = "InInventory";
  static constexpr const char* kWinOnExamine = "Examine";
  static constexpr const char* kWinUnlocked = "Unlocked";
  // A shadow item's name begins with this (and has at least one more character).
  static constexpr const char* kShadowPrefix = "#S_";

  CSpyItem();
  ~CSpyItem() override;

  static std::string GetClassStaticName() { return "Item"; }
  static CSpyItem* Create();

  // ---- virtual operations, in their fixed order ----
  // The item record: 23 bytes of flags and the flash, the restart countdown, the user data,
  // the loop sound's state record and the loop-started byte.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  virtual std::string GetClassName() const { return GetClassStaticName(); }
  // Keeps the path and the managers and sets every file flag and sound to its default.
  virtual void Attach(const ItemPath& path, CRoomsManager* roomsManager, CSpyItemManager* itemManager,
                      CSpyObjManager* objectManager);
  // Reads the item's keys from the current section of the item file.
  virtual void OneTimeInit(const aOptionsFile& ini);
  // Finds the main, hover and locked objects and the shadow item.
  virtual void LinkObjects();
  // Back to the file's state; the item is left locked.
  virtual void Reset();
  // Unlocks (without sound) when CanUnlock holds.
  virtual void UnlockIfAccessible();
  virtual void Update(float dt);
  // Only the main object's update (an item held in an inventory).
  virtual void UpdateAnimation(float dt);
  virtual void OnRoomEnter() {}
  // Pauses a playing loop sound and clears hovered (the room is left).
  virtual void PauseLoopSound();
  virtual void Render();
  virtual bool HasIcon() const;
  // The main object as an inventory icon, for quest items only.
  virtual void RenderIcon();
  virtual bool IsVisible() const { return m_Visible; }
  virtual void SetInInventory(bool inInventory);
  virtual bool IsInInventory() const { return m_InInventory; }
  // The main object's hit test (never for a shadow item or without main object); the result
  // becomes the hovered flag.
  virtual bool HitTest(int x, int y);
  // False when locked or disabled; else the click sound, the CLICKUSE win condition and the
  // lock after one use.
  virtual bool ClickUse();
  virtual void SetVisible(bool visible);
  virtual std::shared_ptr<CScrAdapter> GetScrAdapter() const { return m_ScrAdapter; }
  virtual aVector2 GetPosition() const;
  virtual aVector2 GetCenterOffset() const;
  virtual aVector2 GetInitialPosition() const;
  virtual void SetPositionXY(std::int16_t x, std::int16_t y, bool withShadow);
  // Moves the main object; the shadow keeps its offset to it, the hover and locked objects
  // theirs, and the magic stars stay on the main object's centre.
  virtual void SetPosition(const aVector2& position, bool withShadow);
  virtual float GetAngle() const;
  virtual void SetAngle(float radians, bool withShadow);
  virtual aVector2 GetPivot() const;
  virtual void SetPivot(float x, float y, bool withShadow);
  virtual aVector2 GetZoom() const;
  virtual aVector2 GetInitialZoom() const;
  // Also sizes the magic stars' emitter to half the main object and their rate to its area.
  virtual void SetZoom(const aVector2& zoom, bool keepCentre, bool withShadow);
  virtual bool IsInventoryItem() const { return m_InventoryMode == kInventory || m_InventoryMode == kCursor; }
  virtual bool IsCursorItem() const { return m_InventoryMode == kCursor || m_InventoryMode == kOnlyCursor; }
  virtual std::string GetUsedItem() const { return m_UsedItem; }
  // False when disabled or already applied, or when the name is not UsedItem (exactly); else
  // the apply sound and applied on.
  virtual bool ApplyItem(const std::string& itemName);
  virtual bool IsNotVanishOnApply() const { return m_NotVanishOnApply; }
  virtual void SetDisabled(bool disabled) { m_Disabled = disabled; }
  virtual void Unlock(bool withSound);
  virtual void Lock();
  virtual bool CanUnlock() const;
  virtual bool IsAutoActivateOnUnlock() const { return m_AutoActivateOnUnlock; }
  // Locked or disabled.
  virtual bool IsLocked() const { return m_Locked || m_Disabled; }
  virtual bool IsDisabled() const { return m_Disabled; }
  virtual void SetHighlighted(bool highlighted) { m_Highlighted = highlighted; }
  virtual bool IsHighlighted() const { return m_Highlighted; }
  virtual void SetHighlightOnHover(bool highlight) { m_HighlightOnHover = highlight; }
  virtual void SetFlashMode(ItemFlashMode mode) { m_FlashMode = mode; }
  // Shown on: the first time (with a main object) the item takes its own copy of the common
  // particle effect "MagicStars", empty, placed on it and fired.
  virtual void SetMagicStars(bool shown);
  virtual bool IsMagicStarsShown() const { return m_MagicStarsShown; }
  virtual void SetHighlightWhenLocked(bool highlight) { m_HighlightWhenLocked = highlight; }
  virtual bool IsHighlightWhenLocked() const { return m_HighlightWhenLocked; }
  virtual float GetScaledWidth() const;
  // The scaled size to the nearest whole pixel.
  virtual std::uint16_t GetWidth() const;
  virtual float GetScaledHeight() const;
  virtual std::uint16_t GetHeight() const;
  virtual std::uint32_t GetColor() const;
  virtual std::uint32_t GetInitialColor() const;
  virtual void SetColor(std::uint32_t argb, bool withShadow);
  virtual bool IsWinConditionMet() const { return m_Won; }
  virtual std::string GetGroup() const { return m_Group; }
  virtual void SetText(const std::u16string& text);
  virtual std::u16string GetText() const;
  // Restarts every object's animation and starts the loop sound.
  virtual void PlayAnim(bool withShadow);
  virtual bool IsAnimPlaying() const;
  virtual void SetAnimPaused(bool paused, bool withShadow);
  // AutoPickItem on, not in the inventory, visible, an inventory item, and not locked.
  virtual bool CanAutoPick() const;
  // Takes every member of the other item (state included); kinds add their own. Cloning
  // starts from it.
  virtual void CopyFrom(const CSpyItem& other);

  // ---- other operations ----
  std::string GetName() const { return m_Path.item; }
  ItemPath GetItemPath() const { return m_Path; }
  // Exact comparison with the item's name.
  bool IsName(const std::string& name) const { return m_Path.item == name; }
  std::string GetUserData() const { return m_UserData; }
  void SetUserData(const std::string& userData) { m_UserData = userData; }
  // The main object's rectangle, all zero without one.
  CSpyObject::Rect GetObjectRect() const;
  // The size of what RenderIcon draws: a picture object's icon (or its picture) unscaled, any
  // other object's unscaled size; 0 without a main object.
  aVector2 GetIconSize() const;
  // Of the object shown now.
  float GetAlpha() const;
  void SetAlpha(float alpha, bool withShadow);
  // The shadow follows the item (or not) and is shown or hidden.
  void SetShadowVisible(bool visible);
  std::string GetISpyGroup() const { return m_ISpyGroup; }
  // An item text ("item" of this room, or "room:item"); false or null for an empty text,
  // and without a rooms manager for another room's item.
  bool HasItemByPath(const std::string& text) const;
  CSpyItem* GetItemByPath(const std::string& text) const;

  // What the rooms read.
  CSpyObject* GetMainObject() const { return m_MainObject; }
  // Shows another object of the room (named as it is) in place of the main object.
  void SetMainObject(const std::string& name, CSpyObject* object) {
    m_Object = name;
    m_MainObject = object;
  }
  const std::string& GetMainObjectName() const { return m_Object; }
  CSpyItem* GetShadowItem() const { return m_ShadowItem; }
  bool IsShadow() const { return m_IsShadow; }
  bool IsISpyItem() const { return m_IsISpyItem; }
  std::uint8_t GetDiffLevel() const { return m_DiffLevel; }
  bool IsDisableCheat() const { return m_DisableCheat; }
  ItemInventoryMode GetInventoryMode() const { return m_InventoryMode; }
  // The point of the item that the cursor holds while it is carried.
  aVector2 GetCursorHotSpot() const { return m_CursorHotSpot; }
  aSound* GetSoundOnPick() const { return m_SoundOnPick; }
  aSound* GetSoundOnBadClickUse() const { return m_SoundOnBadClickUse; }
  aSound* GetSoundOnBadApplyItem() const { return m_SoundOnBadApplyItem; }
  bool IsHovered() const { return m_Hovered; }
  bool IsApplied() const { return m_Applied; }
  ItemFlashMode GetFlashMode() const { return m_FlashMode; }
  float GetFlashPhase() const { return m_FlashPhase; }
  float GetRestartCountdown() const { return m_RestartCountdown; }
  const aParticleSystem* GetMagicStars() const { return m_MagicStars.get(); }
  // The highlight drawn over the shown object now: 0 for none, up to 0.5.
  float GetHighlightStrength() const;

protected:
  // The sound of the key's value: the room's own sound of that name, else the common one
  // (whose absence the sound manager logs); null when the key is missing.
  aSound* ReadSound(const aOptionsFile& ini, const std::string& key) const;
  const ItemPath& Path() const { return m_Path; }
  CSpyItemManager* ItemManager() const { return m_ItemManager; }
  // The file settings the kinds force.
  void SetHighlightOnHoverSetting(bool highlight) { m_HighlightOnMouseHoverSetting = highlight; }
  void SetMagicStarsSetting(bool shown) { m_MagicStarsSetting = shown; }

private:
  friend class CSpyItemManager; // names clones and empty items and gives them their object

  // A string key and the setting it fills.
  struct StringKey {
    const char* key;
    std::string CSpyItem::*setting;
  };
  struct SoundKey {
    const char* key;
    aSound* CSpyItem::*sound;
  };
  static const StringKey kLinkKeys[];
  static const StringKey kDependenceKeys[];
  static const SoundKey kSoundKeys[];
  // The record's one-byte flags before the flash mode and after the flash phase, in their
  // order; the disabled flag stands twice in the tail and loading keeps the second.
  static const std::array<bool CSpyItem::*, 6> kRecordHeadFlags;
  static const std::array<bool CSpyItem::*, 9> kRecordTailFlags;

  // The object shown now: locked, else hovered, else main (null without main object).
  CSpyObject* ShownObject() const;
  // Calls the function on the main, hover and locked objects that exist.
  template <class Function> void ForEachObject(Function function) const;
  bool LockedWithoutHighlight() const { return IsLocked() && !m_HighlightWhenLocked; }
  bool DependenceHolds(const std::string& item, const std::string& group, bool (*holds)(const CSpyItem&)) const;
  // A random restart delay between the two AutoRestartAnim ends.
  float RandomRestartDelay() const;
  void UpdateFlash(float dt);
  void PlaySound(aSound* sound) const;
  void SetName(const std::string& name) { m_Path.item = name; }

  ItemPath m_Path;
  // Settings from the item file.
  std::string m_Object;
  std::string m_ObjectOnMouseHover;
  std::string m_ObjectOnItemLocked;
  std::string m_UsedItem;
  std::string m_IsWinItem;
  std::string m_Group;
  std::string m_ISpyGroup;
  std::string m_DepFromAccessItem;
  std::string m_DepFromAccessGroup;
  std::string m_DepFromVisibleItem;
  std::string m_DepFromVisibleGroup;
  std::string m_DepFromInvisibleItem;
  std::string m_DepFromInvisibleGroup;
  std::string m_UserDataSetting;
  // The sound manager's sounds, null when absent.
  aSound* m_SoundOnClickUse = nullptr;
  aSound* m_SoundOnBadClickUse = nullptr;
  aSound* m_SoundOnApplyItem = nullptr;
  aSound* m_SoundOnBadApplyItem = nullptr;
  aSound* m_SoundOnUnlock = nullptr;
  aSound* m_SoundOnPick = nullptr;
  aSound* m_SoundOnPlayAnim = nullptr; // the loop sound
  bool m_LoopAnimSound = false;
  float m_RestartMinSeconds = 0.f;
  float m_RestartMaxSeconds = 0.f; // 0: no automatic restart
  bool m_StartAnimOnUnlock = false;
  ItemInventoryMode m_InventoryMode = kNotQuestItem;
  bool m_VisibleSetting = true;
  bool m_HighlightOnMouseHoverSetting = false;
  bool m_MagicStarsSetting = false;
  bool m_HighlightForLocked = false;
  bool m_NotVanishOnApply = false;
  bool m_AutoActivateOnUnlock = false;
  bool m_AutoActivateOnAnimFinish = false; // kept and cloned; nothing consults it
  bool m_AutoLockAfterOneUse = false;
  bool m_AutoPickItem = false;
  bool m_IsISpyItem = false;
  bool m_DisableCheat = false;
  std::uint8_t m_DiffLevel = 1;
  ItemFlashMode m_FlashSetting = kFlashNone;
  aVector2 m_CursorHotSpot;
  // Links.
  CSpyObjManager* m_ObjManager = nullptr;
  CSpyItemManager* m_ItemManager = nullptr;
  CRoomsManager* m_RoomsManager = nullptr;
  std::shared_ptr<CScrAdapter> m_ScrAdapter;
  CSpyObject* m_MainObject = nullptr; // the object manager's
  CSpyObject* m_HoverObject = nullptr;
  CSpyObject* m_LockedObject = nullptr;
  bool m_IsShadow = false;
  CSpyItem* m_ShadowItem = nullptr; // an item of the same manager
  std::shared_ptr<aParticleSystem> m_MagicStars;

  // Play state (saved).
  bool m_InInventory = false;
  bool m_Visible = false;
  bool m_Applied = false;
  bool m_Highlighted = false;
  bool m_Won = false;
  bool m_HighlightOnHover = false;
  ItemFlashMode m_FlashMode = kFlashNone;
  float m_FlashPhase = 0.f;
  bool m_FlashRising = true;
  bool m_MagicStarsShown = false;
  bool m_HighlightWhenLocked = false;
  bool m_Hovered = false;
  bool m_Disabled = false;
  bool m_Locked = true;
  bool m_ShadowFollows = true;
  bool m_AnimWasPlaying = false;
  float m_RestartCountdown = 0.f;
  bool m_LoopSoundStarted = false;
  std::string m_UserData;
};
