/*
 * Runs a room from loading to play as a state machine, in which a method does nothing when the
 * state doesn't fit. The usual path is Attach, CreateResLoadingLists, AfterLoadInit, Reset and
 * then Enter and Leave in turn, with Unload leading back to the attached state. While the room is
 * active, Update refreshes the focused item and sends the mouse to OnMouseClick or, with an item
 * held, to OnMouseClickWithItem. These start picks, applications and door exits, which are
 * completed later through the state. The current personage's data decides what a click means, and
 * BindPersonage brings the items in line with it.
 */
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "game/SpyGame/Items/CSpyItemZoomRoom.h"
#include "game/SpyGame/Rooms/CInvCards.h"
#include "game/SpyGame/Rooms/CInvDockets.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/KitClaims.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <set>
#include <cmath>

namespace {

const bool kRoomBaseRegistered = CRoomBase::RoomTypeRegistration();

// The room's events, in its investigation folder.
constexpr const char* kRoomEventsFile = "_events.ini";
// Names the room's optional files that stand there but cannot be read.
constexpr const char* kRoomListsReader = "CRoomBase::CreateResLoadingLists()";
// Every room loads the common room texts into its own text group.
constexpr const char* kCommonRoomTexts = "language:Text/Room_common.txt";
// The sound list every room's ambient.ini names its sounds from.
constexpr const char* kAmbientSoundList = "ambients:_sounds.list";
// A zoom factor never goes below this, nor above the objects' (the record's rule, DataRange::Hold).
constexpr float kMinimumZoom = 0.01f;
// The lower bound stays above zero because SetZoom divides by the previous zoom.
constexpr DataRange::Range kRoomZoom{kMinimumZoom, DataRange::kZoom.maximum};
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
  // A null key means room.ini can't replace this sound; a null common name leaves the slot silent
  // unless room.ini fills it.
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

// A pick's phase starts at 1, grows this much a second, fades the item from 2 and ends past 3.
constexpr float kPickStart = 1.f;
// From 1 to past 3 at this speed a pick takes about 2 / 1.3 = 1.54 seconds, and the fade begins
// after about 1 / 1.3 = 0.77 seconds.
constexpr float kPickSpeed = 1.3f;
constexpr float kPickFade = 2.f;
constexpr float kPickEnd = 3.f;
// A click mark loses this much life a second.
constexpr float kClickMarkFade = 2.f;
// The ClickUse texts that give a picked item its kind.
constexpr const char* kKindEvidence = "EVIDENCE";
// Plays the same sound as "EVIDENCE" in PickItem but shows no message.
constexpr const char* kKindEvidenceSilent = "EVIDENCE_WT";
// Also tested in PutPickedItemToInventory, where it sends the item to the cards room instead of
// the inventory.
constexpr const char* kKindCard = "INVCARD";

void PlayOnce(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

// Rounds to the nearest whole pixel for sizes that aren't negative: 101 at zoom 0.5 is 50.5, plus
// 0.5 gives 51.
std::int16_t ScaledSize(float size, float zoom) { return a_truncTo<std::int16_t>(size * zoom + 0.5); }

} // namespace

CRoomBase::CRoomBase() = default;

// The call is qualified because a destructor can't dispatch to a derived class's override; each
// derived class has to release its own resources itself.
CRoomBase::~CRoomBase() { CRoomBase::Unload(); }

CRoomBase* CRoomBase::Create() { return new CRoomBase(); }

bool CRoomBase::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CRoomBase>(); }

void CRoomBase::SaveChildren(SaveLoadSystem& system) {
  system.SaveEntity(m_ItemManager);
  system.SaveEntity(m_EventsManager);
}
void CRoomBase::LoadChildren(SaveLoadSystem& system) {
  // Children are loaded in the same order in which SaveChildren writes them.
  system.LoadEntity(m_ItemManager);
  system.LoadEntity(m_EventsManager);
}

void CRoomBase::LogRoomError(const char* operation, const std::string& text) const {
  a_log("%s(). Room '%s', %s", operation, m_Name.c_str(), text.c_str());
}

// ---- lifecycle ----

void CRoomBase::Attach(CRoomsManager* roomsManager, CPersonagesManager* personagesManager, CSpyGameDialogs* dialogs) {
  // A room is attached once: later calls are ignored, so the managers can't change under a room
  // that already uses them.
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
  // Must come before the name and the paths change, because the lists of the previous load are
  // unregistered under the old name and paths.
  Unload(); // the room's own Unload too
  m_Name = roomName;
  // The key joins class and room: room "HALL" of class "GlobalMap" gets "GlobalMap : HALL".
  SetKey(GetClassName() + " : " + roomName);
  m_InvestigationName = investigationName;
  m_RoomIni = roomIni;
  m_DataFolder = dataFolder;
  m_InvestigationRoomFolder = investigationRoomFolder;
  // The file is optional, so without this a room that has none would keep the settings of the
  // previous load.
  m_RoomExtIni.clear();
  if (file_canRead(investigationRoomFolder + "room_ext.ini", aFileNeed::Optional, kRoomListsReader))
    m_RoomExtIni.load(investigationRoomFolder + "room_ext.ini");
  m_TextFolder = textFolder;
  // When the room names the game's current language as its internal one, its texts are taken from
  // the Locale folder beside its data instead of the given text folder.
  if (m_RoomIni.hasSectionKey("Room", "InternalLanguage")) {
    const CGameIni* settings = CGameIni::getSingleton();
    if (settings && m_RoomIni.getSectionValue("Room", "InternalLanguage") == settings->GetLanguage())
      m_TextFolder = dataFolder + "Locale/";
  }
  // The paths depend on the text folder settled just above, and the registration reads the paths,
  // so this order is fixed.
  BuildPaths();
  RegisterResourceLists();
  m_State = kListsMade;
}

