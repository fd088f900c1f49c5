/*
 * Runs one investigation through its whole life: bound to the game's managers, loaded from its
 * folder, built, started, entered and finally left or unloaded. m_State gates these steps, so
 * Create, Load, Build, Start and Entry have to be called in that order, and a call that comes too
 * early returns without doing anything. Load reads the settings and registers the texts; Build
 * then turns the names found there into rooms, personages, events, sounds and fonts. Leave falls
 * back to the built state and Unload to the bound one, so a case can be started again, or another
 * one loaded, without a second Create. Saving writes rooms by name, and loading resolves them
 * through the rooms manager.
 */
#include "game/SpyGame/CInvestigation.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/Profile.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Events/SpyEvents.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/CGlobalMap.h"
#include "game/SpyGame/Rooms/CInvCards.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "gui/Window.h"
#include "gui/WidgetHost.h"
#include "kernel/aAmbientSoundSystem.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aLocaleServer.h"
#include "util/a_checked.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr const char* kMainSection = "Main";
constexpr const char* kIntroSection = "Intro";
constexpr const char* kInvestigationEventsFile = "_events.ini";
// Texts every investigation shares, read into its own section.
constexpr const char* kCommonTexts = "language:Text/Inv_common.txt";
// The location map is drawn where it is, never centred in the room view.
constexpr const char* kGlobalMapClass = "GlobalMap";
constexpr const char* kMapRoom = "GlobalMap";
constexpr const char* kCardsRoomName = "InvCards";
// The personages' behaviour files for the location map, in the investigation's folder.
constexpr const char* kMapBehaviourFolder = "GlobalMap.AI/";
// The frame drawn around rooms smaller than the room view.
constexpr const char* kFrameStyle = "tavik_style_gb";

// Without an application or a display the width counts as 1024, so Create can still work out where
// the room view begins.
int screenWidth() {
  const aDisplay* display = g_application ? g_application->getGraphServer() : nullptr;
  return display ? display->getGameWidth() : 1024;
}

// Seconds of the intro: text that is no number keeps the default; a number that is not
// finite, or outside DataRange::kSeconds, is logged and defaulted or clamped.
float readIntroSeconds(const aOptionsFile& ini, const char* key, float fallback) {
  if (!ini.hasSectionKey(kIntroSection, key))
    return fallback;
  const std::string value = ini.getSectionValue(kIntroSection, key);
  char* end = nullptr;
  // strtod takes the leading number and ignores what follows: "2.5s" reads as 2.5, while "abc"
  // leaves end at the start of the text and gives the fallback. It also accepts "inf" and "nan",
  // which is why the value is checked for being finite before it is clamped.
  const double read = std::strtod(value.c_str(), &end);
  if (end == value.c_str())
    return fallback;
  const std::string source = ini.getName() + " [" + kIntroSection + "]";
  return a_clampedFloat(a_finiteFloat(read, value, fallback, source, key), DataRange::kSeconds.minimum,
                        DataRange::kSeconds.maximum, fallback, source, key);
}

// The fade rate of a caption that takes the given seconds. A time of (almost) 0 shows it
// whole in the first frame that takes time; the rate stays finite, since an infinite one
// times a frame of 0 seconds is not a number.
float fadeRate(float seconds) {
  // A caption of 2 seconds gets a rate of 0.5 a second. One of 0 seconds gets 1 / 0.000001, a
  // million a second, so a frame of 0.016 seconds adds 16000, far beyond full opacity, while a
  // frame of 0 seconds still adds exactly 0.
  constexpr float kShortest = 1e-6f;
  return seconds > kShortest ? 1.f / seconds : 1.f / kShortest;
}

// Looks the name up under "SpyGameInterface" and not from the root, so a widget of the same name
// elsewhere is not picked. Any missing link (no GUI server, no root, no interface, no such child)
// gives null, which SetPanelVisible and SetPanelEnabled take as nothing to do.
GUI::Widget* panelWidget(const char* name) {
  GUI::Server* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  GUI::Widget* panel = gui && gui->GetRoot() ? gui->GetRoot()->FindChild("SpyGameInterface", true) : nullptr;
  return panel ? panel->FindChild(name, true) : nullptr;
}

} // namespace

void CInvestigation::SetPanelVisible(const char* name, bool visible) {
  if (GUI::Widget* widget = panelWidget(name))
    widget->SetVisible(visible);
}

