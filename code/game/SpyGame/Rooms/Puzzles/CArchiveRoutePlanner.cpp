/*
 * Plans how a walker gets about the archive maze, as a list of steps that others play back. The
 * constructor reads door attachments and stairs ends from the pixels of the two route images, and
 * the planning methods only read them afterwards. PlanWalk brings start and target onto the route
 * lines, walks along one line or over the stairs, adds the passage through a door, and hands the
 * whole plan to ApplyTeleports to shorten long walks. Points are in room coordinates, and (-1, -1)
 * stands for no point throughout. The steps can also be saved and loaded, field by field in one
 * fixed order.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoutePlanner.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows of a route image: door attachments, the line itself, stairs ends.
constexpr int kAttachmentRow = 0;
constexpr int kLineRow = 1;
constexpr int kStairsRow = 2;
constexpr int kLineHeight = 3;
const aVector2 kNoPoint{-1.f, -1.f};

// The marker is assigned as a literal and not calculated, so an exact comparison finds it.
bool isNoPoint(const aVector2& p) { return p.x == -1.f && p.y == -1.f; }

std::string doorName(int door) { return CArchiveRoom::kDoorPrefix + std::to_string(door); }

// Moves are told from other steps by animation name. The suffix follows the word, as in
// "MAN_MOVE_LEFT_ANIM_Kell", hence a search inside the text and not a comparison of the whole.
bool isMoveAnimation(const std::string& animation) {
  return animation.find("MAN_MOVE_LEFT_ANIM") != std::string::npos ||
         animation.find("MAN_MOVE_RIGHT_ANIM") != std::string::npos;
}

// Start and end are both set to the spot, so code that goes on from the end of the last step works
// after an in-place step too.
ArchiveWalkStep inPlace(const aVector2& at, int direction, const std::string& animation) {
  ArchiveWalkStep step;
  step.start = step.end = at;
  step.direction = direction;
  step.animation = animation;
  step.inPlace = true;
  return step;
}

// Points stay (-1, -1) and the animation stays empty, so ApplyTeleports does not take a room
// switch for a move.
ArchiveWalkStep roomSwitch(int room, int doorA, int doorB) {
  ArchiveWalkStep step;
  step.targetRoom = room;
  step.doorA = doorA;
  step.doorB = doorB;
  return step;
}

} // namespace

bool ArchiveWalkStep::operator==(const ArchiveWalkStep& other) const {
  return start.x == other.start.x && start.y == other.start.y && end.x == other.end.x && end.y == other.end.y &&
         direction == other.direction && teleport == other.teleport && animation == other.animation &&
         inPlace == other.inPlace && startFrame == other.startFrame && targetRoom == other.targetRoom &&
         doorA == other.doorA && doorB == other.doorB && wait == other.wait && reserved == other.reserved;
}

// Load reads the same fields in the same order. A field added or moved here has to change there
// too, or the values after it are read from the wrong bytes.
void ArchiveWalkStep::Save(SaveWriter& out) const {
  for (const float value : {start.x, start.y, end.x, end.y})
    out.writeFloat(value);
  out.writeInt32(direction);
  out.writeInt32(teleport);
  out.writeString(animation);
  out.writeBool(inPlace);
  for (const std::int32_t value : {startFrame, targetRoom, doorA, doorB})
    out.writeInt32(value);
  out.writeFloat(wait);
  out.writeByte(reserved);
}

void ArchiveWalkStep::Load(SaveReader& in) {
  ReadFiniteFloats(in, {&start.x, &start.y, &end.x, &end.y});
  direction = in.readInt32();
  teleport = in.readInt32();
  animation = in.readString();
  inPlace = in.readBool();
  startFrame = in.readInt32();
  targetRoom = in.readInt32();
  doorA = in.readInt32();
  doorB = in.readInt32();
  ReadFiniteFloats(in, {&wait});
  reserved = in.readByte();
}

std::string CArchiveRoutePlanner::AnimationName(const char* word, const std::string& suffix) {
  return std::string(word) + "_" + suffix;
}

// Without a room or a map the planner stays not ready and PlanWalk gives an empty plan. PlanWalk
// uses m_Map without a check of its own because ready implies a map.
CArchiveRoutePlanner::CArchiveRoutePlanner(CRoomBase* room, CArchiveMazeMap* map, const aOptionsFile* ini)
    : m_Room(room), m_Ini(ini), m_Map(map) {
  if (room && map) {
    Init();
    m_Ready = true;
  }
}

void CArchiveRoutePlanner::Init() {
  // The upper image must be exactly 3 pixels high while the lower one may be higher. An image that
  // does not fit leaves its attachments empty and its stairs ends unset.
  ReadLine(kUpperLine, true, m_UpperAttachments, m_UpperLeftStairs, m_UpperRightStairs);
  ReadLine(kLowerLine, false, m_LowerAttachments, m_LowerLeftStairs, m_LowerRightStairs);
  if (m_Ini && CArchiveRoom::HasSection(*m_Ini, "Teleportation")) {
    // The section is selected on a copy, as m_Ini points to a const object that others may be
    // reading.
    aOptionsFile ini = *m_Ini;
    ini.selectSection("Teleportation");
    m_MaxMove = DataRange::Read(ini, "maxMoveWithoutTeleport", kDefaultMaxMove, DataRange::kSize);
    m_TeleportDistance = DataRange::Read(ini, "teleportDistance", kDefaultTeleportDistance, DataRange::kSize);
  }
}

aVector2 CArchiveRoutePlanner::RoomPoint(const CSpyItem* item) const {
  const aVector2 at = item->GetPosition();
  const aVector2 origin = m_Room ? m_Room->GetPosition() : aVector2{};
  return {at.x - origin.x, at.y - origin.y};
}

// Positions are cut to whole pixels, so the y of a point made from line.top compares exactly
// later. When the item is missing the caller's line is left as it was.
bool CArchiveRoutePlanner::FindLine(const char* itemName, Line& line) const {
  if (!m_Room || !m_Room->GetItemManager().HasItem(itemName))
    return false;
  line.item = m_Room->GetItemManager().GetItem(itemName);
  const aVector2 at = RoomPoint(line.item);
  line.left = static_cast<int>(at.x);
  line.top = static_cast<int>(at.y);
  line.width = line.item->GetWidth();
  line.height = line.item->GetHeight();
  return true;
}

// Each pixel of row 0 that is not fully transparent attaches a door, and each such pixel of row 2
// marks a stairs end. Points get the y of row 1 whichever row they were found in: with left 100
// and top 400, a pixel at x 30 gives (130, 401).
void CArchiveRoutePlanner::ReadLine(const char* itemName, bool exactHeight, std::map<int, aVector2>& attachments,
                                    aVector2& leftStairs, aVector2& rightStairs) {
  Line line;
  if (!FindLine(itemName, line) || (exactHeight ? line.height != kLineHeight : line.height < kLineHeight))
    return;
  const auto* picture = dynamic_cast<const CSpyObjImage*>(line.item->GetMainObject());
  aImage* image = picture ? picture->GetImage() : nullptr;
  aImage::LockInfo locked;
  if (!image || !image->lock(locked, nullptr, true))
    return;
  // The locked area is the whole picture; the item may show less of it.
  const int width = std::min<int>(line.width, locked.rect.width);
  const int rows = locked.rect.height;
  const float lineY = static_cast<float>(line.top + kLineRow);
  if (rows > kAttachmentRow) {
    for (int x = 0; x < width; ++x) {
      if ((locked.GetColorAt(x, kAttachmentRow) >> 24) == 0)
        continue;
      const aVector2 point{static_cast<float>(line.left + x), lineY};
      // The nearest door owns the pixel. emplace keeps an entry that is already there, so of
      // several pixels nearest to one door the leftmost counts.
      if (const int door = FindNearestDoor(point); door != 0)
        attachments.emplace(door, point);
    }
  }
  if (rows > kStairsRow) {
    // The half of the line decides the side. With a width of 600, x 10 is a left end as 590 > 10,
    // and x 580 is a right end as 20 is not above 580; the exact middle, 300, goes right. A later
    // pixel on the same side replaces an earlier one.
    for (int x = 0; x < width; ++x) {
      if ((locked.GetColorAt(x, kStairsRow) >> 24) == 0)
        continue;
      (line.width - x > x ? leftStairs : rightStairs) = aVector2{static_cast<float>(line.left + x), lineY};
    }
  }
  image->unlock();
}

// Doors are tried as 1, 2, 3 and so on up to the first number without an item, so door items need
// numbers without gaps to be found here. On equal distances the lower number stays.
int CArchiveRoutePlanner::FindNearestDoor(const aVector2& point) const {
  if (!m_Room)
    return 0;
  CSpyItemManager& items = m_Room->GetItemManager();
  int nearest = 0;
  float bound = kNearestDoorBound;
  for (int n = 1; items.HasItem(doorName(n)); ++n) {
    const CSpyItem* door = items.GetItem(doorName(n));
    const aVector2 at = RoomPoint(door);
    // The reference point is the middle of the door's bottom edge; the halving is done in whole
    // pixels, so a width of 45 adds 22.
    const float referenceX = at.x + static_cast<float>(door->GetWidth() / 2);
    const float referenceY = at.y + static_cast<float>(door->GetHeight());
    const float distance = std::hypot(referenceX - point.x, referenceY - point.y);
    if (distance < bound) {
      bound = distance;
      nearest = n;
    }
  }
  return nearest;
}

// Numbers from 1 up to the count of attachments on both lines are compared with the item's name,
// which relies on the attached doors being numbered from 1 without gaps. A matching name returns
// its number even if neither line holds that door; the point is then still (-1, -1), so callers
// test the point as well.
int CArchiveRoutePlanner::GetDoorPoint(const CSpyItem* door, aVector2& point) const {
  point = kNoPoint;
  if (!door)
    return 0;
  const int count = static_cast<int>(m_UpperAttachments.size() + m_LowerAttachments.size());
  for (int n = 1; n <= count; ++n) {
    if (door->GetName() != doorName(n))
      continue;
    if (const auto lower = m_LowerAttachments.find(n); lower != m_LowerAttachments.end())
      point = lower->second;
    else if (const auto upper = m_UpperAttachments.find(n); upper != m_UpperAttachments.end())
      point = upper->second;
    return n;
  }
  return 0;
}

// Identifiers and links hold a room and a door together. A link of 0 means the door leads nowhere
// and gives 0 with (-1, -1).
int CArchiveRoutePlanner::GetLinkedDoorPoint(int doorId, aVector2& point) const {
  point = kNoPoint;
  if (!m_Room || !m_Map)
    return 0;
  const int link = m_Map->GetLink(doorId);
  const std::string name = doorName(CArchiveMazeMap::DoorOf(link));
  if (link == 0 || !m_Room->GetItemManager().HasItem(name))
    return 0;
  return GetDoorPoint(m_Room->GetItemManager().GetItem(name), point);
}

// A line at left 100, top 400, 600 wide and 3 high catches x from 60 to 739 and y from 241 to 433.
// A click at (80, 300) becomes (100, 401): x is clamped to the line, y set to its middle row. The
// out argument must not be the same object as point, since it is overwritten before point is read.
void CArchiveRoutePlanner::ProjectToRoute(aVector2& out, const aVector2& point) const {
  out = kNoPoint;
  const int px = static_cast<int>(point.x), py = static_cast<int>(point.y);
  for (const char* name : {kUpperLine, kLowerLine}) {
    Line line;
    if (!FindLine(name, line))
      continue;
    // The catch area, as 16-bit values like every rectangle of the engine.
    const aRect area(line.left - kCatchBeside, line.top + line.height / 2 - kCatchAbove, line.width + 2 * kCatchBeside,
                     line.height + kCatchExtraHeight);
    if (px >= area.x && px < area.right() && py >= area.y && py < area.bottom()) {
      out = {std::clamp(point.x, static_cast<float>(line.left), static_cast<float>(line.left + line.width)),
             static_cast<float>(line.top + kLineRow)};
      return;
    }
  }
}

// The exact comparison of y holds because ReadLine and ProjectToRoute build their points from the
// same line.top + kLineRow. Both ends belong to the line, as the clamp in ProjectToRoute can
// return either.
bool CArchiveRoutePlanner::OnLine(const char* itemName, const aVector2& point) const {
  Line line;
  return FindLine(itemName, line) && point.y == static_cast<float>(line.top + kLineRow) &&
         static_cast<float>(line.left) <= point.x && point.x <= static_cast<float>(line.left + line.width);
}

bool CArchiveRoutePlanner::IsOnUpperRoute(const aVector2& point) const { return OnLine(kUpperLine, point); }
bool CArchiveRoutePlanner::IsOnLowerRoute(const aVector2& point) const { return OnLine(kLowerLine, point); }

bool CArchiveRoutePlanner::HasLeftStairs(int room) const {
  const CArchiveRoom* archive = m_Map ? m_Map->GetRoom(room) : nullptr;
  return archive && archive->GetLeftStairs();
}

bool CArchiveRoutePlanner::HasRightStairs(int room) const {
  const CArchiveRoom* archive = m_Map ? m_Map->GetRoom(room) : nullptr;
  return archive && archive->GetRightStairs();
}

int CArchiveRoutePlanner::GetDirection(const aVector2& a, const aVector2& b) {
  if (b.x < a.x)
    return ArchiveWalkStep::kLeft;
  return b.x > a.x ? ArchiveWalkStep::kRight : 0;
}

namespace {

// A turn toward the point when the walker faces away from it; the direction to move in.
void turnToward(const aVector2& from, const aVector2& toward, int& direction, const std::string& suffix,
                ArchiveWalkSteps& steps) {
  const int wanted = CArchiveRoutePlanner::GetDirection(from, toward);
  // Level points need no turn, and a walker that already faces the right way gets none.
  if (wanted == 0 || wanted == direction)
    return;
  steps.push_back(inPlace(from, wanted,
                          CArchiveRoutePlanner::AnimationName(
                              wanted == ArchiveWalkStep::kLeft ? "ROTATE_RIGHT_TO_LEFT_ANIM" : "ROTATE_LEFT_TO_RIGHT_ANIM",
                              suffix)));
  // The caller's direction changes too, so the move appended next gets the animation that matches
  // the turn.
  direction = wanted;
}

// A move of zero length is appended as well. PlanWalk needs that: a walker already standing at its
// door still has a last step to which the door steps can be added.
void move(const aVector2& from, const aVector2& to, int direction, const std::string& suffix, ArchiveWalkSteps& steps) {
  ArchiveWalkStep step;
  step.start = from;
  step.end = to;
  step.direction = direction;
  step.animation = CArchiveRoutePlanner::AnimationName(
      direction == ArchiveWalkStep::kLeft ? "MAN_MOVE_LEFT_ANIM" : "MAN_MOVE_RIGHT_ANIM", suffix);
  steps.push_back(std::move(step));
}

} // namespace

void CArchiveRoutePlanner::PlanStairs(bool up, const aVector2& s, const aVector2& t, const aVector2& click,
                                      int& direction, int room, const std::string& suffix,
                                      ArchiveWalkSteps& steps) const {
  // Each side runs from its end on the present floor to its end on the other floor, so the rest of
  // the method need not know whether the walk goes up or down.
  const aVector2& leftFrom = up ? m_LowerLeftStairs : m_UpperLeftStairs;
  const aVector2& leftTo = up ? m_UpperLeftStairs : m_LowerLeftStairs;
  const aVector2& rightFrom = up ? m_LowerRightStairs : m_UpperRightStairs;
  const aVector2& rightTo = up ? m_UpperRightStairs : m_LowerRightStairs;
  // Going down the far end is measured to the click itself.
  const float farX = up ? t.x : click.x;
  // The cost is the walk to the stairs plus the walk from their other end, and -1 marks a side
  // this room does not have. With s at 300, the far point at 500, left ends at 110 and right ends
  // at 690, both sides cost 580; equal costs take the left.
  const float leftCost = HasLeftStairs(room) ? std::fabs(s.x - leftFrom.x) + std::fabs(leftTo.x - farX) : -1.f;
  const float rightCost = HasRightStairs(room) ? std::fabs(s.x - rightFrom.x) + std::fabs(rightTo.x - farX) : -1.f;
  bool left = false;
  if (leftCost > 0.f && (rightCost < 0.f || rightCost >= leftCost))
    left = true;
  else if (!(rightCost > 0.f && (leftCost < 0.f || leftCost >= rightCost)))
    return; // a side of cost 0 is never taken
  const aVector2& e1 = left ? leftFrom : rightFrom;
  const aVector2& e2 = left ? leftTo : rightTo;

  // Order matters: the turn updates direction, and both the move and the choice of the "TO_FACE"
  // animation below depend on it.
  turnToward(s, e1, direction, suffix, steps);
  move(s, e1, direction, suffix, steps);
  steps.push_back(inPlace(e1, ArchiveWalkStep::kLeft,
                          AnimationName(direction == ArchiveWalkStep::kLeft ? "LEFT_TO_FACE_ANIM" : "RIGHT_TO_FACE_ANIM",
                                        suffix)));
  // With the target right at the stairs end there is no direction to go on in, so the walker turns
  // toward the inside of the line: right after the left stairs, left after the right ones.
  int onward = GetDirection(e2, t);
  if (onward == 0)
    onward = left ? ArchiveWalkStep::kRight : ArchiveWalkStep::kLeft;
  steps.push_back(inPlace(
      e2, onward,
      AnimationName(onward == ArchiveWalkStep::kLeft ? "BACK_TO_LEFT_ANIM" : "BACK_TO_RIGHT_ANIM", suffix)));
  direction = onward;
  move(e2, t, onward, suffix, steps);
}

// A door's attachment point takes precedence over the click. Points on the same line give a turn
// and a move, points on different lines go through PlanStairs, and a target door then adds the way
// out and, if linked, the arrival in the next room.
void CArchiveRoutePlanner::PlanWalk(const CSpyItem* target, const aVector2& from, const aVector2& to, int direction,
                                    int room, const std::string& suffix, ArchiveWalkSteps& steps) const {
  // Cleared before the ready test, so a planner that is not ready gives an empty plan and not the
  // caller's old one.
  steps.clear();
  if (!m_Ready)
    return;
  aVector2 doorPoint;
  const int door = GetDoorPoint(target, doorPoint);
  aVector2 s, t;
  ProjectToRoute(s, from);
  if (door != 0)
    t = doorPoint;
  else
    ProjectToRoute(t, to);
  // A start or a target outside both catch areas leaves the plan empty.
  if (isNoPoint(s) || isNoPoint(t)) {
    ApplyTeleports(steps);
    return;
  }

  const bool sUpper = IsOnUpperRoute(s), sLower = IsOnLowerRoute(s);
  const bool tUpper = IsOnUpperRoute(t), tLower = IsOnLowerRoute(t);
  if ((sUpper && tUpper) || (sLower && tLower)) {
    turnToward(s, t, direction, suffix, steps);
    move(s, t, direction, suffix, steps);
  } else if (sLower && tUpper) {
    PlanStairs(true, s, t, to, direction, room, suffix, steps);
  } else if (sUpper && tLower) {
    PlanStairs(false, s, t, to, direction, room, suffix, steps);
  }

  // The plan is empty here when no stairs could be taken; the walker must then not leave through a
  // door it cannot reach.
  if (door != 0 && !steps.empty()) {
    // The end point and the direction are copied, because the next push_back changes what back()
    // refers to.
    const aVector2 p = steps.back().end;
    const int d = steps.back().direction;
    const bool facingLeft = d == ArchiveWalkStep::kLeft;
    steps.push_back(inPlace(p, d, AnimationName(facingLeft ? "LEFT_TO_BACK_ANIM" : "RIGHT_TO_BACK_ANIM", suffix)));
    ArchiveWalkStep out = inPlace(p, d, AnimationName("OUT_TO_DOOR_ANIM", suffix));
    out.doorB = door;
    steps.push_back(std::move(out));
    const int doorId = CArchiveMazeMap::DoorId(room, door);
    const int link = m_Map->GetLink(doorId);
    aVector2 q = kNoPoint;
    // Without a link q stays (-1, -1) and the plan ends with the walker going out of the door.
    // With a link but no attachment point for the far door it ends the same way, as there is no
    // spot to appear at.
    if (link != 0)
      GetLinkedDoorPoint(doorId, q);
    if (link != 0 && !isNoPoint(q)) {
      steps.push_back(roomSwitch(CArchiveMazeMap::RoomOf(link), door, CArchiveMazeMap::DoorOf(link)));
      ArchiveWalkStep in = inPlace(q, d, AnimationName("COME_FROM_DOOR_ANIM", suffix));
      in.doorA = CArchiveMazeMap::DoorOf(link);
      steps.push_back(std::move(in));
      steps.push_back(inPlace(q, d, AnimationName(facingLeft ? "FACE_TO_LEFT_ANIM" : "FACE_TO_RIGHT_ANIM", suffix)));
    }
  }
  // Must come last: whether a move is shortened depends on how many moves the finished plan has.
  ApplyTeleports(steps);
}

// The steps are appended even for a door without an attachment, and their point is then (-1, -1).
// No teleport pass is needed as neither step is a move.
void CArchiveRoutePlanner::PlanDoorEntry(int door, const std::string& suffix, ArchiveWalkSteps& steps) const {
  aVector2 p = kNoPoint;
  if (m_Room && m_Room->GetItemManager().HasItem(doorName(door)))
    GetDoorPoint(m_Room->GetItemManager().GetItem(doorName(door)), p);
  ArchiveWalkStep in = inPlace(p, ArchiveWalkStep::kLeft, AnimationName("COME_FROM_DOOR_ANIM", suffix));
  in.doorA = door;
  steps.push_back(std::move(in));
  steps.push_back(inPlace(p, ArchiveWalkStep::kLeft, AnimationName("FACE_TO_LEFT_ANIM", suffix)));
}

void CArchiveRoutePlanner::PlanFetch(int heroineRoom, int fetchDoor, int routeRoom, int routeRoomDoor,
                                     ArchiveWalkSteps& steps) const {
  static const std::string kSuffix = "Kell";
  const auto pointOf = [this](int door) {
    aVector2 point = kNoPoint;
    if (m_Room && m_Room->GetItemManager().HasItem(doorName(door)))
      GetDoorPoint(m_Room->GetItemManager().GetItem(doorName(door)), point);
    return point;
  };
  // Both points come from the same door items, since the archive rooms share one screen; only the
  // room switches tell the rooms apart.
  const aVector2 p = pointOf(fetchDoor), q = pointOf(routeRoomDoor);
  constexpr int left = ArchiveWalkStep::kLeft;
  steps.clear();
  // A doorA of 0 says that no door is left behind: the companion starts the plan by appearing at
  // fetchDoor.
  steps.push_back(roomSwitch(heroineRoom, 0, fetchDoor));
  ArchiveWalkStep in = inPlace(p, left, AnimationName("COME_FROM_DOOR_ANIM", kSuffix));
  in.doorA = fetchDoor;
  steps.push_back(std::move(in));
  steps.push_back(inPlace(p, left, AnimationName("FACE_TO_LEFT_ANIM", kSuffix)));
  // This step has no animation and is not in place. What makes it a wait is the time above 0,
  // which IsWait tests before the step could count as a move.
  ArchiveWalkStep wait;
  wait.start = wait.end = p;
  wait.wait = kFetchWaitSeconds;
  steps.push_back(std::move(wait));
  steps.push_back(inPlace(p, left, AnimationName("LEFT_TO_BACK_ANIM", kSuffix)));
  ArchiveWalkStep out = inPlace(p, left, AnimationName("OUT_TO_DOOR_ANIM", kSuffix));
  out.doorB = fetchDoor;
  steps.push_back(std::move(out));
  steps.push_back(roomSwitch(routeRoom, fetchDoor, routeRoomDoor));
  ArchiveWalkStep back = inPlace(q, left, AnimationName("COME_FROM_DOOR_ANIM", kSuffix));
  back.doorA = routeRoomDoor;
  steps.push_back(std::move(back));
  steps.push_back(inPlace(q, left, AnimationName("FACE_TO_LEFT_ANIM", kSuffix)));
  ApplyTeleports(steps);
}

void CArchiveRoutePlanner::ApplyTeleports(ArchiveWalkSteps& steps) const {
  // Positions in the list are kept and not pointers, because inserting or erasing steps below
  // would make pointers invalid.
  std::vector<std::size_t> moves;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (isMoveAnimation(steps[i].animation))
      moves.push_back(i);
  if (moves.empty())
    return;
  const float td = m_TeleportDistance;
  const auto length = [](const ArchiveWalkStep& step) { return std::fabs(step.start.x - step.end.x); };
  // With the default limits of 250 and 50, a walk right from 100 to 600 is 500 long and becomes a
  // fade-out from 100 to 150 and a fade-in from 550 to 600. Walking left the same way gives 600 to
  // 550 and 150 to 100.
  if (moves.size() == 1) {
    ArchiveWalkStep& step = steps[moves.front()];
    if (length(step) <= m_MaxMove) {
      step.teleport = ArchiveWalkStep::kNoTeleport;
      return;
    }
    step.teleport = ArchiveWalkStep::kFadeOut;
    // Copied before the end is moved, so the second part keeps the original target.
    ArchiveWalkStep copy = step;
    copy.teleport = ArchiveWalkStep::kFadeIn;
    const float sign = step.direction == ArchiveWalkStep::kLeft ? -1.f : 1.f;
    step.end.x = step.start.x + sign * td;
    copy.start.x = copy.end.x - sign * td;
    // The insertion may move the whole list and make the reference step invalid, so nothing may
    // use it after this line.
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(moves.front()) + 1, std::move(copy));
    return;
  }
  // Several moves mean a change of floor, and the first and last are faded whatever their length.
  // With a distance of 50, 300 to 110 is cut to 300 to 250, and 110 to 500 to 450 to 500; a move
  // no longer than 50 keeps its points.
  ArchiveWalkStep& first = steps[moves.front()];
  first.teleport = ArchiveWalkStep::kFadeOut;
  if (length(first) > td)
    first.end.x = first.start.x + (first.direction == ArchiveWalkStep::kLeft ? -td : td);
  ArchiveWalkStep& last = steps[moves.back()];
  last.teleport = ArchiveWalkStep::kFadeIn;
  if (length(last) > td)
    last.start.x = last.end.x + (last.direction == ArchiveWalkStep::kLeft ? td : -td);
  // Up to the next move (the stairs and their turns) the walker is not seen.
  std::size_t nextMove = moves.front() + 1;
  while (nextMove < steps.size() && steps[nextMove].animation.find("MAN_MOVE_") == std::string::npos)
    ++nextMove;
  // The references first and last are not used after this, as erasing shifts the steps behind the
  // gap.
  steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(moves.front()) + 1,
              steps.begin() + static_cast<std::ptrdiff_t>(nextMove));
}
