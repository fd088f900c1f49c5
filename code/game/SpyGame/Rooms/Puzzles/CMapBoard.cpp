/*
 * Carries out the marking of streets on a map: a click or a hint chooses a street, a ruler flies
 * to its middle, then a stroke grows along it until the street is finished. HitTest only stores a
 * name, in m_CurrentStreet for a street to mark or in m_RestoreStreet for one to take back;
 * StartDrawing and Update act on it later. SetPosition must follow SetStreets, because it copies
 * the template into the streets that the other methods work on. Twins share one mark: marking one
 * puts the other into the claimed state, so judging, counting and hints look at both.
 */
#include "game/SpyGame/Rooms/Puzzles/CMapBoard.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/Puzzles/CBasementWalker.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRandom.h"
#include "kernel/aSound.h"
#include "kernel/a_rand.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

// The smallest saved street: an empty name's NUL and its two bytes.
constexpr std::size_t kMinStreetBytes = 3;

float PointDistance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// A missing image counts as size 0, so the centre offsets worked out from it become 0 and the
// animation still runs to its end without pictures.
float Height(const aImage* image) { return image ? static_cast<float>(image->getHeight()) : 0.f; }
float Width(const aImage* image) { return image ? static_cast<float>(image->getWidth()) : 0.f; }

aRect Whole(const aImage& image) { return aRect(0, 0, image.getWidth(), image.getHeight()); }

void StopBoardSound(aSound* sound) {
  if (sound)
    sound->Stop();
}

void PlayBoardSound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

// Side of point (px, py) against the line through a: the sign of the cross product.
float Side(const std::array<float, 4>& a, float px, float py) {
  return (a[2] - a[0]) * (py - a[1]) - (a[3] - a[1]) * (px - a[0]);
}

} // namespace

// Without keepMode, IsSolved and HasWrongMark answer false whatever the marks are, while Erase,
// Solve and PickHintStreet still respect the list.
void CMapBoard::SetKeepList(const std::string& text, bool keepMode) {
  m_KeepList.clear();
  a_split(text, m_KeepList, ", ");
  m_KeepMode = keepMode;
}

void CMapBoard::SetPosition(float x, float y) {
  // Starting from the template keeps the shifts from adding up: a template x of 100 placed at 20
  // and later at 30 ends at 130, not 150. All marks are lost on the way, so a saved state has to
  // be loaded after placing.
  m_Streets = m_TemplateStreets;
  for (auto& [name, street] : m_Streets) {
    for (std::size_t i = 0; i < 4; i += 2) {
      street.hit[i] += x;
      street.hit[i + 1] += y;
      street.stroke[i] += x;
      street.stroke[i + 1] += y;
    }
    street.untouched = true;
    street.finished = false;
  }
  // The tolerance is 10 pixels until the first placement and 5 from then on, unless Load brings
  // another value.
  m_HitTolerance = kPlacedTolerance;
  m_CurrentStreet.clear();
  m_RestoreStreet.clear();
  // The paint sound loops and is otherwise stopped only when a stroke ends. With the animation
  // dropped here, no stroke would be left to end it.
  StopBoardSound(m_PaintSound);
  StopBoardSound(m_RulerSound);
  StopBoardSound(m_CrossSound);
  m_Drawing = false;
  m_Flying = false;
}

// The pointer refers to the entry in m_Twins and is null for a street without a twin. The name it
// gives need not be a street of this map, so callers look it up or pass it to SetState.
const std::string* CMapBoard::TwinOf(const std::string& name) const {
  const auto twin = m_Twins.find(name);
  return twin == m_Twins.end() ? nullptr : &twin->second;
}

bool CMapBoard::InKeepList(const std::string& name) const {
  return std::find(m_KeepList.begin(), m_KeepList.end(), name) != m_KeepList.end();
}

// An unknown name is ignored, which lets callers pass a twin's name without checking that the map
// has it.
void CMapBoard::SetState(const std::string& name, bool untouched, bool finished) {
  const auto street = m_Streets.find(name);
  if (street == m_Streets.end())
    return;
  street->second.untouched = untouched;
  street->second.finished = finished;
}

