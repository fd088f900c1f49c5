// The investigation's side of the scripted events: which event runs next, and what each of
// the 24 types does to play. An event that opens a dialog, a conversation, a comic or a
// movie saves the state play was in and moves to that dialog's state; the play loop closes
// the dialog and comes back. The names of the types are the event classes' own.
#include "game/SpyGame/CInvestigation.h"

#include "game/CResManager.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Events/SpyEvents.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Rooms/CGlobalMap.h"
#include "game/SpyGame/Rooms/CInvDockets.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "gui/WidgetHost.h"
#include "kernel/a_log.h"

#include <array>
#include <string>

namespace Key = SpyEvents::Key;

namespace {

constexpr const char* kLocationCompletedSound = "location_completed";
constexpr const char* kComicsFolder = "language:Comics/";
// ChangePersonageInfo's item part that names the room itself.
constexpr const char* kRoomInfo = "ROOM";
// ShowIntro's Sound: none at all, or the one of the investigation's [Intro] section.
constexpr const char* kNoSound = "NONE";
constexpr const char* kDefaultSound = "DEFAULT";

using enum SpyEvents::ClassIndex;

// Indexed by SpyEvents::ClassIndex: each type's name as its class gives it.
const std::array<std::string, kClassCount>& TypeNames() {
  using namespace SpyEvents;
  // The order has to match ClassIndex, because ExecuteEvent uses the position of a found name as
  // the enum value. A type added to the enum needs its name at the same place here. The table is
  // built once, at the first call.
  static const std::array<std::string, kClassCount> names = {
      EChangePersonages::GetClassStaticName(),  ENpcItemIdent::GetClassStaticName(),
      EShowMessage::GetClassStaticName(),       EEventForItem::GetClassStaticName(),
      EChangePersonageInfo::GetClassStaticName(), EEventForComics::GetClassStaticName(),
      EPlayFlash::GetClassStaticName(),         EMagicStarsChanger::GetClassStaticName(),
      EAddScore::GetClassStaticName(),          EDelFromInventory::GetClassStaticName(),
      EJumpToRoom::GetClassStaticName(),        ESetTaskCompleted::GetClassStaticName(),
      EChangeVisibleTasks::GetClassStaticName(), EAddISpyToTask::GetClassStaticName(),
      ESearchFinish::GetClassStaticName(),      ELocationFinish::GetClassStaticName(),
      EInvestigationWin::GetClassStaticName(),  EInvestigationClose::GetClassStaticName(),
      EPersonagesDialog::GetClassStaticName(),  EPersonagesPhoneDialog::GetClassStaticName(),
      EShowIntro::GetClassStaticName(),         EPuzzleComplete::GetClassStaticName(),
      EBackVisible::GetClassStaticName(),       EMapVisible::GetClassStaticName(),
  };
  return names;
}

// Searches the whole GUI tree for the window and then, when a child is named, inside that window
// only. A null child returns the window itself; without a GUI server, a root or a match the result
// is null.
GUI::Widget* FindUnderRoot(const char* window, const char* child) {
  GUI::Server* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  GUI::Widget* found = gui && gui->GetRoot() ? gui->GetRoot()->FindChild(window, true) : nullptr;
  return found && child ? found->FindChild(child, true) : found;
}

void PlaySound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

// A sound by name from the common list; a missing one is logged by the sound manager.
void PlayNamed(CResManager* resources, const std::string& name) {
  if (resources && !name.empty())
    PlaySound(resources->GetSoundManager().GetSound(name, ""));
}

// An image the event names, without an image group; null for none.
const aImage* NamedImage(CResManager* resources, const std::string& name) {
  return resources && !name.empty() ? resources->GetImageManager().GetImage(name, "") : nullptr;
}

// The item a "room:item" text names, or null, with nothing logged: events skip names that do
// not resolve.
CSpyItem* FindItemQuietly(const CRoomsManager* rooms, const std::string& text) {
  // HasItem is asked first so that GetItem is only called for an item that exists.
  const ItemPath path(text);
  return rooms && rooms->HasItem(path.room, path.item) ? rooms->GetItem(path.room, path.item) : nullptr;
}

} // namespace

