#include "game/SpyGame/Rooms/Puzzles/CRouteSearch.h"

#include <algorithm>

namespace {

using TrackList = CArchivesArea::TrackList;

bool IsLine(const TrackList& tracks, int index) { return tracks[static_cast<std::size_t>(index)].kind == CArchivesArea::kLine; }

// The first entry at the coordinate of the entry reached by `it` (entries ascend; equal
// coordinates can repeat only in a degenerate grid).
int FirstAt(const TrackList& tracks, TrackList::const_iterator it) {
  const float coord = it->coord;
  const auto first = std::lower_bound(tracks.begin(), tracks.end(), coord,
                                      [](const CArchivesArea::STrackPos& entry, float value) { return entry.coord < value; });
  return static_cast<int>(first - tracks.begin());
}

// The entry below the coordinate (the largest smaller one), or above it (the smallest larger
// one); -1 when the tracks end there.
int EntryBelow(const TrackList& tracks, float coord) {
  const auto it = std::lower_bound(tracks.begin(), tracks.end(), coord,
                                   [](const CArchivesArea::STrackPos& entry, float value) { return entry.coord < value; });
  return it == tracks.begin() ? -1 : FirstAt(tracks, it - 1);
}

int EntryAbove(const TrackList& tracks, float coord) {
  const auto it = std::upper_bound(tracks.begin(), tracks.end(), coord,
                                   [](float value, const CArchivesArea::STrackPos& entry) { return value < entry.coord; });
  return it == tracks.end() ? -1 : static_cast<int>(it - tracks.begin());
}

double DistanceSquared(float x, float y, const aVector2& goal) {
  const double dx = static_cast<double>(x) - goal.x;
  const double dy = static_cast<double>(y) - goal.y;
  return dx * dx + dy * dy;
}

} // namespace

CRouteSearch::CRouteSearch(const TrackList& rows, const TrackList& cols, const CArchivesArea::PlatformList& platforms)
    : m_Rows(rows), m_Cols(cols), m_Platforms(platforms) {}

std::ptrdiff_t CRouteSearch::GridIndex(int row, int col) const {
  if (row < 0 || col < 0)
    return -1;
  return static_cast<std::ptrdiff_t>(row) * static_cast<std::ptrdiff_t>(m_Cols.size()) + col;
}

CRouteSearch::SNode CRouteSearch::MakeNode(float x, float y) const {
  SNode node;
  node.x = x;
  node.y = y;
  node.row = CArchivesArea::FindEntry(m_Rows, y);
  node.col = CArchivesArea::FindEntry(m_Cols, x);
  const int r = node.row, c = node.col;
  const int lastRow = static_cast<int>(m_Rows.size()) - 1, lastCol = static_cast<int>(m_Cols.size()) - 1;
  if ((c == -1 || c > 0) && r != -1 && IsLine(m_Rows, r))
    node.untried.push_back(CArchivesArea::kLeft);
  if ((c == -1 || c < lastCol) && r != -1 && IsLine(m_Rows, r))
    node.untried.push_back(CArchivesArea::kRight);
  if ((r == -1 || r > 0) && c != -1 && IsLine(m_Cols, c))
    node.untried.push_back(CArchivesArea::kUp);
  if ((r == -1 || r < lastRow) && c != -1 && IsLine(m_Cols, c))
    node.untried.push_back(CArchivesArea::kDown);
  return node;
}

bool CRouteSearch::Neighbour(const SNode& node, std::int32_t direction, float& x, float& y) const {
  x = node.x;
  y = node.y;
  int entry = -1;
  switch (direction) {
  case CArchivesArea::kLeft:
    entry = EntryBelow(m_Cols, node.x);
    if (entry >= 0)
      x = m_Cols[static_cast<std::size_t>(entry)].coord;
    break;
  case CArchivesArea::kRight:
    entry = EntryAbove(m_Cols, node.x);
    if (entry >= 0)
      x = m_Cols[static_cast<std::size_t>(entry)].coord;
    break;
  case CArchivesArea::kUp:
    entry = EntryBelow(m_Rows, node.y);
    if (entry >= 0)
      y = m_Rows[static_cast<std::size_t>(entry)].coord;
    break;
  case CArchivesArea::kDown:
    entry = EntryAbove(m_Rows, node.y);
    if (entry >= 0)
      y = m_Rows[static_cast<std::size_t>(entry)].coord;
    break;
  default:
    break;
  }
  return entry >= 0;
}

