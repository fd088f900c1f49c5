/*
 * Chooses where a platform drives next on the track grid. PickDestination rebuilds the zones,
 * counts the standing platforms in each, draws one of the emptiest zones and then a point inside
 * it, which Snap moves onto a track. The lists are read through references, so each call sees the
 * platforms where they are now, while the zone sizes are fixed once in the constructor. Both track
 * lists must be in ascending order, since the gaps and the nearest search walk them upward.
 */
#include "game/SpyGame/Rooms/Puzzles/CPlatformDispatcher.h"

#include "game/SpyGame/Rooms/KitRandom.h"
#include "kernel/a_rand.h"

#include <cmath>

namespace {

// The widest gap between two neighbouring entries.
float WidestGap(const CArchivesArea::TrackList& tracks) {
  float widest = 0.f;
  for (std::size_t i = 1; i < tracks.size(); ++i)
    widest = std::fmax(widest, tracks[i].coord - tracks[i - 1].coord);
  return widest;
}

// The nearest entry to the coordinate, the later one on a tie, walking up from the first;
// `farther` is the entry that stopped the walk (-1 when the walk ran to the end).
int NearestEntry(const CArchivesArea::TrackList& tracks, float coord, int& farther) {
  int taken = 0;
  farther = -1;
  for (std::size_t i = 1; i < tracks.size(); ++i) {
    // With entries 0, 50 and 100, coordinate 60 takes 50 and reports 100 as the farther one; 75 is
    // a tie, so it takes 100 and leaves `farther` at -1.
    if (std::fabs(tracks[i].coord - coord) > std::fabs(tracks[static_cast<std::size_t>(taken)].coord - coord)) {
      farther = static_cast<int>(i);
      break;
    }
    taken = static_cast<int>(i);
  }
  return taken;
}

} // namespace

CPlatformDispatcher::CPlatformDispatcher(const CArchivesArea::TrackList& rows, const CArchivesArea::TrackList& cols,
                                         const CArchivesArea::PlatformList& platforms)
    : m_Rows(rows), m_Cols(cols), m_Platforms(platforms) {
  if (rows.empty() || cols.empty())
    return;
  m_FirstRow = rows.front().coord;
  m_LastRow = rows.back().coord;
  m_FirstCol = cols.front().coord;
  m_LastCol = cols.back().coord;
  m_ZoneWidth = WidestGap(cols) + kZoneMargin;
  m_ZoneHeight = WidestGap(rows) + kZoneMargin;
  m_Ready = true;
}

int CPlatformDispatcher::Draw() { return RandomWithSeed(static_cast<std::uint32_t>(RandomWithSeed(kSeed))); }

void CPlatformDispatcher::BuildZones() {
  m_Zones.clear();
  // A zone is made while its start lies before the last track: tracks from 0 to 300 with a height
  // of 130 give starts 0, 130 and 260, the last zone reaching past the tracks. With a single row
  // or column there is no zone at all.
  for (std::int32_t row = 0; static_cast<float>(row) * m_ZoneHeight + m_FirstRow < m_LastRow; ++row)
    for (std::int32_t col = 0; static_cast<float>(col) * m_ZoneWidth + m_FirstCol < m_LastCol; ++col)
      m_Zones.push_back(SZone{row, col, 0});
}

bool CPlatformDispatcher::ZoneContains(const SZone& zone, float x, float y) const {
  const float left = m_FirstCol + static_cast<float>(zone.col) * m_ZoneWidth;
  const float top = m_FirstRow + static_cast<float>(zone.row) * m_ZoneHeight;
  // Both edges belong to the zone, so a platform on a shared edge counts in both neighbours.
  return left <= x && x <= left + m_ZoneWidth && top <= y && y <= top + m_ZoneHeight;
}

bool CPlatformDispatcher::Occupied(const aVector2& point) const {
  for (const CArchivesArea::SPlatform& platform : m_Platforms)
    if (platform.x == point.x && platform.y == point.y)
      return true;
  return false;
}

aVector2 CPlatformDispatcher::PickDestination(const CArchivesArea::SPlatform& platform) {
  const aVector2 stay{platform.x, platform.y};
  if (!m_Ready)
    return stay;
  BuildZones();
  for (const CArchivesArea::SPlatform& other : m_Platforms) {
    // The asking platform is counted too when it stands still.
    if (other.speed != 0.f)
      continue;
    for (SZone& zone : m_Zones)
      if (ZoneContains(zone, other.x, other.y))
        ++zone.count;
  }
  std::vector<const SZone*> candidates;
  // The wanted count rises from 0 until a zone has it: counts of 2, 1 and 1 end the search at 1
  // with two candidates.
  for (std::int32_t count = 0; candidates.empty() && static_cast<std::size_t>(count) < m_Platforms.size(); ++count)
    for (const SZone& zone : m_Zones)
      if (zone.count == count)
        candidates.push_back(&zone);
  if (candidates.empty())
    return stay;

  const auto last = static_cast<float>(candidates.size() - 1);
  // Three candidates make `last` 2: half the maximum draw picks index 1 and the full one index 2,
  // so the end is not passed.
  const auto pick = static_cast<std::size_t>(last * static_cast<float>(Draw()) / static_cast<float>(A_RAND_MAX));
  const SZone& zone = *candidates[pick];
  const float left = m_FirstCol + static_cast<float>(zone.col) * m_ZoneWidth;
  const float top = m_FirstRow + static_cast<float>(zone.row) * m_ZoneHeight;
  aVector2 point;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const float x = left + static_cast<float>(Draw()) / static_cast<float>(A_RAND_MAX) * m_ZoneWidth;
    const float y = top + static_cast<float>(Draw()) / static_cast<float>(A_RAND_MAX) * m_ZoneHeight;
    point = Snap(aVector2{x, y});
    if (!Occupied(point))
      break;
  }
  return point;
}

aVector2 CPlatformDispatcher::Snap(const aVector2& point) const {
  if (m_Rows.empty() || m_Cols.empty())
    return point;
  int fartherRow = -1, fartherCol = -1;
  const int row = NearestEntry(m_Rows, point.y, fartherRow);
  const int col = NearestEntry(m_Cols, point.x, fartherCol);
  const bool rowMidpoint = m_Rows[static_cast<std::size_t>(row)].kind == CArchivesArea::kMidpoint;
  const bool colMidpoint = m_Cols[static_cast<std::size_t>(col)].kind == CArchivesArea::kMidpoint;
  // With columns 0, 50 (a midpoint) and 100, x at 55 is nearest to 50; on a midpoint row that
  // would be a cell centre, so 100 is used instead.
  const int snappedCol = fartherCol >= 0 && rowMidpoint && colMidpoint ? fartherCol : col;
  return aVector2{m_Cols[static_cast<std::size_t>(snappedCol)].coord, m_Rows[static_cast<std::size_t>(row)].coord};
}
