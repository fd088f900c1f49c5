#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "game/SpyGame/Items/CSpyItemZoomRoom.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"

#include <algorithm>

namespace {

const bool kRegistered = CRoomBase::RoomTypeRegistration();

// The room's events, in its investigation folder.
constexpr const char* kEventsFile = "_events.ini";
// Every room loads the common room texts into its own text group.
constexpr const char* kCommonRoomTexts = "language:Text/Room_common.txt";
// The sound list every room's ambient.ini names its sounds from.
constexpr const char* kAmbientSoundList = "ambients:_sounds.list";
// A zoom factor never goes below this.
constexpr float kMinimumZoom = 0.01f;
// The common group's picture of a click mark.
constexpr const char* kClickMarkImage = "bad_use_item";
// The item whose size is the room's when room.ini gives none.
constexpr const char* kBackgroundItem = "BACKGROUND";
// The beginning of every room_ext.ini complaint.
constexpr const char* kRoomExtPrefix = "error in room_ext.ini,";

// The room's sounds: the room.ini key that names one for this room, and the common sound
// used without it.
constexpr struct {
  CRoomBase::RoomSound sound;
  const char* roomIniKey;
  const char* commonName;
} kRoomSounds[] = {
    {CRoomBase::kSoundOnEntry, "SoundOnEntry", nullptr},
    {CRoomBase::kSoundOnBack, "SoundOnBack", nullptr},
    {CRoomBase::kSoundBadClick, "SoundOnBadClick", "object_click_bad"},
    {CRoomBase::kSoundGoodClick, nullptr, "object_click_good"},
    {CRoomBase::kSoundPickQuest, nullptr, "pick_quest_item"},
    {CRoomBase::kSoundPickOnCursor, nullptr, "pick_item_on_cursor"},
    {CRoomBase::kSoundClue, nullptr, "found_clue"},
    {CRoomBase::kSoundCard, nullptr, "found_inv_card"},
    {CRoomBase::kSoundMessage, nullptr, "message_appear"},
};

// The [Hints] keys, in the order of CRoomBase::HintFlag.
constexpr const char* kHintKeys[CRoomBase::kHintFlagCount] = {
    "HintsForRoomTaskQuestItems", "HintsForRoomTaskClickItems", "HintsForRoomTaskUseItems",
    "HintsForInvTaskQuestItems",  "HintsForInvTaskClickItems",  "HintsForInvTaskUseItems",
    "HintsForQuestItems",         "HintsForClickUseItems",      "HintsForLockedItems",
    "HintsForMagicStarsDoors",
};

bool IsDoorClass(const std::string& className) {
  return className == CSpyItemDoor::GetClassStaticName() || className == CSpyItemZoomRoom::GetClassStaticName();
}

std::int16_t ScaledSize(float size, float zoom) { return a_truncTo<std::int16_t>(size * zoom + 0.5); }

} // namespace

CRoomBase::CRoomBase() = default;

CRoomBase::~CRoomBase() { CRoomBase::Unload(); }

CRoomBase* CRoomBase::Create() { return new CRoomBase(); }

bool CRoomBase::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CRoomBase>(); }

void CRoomBase::SaveChildren(SaveLoadSystem& system) {
  system.SaveEntity(m_ItemManager);
  system.SaveEntity(m_EventsManager);
}
void CRoomBase::LoadChildren(SaveLoadSystem& system) {
  system.LoadEntity(m_ItemManager);
  system.LoadEntity(m_EventsManager);
}

void CRoomBase::LogRoomError(const char* operation, const std::string& text) const {
  a_log("%s(). Room '%s', %s", operation, m_Name.c_str(), text.c_str());
}

// ---- lifecycle ----

void CRoomBase::Attach(CRoomsManager* roomsManager, CPersonagesManager* personagesManager, CSpyGameDialogs* dialogs) {
  if (m_State != kCreated)
    return;
  m_RoomsManager = roomsManager;
  m_PersonagesManager = personagesManager;
  m_Dialogs = dialogs;
  m_Resources = CResManager::getSingleton();
  m_State = kAttached;
}