void CInvestigation::SetPanelEnabled(const char* name, bool enabled) {
  if (GUI::Widget* widget = panelWidget(name))
    widget->SetEnabled(enabled);
}

CInvestigation::CInvestigation() = default;

// Unload calls into the rooms manager, the personages manager and the dialogs, so these must still
// exist when a loaded investigation is destroyed. One that is only constructed or bound touches
// none of them.
CInvestigation::~CInvestigation() { CInvestigation::Unload(); }

// ---- the record ----

void CInvestigation::SaveChildren(SaveLoadSystem& system) {
  // LoadChildren visits the same entities in the same order and under the same null checks. Change
  // the two together.
  system.SaveEntity(m_TipEvents);
  if (m_Dialogs) {
    system.SaveEntity(m_Dialogs->GetTipManager());
    system.SaveEntity(m_Dialogs->GetGamePanel());
    system.SaveEntity(m_Dialogs->GetDialogMessage());
  }
  if (m_PersonagesManager)
    system.SaveEntity(*m_PersonagesManager);
  if (m_RoomsManager)
    system.SaveEntity(*m_RoomsManager);
  system.SaveEntity(m_EventsManager);
}

void CInvestigation::LoadChildren(SaveLoadSystem& system) {
  system.LoadEntity(m_TipEvents);
  if (m_Dialogs) {
    system.LoadEntity(m_Dialogs->GetTipManager());
    system.LoadEntity(m_Dialogs->GetGamePanel());
    system.LoadEntity(m_Dialogs->GetDialogMessage());
  }
  if (m_PersonagesManager)
    system.LoadEntity(*m_PersonagesManager);
  if (m_RoomsManager)
    system.LoadEntity(*m_RoomsManager);
  system.LoadEntity(m_EventsManager);
}

// The fields carry no names in the record: LoadSelf reads them back purely by position and type,
// so a field added, moved or removed here needs the same change there. Rooms are written by name,
// since pointers mean nothing in a later run; an empty name stands for no current room.
void CInvestigation::SaveSelf(SaveLoadSystem&, SaveWriter& out) {
  out.writeInt32(m_State);
  out.writeInt32(m_SavedState);
  out.writeString(m_CurrentLocation);
  out.writeString(m_CurrentRoom ? m_CurrentRoom->GetName() : std::string());
  out.writeFloat(m_FadeFactor);
  out.writeBool(m_MapVisible);
  std::vector<std::string> history;
  for (const CRoomBase* room : m_RoomHistory)
    history.push_back(room->GetName());
  WriteStringList(out, history);
  const Intro& intro = m_Intro;
  out.writeInt32(intro.phase);
  out.writeBool(intro.defined);
  out.writeBool(intro.skipped);
  out.writeFloat(intro.pauseTimer);
  out.writeBool(intro.running);
  out.writeString(intro.fontName);
  out.writeString(intro.titleKey);
  // The finished caption is saved beside its key, so a load brings it back without another lookup
  // in the texts.
  out.writeWString(intro.titleText);
  out.writeFloat(intro.titleRate);
  out.writeFloat(intro.titleAlpha);
  out.writeString(intro.nameKey);
  out.writeWString(intro.nameText);
  out.writeFloat(intro.nameRate);
  out.writeFloat(intro.nameAlpha);
  out.writeFloat(intro.pauseTime);
  out.writeString(intro.soundName);
  SaveSoundState(out, m_IntroSound);
  out.writeBool(intro.fadeEnd);
}

