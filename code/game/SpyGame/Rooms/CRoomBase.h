#pragma once
// The base of every room, close-up and puzzle. A room is made by the rooms manager through
// the room factory from the class its room.ini names, attached to the game's managers,
// given its folders, and registers its resource lists; once they are loaded it builds what
// it shows. Its position and zoom place it on the screen, and its items alpha fades it.
//
// Folders of a room named R (file-server paths, each with its trailing "/"):
//   data folder            "gamedata:_Locations/" + sub-folder + R + "/" (pictures, room.ini)
//   text folder            "language:_Locations/" + sub-folder + R + "/" (texts, object files),
//                          or the data folder + "Locale/" when room.ini's InternalLanguage
//                          is the game's language
//   investigation folder   the investigation's folder + R + "/" (room_ext.ini, _events.ini)
//
// The virtual operations follow the order every room class implements; the room's items,
// events, input, hints and drawing join them with their managers.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "gfx/a_image.h"
#include "kernel/a_types.h"
#include "util/aOptionsFile.h"

#include <cstdint>
#include <string>

class CPersonagesManager;
class CResManager;
class CRoomsManager;
class CSpyGameDialogs;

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
  // The room's record comes with its items and events; until then it is empty.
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
  // global rooms, reads room.ini's [Room] RoomSize and the room's events ("_events.ini" in
  // its investigation folder, when there is one); state 3.
  virtual void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards);
  // Not in state 0: unloads what the room had, keeps the names, folders and room.ini, reads
  // room_ext.ini, builds the paths of the room's files and registers its resource lists
  // (the room name is their list and group name); state 2.
  virtual void CreateResLoadingLists(const std::string& roomName, const std::string& investigationName,
                                     const std::string& dataFolder, const std::string& investigationRoomFolder,
                                     const std::string& textFolder, const aOptionsFile& roomIni);
  // Not in states 0 and 1: drops the items, objects and events and unregisters every
  // resource list the room registered; state 1.
  virtual void Unload();
  // In states 3 and above: the items back to their starting state, every event of the room
  // not done (their record named after the room); state 4.
  virtual void Reset();
  // One frame of the room's items; the state after the frame.
  virtual std::int32_t Update(float seconds, bool passive);
  virtual std::string GetName() const { return m_Name; }
  virtual std::int32_t GetState() const { return m_State; }
  // Moves the room; the view becomes the given rectangle, or without one the room's own
  // rectangle on the screen.
  virtual void SetPosition(const aVector2& point, const aRect* view);
  virtual aVector2 GetPosition() const { return m_Position; }
  // Stays valid for the room's life and follows every move.
  virtual aVector2* GetPositionRef() { return &m_Position; }
  // Room size x zoom, to the nearest whole pixel, in 16 bits.
  virtual std::int16_t GetWidth() const;
  virtual std::int16_t GetHeight() const;
  // Factors at or below 0.01 become 0.01; with keepCentre the room's centre stays.
  virtual void SetZoom(const aVector2& zoom, bool keepCentre);
  virtual aVector2 GetZoom() const { return m_Zoom; }
  // Stays valid for the room's life and follows every zoom.
  virtual aVector2* GetZoomRef() { return &m_Zoom; }
  // The factor every item's colour is drawn with.
  virtual void SetItemsAlpha(float alpha) { m_ItemsAlpha = alpha; }
  // States 5 to 9.
  virtual bool IsActive() const { return m_State >= kLeavingByDoor && m_State <= kActive; }
  virtual CSpyItemManager& GetItemManager() { return m_ItemManager; }
  // The room's item of that name; null when missing (logged by the item manager).
  virtual CSpyItem* GetItem(const std::string& name) { return m_ItemManager.GetItem(name); }
  virtual const CSpyItem* GetItemConst(const std::string& name) const { return m_ItemManager.GetItemConst(name); }
  // Every item in draw order, faded by the items alpha.
  virtual void RenderItems() { m_ItemManager.Render(m_ItemsAlpha); }

  // ---- the room's files ----
  const std::string& GetInvestigationName() const { return m_InvestigationName; }
  const std::string& GetDataFolder() const { return m_DataFolder; }
  const std::string& GetTextFolder() const { return m_TextFolder; }
  const std::string& GetInvestigationRoomFolder() const { return m_InvestigationRoomFolder; }
  const std::string& GetObjectsIniPath() const { return m_ObjectsPath; }
  const std::string& GetLayoutsListPath() const { return m_LayoutsPath; }
  const aOptionsFile& GetRoomIni() const { return m_RoomIni; }
  const aOptionsFile& GetRoomExtIni() const { return m_RoomExtIni; }

  float GetItemsAlpha() const { return m_ItemsAlpha; }
  const aRect& GetViewRect() const { return m_ViewRect; }
  aVector2 GetRoomSize() const { return m_RoomSize; }
  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }
  CSpyEventsManager& GetEventsManager() { return m_EventsManager; }

private:
  // The paths of the room's files in its three folders.
  void BuildPaths();
  void RegisterResourceLists();
  void UnregisterResourceLists();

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

  CResManager* m_Resources = nullptr;
  CRoomsManager* m_RoomsManager = nullptr;
  CPersonagesManager* m_PersonagesManager = nullptr;
  CSpyGameDialogs* m_Dialogs = nullptr;
  CRoomBase* m_EvidenceBox = nullptr;
  CRoomBase* m_InvestigationCards = nullptr;

  CSpyItemManager m_ItemManager;
  CSpyEventsManager m_EventsManager;

  std::int32_t m_State = kCreated;
  aVector2 m_Position;
  aVector2 m_Zoom{1.f, 1.f};
  float m_ItemsAlpha = 1.f;
  aRect m_ViewRect;
  aVector2 m_RoomSize;
};
