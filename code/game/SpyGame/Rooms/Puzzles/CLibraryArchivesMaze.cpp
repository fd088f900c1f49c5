/*
 * Runs a maze puzzle room in which the heroine walks from door to door, either with a companion or
 * alone. Reset builds the map, then the planner, then the walkers, since each of these takes
 * pointers to the ones before it. Update turns clicks into walks and then runs the part for the
 * current mode, which moves the walkers and compares the shown room with the room of the route
 * door. That comparison drives the wrong-room count, the tips, the messages and the check signs.
 * The walkers report animations and room changes back through the delegate methods, which play the
 * door sounds. Win ends play, whether reached by walking out or through Solve.
 */
#include "game/SpyGame/Rooms/Puzzles/CLibraryArchivesMaze.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/CTipManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomSounds.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveKell.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMaren.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoutePlanner.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

#include <algorithm>

namespace {

// The value matters less than its initialiser: registering the class with the room factory happens
// while the program's statics are set up.
const bool kLibraryArchivesMazeRegistered = CLibraryArchivesMaze::RoomTypeRegistration();

constexpr const char* kMazeSettingsSection = "PuzzleData";
constexpr const char* kDoorOpenSound = "maze_door_open";
constexpr const char* kDoorCloseSound = "maze_door_close";
constexpr const char* kWrongWaySound = "maze_wrong_way";
constexpr const char* kMazeComeFromDoor = "COME_FROM_DOOR_ANIM";
constexpr const char* kMazeOutToDoor = "OUT_TO_DOOR_ANIM";

// The route rooms that speak to her when she is alone, each once per entry.
struct RoomMessage {
  int room;
  const char* key;
};
constexpr RoomMessage kRoomMessages[] = {{4, "Room4Msg"}, {5, "Room5Msg"}, {6, "Room6Msg1"}, {10, "Room10Msg"}};
// Room 6 has a second message once the first is closed.
constexpr int kSecondMessageRoom = 6;
constexpr const char* kSecondMessage = "Room6Msg2";

// The tips point at their anchor from above it, with the balloon's own width and text layout.
constexpr std::int32_t kTipWidth = -1;
constexpr std::int32_t kTipQuarter = 2;
constexpr std::int32_t kTipFormatting = 1;

// A saved check-sign name takes at least its NUL.
constexpr std::size_t kNameMinBytes = 1;

// A part of the name is enough, so an animation matches whatever stands before or after the door
// marker.
bool ContainsText(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

bool CLibraryArchivesMaze::RoomTypeRegistration() {
  return aObjFactory<CRoomBase>::RegisterClass<CLibraryArchivesMaze>();
}

CLibraryArchivesMaze::CLibraryArchivesMaze() = default;

// The walkers hold this room as their delegate. Ending them in the body means the room's other
// members still exist while they go.
CLibraryArchivesMaze::~CLibraryArchivesMaze() {
  m_Companion.reset();
  m_Heroine.reset();
  m_Planner.reset();
  m_Map.reset();
  m_RoomSounds.reset();
}

// ---- set-up ----

void CLibraryArchivesMaze::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is read before the base call, which may move it on. Asked afterwards, the test for
  // kListsMade could fail and the settings would not be read.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  aOptionsFile settings = GetRoomExtIni();
  // Without the section the members keep their values, which at first are room 0 and companion on.
  if (settings.selectSection(kMazeSettingsSection)) {
    m_DisplayedRoomId = settings.getInt("displayedRoomId", 0);
    m_WithCompanion = settings.getBool("withKell", true);
  }
  // A sound may be null from here on, so the code that plays or stops one tests it first.
  m_DoorOpenSound = GetSound(kDoorOpenSound);
  m_DoorCloseSound = GetSound(kDoorCloseSound);
  m_WrongWaySound = GetSound(kWrongWaySound);
}

// Needs the planner and the map in place, because the heroine keeps working with both. The old
// heroine is dropped first, so two of them never exist side by side. Reset and the "#N_LOST"
// restart both come through here.
void CLibraryArchivesMaze::BuildHeroine() {
  m_Heroine.reset();
  m_Heroine = std::make_unique<CArchiveMaren>(this, &GetRoomIni(), &GetRoomExtIni(), m_Planner.get(), m_Map.get());
  m_Heroine->SetDelegate(this);
}

void CLibraryArchivesMaze::Reset() {
  CRoomBase::Reset();
  // The walkers use the planner and the map: they go first.
  m_Companion.reset();
  // With the walkers and the planner gone, nothing built here still works with the old map when
  // the next assignment destroys it.
  m_Heroine.reset();
  m_Planner.reset();
  m_Map = std::make_unique<CArchiveMazeMap>(this, &GetRoomExtIni());
  // The room is switched before the planner and the walkers are made, so they start with a map
  // that already has its room.
  m_Map->SwitchRoom(m_DisplayedRoomId, 0, 0);
  m_Planner = std::make_unique<CArchiveRoutePlanner>(this, m_Map.get(), &GetRoomIni());
  BuildHeroine();
  if (m_WithCompanion) {
    m_Companion = std::make_unique<CArchiveKell>(this, &GetRoomIni(), &GetRoomExtIni(), m_Planner.get(), m_Map.get(),
                                                 this);
    m_Companion->SetDelegate(this);
  } else if (CResManager* resources = CResManager::getSingleton()) {
    // The sound set exists only in the mode without a companion. Elsewhere a null m_RoomSounds is
    // therefore a normal case, not a failure.
    m_RoomSounds.reset();
    m_RoomSounds = std::make_unique<CRoomSounds>(GetName(), GetRoomExtIni(), resources->GetSoundManager());
  }
  m_FadingChecks.clear();
  m_Won = false;
  m_Reserved = 0;
  m_MessageDelay = 0.f;
  m_WrongCount = 0;
  // At 0, the next update that finds any other current room treats it as a fresh entry and runs
  // the entry steps for the starting room too.
  m_LastRoom = 0;
  m_RoomMessageShown = false;
  m_Room6SecondShown = false;
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
}

// ---- play ----

namespace {

// The end of a walker's steps, once per walk.
void LogStands(bool& walked, const CArchivePersonage* walker, const char* name) {
  // The caller keeps the flag from one update to the next, and the line is logged on the change
  // from steps to no steps. With steps in updates 1 and 2 and none in 3 and 4, it is logged in
  // update 3 only. A missing walker leaves the flag alone.
  if (!walker)
    return;
  if (walked && !walker->HasSteps())
    a_log("CLibraryArchivesMaze: %s stands in room %d.", name, walker->GetArchiveRoom());
  walked = walker->HasSteps();
}

} // namespace

// The base runs first and its state is what is returned. A passive update stops there: no clicks,
// no walking, no timers.
std::int32_t CLibraryArchivesMaze::Update(float dt, bool passive) {
  const std::int32_t state = CRoomBase::Update(dt, passive);
  if (passive)
    return state;
  // A click counts only when an item has the focus, none is being carried, no message is open and
  // the maze is not won.
  if (IsLeftButtonPressed() && m_FocusedItem && !m_PickedItem && !IsMessageShown(*this) && m_Heroine && !m_Won) {
    if (m_FocusedItem->IsName(kLostItem)) {
      // The offer to start over is taken by picking it: the base picking is off here.
      PickItem(m_FocusedItem, false);
    } else {
      int x = 0, y = 0;
      GetMousePosition(x, y);
      // Doors are searched by rectangle first, so a click inside a door sends her to it even when
      // another item, such as the floor, has the focus.
      CSpyItem* door = DoorAt(static_cast<float>(x), static_cast<float>(y));
      m_Heroine->WalkTo(door ? door : m_FocusedItem);
    }
  }
  if (m_WithCompanion)
    UpdateWithCompanion(dt);
  else
    UpdateAlone(dt);
  // Tested again because the update just above may have won the maze.
  if (!m_Won) {
    LogStands(m_HeroineWalked, m_Heroine.get(), "Maren");
    LogStands(m_CompanionWalked, m_Companion.get(), "Kell");
    // Both must have run out of steps, in the same room, and that room must be the one shown. The
    // flag kept from the last update makes this one log line per meeting.
    const bool together = m_Heroine && m_Companion && !m_Heroine->HasSteps() && !m_Companion->HasSteps() &&
                          m_Heroine->GetArchiveRoom() == m_Companion->GetArchiveRoom() &&
                          IsCurrentRoom(m_Heroine->GetArchiveRoom());
    if (together && !m_StoodTogether)
      a_log("CLibraryArchivesMaze: both stand in room %d.", m_Heroine->GetArchiveRoom());
    m_StoodTogether = together;
  }
  return state;
}

void CLibraryArchivesMaze::LogEntry(int room, bool onRoute) const {
  a_log("CLibraryArchivesMaze: Maren comes into room %d by door %d, %s the route.", room,
        m_Heroine ? m_Heroine->GetEntryDoor() : 0, onRoute ? "on" : "off");
}

void CLibraryArchivesMaze::UpdateWithCompanion(float dt) {
  if (m_Won || !m_Map || !m_Heroine)
    return;
  // She moves before the current room is read, because her walk can change it. Read earlier, an
  // entry would be noticed one update late.
  m_Heroine->Update(dt);
  const int current = m_Map->m_CurrentRoom;
  if (current != m_LastRoom) {
    m_LastRoom = current;
    m_LostMessageRoom = 0;
    HideTip();
    ResetDoorsAlpha();
    LogEntry(current, CArchiveMazeMap::RoomOf(m_Map->GetRouteDoor()) == current);
  }
  // Only the first wrong room of a detour is announced.
  if (CArchiveMazeMap::RoomOf(m_Map->GetRouteDoor()) == current) {
    m_WrongCount = 0;
    m_LostMessageShown = false;
  } else if (current != m_LostMessageRoom && !m_LostMessageShown && m_WrongCount == 0) {
    ShowMessage("lostWithKell");
    a_log("CLibraryArchivesMaze: she is lost in room %d.", current);
    // The count goes into the saved record while the flag does not. After loading in the middle of
    // a detour, it is the count that keeps the message from coming again.
    m_WrongCount = 1;
    m_LostMessageRoom = current;
    m_LostMessageShown = true;
    if (m_WrongWaySound)
      m_WrongWaySound->Play(false, false);
  }
  // Her room number is -1 once she is out of the maze.
  if (m_Heroine->GetArchiveRoom() == -1)
    Win();
  if (!m_Companion)
    return;
  m_Companion->Update(dt);
  // The flag makes the tip appear once per wait instead of on each update, and tells the other
  // branch that there is a tip to take down when the wait ends.
  if (m_Companion->IsWaiting()) {
    if (!m_HintTipShown && m_Companion->GetArchiveRoom() == m_Heroine->GetArchiveRoom()) {
      ShowTipAbove("Kellhint", m_Companion->GetX(), m_Companion->GetY(), kCompanionTipLift);
      m_HintTipShown = true;
    }
  } else if (m_HintTipShown) {
    HideTip();
    m_HintTipShown = false;
  }
}

void CLibraryArchivesMaze::UpdateAlone(float dt) {
  // Fading comes before the test for a won maze, so signs still in the list go on fading after the
  // win. The clamp ends on exactly 1, the value the erase below compares with: 0.9 after half a
  // second would be 1.15 and becomes 1.
  for (CSpyItem* sign : m_FadingChecks)
    sign->SetAlpha(std::min(1.f, sign->GetAlpha() + kCheckFadePerSecond * dt), false);
  std::erase_if(m_FadingChecks, [](const CSpyItem* sign) { return sign->GetAlpha() == 1.f; });
  if (m_Won || !m_Map || !m_Heroine)
    return;
  m_Heroine->Update(dt);
  const int current = m_Map->m_CurrentRoom;
  const bool onRoute = CArchiveMazeMap::RoomOf(m_Map->GetRouteDoor()) == current;
  if (current != m_LastRoom)
    EnterAlone(current, onRoute);
  const bool standing = !m_Heroine->HasSteps();
  // The first wrong room makes the count 1 and the next one 2, so the lost tip waits for the
  // second. It appears once she stands still. Later, a tip no longer shown while m_HintTipShown is
  // still set means it was closed, and "#N_LOST" is made visible. Entering a room clears the flag,
  // so a further wrong room brings the tip again.
  if (!onRoute && m_WrongCount >= 2) {
    if (standing && !IsTipShown() && !m_HintTipShown) {
      m_LostTipShown = true;
      ShowTipAbove("lostWithoutKell", m_Heroine->GetX(), m_Heroine->GetY(), kHeroineTipLift);
      m_HintTipShown = true;
    } else if (!IsTipShown() && m_HintTipShown) {
      // The player closed the tip: the way to start over is offered.
      if (CSpyItem* lost = OwnItem(kLostItem); lost && !lost->IsVisible())
        lost->SetVisible(true);
    }
  }
  // On the route with a count of exactly 1: she took one wrong room and came back. Clearing the
  // count keeps the tip from repeating on the next update.
  if (onRoute && m_WrongCount == 1 && standing && !IsTipShown()) {
    ShowTipAbove("backToRightRoom", m_Heroine->GetX(), m_Heroine->GetY(), kHeroineTipLift);
    m_WrongCount = 0;
    m_HintTipShown = true;
  }
  // Held at exactly 0, because the test for the messages below compares with 0.
  m_MessageDelay = std::max(0.f, m_MessageDelay - dt);
  if (m_RoomSounds)
    m_RoomSounds->Update(dt);
  if (m_Heroine->GetArchiveRoom() == -1)
    Win();
  // A room message waits for the delay to run out and for the room's sounds to fall silent, so the
  // two do not overlap. Without a sound set no message is shown.
  if (onRoute && m_MessageDelay == 0.f && m_RoomSounds && !m_RoomSounds->IsAnyPlaying())
    ShowRoomMessages(current);
}

// Runs once per change of room, because m_LastRoom is set at once. A wrong room raises the count
// and leaves signs, delay and message flags untouched. A route room restarts the message delay and
// clears the message flags, so coming back to it can show its messages again.
void CLibraryArchivesMaze::EnterAlone(int room, bool onRoute) {
  m_LastRoom = room;
  LogEntry(room, onRoute);
  HideTip();
  m_HintTipShown = false;
  if (!onRoute) {
    ++m_WrongCount;
    if (m_RoomSounds)
      m_RoomSounds->SwitchToRoom(-1);
    return;
  }
  m_MessageDelay = kMessageDelaySeconds;
  m_RoomMessageShown = false;
  m_Room6SecondShown = false;
  // Fully opaque at once: the next update's fade drops them from the list.
  for (int passed = 1; passed < room; ++passed) {
    CSpyItem* sign = OwnItem(kCheckPrefix + std::to_string(passed));
    if (sign && !sign->IsVisible()) {
      sign->SetAlpha(1.f, false);
      sign->SetVisible(true);
      m_FadingChecks.push_back(sign);
    }
  }
  if (m_RoomSounds)
    m_RoomSounds->SwitchToRoom(room);
}

void CLibraryArchivesMaze::ShowRoomMessages(int room) {
  // Called on each update while the conditions hold, so the flags limit it. In room 6 the first
  // call shows "Room6Msg1" and sets the flag. Later calls take the other branch, and once the
  // message is closed "Room6Msg2" follows, once. Rooms that are not in the table show nothing.
  if (!m_RoomMessageShown) {
    for (const RoomMessage& message : kRoomMessages)
      if (message.room == room) {
        ShowMessage(message.key);
        m_RoomMessageShown = true;
      }
  } else if (room == kSecondMessageRoom && !IsMessageShown(*this) && !m_Room6SecondShown) {
    ShowMessage(kSecondMessage);
    m_Room6SecondShown = true;
  }
}

void CLibraryArchivesMaze::ShowTipAbove(const char* key, float x, float y, float lift) {
  CSpyGameDialogs* dialogs = GetDialogs();
  if (!dialogs)
    return;
  // The point is in room coordinates, so the room's position is added and the lift taken off. With
  // y 400, a room at y 50 and a lift of 110, the tip goes to 340.
  const aVector2 origin = GetPosition();
  dialogs->GetTipManager().ShowUserTip(GetRoomText(key, GetName()), static_cast<std::int32_t>(x + origin.x),
                                       static_cast<std::int32_t>(y + origin.y - lift), kTipWidth, kTipQuarter,
                                       kTipFormatting);
}

void CLibraryArchivesMaze::HideTip() {
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->GetTipManager().HideTip();
}

bool CLibraryArchivesMaze::IsTipShown() const {
  const CSpyGameDialogs* dialogs = GetDialogs();
  return dialogs && dialogs->GetTipManager().IsTipShown();
}

// Tries the doors by number from 1 and stops at the first number without an item, so a gap would
// hide the doors after it. A hidden door is passed over without ending the search. Where doors
// overlap, the lowest number wins.
CSpyItem* CLibraryArchivesMaze::DoorAt(float x, float y) {
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  for (int n = 1;; ++n) {
    CSpyItem* door = OwnItem(CArchiveRoom::kDoorPrefix + std::to_string(n));
    if (!door)
      return nullptr;
    if (!door->IsVisible())
      continue;
    const aVector2 at = door->GetPosition();
    const int left = static_cast<int>(at.x), top = static_cast<int>(at.y);
    // The right and bottom edges are outside: a door at x 100 with width 50 takes 100 to 149.
    if (px >= left && px < left + door->GetWidth() && py >= top && py < top + door->GetHeight())
      return door;
  }
}

void CLibraryArchivesMaze::ResetDoorsAlpha() {
  for (int n = 1;; ++n) {
    CSpyItem* door = OwnItem(CArchiveRoom::kDoorPrefix + std::to_string(n));
    if (!door)
      return;
    // Hidden doors get full alpha as well, so they are opaque when they are shown later.
    door->SetAlpha(1.f, false);
  }
}

void CLibraryArchivesMaze::ShowAllChecked() {
  for (int n = 1;; ++n) {
    CSpyItem* sign = OwnItem(kCheckPrefix + std::to_string(n));
    if (!sign)
      return;
    // A sign already showing keeps its alpha, so one that is still fading in is left to
    // UpdateAlone.
    if (!sign->IsVisible()) {
      sign->SetAlpha(1.f, false);
      sign->SetVisible(true);
    }
  }
}

void CLibraryArchivesMaze::StopAllSounds() {
  // Sounds the room lacks are null and skipped. The walkers and the sound set stop their own, and
  // either may be missing, depending on the mode.
  for (aSound* sound : {m_DoorOpenSound, m_DoorCloseSound, m_WrongWaySound})
    if (sound && sound->IsPlaying())
      sound->Stop();
  if (m_Heroine)
    m_Heroine->StopSound();
  if (m_Companion)
    m_Companion->StopSound();
  if (m_RoomSounds)
    m_RoomSounds->StopAll();
}

void CLibraryArchivesMaze::Win() {
  // From here on updates take no clicks and move no walkers. Reset clears the flag again.
  m_Won = true;
  a_log("CLibraryArchivesMaze: the way out is found.");
  if (!m_WithCompanion)
    ShowAllChecked();
  StopAllSounds();
  if (CSpyItem* marker = OwnItem(kWinItem))
    marker->SetVisible(true);
  WithdrawSolve(*this);
}

void CLibraryArchivesMaze::Solve() {
  CRoomBase::Solve();
  Win();
}

bool CLibraryArchivesMaze::HasHints() {
  // The base is still called, but its answer is dropped.
  CRoomBase::HasHints();
  return false;
}

void CLibraryArchivesMaze::PutPickedItemToInventory() {
  // Acts only while a picked item waits to be put away.
  if (m_State != kPickWaits)
    return;
  if (!m_PickingItem || !m_PickingItem->IsName(kLostItem)) {
    CRoomBase::PutPickedItemToInventory();
    return;
  }
  // The item was only a button for starting over, so it does not stay in the inventory. Hiding it
  // lets UpdateAlone offer it again, since that looks for a hidden one. The base method is not
  // called on this path, so the picking item and the state are put back by hand.
  m_PickingItem->SetInInventory(false);
  m_PickingItem->SetVisible(false);
  m_PickingItem = nullptr;
  m_State = kActive;
  m_WrongCount = 0;
  m_LostTipShown = false;
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->HideAll();
  for (int n = 1;; ++n) {
    CSpyItem* sign = OwnItem(kCheckPrefix + std::to_string(n));
    if (!sign)
      break;
    sign->SetVisible(false);
  }
  m_DisplayedRoomId = 1;
  // The map is kept and rewound in place, because the planner still points to it. m_LastRoom is
  // left as it was: if she was lost in room 12, the next update sees room 1 as a new entry and
  // runs EnterAlone for it.
  if (m_Map) {
    m_Map->m_CurrentRoom = 0;
    m_Map->m_RoutePosition = -1;
    m_Map->m_NextRoomCursor = 2;
    m_Map->SwitchRoom(1, 0, 0);
  }
  // A new heroine brings no steps left over from the walk that was broken off. She is built after
  // the map is back in room 1.
  BuildHeroine();
}

// ---- the walkers' questions and news ----

bool CLibraryArchivesMaze::IsCurrentRoom(int roomNumber) { return m_Map && m_Map->m_CurrentRoom == roomNumber; }

int CLibraryArchivesMaze::GetHeroineTarget() { return m_Heroine ? m_Heroine->GetEntryDoor() : 0; }

void CLibraryArchivesMaze::Restart(aSound* sound) {
  // A sound that is still playing is cut off and begun again, so a second door soon after the
  // first is heard from its start.
  if (!sound)
    return;
  if (sound->IsPlaying())
    sound->Stop();
  sound->Play(false, false);
}

void CLibraryArchivesMaze::OnAnimStarted(const ArchiveWalkStep& step, CArchivePersonage* walker) {
  // Only doors in the room on screen are heard. A companion walking through another room opens his
  // doors silently.
  if (walker && ContainsText(step.animation, kMazeOutToDoor) && IsCurrentRoom(walker->GetArchiveRoom()))
    Restart(m_DoorOpenSound);
}

void CLibraryArchivesMaze::OnAnimFinished(const std::string& animationName, CArchivePersonage* walker) {
  // The closing sound waits for the end of the animation, when the walker has come in through the
  // door.
  if (walker && ContainsText(animationName, kMazeComeFromDoor) && IsCurrentRoom(walker->GetArchiveRoom()))
    Restart(m_DoorCloseSound);
}

void CLibraryArchivesMaze::OnRoomChanged(int oldRoom, int newRoom, CArchivePersonage* walker) {
  // The room left is the one tested: a walker going out of the shown room is heard closing the
  // door behind him.
  if (IsCurrentRoom(oldRoom))
    Restart(m_DoorCloseSound);
  if (walker && walker == m_Companion.get())
    a_log("CLibraryArchivesMaze: Kell goes from room %d to room %d.", oldRoom, newRoom);
}

// ---- record ----

void CLibraryArchivesMaze::SaveOwn(SaveWriter& out) const {
  // The order of these writes is the record's format, and LoadOwn has to read in the same order. A
  // part that is missing writes nothing and leaves no mark, so the record fits only a maze with
  // the same parts, which means the same mode.
  out.writeInt32(m_DisplayedRoomId);
  out.writeBool(m_Won);
  out.writeInt32(m_WrongCount);
  out.writeByte(m_Reserved);
  out.writeBool(m_LostTipShown);
  out.writeFloat(m_MessageDelay);
  out.writeBool(m_RoomMessageShown);
  out.writeBool(m_Room6SecondShown);
  out.writeInt32(static_cast<std::int32_t>(m_FadingChecks.size()));
  // Signs are written by name, because their addresses mean nothing in another run. LoadOwn looks
  // them up among the room's items.
  for (const CSpyItem* sign : m_FadingChecks)
    out.writeString(sign->GetName());
  if (m_Map)
    m_Map->Save(out);
  if (m_Heroine)
    m_Heroine->Save(out);
  if (m_Companion)
    m_Companion->Save(out);
  if (m_RoomSounds)
    m_RoomSounds->Save(out);
}

void CLibraryArchivesMaze::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

// The maze's own values are read into locals and stored only when everything has been read. The
// parts, however, load in place, so a failure in a later one leaves earlier ones changed. The
// caller has to put those back.
bool CLibraryArchivesMaze::LoadOwn(SaveReader& in) {
  const std::int32_t displayed = in.readInt32();
  const bool won = in.readBool();
  const std::int32_t wrongCount = in.readInt32();
  const std::uint8_t reserved = in.readByte();
  const bool lostTipShown = in.readBool();
  float delay = 0.f;
  ReadFiniteFloats(in, {&delay});
  const bool roomMessageShown = in.readBool();
  const bool room6SecondShown = in.readBool();
  const std::int32_t count = in.readCount(kNameMinBytes);
  std::vector<CSpyItem*> fading;
  // A name the room does not have is dropped without failing the record.
  for (std::int32_t i = 0; i < count && !in.failed(); ++i)
    if (CSpyItem* sign = OwnItem(in.readString()))
      fading.push_back(sign);
  if (in.failed())
    return false;
  // The parts read themselves whole or not at all.
  if (m_Map)
    m_Map->Load(in);
  if (m_Heroine && !in.failed())
    m_Heroine->Load(in);
  if (m_Companion && !in.failed())
    m_Companion->Load(in);
  if (m_RoomSounds && !in.failed())
    m_RoomSounds->Load(in);
  if (in.failed())
    return false;
  m_DisplayedRoomId = displayed;
  m_Won = won;
  m_WrongCount = wrongCount;
  m_Reserved = reserved;
  m_LostTipShown = lostTipShown;
  m_MessageDelay = delay;
  m_RoomMessageShown = roomMessageShown;
  m_Room6SecondShown = room6SecondShown;
  m_FadingChecks = std::move(fading);
  return true;
}

void CLibraryArchivesMaze::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // A record cut inside a later part must not leave the earlier parts loaded: the maze as it
  // was is put back from its own record.
  std::vector<std::uint8_t> before;
  // The backup must be written before LoadOwn touches any part.
  SaveWriter backup(before, 1 << 24);
  SaveOwn(backup);
  if (LoadOwn(payload))
    return;
  // The old state comes back through a reader of its own, so the payload's reader stays failed and
  // the caller can tell that the record was not taken.
  SaveReader restore(before.data(), before.data() + before.size());
  LoadOwn(restore);
}