void CMapBoard::SetUnmarked(const std::string& name) { SetState(name, true, false); }

// ---- clicks ----

bool CMapBoard::HitTest(float x, float y, std::string& name) {
  // The hits are gathered in two groups before anything is decided, because a single street is a
  // choice but two or more are ambiguous whatever their states.
  name.clear();
  std::vector<std::string> unmarked;
  std::vector<std::string> taken;
  for (const auto& [streetName, street] : m_Streets) {
    const auto& [x1, y1, x2, y2] = street.hit;
    const float lengthSquared = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    // A street without length would divide by zero below. The negated test also drops a length
    // that is not a number.
    if (!(lengthSquared > 0.f))
      continue;
    // t is where the click falls along the street, 0 at the first end and 1 at the second. For a
    // street from (100, 50) to (200, 50), a click at (130, 53) gives 0.3, while one at (95, 50)
    // gives -0.05 and misses.
    const float t = ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / lengthSquared;
    if (!(t > 0.f && t < 1.f))
      continue;
    // The cross product divided by the street's length is the distance to its line. The click at
    // (130, 53) gives |-3 * 100| / 100 = 3, a hit under the placed tolerance of 5.
    const float distance = std::fabs((y1 - y) * (x2 - x1) - (x1 - x) * (y2 - y1)) / std::sqrt(lengthSquared);
    if (distance < m_HitTolerance)
      (street.untouched ? unmarked : taken).push_back(streetName);
  }
  if (unmarked.size() == 1 && taken.empty()) {
    // The name goes to the caller and into the member, and StartDrawing reads only the member.
    m_CurrentStreet = name = unmarked.front();
    return true;
  }
  if (taken.size() == 1 && unmarked.empty()) {
    // Nothing is taken back yet: the next unpaused Update does it. The false result keeps the
    // caller from starting a stroke.
    m_RestoreStreet = name = taken.front();
    return false;
  }
  if (unmarked.empty() && taken.empty())
    return false;
  // Two or more streets lie under the click. Neither stored name changes, and true with an empty
  // name tells the caller about the ambiguity.
  PlayBoardSound(m_CrossSound);
  return true;
}

void CMapBoard::StartDrawing() {
  const auto found = m_Streets.find(m_CurrentStreet);
  if (m_CurrentStreet.empty() || found == m_Streets.end())
    return;
  SStreet& street = found->second;
  const auto& [sx1, sy1, sx2, sy2] = street.stroke;
  // Update looks at m_Drawing before m_Flying, so the flag must be down for the flight to run
  // first. UpdateFlight raises it on arrival.
  m_Drawing = false;
  // Angles are in radians: the pen is turned 45 degrees back from the street's direction, and the
  // ruler below 90 degrees.
  m_PenAngle = street.angle - std::numbers::pi_v<float> / 4.f;
  m_StrokeCurve.clear();
  m_StrokeCurve.addNode(sx1, sy1);
  m_StrokeCurve.addNode(sx2, sy2);
  m_StrokeCurve.reset();
  m_StrokeCurve.advance(0.f);
  m_StrokeStart = {sx1, sy1};
  m_PenPosition = {sx1, sy1};
  m_PenScale = {1.f, 1.f};
  m_PenCentre = {0.f, Height(m_PenImage) * 0.5f};
  // UpdateFlight raises m_Drawing without touching the stroke, so a frame rendered before the
  // first UpdateStroke uses this zero scale and shows no stroke.
  m_StrokeScale = {0.f, 0.f};
  m_StrokeCentre = {0.f, 0.f};
  // UpdateStroke raises the speed on each call, so every stroke has to start again from the base.
  m_StrokeSpeed = m_BaseStrokeSpeed;

  m_Flying = true;
  m_RulerAngle = street.angle - std::numbers::pi_v<float> / 2.f;
  const aVector2 middle{(sx1 + sx2) / 2.f, (sy1 + sy2) / 2.f};
  m_FlyCurve.clear();
  m_FlyCurve.addNode(kFlyOriginX, kFlyOriginY);
  m_FlyCurve.addNode(middle.x, middle.y);
  m_FlyCurve.reset();
  m_FlyCurve.advance(0.f);
  m_FlyStart = {kFlyOriginX, kFlyOriginY};
  // The flying point is the middle of the ruler's upper edge, while the position is half a width
  // to its left: a ruler 200 pixels wide starts at x = 620 - 100 = 520.
  m_RulerPosition = {kFlyOriginX - Width(m_RulerImage) * 0.5f, kFlyOriginY};
  // The whole way, kept as the divisor that turns the distance flown into m_FlyProgress.
  m_FlyLength = PointDistance(kFlyOriginX, kFlyOriginY, middle.x, middle.y);
  m_FlyProgress = 0.f;
  m_RulerScale = {1.f, 1.f};
  m_RulerCentre = {Width(m_RulerImage) * 0.5f, 0.f};
  PlayBoardSound(m_RulerSound);

  // The street is claimed from take-off on: IsSolved no longer counts it as unmarked, yet it is
  // not finished until the stroke ends.
  street.untouched = false;
  street.finished = false;
  // The twin stays claimed after the stroke ends, so IsSolved does not take it for a street still
  // unmarked although no stroke lies on it.
  if (const std::string* twin = TwinOf(m_CurrentStreet))
    SetState(*twin, false, false);
}