bool CRouteSearch::Blocked(const CArchivesArea::SPlatform& mover, const SNode& node, float x, float y,
                           std::int32_t direction) const {
  for (const CArchivesArea::SPlatform& platform : m_Platforms) {
    if (&platform == &mover || platform.speed > 0.f || platform.rover)
      continue;
    const float px = platform.x, py = platform.y;
    switch (direction) {
    case CArchivesArea::kLeft:
      if (py == node.y && x <= px && px < node.x)
        return true;
      break;
    case CArchivesArea::kRight:
      if (py == node.y && node.x < px && px <= x)
        return true;
      break;
    case CArchivesArea::kUp:
      if (px == node.x && y <= py && py < node.y)
        return true;
      break;
    case CArchivesArea::kDown:
      if (px == node.x && node.y < py && py <= y)
        return true;
      break;
    default:
      break;
    }
  }
  return false;
}

void CRouteSearch::FindRoute(const CArchivesArea::SPlatform& mover, const aVector2& goal, CArchivesArea::Route& route,
                             bool free) {
  route.clear();
  const std::size_t cells = m_Rows.size() * m_Cols.size();
  m_DeadEnds.assign(cells, 0);
  m_OnPath.assign(cells, 0);
  m_DeadEndCount = 0;

  std::vector<SNode> path;
  path.push_back(MakeNode(mover.x, mover.y));
  if (const std::ptrdiff_t start = GridIndex(path.back().row, path.back().col); start >= 0)
    ++m_OnPath[static_cast<std::size_t>(start)];

  bool found = false;
  while (!path.empty()) {
    SNode& top = path.back();
    if (top.x == goal.x && top.y == goal.y) {
      found = true;
      break;
    }
    std::size_t best = top.untried.size();
    double bestDistance = 0.0;
    float bestX = 0.f, bestY = 0.f;
    for (std::size_t i = 0; i < top.untried.size(); ++i) {
      const std::int32_t direction = top.untried[i];
      float x = 0.f, y = 0.f;
      if (!Neighbour(top, direction, x, y))
        continue;
      const std::ptrdiff_t cell =
          GridIndex(CArchivesArea::FindEntry(m_Rows, y), CArchivesArea::FindEntry(m_Cols, x));
      if (cell < 0 || m_DeadEnds[static_cast<std::size_t>(cell)])
        continue;
      const std::uint32_t onPath = m_OnPath[static_cast<std::size_t>(cell)];
      if (!free && (onPath != 0 || Blocked(mover, top, x, y, direction)))
        continue;
      if (free && onPath != 0) {
        // Coming back to a position with no dead end found since the last visit would walk
        // the same loop forever.
        const auto last = std::find_if(path.rbegin(), path.rend(),
                                       [x, y](const SNode& node) { return node.x == x && node.y == y; });
        if (last != path.rend() && last->deadEndsAtPush == m_DeadEndCount)
          continue;
      }
      const double distance = DistanceSquared(x, y, goal);
      if (best == top.untried.size() || distance < bestDistance) {
        best = i;
        bestDistance = distance;
        bestX = x;
        bestY = y;
      }
    }
    if (best == top.untried.size()) {
      if (const std::ptrdiff_t cell = GridIndex(top.row, top.col); cell >= 0) {
        if (!m_DeadEnds[static_cast<std::size_t>(cell)]) {
          m_DeadEnds[static_cast<std::size_t>(cell)] = 1;
          ++m_DeadEndCount;
        }
        --m_OnPath[static_cast<std::size_t>(cell)];
      }
      path.pop_back();
      continue;
    }
    top.chosen = top.untried[best];
    top.untried.erase(top.untried.begin() + static_cast<std::ptrdiff_t>(best));
    SNode next = MakeNode(bestX, bestY);
    next.deadEndsAtPush = m_DeadEndCount;
    ++m_OnPath[static_cast<std::size_t>(GridIndex(next.row, next.col))];
    path.push_back(std::move(next));
  }
  if (!found)
    return;
  for (std::size_t i = 1; i < path.size(); ++i)
    route.push_back(CArchivesArea::SRouteStep{path[i - 1].chosen, path[i].x, path[i].y});
}
