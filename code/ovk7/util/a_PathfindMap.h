#pragma once
// Path maps: a grid of walking costs laid over a room picture with its connected regions
// (aPathfindMap), and the route search over one map (aPathfinder). Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How cell values are read, held once for the whole program: the blocked value and the bits
// per cell of the last map created or loaded. A cell value other than the blocked value is
// passable and is the cost of entering the cell.
struct aPathfindFormat {
  std::uint8_t blockedValue = 15;
  std::uint8_t bitsPerCell = 4;
};

class aPathfindMap {
public:
  // Group of a passable cell that Presearch has not numbered yet.
  static constexpr std::uint8_t kUnnumbered = 0xFF;
  // Regions past this many all share the last number.
  static constexpr std::uint8_t kMaxGroup = 253;
  // The longest side a map may have; the searcher's packed positions and work grid grow with it.
  static constexpr std::uint16_t kMaxSide = 4096;

  static const aPathfindFormat& GetFormat();

  // An empty map: every cell 0, every group unnumbered, not ready. Nothing when a side is 0
  // or above kMaxSide or bits is outside 1..8; otherwise the program-wide format becomes
  // (2^bits - 1, bits).
  void Create(std::uint16_t width, std::uint16_t height, int bits);
  // Reads a path-map file (one run-length block: uint16 width, uint16 height, byte bits per
  // cell, byte blocked value, then the packed cell values) and runs Presearch. A file that
  // cannot be read, whose block does not decode, or whose header the searcher cannot work
  // with (bits outside 1..4, blocked value outside 1..15, a side below 3 or above kMaxSide,
  // a size other than the header gives) is logged and leaves the map as it was: false.
  bool Load(const std::string& path);
  // Blocks the outer frame of cells and numbers the connected regions 1..253 (8-connected);
  // the map is then ready for searches.
  void Presearch();

  // The cell's value (the blocked value outside the grid).
  std::uint8_t GetCell(int row, int column) const;
  // The cell's region: 0 for a blocked cell (and outside the grid).
  std::uint8_t GetGroup(int row, int column) const;
  std::uint16_t GetWidth() const { return m_width; }
  std::uint16_t GetHeight() const { return m_height; }
  bool IsReady() const { return m_ready; }
  // Row-major values, width per row.
  const std::vector<std::uint8_t>& GetCells() const { return m_cells; }

private:
  bool inside(int row, int column) const { return row >= 0 && row < m_height && column >= 0 && column < m_width; }
  std::size_t index(int row, int column) const { return static_cast<std::size_t>(row) * m_width + column; }
  void resize(std::uint16_t width, std::uint16_t height);
  // Numbers the region of the cell at the index (inside the blocked border).
  void fillRegion(std::size_t start, std::uint8_t group);

  std::uint16_t m_width = 0;
  std::uint16_t m_height = 0;
  std::vector<std::uint8_t> m_cells;
  std::vector<std::uint8_t> m_groups;
  std::vector<std::uint32_t> m_fillStack; // cell indices
  bool m_ready = false;
};

// A cell of a route.
struct aPathfindCell {
  int x = 0;
  int y = 0;
  bool operator==(const aPathfindCell&) const = default;
};

// What one search gives: the raw route from the goal back to the start (both included) and,
// when the searcher smooths, the straightened route from the start to the goal.
struct aPathfindResult {
  std::vector<aPathfindCell> raw;
  std::vector<aPathfindCell> straightened;
};

// Best-first search over one map on a fixed binary heap. The work grid keeps a cell's cost
// in its low 4 bits, bit 4 "reached" and bits 5-7 the direction it was reached by; it is
// laid out as 2^shift columns (the padding blocked) by height rows, so that a position
// x | y << shift is its index. Maps of at most 4 bits per cell only.
class aPathfinder {
public:
  static constexpr int kHeapCapacity = 8192;
  static constexpr int kDirectionCount = 8;

  // Binds the map and builds the work grid and the direction table, then Refresh. A map
  // without cells, or of a format whose values do not fit the work byte, is logged and
  // leaves the searcher unbound (every search fails).
  void Init(aPathfindMap& map, int directionCount, bool useCosts, bool smooth, std::uint16_t diagonalFactor);
  // Takes the map's cells into the work grid again (after the owner changed them).
  void Refresh();
  // A route between two cells (x, y) of the map. False when the searcher is unbound or the
  // map changed size since Init, a coordinate lies outside the grid, the map is not ready,
  // the cells lie in different regions, either is blocked, they are the same cell, their
  // larger coordinate distance exceeds maxLength, the goal cannot be reached, or the route
  // back takes more than maxLength steps. unitSize > 1 searches for a square footprint of
  // that many cells a side. Nothing is logged.
  bool Search(aPathfindResult& result, int fromX, int fromY, int toX, int toY, int unitSize, int maxLength);

  std::uint16_t GetStepCost(int direction) const { return m_directions[direction].cost; }
  int GetShift() const { return m_shift; }

  // The line walk of the straightening: true when every cell entered from (x0, y0) up to
  // (x1, y1) is passable and their values (the start's left out) stay within the budget.
  bool WalkLine(int x0, int y0, int x1, int y1, int budget) const;

private:
  struct Direction {
    std::uint8_t code = 0; // direction in bits 5-7 plus the reached bit
    std::uint16_t cost = 0;
    std::int32_t offset = 0;
    std::uint8_t opposite = 0;
    std::int32_t corners[2] = {0, 0}; // diagonals only
  };
  struct HeapEntry {
    std::uint16_t f = 0;
    std::uint16_t g = 0;
    std::int32_t position = 0;
  };

  std::int32_t pack(int x, int y) const { return x | y << m_shift; }
  bool insideGrid(std::int32_t position) const {
    return position >= 0 && static_cast<std::size_t>(position) < m_work.size();
  }
  bool isBlocked(std::int32_t position) const { return (m_work[position] & kCostMask) == m_blocked; }
  bool footprintFree(std::int32_t position, int unitSize) const;
  void push(HeapEntry entry);
  HeapEntry pop();
  void expand(const HeapEntry& current, int toX, int toY, int unitSize);
  bool rebuild(aPathfindResult& result, std::int32_t start, std::int32_t goal, int maxLength) const;
  void straighten(aPathfindResult& result) const;

  static constexpr std::uint8_t kCostMask = 0x0F;
  static constexpr std::uint8_t kReached = 0x10;

  aPathfindMap* m_map = nullptr;
  int m_directionCount = kDirectionCount;
  bool m_useCosts = true;
  bool m_smooth = true;
  std::uint16_t m_diagonalFactor = 1;
  std::uint16_t m_width = 0;
  std::uint16_t m_height = 0;
  int m_shift = 0;
  std::int32_t m_mask = 0;
  std::uint8_t m_blocked = 15;
  std::vector<std::uint8_t> m_work;
  std::array<Direction, kDirectionCount> m_directions{};
  std::array<HeapEntry, kHeapCapacity + 1> m_heap{}; // used from index 1
  int m_heapCount = 0;
};