// The way in for a hint, without a click. A street chosen during an animation would replace
// m_CurrentStreet, and the stroke under way would then finish the wrong street.
bool CMapBoard::DrawStreet(const std::string& name) {
  if (IsBusy() || HasPendingRestore() || !m_Streets.count(name))
    return false;
  m_CurrentStreet = name;
  StartDrawing();
  return true;
}

// ---- animation ----

bool CMapBoard::Update(float dt, bool paused) {
  // This comes before the early return, as otherwise a pause would halt the stroke but leave its
  // looping sound running.
  if (m_PaintSound && m_PaintSound->IsPlaying())
    m_PaintSound->SetPaused(paused);
  if (paused)
    return false;
  // Taking back uses up the whole update. The false result tells CMapPuzzle::Update that the
  // change is complete and the map can be judged.
  if (!m_RestoreStreet.empty()) {
    SetUnmarked(m_RestoreStreet);
    // The click may have hit the marked street or its claimed twin, so both are freed.
    if (const std::string* twin = TwinOf(m_RestoreStreet))
      SetUnmarked(*twin);
    m_RestoreStreet.clear();
    return false;
  }
  // One phase runs per call. When the flight ends, the stroke takes its first step in the next
  // update.
  if (m_Drawing)
    UpdateStroke(dt);
  else if (m_Flying)
    UpdateFlight(dt);
  return IsBusy();
}

void CMapBoard::UpdateStroke(float dt) {
  const int walk = m_StrokeCurve.advance(dt * m_StrokeSpeed);
  // The raise counts from the next call: a base of 200 moves the strokes at 200, 250, 300 and so
  // on.
  m_StrokeSpeed += kStrokeSpeedStep;
  if (walk != aCurve::ADVANCE_MOVING) {
    // The state must be set before the name is cleared, since the name is what finds the street.
    // From here on Render draws the stroke at full length with the other finished ones.
    SetState(m_CurrentStreet, false, true);
    m_CurrentStreet.clear();
    StopBoardSound(m_PaintSound);
    m_Drawing = false;
    return;
  }
  float x = 0.f;
  float y = 0.f;
  m_StrokeCurve.getPosition(x, y);
  const float penHeight = Height(m_PenImage);
  const float strokeHeight = Height(m_StrokeImage);
  // Position and centre add up to the curve's point: half the pen's height is taken off here and
  // given back by m_PenCentre.
  m_PenPosition = {x, y - penHeight * 0.5f};
  m_PenScale = {1.f, 1.f};
  m_PenCentre = {0.f, penHeight * 0.5f};
  // The stroke image is stretched lengthwise to cover the way done: 60 pixels with an image 20
  // pixels high give a scale of 3.
  m_StrokeScale = {1.f,
                   strokeHeight > 0.f ? PointDistance(m_StrokeStart.x, m_StrokeStart.y, x, y) / strokeHeight : 0.f};
  m_StrokeCentre = {0.f, 0.f};
  m_RulerScale = {1.f, 1.f};
  m_RulerCentre = {Width(m_RulerImage) * 0.5f, 0.f};
}