// Everything is read into locals first and moved to the members only after the failure check, so a
// bad record leaves the investigation unchanged. The case must be built beforehand: room names are
// resolved through the rooms manager, and the sound state is applied to the m_IntroSound that
// Build fetched. An empty room name is valid; a name that cannot be resolved, or any name without
// a rooms manager, fails the record.
void CInvestigation::LoadSelf(SaveLoadSystem&, SaveReader& in) {
  const std::int32_t state = in.readInt32();
  const std::int32_t savedState = in.readInt32();
  std::string location = in.readString();
  const std::string roomName = in.readString();
  const float fade = in.readFloat();
  const bool mapVisible = in.readBool();
  std::vector<std::string> history;
  ReadStringList(in, history);
  Intro intro;
  intro.phase = in.readInt32();
  intro.defined = in.readBool();
  intro.skipped = in.readBool();
  intro.pauseTimer = in.readFloat();
  intro.running = in.readBool();
  intro.fontName = in.readString();
  intro.titleKey = in.readString();
  intro.titleText = in.readWString();
  intro.titleRate = in.readFloat();
  intro.titleAlpha = in.readFloat();
  intro.nameKey = in.readString();
  intro.nameText = in.readWString();
  intro.nameRate = in.readFloat();
  intro.nameAlpha = in.readFloat();
  intro.pauseTime = in.readFloat();
  intro.soundName = in.readString();
  const SoundState introSound = ReadSoundState(in);
  intro.fadeEnd = in.readBool();
  // A room the case no longer has (the rooms manager logs it) cannot be played on: the
  // record fails as a damaged one does, and the game starts the case afresh.
  CRoomBase* current = nullptr;
  if (!roomName.empty() && !(current = m_RoomsManager ? m_RoomsManager->GetRoom(roomName) : nullptr))
    in.fail();
  // Nothing of a damaged record is taken.
  if (in.failed())
    return;
  m_State = state;
  m_SavedState = savedState;
  m_CurrentLocation = std::move(location);
  m_FadeFactor = fade;
  m_MapVisible = mapVisible;
  m_Intro = std::move(intro);
  ApplySoundState(introSound, m_IntroSound);
  m_CurrentRoom = current;
  m_RoomHistory.clear();
  if (m_RoomsManager) {
    // Unlike the current room, a room in the history that no longer exists is just left out, which
    // shortens the way back but keeps the record usable. HasRoom is asked first because GetRoom
    // logs a room it cannot find.
    for (const std::string& name : history)
      if (m_RoomsManager->HasRoom(name))
        m_RoomHistory.push_back(m_RoomsManager->GetRoom(name));
  }
  CPersonage* personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  if (!personage)
    return;
  SelectPersonage(personage->GetName());
  if (m_CurrentRoom && m_Dialogs) {
    const std::string room = m_CurrentRoom->GetName();
    const CPersonage::RoomInfos& records = personage->GetRoomInfos();
    const auto record = records.find(room);
    // The list is passed only when the personage shows tasks for this room and has a record of it.
    // With a record but the display switched off, the panel still gets the title, with null in
    // place of the tasks.
    const bool shown = personage->GetISpyTaskRender(room) && record != records.end();
    const std::string title = record != records.end() ? record->second.roomTask : std::string();
    m_Dialogs->GetGamePanel().SetTaskList(title, shown ? &record->second.tasks : nullptr, room);
  }
}

// ---- the steps of an investigation ----

void CInvestigation::Create(CSpyGameDialogs* dialogs, CRoomsManager* roomsManager,
                            CPersonagesManager* personagesManager) {
  // Binding happens once: after the first call the state is never kConstructed again, since Unload
  // goes back no further than kBound.
  if (m_State != kConstructed)
    return;
  m_Dialogs = dialogs;
  m_RoomsManager = roomsManager;
  m_PersonagesManager = personagesManager;
  m_Resources = CResManager::getSingleton();
  m_EventsManager.SetInvestigation(this);
  m_TipEvents.Attach(dialogs, this);
  m_RoomView = aRect(screenWidth() - kRoomViewWidth, 0, kRoomViewWidth, kRoomViewHeight);
  m_FrameWindow = std::make_shared<GUI::Window>("");
  if (m_Dialogs) {
    // The dialog message holds on to this callback and could call it after the investigation is
    // gone. The weak pointer expires together with m_Alive, and the callback then returns an empty
    // list without touching this.
    const std::weak_ptr<bool> alive = m_Alive;
    m_Dialogs->GetDialogMessage().SetPlacement(m_RoomView, [this, alive] {
      return alive.expired() ? std::vector<aRect>() : GetOccupiedByPlay();
    });
  }
  m_State = kBound;
}

// Collects what a message should keep clear of: the panel's room controls, the current room's
// clues and the frame of a close-up. It is worked out anew at each call, so the placement callback
// set in Create follows changes of room.
std::vector<aRect> CInvestigation::GetOccupiedByPlay() const {
  std::vector<aRect> occupied = m_Dialogs ? m_Dialogs->GetGamePanel().GetShownRoomControls() : std::vector<aRect>();
  if (m_CurrentRoom) {
    const std::vector<aRect> clues = m_CurrentRoom->GetClueRects();
    occupied.insert(occupied.end(), clues.begin(), clues.end());
    // A close-up is looked at whole: the message stands beside it where it can.
    if (IsFramed(*m_CurrentRoom))
      occupied.push_back(GetRoomFrameRect(*m_CurrentRoom));
  }
  return occupied;
}

