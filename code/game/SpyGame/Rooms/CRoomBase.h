#pragma once
// The base of every room, close-up and puzzle. A room is made by the rooms manager through
// the room factory from the class its room.ini names, attached to the game's managers,
// given its folders, and registers its resource lists; once they are loaded it builds what
// it shows. The investigation resets it, enters and leaves it, updates and draws it; its
// position and zoom place it on the screen, and its items alpha fades it.
//
// Folders of a room named R (file-server paths, each with its trailing "/"):
//   data folder            "gamedata:_Locations/" + sub-folder + R + "/" (pictures, room.ini)
//   text folder            "language:_Locations/" + sub-folder + R + "/" (texts, object files),
//                          or the data folder + "Locale/" when room.ini's InternalLanguage
//                          is the game's language
//   investigation folder   the investigation's folder + R + "/" (room_ext.ini, _events.ini)
//
// The virtual operations follow the order every room class implements; a derived room does
// its own work and calls the base operation for the standard behaviour. An operation called
// in a state it does not apply to does nothing.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CFindItemsGroup.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomPropertys.h"
#include "gfx/a_image.h"
#include "kernel/aAmbientSoundSystem.h"
#include "kernel/a_types.h"
#include "util/aOptionsFile.h"

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CPersonage;
class CPersonagesManager;
class CResManager;
class CRoomsManager;
class CSpyGameDialogs;
class CSpyItemDoor;
class aSound;

class CRoomBase : public SaveLoadEntity {
public:
  enum RoomState : std::int32_t {
    kCreated = 0,
    kAttached = 1,
    kListsMade = 2,   // resource lists registered
    kInitialised = 3, // built after loading
    kLeft = 4,
    kLeavingByDoor = 5,
    kLeavingToCloseUp = 6,
    kPickBlocksPanel = 7,
    kPickWaits = 8,
    kActive = 9,
  };

  // The [Hints] switches of room_ext.ini, in their order there (each on unless set to 0).
  enum HintFlag : std::size_t {
    kHintsForRoomTaskQuestItems,
    kHintsForRoomTaskClickItems,
    kHintsForRoomTaskUseItems,
    kHintsForInvTaskQuestItems,
    kHintsForInvTaskClickItems,
    kHintsForInvTaskUseItems,
    kHintsForQuestItems,
    kHintsForClickUseItems,
    kHintsForLockedItems,
    kHintsForMagicStarsDoors,
    kHintFlagCount,
  };

  // The room's sounds, each from its own key of room.ini or from the common sound group.
  enum RoomSound : std::size_t {
    kSoundOnEntry,
    kSoundOnBack,
    kSoundBadClick,
    kSoundGoodClick,
    kSoundPickQuest,
    kSoundPickOnCursor,
    kSoundClue,
    kSoundCard,
    kSoundMessage,
    kRoomSoundCount,
  };

  CRoomBase();
  // Unload, then everything the room owns goes.
  ~CRoomBase() override;
  CRoomBase(const CRoomBase&) = delete;
  CRoomBase& operator=(const CRoomBase&) = delete;

  static std::string GetClassStaticName() { return "RoomBase"; }
  static CRoomBase* Create();
  // Registers the class in the room factory; false (nothing changed) when the name is taken.
  static bool RoomTypeRegistration();