bool CInvestigation::ProcessNextEvent() {
  // Held for a save, play stands where it is: the events wait for it to resume.
  if (m_Settling)
    return false;
  // The owner goes along with the event because its texts are looked up in the section of that
  // name: the room's for a room event, the investigation's for one of its own. The investigation's
  // events are asked only when the room has none ready.
  CSpyEventBase* event = nullptr;
  std::string owner;
  if (m_CurrentRoom && (event = m_CurrentRoom->GetEventsManager().GetNextReadyEvent()))
    owner = m_CurrentRoom->GetName();
  else if ((event = m_EventsManager.GetNextReadyEvent()))
    owner = m_Name;
  if (!event)
    return false;
  event->SetDone();
  return ExecuteEvent(event, owner);
}

// Only one state is remembered. Calling this from a state that was itself entered this way
// replaces the state of play with that dialog's, so the way back would lead to the dialog.
void CInvestigation::EnterEventState(std::int32_t state) {
  m_SavedState = m_State;
  m_State = state;
}

// With no current room the score counts; in a room with a solve count other than 0 it is dropped.
void CInvestigation::AddEventScore(std::int32_t score) {
  if (!m_Dialogs || (m_CurrentRoom && m_CurrentRoom->GetSolveCount() != 0))
    return;
  CDialogSpyGamePanel& panel = m_Dialogs->GetGamePanel();
  panel.SetScore(panel.GetScore() + score);
}

bool CInvestigation::ExecuteEvent(CSpyEventBase* event, const std::string& ownerName) {
  if (!event)
    return false;
  // The dialogs' second halves and the play loop read it.
  m_CurrentEvent = event;
  // A script's firing order can be followed in the log.
  a_log("CInvestigation::ExecuteEvent(). Event '%s' named '%s' of '%s'", event->GetClassName().c_str(),
        event->GetName().c_str(), ownerName.c_str());
  const std::array<std::string, kClassCount>& names = TypeNames();
  // The index found is the ClassIndex value the switch below uses; kClassCount means no name
  // matched.
  std::size_t type = 0;
  while (type < kClassCount && names[type] != event->GetClassName())
    ++type;
  // An investigation bound to no dialogs (the data checks) runs nothing.
  if (type == kClassCount || !m_Dialogs)
    return false;
  switch (type) {
  case kChangePersonages:
    return ExecuteChangePersonages(*event, ownerName);
  case kNpcItemIdent:
    return ExecuteNpcItemIdent(*event, ownerName);
  case kShowMessage:
    // The message does not change the play state, unlike the dialogs opened through
    // EnterEventState, so play goes on under it.
    m_Dialogs->ShowMessage(event->GetString(Key::TextId), ownerName, true);
    AddEventScore(event->GetInt(Key::AddScore));
    return true;
  case kEventForItem:
    return ExecuteEventForItem(*event, ownerName);
  case kChangePersonageInfo:
    return ExecuteChangePersonageInfo(*event);
  case kEventForComics:
    return ExecuteEventForComics(*event);
  case kPlayFlash:
    return ExecutePlayFlash(*event);
  case kMagicStarsChanger:
    for (const std::string& path : event->GetList(Key::Items))
      if (CSpyItem* item = FindItemQuietly(m_RoomsManager, path))
        item->SetMagicStars(event->GetBool(Key::ShowStars));
    AddEventScore(event->GetInt(Key::AddScore));
    return true;
  case kAddScore:
    AddEventScore(event->GetInt(Key::AddScore));
    return true;
  case kJumpToRoom:
    return ExecuteJumpToRoom(*event);
  // These four work on the current personage and share the check for one in ExecuteTaskChange.
  case kDelFromInventory:
  case kSetTaskCompleted:
  case kChangeVisibleTasks:
  case kAddISpyToTask:
    return ExecuteTaskChange(*event, type);
  case kSearchFinish:
    return ExecuteFinish(*event, ownerName, false);
  case kLocationFinish:
    return ExecuteFinish(*event, ownerName, true);
  case kInvestigationWin:
    return ExecuteInvestigationEnd(*event, false);
  case kInvestigationClose:
    return ExecuteInvestigationEnd(*event, true);
  case kPersonagesDialog:
    return ExecuteConversation(*event, ownerName, false);
  case kPersonagesPhoneDialog:
    return ExecuteConversation(*event, ownerName, true);
  case kShowIntro:
    return ExecuteShowIntro(*event, ownerName);
  case kPuzzleComplete:
  case kBackVisible:
  case kMapVisible:
    return ExecuteVisibility(*event, type);
  default:
    return false;
  }
}