void CRoomBase::CreateResLoadingLists(const std::string& roomName, const std::string& investigationName,
                                      const std::string& dataFolder, const std::string& investigationRoomFolder,
                                      const std::string& textFolder, const aOptionsFile& roomIni) {
  if (m_State == kCreated)
    return;
  Unload(); // the room's own Unload too
  m_Name = roomName;
  SetKey(GetClassName() + " : " + roomName);
  m_InvestigationName = investigationName;
  m_RoomIni = roomIni;
  m_DataFolder = dataFolder;
  m_InvestigationRoomFolder = investigationRoomFolder;
  m_RoomExtIni.clear();
  if (file_exists(investigationRoomFolder + "room_ext.ini"))
    m_RoomExtIni.load(investigationRoomFolder + "room_ext.ini");
  m_TextFolder = textFolder;
  if (m_RoomIni.hasSectionKey("Room", "InternalLanguage")) {
    const CGameIni* settings = CGameIni::getSingleton();
    if (settings && m_RoomIni.getSectionValue("Room", "InternalLanguage") == settings->GetLanguage())
      m_TextFolder = dataFolder + "Locale/";
  }
  BuildPaths();
  RegisterResourceLists();
  m_State = kListsMade;
}

void CRoomBase::BuildPaths() {
  // Each file of the room: the folder it lies in (true: the text folder) and its name there.
  static constexpr struct {
    std::string CRoomBase::*path;
    bool inTextFolder;
    const char* name;
  } kRoomFiles[] = {
      {&CRoomBase::m_ObjectsPath, true, "objects.ini"},
      {&CRoomBase::m_LayoutsPath, true, "layouts.list"},
      {&CRoomBase::m_RoomTextPath, true, "room.txt"},
      {&CRoomBase::m_ItemsTextPath, true, "items.txt"},
      {&CRoomBase::m_ImageListPath, false, "Images/_images.list"},
      {&CRoomBase::m_TextImageListPath, true, "Images/_images.list"},
      {&CRoomBase::m_ExtImageListPath, false, "ImagesExt/_images.list"},
      {&CRoomBase::m_TextExtImageListPath, true, "ImagesExt/_images.list"},
      {&CRoomBase::m_ParticleListPath, false, "Particles/_particles.list"},
      {&CRoomBase::m_AnimationsPath, false, "animations.ini"},
      {&CRoomBase::m_AdvAnimListPath, false, "AdvAnims/_animations.list"},
      {&CRoomBase::m_SoundListPath, false, "Sounds/_sounds.list"},
      {&CRoomBase::m_AmbientPath, false, "Sounds/ambient.ini"},
  };
  for (const auto& file : kRoomFiles)
    this->*file.path = (file.inTextFolder ? m_TextFolder : m_DataFolder) + file.name;
}

void CRoomBase::RegisterResourceLists() {
  if (!m_Resources)
    return;
  aImageManager& images = m_Resources->GetImageManager();
  images.AddListToTask(m_ImageListPath, m_Name, "");
  for (const std::string* list : {&m_TextImageListPath, &m_ExtImageListPath, &m_TextExtImageListPath})
    if (file_exists(*list))
      images.AddListToTask(*list, m_Name, "");
  if (file_exists(m_AnimationsPath))
    m_Resources->GetAnimManager().AddFile(m_AnimationsPath, m_Name);
  if (file_exists(m_AdvAnimListPath))
    m_Resources->GetAdvAnimManager().AddListToTask(m_AdvAnimListPath, m_Name, "");
  if (file_exists(m_ParticleListPath))
    m_Resources->GetParticleManager().AddListToTask(m_ParticleListPath, m_Name, "");
  if (file_exists(m_SoundListPath))
    m_Resources->GetSoundManager().AddListToTask(m_SoundListPath, m_Name, "~SFX~");
  const CGameIni* settings = CGameIni::getSingleton();
  m_AmbientRegistered = settings && settings->ambient && file_exists(m_AmbientPath);
  if (m_AmbientRegistered)
    m_AmbientSounds.CreateResLoadingLists(m_AmbientPath, kAmbientSoundList, &m_Resources->GetSoundManager());
  for (const std::string& texts : {std::string(kCommonRoomTexts), m_RoomTextPath, m_ItemsTextPath})
    if (file_exists(texts))
      m_Resources->GetTextTable().addFile(texts, m_Name);
}