  // ---- virtual operations, in their fixed order ----
  // The room record (below). A damaged record fails the reader and leaves the room as the
  // fields read so far made it; no count is trusted beyond what the record can hold.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // The item manager's record (with its objects), then the events manager's, precede the room's.
  void SaveChildren(SaveLoadSystem& system) override;
  void LoadChildren(SaveLoadSystem& system) override;
  // The name the class is registered under.
  virtual std::string GetClassName() const { return GetClassStaticName(); }
  // Only in state 0: keeps the links and the resource manager; state 1.
  virtual void Attach(CRoomsManager* roomsManager, CPersonagesManager* personagesManager, CSpyGameDialogs* dialogs);
  // Only in state 2 and once the resource manager has loaded everything: keeps the two
  // global rooms, takes the common sounds, reads room.ini [Room] and room_ext.ini and the
  // room's events ("_events.ini" in its investigation folder, when there is one); state 3.
  virtual void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards);
  // Not in state 0: unloads what the room had, keeps the names, folders and room.ini, reads
  // room_ext.ini, builds the paths of the room's files and registers its resource lists
  // (the room name is their list and group name); state 2.
  virtual void CreateResLoadingLists(const std::string& roomName, const std::string& investigationName,
                                     const std::string& dataFolder, const std::string& investigationRoomFolder,
                                     const std::string& textFolder, const aOptionsFile& roomIni);
  // Not in states 0 and 1: drops the items, objects and events, forgets the room's settings
  // and unregisters every resource list the room registered, in the order they were
  // registered; state 1.
  virtual void Unload();
  // From state 3 on: the room's starting state (position, zoom, links to items, shuffled
  // groups, automatic picks), every event of the room not done (their record named after
  // the room); state 4.
  virtual void Reset();
  // Only in state 4 or active: starts the ambient sounds, binds the current personage and
  // shows its text for entering, enables its inventory by flag 2, plays the entry sound; state 9.
  virtual void Enter(CSpyItem* entryItem);
  // Only when active: stops the sounds and hints, puts a held inventory item away; the
  // personage stays in the room, so showing it again is the same visit; state 4.
  virtual void Leave();
  // Only while active. The ambient sounds, click marks, items and the held item advance; a
  // locked door that opens itself on unlocking is click-used once it unlocks. Unless passive:
  // the picks go on (one pick at a time waits in state 8), hints end after 4 seconds and, in
  // state 9, OnKeyboard runs wherever the mouse is; then, with the mouse over neither the
  // message nor the panel, the item under the mouse becomes the focused item and OnMouseClick
  // (OnMouseClickWithItem while an item is held) runs, every frame. The state after the
  // frame's work (5 door, 6 close-up, 8 pick waits).
  virtual std::int32_t Update(float dt, bool passive);
  virtual std::int32_t GetJumpParam() const { return 0; }
  // While active: the items (the clip, picks and click marks come with the room's drawing).
  virtual void Render();
  virtual void RenderPickedItem();
  virtual std::string GetName() const { return m_Name; }
  virtual std::int32_t GetState() const { return m_State; }
  virtual CRoomPropertys* GetPropertys() { return &m_Propertys; }
  // Moves the room and every item not in an inventory with it; the view becomes the given
  // rectangle, or without one the room's own rectangle on the screen.
  virtual void SetPosition(const aVector2& point, const aRect* view);
  virtual aVector2 GetPosition() const { return m_Position; }
  // Stays valid for the room's life and follows every move.
  virtual aVector2* GetPositionRef() { return &m_Position; }
  // Room size x zoom, to the nearest whole pixel, in 16 bits.
  virtual std::int16_t GetWidth() const;
  virtual std::int16_t GetHeight() const;
  // Factors at or below 0.01 become 0.01; with keepCentre the room's centre stays. Items
  // zoom and move with the room; the view rectangle stays.
  virtual void SetZoom(const aVector2& zoom, bool keepCentre);
  virtual aVector2 GetZoom() const { return m_Zoom; }
  // Stays valid for the room's life and follows every zoom.
  virtual aVector2* GetZoomRef() { return &m_Zoom; }
  // The factor every item's colour is drawn with.
  virtual void SetItemsAlpha(float alpha) { m_ItemsAlpha = alpha; }
  // A hint runs this long: its item flashes and its ring is drawn until then.
  static constexpr float kHintSeconds = 4.f;
  // The topmost visible item hit at the point, other than the held item; only in state 9 and
  // inside the view. kMousePoint for a coordinate stands for the mouse's.
  virtual CSpyItem* GetItemAtPoint(int x, int y);
  static constexpr int kMousePoint = std::numeric_limits<std::int32_t>::max();
  // GetItemAtPoint at the mouse.
  virtual CSpyItem* GetItemUnderCursor();
  // The screen boxes of the room's clues: its shown items, the background apart, that the
  // current personage's behaviour file names, uses her items on, or her task lists ask for. A
  // message stands clear of them where it can.
  std::vector<aRect> GetClueRects() const;
  virtual CSpyItemManager& GetItemManager() { return m_ItemManager; }
  // Null (logged by the item manager) when the room has no such item.
  virtual CSpyItem* GetItem(const std::string& name) { return m_ItemManager.GetItem(name); }
  virtual const CSpyItem* GetItemConst(const std::string& name) const { return m_ItemManager.GetItemConst(name); }
  // The item on the cursor (null: none); the panel is blocked while one is held. Without a
  // cursor big item the personage's CursorBigItem for it is looked up (an empty room part is
  // the item's own room).
  virtual void SetPickedItem(CSpyItem* item, CSpyItem* cursorBigItem, const aVector2* hotSpot);
  virtual CSpyItem* GetPickedItem() const { return m_PickedItem; }
  // In state 5 (6): leaves the room and gives the clicked door's (close-up's) UseRoom; else "".
  virtual std::string GetJumpRoomName();
  virtual std::string GetZoomRoomName();
  virtual CSpyItem* GetPickingItem() const { return m_State == kPickWaits ? m_PickingItem : nullptr; }
  // Only in state 8: the waiting item leaves the room; the evidence box shows its namesake; it
  // goes onto a card (ClickUse "INVCARD" with a cards room), else into the inventory unless
  // its use is "NONE"; its pick score counts while the room was never solved; state 9.
  virtual void PutPickedItemToInventory();
  // Takes the personages manager's current personage (none: nothing more happens), enters it
  // into this room, shows its task list of the room on the panel (once the panel is created),
  // enables exactly the doors and close-ups it uses on itself, and rebuilds the hints.
  virtual void BindPersonage();
  // In state 9: a solve counts while the room allows one (then picks and applies here score nothing).
  virtual void Solve();
  virtual void ShowHint();
  virtual bool HasHints();
  virtual bool CheckItemsFoundInOrigPlace(const std::string& groupName);
  // States 5 to 9.
  virtual bool IsActive() const { return m_State >= kLeavingByDoor && m_State <= kActive; }
  // Every frame while an item is held: on a left press, the held item is applied to the
  // focused item when the personage may; otherwise its BadUse text (in its own room's texts),
  // the bad-apply sound and, with flag 6, a click mark.
  virtual void OnMouseClickWithItem(float dt);
  // The focused item takes the held item: the personage reacts, scores (never after a
  // solve), says its SuccessApply text; the held item leaves the cursor, back into the
  // inventory when it does not vanish on use.
  virtual bool ApplyPickedItemToFocusedItem();
  // Every frame in state 9 unless passive, before the frame's click and wherever the mouse
  // rests, over the panel and the message too: the room reads the keys typed since the
  // previous frame here, as a frame that does not read them loses them. Whether a held item or
  // a message keeps the keys from a room is the room's own rule. The base room reads none.
  virtual void OnKeyboard(float dt);
  // Every frame with nothing held: on a left press on the focused item, a locked one gets
  // its bad-click text, a needed one is picked (onto the cursor first when it can be carried),
  // one used on itself is click-used, any other non-inventory item is examined; what does
  // nothing plays the bad-click sound (not over the message sound). A press on empty ground
  // inside the view plays the room's bad-click sound.
  virtual void OnMouseClick(float dt);
  // Click-uses the focused item: a door leaves by state 5, a close-up by state 6.
  virtual bool ClickAtFocusedItem();
  // Only in state 9, for an inventory or hidden-object item: an inventory item picked without
  // a click waits in state 8 at once; any other pick fades out for about 1.54 s (an inventory
  // item without a kind text but with an About text blocks the panel in state 7). Plays the
  // pick sound and, for "EVIDENCE" and "INVCARD", shows the About text.
  virtual bool PickItem(CSpyItem* item, bool byClick);
  // Only in state 9, for an item carried on the cursor: hidden in the room and held.
  virtual bool PickItemOnCursor(CSpyItem* item);
  virtual void ShowHintForItem(const std::string& itemName);
  virtual void StopHintForItem(CSpyItem* item);
  virtual void UpdateHintLists();
  virtual void CollectTaskHints(const std::vector<CFindItemsGroup>& taskGroups, bool pick, bool use, bool click);
  // The held item (its cursor big item inside the view) follows the mouse.
  virtual void UpdatePickedItem(float dt);
  virtual void ShowMessage(const std::string& textKey);
  virtual bool AutoClickItems();
  // Every item in draw order, faded by the items alpha.
  virtual void RenderItems() { m_ItemManager.Render(m_ItemsAlpha); }
  // The ambient sounds and the entry sound.
  virtual void StopSounds();
  virtual void AddClickMark(float x, float y);
  virtual void ProcessAutoPickItems();

  // ---- sounds and item references ----
  // The sound in the room's own group, else in the common group, else null; nothing logged.
  aSound* GetSound(const std::string& name) const;
  // Null when the ini's current section has no such key; else the sound it names from the
  // room's group, or from the common group (where a miss is logged by the sound manager).
  aSound* GetSoundFromIni(const aOptionsFile& ini, const std::string& key) const;
  aSound* GetRoomSound(RoomSound sound) const { return m_Sounds[sound]; }
  // The item's name and NUL, then its room's name and NUL; two NULs for no item.
  static void SaveItemRef(SaveWriter& out, const CSpyItem* item);
  // Both names read; the item the rooms manager finds when both are given, else null.
  CSpyItem* LoadItemRef(SaveReader& in) const;
  // int32 count, then the references.
  static void SaveItemList(SaveWriter& out, const std::vector<CSpyItem*>& items);
  // int32 count, then per entry in key order the key and NUL and the value and NUL.
  static void SaveStringMap(SaveWriter& out, const std::map<std::string, std::string>& map);
  // int32 count, then per entry in key order the key and NUL and the item's reference.
  static void SaveItemMap(SaveWriter& out, const std::map<std::string, CSpyItem*>& map);

  // ---- the room's files and settings ----
  const std::string& GetInvestigationName() const { return m_InvestigationName; }
  const std::string& GetDataFolder() const { return m_DataFolder; }
  const std::string& GetTextFolder() const { return m_TextFolder; }
  const std::string& GetInvestigationRoomFolder() const { return m_InvestigationRoomFolder; }
  const std::string& GetObjectsIniPath() const { return m_ObjectsPath; }
  const std::string& GetLayoutsListPath() const { return m_LayoutsPath; }
  const aOptionsFile& GetRoomIni() const { return m_RoomIni; }
  const aOptionsFile& GetRoomExtIni() const { return m_RoomExtIni; }
  bool IsEveryFullReset() const { return m_EveryFullReset; }
  const std::vector<std::string>& GetShuffleGroups() const { return m_ShuffleGroups; }
  const std::map<std::string, std::vector<std::string>>& GetAutoPickItems() const { return m_AutoPickItems; }
  bool GetHintFlag(HintFlag flag) const { return m_HintFlags[flag] != 0; }
  const std::vector<std::string>& GetOneClickItems() const { return m_OneClickItems; }
  const std::vector<std::string>& GetExcludeItems() const { return m_ExcludeItems; }
  const aAmbientSoundSystem& GetAmbientSounds() const { return m_AmbientSounds; }
  const std::vector<CSpyItem*>& GetDoors() const { return m_Doors; }
  CSpyItem* GetBackground() const { return m_Background; }

  // ---- state seen by the investigation and the kit ----
  float GetItemsAlpha() const { return m_ItemsAlpha; }
  const aRect& GetViewRect() const { return m_ViewRect; }
  aVector2 GetRoomSize() const { return m_RoomSize; }
  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }
  CPersonagesManager* GetPersonagesManager() const { return m_PersonagesManager; }
  CSpyGameDialogs* GetDialogs() const { return m_Dialogs; }
  CPersonage* GetPersonage() const { return m_Personage; }
  CSpyItem* GetEntryItem() const { return m_EntryItem; }
  std::int32_t GetSolveCount() const { return m_SolveCount; }
  const std::set<std::string>& GetHintedNames() const { return m_HintedNames; }
  std::size_t GetClickMarkCount() const { return m_ClickMarks.size(); }
  CSpyEventsManager& GetEventsManager() { return m_EventsManager; }