void CMapBoard::UpdateFlight(float dt) {
  const int walk = m_FlyCurve.advance(dt * kFlySpeed);
  if (walk != aCurve::ADVANCE_MOVING) {
    // The ruler is set on the last node and the progress to exactly 1, so it rests on the street's
    // middle, fully faded in, for the whole stroke.
    const auto& end = m_FlyCurve.getNodes().back();
    m_RulerPosition = {end.x, end.y};
    m_FlyProgress = 1.f;
    if (m_PaintSound)
      m_PaintSound->Play(true, false);
    m_Flying = false;
    m_Drawing = true;
  } else {
    m_FlyCurve.getPosition(m_RulerPosition.x, m_RulerPosition.y);
    // A flight without length counts as complete, which avoids a division by zero.
    m_FlyProgress = m_FlyLength > 0.f
                        ? PointDistance(m_FlyStart.x, m_FlyStart.y, m_RulerPosition.x, m_RulerPosition.y) / m_FlyLength
                        : 1.f;
  }
  // Both branches have just written the plain flying point, so the half width comes off once per
  // update and does not build up.
  m_RulerPosition.x -= Width(m_RulerImage) * 0.5f;
  m_RulerScale = {1.f, 1.f};
  m_RulerCentre = {Width(m_RulerImage) * 0.5f, 0.f};
}

void CMapBoard::Render(float alpha) const {
  if (m_StrokeImage)
    for (const auto& [name, street] : m_Streets) {
      if (!street.finished)
        continue;
      const auto& [sx1, sy1, sx2, sy2] = street.stroke;
      const aVector2 scale{1.f, PointDistance(sx1, sy1, sx2, sy2) / Height(m_StrokeImage)};
      const aVector2 corner{0.f, 0.f};
      m_StrokeImage->draw({sx1, sy1}, Whole(*m_StrokeImage), kStrokeColour, &scale, street.angle, &corner, true);
    }
  // The street under way is drawn apart, from the animation's own values. The name is empty when
  // nothing is chosen, and then only finished strokes appear.
  const auto current = m_Streets.find(m_CurrentStreet);
  if (m_CurrentStreet.empty() || current == m_Streets.end() || current->second.finished)
    return;
  if (m_RulerImage) {
    // The fade becomes the top byte of the colour: progress 0.5 gives 127, with alpha 0.5 that is
    // 63, so the colour is 0x3FFFFFFF. The cap at 255 keeps the shift within that byte.
    const auto fade = static_cast<std::uint32_t>(static_cast<float>(static_cast<int>(m_FlyProgress * 255.f)) * alpha);
    m_RulerImage->draw(m_RulerPosition, Whole(*m_RulerImage), (std::min<std::uint32_t>(fade, 255) << 24) | 0xFFFFFF,
                       nullptr, m_RulerAngle, &m_RulerCentre, false);
  }
  // During the flight only the ruler shows; it stays visible during the stroke because
  // m_FlyProgress remains 1.
  if (!m_Drawing)
    return;
  if (m_StrokeImage)
    m_StrokeImage->draw(m_StrokeStart, Whole(*m_StrokeImage), kStrokeColour, &m_StrokeScale, current->second.angle,
                        &m_StrokeCentre, true);
  if (m_PenImage)
    m_PenImage->draw(m_PenPosition, Whole(*m_PenImage), 0xFFFFFFFF, &m_PenScale, m_PenAngle, &m_PenCentre, false);
}

// ---- judging ----

bool CMapBoard::IsSolved() const {
  if (!m_KeepMode)
    return false;
  std::vector<std::string> unmarked;
  for (const auto& [name, street] : m_Streets)
    if (street.untouched && !street.finished)
      unmarked.push_back(name);
  // Both lists are sorted, so the order in the settings does not matter: "b, a" matches unmarked
  // streets a and b. A name listed twice can never match, as each street occurs once in the map.
  std::vector<std::string> keep = m_KeepList;
  std::sort(unmarked.begin(), unmarked.end());
  std::sort(keep.begin(), keep.end());
  return a_join(unmarked, ", ") == a_join(keep, ", ");
}