void CRoomBase::UnregisterResourceLists() {
  if (!m_Resources)
    return;
  if (file_exists(m_AnimationsPath))
    m_Resources->GetAnimManager().RemoveFile(m_AnimationsPath, m_Name);
  const std::pair<aBaseManager*, const std::string*> lists[] = {
      {&m_Resources->GetAdvAnimManager(), &m_AdvAnimListPath},
      {&m_Resources->GetParticleManager(), &m_ParticleListPath},
      {&m_Resources->GetSoundManager(), &m_SoundListPath}};
  for (const auto& [manager, list] : lists)
    if (file_exists(*list))
      manager->UnloadList(*list, m_Name);
  m_AmbientSounds.Clear();
  m_AmbientRegistered = false;
  for (const std::string& texts : {std::string(kCommonRoomTexts), m_RoomTextPath, m_ItemsTextPath})
    if (file_exists(texts))
      m_Resources->GetTextTable().removeFile(texts, m_Name);
  aImageManager& images = m_Resources->GetImageManager();
  images.UnloadList(m_ImageListPath, m_Name);
  for (const std::string* list : {&m_TextImageListPath, &m_ExtImageListPath, &m_TextExtImageListPath})
    if (file_exists(*list))
      images.UnloadList(*list, m_Name);
}

void CRoomBase::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  if (m_State != kListsMade || !m_Resources || !m_Resources->IsLoaded())
    return;
  m_EvidenceBox = evidenceBox;
  m_InvestigationCards = investigationCards;
  TakeCommonResources();
  m_ItemManager.CreateItems(m_RoomsManager, m_Name, m_DataFolder, m_InvestigationRoomFolder, m_ObjectsPath,
                            m_LayoutsPath);
  if (m_AmbientRegistered)
    m_AmbientSounds.CreateSounds();
  m_Doors.clear();
  for (const auto& item : m_ItemManager.GetItems())
    if (IsDoorClass(item->GetClassName()))
      m_Doors.push_back(item.get());
  ReadRoomIni();
  m_Background = m_ItemManager.HasItem(kBackgroundItem) ? m_ItemManager.GetItem(kBackgroundItem) : nullptr;
  if (m_Background && m_RoomSize.x == 0.f && m_RoomSize.y == 0.f)
    m_RoomSize = {static_cast<float>(m_Background->GetWidth()), static_cast<float>(m_Background->GetHeight())};
  ReadRoomExtIni();
  if (file_exists(m_InvestigationRoomFolder + kEventsFile))
    m_EventsManager.AddEvents(m_InvestigationRoomFolder + kEventsFile);
  m_State = kInitialised;
}

void CRoomBase::TakeCommonResources() {
  aImageManager& images = m_Resources->GetImageManager();
  m_ClickMarkImage = images.HasImage(kClickMarkImage, "") ? images.GetImage(kClickMarkImage, "") : nullptr;
  if (!m_ClickMarkImage)
    images.GetImage(kClickMarkImage, ""); // the image manager logs the miss
  aSoundManager& sounds = m_Resources->GetSoundManager();
  for (const auto& entry : kRoomSounds)
    m_Sounds[entry.sound] = entry.commonName ? sounds.GetSound(entry.commonName, "") : nullptr;
}

void CRoomBase::ReadRoomIni() {
  if (!m_RoomIni.selectSection("Room"))
    return;
  const auto [width, height] = m_RoomIni.getFloatPair("RoomSize", 0.f, 0.f);
  m_RoomSize = {width, height};
  m_EveryFullReset = m_RoomIni.getInt("EveryFullReset", 0) != 0;
  for (const auto& entry : kRoomSounds)
    if (entry.roomIniKey)
      if (aSound* sound = GetSoundFromIni(m_RoomIni, entry.roomIniKey))
        m_Sounds[entry.sound] = sound;
}