protected:
  // The base's AfterLoadInit; true when it was the set-up proper (state 2 with the resources
  // loaded), so that a room's own set-up follows.
  bool AfterLoadInitBase(CRoomBase* evidenceBox, CRoomBase* investigationCards);
  // The room's own item of that name, or null without a log (for items a room can do without).
  CSpyItem* OwnItem(const std::string& name) { return GetItemManager().FindItem(name); }
  // A click mark left by a bad use: where and how long it has shown.
  struct ClickMark {
    float x = 0.f;
    float y = 0.f;
    float life = 0.f;
  };
  // A pick animation under way: the item and its phase.
  using PickAnimation = std::pair<CSpyItem*, float>;

  // Logs "CRoomBase::<operation>(). Room '<name>', <text>".
  void LogRoomError(const char* operation, const std::string& text) const;
  // A text of another room's texts (the held item's BadUse) in the timed message dialog.
  virtual void ShowMessageOfRoom(const std::string& textKey, const std::string& roomName);
  // Opens the investigation card of a picked item in the cards room; false when it cannot.
  virtual bool OpenInvestigationCard(const std::string& cardName);
  // The point (cut to 16 bits, as the view is kept) lies in the view.
  bool IsInView(int x, int y) const;
  // The item as a door or a close-up spot (its class is Door or ZoomRoom), else null.
  static const CSpyItemDoor* AsDoor(const CSpyItem* item);
  // The panel's block widget.
  void SetPanelBlocked(bool blocked);
  void AddScore(std::int32_t score);

  std::int32_t m_State = kCreated;
  CRoomPropertys m_Propertys;
  CSpyItem* m_PickedItem = nullptr;
  CSpyItem* m_CursorBigItem = nullptr;
  std::shared_ptr<aVector2> m_HotSpot;
  CSpyItem* m_EntryItem = nullptr;
  CSpyItem* m_PickingItem = nullptr;
  CSpyItem* m_FocusedItem = nullptr;
  std::string m_JumpRoomName;
  std::map<CSpyItem*, float> m_HintedItems;
  std::set<std::string> m_HintedNames;
  std::vector<PickAnimation> m_PickAnimations;
  std::deque<ClickMark> m_ClickMarks;
  std::array<std::vector<std::string>, 3> m_HintLists;
  std::int32_t m_SolveCount = 0;
  // Width and height at zoom 1: room.ini's RoomSize, else the BACKGROUND item's size.
  aVector2 m_RoomSize;