// Takes one of two ways. With a call, only the ringing starts here and OnEventChangePersonages
// makes the change once the call has ended; without one, or when it does not start, the change is
// made at once and the state stays as it was.
bool CInvestigation::ExecuteChangePersonages(CSpyEventBase& event, const std::string& ownerName) {
  const std::string& prefix = event.GetString(Key::TextIdPrefix);
  const std::vector<std::string>& joining = event.GetList(Key::NewPersonages);
  CPersonage* current = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  // The call is with the first personage who joins: with nobody joining there is no call.
  if (!prefix.empty() && !joining.empty() &&
      m_Dialogs->GetDialogPhoneRing().StartPhoneSpeak(prefix, ownerName, current ? current->GetName() : std::string(),
                                                     joining)) {
    BlockPanel();
    PlayNamed(m_Resources, event.GetString(Key::Ringtone));
    EnterEventState(kPhoneChangePersonages);
    return true;
  }
  OnEventChangePersonages();
  return true;
}

// Second half of the change, working from m_CurrentEvent because a call may have lasted many
// frames since the event was executed. The order matters: the room is left, the active personages
// change, items and tasks move, the new personage is selected, and only then is a room entered
// again.
void CInvestigation::OnEventChangePersonages() {
  auto* event = dynamic_cast<SpyEvents::EChangePersonages*>(m_CurrentEvent);
  if (!event || !m_PersonagesManager)
    return;
  // m_CurrentRoom keeps pointing at the room that is left, which is what lets the end of this
  // method enter it again.
  if (m_CurrentRoom)
    m_CurrentRoom->Leave();
  // Leaving comes before joining, so a name in both lists ends up active.
  for (const std::string& name : event->GetList(Key::QuitPersonages))
    m_PersonagesManager->RemoveActivePersonage(name);
  for (const std::string& name : event->GetList(Key::NewPersonages))
    m_PersonagesManager->AddActivePersonage(name);

  auto findPersonage = [this](const std::string& name) {
    CPersonage* personage = m_PersonagesManager->FindPersonage(name);
    if (!personage)
      a_log("CInvestigation::OnEventChangePersonages(). Personage '%s' not exist!", name.c_str());
    return personage;
  };
  // Both personages are looked up before the item is taken out, so an unknown receiver leaves it
  // with the sender instead of losing it.
  for (const SpyEvents::EChangePersonages::SendItem& send : event->GetSendItemsList()) {
    CPersonage* from = findPersonage(send.from);
    CPersonage* to = findPersonage(send.to);
    if (!from || !to)
      continue;
    if (CSpyItem* item = from->GetInventory().RemoveItem(send.item))
      to->GetInventory().AddItem(item);
    else
      a_log("CInvestigation::FrameMove(). Change personage event, item '%s' not exist!", send.item.c_str());
  }
  for (const std::string& entry : event->GetList(Key::SendFinishedTasks)) {
    const ItemPath task(entry); // personage, colon, task
    CPersonage* personage = findPersonage(task.room);
    if (personage && !personage->CompleteInvTask(task.item))
      a_log("CInvestigation::OnEventChangePersonages(). Personage '%s', task '%s' not exist!", task.room.c_str(),
            task.item.c_str());
  }
  const std::string& ringtone = event->GetString(Key::Ringtone);
  // Ends the ringtone the call began with. The existence check guards the pointer that is used
  // directly on the next line.
  if (m_Resources && !ringtone.empty() && m_Resources->GetSoundManager().IsSoundExist(ringtone, ""))
    m_Resources->GetSoundManager().GetSound(ringtone, "")->Stop();
  const std::vector<std::string>& joined = event->GetList(Key::NewPersonages);
  // The first of those who joined becomes current; with nobody joining no selection is made here.
  if (!joined.empty())
    SelectPersonage(joined.front());

  // OpenGlobalMap sets the map's own state, so going on to ReturnToSavedState would overwrite it.
  // When it fails it has changed nothing, and the code below goes back to the room.
  if (event->GetBool(Key::IsGoToMap) && OpenGlobalMap())
    return;
  // No map to go to: the room left is entered again, or play would have no room at all.
  if (m_CurrentRoom) {
    // Comes after SelectPersonage, so the room is entered with the new personage already current.
    m_CurrentRoom->Enter(nullptr);
    UpdatePanelForRoom();
  }
  UnblockPanel();
  // After a call, the state the call began in; without one the state never changed.
  if (m_State == kPhoneChangePersonages)
    ReturnToSavedState();
}