void CRoomBase::BuildPaths() {
  // Each file of the room: the folder it lies in (true: the text folder) and its name there.
  static constexpr struct {
    // A pointer to member lets one static table serve every room object; the loop below applies it
    // to this one.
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
  // Folder and name are joined without a separator, so both folders have to end in a slash:
  // "Rooms/Hall/" and "animations.ini" give "Rooms/Hall/animations.ini".
  for (const auto& file : kRoomFiles)
    this->*file.path = (file.inTextFolder ? m_TextFolder : m_DataFolder) + file.name;
}

void CRoomBase::RegisterResourceLists() {
  if (!m_Resources)
    return;
  aImageManager& images = m_Resources->GetImageManager();
  // The room's main image list is added without a readability test, unlike the optional lists that
  // follow.
  images.AddListToTask(m_ImageListPath, m_Name, "");
  // The room's optional files: one that stands there but cannot be read is named.
  const auto readable = [](const std::string& path) {
    return file_canRead(path, aFileNeed::Optional, kRoomListsReader);
  };
  for (const std::string* list : {&m_TextImageListPath, &m_ExtImageListPath, &m_TextExtImageListPath})
    if (readable(*list))
      images.AddListToTask(*list, m_Name, "");
  if (readable(m_AnimationsPath))
    m_Resources->GetAnimManager().AddFile(m_AnimationsPath, m_Name);
  if (readable(m_AdvAnimListPath))
    m_Resources->GetAdvAnimManager().AddListToTask(m_AdvAnimListPath, m_Name, "");
  if (readable(m_ParticleListPath))
    m_Resources->GetParticleManager().AddListToTask(m_ParticleListPath, m_Name, "");
  if (readable(m_SoundListPath))
    m_Resources->GetSoundManager().AddListToTask(m_SoundListPath, m_Name, "~SFX~");
  const CGameIni* settings = CGameIni::getSingleton();
  // Remembered so that AfterLoadInit creates ambient sounds just for a room whose lists were
  // registered here.
  m_AmbientRegistered = settings && settings->ambient && readable(m_AmbientPath);
  if (m_AmbientRegistered)
    m_AmbientSounds.CreateResLoadingLists(m_AmbientPath, kAmbientSoundList, &m_Resources->GetSoundManager());
  // The texts go into the room's own group, the common file included, so UnregisterResourceLists
  // can remove them under the same room name.
  for (const std::string& texts : {std::string(kCommonRoomTexts), m_RoomTextPath, m_ItemsTextPath})
    if (readable(texts))
      m_Resources->GetTextTable().addFile(texts, m_Name);
}

// The counterpart of RegisterResourceLists; it relies on m_Name and the paths still having the
// values used for registering.
void CRoomBase::UnregisterResourceLists() {
  if (!m_Resources)
    return;
  if (file_exists(m_AnimationsPath))
    m_Resources->GetAnimManager().RemoveFile(m_AnimationsPath, m_Name);
  // These three managers share the base class's UnloadList, so one loop covers them; images and
  // animation files are handled apart.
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

bool CRoomBase::AfterLoadInitBase(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Readiness has to be sampled before the call below, which moves the state on to kInitialised
  // and would make the test fail afterwards.
  const CResManager* resources = m_State == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  // The qualified call runs just the base step, and the returned flag tells a derived room whether
  // to go on with its own setup.
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  return ready;
}

void CRoomBase::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // A second call finds the state at kInitialised and returns, so items and events aren't created
  // twice.
  if (m_State != kListsMade || !m_Resources || !m_Resources->IsLoaded())
    return;
  m_EvidenceBox = evidenceBox;
  m_InvestigationCards = investigationCards;
  // Common sounds come first because ReadRoomIni later overwrites the slots for which the room
  // names a sound of its own.
  TakeCommonResources();
  // Items must exist before the doors are collected, the background is found and the names in
  // room_ext.ini are checked.
  m_ItemManager.CreateItems(m_RoomsManager, m_Name, m_DataFolder, m_InvestigationRoomFolder, m_ObjectsPath,
                            m_LayoutsPath);
  if (m_AmbientRegistered)
    m_AmbientSounds.CreateSounds();
  // Holds plain pointers into the item manager's items, for Update's search for doors that open by
  // themselves; Unload empties it together with the items.
  m_Doors.clear();
  for (const auto& item : m_ItemManager.GetItems())
    if (AsDoor(item.get()))
      m_Doors.push_back(item.get());
  ReadRoomIni();
  m_Background = m_ItemManager.HasItem(kBackgroundItem) ? m_ItemManager.GetItem(kBackgroundItem) : nullptr;
  // The background's size is used when both dimensions are zero; if room.ini gives even one of
  // them, its values stay.
  if (m_Background && m_RoomSize.x == 0.f && m_RoomSize.y == 0.f)
    m_RoomSize = {static_cast<float>(m_Background->GetWidth()), static_cast<float>(m_Background->GetHeight())};
  ReadRoomExtIni();
  if (file_canRead(m_InvestigationRoomFolder + kRoomEventsFile, aFileNeed::Optional, "CRoomBase::AfterLoadInit()"))
    m_EventsManager.AddEvents(m_InvestigationRoomFolder + kRoomEventsFile);
  // Enter doesn't accept this state yet: Reset must run first and bring the room to kLeft.
  m_State = kInitialised;
}

void CRoomBase::TakeCommonResources() {
  aImageManager& images = m_Resources->GetImageManager();
  m_ClickMarkImage = images.HasImage(kClickMarkImage, "") ? images.GetImage(kClickMarkImage, "") : nullptr;
  if (!m_ClickMarkImage)
    images.GetImage(kClickMarkImage, ""); // the image manager logs the miss
  aSoundManager& sounds = m_Resources->GetSoundManager();
  // Each listed slot is assigned, with null where there is no common sound, so sounds from an
  // earlier load don't linger.
  for (const auto& entry : kRoomSounds)
    m_Sounds[entry.sound] = entry.commonName ? sounds.GetSound(entry.commonName, "") : nullptr;
}

void CRoomBase::ReadRoomIni() {
  if (!m_RoomIni.selectSection("Room"))
    return;
  const auto [width, height] = DataRange::ReadPair(m_RoomIni, "RoomSize", 0.f, 0.f, DataRange::kSize);
  m_RoomSize = {width, height};
  m_EveryFullReset = m_RoomIni.getInt("EveryFullReset", 0) != 0;
  // A null result keeps the common sound, so a missing key or sound doesn't silence the slot.
  for (const auto& entry : kRoomSounds)
    if (entry.roomIniKey)
      if (aSound* sound = GetSoundFromIni(m_RoomIni, entry.roomIniKey))
        m_Sounds[entry.sound] = sound;
}

void CRoomBase::ReadRoomExtIni() {
  // The code below appends to these lists, so they are emptied first, also when the file has no
  // such section.
  m_ShuffleGroups.clear();
  m_AutoPickItems.clear();
  m_OneClickItems.clear();
  m_ExcludeItems.clear();
  if (m_RoomExtIni.selectSection("Room")) {
    std::vector<std::string> groups;
    if (m_RoomExtIni.hasKey("ShuffleGroups"))
      m_RoomExtIni.getList("ShuffleGroups", groups);
    // Unknown groups are logged and dropped here, which leaves ShuffleGroups with names that
    // existed at loading.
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
      // Splits at the first colon: "HERO:KEY" gives personage "HERO" and item "KEY", while "KEY",
      // ":KEY" and "HERO:" are logged as bad syntax. Whether the personage exists is tested later,
      // in PutAutoPickItemsAway.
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
  // Runs outside the section test, so a room without a [Hints] section gets each hint kind
  // switched on by default.
  for (std::size_t flag = 0; flag < kHintFlagCount; ++flag)
    m_HintFlags[flag] = m_RoomExtIni.getSectionBool("Hints", kHintKeys[flag], true) ? 1 : 0;
  if (m_RoomExtIni.selectSection("Hints")) {
    const std::pair<const char*, std::vector<std::string>*> lists[] = {{"OneClickItems", &m_OneClickItems},
                                                                      {"ExcludeItems", &m_ExcludeItems}};
    for (const auto& [key, list] : lists) {
      if (m_RoomExtIni.hasKey(key))
        m_RoomExtIni.getList(key, *list);
      // The check just logs; an entry with an unknown name stays in the list.
      for (const std::string& entry : *list)
        CheckHintEntry(key, entry);
    }
  }
}

void CRoomBase::CheckHintEntry(const char* key, const std::string& entry) const {
  const ItemPath path(entry); // the personage takes the room's place
  const std::string prefix = std::string(kRoomExtPrefix) + " " + key;
  // An entry without a personage part leaves path.room empty and skips this test; just its item is
  // checked.
  if (!path.room.empty() && !(m_PersonagesManager && m_PersonagesManager->FindPersonage(path.room)))
    LogRoomError("CRoomBase::AfterLoadInit", prefix + " - personage '" + path.room + "' not exist!");
  if (!m_ItemManager.HasItem(path.item))
    LogRoomError("CRoomBase::AfterLoadInit", prefix + " - item '" + path.item + "' not exist!");
}

void CRoomBase::Unload() {
  // In these two states no items or lists are held, so there is nothing to release.
  if (m_State == kCreated || m_State == kAttached)
    return;
  // The doors, the background, the picked item and the hinted items point at what is cleared here,
  // so they have to be dropped along with it.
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
  // The managers from Attach are kept, so CreateResLoadingLists can prepare the room again at
  // once.
  m_State = kAttached;
}

void CRoomBase::Reset() {
  // Before kInitialised there are no items to put back.
  if (m_State < kInitialised)
    return;
  StopSounds();
  m_ItemManager.ResetItems();
  // Assigned directly instead of through SetPosition, which would shift the items by the
  // difference after they have just been reset.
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
  // Scores are granted while this count is zero, so a full reset makes them available again.
  m_SolveCount = 0;
  CheckBehaviourFiles();
  // Comes after ResetItems, so the places being exchanged are the ones the reset gave.
  ShuffleGroups();
  PutAutoPickItemsAway();
  m_HintedNames.clear();
  m_HintedItems.clear();
  m_PickAnimations.clear();
  m_Propertys.Set(CRoomPropertys::kBackAllowed, true);
  m_Propertys.Set(CRoomPropertys::kContinueInsteadOfBack, false);
  m_EventsManager.Reset(m_Name);
  // The state from which Enter opens the room.
  m_State = kLeft;
}

void CRoomBase::CheckBehaviourFiles() const {
  if (!m_PersonagesManager)
    return;
  for (const auto& item : m_ItemManager.GetItems()) {
    // Items that can be picked are fine as needed items; the search is for the others that some
    // personage's behaviour data still asks for. A find is logged and nothing is changed.
    if (item->IsInventoryItem() || item->IsCursorItem() || item->IsISpyItem())
      continue;
    for (const std::string& name : m_PersonagesManager->GetPersonagesList()) {
      const CPersonage* personage = m_PersonagesManager->FindPersonage(name);
      if (personage && personage->IsItemNeeded(item->GetItemPath()))
        LogRoomError("CRoomBase::Reset", "error in " + name + ".ai, item '" + item->GetName() + "' is not quest!");
    }
  }
}

void CRoomBase::ShuffleGroups() {
  for (const std::string& name : m_ShuffleGroups) {
    const CSpyItemManager::ItemList* group = m_ItemManager.GetGroup(name);
    if (!group || group->empty())
      continue;
    const int count = static_cast<int>(group->size());
    // Each step swaps two places, possibly an item with itself, so the group ends on the same set
    // of places it started with and no two items gain a shared one.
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
      // Erasing returns the next entry, and dropping the unknown personage keeps later resets from
      // logging it again.
      entry = m_AutoPickItems.erase(entry);
      continue;
    }
    // ReadRoomExtIni let in just the names of existing items, so the lookup isn't tested again.
    for (const std::string& name : entry->second)
      personage->GetInventory().AddItem(m_ItemManager.GetItem(name));
    ++entry;
  }
}

void CRoomBase::Enter(CSpyItem* entryItem) {
  // Accepts a room that is already active as well as one that was left; a room that hasn't been
  // reset is refused.
  if (!IsActive() && m_State != kLeft)
    return;
  ClaimMouseButtonsDown();
  m_AmbientSounds.Play();
  m_EntryItem = entryItem;
  m_ClickMarks.clear();
  // Sets m_Personage, on which the message and the inventory switch below depend.
  BindPersonage();
  if (m_Personage) {
    ShowMessage(m_Personage->GetEnterRoomText());
    // Rooms such as the map or the cards clear this property in their constructor, which turns the
    // inventory off here.
    m_Personage->GetInventory().SetEnabled(m_Propertys.Get(CRoomPropertys::kInventoryShown));
  }
  aSound* entrySound = m_Sounds[kSoundOnEntry];
  // A sound still running from an earlier entry is left to finish instead of being started over.
  if (entrySound && !entrySound->IsPlaying())
    entrySound->Play(false, false);
  m_State = kActive;
}

void CRoomBase::Leave() {
  if (!IsActive())
    return;
  StopSounds();
  // Takes the first entry anew each time because stopping a hint changes the map; the loop ends
  // only if StopHintForItem removes its item.
  while (!m_HintedItems.empty())
    StopHintForItem(m_HintedItems.begin()->first);
  if (!IsSystemCursorShown())
    ShowSystemCursor(true, false);
  ProcessAutoPickItems();
  for (const auto& item : m_ItemManager.GetItems())
    item->PauseLoopSound();
  // A held inventory item isn't carried out of the room in the hand: a cursor item returns to its
  // place, and another goes to the personage's inventory.
  if (m_PickedItem && m_PickedItem->IsInventoryItem()) {
    if (m_PickedItem->IsCursorItem()) {
      // Back to its place in the room: its initial position at the room's zoom, from the
      // room's corner (the horizontal factor on both axes, as the items file places it).
      m_PickedItem->SetInInventory(false);
      const aVector2 initial = m_PickedItem->GetInitialPosition();
      // With initial place (100, 50), zoom 2 and room position (10, 20) the item lands at (210,
      // 120).
      m_PickedItem->SetPosition({initial.x * m_Zoom.x + m_Position.x, initial.y * m_Zoom.x + m_Position.y}, false);
    } else if (m_Personage) {
      m_Personage->GetInventory().AddItem(m_PickedItem);
    }
    // Also unblocks the panel and brings the system cursor back.
    SetPickedItem(nullptr, nullptr, nullptr);
  }
  // The personage stays in the room it leaves: a visit counts when it enters another, so a
  // room shown again after a comic or a dialog is the same visit.
  m_State = kLeft;
}

// Shared by Reset and Leave, so an entry sound doesn't outlast the visit.
void CRoomBase::StopSounds() {
  m_AmbientSounds.Stop();
  if (aSound* entrySound = m_Sounds[kSoundOnEntry])
    entrySound->Stop();
}

// ---- geometry ----

void CRoomBase::SetPosition(const aVector2& point, const aRect* view) {
  const aVector2 old = m_Position;
  m_Position = DataRange::Hold(point, DataRange::kPosition);
  // Taken from the held position, not the requested one, so items move exactly as far as the room
  // did when the point was out of range.
  const aVector2 delta{m_Position.x - old.x, m_Position.y - old.y};
  // Item positions include the room's offset and must move with it; items in the inventory aren't
  // laid out by the room and stay put.
  for (const auto& item : m_ItemManager.GetItems())
    if (!item->IsInInventory()) {
      const aVector2 at = item->GetPosition();
      item->SetPosition({at.x + delta.x, at.y + delta.y}, false);
    }
  m_ViewRect =
      view ? *view
           : aRect(a_truncTo<std::int16_t>(m_Position.x), a_truncTo<std::int16_t>(m_Position.y), GetWidth(), GetHeight());
}

std::int16_t CRoomBase::GetWidth() const { return ScaledSize(m_RoomSize.x, m_Zoom.x); }
std::int16_t CRoomBase::GetHeight() const { return ScaledSize(m_RoomSize.y, m_Zoom.y); }

void CRoomBase::SetZoom(const aVector2& zoom, bool keepCentre) {
  // NaN becomes the minimum too.
  const aVector2 next = DataRange::Hold(zoom, kRoomZoom);
  // Both old values are needed by the item loop after the members have been overwritten.
  const aVector2 oldZoom = m_Zoom;
  const aVector2 oldPosition = m_Position;
  // Half the change in size is taken off the position: an 800 wide room at 0 going from zoom 1 to
  // 2 moves to (800 - 1600) / 2 = -400, and its centre stays at 400.
  if (keepCentre)
    m_Position = DataRange::Hold(aVector2{m_Position.x + (m_RoomSize.x * oldZoom.x - m_RoomSize.x * next.x) / 2.f,
                                          m_Position.y + (m_RoomSize.y * oldZoom.y - m_RoomSize.y * next.y) / 2.f},
                                 DataRange::kPosition);
  m_Zoom = next;
  // Each item zooms by the room's change and keeps its place in room coordinates.
  for (const auto& item : m_ItemManager.GetItems()) {
    const aVector2 itemZoom = item->GetZoom();
    // The change is added, not multiplied: an item at zoom 0.5 ends at 1.5 when the room goes from
    // 1 to 2.
    item->SetZoom({itemZoom.x + next.x - oldZoom.x, itemZoom.y + next.y - oldZoom.y}, false, false);
    if (!item->IsInInventory()) {
      const aVector2 at = item->GetPosition();
      // The old offset and zoom are removed, then the new ones applied: with the room staying at
      // 100, an item at 300 goes to (300 - 100) / 1 * 2 + 100 = 500 when the zoom doubles from 1.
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
  // The room's own group is searched before the common one, so a room can replace a common sound
  // by using the same name; a miss in both gives null.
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
  // A name found in neither group is still requested from the common one, unlike in GetSound,
  // which returns null without asking.
  return sounds.GetSound(name, sounds.IsSoundExist(name, m_Name) ? m_Name : std::string());
}

// ---- the room record ----

void CRoomBase::SaveGeometry(SaveWriter& out) const {
  // The field order is part of the record and must match ReadGeometry.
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

CRoomBase::Geometry CRoomBase::ReadGeometry(SaveReader& in) {
  // Filled apart from the room, so LoadSelf can still reject the record without having changed
  // anything.
  Geometry read;
  read.state = in.readInt32();
  // Places and zooms under the rule SetPosition and SetZoom hold them by; SetZoom divides by
  // the zoom, and no zoom the room takes is below the minimum.
  read.position.x = DataRange::ReadSaved(in, DataRange::kPosition);
  read.position.y = DataRange::ReadSaved(in, DataRange::kPosition);
  read.zoom.x = DataRange::ReadSaved(in, kRoomZoom);
  read.zoom.y = DataRange::ReadSaved(in, kRoomZoom);
  read.itemsAlpha = in.readFiniteFloat();
  read.view.x = in.readInt16();
  read.view.y = in.readInt16();
  // Undoes the signed storage: a width of 40000 is written as -25536, and this cast gives 40000
  // again.
  read.view.width = static_cast<std::uint16_t>(in.readInt16());
  read.view.height = static_cast<std::uint16_t>(in.readInt16());
  read.systemCursorInView = in.readBool();
  read.systemCursorOutOfView = in.readBool();
  // A state outside the known range fails the reader, and with it the whole room record, before it
  // can steer the room.
  if (read.state < kCreated || read.state > kActive)
    in.fail();
  return read;
}

void CRoomBase::TakeGeometry(const Geometry& geometry) {
  // Members are set directly because SetPosition and SetZoom would also move and rescale the
  // items.
  m_State = geometry.state;
  m_Position = geometry.position;
  m_Zoom = geometry.zoom;
  m_ItemsAlpha = geometry.itemsAlpha;
  m_ViewRect = geometry.view;
  m_SystemCursorInView = geometry.systemCursorInView;
  m_SystemCursorOutOfView = geometry.systemCursorOutOfView;
}

void CRoomBase::SaveItemRef(SaveWriter& out, const CSpyItem* item) { WriteItemRef(out, item); }

CSpyItem* CRoomBase::LoadItemRef(SaveReader& in) const { return CItemRefLoader(m_RoomsManager).LoadItemRef(in); }

void CRoomBase::SaveItemList(SaveWriter& out, const std::vector<CSpyItem*>& items) {
  // Count first, then the references: the layout that CItemRefLoader::LoadItemList reads back.
  out.writeInt32(static_cast<std::int32_t>(items.size()));
  for (const CSpyItem* item : items)
    SaveItemRef(out, item);
}

void CRoomBase::SaveStringMap(SaveWriter& out, const std::map<std::string, std::string>& map) {
  WriteStringMap(out, map);
}

void CRoomBase::SaveItemMap(SaveWriter& out, const std::map<std::string, CSpyItem*>& map) {
  // Written as CItemRefLoader::LoadItemMap expects it: the count, then each key followed by its
  // item reference.
  out.writeInt32(static_cast<std::int32_t>(map.size()));
  for (const auto& [key, item] : map) {
    out.writeString(key);
    SaveItemRef(out, item);
  }
}

void CRoomBase::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  m_Propertys.SaveSelf(system, payload);
  SaveGeometry(payload);
  // Items are stored by item and room name, since a pointer means nothing in a later run.
  SaveItemRef(payload, m_PickedItem);
  SaveItemRef(payload, m_CursorBigItem);
  // This byte tells LoadSelf whether two floats follow.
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
    // The item's name alone is enough, because LoadSelf looks it up among this room's own items.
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
  // Read whole before anything is taken: a damaged record leaves the room as it was.
  CRoomPropertys flags;
  flags.LoadSelf(system, payload);
  const Geometry geometry = ReadGeometry(payload);
  CSpyItem* picked = LoadItemRef(payload);
  CSpyItem* cursorBig = LoadItemRef(payload);
  std::shared_ptr<aVector2> hotSpot;
  if (payload.readBool()) {
    aVector2 at;
    at.x = DataRange::ReadSaved(payload, DataRange::kPosition);
    at.y = DataRange::ReadSaved(payload, DataRange::kPosition);
    hotSpot = std::make_shared<aVector2>(at);
  }
  CSpyItem* entry = LoadItemRef(payload);
  std::map<CSpyItem*, float> hinted;
  for (std::int32_t count = payload.readCount(kHintedItemBytes); count > 0 && !payload.failed(); --count) {
    CSpyItem* item = LoadItemRef(payload);
    const float seconds = payload.readFiniteFloat();
    // Reference and seconds are both consumed before this test, so an item that no longer exists
    // is skipped without upsetting the entries after it.
    if (item && !payload.failed())
      hinted[item] = seconds;
  }
  std::set<std::string> hintedNames;
  for (std::int32_t count = payload.readCount(kNameBytes); count > 0 && !payload.failed(); --count) {
    std::string name = payload.readString();
    if (!payload.failed())
      hintedNames.insert(std::move(name));
  }
  std::vector<PickAnimation> picks;
  for (std::int32_t count = payload.readCount(kPickBytes); count > 0 && !payload.failed(); --count) {
    const float phase = payload.readFiniteFloat();
    const std::string name = payload.readString();
    if (payload.failed())
      break;
    if (CSpyItem* item = m_ItemManager.GetItem(name))
      picks.emplace_back(item, phase);
  }
  const std::int32_t solveCount = payload.readInt32();
  if (payload.failed())
    return;
  // From here nothing can fail any more, and the values read above replace the room's state
  // together.
  m_Propertys = flags;
  TakeGeometry(geometry);
  m_PickedItem = picked;
  m_CursorBigItem = cursorBig;
  m_HotSpot = std::move(hotSpot);
  m_EntryItem = entry;
  m_HintedItems = std::move(hinted);
  m_HintedNames = std::move(hintedNames);
  m_PickAnimations = std::move(picks);
  m_SolveCount = solveCount;
  // A room that isn't being played needs no personage, hints or sound; Enter sets them up when it
  // opens.
  if (!IsActive())
    return;
  // The personage isn't part of the record. It is fetched without BindPersonage, so loading
  // doesn't enter the personage into the room or touch the task list and the door flags.
  m_Personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  UpdateHintLists();
  m_ClickMarks.clear();
  m_AmbientSounds.Play();
}

// ---- mouse input, picking and applying ----

const CSpyItemDoor* CRoomBase::AsDoor(const CSpyItem* item) {
  if (!item)
    return nullptr;
  const std::string className = item->GetClassName();
  // Close-ups count as doors here because ClickAtFocusedItem reads the target room from both
  // kinds; it tells them apart afterwards.
  const bool door = className == CSpyItemDoor::GetClassStaticName() || className == CSpyItemZoomRoom::GetClassStaticName();
  return door ? static_cast<const CSpyItemDoor*>(item) : nullptr;
}

bool CRoomBase::IsInView(int x, int y) const {
  // The view is compared in the 16 bits it is kept in.
  const int px = static_cast<std::int16_t>(x);
  const int py = static_cast<std::int16_t>(y);
  // The far edges are outside: a view at x 0 with width 800 covers 0 to 799.
  return px >= m_ViewRect.x && px < m_ViewRect.x + m_ViewRect.width && py >= m_ViewRect.y &&
         py < m_ViewRect.y + m_ViewRect.height;
}

void CRoomBase::SetPanelBlocked(bool blocked) {
  if (m_Dialogs)
    m_Dialogs->GetGamePanel().SetBlockWidgetVisible(blocked);
}

void CRoomBase::AddScore(std::int32_t score) {
  // The panel holds the running score, so without dialogs there is nowhere to add the points.
  if (m_Dialogs) {
    CDialogSpyGamePanel& panel = m_Dialogs->GetGamePanel();
    panel.SetScore(panel.GetScore() + score);
  }
}

bool CRoomBase::IsMouseOverDialogs(int x, int y) const {
  if (!m_Dialogs)
    return false;
  const CDialogMessage& message = m_Dialogs->GetDialogMessage();
  if (message.IsShown() && message.GetRect().contains(x, y))
    return true;
  return m_Dialogs->GetGamePanel().HitTest(static_cast<short>(x), static_cast<short>(y));
}

std::int32_t CRoomBase::Update(float dt, bool passive) {
  // An inactive room just reports its state, so nothing in it advances.
  if (!IsActive())
    return m_State;
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  m_AmbientSounds.Update(dt);
  // A mark with 1 life left disappears after half a second.
  for (ClickMark& mark : m_ClickMarks)
    mark.life -= kClickMarkFade * dt;
  m_ClickMarks.erase(std::remove_if(m_ClickMarks.begin(), m_ClickMarks.end(),
                                    [](const ClickMark& mark) { return mark.life <= 0.f; }),
                     m_ClickMarks.end());
  // Catches a change of personage since the last frame, before doors and clicks are judged by the
  // wrong one's data.
  if (m_PersonagesManager && m_PersonagesManager->GetCurrentPersonage() != m_Personage)
    BindPersonage();
  // Chosen before the items update, which unlocks every item whose conditions hold.
  CSpyItem* autoDoor = nullptr;
  for (CSpyItem* door : m_Doors)
    if (door->IsLocked() && door->IsAutoActivateOnUnlock() && door->CanUnlock()) {
      // One door a frame is enough, since opening it starts leaving the room.
      autoDoor = door;
      break;
    }
  m_ItemManager.Update(dt);
  if (m_PickedItem)
    UpdatePickedItem(dt);
  // By now the items update may have unlocked the door; it opens as if clicked, and just for a
  // personage who may use it.
  if (autoDoor && m_Personage) {
    m_Personage->SetFocusedItem(autoDoor->GetName());
    if (m_Personage->IsItemUseToOneself(autoDoor->GetItemPath())) {
      // ClickAtFocusedItem works on this member, so the door takes the place of the item under the
      // mouse.
      m_FocusedItem = autoDoor;
      if (ClickAtFocusedItem())
        return m_State;
    }
  }
  // A passive room still runs its ambient sound, items, held item and self-opening doors, but its
  // pick fades, hint timers and input stand still.
  if (passive)
    return m_State;
  UpdatePickAnimations(dt);
  // Finished hints are gathered first, because stopping one while walking through m_HintedItems
  // would change the map under the loop.
  std::vector<CSpyItem*> hintsOver;
  for (auto& [item, seconds] : m_HintedItems) {
    seconds += dt;
    if (seconds >= kHintSeconds)
      hintsOver.push_back(item);
  }
  for (CSpyItem* item : hintsOver)
    StopHintForItem(item);
  if (m_State == kActive) {
    // The state is tested again after this and after the keyboard, since either may start leaving
    // the room, and a click must not act on top of that.
    AutoClickItems();
    if (m_State == kActive)
      OnKeyboard(dt);
    // A click on the message window or the panel doesn't reach the items beneath.
    if (m_State == kActive && !IsMouseOverDialogs(mouseX, mouseY)) {
      m_FocusedItem = GetItemUnderCursor();
      if (m_PickedItem)
        OnMouseClickWithItem(dt);
      else
        OnMouseClick(dt);
    }
  }
  return m_State;
}

// Returns true when the item now waits for PutPickedItemToInventory, and false when the pick is
// already complete, as for an item that is not an inventory item.
bool CRoomBase::FinishPick(CSpyItem* item) {
  if (m_Personage) {
    m_Personage->SetFocusedItem(item->GetName());
    m_Personage->OnPickFocusedItem();
  }
  if (!item->IsInventoryItem()) {
    item->SetInInventory(true);
    return false;
  }
  m_PickingItem = item;
  m_State = kPickWaits;
  // The fade has taken the alpha down to nothing, so the initial colour is restored for the item's
  // further use.
  item->SetColor(item->GetInitialColor(), false);
  return true;
}

void CRoomBase::UpdatePickAnimations(float dt) {
  for (auto entry = m_PickAnimations.begin(); entry != m_PickAnimations.end();) {
    CSpyItem* item = entry->first;
    float& phase = entry->second;
    phase += dt * kPickSpeed;
    if (phase > kPickEnd) {
      // Only one pick waits for the investigation at a time: an inventory pick ending while
      // another waits holds at its end and finishes in a later frame, or the first one
      // would never reach the inventory.
      if (item->IsInventoryItem() && m_State == kPickWaits) {
        // Holding the phase at 3 gives alpha 0 below, so the item stays invisible while it waits
        // its turn.
        phase = kPickEnd;
      } else {
        // PickItem may have blocked the panel for this pick; the block ends as the item is handed
        // over.
        if (FinishPick(item))
          SetPanelBlocked(false);
        entry = m_PickAnimations.erase(entry);
        continue;
      }
    }
    if (phase >= kPickFade) {
      const std::uint32_t initialAlpha = item->GetInitialColor() >> 24;
      // The alpha falls from full at phase 2 to zero at 3: with an initial alpha of 255, phase 2.5
      // gives 127. The phase can't exceed 3 here, so the value isn't negative.
      const auto alpha = a_truncTo<std::uint32_t>((kPickEnd - phase) * static_cast<float>(initialAlpha));
      // Just the top byte is replaced; the item keeps its current colour.
      item->SetColor((item->GetColor() & 0x00FFFFFFu) | (alpha << 24), false);
    }
    ++entry;
  }
}

CSpyItem* CRoomBase::GetItemAtPoint(int x, int y) {
  // Either coordinate can be given as kMousePoint on its own and is then filled in from the mouse.
  if (x == kMousePoint || y == kMousePoint) {
    int mouseX = 0;
    int mouseY = 0;
    GetMousePosition(mouseX, mouseY);
    x = x == kMousePoint ? mouseX : x;
    y = y == kMousePoint ? mouseY : y;
  }
  if (m_State != kActive || !IsInView(x, y))
    return nullptr;
  // Walked from the end, so of overlapping items the one drawn last, on top, is found. The held
  // item is passed over because it sits under the cursor and would hide its target.
  const CSpyItemManager::ItemList& order = m_ItemManager.GetDrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (*it != m_PickedItem && (*it)->IsVisible() && (*it)->HitTest(x, y))
      return *it;
  return nullptr;
}

CSpyItem* CRoomBase::GetItemUnderCursor() { return GetItemAtPoint(kMousePoint, kMousePoint); }

namespace {

bool NamesItem(const CPersonage::GroupList& groups, const std::string& item) {
  return std::any_of(groups.begin(), groups.end(), [&item](const CFindItemsGroup& group) {
    return std::any_of(group.items.begin(), group.items.end(),
                       [&item](const CFindItem& entry) { return entry.name == item; });
  });
}

} // namespace

std::vector<aRect> CRoomBase::GetClueRects() const {
  std::vector<aRect> clues;
  if (!m_Personage)
    return clues;
  const CPersonage::RoomInfos& rooms = m_Personage->GetRoomInfos();
  const auto record = rooms.find(m_Name);
  // What her items are used on: a window a shoe is thrown at is a clue as much as the shoe.
  std::set<ItemPath> targets;
  for (const auto& [path, info] : m_Personage->GetItemInfos())
    targets.insert(info.useTo.begin(), info.useTo.end());
  for (const auto& item : m_ItemManager.GetItems()) {
    // The background, hidden items and items already in the inventory are not clues, even if the
    // personage's data names them.
    if (item.get() == m_Background || !item->IsVisible() || item->IsInInventory())
      continue;
    const ItemPath path = item->GetItemPath();
    // One of four links suffices: behaviour data for the item, being the target of another item,
    // or being named in the investigation's or this room's tasks.
    const bool clue = m_Personage->GetItemInfos().count(path) != 0 || targets.count(path) != 0 ||
                      NamesItem(m_Personage->GetInvestigationInfo().tasks, path.item) ||
                      (record != rooms.end() && NamesItem(record->second.tasks, path.item));
    if (!clue)
      continue;
    const aVector2 at = item->GetPosition();
    // The place is cut to whole pixels and the size rounded: a scaled width of 50.6 gives 51.
    clues.emplace_back(a_truncTo<int>(at.x), a_truncTo<int>(at.y), a_truncTo<int>(item->GetScaledWidth() + 0.5f),
                       a_truncTo<int>(item->GetScaledHeight() + 0.5f));
  }
  return clues;
}

void CRoomBase::SetPickedItem(CSpyItem* item, CSpyItem* cursorBigItem, const aVector2* hotSpot) {
  // The panel is blocked exactly while an item is held, so releasing with null frees it.
  SetPanelBlocked(item != nullptr);
  m_PickedItem = item;
  m_CursorBigItem = cursorBigItem;
  // Without a big picture from the caller, the personage's data may name one; an empty room in
  // that answer means the item's own room.
  if (item && !cursorBigItem && m_Personage) {
    const ItemPath path(m_Name, item->GetName());
    const ItemPath big = m_Personage->GetCursorBigItem(path);
    if (!big.item.empty() && m_RoomsManager)
      m_CursorBigItem = m_RoomsManager->GetItem(big.room.empty() ? item->GetItemPath().room : big.room, big.item);
    m_SystemCursorInView = !m_Personage->GetHideCursorInRoom(path);
  }
  // With nothing held the system cursor must be back both inside and outside the view, whatever
  // the last item had asked for.
  if (!item) {
    m_SystemCursorInView = true;
    m_SystemCursorOutOfView = true;
  }
  // The cursor's offset from the item it carries, held as the record keeps it.
  m_HotSpot = hotSpot ? std::make_shared<aVector2>(DataRange::Hold(*hotSpot, DataRange::kPosition)) : nullptr;
  // Zero time puts the item at the mouse at once without advancing its animation.
  UpdatePickedItem(0.f);
}

void CRoomBase::UpdatePickedItem(float dt) {
  if (!m_PickedItem)
    return;
  int x = 0;
  int y = 0;
  GetMousePosition(x, y);
  const aVector2 mouse{static_cast<float>(x), static_cast<float>(y)};
  // The big picture stands in for the held item inside the view; outside it the item itself
  // follows the mouse.
  if (m_CursorBigItem && IsInView(x, y)) {
    const aVector2 hotSpot = m_CursorBigItem->GetCursorHotSpot();
    // A stored offset is added as it is, while the item's own hot spot is subtracted: mouse (300,
    // 200) and hot spot (20, 10) give (280, 190).
    const aVector2 offset = m_HotSpot ? *m_HotSpot : aVector2{-hotSpot.x, -hotSpot.y};
    m_CursorBigItem->SetPosition({mouse.x + offset.x, mouse.y + offset.y}, false);
    // Shown just for the length of its update and then hidden again, so it doesn't remain in a
    // room as an ordinary visible item.
    m_CursorBigItem->SetVisible(true);
    m_CursorBigItem->Update(dt);
    m_CursorBigItem->SetVisible(false);
    return;
  }
  // An item with an icon is placed exactly at the mouse, without its hot spot.
  const aVector2 hotSpot = m_PickedItem->HasIcon() ? aVector2{} : m_PickedItem->GetCursorHotSpot();
  m_PickedItem->SetPosition({mouse.x - hotSpot.x, mouse.y - hotSpot.y}, false);
  m_PickedItem->UpdateAnimation(dt);
}

std::string CRoomBase::GetJumpRoomName() {
  // Answers once per exit: Leave sets the state to kLeft, so a second call returns an empty name.
  // The exit begun by ClickAtFocusedItem is completed here.
  if (m_State != kLeavingByDoor)
    return std::string();
  Leave();
  return m_JumpRoomName;
}

std::string CRoomBase::GetZoomRoomName() {
  // The same one-time answer for an exit into a close-up, which has a state of its own.
  if (m_State != kLeavingToCloseUp)
    return std::string();
  Leave();
  return m_JumpRoomName;
}

bool CRoomBase::OpenInvestigationCard(const std::string& cardName) {
  // The cards room is reached by its name, as any room reaches another; a room of that name
  // of another class opens no card.
  if (!m_InvestigationCards || !m_RoomsManager || !m_RoomsManager->HasRoom(m_InvestigationCards->GetName()))
    return false;
  auto* cards = dynamic_cast<CInvCards*>(m_RoomsManager->GetRoom(m_InvestigationCards->GetName()));
  return cards && cards->OpenNewCard(cardName, m_InvestigationName);
}

void CRoomBase::PutPickedItemToInventory() {
  // Ends a pick that FinishPick or PickItem left waiting; in other states there is no item to hand
  // over.
  if (m_State != kPickWaits)
    return;
  if (CSpyItem* item = m_PickingItem) {
    item->SetVisible(false);
    item->SetDisabled(false);
    item->SetInInventory(true);
    // The box is told of each such item and returns false for a name it doesn't hold, so items
    // that aren't evidence need no test here.
    if (auto* box = dynamic_cast<CInvDockets*>(m_EvidenceBox))
      box->ShowEvidenceItem(item->GetName());
    const ItemPath path = item->GetItemPath();
    // A card opens its thumbnail in the cards room and stays out of the inventory; another item is
    // added unless its UseTo is NONE.
    if (m_InvestigationCards && m_Personage && m_Personage->GetClickUseText(path) == kKindCard) {
      if (!OpenInvestigationCard(item->GetName()))
        a_log("CRoomBase::PutPickedItemToInventory(). Not open investigation card '%s'.", item->GetName().c_str());
    } else if (m_Personage && !m_Personage->IsItemUseToNone(path)) {
      m_Personage->GetInventory().AddItem(item);
    }
    // Points are given just while the solve count is zero, so later solutions don't score again.
    if (m_SolveCount == 0 && m_Personage)
      AddScore(m_Personage->GetAddScoreOnPick(path));
  }
  BindPersonage();
  m_State = kActive;
}

void CRoomBase::BindPersonage() {
  m_Personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  if (!m_Personage)
    return;
  // The method runs many times during a visit, so the entry is reported only when the personage
  // comes from another room.
  if (m_Personage->GetCurrentRoom() != m_Name)
    m_Personage->EnterToRoom(m_Name);
  // A panel never created shows no list.
  if (m_Dialogs && m_Dialogs->GetGamePanel().GetState() != CDialogBase::kNotCreated) {
    const std::string title = m_Personage->GetCurrentRoomTask();
    const CPersonage::RoomInfos& records = m_Personage->GetRoomInfos();
    const auto record = records.find(m_Name);
    // The title is set in either case; the list itself needs both the personage's consent to show
    // it and a record for this room, and is null otherwise.
    const bool shown = m_Personage->GetISpyTaskRender(m_Name) && record != records.end();
    m_Dialogs->GetGamePanel().SetTaskList(title, shown ? &record->second.tasks : nullptr, m_Name);
  }
  // A door or close-up opens only for a personage whose behaviour file uses it on itself.
  for (const auto& item : m_ItemManager.GetItems()) {
    // After this loop the personage's focus rests on the last item, so code that asks about a
    // focused item has to set the focus again first.
    m_Personage->SetFocusedItem(item->GetName());
    if (AsDoor(item.get()))
      item->SetDisabled(!m_Personage->IsItemUseToOneself(item->GetItemPath()));
  }
  UpdateHintLists();
}

void CRoomBase::PlayBadClickSound(const CSpyItem& item) const {
  aSound* message = m_Sounds[kSoundMessage];
  // A message that is still sounding takes precedence, so a click that brings up a text isn't also
  // answered with the bad-click sound.
  if (message && message->IsPlaying())
    return;
  PlayOnce(item.GetSoundOnBadClickUse() ? item.GetSoundOnBadClickUse() : m_Sounds[kSoundBadClick]);
}

// An empty hook that Update calls while the state is kActive, for rooms that need keys.
void CRoomBase::OnKeyboard(float) {}

void CRoomBase::OnMouseClick(float) {
  const bool pressed = IsLeftButtonPressed();
  if (!m_FocusedItem) {
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    // Clicking an empty spot sounds just within the view, not beside the room.
    if (pressed && IsInView(x, y))
      PlayOnce(m_Sounds[kSoundBadClick]);
    return;
  }
  if (!pressed || !m_Personage)
    return;
  CSpyItem* item = m_FocusedItem;
  const ItemPath path = item->GetItemPath();
  m_Personage->SetFocusedItem(item->GetName());
  // The tests run in order of precedence: locked, needed, usable on itself, then merely looked at.
  // A success returns early, and whatever falls through ends in the bad-click sound.
  if (item->IsLocked()) {
    ShowMessage(m_Personage->GetSayAtBadClickUseFocusedItem());
  } else if (m_Personage->IsItemNeeded(path)) {
    // Picking onto the cursor is tried first; if that doesn't apply or is refused, the item gets
    // the animated pick.
    if ((item->IsCursorItem() && PickItemOnCursor(item)) || PickItem(item, true))
      return;
  } else if (m_Personage->IsItemUseToOneself(path)) {
    if (ClickAtFocusedItem())
      return;
  } else if (!item->IsInventoryItem()) {
    ShowMessage(m_Personage->GetThinkAboutFocusedItem());
    StopHintForItem(item);
    UpdateHintLists();
  }
  PlayBadClickSound(*item);
}

void CRoomBase::MissWithHeldItem(aSound* sound, int x, int y) {
  PlayOnce(sound);
  if (m_Propertys.Get(CRoomPropertys::kClickMarkOnBadUse))
    AddClickMark(static_cast<float>(x), static_cast<float>(y));
}

void CRoomBase::OnMouseClickWithItem(float) {
  if (!m_PickedItem)
    return;
  // The held item's own sound of refusal is preferred to the room's.
  aSound* sound = m_PickedItem->GetSoundOnBadApplyItem() ? m_PickedItem->GetSoundOnBadApplyItem()
                                                         : m_Sounds[kSoundBadClick];
  const bool pressed = IsLeftButtonPressed();
  int x = 0;
  int y = 0;
  GetMousePosition(x, y);
  if (!m_FocusedItem) {
    if (pressed && IsInView(x, y))
      MissWithHeldItem(sound, x, y);
    return;
  }
  // The focus is set on mere hovering too, before the press is tested.
  if (m_Personage)
    m_Personage->SetFocusedItem(m_FocusedItem->GetName());
  if (!pressed)
    return;
  // The personage's data must allow the pair and the target must accept it; if either refuses, the
  // click counts as a miss.
  if (m_Personage && m_Personage->CanApplyItemTo(m_PickedItem->GetName(), m_FocusedItem->GetItemPath()) &&
      ApplyPickedItemToFocusedItem())
    return;
  const std::string badUse = m_Personage ? m_Personage->GetBadUseText(m_PickedItem->GetItemPath()) : std::string();
  // The text belongs to the room the held item comes from, which may not be this one.
  if (!badUse.empty())
    ShowMessageOfRoom(badUse, m_PickedItem->GetItemPath().room);
  MissWithHeldItem(sound, x, y);
}

bool CRoomBase::ApplyPickedItemToFocusedItem() {
  // A refusal by the target returns before anything has changed, so the item stays in the hand.
  if (!m_PickedItem || !m_FocusedItem || !m_FocusedItem->ApplyItem(m_PickedItem->GetName()))
    return false;
  // Kept apart because m_PickedItem is cleared at the end, while the item is still needed until
  // then.
  CSpyItem* held = m_PickedItem;
  const ItemPath heldPath = held->GetItemPath();
  if (m_Personage) {
    m_Personage->OnApplyItemToFocusedItem(held->GetName());
    if (m_SolveCount == 0)
      AddScore(m_Personage->GetAddScoreOnApplyItem(heldPath));
    ShowMessage(m_Personage->GetSuccessApplyText(heldPath.ToString()));
  }
  StopHintForItem(m_FocusedItem);
  // The application may have changed the personage's data, so doors, tasks and hints are brought
  // up to date.
  BindPersonage();
  // Such an item survives its use and goes back to the inventory before the hand is emptied.
  if (held->IsNotVanishOnApply() && m_Personage)
    m_Personage->GetInventory().AddItem(held);
  if (m_CursorBigItem) {
    m_CursorBigItem = nullptr;
    m_SystemCursorInView = true;
  }
  SetPickedItem(nullptr, nullptr, nullptr);
  return true;
}

bool CRoomBase::ClickAtFocusedItem() {
  CSpyItem* item = m_FocusedItem;
  if (!item || !item->ClickUse())
    return false;
  StopHintForItem(item);
  if (const CSpyItemDoor* door = AsDoor(item)) {
    // The room isn't left here: the name is kept, and the state makes GetJumpRoomName or
    // GetZoomRoomName complete the exit.
    m_JumpRoomName = door->GetUseRoom();
    m_State = door->GetClassName() == CSpyItemZoomRoom::GetClassStaticName() ? kLeavingToCloseUp : kLeavingByDoor;
  }
  if (m_Personage) {
    // The text is fetched while the personage's focus is still on this item; BindPersonage below
    // moves it.
    ShowMessage(m_Personage->GetClickUseTextOfFocusedItem());
    m_Personage->OnClickAtFocusedItem(item->GetItemPath());
  }
  BindPersonage();
  AutoClickItems();
  return true;
}

bool CRoomBase::PickItem(CSpyItem* item, bool byClick) {
  // The state test refuses a new pick while another waits for the inventory or blocks the panel.
  if (m_State != kActive || !item || !(item->IsInventoryItem() || item->IsISpyItem()))
    return false;
  std::string kind;
  std::string about;
  if (m_Personage) {
    m_Personage->SetFocusedItem(item->GetName());
    // The texts are fetched before the personage is told of the pick, which may alter its data.
    kind = m_Personage->GetClickUseTextOfFocusedItem();
    about = m_Personage->GetThinkAboutFocusedItem();
  }
  const bool inventory = item->IsInventoryItem();
  // A pick without a click skips the fade: the personage is told here and the item waits at once.
  // Otherwise the animation runs first and FinishPick does both.
  if (inventory && !item->IsISpyItem() && !byClick) {
    m_PickingItem = item;
    if (m_Personage)
      m_Personage->OnPickFocusedItem();
    m_State = kPickWaits;
  } else {
    // Disabled for the length of the fade; PutPickedItemToInventory enables an inventory item
    // again.
    item->SetDisabled(true);
    item->SetMagicStars(false);
    item->SetShadowVisible(false);
    StopHintForItem(item);
    m_PickAnimations.emplace_back(item, kPickStart);
    if (inventory) {
      m_PickingItem = item;
      // An item without a ClickUse text but with something said about it also stops the panel,
      // until its fade has ended.
      if (kind.empty() && !about.empty()) {
        SetPanelBlocked(true);
        m_State = kPickBlocksPanel;
      }
    }
  }
  const bool evidence = kind == kKindEvidence || kind == kKindEvidenceSilent;
  // The item's own sound replaces the common ones. Without it, an item that is both a
  // hidden-object and an inventory item plays both common sounds.
  if (item->GetSoundOnPick()) {
    PlayOnce(item->GetSoundOnPick());
  } else {
    if (item->IsISpyItem())
      PlayOnce(m_Sounds[kSoundGoodClick]);
    if (inventory) {
      // A missing card or clue sound falls back to the quest sound.
      aSound* sound = kind == kKindCard ? m_Sounds[kSoundCard] : evidence ? m_Sounds[kSoundClue] : nullptr;
      PlayOnce(sound ? sound : m_Sounds[kSoundPickQuest]);
    }
  }
  // Silent evidence has had its sound above but gets no text.
  if (kind == kKindEvidence || kind == kKindCard)
    ShowMessage(about);
  m_SystemCursorInView = true;
  m_SystemCursorOutOfView = true;
  UpdateHintLists();
  return true;
}

bool CRoomBase::PickItemOnCursor(CSpyItem* item) {
  if (m_State != kActive || !item || !item->IsCursorItem())
    return false;
  if (m_Personage) {
    m_Personage->SetFocusedItem(item->GetName());
    // The personage is told straight away, since this pick has no fade after which FinishPick
    // could do it.
    m_Personage->OnPickFocusedItem();
  }
  PlayOnce(item->GetSoundOnPick() ? item->GetSoundOnPick() : m_Sounds[kSoundPickOnCursor]);
  // The item is carried by the cursor now, so it vanishes from the room together with its shadow
  // and stars.
  item->SetVisible(false);
  item->SetShadowVisible(false);
  item->SetMagicStars(false);
  // Null for the big picture lets SetPickedItem look for one in the personage's data.
  SetPickedItem(item, nullptr, nullptr);
  StopHintForItem(item);
  return true;
}

void CRoomBase::ShowMessageOfRoom(const std::string& textKey, const std::string& roomName) {
  // An empty key means there is nothing to say, so callers can pass on a text without testing it.
  if (m_Dialogs && !textKey.empty())
    m_Dialogs->ShowMessage(textKey, roomName, true);
}