std::u16string CInvestigation::IntroText(const std::string& key, const std::string& sharedKey) const {
  // The default keys are the shared texts; any other is the investigation's own. A caption
  // left empty in the texts is no caption.
  const std::string section = key == sharedKey ? std::string() : m_Name;
  // findText returns a pointer, which tells an empty text from a missing one: an empty text is
  // returned as it is and so gives no caption, and only a missing one goes on to GetLocalizedText.
  const aLocaleServer* texts = m_Resources ? &m_Resources->GetTextTable() : nullptr;
  if (const std::u16string* text = texts ? texts->findText(key, section) : nullptr)
    return *text;
  return CDialogBase::GetLocalizedText(key, section);
}

void CInvestigation::ReadIntro() {
  // Starts from the defaults, so a case without an [Intro] section keeps nothing of the intro of
  // the case before it. A section that is present but has no keys still defines an intro, with the
  // default keys and one second for each time.
  m_Intro = Intro();
  const auto& sections = m_Ini.getSections();
  if (std::none_of(sections.begin(), sections.end(),
                   [](const aOptionsFile::Section& section) { return section.name == kIntroSection; }))
    return;
  auto text = [this](const char* key, const std::string& fallback) {
    return m_Ini.hasSectionKey(kIntroSection, key) ? m_Ini.getSectionValue(kIntroSection, key) : fallback;
  };
  m_Intro.fontName = text("Font", m_Intro.fontName);
  m_Intro.titleKey = text("TitleString", m_Intro.titleKey);
  m_Intro.nameKey = text("NameString", m_Intro.nameKey);
  m_Intro.soundName = text("Sound", std::string());
  m_Intro.titleRate = fadeRate(readIntroSeconds(m_Ini, "TitleTime", 1.f));
  m_Intro.nameRate = fadeRate(readIntroSeconds(m_Ini, "NameTime", 1.f));
  m_Intro.pauseTime = readIntroSeconds(m_Ini, "PauseTime", 1.f);
  m_Intro.defined = true;
}

// The case's own Locale folder is used when its InternalLanguage equals the game's language;
// otherwise the path lies under "language:", so a case "Harbour" reads
// "language:_Investigations/Harbour/investigation.txt". The choice is kept in m_TextsPath because
// RemoveTexts has to name the same file again. Both files are optional and go into the section
// named after the case.
void CInvestigation::AddTexts() {
  bool localTexts = false;
  if (m_Ini.hasSectionKey(kMainSection, "InternalLanguage")) {
    const CGameIni* settings = CGameIni::getSingleton();
    localTexts = settings && m_Ini.getSectionValue(kMainSection, "InternalLanguage") == settings->GetLanguage();
  }
  m_TextsPath =
      localTexts ? m_Folder + "Locale/investigation.txt" : "language:_Investigations/" + m_Name + "/investigation.txt";
  if (!m_Resources)
    return;
  for (const std::string& path : {std::string(kCommonTexts), m_TextsPath})
    if (file_canRead(path, aFileNeed::Optional, "CInvestigation::Load()"))
      m_Resources->GetTextTable().addFile(path, m_Name);
}

void CInvestigation::RemoveTexts() {
  if (!m_Resources)
    return;
  for (const std::string& path : {std::string(kCommonTexts), m_TextsPath})
    if (file_exists(path))
      m_Resources->GetTextTable().removeFile(path, m_Name);
  m_TextsPath.clear();
}

