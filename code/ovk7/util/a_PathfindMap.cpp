/*
 * Loads or creates a grid of walking costs, numbers its connected regions, and finds routes across
 * it. A map becomes searchable once Presearch has blocked its frame and numbered the regions; Load
 * does this itself, while Create leaves it to the caller. The searcher copies the costs into its
 * own work grid in Init and Refresh, so later changes to cells reach the search only through
 * Refresh. Search then spreads cells from the start over a heap, follows the stored directions
 * back from the goal and, if asked, replaces stretches of the route by straight lines.
 */
#include "util/a_PathfindMap.h"

#include "kernel/aFile.h"
#include "kernel/a_log.h"
#include "util/aRleCodec.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Shared by all maps: a later Create or Load changes what an earlier map returns outside its grid
// and what Presearch takes as blocked, while a searcher keeps the blocked value it copied in Init.
aPathfindFormat g_format;

// Path-map file header (inside the decoded block).
constexpr std::size_t kFileHeaderBytes = 6;
// The smallest side that leaves a cell inside the frame Presearch blocks.
constexpr int kMinFileSide = 3;
// A work byte has four bits for the cost, so larger values would run into the reached bit.
constexpr int kMaxSearchBits = 4;
constexpr int kMaxSearchBlocked = 15;

// Why Load refused a decoded file; logged as "aPathfindMap: Map "%s" refused (%s)".
constexpr const char* kBadBlock = "not a run-length block";
constexpr const char* kBadBits = "bits per cell outside 1..4";
constexpr const char* kBadBlocked = "blocked value outside 1..15";
constexpr const char* kBadSides = "a side below 3 or above 4096";
constexpr const char* kBadSize = "size other than its header gives";

// Directions of the searcher: move (dx, dy), opposite, and for diagonals the two corner
// cells (dx, dy) that must not both be blocked.
struct DirectionSpec {
  int dx, dy;
  std::uint8_t opposite;
  int corners[2][2];
};
// The order matters: the index is stored in three bits of the work byte, the opposites refer to
// it, and the straight moves come first so that a direction count of 4 gives routes without
// diagonals.
constexpr DirectionSpec kDirectionSpecs[aPathfinder::kDirectionCount] = {
    {0, -1, 2, {{0, 0}, {0, 0}}},   // up
    {1, 0, 3, {{0, 0}, {0, 0}}},    // right
    {0, 1, 0, {{0, 0}, {0, 0}}},    // down
    {-1, 0, 1, {{0, 0}, {0, 0}}},   // left
    {1, -1, 6, {{0, -1}, {1, 0}}},  // up-right
    {1, 1, 7, {{0, 1}, {1, 0}}},    // down-right
    {-1, 1, 4, {{-1, 0}, {0, 1}}},  // down-left
    {-1, -1, 5, {{-1, 0}, {0, -1}}}, // up-left
};
constexpr int kFirstDiagonal = 4;

// Low byte first: the bytes 0x40, 0x01 give 0x40 + 0x100 = 320.
std::uint16_t readUInt16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

} // namespace

const aPathfindFormat& aPathfindMap::GetFormat() { return g_format; }

// Cells, groups and fill stack get the same length, so one index serves cells and groups, and the
// stack has a slot for each cell.
void aPathfindMap::resize(std::uint16_t width, std::uint16_t height) {
  m_width = width;
  m_height = height;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  m_cells.assign(count, 0);
  m_groups.assign(count, kUnnumbered);
  m_fillStack.assign(count, 0);
  m_ready = false;
}

void aPathfindMap::Create(std::uint16_t width, std::uint16_t height, int bits) {
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || bits < 1 || bits > 8)
    return;
  // All bits set is the blocked value: 4 bits give 15, 1 bit gives 1.
  g_format.blockedValue = static_cast<std::uint8_t>((1u << bits) - 1u);
  g_format.bitsPerCell = static_cast<std::uint8_t>(bits);
  resize(width, height);
}