// Fills the identify dialog completely before showing it, then holds play in that dialog's state.
// The text comes from the owner's section, the picture from the event.
bool CInvestigation::ExecuteNpcItemIdent(CSpyEventBase& event, const std::string& ownerName) {
  BlockPanel();
  CDialogItemIdent& dialog = m_Dialogs->GetDialogItemIdent();
  dialog.SetText(event.GetString(Key::TextId), ownerName);
  CDialogBase::SetWidgetImage(FindUnderRoot("ItemIdent", "NPC"), NamedImage(m_Resources, event.GetString(Key::NPC_Image)));
  CPersonage* personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  // The item leaves the inventory as the dialog opens, not when it closes.
  if (personage && event.GetBool(Key::IsDelItem))
    personage->GetInventory().RemoveItem(event.GetItemInInventory());
  // An item that is not found sets null, so nothing remains from an earlier identification.
  m_IdentifiedItem = FindItemQuietly(m_RoomsManager, event.GetString(Key::ShowItem));
  dialog.Show();
  PlaySound(m_DialogSound);
  EnterEventState(kIdentifyDialog);
  return true;
}

// Changes one piece of information a personage has about a room or an item. An empty ForPersonage
// means the current personage. An unknown personage changes nothing, and the event still counts as
// executed.
bool CInvestigation::ExecuteChangePersonageInfo(CSpyEventBase& event) {
  if (!m_PersonagesManager)
    return true;
  const std::string& name = event.GetString(Key::ForPersonage);
  CPersonage* personage =
      name.empty() ? m_PersonagesManager->GetCurrentPersonage() : m_PersonagesManager->FindPersonage(name);
  if (!personage)
    return true;
  const ItemPath path(event.GetString(Key::Item));
  // "hall:ROOM" changes the information on the room hall itself, while "hall:lamp" changes that on
  // its item lamp.
  if (path.item == kRoomInfo)
    personage->ChangeRoomInfo(path.room, event.GetString(Key::TypeInfo), event.GetString(Key::NewInfo));
  else
    personage->ChangeItemInfo(path, event.GetString(Key::TypeInfo), event.GetString(Key::NewInfo));
  // Only a change in the current room needs binding right away.
  if (m_CurrentRoom && path.room == m_CurrentRoom->GetName())
    m_CurrentRoom->BindPersonage();
  return true;
}

// Starts a conversation face to face or by phone. The panel is blocked and the state changed only
// once the dialog has started, so a failed start leaves play as it was, though ProcessNextEvent
// has already marked the event done.
bool CInvestigation::ExecuteConversation(CSpyEventBase& event, const std::string& ownerName, bool byPhone) {
  CPersonage* current = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  const std::string main = current ? current->GetName() : std::string();
  const std::string& prefix = event.GetString(Key::TextIdPrefix);
  const std::vector<std::string>& others = event.GetList(Key::DialogWithPersonages);
  // Nobody to talk to: the conversation cannot start.
  if (others.empty())
    return false;
  const bool started = byPhone ? m_Dialogs->GetDialogPhoneRing().StartPhoneSpeak(prefix, ownerName, main, others)
                               : m_Dialogs->GetDialogSpeakPersonages().StartPersonagesDialog(prefix, ownerName, main, others);
  if (!started)
    return false;
  BlockPanel();
  if (byPhone)
    PlayNamed(m_Resources, event.GetString(Key::Ringtone));
  EnterEventState(byPhone ? kPhoneConversation : kConversation);
  return true;
}

// The image decides whether there is a dialog. Without one the item changes and the score apply at
// once; with one they wait until the dialog is closed, through the same OnEventForItemClosed.
bool CInvestigation::ExecuteEventForItem(CSpyEventBase& event, const std::string& ownerName) {
  const std::string& image = event.GetString(Key::NPC_Image);
  if (image.empty()) {
    OnEventForItemClosed();
    return true;
  }
  BlockPanel();
  CDialogEventForItem& dialog = m_Dialogs->GetDialogEventForItem();
  dialog.SetText(event.GetString(Key::TextId), ownerName);
  dialog.SetNpcImage(NamedImage(m_Resources, image));
  dialog.Show();
  PlaySound(m_DialogSound);
  EnterEventState(kEventForItemDialog);
  return true;
}