void CInvestigation::Load(const std::string& baseFolder, const std::string& name) {
  if (m_State == kConstructed)
    return;
  // Has to come before m_Name and m_Folder change, since unloading uses them to find the texts and
  // rooms of the previous case. On a merely bound investigation it does nothing.
  Unload();
  m_Name = name;
  a_log("Load investigation: %s", name.c_str());
  SetKey(kKeyPrefix + name);
  // The parts are joined as they are, so baseFolder must already end with its separator: "Cases/"
  // and "Harbour" give "Cases/Harbour/".
  m_Folder = baseFolder + name + "/";
  // Cleared separately because the file is loaded only if it can be read; otherwise the settings
  // of the previous case would stay in force.
  m_Ini.clear();
  if (file_canRead(m_Folder + kIniName, aFileNeed::Needed, "CInvestigation::Load()"))
    m_Ini.load(m_Folder + kIniName);
  m_StartRoom =
      m_Ini.hasSectionKey(kMainSection, "StartRoom") ? m_Ini.getSectionValue(kMainSection, "StartRoom") : std::string();
  // Set only when the key is there. Unload empties m_Music, so a case without the key stays silent
  // and does not take over the previous track.
  if (m_Ini.hasSectionKey(kMainSection, "Music"))
    m_Music = m_Ini.getSectionValue(kMainSection, "Music");
  if (m_RoomsManager)
    m_RoomsManager->LoadRooms(*this);
  AddTexts();
  ReadIntro();
  m_State = kLoaded;
}

void CInvestigation::Build() {
  // While the resources are still loading this returns with the state unchanged, so the call can
  // simply be repeated until the state moves on. Without a resource manager there is nothing to
  // wait for.
  if (m_State != kLoaded || (m_Resources && !m_Resources->IsLoaded()))
    return;
  // Without personages the case cannot be played (their manager would end the program over
  // it): it is unloaded instead, which its driver takes for a case that failed to load.
  if (m_PersonagesManager && !CPersonagesManager::NamesPersonages(m_Ini)) {
    a_log("CInvestigation::Build(). Investigation '%s' has no personages to play.", m_Name.c_str());
    Unload();
    return;
  }
  GUI::Server* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  m_FrameStyle = gui ? gui->GetStyle(kFrameStyle) : nullptr;
  if (m_FrameWindow)
    m_FrameWindow->SetStyles(m_FrameStyle, nullptr, nullptr);
  m_MapRoom = m_EvidenceBox = m_CardsRoom = nullptr;
  if (m_RoomsManager) {
    // The map and the cards room are optional, so HasRoom is asked first to keep GetRoom from
    // logging their absence. The evidence box is named by the case itself, so there a missing room
    // is worth the log entry.
    m_MapRoom = m_RoomsManager->HasRoom(kMapRoom) ? m_RoomsManager->GetRoom(kMapRoom) : nullptr;
    m_CardsRoom = m_RoomsManager->HasRoom(kCardsRoomName) ? m_RoomsManager->GetRoom(kCardsRoomName) : nullptr;
    // A missing evidence box is logged by the rooms manager, and named with the file here.
    if (m_Ini.hasSectionKey(kMainSection, "InvDocketsRoom")) {
      const std::string boxName = m_Ini.getSectionValue(kMainSection, "InvDocketsRoom");
      m_EvidenceBox = m_RoomsManager->GetRoom(boxName);
      if (!m_EvidenceBox)
        a_log("CInvestigation::Build(). '%s' [Main] InvDocketsRoom '%s' names no room of '%s%s': the case has no "
              "evidence box",
              m_Ini.getName().c_str(), boxName.c_str(), m_Folder.c_str(), CRoomsManager::kRoomsList);
    }
  }
  if (m_PersonagesManager) {
    // Goes first, because the two calls after it load behaviour for the personages created here.
    m_PersonagesManager->CreatePersonages(m_Ini, m_Dialogs, m_RoomsManager);
    m_PersonagesManager->LoadRoomAiDataForAll(m_Folder + kMapBehaviourFolder, kMapRoom);
    m_PersonagesManager->LoadInvestigationAiData(m_Folder, m_Name);
  }
  if (m_RoomsManager)
    m_RoomsManager->AfterLoadInitRooms(m_Folder, m_EvidenceBox, m_CardsRoom);
  if (file_canRead(m_Folder + kInvestigationEventsFile, aFileNeed::Needed, "CInvestigation::Build()"))
    m_EventsManager.AddEvents(m_Folder + kInvestigationEventsFile);
  // Both checks walk AllEvents, so they must follow AddEvents, which fills the case's own events.
  // The second also looks up personages, which CreatePersonages has made by now.
  ReportNoClose();
  HoldTasksWithoutBehaviour();
  m_DialogSound = m_ZoomInSound = m_ZoomOutSound = m_IntroSound = nullptr;
  m_IntroFont = nullptr;
  if (m_Resources) {
    aSoundManager& sounds = m_Resources->GetSoundManager();
    m_DialogSound = sounds.GetSound("dialog_show", "");
    m_ZoomInSound = sounds.GetSound("closeup_zoomin", "");
    m_ZoomOutSound = sounds.GetSound("closeup_zoomout", "");
    aAmbientSoundSystem::ReleaseUnusedSounds(sounds);
  }
  if (m_Intro.defined) {
    m_IntroFont = gui ? gui->GetFont(m_Intro.fontName) : nullptr;
    if (m_Resources && !m_Intro.soundName.empty())
      m_IntroSound = m_Resources->GetSoundManager().GetSound(m_Intro.soundName, "");
    // A fresh Intro supplies the default key for comparison: a key that the settings left alone
    // equals it and is looked up among the shared texts, and a changed one in the case's own
    // section.
    m_Intro.titleText = IntroText(m_Intro.titleKey, Intro().titleKey);
    m_Intro.nameText = IntroText(m_Intro.nameKey, Intro().nameKey);
  }
  m_State = kBuilt;
}