void CRoomBase::ReadRoomExtIni() {
  m_ShuffleGroups.clear();
  m_AutoPickItems.clear();
  m_OneClickItems.clear();
  m_ExcludeItems.clear();
  if (m_RoomExtIni.selectSection("Room")) {
    std::vector<std::string> groups;
    if (m_RoomExtIni.hasKey("ShuffleGroups"))
      m_RoomExtIni.getList("ShuffleGroups", groups);
    for (const std::string& group : groups)
      if (m_ItemManager.GetGroup(group))
        m_ShuffleGroups.push_back(group);
      else
        LogRoomError("CRoomBase::AfterLoadInit",
                     std::string(kRoomExtPrefix) + " ShuffleGroups - group '" + group + "' not exist!");
    std::vector<std::string> autoPicks;
    if (m_RoomExtIni.hasKey("AutoPickItems"))
      m_RoomExtIni.getList("AutoPickItems", autoPicks);
    for (const std::string& entry : autoPicks) {
      const std::size_t colon = entry.find(':');
      const std::string personage = colon == std::string::npos ? std::string() : entry.substr(0, colon);
      const std::string item = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
      if (personage.empty() || item.empty())
        LogRoomError("CRoomBase::AfterLoadInit", std::string(kRoomExtPrefix) + " bad syntax in key 'AutoPickItems'!");
      else if (!m_ItemManager.HasItem(item))
        LogRoomError("CRoomBase::AfterLoadInit",
                     std::string(kRoomExtPrefix) + " AutoPickItems - item '" + item + "' not exist!");
      else
        m_AutoPickItems[personage].push_back(item);
    }
  }
  for (std::size_t flag = 0; flag < kHintFlagCount; ++flag)
    m_HintFlags[flag] = m_RoomExtIni.getSectionBool("Hints", kHintKeys[flag], true) ? 1 : 0;
  if (m_RoomExtIni.selectSection("Hints")) {
    const std::pair<const char*, std::vector<std::string>*> lists[] = {{"OneClickItems", &m_OneClickItems},
                                                                      {"ExcludeItems", &m_ExcludeItems}};
    for (const auto& [key, list] : lists) {
      if (m_RoomExtIni.hasKey(key))
        m_RoomExtIni.getList(key, *list);
      for (const std::string& entry : *list)
        CheckHintEntry(key, entry);
    }
  }
}

void CRoomBase::CheckHintEntry(const char* key, const std::string& entry) const {
  const ItemPath path(entry); // the personage takes the room's place
  const std::string prefix = std::string(kRoomExtPrefix) + " " + key;
  if (!path.room.empty() && !(m_PersonagesManager && m_PersonagesManager->FindPersonage(path.room)))
    LogRoomError("CRoomBase::AfterLoadInit", prefix + " - personage '" + path.room + "' not exist!");
  if (!m_ItemManager.HasItem(path.item))
    LogRoomError("CRoomBase::AfterLoadInit", prefix + " - item '" + path.item + "' not exist!");
}

void CRoomBase::Unload() {
  if (m_State == kCreated || m_State == kAttached)
    return;
  m_ItemManager.Clear();
  m_Doors.clear();
  m_Background = nullptr;
  m_PickedItem = nullptr;
  m_HintedItems.clear();
  m_ShuffleGroups.clear();
  m_AutoPickItems.clear();
  m_HintedNames.clear();
  m_PickAnimations.clear();
  m_EventsManager.Clear();
  UnregisterResourceLists();
  m_State = kAttached;
}