void CInvestigation::OnEventForItemClosed() {
  if (!m_CurrentEvent)
    return;
  // Hiding comes first, so an item named under both keys ends up visible. The room is bound again
  // after each change that finds its item.
  for (const auto& [key, visible] : {std::pair{Key::HideItem, false}, std::pair{Key::ShowItem, true}}) {
    CSpyItem* item = FindItemQuietly(m_RoomsManager, m_CurrentEvent->GetString(key));
    if (!item)
      continue;
    item->SetVisible(visible);
    if (m_CurrentRoom)
      m_CurrentRoom->BindPersonage();
  }
  AddEventScore(m_CurrentEvent->GetInt(Key::AddScore));
}

// An event without a manager is logged with an empty file name.
void CInvestigation::LogEventFault(const CSpyEventBase& event, const std::string& fault) const {
  const CSpyEventsManager* events = event.GetEventsManager();
  a_log("CInvestigation::ExecuteEvent(). '%s': event %s: %s", events ? events->GetFile().c_str() : "",
        event.GetClassName().c_str(), fault.c_str());
}

bool CInvestigation::ExecuteEventForComics(CSpyEventBase& event) {
  if (m_CurrentRoom)
    m_CurrentRoom->Leave();
  // "list:track", or the track alone.
  const std::string& music = event.GetString(Key::ComicsMusic);
  // "night:rain" gives the list night and the track rain; "rain" alone gives an empty list and the
  // track rain. Only the first colon separates, so further ones stay in the track.
  const std::size_t colon = music.find(':');
  const std::string track = colon == std::string::npos ? music : music.substr(colon + 1);
  const std::string list = colon == std::string::npos ? std::string() : music.substr(0, colon);
  ScenePlayer& player = m_Dialogs->GetScenePlayer();
  player.PlayScene(kComicsFolder, event.GetString(Key::ComicsName), true, track, list);
  // A comic without pages is logged, and the comics state is entered all the same.
  if (!player.IsPlaying())
    LogEventFault(event, "comic '" + event.GetString(Key::ComicsName) + "' has no pages in " + kComicsFolder);
  EnterEventState(kComics);
  return true;
}

// The movie is started before the room is left and the panel hidden, so one that does not start
// leaves both untouched.
bool CInvestigation::ExecutePlayFlash(CSpyEventBase& event) {
  if (!m_Dialogs->GetDlgFlashPlayer().PlayFlash(event.GetString(Key::FlashFile), event.GetString(Key::MusicName), ""))
    return false;
  if (m_CurrentRoom)
    m_CurrentRoom->Leave();
  m_Dialogs->GetGamePanel().Hide();
  EnterEventState(kFlashMovie);
  return true;
}

