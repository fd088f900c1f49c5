/*
 * Finds a way for a platform along the row and column tracks by a depth-first search with an
 * explicit stack. FindRoute takes the top node, asks Neighbour for the next crossing in every
 * untried direction, drops those that are dead ends, on the path or Blocked, and steps to the one
 * nearest the goal. With none left, it marks the crossing dead and backs up. The result is a valid
 * route, not necessarily the shortest. The two cell maps are reset at the start of each search.
 */
#include "game/SpyGame/Rooms/Puzzles/CRouteSearch.h"

#include <algorithm>

namespace {

using TrackList = CArchivesArea::TrackList;

bool IsLine(const TrackList& tracks, int index) {
  return tracks[static_cast<std::size_t>(index)].kind == CArchivesArea::kLine;
}

// The first entry at the coordinate of entry i (coordinates ascend; they repeat only in a
// grid of tiles below two pixels).
int FirstEqual(const TrackList& tracks, int i) {
  // With coordinates 0, 50, 50, 100, entry 2 becomes entry 1, so equal coordinates share one entry
  // and hence one cell in the search maps.
  while (i > 0 && tracks[static_cast<std::size_t>(i - 1)].coord == tracks[static_cast<std::size_t>(i)].coord)
    --i;
  return i;
}

// The entry of the largest coordinate below the coordinate, or of the smallest above it;
// -1 when the tracks end there. `from` is the coordinate's own entry, -1 when it has none.
int EntryBelow(const TrackList& tracks, float coord, int from) {
  // With coordinates 0, 50, 100 and a position of 60 on no entry (-1), the scan starts at 100 and
  // stops at entry 1; EntryAbove gives entry 2. Skipping equal coordinates makes sure that a step
  // really moves.
  int i = from >= 0 ? from - 1 : static_cast<int>(tracks.size()) - 1;
  while (i >= 0 && tracks[static_cast<std::size_t>(i)].coord >= coord)
    --i;
  return i < 0 ? -1 : FirstEqual(tracks, i);
}

int EntryAbove(const TrackList& tracks, float coord, int from) {
  int i = from >= 0 ? from + 1 : 0;
  const int count = static_cast<int>(tracks.size());
  while (i < count && tracks[static_cast<std::size_t>(i)].coord <= coord)
    ++i;
  return i < count ? i : -1;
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
  // A start between tracks has no cell, so callers test for -1 before they mark one.
  if (row < 0 || col < 0)
    return -1;
  return static_cast<std::ptrdiff_t>(row) * static_cast<std::ptrdiff_t>(m_Cols.size()) + col;
}

CRouteSearch::SNode CRouteSearch::MakeNode(float x, float y, int row, int col) const {
  SNode node;
  node.x = x;
  node.y = y;
  node.row = row;
  node.col = col;
  const int r = row, c = col;
  const int lastRow = static_cast<int>(m_Rows.size()) - 1, lastCol = static_cast<int>(m_Cols.size()) - 1;
  const auto add = [&node](std::int32_t direction) { node.untried[node.untriedCount++] = direction; };
  // A horizontal move needs a row that is a line, a vertical one a column that is a line. An index
  // of -1 on the other axis means standing between crossings, so both directions are offered and
  // Neighbour rejects one that leads nowhere.
  if ((c == -1 || c > 0) && r != -1 && IsLine(m_Rows, r))
    add(CArchivesArea::kLeft);
  if ((c == -1 || c < lastCol) && r != -1 && IsLine(m_Rows, r))
    add(CArchivesArea::kRight);
  if ((r == -1 || r > 0) && c != -1 && IsLine(m_Cols, c))
    add(CArchivesArea::kUp);
  if ((r == -1 || r < lastRow) && c != -1 && IsLine(m_Cols, c))
    add(CArchivesArea::kDown);
  return node;
}

bool CRouteSearch::Neighbour(const SNode& node, std::int32_t direction, float& x, float& y, int& row,
                             int& col) const {
  x = node.x;
  y = node.y;
  row = node.row;
  col = node.col;
  switch (direction) {
  case CArchivesArea::kLeft:
    col = EntryBelow(m_Cols, node.x, node.col);
    break;
  case CArchivesArea::kRight:
    col = EntryAbove(m_Cols, node.x, node.col);
    break;
  case CArchivesArea::kUp:
    row = EntryBelow(m_Rows, node.y, node.row);
    break;
  case CArchivesArea::kDown:
    row = EntryAbove(m_Rows, node.y, node.row);
    break;
  default:
    return false;
  }
  if (row < 0 || col < 0)
    return false;
  x = m_Cols[static_cast<std::size_t>(col)].coord;
  y = m_Rows[static_cast<std::size_t>(row)].coord;
  return true;
}

bool CRouteSearch::Blocked(const CArchivesArea::SPlatform& mover, const SNode& node, float x, float y,
                           std::int32_t direction) const {
  for (const CArchivesArea::SPlatform& platform : m_Platforms) {
    // Only standing platforms that are not rovers obstruct; the mover itself, and platforms with a
    // speed above zero, are passed over.
    if (&platform == &mover || platform.speed > 0.f || platform.rover)
      continue;
    const float px = platform.x, py = platform.y;
    switch (direction) {
    case CArchivesArea::kLeft:
      // The range leaves out the node's own position and includes the target: going left from 100
      // to 50, a platform at 50 or 75 blocks and one at 100 does not. The other directions follow
      // the same rule.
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
  // The route stays empty both when no way exists and when the mover already stands on the goal,
  // so an empty route alone does not tell the two apart.
  route.clear();
  const std::size_t cells = m_Rows.size() * m_Cols.size();
  m_DeadEnds.assign(cells, 0);
  m_OnPath.assign(cells, 0);
  m_DeadEndCount = 0;

  std::vector<SNode> path;
  path.reserve(cells + 1); // every position at most once, and an off-track start
  path.push_back(MakeNode(mover.x, mover.y, CArchivesArea::FindEntry(m_Rows, mover.y),
                          CArchivesArea::FindEntry(m_Cols, mover.x)));
  if (const std::ptrdiff_t start = GridIndex(path.back().row, path.back().col); start >= 0)
    m_OnPath[static_cast<std::size_t>(start)] = 1;

  bool found = false;
  while (!path.empty()) {
    SNode& top = path.back();
    // The comparison is exact, so unless the mover starts on the goal, the goal must carry the
    // very coordinates of a crossing.
    if (top.x == goal.x && top.y == goal.y) {
      found = true;
      break;
    }
    // The count itself serves as the mark for "no candidate yet", since valid indices stay below
    // it.
    std::size_t best = top.untriedCount;
    double bestDistance = 0.0;
    float bestX = 0.f, bestY = 0.f;
    int bestRow = -1, bestCol = -1;
    for (std::size_t i = 0; i < top.untriedCount; ++i) {
      const std::int32_t direction = top.untried[i];
      float x = 0.f, y = 0.f;
      int row = -1, col = -1;
      if (!Neighbour(top, direction, x, y, row, col))
        continue;
      const auto cell = static_cast<std::size_t>(GridIndex(row, col));
      if (m_DeadEnds[cell] || m_OnPath[cell] || (!free && Blocked(mover, top, x, y, direction)))
        continue;
      const double distance = DistanceSquared(x, y, goal);
      // The strict comparison lets the earlier direction win a tie, in the order left, right, up,
      // down.
      if (best == top.untriedCount || distance < bestDistance) {
        best = i;
        bestDistance = distance;
        bestX = x;
        bestY = y;
        bestRow = row;
        bestCol = col;
      }
    }
    if (best == top.untriedCount) {
      if (const std::ptrdiff_t cell = GridIndex(top.row, top.col); cell >= 0) {
        // Every way on from this crossing has been tried, so it is not entered again in this
        // search. This bounds the work; the node below then goes on with its own remaining
        // directions.
        m_DeadEnds[static_cast<std::size_t>(cell)] = 1;
        m_OnPath[static_cast<std::size_t>(cell)] = 0;
        ++m_DeadEndCount;
      }
      path.pop_back();
      continue;
    }
    top.chosen = top.untried[best];
    // Closes the gap left by the chosen direction and keeps the order: left, right, down with
    // right chosen becomes left, down. After backtracking, the same move is therefore not tried
    // twice.
    std::copy(top.untried.begin() + static_cast<std::ptrdiff_t>(best) + 1,
              top.untried.begin() + static_cast<std::ptrdiff_t>(top.untriedCount),
              top.untried.begin() + static_cast<std::ptrdiff_t>(best));
    --top.untriedCount;
    m_OnPath[static_cast<std::size_t>(GridIndex(bestRow, bestCol))] = 1;
    // The reference top points into path, so it must not be used once this push has grown the
    // vector.
    path.push_back(MakeNode(bestX, bestY, bestRow, bestCol));
  }
  if (!found)
    return;
  // Each step joins the direction chosen at one node with the position of the next, so three nodes
  // give two steps and the start is not one of them.
  for (std::size_t i = 1; i < path.size(); ++i)
    route.push_back(CArchivesArea::SRouteStep{path[i - 1].chosen, path[i].x, path[i].y});
}