bool aPathfindMap::Load(const std::string& path) {
  const aFile file(path);
  if (file.getData() == nullptr || file.getSize() == 0) {
    a_log("aPathfindMap: Map with name \"%s\" not find", path.c_str());
    return false;
  }
  const auto* cursor = reinterpret_cast<const std::uint8_t*>(file.getData());
  const auto decoded = aRleCodec::decode(cursor, cursor + file.getSize());
  // The header is checked in locals; the shared format and the cells change only after the last
  // check, so a refused file leaves both alone.
  const char* refusal = nullptr;
  int width = 0, height = 0, bits = 0, blocked = 0;
  if (!decoded || decoded->size() < kFileHeaderBytes) {
    refusal = kBadBlock;
  } else {
    width = readUInt16(decoded->data());
    height = readUInt16(decoded->data() + 2);
    bits = (*decoded)[4];
    blocked = (*decoded)[5];
    if (bits < 1 || bits > kMaxSearchBits)
      refusal = kBadBits;
    else if (blocked < 1 || blocked > kMaxSearchBlocked)
      refusal = kBadBlocked;
    else if (width < kMinFileSide || height < kMinFileSide || width > kMaxSide || height > kMaxSide)
      refusal = kBadSides;
    else if (decoded->size() != kFileHeaderBytes + aRleCodec::packedSize(static_cast<std::size_t>(width) * height, bits))
      refusal = kBadSize;
  }
  if (refusal != nullptr) {
    a_log("aPathfindMap: Map \"%s\" refused (%s)", path.c_str(), refusal);
    return false;
  }

  g_format.blockedValue = static_cast<std::uint8_t>(blocked);
  g_format.bitsPerCell = static_cast<std::uint8_t>(bits);
  resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
  aRleCodec::unpackBits(m_cells.data(), decoded->data() + kFileHeaderBytes, m_cells.size(), bits);
  // One-bit cells unpack to 0 or 1, but the header may name another blocked value; set cells are
  // raised to it so that they compare as blocked.
  if (bits == 1) {
    for (std::uint8_t& cell : m_cells)
      cell = cell != 0 ? g_format.blockedValue : 0;
  }
  Presearch();
  return true;
}

void aPathfindMap::Presearch() {
  if (m_cells.empty())
    return;
  const std::uint8_t blocked = g_format.blockedValue;
  for (int column = 0; column < m_width; ++column) {
    m_cells[index(0, column)] = blocked;
    m_cells[index(m_height - 1, column)] = blocked;
  }
  for (int row = 0; row < m_height; ++row) {
    m_cells[index(row, 0)] = blocked;
    m_cells[index(row, m_width - 1)] = blocked;
  }
  // Groups are rebuilt from the cells alone, so Presearch can run again after cells were changed.
  for (std::size_t i = 0; i < m_cells.size(); ++i)
    m_groups[i] = m_cells[i] == blocked ? 0 : kUnnumbered;

  // Every cell before the one found last is numbered already, so the scan goes on from it.
  std::uint8_t group = 1;
  bool groupsUsedUp = false;
  for (std::size_t i = 0; i < m_groups.size(); ++i) {
    if (m_groups[i] != kUnnumbered)
      continue;
    // Region 253 itself takes the last number quietly; from the 254th on, each region is logged
    // and shares 253.
    if (groupsUsedUp)
      a_log("a_PathfindMap: Presearch() - group > MAX_GROUP");
    fillRegion(i, group);
    if (group < kMaxGroup)
      ++group;
    else
      groupsUsedUp = true;
  }
  m_ready = true;
}

// Flood fill with an explicit stack instead of recursion, so a large region cannot exhaust the
// call stack. Diagonal neighbours count as connected, whatever lies at the corners between them.
void aPathfindMap::fillRegion(std::size_t start, std::uint8_t group) {
  // Presearch blocks the border first, so a cell being numbered lies inside it and all eight
  // of its neighbours are on the map: they are found by their distance in the rows, without
  // a bounds check each.
  const std::ptrdiff_t width = m_width;
  const std::ptrdiff_t steps[8] = {-width, 1, width, -1, 1 - width, 1 + width, -1 - width, width - 1};
  std::uint8_t* groups = m_groups.data();
  std::uint32_t* stack = m_fillStack.data();
  groups[start] = group;
  std::size_t top = 0;
  stack[top++] = static_cast<std::uint32_t>(start);
  // A cell is pushed once (its group is set first), so the stack never outgrows the cells.
  while (top > 0) {
    const std::ptrdiff_t cell = stack[--top];
    for (const std::ptrdiff_t step : steps) {
      const std::ptrdiff_t next = cell + step;
      if (groups[next] != kUnnumbered)
        continue;
      groups[next] = group;
      stack[top++] = static_cast<std::uint32_t>(next);
    }
  }
}

std::uint8_t aPathfindMap::GetCell(int row, int column) const {
  return inside(row, column) ? m_cells[index(row, column)] : g_format.blockedValue;
}

std::uint8_t aPathfindMap::GetGroup(int row, int column) const {
  return inside(row, column) ? m_groups[index(row, column)] : 0;
}