private:
  // The paths of the room's files in its three folders.
  void BuildPaths();
  void RegisterResourceLists();
  void UnregisterResourceLists();
  void TakeCommonResources();
  void ReadRoomIni();
  void ReadRoomExtIni();
  // Each group of ShuffleGroups deals its items' places anew: for each index i of a group of
  // n items, items i and a_rand() % n exchange their positions.
  void ShuffleGroups();
  // Each personage of AutoPickItems takes its items into its inventory; a personage the
  // personages manager does not know is logged and forgotten.
  void PutAutoPickItemsAway();
  // Logs an OneClickItems or ExcludeItems entry naming a personage or an item that is not there.
  void CheckHintEntry(const char* key, const std::string& entry) const;
  // Update's pick animations: a phase past 3 ends the pick, one from 2 to 3 fades the item.
  void UpdatePickAnimations(float dt);
  // The end of a pick: the personage's pick reaction, then an inventory item waits for the
  // investigation (true) and any other item is found in place (false).
  bool FinishPick(CSpyItem* item);
  // Whether the mouse is over the shown message dialog or over the panel.
  bool IsMouseOverDialogs(int x, int y) const;
  // The item's own sound, else the room's bad-click sound, unless the message sound plays.
  void PlayBadClickSound(const CSpyItem& item) const;
  // A held item that achieved nothing: its sound and, with flag 6, a click mark at the mouse.
  void MissWithHeldItem(aSound* sound, int x, int y);
  // Logs an item of the room that a personage's behaviour file wants picked or used though
  // it cannot go into an inventory.
  void CheckBehaviourFiles() const;
  // The record's state, place, zoom, alpha, view and cursor bytes; the item-dependent fields
  // follow them. A state out of range, a zoom below the minimum or a value that is not a
  // number fails the reader.
  struct Geometry {
    std::int32_t state = kCreated;
    aVector2 position;
    aVector2 zoom;
    float itemsAlpha = 1.f;
    aRect view;
    bool systemCursorInView = true;
    bool systemCursorOutOfView = true;
  };
  void SaveGeometry(SaveWriter& out) const;
  static Geometry ReadGeometry(SaveReader& in);
  void TakeGeometry(const Geometry& geometry);

  std::string m_Name;
  std::string m_InvestigationName;
  aOptionsFile m_RoomIni;
  aOptionsFile m_RoomExtIni;
  std::string m_InvestigationRoomFolder;
  std::string m_DataFolder;
  std::string m_TextFolder;
  std::string m_ObjectsPath;
  std::string m_LayoutsPath;
  std::string m_RoomTextPath;
  std::string m_ItemsTextPath;
  std::string m_ImageListPath;
  std::string m_TextImageListPath;
  std::string m_ExtImageListPath;
  std::string m_TextExtImageListPath;
  std::string m_ParticleListPath;
  std::string m_AnimationsPath;
  std::string m_AdvAnimListPath;
  std::string m_SoundListPath;
  std::string m_AmbientPath;
  // Whether ambient.ini was registered (the Ambient switch was on and the file existed).
  bool m_AmbientRegistered = false;

  CResManager* m_Resources = nullptr;
  CRoomsManager* m_RoomsManager = nullptr;
  CPersonagesManager* m_PersonagesManager = nullptr;
  CSpyGameDialogs* m_Dialogs = nullptr;
  CRoomBase* m_EvidenceBox = nullptr;
  CRoomBase* m_InvestigationCards = nullptr;
  CPersonage* m_Personage = nullptr;

  bool m_EveryFullReset = false;
  std::vector<std::string> m_ShuffleGroups;
  std::map<std::string, std::vector<std::string>> m_AutoPickItems;
  std::array<std::uint8_t, kHintFlagCount> m_HintFlags{};
  std::vector<std::string> m_OneClickItems;
  std::vector<std::string> m_ExcludeItems;
  std::array<aSound*, kRoomSoundCount> m_Sounds{};
  // The room's doors and close-up items, in creation order.
  std::vector<CSpyItem*> m_Doors;
  CSpyItem* m_Background = nullptr;
  aImage* m_ClickMarkImage = nullptr;

  aVector2 m_Position;
  aVector2 m_Zoom{1.f, 1.f};
  float m_ItemsAlpha = 1.f;
  aRect m_ViewRect;
  bool m_SystemCursorInView = true;
  bool m_SystemCursorOutOfView = true;

  CSpyItemManager m_ItemManager;
  CSpyEventsManager m_EventsManager;
  aAmbientSoundSystem m_AmbientSounds;

  // ---- hints and drawing ----
  // The list an item of the room goes to by what it is to the current personage; none: -1.
  int HintListOfItem(CSpyItem& item) const;
  // The room's OneClickItems that the current personage has never examined, to the second list.
  void CollectOneClickHints();
  // Runs of one name merged, then every ExcludeItems name of the current personage dropped.
  void TidyHintLists();
  // The system cursor shown or hidden as the view wants it where the mouse is.
  void SyncSystemCursor();
  void RenderPickPulses();
  // The ring of turning stars around a hinted item, shown for that many seconds.
  void RenderHintRing(const CSpyItem& item, float seconds, const aImage& star) const;
  // One pass of the automatic solve over the room's items; true when something was done.
  bool SolvePass(std::set<CSpyItem*>& clickUsed);
  // The used item the locked item names, applied from the inventory; true when it took it.
  bool SolveApply(CSpyItem& item);
  // "star" in the common image group, null when it is not there.
  const aImage* GetStarImage() const;
};