bool CMapBoard::HasWrongMark() const {
  if (!m_KeepMode)
    return false;
  const auto finished = [this](const std::string& name) {
    const auto street = m_Streets.find(name);
    return street != m_Streets.end() && street->second.finished;
  };
  // Only finished marks count as wrong. A claimed street is passed over, since its stroke is still
  // under way or its twin carries the mark.
  for (const std::string& name : m_KeepList) {
    if (finished(name))
      return true;
    if (const std::string* twin = TwinOf(name); twin && finished(*twin))
      return true;
  }
  return false;
}

// Keep-list streets count here too, so the result does not reach 0 on a solved map that has
// streets to keep.
std::uint16_t CMapBoard::CountOpen() const {
  std::uint16_t open = 0;
  std::set<std::string> visitedTwins;
  for (const auto& [name, street] : m_Streets) {
    if (street.finished || visitedTwins.count(name))
      continue;
    const std::string* twin = TwinOf(name);
    if (!twin) {
      ++open;
      continue;
    }
    // For a pair a and b with neither marked, a is counted and b is skipped as visited, giving 1.
    // With a marked, b finds it finished and the pair gives 0.
    const auto other = m_Streets.find(*twin);
    if (other == m_Streets.end() || !other->second.finished)
      ++open;
    visitedTwins.insert(*twin);
  }
  return open;
}

// ---- taking back, solving, hints ----