// Applies the four types that change the current personage's inventory or tasks. With no personage
// there is nothing to change and the event counts as executed. The cases that end in break share
// the binding of the room at the bottom, which brings it in line with the changed tasks.
bool CInvestigation::ExecuteTaskChange(CSpyEventBase& event, std::size_t classIndex) {
  CPersonage* personage = m_PersonagesManager ? m_PersonagesManager->GetCurrentPersonage() : nullptr;
  if (!personage)
    return true;
  switch (classIndex) {
  case kDelFromInventory:
    for (const std::string& name : event.GetList(Key::DelItems))
      personage->GetInventory().RemoveItem(name);
    return true;
  case kSetTaskCompleted: {
    const ItemPath path(event.GetString(Key::TaskItem));
    const std::string& action = event.GetString(Key::ActionType);
    // Another action type marks nothing, but the sound and the score below still follow.
    if (action == "Click")
      personage->MarkItemClicked(path);
    else if (action == "Use")
      personage->MarkItemUsed(path);
    else if (action == "Pick")
      personage->MarkItemDone(path);
    if (m_CurrentRoom)
      m_CurrentRoom->BindPersonage();
    PlayNamed(m_Resources, event.GetString(Key::Sound));
    AddEventScore(event.GetInt(Key::AddScore));
    return true;
  }
  case kChangeVisibleTasks: {
    const bool toBottom = event.GetBool(Key::MoveShowTaskToBottom);
    // Here and for the room tasks below, hiding runs before showing, so a task in both lists ends
    // up visible.
    for (const auto& [key, visible] : {std::pair{Key::HideInvTasks, false}, std::pair{Key::ShowInvTasks, true}})
      for (const std::string& task : event.GetList(key))
        personage->SetInvTaskVisible(task, visible, toBottom);
    for (const auto& [key, visible] : {std::pair{Key::HideRoomTasks, false}, std::pair{Key::ShowRoomTasks, true}})
      for (const std::string& entry : event.GetList(key)) {
        const ItemPath task(entry); // room, colon, task
        personage->SetRoomTaskVisible(task.room, task.item, visible, toBottom);
      }
    break;
  }
  case kAddISpyToTask: {
    // A count below one draws nothing: it would be taken as billions of groups.
    const std::int32_t count = event.GetInt(Key::ISpyCount);
    // The signed test has to come before the cast, which would turn -1 into 4294967295.
    if (m_CurrentRoom && count > 0)
      personage->GenISpyTaskInRoom(m_CurrentRoom->GetName(), static_cast<std::uint32_t>(count), true);
    break;
  }
  default:
    return false;
  }
  if (m_CurrentRoom)
    m_CurrentRoom->BindPersonage();
  return true;
}

// Serves both finish dialogs, which differ in window, sound, state and the map change that only a
// location makes.
bool CInvestigation::ExecuteFinish(CSpyEventBase& event, const std::string& ownerName, bool location) {
  // The casts give both branches one type; references to two different dialog classes could not
  // share a conditional expression.
  CDialogBase& dialog = location ? static_cast<CDialogBase&>(m_Dialogs->GetDialogLocFinish())
                                 : static_cast<CDialogBase&>(m_Dialogs->GetDialogSearchFinish());
  const std::string& textId = event.GetString(Key::TextId);
  // An empty id still sets an empty text, which replaces the one an earlier event left in the
  // window.
  const std::u16string text = textId.empty() ? std::u16string() : CDialogBase::GetLocalizedText(textId, ownerName);
  CDialogPickItem::SetWindowText(FindUnderRoot(location ? "LocFinish" : "SearchFinish", nullptr), text);
  if (location) {
    // The second argument tells hiding (true) from disabling (false). With both flags set both
    // calls are made, hiding last. Without a map the dialog is still shown.
    if (auto* map = dynamic_cast<CGlobalMap*>(m_MapRoom)) {
      if (event.GetBool(Key::DisableOnMap))
        map->DisableLocationForCurrPersonage(m_CurrentLocation, false);
      if (event.GetBool(Key::HideOnMap))
        map->DisableLocationForCurrPersonage(m_CurrentLocation, true);
    }
  }
  dialog.Show();
  if (location)
    PlayNamed(m_Resources, kLocationCompletedSound);
  BlockPanel();
  PlaySound(m_DialogSound);
  EnterEventState(location ? kLocationFinished : kSearchFinished);
  return true;
}

// Closing ends the case at once, while winning starts the completion effect and waits in its
// state. Unopened items in the evidence box are only logged and do not stop the closing.
bool CInvestigation::ExecuteInvestigationEnd(CSpyEventBase& event, bool close) {
  if (close) {
    if (auto* box = dynamic_cast<CInvDockets*>(m_EvidenceBox))
      if (const std::uint32_t unopened = box->CountUnopened())
        a_log("Warning, remain not opened '%u' items in evidence box!", unopened);
    // Leave sets the state to built, so kFinished has to be written after it or the driver would
    // not see the end.
    Leave();
    m_State = kFinished;
    return true;
  }
  // The room is left here only when the map was not asked for or did not open.
  if (!(event.GetBool(Key::IsGoToMap) && OpenGlobalMap()) && m_CurrentRoom)
    m_CurrentRoom->Leave();
  BlockPanel();
  m_Dialogs->GetInvestigationCompleteEffect().Start(event.GetBool(Key::IsEndGame));
  // After a successful OpenGlobalMap the state saved here is the map's (31), otherwise the one
  // play was in when the event ran.
  EnterEventState(kInvestigationComplete);
  return true;
}

