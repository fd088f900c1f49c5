#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_file.h"

#include <algorithm>

namespace {

const bool kRegistered = CRoomBase::RoomTypeRegistration();

// The room's events, in its investigation folder.
constexpr const char* kEventsFile = "_events.ini";
// Every room loads the common room texts into its own text group.
constexpr const char* kCommonRoomTexts = "language:Text/Room_common.txt";
// A zoom factor never goes below this.
constexpr float kMinimumZoom = 0.01f;

std::int16_t ScaledSize(float size, float zoom) { return a_truncTo<std::int16_t>(size * zoom + 0.5); }

} // namespace

CRoomBase::CRoomBase() = default;

CRoomBase::~CRoomBase() { CRoomBase::Unload(); }

CRoomBase* CRoomBase::Create() { return new CRoomBase(); }

bool CRoomBase::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CRoomBase>(); }

void CRoomBase::LoadSelf(SaveLoadSystem&, SaveReader&) {}
void CRoomBase::SaveSelf(SaveLoadSystem&, SaveWriter&) {}

void CRoomBase::SaveChildren(SaveLoadSystem& system) {
  system.SaveEntity(m_ItemManager);
  system.SaveEntity(m_EventsManager);
}
void CRoomBase::LoadChildren(SaveLoadSystem& system) {
  system.LoadEntity(m_ItemManager);
  system.LoadEntity(m_EventsManager);
}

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
  if (m_RoomIni.selectSection("Room")) {
    const auto [width, height] = m_RoomIni.getFloatPair("RoomSize", 0.f, 0.f);
    m_RoomSize = {width, height};
  }
  m_ItemManager.CreateItems(m_RoomsManager, m_Name, m_DataFolder, m_InvestigationRoomFolder, m_ObjectsPath,
                            m_LayoutsPath);
  if (file_exists(m_InvestigationRoomFolder + kEventsFile))
    m_EventsManager.AddEvents(m_InvestigationRoomFolder + kEventsFile);
  m_State = kInitialised;
}

void CRoomBase::Unload() {
  if (m_State == kCreated || m_State == kAttached)
    return;
  m_ItemManager.Clear();
  m_EventsManager.Clear();
  UnregisterResourceLists();
  m_State = kAttached;
}

void CRoomBase::Reset() {
  if (m_State < kInitialised)
    return;
  m_ItemManager.ResetItems();
  m_EventsManager.Reset(m_Name);
  m_State = kLeft;
}

std::int32_t CRoomBase::Update(float seconds, bool) {
  m_ItemManager.Update(seconds);
  return m_State;
}

void CRoomBase::SetPosition(const aVector2& point, const aRect* view) {
  m_Position = point;
  m_ViewRect =
      view ? *view : aRect(a_truncTo<std::int16_t>(point.x), a_truncTo<std::int16_t>(point.y), GetWidth(), GetHeight());
}

std::int16_t CRoomBase::GetWidth() const { return ScaledSize(m_RoomSize.x, m_Zoom.x); }
std::int16_t CRoomBase::GetHeight() const { return ScaledSize(m_RoomSize.y, m_Zoom.y); }

void CRoomBase::SetZoom(const aVector2& zoom, bool keepCentre) {
  // NaN becomes the minimum too.
  const aVector2 next{zoom.x > kMinimumZoom ? zoom.x : kMinimumZoom, zoom.y > kMinimumZoom ? zoom.y : kMinimumZoom};
  if (keepCentre) {
    m_Position.x += (m_RoomSize.x * m_Zoom.x - m_RoomSize.x * next.x) / 2.f;
    m_Position.y += (m_RoomSize.y * m_Zoom.y - m_RoomSize.y * next.y) / 2.f;
  }
  m_Zoom = next;
}
