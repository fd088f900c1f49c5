/*
 * Turns the nodes of a trajectory into a polyline and walks along it by distance. A change of
 * shape goes through rebuildPath, which stops the walk and fills m_points anew according to the
 * type, so reset has to come before the next advance. The walk is held as a segment index and a
 * distance into that segment, from which advance works out the position that getPosition returns.
 * A saved state holds the trajectory and the walk but not the polyline, which loadState builds
 * again.
 */
#include "gfx/aCurve.h"

#include "kernel/a_log.h"
#include "util/a_bytes.h"

#include <cmath>

namespace {

// A chord is accepted when the interval's midpoint lies within half a pixel of it.
constexpr double HALF_PIXEL_SQUARED = 0.25;

// Why a state record was refused; logged as "aCurve. Incorrect state record (%s), ignored."
constexpr const char* REJECT_STATE_SIZE = "its sizes reach past its end";
constexpr const char* REJECT_STATE_BLOCK = "its trajectory block was refused";
constexpr const char* REJECT_STATE_WALK = "its walk values do not fit the curve";

void logRejectedState(const char* reason) { a_log("aCurve. Incorrect state record (%s), ignored.", reason); }

using Point = aCurve::Point;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend it, the tangent at p1 being (p2 - p0)
// / 2.
Point catmullRom(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  auto axis = [&](float a0, float a1, float a2, float a3) {
    return 0.5f * (2.f * a1 + (a2 - a0) * t + (2.f * a0 - 5.f * a1 + 4.f * a2 - a3) * t2 +
                   (3.f * a1 - a0 - 3.f * a2 + a3) * t3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

Point cubicBezier(const Point& start, const Point& c1, const Point& c2, const Point& end, float t) {
  const float u = 1.f - t;
  const float w0 = u * u * u, w1 = 3.f * t * u * u, w2 = 3.f * t * t * u, w3 = t * t * t;
  return {w0 * start.x + w1 * c1.x + w2 * c2.x + w3 * end.x, w0 * start.y + w1 * c1.y + w2 * c2.y + w3 * end.y};
}

bool allFinite(std::initializer_list<double> values) {
  for (double value : values)
    if (!std::isfinite(value))
      return false;
  return true;
}

} // namespace

void aCurve::addNode(float x, float y) {
  aTrajectory::addNode(x, y);
  rebuildPath();
}

void aCurve::addIntNode(int x, int y) { addNode(static_cast<float>(x), static_cast<float>(y)); }

void aCurve::clear() {
  aTrajectory::clear();
  rebuildPath();
}

void aCurve::setType(std::int32_t type) {
  // The type is fixed while there are nodes: call clear first, or the call does nothing.
  if (!m_nodes.empty())
    return;
  aTrajectory::setType(type);
  rebuildPath();
}

void aCurve::setClosed(bool closed) {
  aTrajectory::setClosed(closed);
  rebuildPath();
}

void aCurve::setTrajectory(const aTrajectory& trajectory) {
  static_cast<aTrajectory&>(*this) = trajectory;
  rebuildPath();
}

bool aCurve::deserialize(const void* buffer, std::size_t size) {
  const ReadResult result = readBlock(static_cast<const std::uint8_t*>(buffer), size);
  // A block that is neither rejected nor exact still leads to a rebuild but returns false, so
  // false does not mean the curve is unchanged. loadFromFile returns true in that case.
  if (result != ReadResult::Rejected)
    rebuildPath();
  return result == ReadResult::Exact;
}

bool aCurve::loadFromFile(const std::string& path) {
  if (readFile(path) == ReadResult::Rejected)
    return false;
  rebuildPath();
  return true;
}

void aCurve::moveNodes(float dx, float dy, bool all) {
  aTrajectory::moveNodes(dx, dy, all);
  if (!all) {
    rebuildPath();
    return;
  }
  // Shifting every point keeps the shape, so no rebuild is needed and a running walk goes on; its
  // position follows at the next advance.
  for (Point& point : m_points) {
    point.x += dx;
    point.y += dy;
  }
}

void aCurve::rebuildPath() {
  // The segment index and length belong to the old points, so the walk must not go on over new
  // ones.
  m_running = 0;
  m_points.clear();
  // A single node gives an empty polyline, not one point.
  if (m_nodes.size() < 2)
    return;
  switch (m_type) {
  case TYPE_SMOOTH:
    buildSmooth();
    break;
  case TYPE_BEZIER:
    buildBezier();
    break;
  case TYPE_POLYLINE:
    buildPolyline();
    break;
  default:
    break;
  }
}

// Appends the end point of every accepted chord of [t0, t1]; p0 and p1 are eval(t0) and
// eval(t1).
template <typename Eval>
void aCurve::subdivide(const Eval& eval, float t0, float t1, Point p0, Point p1, int depth) {
  const float tm = (t0 + t1) * 0.5f;
  const Point mid = eval(tm);
  const double dx = double{p1.x} - p0.x, dy = double{p1.y} - p0.y;
  const double chordSquared = dx * dx + dy * dy;
  // The cross product squared over the chord squared is the squared distance of mid from the
  // chord's line. For a chord from (0, 0) to (10, 0), a mid of (5, 1) gives 100 / 100 = 1 and
  // splits, while (5, 0.4) gives 16 / 100 = 0.16 and is accepted.
  const double cross = (double{mid.x} - p0.x) * dy - (double{mid.y} - p0.y) * dx;
  // A NaN in the test fails it, so the depth cap is what ends such a subdivision.
  if (chordSquared == 0.0 || cross * cross / chordSquared < HALF_PIXEL_SQUARED || depth >= MAX_SUBDIVISION_DEPTH ||
      m_points.size() >= MAX_PATH_POINTS) {
    // The end point is added even when the point limit is reached, so the path becomes coarser but
    // still gets to its end.
    m_points.push_back(p1);
    return;
  }
  // The first half must go first, since points are appended in path order.
  subdivide(eval, t0, tm, p0, mid, depth + 1);
  subdivide(eval, tm, t1, mid, p1, depth + 1);
}

void aCurve::buildSmooth() {
  // The ends are doubled on an open curve; a closed one wraps around on both sides.
  std::vector<Point> work;
  work.reserve(m_nodes.size() + 3);
  const std::size_t n = m_nodes.size();
  auto node = [&](std::size_t i) { return Point{m_nodes[i].x, m_nodes[i].y}; };
  // Each run of four points yields the span between its middle two. Open nodes A B C become A A B
  // C C, giving AB and BC; closed ones become C A B C A B, giving AB, BC and CA.
  work.push_back(isClosed() ? node(n - 1) : node(0));
  for (std::size_t i = 0; i < n; ++i)
    work.push_back(node(i));
  if (isClosed()) {
    work.push_back(node(0));
    work.push_back(node(1));
  } else {
    work.push_back(node(n - 1));
  }

  m_points.push_back(work[1]);
  for (std::size_t i = 0; i + 3 < work.size(); ++i) {
    const Point &p0 = work[i], &p1 = work[i + 1], &p2 = work[i + 2], &p3 = work[i + 3];
    auto eval = [&](float t) { return catmullRom(p0, p1, p2, p3, t); };
    // An S-shaped span can have its midpoint on its chord and would pass as a straight line, so
    // the halves are tested separately.
    const Point mid = eval(0.5f);
    subdivide(eval, 0.f, 0.5f, p1, mid, 0);
    subdivide(eval, 0.5f, 1.f, mid, p2, 0);
  }
}

void aCurve::buildBezier() {
  std::vector<Point> work;
  work.reserve(m_nodes.size() + 1);
  for (const Node& node : m_nodes)
    work.push_back({node.x, node.y});
  // The first node serves as the last end point, so a closed curve of 6 nodes has two segments,
  // where an open one needs 7.
  if (isClosed())
    work.push_back(work.front());

  m_points.push_back(work[0]);
  // Whole groups of (control, control, end) only: a trailing partial group is not a segment.
  for (std::size_t i = 0; i + 3 < work.size(); i += 3) {
    const Point &start = work[i], &c1 = work[i + 1], &c2 = work[i + 2], &end = work[i + 3];
    auto eval = [&](float t) { return cubicBezier(start, c1, c2, end, t); };
    // A segment that ends where it starts has a chord of length 0, which subdivide accepts at
    // once; starting from quarters keeps such a loop.
    const Point quarter = eval(0.25f), half = eval(0.5f), threeQuarters = eval(0.75f);
    subdivide(eval, 0.f, 0.25f, start, quarter, 0);
    subdivide(eval, 0.25f, 0.5f, quarter, half, 0);
    subdivide(eval, 0.5f, 0.75f, half, threeQuarters, 0);
    subdivide(eval, 0.75f, 1.f, threeQuarters, end, 0);
  }
}

void aCurve::buildPolyline() {
  for (const Node& node : m_nodes)
    m_points.push_back({node.x, node.y});
  if (isClosed())
    m_points.push_back(m_points.front());
}

void aCurve::reset() {
  m_distance = 0.0;
  // Segment -1 with length 0 marks a walk before its first segment; the angle is set below so that
  // getPosition has a direction before the first advance.
  m_segment = -1;
  m_segmentLength = 0.0;
  m_running = 1;
  m_reserved3 = -1;
  m_angle = 0.0;
  if (m_points.empty())
    return;
  m_x = m_points[0].x;
  m_y = m_points[0].y;
  if (m_points.size() >= 2)
    m_angle = std::atan2(double{m_points[1].y} - m_points[0].y, double{m_points[1].x} - m_points[0].x);
}

// Needs segment + 1 to be a valid point index; advance makes sure by testing against the last
// point first.
void aCurve::enterSegment(int segment) {
  const Point& from = m_points[static_cast<std::size_t>(segment)];
  const Point& to = m_points[static_cast<std::size_t>(segment) + 1];
  const double dx = double{to.x} - from.x, dy = double{to.y} - from.y;
  m_angle = std::atan2(dy, dx);
  m_segmentLength = std::sqrt(dx * dx + dy * dy);
}

int aCurve::advance(float distance) {
  if (!m_running)
    return ADVANCE_NOT_RUNNING;
  m_distance += distance;
  const int last = static_cast<int>(m_points.size()) - 1;
  // A walk that has not entered its first segment always enters it, whatever the distance.
  while (m_segment < 0 || m_distance >= m_segmentLength) {
    ++m_segment;
    // m_segmentLength is still that of the segment being left, 0 before the first. On the points
    // (0, 0), (10, 0), (10, 5), advance(12) after reset enters segment 0 with 12, then segment 1
    // with 2 left, and stops at (10, 2).
    m_distance -= m_segmentLength;
    if (m_segment >= last) {
      m_segment = last;
      // With an empty polyline last is -1: the walk ends at once and the position stays as it was.
      if (last >= 0) {
        m_x = m_points.back().x;
        m_y = m_points.back().y;
      }
      m_running = 0;
      return ADVANCE_END;
    }
    enterSegment(m_segment);
  }
  const Point& from = m_points[static_cast<std::size_t>(m_segment)];
  m_x = static_cast<float>(from.x + m_distance * std::cos(m_angle));
  m_y = static_cast<float>(from.y + m_distance * std::sin(m_angle));
  return ADVANCE_MOVING;
}

void aCurve::getPosition(float& x, float& y, float* angle) const {
  x = m_x;
  y = m_y;
  if (angle != nullptr)
    *angle = static_cast<float>(m_angle);
}

std::size_t aCurve::saveState(void* buffer) const {
  const std::size_t blockBytes = serialize(nullptr);
  const std::size_t size = 4 + blockBytes + STATE_TAIL_BYTES;
  if (buffer == nullptr)
    return size;
  std::vector<std::uint8_t> block(blockBytes);
  serialize(block.data());
  aByteWriter out(buffer, size);
  out.writeInt32(static_cast<std::int32_t>(blockBytes));
  out.writeBytes(block.data(), block.size());
  // The order and widths of these fields are the record's format: loadState and STATE_TAIL_BYTES
  // must change with them.
  out.writeInt32(m_reserved1);
  out.writeInt32(m_reserved2);
  out.writeUInt8(m_running);
  out.writeFloat(m_x);
  out.writeFloat(m_y);
  out.writeDouble(m_angle);
  out.writeDouble(m_segmentLength);
  out.writeDouble(m_distance);
  out.writeInt32(m_segment);
  out.writeInt32(m_reserved3);
  out.writeFloat(m_reservedFloat);
  return size;
}

bool aCurve::loadState(const void* buffer, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  aByteReader in(bytes, bytes == nullptr ? 0 : size);
  std::int32_t blockBytes = 0;
  // The order of the tests matters: a negative size is refused before the cast would make it huge,
  // and the subtraction cannot wrap once the block is known to fit. A null buffer fails at the
  // first read.
  if (!in.readInt32(blockBytes) || blockBytes < 0 || static_cast<std::size_t>(blockBytes) > in.remaining() ||
      in.remaining() - static_cast<std::size_t>(blockBytes) < STATE_TAIL_BYTES) {
    logRejectedState(REJECT_STATE_SIZE);
    return false;
  }
  // Built aside and taken whole, so a refused record leaves this curve untouched.
  aCurve loaded;
  if (loaded.readBlock(bytes + in.position(), static_cast<std::size_t>(blockBytes)) == ReadResult::Rejected) {
    logRejectedState(REJECT_STATE_BLOCK);
    return false;
  }
  // Must come before the walk is read, because rebuildPath clears m_running and would stop a walk
  // saved while running.
  loaded.rebuildPath();
  in.skip(static_cast<std::size_t>(blockBytes));
  in.readInt32(loaded.m_reserved1);
  in.readInt32(loaded.m_reserved2);
  in.readUInt8(loaded.m_running);
  in.readFloat(loaded.m_x);
  in.readFloat(loaded.m_y);
  in.readDouble(loaded.m_angle);
  in.readDouble(loaded.m_segmentLength);
  in.readDouble(loaded.m_distance);
  in.readInt32(loaded.m_segment);
  in.readInt32(loaded.m_reserved3);
  in.readFloat(loaded.m_reservedFloat);

  // The walk indexes the polyline with its segment, so that index must lie inside it.
  const int last = static_cast<int>(loaded.m_points.size()) - 1;
  // Both ends of the range are valid: -1 is a walk not yet begun, last one that has ended.
  if (!allFinite({loaded.m_x, loaded.m_y, loaded.m_angle, loaded.m_segmentLength, loaded.m_distance}) ||
      loaded.m_segment < -1 || loaded.m_segment > last) {
    logRejectedState(REJECT_STATE_WALK);
    return false;
  }
  *this = loaded;
  // Extra bytes after the record make this false although the state has been taken over.
  return size == 4 + static_cast<std::size_t>(blockBytes) + STATE_TAIL_BYTES;
}
