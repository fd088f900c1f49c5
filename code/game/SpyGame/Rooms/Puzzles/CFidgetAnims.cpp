/*
 * Plays short sequences in which items of a room are shown one after another, each for its own
 * time. The constructor reads the sequences from the options file, Start picks one, and Update
 * must then be called with the elapsed time to move it on. An index of -1 means that nothing runs;
 * a step timer at or below zero means that the current step has yet to begin.
 */
#include "game/SpyGame/Rooms/Puzzles/CFidgetAnims.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

CFidgetAnims::CFidgetAnims(CRoomBase& room, CRoomsManager* rooms, const aOptionsFile& roomIni,
                           const std::string& section)
    : m_Room(room), m_Rooms(rooms) {
  ReadSection(roomIni, section);
}

void CFidgetAnims::ReadSection(const aOptionsFile& roomIni, const std::string& section) {
  for (int number = 1;; ++number) {
    const std::string key = a_format("fidgetAnim%d", number);
    if (!roomIni.hasSectionKey(section, key))
      break;
    std::vector<std::string> values;
    roomIni.getSectionList(section, key, values);
    // A bad list is passed over without ending the search, so later numbers are still read, and
    // the indexes in m_Animations can be lower than the key numbers suggest.
    if (values.empty() || values.size() % 2 != 0)
      continue;
    Animation animation;
    const std::string source = DataRange::Source(roomIni, section);
    // Values go in pairs: "A, 1.5, B, 2" becomes two steps lasting 3.5 seconds in all.
    for (std::size_t at = 0; at < values.size(); at += 2)
      animation.push_back({values[at], DataRange::FromText(values[at + 1], 0.f, DataRange::kSeconds, source, key)});
    m_Animations.push_back(std::move(animation));
  }
}

float CFidgetAnims::Start() {
  m_Current = -1;
  // With a single animation no random number is drawn, so the shared generator's sequence is not
  // disturbed.
  if (m_Animations.size() == 1)
    m_Current = 0;
  else if (!m_Animations.empty())
    m_Current = static_cast<std::int32_t>(static_cast<std::size_t>(a_rand()) % m_Animations.size());
  if (m_Current >= 0)
    m_Step = 0;
  return GetDuration();
}

float CFidgetAnims::GetDuration() const {
  if (m_Current < 0 || static_cast<std::size_t>(m_Current) >= m_Animations.size())
    return 0.f;
  const Animation& animation = m_Animations[static_cast<std::size_t>(m_Current)];
  return std::accumulate(animation.begin(), animation.end(), 0.f,
                         [](float sum, const SStep& step) { return sum + step.seconds; });
}

CSpyItem* CFidgetAnims::StepItem(const SStep& step) const {
  if (!m_Rooms || !m_Rooms->HasItem(m_Room.GetName(), step.item))
    return nullptr;
  return m_Rooms->GetItem(m_Room.GetName(), step.item);
}

void CFidgetAnims::Update(float dt) {
  if (m_Current < 0)
    return;
  const Animation& animation = m_Animations[static_cast<std::size_t>(m_Current)];
  // The step runs past the end when the last item has been hidden; the next call lands here and
  // ends the animation.
  if (m_Step < 0 || static_cast<std::size_t>(m_Step) >= animation.size()) {
    m_Current = -1;
    return;
  }
  const SStep& step = animation[static_cast<std::size_t>(m_Step)];
  // A spent timer starts the step at its full length, and any overshoot is dropped. With 0.5
  // seconds and frames of 0.2 it goes 0.3, 0.1, -0.1: the item is hidden on the third frame, and
  // the next step starts afresh.
  if (m_StepTimer <= 0.f)
    m_StepTimer = step.seconds;
  m_StepTimer -= dt;
  CSpyItem* item = StepItem(step);
  if (m_StepTimer > 0.f) {
    if (item && !item->IsVisible())
      item->SetVisible(true);
    return;
  }
  if (item)
    item->SetVisible(false);
  ++m_Step;
}

void CFidgetAnims::Save(SaveWriter& out) const {
  out.writeInt32(m_Current);
  out.writeInt32(m_Step);
  out.writeFloat(m_StepTimer);
}

void CFidgetAnims::Load(SaveReader& in) {
  const std::int32_t current = in.readInt32();
  const std::int32_t step = in.readInt32();
  const float stepTimer = in.readFloat();
  // No upper limit is put on the step, because one past the last is what Save writes between the
  // hiding of the last item and the following Update, which then ends the animation.
  const bool known = current == -1 || (current >= 0 && static_cast<std::size_t>(current) < m_Animations.size());
  if (in.failed() || !known || step < 0 || !std::isfinite(stepTimer)) {
    in.fail();
    return;
  }
  m_Current = current;
  m_Step = step;
  m_StepTimer = stepTimer;
}