// The case's own events come first, then those of the listed rooms that exist. The pointers lead
// into this object and the rooms, so the result must not be kept beyond the rooms' removal.
std::vector<const CSpyEventsManager*> CInvestigation::AllEvents() const {
  std::vector<const CSpyEventsManager*> all{&m_EventsManager};
  if (m_RoomsManager)
    for (const std::string& name : m_RoomsManager->GetRoomsList())
      if (m_RoomsManager->HasRoom(name))
        all.push_back(&m_RoomsManager->GetRoom(name)->GetEventsManager());
  return all;
}

// One closing event anywhere is enough. Finding none is only logged; the case is still built and
// can be played.
void CInvestigation::ReportNoClose() const {
  const std::string close = SpyEvents::EInvestigationClose::GetClassStaticName();
  for (const CSpyEventsManager* events : AllEvents())
    for (const auto& event : events->GetEvents())
      if (event->GetClassName() == close)
        return;
  a_log("CInvestigation::Build(). Case '%s' cannot be won: no event of '%s%s' or of its rooms closes it (%s)",
        m_Name.c_str(), m_Folder.c_str(), kInvestigationEventsFile, close.c_str());
}

void CInvestigation::HoldTasksWithoutBehaviour() {
  if (!m_PersonagesManager || !m_RoomsManager)
    return;
  const std::vector<std::string>& rooms = m_RoomsManager->GetRoomsList();
  std::set<std::pair<std::string, std::string>> held;
  for (const CSpyEventsManager* events : AllEvents()) {
    for (const auto& event : events->GetEvents()) {
      // Each entry is copied, since a leading '!' is cut off it. "!@Eva:path" becomes "@Eva:path",
      // the colon is found at index 4, the three characters after '@' give the name "Eva", and the
      // rest, "path", is parsed as the item path. Entries without '@' or a colon do not concern a
      // personage's tasks here and are passed over.
      for (std::string entry : event->GetWinItemsList()) {
        if (!entry.empty() && entry.front() == '!')
          entry.erase(0, 1);
        const std::size_t colon = entry.find(':');
        if (entry.empty() || entry.front() != '@' || colon == std::string::npos)
          continue;
        const std::string name = entry.substr(1, colon - 1);
        const ItemPath path(entry.substr(colon + 1));
        CPersonage* personage = m_PersonagesManager->FindPersonage(name);
        // Only the rooms the case lists have behaviour files read for them.
        const bool listed = std::find(rooms.begin(), rooms.end(), path.room) != rooms.end();
        if ((path.item != CSpyEventBase::kRoomTaskItem && path.item != CSpyEventBase::kRoomISpyTaskItem) || !personage ||
            !listed || held.count({name, path.room}) != 0)
          continue;
        const std::string file = m_Folder + path.room + "/" + name + CPersonage::kFileExtension;
        if (file_state(file) != aFileState::Absent)
          continue;
        // Remembers the pair of personage and room, so several events asking for the same tasks
        // hold them, and log the missing file, only once.
        held.insert({name, path.room});
        personage->HoldRoomTasks(path.room);
        a_log("CInvestigation::Build(). %s: WinItemsList asks for %s's tasks in room '%s', but '%s' is missing: "
              "they count as not done",
              event->GetSource().c_str(), name.c_str(), path.room.c_str(), file.c_str());
      }
    }
  }
}