void CMapBoard::Erase(int count, bool crossingPairs) {
  if (count == -1) {
    for (auto& [name, street] : m_Streets) {
      street.untouched = true;
      street.finished = false;
    }
    return;
  }
  // Wrong marks go first and are not charged to count, so they are removed even when count is 0.
  for (const std::string& name : m_KeepList)
    SetUnmarked(name);
  std::vector<std::string> marks;
  for (const auto& [name, street] : m_Streets)
    if (street.finished && !InKeepList(name))
      marks.push_back(name);
  std::vector<std::size_t> order(marks.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  RandomShuffle(order);
  // This must come before the cast below, which would turn a negative count into a huge one.
  if (count <= 0)
    return;
  if (!crossingPairs) {
    const std::size_t taken = std::min(order.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < taken; ++i)
      SetUnmarked(marks[order[i]]);
    return;
  }
  // With shuffled marks 2, 0, 1, where 2 crosses only 1, the first round frees 2 and 1. The second
  // finds just 0, which has no partner, and the loop ends.
  for (int round = 0; round < count && !order.empty(); ++round) {
    const SStreet& first = m_Streets.at(marks[order.front()]);
    bool crossed = false;
    for (std::size_t i = 1; i < order.size(); ++i) {
      if (!SegmentsCross(first.hit, m_Streets.at(marks[order[i]]).hit))
        continue;
      SetUnmarked(marks[order.front()]);
      SetUnmarked(marks[order[i]]);
      // The later index goes first, because removing the front would shift it down by one.
      order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
      order.erase(order.begin());
      crossed = true;
      break;
    }
    // The same first mark would come round again and cross nothing again.
    if (!crossed)
      break;
  }
}

bool CMapBoard::SegmentsCross(const std::array<float, 4>& a, const std::array<float, 4>& b) {
  // For a from (0, 0) to (10, 0) and b from (5, -5) to (5, 5), each product is -50 * 50, below
  // zero, so they cross. If b started at (5, 0), one side would be 0, and merely touching is no
  // crossing.
  return Side(a, b[0], b[1]) * Side(a, b[2], b[3]) < 0.f && Side(b, a[0], a[1]) * Side(b, a[2], a[3]) < 0.f;
}

void CMapBoard::Solve() {
  Erase(-1, false);
  std::set<std::string> done;
  // The twin of a street to keep must stay free as well, because HasWrongMark would count a mark
  // on it as an error.
  if (!m_Twins.empty())
    for (const std::string& name : m_KeepList)
      if (const std::string* twin = TwinOf(name); twin && m_Streets.count(name)) {
        SetUnmarked(*twin);
        done.insert(*twin);
      }
  // The first of a pair in name order gets the mark, and done keeps the second from getting one
  // too. SetState changes flags only, so the walk over the map stays valid.
  for (auto& [name, street] : m_Streets) {
    if (InKeepList(name) || done.count(name))
      continue;
    street.untouched = false;
    street.finished = true;
    if (const std::string* twin = TwinOf(name)) {
      SetState(*twin, false, false);
      done.insert(*twin);
    }
  }
}

std::string CMapBoard::PickHintStreet() const {
  std::vector<std::string> candidates;
  for (const auto& [name, street] : m_Streets) {
    if (street.finished || InKeepList(name))
      continue;
    if (const std::string* twin = TwinOf(name)) {
      const auto other = m_Streets.find(*twin);
      if (other != m_Streets.end() && other->second.finished)
        continue;
    }
    candidates.push_back(name);
  }
  // The early return also protects the modulo below from a size of 0.
  if (candidates.empty())
    return std::string();
  return candidates[static_cast<std::size_t>(a_rand()) % candidates.size()];
}

std::string CMapBoard::PickHintText(const std::string& street) const {
  const auto found = m_Streets.find(street);
  if (found == m_Streets.end() || found->second.hints.empty())
    return std::string();
  const auto& hints = found->second.hints;
  return hints[static_cast<std::size_t>(a_rand()) % hints.size()];
}

// ---- record ----

void CMapBoard::Save(SaveWriter& out) const {
  // Load reads the fields in exactly this order, so a change here needs the same change there.
  // Template, twins, keep list, images and sound pointers are not written; the owner supplies
  // them.
  out.writeInt32(static_cast<std::int32_t>(m_Streets.size()));
  for (const auto& [name, street] : m_Streets) {
    out.writeString(name);
    out.writeBool(street.finished);
    out.writeBool(street.untouched);
  }
  SaveSoundState(out, m_PaintSound);
  out.writeFloat(m_PenAngle);
  SaveCurveState(out, m_StrokeCurve);
  for (const float value : {m_StrokeStart.x, m_StrokeStart.y, m_PenPosition.x, m_PenPosition.y, m_PenScale.x,
                            m_PenScale.y, m_PenCentre.x, m_PenCentre.y, m_StrokeScale.x, m_StrokeScale.y,
                            m_StrokeCentre.x, m_StrokeCentre.y, m_BaseStrokeSpeed, m_StrokeSpeed})
    out.writeFloat(value);
  SaveSoundState(out, m_RulerSound);
  out.writeFloat(m_RulerAngle);
  SaveCurveState(out, m_FlyCurve);
  for (const float value : {m_FlyStart.x, m_FlyStart.y, m_RulerPosition.x, m_RulerPosition.y, m_RulerScale.x,
                            m_RulerScale.y, m_RulerCentre.x, m_RulerCentre.y, m_FlyLength, m_FlyProgress})
    out.writeFloat(value);
  SaveSoundState(out, m_CrossSound);
  out.writeFloat(m_HitTolerance);
  out.writeString(m_CurrentStreet);
  out.writeString(m_RestoreStreet);
  out.writeBool(m_Drawing);
  out.writeBool(m_Flying);
}

// Everything is read into locals first, so a failing record leaves the board as it was. Load
// belongs after SetPosition, which would wipe the marks and which creates the streets the states
// are applied to.
void CMapBoard::Load(SaveReader& in, bool apply) {
  struct SavedState {
    bool finished = false;
    bool untouched = true;
  };
  std::map<std::string, SavedState> states;
  const std::int32_t count = in.readCount(kMinStreetBytes);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    const std::string name = in.readString();
    // A name that occurs twice in the record keeps its last state.
    SavedState& state = states[name];
    state.finished = in.readBool();
    state.untouched = in.readBool();
  }
  // Each sound's record applies as it is read, so the three are passed over first and applied
  // once everything else has been read.
  const std::uint8_t* paintRecord = in.position();
  LoadSoundState(in, nullptr);
  const std::uint8_t* paintEnd = in.position();
  float penAngle = 0.f;
  ReadFiniteFloats(in, {&penAngle});
  // The curve is read into a copy, so a record that fails halfway does not leave the member half
  // changed.
  aCurve strokeCurve = m_StrokeCurve;
  if (!in.failed())
    LoadCurveState(in, strokeCurve);
  aVector2 strokeStart, penPosition, penScale, penCentre, strokeScale, strokeCentre;
  float baseStrokeSpeed = 0.f;
  float strokeSpeed = 0.f;
  ReadFiniteFloats(in, {&strokeStart.x, &strokeStart.y, &penPosition.x, &penPosition.y, &penScale.x, &penScale.y,
                        &penCentre.x, &penCentre.y, &strokeScale.x, &strokeScale.y, &strokeCentre.x, &strokeCentre.y,
                        &baseStrokeSpeed, &strokeSpeed});
  const std::uint8_t* rulerRecord = in.position();
  LoadSoundState(in, nullptr);
  const std::uint8_t* rulerEnd = in.position();
  float rulerAngle = 0.f;
  ReadFiniteFloats(in, {&rulerAngle});
  aCurve flyCurve = m_FlyCurve;
  if (!in.failed())
    LoadCurveState(in, flyCurve);
  aVector2 flyStart, rulerPosition, rulerScale, rulerCentre;
  float flyLength = 0.f;
  float flyProgress = 0.f;
  ReadFiniteFloats(in, {&flyStart.x, &flyStart.y, &rulerPosition.x, &rulerPosition.y, &rulerScale.x, &rulerScale.y,
                        &rulerCentre.x, &rulerCentre.y, &flyLength, &flyProgress});
  const std::uint8_t* crossRecord = in.position();
  LoadSoundState(in, nullptr);
  const std::uint8_t* crossEnd = in.position();
  float hitTolerance = 0.f;
  ReadFiniteFloats(in, {&hitTolerance});
  std::string currentStreet = in.readString();
  std::string restoreStreet = in.readString();
  const bool drawing = in.readBool();
  const bool flying = in.readBool();
  // The only way out before anything changes: all reading from in lies above, all writing to the
  // board below.
  if (in.failed() || !apply)
    return;

  // Streets of the map that the record does not name keep their present state.
  for (const auto& [name, state] : states)
    if (const auto street = m_Streets.find(name); street != m_Streets.end()) {
      street->second.finished = state.finished;
      street->second.untouched = state.untouched;
    }
  // A second reader over just this sound's bytes replays its record, this time on the real sound.
  SaveReader paintIn(paintRecord, paintEnd);
  LoadSoundState(paintIn, m_PaintSound);
  m_PenAngle = penAngle;
  m_StrokeCurve = strokeCurve;
  m_StrokeStart = strokeStart;
  m_PenPosition = penPosition;
  m_PenScale = penScale;
  m_PenCentre = penCentre;
  m_StrokeScale = strokeScale;
  m_StrokeCentre = strokeCentre;
  m_BaseStrokeSpeed = baseStrokeSpeed;
  m_StrokeSpeed = strokeSpeed;
  SaveReader rulerIn(rulerRecord, rulerEnd);
  LoadSoundState(rulerIn, m_RulerSound);
  m_RulerAngle = rulerAngle;
  m_FlyCurve = flyCurve;
  m_FlyStart = flyStart;
  m_RulerPosition = rulerPosition;
  m_RulerScale = rulerScale;
  m_RulerCentre = rulerCentre;
  m_FlyLength = flyLength;
  m_FlyProgress = flyProgress;
  SaveReader crossIn(crossRecord, crossEnd);
  LoadSoundState(crossIn, m_CrossSound);
  m_HitTolerance = hitTolerance;
  m_CurrentStreet = std::move(currentStreet);
  m_RestoreStreet = std::move(restoreStreet);
  m_Drawing = drawing;
  m_Flying = flying;
}