void CRoomBase::Reset() {
  if (m_State < kInitialised)
    return;
  StopSounds();
  m_ItemManager.ResetItems();
  m_Position = {0.f, 0.f};
  m_ViewRect.width = a_truncTo<std::uint16_t>(m_RoomSize.x);
  m_ViewRect.height = a_truncTo<std::uint16_t>(m_RoomSize.y);
  m_Zoom = {1.f, 1.f};
  SetItemsAlpha(1.f);
  m_PickedItem = nullptr;
  m_CursorBigItem = nullptr;
  m_Personage = nullptr;
  m_PickingItem = nullptr;
  m_EntryItem = nullptr;
  m_FocusedItem = nullptr;
  m_SystemCursorInView = true;
  m_SystemCursorOutOfView = true;
  m_SolveCount = 0;
  ShuffleGroups();
  PutAutoPickItemsAway();
  m_HintedNames.clear();
  m_HintedItems.clear();
  m_PickAnimations.clear();
  m_Propertys.Set(CRoomPropertys::kBackAllowed, true);
  m_Propertys.Set(CRoomPropertys::kContinueInsteadOfBack, false);
  m_EventsManager.Reset(m_Name);
  m_State = kLeft;
}

void CRoomBase::ShuffleGroups() {
  for (const std::string& name : m_ShuffleGroups) {
    const CSpyItemManager::ItemList* group = m_ItemManager.GetGroup(name);
    if (!group || group->empty())
      continue;
    const int count = static_cast<int>(group->size());
    for (int i = 0; i < count; ++i) {
      CSpyItem* first = (*group)[static_cast<std::size_t>(i)];
      CSpyItem* second = (*group)[static_cast<std::size_t>(a_rand() % count)];
      const aVector2 place = first->GetPosition();
      first->SetPosition(second->GetPosition(), false);
      second->SetPosition(place, false);
    }
  }
}

void CRoomBase::PutAutoPickItemsAway() {
  for (auto entry = m_AutoPickItems.begin(); entry != m_AutoPickItems.end();) {
    CPersonage* personage = m_PersonagesManager ? m_PersonagesManager->FindPersonage(entry->first) : nullptr;
    if (!personage) {
      a_log("CRoomBase::Reset(). AutoPickItems - personage '%s' not exist!", entry->first.c_str());
      entry = m_AutoPickItems.erase(entry);
      continue;
    }
    for (const std::string& name : entry->second)
      personage->GetInventory().AddItem(m_ItemManager.GetItem(name));
    ++entry;
  }
}

void CRoomBase::Enter(CSpyItem* entryItem) {
  if (!IsActive() && m_State != kLeft)
    return;
  m_AmbientSounds.Play();
  m_EntryItem = entryItem;
  m_ClickMarks.clear();
  BindPersonage();
  aSound* entrySound = m_Sounds[kSoundOnEntry];
  if (entrySound && !entrySound->IsPlaying())
    entrySound->Play(false, false);
  m_State = kActive;
}

void CRoomBase::Leave() {
  if (!IsActive())
    return;
  StopSounds();
  while (!m_HintedItems.empty())
    StopHintForItem(m_HintedItems.begin()->first);
  ProcessAutoPickItems();
  for (const auto& item : m_ItemManager.GetItems())
    item->PauseLoopSound();
  if (m_PickedItem && m_PickedItem->IsInventoryItem()) {
    if (m_PickedItem->IsCursorItem()) {
      // Back to its place in the room: its initial position at the room's zoom, from the
      // room's corner (the horizontal factor on both axes, as the items file places it).
      m_PickedItem->SetInInventory(false);
      const aVector2 initial = m_PickedItem->GetInitialPosition();
      m_PickedItem->SetPosition({initial.x * m_Zoom.x + m_Position.x, initial.y * m_Zoom.x + m_Position.y}, false);
    } else if (m_Personage) {
      m_Personage->GetInventory().AddItem(m_PickedItem);
    }
    SetPickedItem(nullptr, nullptr, nullptr);
  }
  m_State = kLeft;
}

void CRoomBase::StopSounds() {
  m_AmbientSounds.Stop();
  if (aSound* entrySound = m_Sounds[kSoundOnEntry])
    entrySound->Stop();
}

// ---- geometry ----

void CRoomBase::SetPosition(const aVector2& point, const aRect* view) {
  const aVector2 delta{point.x - m_Position.x, point.y - m_Position.y};
  m_Position = point;
  for (const auto& item : m_ItemManager.GetItems())
    if (!item->IsInInventory()) {
      const aVector2 at = item->GetPosition();
      item->SetPosition({at.x + delta.x, at.y + delta.y}, false);
    }
  m_ViewRect =
      view ? *view : aRect(a_truncTo<std::int16_t>(point.x), a_truncTo<std::int16_t>(point.y), GetWidth(), GetHeight());
}