void CInvestigation::PlaceInRoomView(CRoomBase& room, const aRect& roomView) {
  const int width = room.GetWidth();
  const int height = room.GetHeight();
  // Half of the spare space goes before the room: one 600 wide in a view 800 wide that starts at
  // 224 lands at (800 - 600) / 2 + 224 = 324. A room wider than the view gets a negative half and
  // sticks out equally on both sides, so 1000 wide lands at 124.
  const auto x = static_cast<std::int16_t>((roomView.width - width) / 2 + roomView.x);
  const auto y = static_cast<std::int16_t>((roomView.height - height) / 2 + roomView.y);
  const aRect view(x, y, width, height);
  room.SetPosition({static_cast<float>(x), static_cast<float>(y)}, &view);
}

// Accepts any state from kBuilt up, so a running case can be started over without loading it
// again. With continued set, the tip events are kept, and the personages, the cards room and the
// tip counts are told to carry on; otherwise they begin anew.
void CInvestigation::Start(bool continued) {
  if (m_State < kBuilt)
    return;
  m_CurrentRoom = nullptr;
  m_ShownRoom.clear();
  m_MapVisible = true;
  m_FadeFactor = 1.f;
  m_CurrentLocation.clear();
  m_RoomHistory.clear();
  if (m_Dialogs)
    m_Dialogs->HideEverything();
  if (m_PersonagesManager)
    m_PersonagesManager->StartPersonages(continued);
  if (m_RoomsManager)
    m_RoomsManager->ResetRooms(m_Folder);
  if (auto* cards = dynamic_cast<CInvCards*>(m_CardsRoom))
    cards->ResetForStart(continued, m_Name);
  if (m_Dialogs)
    m_Dialogs->GetTipManager().ResetCounts(!continued);
  if (!continued)
    m_TipEvents.Clear();
  m_Intro.phase = 0;
  m_Intro.pauseTimer = 0.f;
  m_Intro.running = m_Intro.defined;
  m_Intro.titleAlpha = 0.f;
  m_Intro.nameAlpha = 0.f;
  if (m_RoomsManager)
    for (const auto& [name, room] : m_RoomsManager->GetRooms())
      // A room whose files are not read yet has no size to centre.
      if (room->GetClassName() != kGlobalMapClass && room->GetState() >= CRoomBase::kInitialised)
        PlaceInRoomView(*room, m_RoomView);
  m_EventsManager.Reset(m_Name);
  if (m_Dialogs) {
    m_Dialogs->HideAll();
    SetPanelVisible("BlockWidget", false);
    m_Dialogs->GetGamePanel().SetHintsCount(kStartHints);
  }
  if (m_PersonagesManager && !m_PersonagesManager->GetActivePersonages().empty())
    SelectPersonage(m_PersonagesManager->GetActivePersonages().front());
  if (aInputServer* input = g_application ? g_application->getInputServer() : nullptr)
    if (!input->isMouseShared())
      input->setMouseMode(true, false);
  // -1 marks that no state is waiting to be restored; ResumeFromMenu sets it again once it has
  // used the saved one.
  m_SavedState = -1;
  m_State = kStarted;
}

void CInvestigation::Entry() {
  if (m_State != kStarted)
    return;
  m_RoomHistory.clear();
  if (m_Dialogs && !m_Dialogs->GetGamePanel().IsShown())
    m_Dialogs->GetGamePanel().Show();
  SetPanelEnabled("Clues", m_CardsRoom != nullptr);
  SetPanelEnabled("Map", m_MapRoom && m_MapVisible);
  if (m_StartRoom.empty()) {
    if (!OpenGlobalMap()) {
      a_log("CInvestigation::Entry(). Not exist map and not define start room!");
      a_log("CInvestigation::Entry(). '%s' names no [Main] StartRoom and the game has no location map",
            m_Ini.getName().c_str());
    }
  } else if (!m_RoomsManager || !m_RoomsManager->HasRoom(m_StartRoom)) {
    a_log("CInvestigation::Entry(). Not find start room '%s'.", m_StartRoom.c_str());
    a_log("CInvestigation::Entry(). '%s' [Main] StartRoom names no room of '%s%s'", m_Ini.getName().c_str(),
          m_Folder.c_str(), CRoomsManager::kRoomsList);
  } else {
    m_CurrentRoom = m_RoomsManager->GetRoom(m_StartRoom);
    m_CurrentRoom->Enter(nullptr);
    // The start room becomes the current location only if the map knows it as one. With no map
    // room the cast gives null and the location stays empty.
    auto* map = dynamic_cast<CGlobalMap*>(m_MapRoom);
    m_CurrentLocation = map && map->HasLocation(m_StartRoom) ? m_StartRoom : std::string();
    // Needs m_CurrentRoom to be set already, as it returns at once without one. The history was
    // emptied above, so the first room never offers a way back.
    UpdatePanelForRoom();
    m_State = kPlay;
  }
  PlayMusic();
  // When the start room does not exist the state is still kStarted: the music plays, but no event
  // is processed.
  if (m_State != kStarted)
    ProcessNextEvent();
}