void aPathfinder::Init(aPathfindMap& map, int directionCount, bool useCosts, bool smooth,
                       std::uint16_t diagonalFactor) {
  m_map = nullptr;
  m_work.clear();
  const aPathfindFormat& format = aPathfindMap::GetFormat();
  if (map.GetCells().empty() || format.bitsPerCell > kMaxSearchBits || format.blockedValue > kMaxSearchBlocked) {
    a_log("aPathfinder::Init(). A map of %ux%u cells with %u bits per cell cannot be searched", map.GetWidth(),
          map.GetHeight(), format.bitsPerCell);
    return;
  }
  m_map = &map;
  m_directionCount = std::clamp(directionCount, 0, kDirectionCount);
  m_useCosts = useCosts;
  m_smooth = smooth;
  m_diagonalFactor = diagonalFactor;
  m_width = map.GetWidth();
  m_height = map.GetHeight();
  m_blocked = format.blockedValue;
  // Finds the smallest shift whose mask is at least the larger side: a side of 100 gives shift 7
  // and mask 127. Rows are thus longer than the map is wide, so a step off the left or right edge
  // lands in a padding column and not on a map cell of a neighbouring row.
  m_shift = 0;
  while ((1 << m_shift) - 1 < std::max(m_width, m_height))
    ++m_shift;
  m_mask = (1 << m_shift) - 1;
  // Starts wholly blocked; Refresh overwrites just the map's own cells, which leaves the padding
  // blocked.
  m_work.assign(static_cast<std::size_t>(m_height) << m_shift, m_blocked);

  long sum = 0;
  for (const std::uint8_t cell : map.GetCells())
    sum += cell;
  // The mean covers the blocked cells too and is cut to a whole number: 100 cells summing to 1250
  // give 12, and with a diagonal factor of 2 a diagonal step costs 24.
  const auto average = static_cast<std::uint16_t>(sum / static_cast<long>(map.GetCells().size()));
  const std::int32_t stride = 1 << m_shift;
  for (int k = 0; k < kDirectionCount; ++k) {
    const DirectionSpec& spec = kDirectionSpecs[k];
    Direction& direction = m_directions[k];
    // Direction 5 gives 5 * 32 + 16 = 176: the index in the top three bits and the reached bit
    // below them.
    direction.code = static_cast<std::uint8_t>(k << 5 | kReached);
    direction.cost = k < kFirstDiagonal ? average : static_cast<std::uint16_t>(average * m_diagonalFactor);
    // A move becomes one addition to a packed position: with a stride of 128, up-right is 1 - 128
    // = -127.
    direction.offset = spec.dx + spec.dy * stride;
    direction.opposite = spec.opposite;
    for (int c = 0; c < 2; ++c)
      direction.corners[c] = spec.corners[c][0] + spec.corners[c][1] * stride;
  }
  Refresh();
}

void aPathfinder::Refresh() {
  if (m_map == nullptr || m_map->GetWidth() != m_width || m_map->GetHeight() != m_height)
    return;
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const std::uint8_t cell = m_map->GetCell(y, x);
      // Without costs, passable cells become 0 and only the blocked value survives.
      const std::uint8_t cost = m_useCosts ? (cell & m_blocked) : (cell == m_blocked ? m_blocked : 0);
      std::uint8_t& work = m_work[static_cast<std::size_t>(pack(x, y))];
      work = static_cast<std::uint8_t>((work & ~kCostMask) | cost);
    }
  }
}