std::int16_t CRoomBase::GetWidth() const { return ScaledSize(m_RoomSize.x, m_Zoom.x); }
std::int16_t CRoomBase::GetHeight() const { return ScaledSize(m_RoomSize.y, m_Zoom.y); }

void CRoomBase::SetZoom(const aVector2& zoom, bool keepCentre) {
  // NaN becomes the minimum too.
  const aVector2 next{zoom.x > kMinimumZoom ? zoom.x : kMinimumZoom, zoom.y > kMinimumZoom ? zoom.y : kMinimumZoom};
  const aVector2 oldZoom = m_Zoom;
  const aVector2 oldPosition = m_Position;
  if (keepCentre) {
    m_Position.x += (m_RoomSize.x * oldZoom.x - m_RoomSize.x * next.x) / 2.f;
    m_Position.y += (m_RoomSize.y * oldZoom.y - m_RoomSize.y * next.y) / 2.f;
  }
  m_Zoom = next;
  // Each item zooms by the room's change and keeps its place in room coordinates.
  for (const auto& item : m_ItemManager.GetItems()) {
    const aVector2 itemZoom = item->GetZoom();
    item->SetZoom({itemZoom.x + next.x - oldZoom.x, itemZoom.y + next.y - oldZoom.y}, false, false);
    if (!item->IsInInventory()) {
      const aVector2 at = item->GetPosition();
      item->SetPosition({(at.x - oldPosition.x) / oldZoom.x * next.x + m_Position.x,
                         (at.y - oldPosition.y) / oldZoom.y * next.y + m_Position.y},
                        false);
    }
  }
}

// ---- sounds ----

aSound* CRoomBase::GetSound(const std::string& name) const {
  if (!m_Resources)
    return nullptr;
  aSoundManager& sounds = m_Resources->GetSoundManager();
  for (const std::string& group : {m_Name, std::string()})
    if (sounds.IsSoundExist(name, group))
      return sounds.GetSound(name, group);
  return nullptr;
}

aSound* CRoomBase::GetSoundFromIni(const aOptionsFile& ini, const std::string& key) const {
  if (!m_Resources || !ini.hasKey(key))
    return nullptr;
  const std::string name = ini.getString(key, "");
  aSoundManager& sounds = m_Resources->GetSoundManager();
  return sounds.GetSound(name, sounds.IsSoundExist(name, m_Name) ? m_Name : std::string());
}

// ---- the room record ----

void CRoomBase::SaveGeometry(SaveWriter& out) const {
  out.writeInt32(m_State);
  out.writeFloat(m_Position.x);
  out.writeFloat(m_Position.y);
  out.writeFloat(m_Zoom.x);
  out.writeFloat(m_Zoom.y);
  out.writeFloat(m_ItemsAlpha);
  // The size is stored as 16-bit signed values, as every 16-bit field of the record.
  for (const int value : {int{m_ViewRect.x}, int{m_ViewRect.y}, int{m_ViewRect.width}, int{m_ViewRect.height}})
    out.writeInt16(static_cast<std::int16_t>(value));
  out.writeBool(m_SystemCursorInView);
  out.writeBool(m_SystemCursorOutOfView);
}

void CRoomBase::LoadGeometry(SaveReader& in) {
  const std::int32_t state = in.readInt32();
  aVector2 position;
  position.x = in.readFloat();
  position.y = in.readFloat();
  aVector2 zoom;
  zoom.x = in.readFloat();
  zoom.y = in.readFloat();
  const float alpha = in.readFloat();
  aRect view;
  view.x = in.readInt16();
  view.y = in.readInt16();
  view.width = static_cast<std::uint16_t>(in.readInt16());
  view.height = static_cast<std::uint16_t>(in.readInt16());
  const bool cursorInView = in.readBool();
  const bool cursorOutOfView = in.readBool();
  if (in.failed() || state < kCreated || state > kActive) {
    in.fail();
    return;
  }
  m_State = state;
  m_Position = position;
  m_Zoom = zoom;
  m_ItemsAlpha = alpha;
  m_ViewRect = view;
  m_SystemCursorInView = cursorInView;
  m_SystemCursorOutOfView = cursorOutOfView;
}