// Runs the intro again with the event's captions. An empty title or name id keeps the caption
// there was, and an empty sound keeps the sound.
bool CInvestigation::ExecuteShowIntro(CSpyEventBase& event, const std::string& ownerName) {
  CResManager* resources = m_Resources;
  auto text = [&](const std::string& key) {
    return resources ? resources->GetTextTable().getText(key, ownerName) : std::u16string();
  };
  if (const std::string& title = event.GetString(Key::TitleId); !title.empty())
    m_Intro.titleText = text(title);
  if (const std::string& name = event.GetString(Key::NameId); !name.empty())
    m_Intro.nameText = text(name);
  // The intro plays the sound its name says: none, the [Intro] section's, or the event's.
  // The name kept is the sound's own, so that a saved intro finds it again.
  const std::string& sound = event.GetString(Key::Sound);
  if (sound == kNoSound) {
    m_Intro.soundName.clear();
    m_IntroSound = nullptr;
  } else if (sound == kDefaultSound) {
    m_Intro.soundName = m_Ini.hasSectionKey("Intro", "Sound") ? m_Ini.getSectionValue("Intro", "Sound") : std::string();
  } else if (!sound.empty()) {
    m_Intro.soundName = sound;
    m_IntroSound = m_Resources ? m_Resources->GetSoundManager().GetSound(sound, "") : nullptr;
  }
  m_Intro.fadeEnd = event.GetBool(Key::FadeEnd);
  // Every progress value is rewound, because an intro that has already run would otherwise go on
  // from its end.
  m_Intro.phase = 0;
  m_Intro.titleAlpha = 0.f;
  m_Intro.nameAlpha = 0.f;
  m_Intro.running = true;
  m_Intro.skipped = false;
  m_Intro.pauseTimer = 0.f;
  // At 0.6 a second the black needs about 1.7 seconds to go from 1 to 0.
  m_FadeInCountdown = 1.f;
  m_FadeInRate = kFadeFromBlackSpeed;
  // Set directly, not through EnterEventState, so the saved state is left as it was.
  m_State = kIntro;
  return true;
}

// The two button types change both the panel and the current room's flag. The flag is what
// UpdatePanelForRoom goes by, so a change to the panel alone would be lost at its next call.
bool CInvestigation::ExecuteVisibility(CSpyEventBase& event, std::size_t classIndex) {
  const bool visible = event.GetBool(Key::Visible);
  switch (classIndex) {
  case kPuzzleComplete:
    SetPanelVisible("ContinueBtnPanel", visible);
    if (m_CurrentRoom)
      m_CurrentRoom->GetPropertys()->Set(CRoomPropertys::kContinueInsteadOfBack, visible);
    return true;
  case kBackVisible:
    SetPanelVisible("BackBtnPanel", visible);
    if (m_CurrentRoom)
      m_CurrentRoom->GetPropertys()->Set(CRoomPropertys::kBackAllowed, visible);
    return true;
  case kMapVisible:
    // The wish is kept for the investigation, not for one room; the control itself is enabled only
    // when there is also a map to open.
    m_MapVisible = visible;
    SetPanelEnabled("Map", visible && m_MapRoom);
    return true;
  default:
    return false;
  }
}

bool CInvestigation::ExecuteJumpToRoom(CSpyEventBase& event) {
  const std::string& roomName = event.GetString(Key::JumpRoomName);
  // Only logs the unknown name; JumpToRoom below then refuses it. "_BACK" is exempt because it
  // names no room.
  if (roomName != kBackRoomName && !(m_RoomsManager && m_RoomsManager->HasRoom(roomName)))
    LogEventFault(event, "room '" + roomName + "' is not a room of the case");
  // A refused jump leaves the map, the history and the panel alone, and the event still counts as
  // executed.
  if (!JumpToRoom(roomName, event.GetBool(Key::CloseUpMode)))
    return true;
  m_MapVisible = !event.GetBool(Key::MapDisable);
  if (event.GetBool(Key::BackDisable)) {
    // Cleared after the jump, because a close-up jump pushes the room it leaves on the history;
    // clearing earlier would keep that one.
    m_RoomHistory.clear();
    SetPanelVisible("BackBtnPanel", false);
  }
  SetPanelEnabled("Map", m_MapVisible && m_MapRoom);
  return true;
}