bool aPathfinder::Search(aPathfindResult& result, int fromX, int fromY, int toX, int toY, int unitSize,
                         int maxLength) {
  result.raw.clear();
  result.straightened.clear();
  if (m_map == nullptr || m_map->GetWidth() != m_width || m_map->GetHeight() != m_height || unitSize < 1)
    return false;
  const auto outside = [this](int x, int y) { return x < 0 || y < 0 || x >= m_width || y >= m_height; };
  if (outside(fromX, fromY) || outside(toX, toY) || !m_map->IsReady())
    return false;
  const aPathfindMap& map = *m_map;
  // Different groups rule out a route before any searching. Equal groups do not promise one: the
  // fill joins cells diagonally where expand refuses to pass between two blocked corners, and a
  // wide unit needs more room.
  if (map.GetGroup(fromY, fromX) != map.GetGroup(toY, toX) || map.GetCell(fromY, fromX) == m_blocked ||
      map.GetCell(toY, toX) == m_blocked || (fromX == toX && fromY == toY) ||
      std::max(std::abs(fromX - toX), std::abs(fromY - toY)) > maxLength)
    return false;

  // Wipes the reached bits and directions of the previous search but keeps the costs, so no
  // Refresh is needed between searches.
  for (std::uint8_t& work : m_work)
    work &= kCostMask;
  const std::int32_t start = pack(fromX, fromY), goal = pack(toX, toY);
  m_heapCount = 0;
  // The start is alone on the heap, so its f decides nothing. It gets no reached mark, so a
  // neighbour may enter it again; rebuild recognises the start by its position, not by a mark.
  push(HeapEntry{static_cast<std::uint16_t>((std::abs(toY - fromY) + std::abs(toX - fromX)) * m_directions[1].cost),
                 0, start});
  bool found = false;
  while (m_heapCount > 0 && !found) {
    const HeapEntry current = pop();
    if (current.position == goal)
      found = true;
    else
      expand(current, toX, toY, unitSize);
  }
  // When rebuild gives up, the raw list may already hold part of the route; only a true result
  // makes it usable.
  if (!found || !rebuild(result, start, goal, maxLength))
    return false;
  if (m_smooth)
    straighten(result);
  return true;
}

// Sizes 1 and 2 extend right and down from the position. From 3 on the square is shifted back by
// half its size: 3 covers offsets -1 to 1, 4 covers -2 to 1.
bool aPathfinder::footprintFree(std::int32_t position, int unitSize) const {
  const std::int32_t stride = 1 << m_shift;
  const std::int32_t corner = unitSize > 2 ? -(stride + 1) * (unitSize / 2) : 0;
  for (int row = 0; row < unitSize; ++row) {
    for (int column = 0; column < unitSize; ++column) {
      const std::int32_t cell = position + corner + stride * row + column;
      if (!insideGrid(cell) || isBlocked(cell))
        return false;
    }
  }
  return true;
}

void aPathfinder::expand(const HeapEntry& current, int toX, int toY, int unitSize) {
  for (int k = 0; k < m_directionCount; ++k) {
    const Direction& direction = m_directions[k];
    const std::int32_t next = current.position + direction.offset;
    // Not below the blocked value: blocked, or reached already.
    if (!insideGrid(next) || m_work[next] >= m_blocked)
      continue;
    if (unitSize > 1 && !footprintFree(next, unitSize))
      continue;
    if (k >= kFirstDiagonal) {
      const std::int32_t a = current.position + direction.corners[0], b = current.position + direction.corners[1];
      if ((!insideGrid(a) || isBlocked(a)) && (!insideGrid(b) || isBlocked(b)))
        continue;
    }
    // With the reached bit the byte is at least 16, above any blocked value the searcher accepts.
    // The cell therefore fails the test above from now on and keeps the direction of its first
    // entry.
    m_work[next] |= direction.code;
    // The cell's cost multiplies the step cost: a cell of 3 entered by a step of 7 adds 21.
    // Without costs g stays 0, and the heap orders cells by their remaining distance alone.
    const auto g = static_cast<std::uint16_t>(current.g + (m_work[next] & kCostMask) * direction.cost);
    const int x = next & m_mask, y = next >> m_shift;
    push(HeapEntry{static_cast<std::uint16_t>(g + std::abs(toY - y) + std::abs(toX - x)), g, next});
  }
}

void aPathfinder::push(HeapEntry entry) {
  // A full heap does not grow: the new entry takes the last one's place.
  if (m_heapCount < kHeapCapacity)
    ++m_heapCount;
  // Slots count from 1, so the parent of slot 5 is slot 2. Parents with a larger f move down until
  // the entry fits.
  int at = m_heapCount;
  while (at > 1 && entry.f < m_heap[at / 2].f) {
    m_heap[at] = m_heap[at / 2];
    at /= 2;
  }
  m_heap[at] = entry;
}

// Must not be called on an empty heap; Search tests the count first.
aPathfinder::HeapEntry aPathfinder::pop() {
  const HeapEntry top = m_heap[1];
  const HeapEntry last = m_heap[m_heapCount--];
  int at = 1;
  for (;;) {
    int child = at * 2;
    if (child > m_heapCount)
      break;
    // Takes the child with the smaller f, the right one when both are equal.
    if (child + 1 <= m_heapCount && m_heap[child].f >= m_heap[child + 1].f)
      ++child;
    if (!(m_heap[child].f < last.f))
      break;
    m_heap[at] = m_heap[child];
    at = child;
  }
  m_heap[at] = last;
  return top;
}