void CRoomBase::SaveItemRef(SaveWriter& out, const CSpyItem* item) { WriteItemRef(out, item); }

CSpyItem* CRoomBase::LoadItemRef(SaveReader& in) const { return CItemRefLoader(m_RoomsManager).LoadItemRef(in); }

void CRoomBase::SaveItemList(SaveWriter& out, const std::vector<CSpyItem*>& items) {
  out.writeInt32(static_cast<std::int32_t>(items.size()));
  for (const CSpyItem* item : items)
    SaveItemRef(out, item);
}

void CRoomBase::SaveStringMap(SaveWriter& out, const std::map<std::string, std::string>& map) {
  WriteStringMap(out, map);
}

void CRoomBase::SaveItemMap(SaveWriter& out, const std::map<std::string, CSpyItem*>& map) {
  out.writeInt32(static_cast<std::int32_t>(map.size()));
  for (const auto& [key, item] : map) {
    out.writeString(key);
    SaveItemRef(out, item);
  }
}

void CRoomBase::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  m_Propertys.SaveSelf(system, payload);
  SaveGeometry(payload);
  SaveItemRef(payload, m_PickedItem);
  SaveItemRef(payload, m_CursorBigItem);
  payload.writeBool(m_HotSpot != nullptr);
  if (m_HotSpot) {
    payload.writeFloat(m_HotSpot->x);
    payload.writeFloat(m_HotSpot->y);
  }
  SaveItemRef(payload, m_EntryItem);
  payload.writeInt32(static_cast<std::int32_t>(m_HintedItems.size()));
  for (const auto& [item, seconds] : m_HintedItems) {
    SaveItemRef(payload, item);
    payload.writeFloat(seconds);
  }
  payload.writeInt32(static_cast<std::int32_t>(m_HintedNames.size()));
  for (const std::string& name : m_HintedNames)
    payload.writeString(name);
  payload.writeInt32(static_cast<std::int32_t>(m_PickAnimations.size()));
  for (const auto& [item, phase] : m_PickAnimations) {
    payload.writeFloat(phase);
    payload.writeString(item ? item->GetName() : std::string());
  }
  payload.writeInt32(m_SolveCount);
}

void CRoomBase::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  // The smallest entries of the record's lists: an item reference and its seconds, a name,
  // a phase and a name.
  constexpr std::size_t kHintedItemBytes = 2 + 4;
  constexpr std::size_t kNameBytes = 1;
  constexpr std::size_t kPickBytes = 4 + 1;
  m_Propertys.LoadSelf(system, payload);
  if (payload.failed())
    return;
  LoadGeometry(payload);
  if (payload.failed())
    return;
  m_PickedItem = LoadItemRef(payload);
  m_CursorBigItem = LoadItemRef(payload);
  m_HotSpot.reset();
  if (payload.readBool()) {
    aVector2 hotSpot;
    hotSpot.x = payload.readFloat();
    hotSpot.y = payload.readFloat();
    m_HotSpot = std::make_shared<aVector2>(hotSpot);
  }
  m_EntryItem = LoadItemRef(payload);
  m_HintedItems.clear();
  for (std::int32_t count = payload.readCount(kHintedItemBytes); count > 0 && !payload.failed(); --count) {
    CSpyItem* item = LoadItemRef(payload);
    const float seconds = payload.readFloat();
    if (item && !payload.failed())
      m_HintedItems[item] = seconds;
  }
  m_HintedNames.clear();
  for (std::int32_t count = payload.readCount(kNameBytes); count > 0 && !payload.failed(); --count) {
    std::string name = payload.readString();
    if (!payload.failed())
      m_HintedNames.insert(std::move(name));
  }
  m_PickAnimations.clear();
  for (std::int32_t count = payload.readCount(kPickBytes); count > 0 && !payload.failed(); --count) {
    const float phase = payload.readFloat();
    const std::string name = payload.readString();
    if (payload.failed())
      break;
    if (CSpyItem* item = m_ItemManager.GetItem(name))
      m_PickAnimations.emplace_back(item, phase);
  }
  m_SolveCount = payload.readInt32();
  if (payload.failed() || !IsActive())
    return;
  m_Personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  UpdateHintLists();
  m_ClickMarks.clear();
  m_AmbientSounds.Play();
}

