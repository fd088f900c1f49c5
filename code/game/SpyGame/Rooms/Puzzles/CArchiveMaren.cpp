/*
 * Moves the heroine through the archive by the queue in m_State.steps, one front step per update,
 * and rebuilds that queue when the player clicks. Her room switches are passed to the map through
 * SwitchRoom, so the displayed room changes with her. WalkTo turns the mouse position into room
 * coordinates, and WalkToPoint joins the new plan to whatever she is in the middle of. With an
 * empty queue she stands facing her last direction.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchiveMaren.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"
#include "kernel/aSound.h"
#include "util/aOptionsFile.h"

#include <algorithm>

CArchiveMaren::CArchiveMaren(CRoomBase* room, const aOptionsFile* roomIni, const aOptionsFile* roomExtIni,
                             CArchiveRoutePlanner* planner, CArchiveMazeMap* map)
    : CArchivePersonage(room, roomIni, planner, map), m_RoomExtIni(roomExtIni) {
  m_State.archiveRoom = 1;
  if (roomExtIni) {
    aOptionsFile ext = *roomExtIni;
    if (ext.selectSection("PuzzleData")) {
      m_State.speed = DataRange::Read(ext, "speedMaren", 0.f, DataRange::kSpeed);
      m_WithCompanion = ext.getInt("withKell", 0) > 0;
    }
  }
  LoadAnimationPoints("MarenAnimationPoint");
  std::vector<int> doors;
  if (map && map->GetRoom(1))
    map->GetRoom(1)->GetDoorIds(doors);
  if (planner)
    planner->PlanDoorEntry(doors.empty() ? 0 : doors.front(), kSuffix, m_State.steps);
  if (m_WithCompanion) {
    ArchiveWalkStep wait;
    wait.wait = kStartWaitSeconds;
    // The wait goes ahead of the entrance planned above, so she comes through the door only after
    // it has run out.
    m_State.steps.insert(m_State.steps.begin(), wait);
  }
  if (room)
    m_StepSound = room->GetSound(kStepSound);
}

std::string CArchiveMaren::StandingAnimation() const {
  return Name(m_State.direction == ArchiveWalkStep::kRight ? "STAY_RIGHT_ANIM" : "STAY_LEFT_ANIM");
}

void CArchiveMaren::ShowStanding() {
  PlaceAnimation(StandingAnimation());
  ShowAnimation(StandingAnimation(), kSuffix);
}

void CArchiveMaren::Update(float dt) {
  CArchivePersonage::Update(dt);
  if (m_State.steps.empty()) {
    if (IsAnimationPlaying(StandingAnimation()))
      StopAnimation(StandingAnimation());
    ShowStanding();
    StopSound();
    return;
  }
  ArchiveWalkSteps& steps = m_State.steps;
  ArchiveWalkStep& step = steps.front();
  const bool waiting = step.IsWait();
  const auto finish = [this, &steps] {
    steps.erase(steps.begin());
    NextStep();
    // Tells a walking step that follows to begin at its own planned start instead of wherever the
    // finished step left her.
    m_StepBegun = true;
  };

  if (step.IsRoomSwitch()) {
    m_StepBegun = false;
    const int routeDoor = m_Map ? m_Map->GetRouteDoor() : 0;
    // The route ends when no route door comes after the current one and she is leaving her room by
    // exactly that door. Any other door is an ordinary change of room.
    const bool lastDoor = m_Map && m_Map->GetNextRouteDoor() == 0 &&
                          CArchiveMazeMap::RoomOf(routeDoor) == m_State.archiveRoom &&
                          CArchiveMazeMap::DoorOf(routeDoor) == step.doorA;
    if (!lastDoor) {
      m_State.archiveRoom = step.targetRoom;
      if (m_Map)
        m_Map->SwitchRoom(step.targetRoom, step.doorA, step.doorB);
      // Remembers the door she came in by, numbered in the new room.
      m_EntryDoor = step.doorB;
    } else {
      // Past the last door she belongs to no room, and the map is not switched.
      m_State.archiveRoom = -1;
      HideAnimations("");
    }
    // Erased without finish, so m_StepBegun stays false and a walking step after the switch goes
    // on from her present position.
    steps.erase(steps.begin());
    NextStep();
  } else if (waiting) {
    m_StepBegun = false;
    if (step.wait - dt < 0.f) {
      finish();
    } else {
      step.wait -= dt;
      ShowStanding();
    }
  } else if (step.IsInPlace()) {
    if (!IsAnimationPlaying(step.animation)) {
      if (!m_State.animationStarted) {
        m_StepBegun = false;
        BeginInPlaceStep(step, kSuffix, true);
      } else {
        EndInPlaceStep(step);
        finish();
      }
    }
  } else {
    // Done once per step; repeating it on later frames would throw her back to the start each
    // time.
    if (m_StepBegun) {
      m_State.x = step.start.x;
      m_State.y = step.start.y;
      m_StepBegun = false;
    }
    if (MoveAlong(step, dt, kSuffix, true)) {
      finish();
      ShowStanding();
    }
  }
  // Uses the value taken before the step ran, because finish may already have erased the step.
  if (!waiting && m_StepSound && !m_StepSound->IsPlaying())
    m_StepSound->Play(false, false);
}

bool CArchiveMaren::WalkTo(CSpyItem* target) {
  int mouseX = 0, mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  const aVector2 origin = m_Room ? m_Room->GetPosition() : aVector2{};
  // With the room at (100, 50), a mouse at (340, 250) gives the point (240, 200).
  return WalkToPoint(target, {static_cast<float>(mouseX) - origin.x, static_cast<float>(mouseY) - origin.y});
}

// Returns false, leaving the queue alone, when there is no planner or she is in a wait step. An
// idle heroine simply gets the new plan. Otherwise the new queue is built in two parts: carried
// holds what must still be finished, plan holds the way to the target.
bool CArchiveMaren::WalkToPoint(CSpyItem* target, const aVector2& click) {
  if (!m_Planner)
    return false;
  ArchiveWalkSteps& steps = m_State.steps;
  const aVector2 here{m_State.x, m_State.y};
  if (steps.empty()) {
    m_Planner->PlanWalk(target, here, click, m_State.direction, m_State.archiveRoom, kSuffix, steps);
    return true;
  }
  if (steps.front().IsWait())
    return false;
  // A walk is broken off here, so its fade factor goes back to full; an in-place step plays on and
  // keeps its own.
  if (!steps.front().IsInPlace())
    m_State.alphaFactor = 1.f;

  // Animations under way play to their end; going out of a door becomes coming back in.
  ArchiveWalkSteps carried;
  // Only the unbroken run of in-place steps at the front is kept; the first other step and
  // everything behind it give way to the new plan.
  for (const ArchiveWalkStep& step : steps) {
    if (!step.inPlace)
      break;
    carried.push_back(step);
  }
  ArchiveWalkSteps plan;
  if (!carried.empty()) {
    const ArchiveWalkStep last = carried.back();
    // The room switch behind this animation is dropped with the old queue, so she would be left in
    // the doorway. Two more animations bring her back into the same room before the new walk
    // starts.
    if (last.animation == Name("OUT_TO_DOOR_ANIM")) {
      const auto backStep = [&last](const std::string& animation) {
        ArchiveWalkStep step;
        step.start = last.start;
        step.end = last.end;
        step.direction = last.direction;
        step.animation = animation;
        step.inPlace = true;
        return step;
      };
      ArchiveWalkStep comeBack = backStep(Name("COME_FROM_DOOR_ANIM"));
      comeBack.doorA = last.doorB;
      carried.push_back(comeBack);
      carried.push_back(
          backStep(Name(last.direction == ArchiveWalkStep::kLeft ? "BACK_TO_LEFT_ANIM" : "BACK_TO_RIGHT_ANIM")));
    }
    // Planned from where the kept animations leave her, not from where she is now.
    m_Planner->PlanWalk(target, last.end, click, carried.back().direction, m_State.archiveRoom, kSuffix, plan);
  } else {
    m_Planner->PlanWalk(target, here, click, m_State.direction, m_State.archiveRoom, kSuffix, plan);
    const ArchiveWalkStep& current = steps.front();
    // A new walk in the same direction is merged into the current one. Walking right towards 300
    // and now at 160, with a new first move right to 420, she gets a single move from 160 to 420,
    // and the plan's own first move is removed. A change of direction keeps the plan whole.
    if (!plan.empty() && plan.front().IsMove() && current.IsMove() && plan.front().direction == current.direction) {
      ArchiveWalkStep extended = current;
      extended.start = here;
      extended.end = plan.front().end;
      carried.push_back(extended);
      plan.erase(plan.begin());
    }
  }
  carried.insert(carried.end(), plan.begin(), plan.end());
  // Replaced only now, because current above still refers into the old queue.
  steps = std::move(carried);
  // Run on the joined queue, so that it covers the kept steps together with the planned ones.
  m_Planner->ApplyTeleports(steps);
  return true;
}

void CArchiveMaren::Save(SaveWriter& out) const {
  CArchivePersonage::Save(out);
  out.writeFloat(m_ReservedPoint.x);
  out.writeFloat(m_ReservedPoint.y);
  out.writeInt32(m_EntryDoor);
}

void CArchiveMaren::Load(SaveReader& in) {
  SState state;
  aVector2 reserved;
  if (!ReadState(in, state))
    return;
  ReadFiniteFloats(in, {&reserved.x, &reserved.y});
  const std::int32_t entryDoor = in.readInt32();
  // Nothing is assigned before this check, so a damaged record cannot leave her with a new
  // position and an old entry door.
  if (in.failed())
    return;
  m_State = std::move(state);
  m_ReservedPoint = reserved;
  m_EntryDoor = entryDoor;
}