bool aPathfinder::rebuild(aPathfindResult& result, std::int32_t start, std::int32_t goal, int maxLength) const {
  if (maxLength < 1)
    return false;
  const auto cellOf = [this](std::int32_t position) { return aPathfindCell{position & m_mask, position >> m_shift}; };
  std::int32_t position = goal;
  result.raw.push_back(cellOf(position));
  // Allows exactly maxLength moves: a limit of 5 accepts a route of 6 cells, counting start and
  // goal.
  for (int steps = 1; position != start; ++steps) {
    // Every cell of the chain but the start was reached, and the chain stays on the map.
    if (steps > maxLength || (m_work[position] & kReached) == 0)
      return false;
    // A byte of 179 (176 plus a cost of 3) shifts down to direction 5, whose opposite, 7, leads
    // back to the cell it was entered from.
    const Direction& reachedBy = m_directions[m_work[position] >> 5];
    position += m_directions[reachedBy.opposite].offset;
    if (!insideGrid(position) || (position & m_mask) >= m_width)
      return false;
    result.raw.push_back(cellOf(position));
  }
  return true;
}

void aPathfinder::straighten(aPathfindResult& result) const {
  const std::vector<aPathfindCell>& route = result.raw;
  const int count = static_cast<int>(route.size());
  // Running sums of the cell values, counted from the goal at index 0. They come from the map
  // itself, so they hold real costs even when the search ignored them. The extra last element
  // gives the start, which has no cell behind it, a budget of one more.
  std::vector<long> prefix(static_cast<std::size_t>(count) + 1);
  long sum = 0;
  for (int k = 0; k < count; ++k) {
    sum += m_map->GetCell(route[k].y, route[k].x);
    prefix[k] = sum;
  }
  prefix[count] = prefix[count - 1] + 1;

  // From the start (the route's end), each step goes as far toward the goal as a straight
  // line reaches within the cost of the route it replaces.
  int i = count - 1;
  while (i > 0) {
    result.straightened.push_back(route[i]);
    int farthest = -1;
    // Tries the goal first, then halves the distance back toward i: for i = 8 the targets are 0,
    // 4, 6, 7. Once a target is reached, the search restarts on the cells nearer the goal: after 4
    // it tries 0, then 2. The line is drawn from i each time.
    for (int j = i, k = i; k > 0;) {
      const int t = j - k;
      // Covers the route cells t + 1 to i + 1. With values of 2, i = 4, t = 1 and a longer route
      // behind, this is 12 - 4 = 8, while a line of three such cells costs 6.
      const long budget = prefix[i + 1] - prefix[t];
      if (WalkLine(route[i].x, route[i].y, route[t].x, route[t].y, static_cast<int>(std::min<long>(budget, 1 << 30)))) {
        farthest = t;
        j = k = t - 1;
      } else {
        k /= 2;
      }
    }
    // Without any reachable target it moves on by one route cell, so the loop still ends.
    i = farthest >= 0 ? farthest : i - 1;
  }
  result.straightened.push_back(route[0]);
}

bool aPathfinder::WalkLine(int x0, int y0, int x1, int y1, int budget) const {
  if (m_map == nullptr)
    return false;
  const int dx = x1 - x0, dy = y1 - y0;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int ax = 2 * std::abs(dx), ay = 2 * std::abs(dy);
  int x = x0, y = y0, sum = 0;
  const auto enter = [&](int cx, int cy) {
    const std::uint8_t value = m_map->GetCell(cy, cx);
    // The sum is tested before this cell is added, so an overrun by the last cell is caught only
    // by the final return.
    if (value == m_blocked || sum > budget)
      return false;
    sum += value;
    return true;
  };
  // The longer axis moves at every step and e decides when the other follows. From (0,0) to (4,1),
  // e starts at -4 and the cells entered are (1,0), (2,0), (3,1), (4,1). Equal axes take the other
  // branch and move diagonally each time.
  if (ax > ay) {
    for (int e = 2 * ay - ax; x != x1;) {
      if (e >= 0) {
        y += sy;
        e -= ax;
      }
      x += sx;
      e += ay;
      if (!enter(x, y))
        return false;
    }
  } else {
    for (int e = 2 * ax - ay; y != y1;) {
      if (e >= 0) {
        x += sx;
        e -= ay;
      }
      e += ax;
      y += sy;
      if (!enter(x, y))
        return false;
    }
  }
  return x == x1 && y == y1 && sum <= budget;
}