void CInvestigation::Leave() {
  if (m_State < kBuilt)
    return;
  if (m_CurrentRoom)
    m_CurrentRoom->Leave();
  m_CurrentRoom = nullptr;
  m_ShownRoom.clear();
  if (m_Resources && !m_Music.empty()) {
    aMusicManager& music = m_Resources->GetMusicManager();
    std::string list;
    // The music is stopped only while it is this case's track, so one that something else has
    // started plays on.
    if (music.GetCurrentTrack(list) == m_Music)
      music.Stop(true);
  }
  // Rooms, personages and events stay loaded, so Start can follow directly.
  m_State = kBuilt;
}

void CInvestigation::Unload() {
  if (m_State == kConstructed || m_State == kBound)
    return;
  // Must run before RemoveRooms, because it calls Leave on the current room, which has to exist
  // for that. The room pointers are set to null further down for the same reason: they would point
  // at removed rooms.
  Leave();
  if (m_RoomsManager)
    m_RoomsManager->RemoveRooms(m_Folder);
  if (m_PersonagesManager)
    m_PersonagesManager->Clear();
  if (m_Dialogs)
    m_Dialogs->GetGamePanel().ClearTaskLists();
  // Has to come before m_Name is cleared, since the texts are removed from the section of that
  // name.
  RemoveTexts();
  m_EventsManager.Clear();
  m_CurrentRoom = nullptr;
  m_MapRoom = m_EvidenceBox = m_CardsRoom = nullptr;
  m_RoomHistory.clear();
  m_Name.clear();
  m_Music.clear();
  m_State = kBound;
}

void CInvestigation::PlayMusic() {
  if (!m_Resources || m_Music.empty())
    return;
  aMusicManager& music = m_Resources->GetMusicManager();
  std::string list;
  // Taken before Play, which is called even if the track is already running; the flag only decides
  // whether the start is logged. The track counts as the case's own only when no list name is
  // reported with it.
  const bool wasPlaying = music.GetCurrentTrack(list) == m_Music && list.empty();
  music.Play(m_Music, currentProfile().musicVolume, true, true, "");
  // Logged when the case's own track takes over, so that a run's log tells what was heard.
  if (!wasPlaying && music.GetCurrentTrack(list) == m_Music && list.empty())
    a_log("CInvestigation: music '%s' plays", m_Music.c_str());
}

// Returns to the state that was stored when the menu opened, so m_SavedState must have been set
// together with kInGameMenu. In any other state the call changes nothing, not even the music.
void CInvestigation::ResumeFromMenu() {
  if (m_State != kInGameMenu)
    return;
  PlayMusic();
  m_State = m_SavedState;
  m_SavedState = -1;
}

void CInvestigation::UpdatePanelForRoom() {
  if (!m_CurrentRoom)
    return;
  const CRoomPropertys& flags = *m_CurrentRoom->GetPropertys();
  const bool continueShown = flags.Get(CRoomPropertys::kContinueInsteadOfBack);
  // Back and Continue are never shown together, and Continue wins. Back also needs the room's
  // permission and a room to return to, so with an empty history it stays hidden even where the
  // room allows it.
  SetPanelVisible("BackBtnPanel", !continueShown && flags.Get(CRoomPropertys::kBackAllowed) && !m_RoomHistory.empty());
  SetPanelVisible("ContinueBtnPanel", continueShown);
  SetPanelVisible("SolveBtnPanel", flags.Get(CRoomPropertys::kSolveAllowed));
  // The fade factor and the items' alpha are set to 1 together, so the new room's items start
  // fully opaque whatever fade the previous room was left in.
  m_FadeFactor = 1.f;
  m_CurrentRoom->SetItemsAlpha(1.f);
}