// ---- operations whose work is the room input's ----

std::int32_t CRoomBase::Update(float dt, bool passive) {
  m_ItemManager.Update(dt);
  if (!IsActive())
    return m_State;
  // The player switched personages while the room was up.
  if (m_PersonagesManager && m_PersonagesManager->GetCurrentPersonage() != m_Personage)
    BindPersonage();
  // The mouse reaches the room only in play, never while it shows behind a dialog.
  if (passive || m_State != kActive)
    return m_State;
  m_FocusedItem = GetItemUnderCursor();
  if (m_PickedItem)
    OnMouseClickWithItem(dt);
  else
    OnMouseClick(dt);
  return m_State;
}

CSpyItem* CRoomBase::GetItemAtPoint(int x, int y) {
  if (x == kMousePoint || y == kMousePoint) {
    int mouseX = 0;
    int mouseY = 0;
    if (const aInputServer* input = g_application ? g_application->getInputServer() : nullptr)
      input->getMousePos(mouseX, mouseY);
    x = x == kMousePoint ? mouseX : x;
    y = y == kMousePoint ? mouseY : y;
  }
  if (m_State != kActive)
    return nullptr;
  // The view is compared in the 16 bits it is kept in.
  const int px = static_cast<std::int16_t>(x);
  const int py = static_cast<std::int16_t>(y);
  if (px < m_ViewRect.x || px >= m_ViewRect.x + m_ViewRect.width || py < m_ViewRect.y ||
      py >= m_ViewRect.y + m_ViewRect.height)
    return nullptr;
  const CSpyItemManager::ItemList& order = m_ItemManager.GetDrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (*it != m_PickedItem && (*it)->IsVisible() && (*it)->HitTest(x, y))
      return *it;
  return nullptr;
}

CSpyItem* CRoomBase::GetItemUnderCursor() { return GetItemAtPoint(kMousePoint, kMousePoint); }

void CRoomBase::SetPickedItem(CSpyItem* item, CSpyItem* cursorBigItem, const aVector2* hotSpot) {
  m_PickedItem = item;
  m_CursorBigItem = cursorBigItem;
  m_HotSpot = hotSpot ? std::make_shared<aVector2>(*hotSpot) : nullptr;
}

std::string CRoomBase::GetJumpRoomName() {
  if (m_State != kLeavingByDoor)
    return std::string();
  Leave();
  return m_JumpRoomName;
}

std::string CRoomBase::GetZoomRoomName() {
  if (m_State != kLeavingToCloseUp)
    return std::string();
  Leave();
  return m_JumpRoomName;
}

void CRoomBase::PutPickedItemToInventory() {}
void CRoomBase::BindPersonage() {
  m_Personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
}
void CRoomBase::OnMouseClickWithItem(float) {}
bool CRoomBase::ApplyPickedItemToFocusedItem() { return false; }
void CRoomBase::OnMouseClick(float) {
  // So far only the click use of an item the personage uses on itself; picking, locked
  // texts and the bad-click sound come with the rest of the room's input.
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  if (!m_FocusedItem || !input || input->getMouseButtonState(0) != A_KEY_PRESSED)
    return;
  if (m_Personage && m_Personage->IsItemUseToOneself(m_FocusedItem->GetItemPath()))
    ClickAtFocusedItem();
}
bool CRoomBase::ClickAtFocusedItem() { return false; }
bool CRoomBase::PickItem(CSpyItem*, bool) { return false; }
bool CRoomBase::PickItemOnCursor(CSpyItem*) { return false; }
void CRoomBase::UpdatePickedItem(float) {}

