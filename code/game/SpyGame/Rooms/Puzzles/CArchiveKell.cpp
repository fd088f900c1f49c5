/*
 * Drives the companion as a queue of walk steps: the planner fills m_State.steps, RunStep works
 * off the front one, and ChooseNextWalk decides what follows once the queue is empty. Two rooms
 * are kept apart throughout: m_State.archiveRoom is where he is, and the map's m_CurrentRoom is
 * what the player sees. Each update first counts down the fetch delay and checks for a change of
 * displayed room, because the choice of the next walk depends on both. Unseen steps still run to
 * their end, with his animations hidden and his step sound stopped.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchiveKell.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/Objects/CSpyObjAdvAnim.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivePersonageDelegate.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"
#include "game/SpyGame/Rooms/Puzzles/ILibraryArchives.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

#include <algorithm>

CArchiveKell::CArchiveKell(CRoomBase* room, const aOptionsFile* roomIni, const aOptionsFile* roomExtIni,
                           CArchiveRoutePlanner* planner, CArchiveMazeMap* map, ILibraryArchives* maze)
    : CArchivePersonage(room, roomIni, planner, map), m_RoomExtIni(roomExtIni), m_Maze(maze) {
  m_State.archiveRoom = 1;
  if (roomExtIni) {
    // Selecting a section changes the file object, so this works on a copy and leaves the caller's
    // settings as they are.
    aOptionsFile ext = *roomExtIni;
    if (ext.selectSection("PuzzleData"))
      m_State.speed = DataRange::Read(ext, "speedKell", 0.f, DataRange::kSpeed);
  }
  LoadAnimationPoints("KellAnimationPoint");
  std::vector<int> doors;
  if (map && map->GetRoom(1))
    map->GetRoom(1)->GetDoorIds(doors);
  // Door 0 stands for no door here, when there is no map, no room 1 or a room without doors.
  if (planner)
    planner->PlanDoorEntry(doors.empty() ? 0 : doors.front(), kSuffix, m_State.steps);
  if (room)
    m_StepSound = room->GetSound(kStepSound);
}

bool CArchiveKell::IsDisplayed() const { return m_Maze && m_Maze->IsCurrentRoom(m_State.archiveRoom); }

// A nonzero m_Reserved, which only a loaded record can bring in, hides the wait from callers until
// that wait step ends and RunStep clears it.
bool CArchiveKell::IsWaiting() const { return HasSteps() && m_State.steps.front().IsWait() && m_Reserved == 0; }

void CArchiveKell::Hide() { HideAnimations(kSuffix); }

void CArchiveKell::Idle() {
  const std::string name = Name(m_State.direction == ArchiveWalkStep::kRight ? "MAN_MOVE_RIGHT_ANIM" : "MAN_MOVE_LEFT_ANIM");
  PlaceAnimation(name);
  if (IsDisplayed())
    ShowAnimation(name, kSuffix);
  else
    HideAnimations(kSuffix);
}

void CArchiveKell::Update(float dt) {
  CArchivePersonage::Update(dt);
  // The methods called below use m_Map without testing it, so this check has to stay ahead of
  // them.
  if (!m_Map)
    return;
  // At the end of the route, seen, he has nowhere left to lead her.
  if (!HasSteps() && m_State.archiveRoom == static_cast<int>(m_Map->GetRoomCount()) && IsDisplayed()) {
    Idle();
    return;
  }
  // Stopping at exactly 0 matters, since ChooseNextWalk compares the delay with 0 for equality.
  m_FetchDelay = std::max(0.f, m_FetchDelay - dt);
  WatchDisplayedRoom();
  if (HasSteps())
    RunStep(dt);
  else
    ChooseNextWalk();
}

// Acts only on a change of room. With the route door in room 3, entering room 5 makes the count 1,
// and room 6 makes it 2 and starts the delay. A further wrong room 7 makes it 3 and starts the
// delay afresh, while a return to room 3 clears both.
void CArchiveKell::WatchDisplayedRoom() {
  const int displayed = m_Map->m_CurrentRoom;
  if (displayed == m_LastSeenRoom)
    return;
  if (displayed == CArchiveMazeMap::RoomOf(m_Map->GetRouteDoor())) {
    m_StrayCount = 0;
    m_FetchDelay = 0.f;
  } else {
    ++m_StrayCount;
    if (m_StrayCount >= 2)
      m_FetchDelay = kFetchDelaySeconds;
  }
  m_FetchDone = false;
  m_LastSeenRoom = displayed;
}

void CArchiveKell::RunStep(float dt) {
  ArchiveWalkSteps& steps = m_State.steps;
  ArchiveWalkStep& step = steps.front();
  // Taken before finish can erase the step; after that the reference must not be read, yet the
  // sound code at the end still needs to know.
  const bool waiting = step.IsWait();
  const auto finish = [this, &steps] {
    steps.erase(steps.begin());
    NextStep();
  };

  if (step.IsRoomSwitch()) {
    const int oldRoom = m_State.archiveRoom;
    m_State.archiveRoom = step.targetRoom;
    if (m_Delegate)
      m_Delegate->OnRoomChanged(oldRoom, m_State.archiveRoom, this);
    finish();
  } else if (waiting) {
    // The step ends on the first frame that would take the wait below 0. With 1 second left and
    // frames of 0.5, two frames bring it to exactly 0 and the third ends it.
    if (step.wait - dt < 0.f) {
      m_Reserved = 0;
      finish();
    } else {
      step.wait -= dt;
      Idle();
    }
  } else if (step.IsInPlace()) {
    // A silent animation means one of two things: the step has not begun yet, or its animation has
    // run out. The animationStarted flag tells them apart, so the step is begun once and ended
    // once.
    if (!IsAnimationPlaying(step.animation)) {
      if (!m_State.animationStarted) {
        BeginInPlaceStep(step, kSuffix, IsDisplayed());
      } else {
        EndInPlaceStep(step);
        finish();
      }
    } else if (IsDisplayed()) {
      ShowAnimation(step.animation, kSuffix);
    }
  } else if (MoveAlong(step, dt, kSuffix, IsDisplayed())) {
    finish();
  }

  // Asked again after the step has run, because a room switch above may have moved him into or out
  // of the displayed room.
  const bool displayed = IsDisplayed();
  if (!displayed) {
    HideAnimations(kSuffix);
    // Hidden items do not advance: his animations run on here, so that unseen steps end.
    if (HasSteps())
      if (CSpyItem* item = FindItem(m_State.steps.front().animation))
        if (auto* blocks = dynamic_cast<CSpyObjAdvAnim*>(item->GetMainObject()))
          if (aAdvAnim* animation = blocks->GetAnimation())
            animation->Update(dt);
  }
  // The sound follows whether he is seen. A wait step leaves it alone, and ChooseNextWalk stops it
  // when the queue runs dry.
  if (!waiting && m_StepSound) {
    if (displayed && !m_StepSound->IsPlaying())
      m_StepSound->Play(false, false);
    else if (!displayed && m_StepSound->IsPlaying())
      m_StepSound->Stop();
  }
}

void CArchiveKell::ChooseNextWalk() {
  StopSound();
  if (m_Map->GetRouteDoor() == 0) {
    Idle();
    return;
  }
  if (m_Waiting && m_Maze && !m_FetchInProgress) {
    // Once she is in his room the waiting ends, and the walk itself is planned on the next update.
    m_Waiting = !IsDisplayed();
    if (!m_Waiting)
      return;
    if (CArchiveMazeMap::RoomOf(m_Map->GetRouteDoor()) != m_Map->m_CurrentRoom && !m_FetchDone && m_StrayCount >= 2 &&
        m_FetchDelay == 0.f) {
      // Tried once per room she enters: a failed fetch is logged once, not every frame.
      m_FetchInProgress = FetchHeroine();
      m_FetchDone = true;
    }
    return;
  }
  m_FetchInProgress = false;
  int door = m_Map->GetRouteDoor();
  // He can be a room ahead of the route door: with that door in room 3 and him already in room 4,
  // the door he needs is the next one.
  if (CArchiveMazeMap::RoomOf(door) != m_State.archiveRoom)
    door = m_Map->GetNextRouteDoor();
  const std::string doorName = CArchiveRoom::kDoorPrefix + std::to_string(CArchiveMazeMap::DoorOf(door));
  if (CSpyItem* item = FindItem(doorName))
    GoToDoor(item);
  else if (door != 0)
    Idle();
  else
    m_Waiting = true;
}

bool CArchiveKell::GoToDoor(CSpyItem* door) {
  if (!m_Planner)
    return false;
  m_Planner->PlanWalk(door, {m_State.x, m_State.y}, {0.f, 0.f}, m_State.direction, m_State.archiveRoom, kSuffix,
                      m_State.steps);
  if (!m_Maze || IsDisplayed())
    return true;
  ArchiveWalkSteps& steps = m_State.steps;
  // Searching from the back passes over the in-place animations that close the plan and finds the
  // step whose end gives his waiting place.
  const auto lastMove =
      std::find_if(steps.rbegin(), steps.rend(), [](const ArchiveWalkStep& step) { return !step.inPlace; });
  if (lastMove != steps.rend()) {
    m_State.direction = lastMove->direction;
    const bool left = lastMove->direction == ArchiveWalkStep::kLeft;
    // He stops short on the side he comes from: for a walk ending at x 400 that is 450 when
    // heading left and 350 when heading right.
    m_State.x = lastMove->end.x + (left ? kWaitBeforeDoorPx : -kWaitBeforeDoorPx);
    m_State.y = lastMove->end.y;
  }
  // The empty queue sends the next update back to ChooseNextWalk; when she enters, the walk is
  // planned again from this nearer place.
  steps.clear();
  m_Waiting = true;
  return false;
}

int CArchiveKell::DrawDoor(int room, int excludedDoor) const {
  const CArchiveRoom* archiveRoom = m_Map ? m_Map->GetRoom(room) : nullptr;
  if (!archiveRoom)
    return 0;
  std::vector<int> doors;
  archiveRoom->GetDoorIds(doors);
  std::erase(doors, excludedDoor);
  // The empty list is ruled out first, as the remainder by its size would otherwise divide by
  // zero.
  return doors.empty() ? 0 : doors[static_cast<std::size_t>(a_rand()) % doors.size()];
}

bool CArchiveKell::FetchHeroine() {
  if (!m_Map || !m_Planner)
    return false;
  const int entryDoor = m_Maze ? m_Maze->GetHeroineTarget() : 0;
  const int heroineRoom = m_Map->m_CurrentRoom;
  const int routeDoor = m_Map->GetRouteDoor();
  const int routeRoom = CArchiveMazeMap::RoomOf(routeDoor);
  const int fetchDoor = DrawDoor(heroineRoom, entryDoor);
  // Both doors are drawn before the map or the steps are touched, so a failure leaves nothing half
  // done. No second door is drawn when the first is missing.
  const int routeRoomDoor = fetchDoor == 0 ? 0 : DrawDoor(routeRoom, CArchiveMazeMap::DoorOf(routeDoor));
  if (fetchDoor == 0 || routeRoomDoor == 0) {
    a_log("CArchiveKell::FetchHeroine(). No door to fetch her by: room %d besides door %d, route room %d besides "
          "door %d",
          heroineRoom, entryDoor, routeRoom, CArchiveMazeMap::DoorOf(routeDoor));
    return false;
  }
  m_Map->LinkDoors(CArchiveMazeMap::DoorId(heroineRoom, fetchDoor), CArchiveMazeMap::DoorId(routeRoom, routeRoomDoor));
  m_Planner->PlanFetch(heroineRoom, fetchDoor, routeRoom, routeRoomDoor, m_State.steps);
  a_log("CArchiveKell: Kell comes out of door %d of room %d to fetch her.", fetchDoor, heroineRoom);
  return true;
}

// The order and width of these fields must match Load exactly.
void CArchiveKell::Save(SaveWriter& out) const {
  CArchivePersonage::Save(out);
  out.writeBool(m_Waiting);
  out.writeBool(m_FetchDone);
  out.writeInt32(m_LastSeenRoom);
  out.writeInt32(m_StrayCount);
  out.writeFloat(m_FetchDelay);
  out.writeByte(m_Reserved);
}

void CArchiveKell::Load(SaveReader& in) {
  SState state;
  if (!ReadState(in, state))
    return;
  const bool waiting = in.readBool();
  const bool fetchDone = in.readBool();
  const std::int32_t lastSeen = in.readInt32();
  const std::int32_t strays = in.readInt32();
  float delay = 0.f;
  ReadFiniteFloats(in, {&delay});
  const std::uint8_t reserved = in.readByte();
  // Everything is read into locals and assigned only past this check, so a cut record leaves his
  // position, steps and counters as they were.
  if (in.failed())
    return;
  m_State = std::move(state);
  m_Waiting = waiting;
  m_FetchDone = fetchDone;
  m_LastSeenRoom = lastSeen;
  m_StrayCount = strays;
  m_FetchDelay = delay;
  m_Reserved = reserved;
}
