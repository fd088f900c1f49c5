/*
 * Checks a curve that turns its nodes into a list of points and is then walked along that list by
 * distance. The points depend on the type: straight lines between nodes, or smooth and Bezier
 * segments split until they are close to the true curve, with caps on depth and total. reset
 * starts a walk and advance moves it until the end is reported once; changing the nodes rebuilds
 * the points and stops the walk. Curves come either from node calls or from raw blocks, which can
 * hold cut or unusual data, and a state record stores the nodes together with the walk.
 */
#include "gfx/aCurve.h"

#include "CurveBlocks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace {

using test::Bytes;

// The type is set before the nodes because a curve that already has nodes ignores a type change.
aCurve makeCurve(std::int32_t type, std::initializer_list<std::pair<float, float>> nodes, bool closed = false) {
  aCurve curve;
  curve.setType(type);
  for (auto [x, y] : nodes)
    curve.addNode(x, y);
  curve.setClosed(closed);
  return curve;
}

// In these blocks the first header number is the size of the nodes in bytes, 16 for each, and the
// second is the type. A refused block fails the test but still hands back a curve.
aCurve curveFromBlock(const Bytes& block) {
  aCurve curve;
  EXPECT_TRUE(curve.deserialize(block.data(), block.size()));
  return curve;
}

struct Position {
  float x, y, angle;
};
Position position(const aCurve& curve) {
  Position p{};
  curve.getPosition(p.x, p.y, &p.angle);
  return p;
}

// saveState given null only returns the size, so it is called twice: once to size the buffer and
// once to fill it. The bytes cover nodes and walk, so comparing two results compares the whole
// state.
std::vector<std::uint8_t> state(const aCurve& curve) {
  std::vector<std::uint8_t> bytes(curve.saveState(nullptr));
  EXPECT_EQ(curve.saveState(bytes.data()), bytes.size());
  return bytes;
}

// Distance from p to the closest segment of the polyline.
double distanceToPolyline(const std::vector<aCurve::Point>& points, double px, double py) {
  double best = std::numeric_limits<double>::max();
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list. With fewer than
  // two points the result is the largest double, which fails every distance check.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double ax = points[i].x, ay = points[i].y, bx = points[i + 1].x, by = points[i + 1].y;
    const double dx = bx - ax, dy = by - ay, lengthSquared = dx * dx + dy * dy;
    // t is the place of the foot of the perpendicular along the segment. A zero-length segment
    // would divide by zero, so its start is used. Clamping keeps the foot on the segment: for (0,
    // 0) to (10, 0) and a point at (15, 0), t is 1.5, becomes 1, and the distance is 5.
    double t = lengthSquared > 0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(px - (ax + t * dx), py - (ay + t * dy)));
  }
  return best;
}

TEST(aCurveTest, PointCountsOfStraightAndSmallCurves) {
  struct Case {
    const char* name;
    aCurve curve;
    std::size_t points;
  };
  // The start counts once and each segment adds its own points: three smooth segments give 1 + 3 *
  // 2 = 7 and one Bezier segment gives 1 + 4 = 5. Closing a polyline adds the first node again at
  // the end.
  const Case cases[] = {
      {"polyline of two nodes", makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}}), 2},
      // Each smooth segment gives at least its parameter midpoint and its end.
      {"smooth of two nodes", makeCurve(aCurve::TYPE_SMOOTH, {{0, 0}, {10, 0}}), 3},
      {"smooth straight line of four nodes", makeCurve(aCurve::TYPE_SMOOTH, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}), 7},
      // Each Bezier segment gives at least its points at 0.25, 0.5, 0.75 and its end.
      {"straight Bezier of two anchors", makeCurve(aCurve::TYPE_BEZIER, {{0, 0}, {40, 0}}), 5},
      {"closed polyline of three nodes", makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}, {10, 10}}, true), 4},
      {"single node", makeCurve(aCurve::TYPE_SMOOTH, {{5, 5}}), 0},
      {"unknown type", curveFromBlock(Bytes().header(32, 7).node(0, 0).node(1, 1)), 0},
      // A Bezier block cut short of a whole segment keeps only its start.
      {"Bezier with a partial segment", curveFromBlock(Bytes().header(48, 1).node(0, 0).node(1, 1).node(2, 2)), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.curve.getPoints().size(), c.points);
  }

  const aCurve closed = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}, {10, 10}}, true);
  EXPECT_EQ(closed.getPoints().back().x, 0.f);
  EXPECT_EQ(closed.getPoints().back().y, 0.f);
  const aCurve smooth = makeCurve(aCurve::TYPE_SMOOTH, {{0, 0}, {10, 0}});
  EXPECT_FLOAT_EQ(smooth.getPoints()[1].x, 5.f);
}

TEST(aCurveTest, SmoothCurveStaysWithinHalfAPixelAndPassesEveryNode) {
  // A closed smooth curve through four corners of a square bulges between them.
  const aCurve curve = makeCurve(aCurve::TYPE_SMOOTH, {{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true);
  const auto& points = curve.getPoints();
  // Nine is the least that four smooth segments can give, so more than that shows the bulges were
  // really subdivided.
  EXPECT_GT(points.size(), 4u * 2 + 1);
  EXPECT_EQ(points.front().x, points.back().x);
  EXPECT_EQ(points.front().y, points.back().y);

  const float nodes[4][2] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
  for (int segment = 0; segment < 4; ++segment) {
    // The neighbours wrap round because the curve is closed: segment 0 runs from node 0 to node 1
    // and takes its direction from nodes 3 and 2.
    const float* p0 = nodes[(segment + 3) % 4];
    const float* p1 = nodes[segment];
    const float* p2 = nodes[(segment + 1) % 4];
    const float* p3 = nodes[(segment + 2) % 4];
    EXPECT_LT(distanceToPolyline(points, p1[0], p1[1]), 1e-3);
    for (int i = 0; i <= 200; ++i) {
      const double t = i / 200.0, t2 = t * t, t3 = t2 * t;
      // The uniform Catmull-Rom polynomial, which gives p1 at t = 0 and p2 at t = 1. Halfway along
      // segment 0 it gives (100, -25), so a plain straight edge between the corners would miss by
      // 25.
      auto axis = [&](int a) {
        return 0.5 * (2 * p1[a] + (p2[a] - p0[a]) * t + (2 * p0[a] - 5 * p1[a] + 4 * p2[a] - p3[a]) * t2 +
                      (3 * p1[a] - p0[a] - 3 * p2[a] + p3[a]) * t3);
      };
      EXPECT_LT(distanceToPolyline(points, axis(0), axis(1)), 0.6) << segment << " t=" << t;
    }
  }
}

TEST(aCurveTest, BezierCurveStaysWithinHalfAPixel) {
  // The middle two nodes, marked 3, are the control points and the outer two are the anchors.
  const auto block = Bytes().header(64, 1).node(0, 0).node(0, 300, 3).node(300, 300, 3).node(300, 0).vec();
  aCurve curve;
  ASSERT_TRUE(curve.deserialize(block.data(), block.size()));
  const auto& points = curve.getPoints();
  EXPECT_GT(points.size(), 5u);
  EXPECT_EQ(points.back().x, 300.f);
  for (int i = 0; i <= 400; ++i) {
    const double t = i / 400.0, u = 1 - t;
    // The cubic Bernstein form with the start's term left out, since the start is the origin. At t
    // = 0.5 it gives (150, 225).
    const double x = 3 * t * u * u * 0 + 3 * t * t * u * 300 + t * t * t * 300;
    const double y = 3 * t * u * u * 300 + 3 * t * t * u * 300;
    EXPECT_LT(distanceToPolyline(points, x, y), 0.6) << "t=" << t;
  }
}

TEST(aCurveTest, SubdivisionDepthIsCappedForHugeOrNonFiniteNodes) {
  // Float overflow in the chord test or a NaN node would otherwise subdivide for ever.
  const std::size_t smoothLimit = 1 + 2 * (std::size_t{1} << aCurve::MAX_SUBDIVISION_DEPTH);
  // These values lie just below the float maximum, so differences between them or their squares
  // overflow to infinity.
  const aCurve huge = makeCurve(aCurve::TYPE_SMOOTH, {{0, 0}, {3e38f, -3e38f}});
  EXPECT_LE(huge.getPoints().size(), smoothLimit);

  aCurve nan = makeCurve(aCurve::TYPE_BEZIER, {{0, 0}, {10, 10}});
  // The third anchor makes two Bezier segments, each tested in quarters; hence the factor 2 * 4 in
  // the upper limit and the minimum of 1 + 2 * 4 = 9.
  nan.addNode(std::numeric_limits<float>::quiet_NaN(), 1);
  EXPECT_LE(nan.getPoints().size(), 1 + 2 * 4 * (std::size_t{1} << aCurve::MAX_SUBDIVISION_DEPTH));
  EXPECT_GE(nan.getPoints().size(), 9u);
}

TEST(aCurveTest, ManyWildNodesMakeABoundedPathThatStillEndsOnTheLastNode) {
  // 300 nodes zigzagging across the float range: each segment alone would reach the depth
  // cap, several million points in all.
  constexpr int kNodes = 300;
  Bytes block;
  block.header(16 * kNodes, aCurve::TYPE_SMOOTH);
  for (int i = 0; i < kNodes; ++i)
    block.node(i % 2 ? 1e30f : -1e30f, i % 3 ? 1e30f : -1e30f);
  aCurve curve = curveFromBlock(block);
  const auto& points = curve.getPoints();
  // The 299 segments still need their midpoint and end once the budget is used up, at most 598
  // points, which the 2 * kNodes on top of the cap covers.
  EXPECT_LE(points.size(), aCurve::MAX_PATH_POINTS + 2 * kNodes);
  ASSERT_FALSE(points.empty());
  float x = 0, y = 0;
  ASSERT_TRUE(curve.getNode(kNodes - 1, x, y));
  EXPECT_EQ(points.back().x, x);
  EXPECT_EQ(points.back().y, y);
}

TEST(aCurveTest, WalkingAPolylineByDistance) {
  aCurve curve = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}, {10, 10}});
  // Building a curve does not start a walk; reset has to come first.
  EXPECT_EQ(curve.advance(1), aCurve::ADVANCE_NOT_RUNNING);

  curve.reset();
  Position p = position(curve);
  EXPECT_EQ(p.x, 0.f);
  EXPECT_EQ(p.angle, 0.f);
  // A step of zero is valid and does not end the walk.
  EXPECT_EQ(curve.advance(0), aCurve::ADVANCE_MOVING);
  EXPECT_EQ(curve.advance(4), aCurve::ADVANCE_MOVING);
  p = position(curve);
  EXPECT_FLOAT_EQ(p.x, 4.f);
  EXPECT_FLOAT_EQ(p.y, 0.f);

  // Crossing a corner carries the rest of the distance into the next segment.
  EXPECT_EQ(curve.advance(9), aCurve::ADVANCE_MOVING);
  p = position(curve);
  EXPECT_NEAR(p.x, 10.f, 1e-5);
  EXPECT_NEAR(p.y, 3.f, 1e-5);
  EXPECT_FLOAT_EQ(p.angle, static_cast<float>(std::numbers::pi / 2));

  // A step past the end stops exactly on the last node. The end is reported by this call alone;
  // later ones find no walk running.
  EXPECT_EQ(curve.advance(100), aCurve::ADVANCE_END);
  p = position(curve);
  EXPECT_EQ(p.x, 10.f);
  EXPECT_EQ(p.y, 10.f);
  EXPECT_FALSE(curve.isRunning());
  EXPECT_EQ(curve.advance(1), aCurve::ADVANCE_NOT_RUNNING);

  float x = 0, y = 0;
  curve.getPosition(x, y); // the heading is optional
  EXPECT_EQ(y, 10.f);
}

TEST(aCurveTest, WalkEdgeCases) {
  // A closed polyline ends back on its first node.
  aCurve closed = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}, {10, 10}}, true);
  closed.reset();
  // The closing side is the diagonal, so the length is 10 + 10 + 14.14 = 34.14: still moving at
  // 34, at the end by 35.
  EXPECT_EQ(closed.advance(34), aCurve::ADVANCE_MOVING);
  EXPECT_EQ(closed.advance(1), aCurve::ADVANCE_END);
  EXPECT_EQ(position(closed).x, 0.f);
  EXPECT_EQ(position(closed).y, 0.f);

  // A zero-length segment is passed over in the same step.
  aCurve repeated = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {5, 0}, {5, 0}, {5, 5}});
  repeated.reset();
  // 5 along the first segment, nothing on the repeated node and 2 up the last one. The heading is
  // that of the last segment, as a zero-length one has no direction.
  EXPECT_EQ(repeated.advance(7), aCurve::ADVANCE_MOVING);
  EXPECT_NEAR(position(repeated).y, 2.f, 1e-5);
  EXPECT_FLOAT_EQ(position(repeated).angle, static_cast<float>(std::numbers::pi / 2));

  // Walking a smooth curve in small steps covers about its polyline's length.
  aCurve smooth = makeCurve(aCurve::TYPE_SMOOTH, {{0, 0}, {100, 50}, {200, 0}});
  double length = 0;
  const auto& pts = smooth.getPoints();
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    length += std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
  smooth.reset();
  int steps = 0;
  // The call that reports the end is not counted, so the count is about the whole units in the
  // length; hence the tolerance of 1.
  while (smooth.advance(1.f) == aCurve::ADVANCE_MOVING)
    ++steps;
  EXPECT_NEAR(steps, length, 1.0);
}

TEST(aCurveTest, WalkOnAPathOfFewerThanTwoPointsEndsAtOnce) {
  // Callers advance until the end is reported; such a path must report it.
  aCurve empty;
  empty.reset();
  EXPECT_EQ(empty.advance(14), aCurve::ADVANCE_END);
  EXPECT_EQ(empty.advance(14), aCurve::ADVANCE_NOT_RUNNING);

  // Two nodes are no whole Bezier segment, so only the start is left as a point.
  aCurve single = curveFromBlock(Bytes().header(32, 1).node(3, 4).node(9, 9));
  ASSERT_EQ(single.getPoints().size(), 1u);
  single.reset();
  // Unlike on a real path, even a step of zero ends the walk here, and the position is still set
  // to the one point.
  EXPECT_EQ(single.advance(0), aCurve::ADVANCE_END);
  EXPECT_EQ(position(single).x, 3.f);
  EXPECT_EQ(position(single).y, 4.f);
}

TEST(aCurveTest, ChangingNodesStopsTheWalkButMovingEverythingDoesNot) {
  aCurve curve = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}});
  curve.reset();
  curve.advance(2);
  // With true every node moves, so the path keeps its shape and the distance walked stays valid.
  // The stored position is stale until the next step: distance 2 + 1 = 3 from the new start gives
  // x = 103.
  curve.moveNodes(100, 50, true);
  EXPECT_EQ(curve.getPoints()[0].x, 100.f);
  EXPECT_EQ(position(curve).x, 2.f); // the position follows at the next step
  EXPECT_EQ(curve.advance(1), aCurve::ADVANCE_MOVING);
  EXPECT_FLOAT_EQ(position(curve).x, 103.f);
  EXPECT_FLOAT_EQ(position(curve).y, 50.f);

  // Each change gets a fresh walking curve, so none can pass because an earlier one had stopped
  // the walk. The first moves only unfixed nodes, which stops the walk even though no node here is
  // fixed.
  const std::function<void(aCurve&)> changes[] = {
      [](aCurve& c) { c.moveNodes(1, 1, false); },
      [](aCurve& c) { c.addNode(20, 0); },
      [](aCurve& c) { c.addIntNode(20, 0); },
      [](aCurve& c) { c.setClosed(true); },
      [](aCurve& c) { c.setTrajectory(aTrajectory()); },
      [](aCurve& c) { c.clear(); },
  };
  for (const auto& change : changes) {
    aCurve walking = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}});
    walking.reset();
    change(walking);
    EXPECT_EQ(walking.advance(1), aCurve::ADVANCE_NOT_RUNNING);
  }

  // An ignored type change leaves the walk alone.
  aCurve walking = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}});
  walking.reset();
  walking.setType(aCurve::TYPE_SMOOTH);
  EXPECT_EQ(walking.advance(1), aCurve::ADVANCE_MOVING);
}

TEST(aCurveTest, MovingOnlyUnfixedNodesRebuildsAroundTheFixedOnes) {
  // The fourth value of the first node marks it as fixed, so only the second one moves down.
  aCurve curve = curveFromBlock(Bytes().header(32, 2).node(0, 0, 0, 1).node(10, 0));
  curve.moveNodes(0, 10, false);
  ASSERT_EQ(curve.getPoints().size(), 2u);
  EXPECT_EQ(curve.getPoints()[0].y, 0.f);
  EXPECT_EQ(curve.getPoints()[1].y, 10.f);
}

TEST(aCurveTest, SetTrajectoryCopiesTypeClosedAndNodes) {
  aTrajectory trajectory;
  trajectory.setType(aTrajectory::TYPE_POLYLINE);
  trajectory.addNode(0, 0);
  trajectory.addNode(4, 0);
  trajectory.addNode(4, 4);
  trajectory.setClosed(true);
  aCurve curve;
  curve.setTrajectory(trajectory);
  EXPECT_EQ(curve.getType(), aTrajectory::TYPE_POLYLINE);
  // Three nodes give four points only if the closed flag was copied along with them.
  EXPECT_EQ(curve.getPoints().size(), 4u);
}

TEST(aCurveTest, LoadFromFileRebuildsOnlyWhenTheBlockIsTaken) {
  test::TempDir dir;
  const auto good = Bytes().header(32, 2).node(0, 0).node(0, 6).vec();
  // The header announces two nodes but only one follows.
  const auto bad = Bytes().header(32, 2).node(0, 0).vec();
  const std::string goodPath = dir.write("good.data", std::string(good.begin(), good.end()));
  const std::string badPath = dir.write("bad.data", std::string(bad.begin(), bad.end()));

  aCurve curve = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}, {10, 10}});
  curve.reset();
  test::LogCapture log;
  EXPECT_FALSE(curve.loadFromFile(badPath));
  EXPECT_FALSE(curve.loadFromFile(dir.str() + "missing.data"));
  EXPECT_EQ(curve.getPoints().size(), 3u);
  // Neither failed load may touch the points or the running walk, whereas the good file below
  // replaces the points and stops the walk.
  EXPECT_EQ(curve.advance(1), aCurve::ADVANCE_MOVING);

  ASSERT_TRUE(curve.loadFromFile(goodPath));
  ASSERT_EQ(curve.getPoints().size(), 2u);
  EXPECT_EQ(curve.getPoints()[1].y, 6.f);
  EXPECT_EQ(curve.advance(1), aCurve::ADVANCE_NOT_RUNNING);
}

TEST(aCurveTest, StateRecordRoundTripContinuesTheWalk) {
  aCurve curve = makeCurve(aCurve::TYPE_SMOOTH, {{0, 0}, {100, 80}, {200, -40}, {300, 0}});
  // 16 for each node plus 77: 4 for the block size, 20 for the block header and 53 for the walk
  // fields.
  EXPECT_EQ(curve.saveState(nullptr), 16u * 4 + 77);
  curve.reset();
  curve.advance(123.5f);
  const auto saved = state(curve);

  // The record holds the block's size, the block, then the walk fields in order.
  const std::size_t blockBytes = curve.serialize(nullptr);
  ASSERT_EQ(saved.size(), 4 + blockBytes + 53);
  // The size is stored low byte first, and 20 + 16 * 4 = 84 fits in that one byte.
  EXPECT_EQ(saved[0], blockBytes);
  EXPECT_EQ(saved[4], 2); // the block's header count
  EXPECT_EQ(saved[4 + blockBytes], 1);
  EXPECT_EQ(saved[4 + blockBytes + 4], 0xFF);
  EXPECT_EQ(saved[4 + blockBytes + 8], 1); // running

  aCurve restored;
  ASSERT_TRUE(restored.loadState(saved.data(), saved.size()));
  EXPECT_EQ(state(restored), saved);
  EXPECT_EQ(restored.getPoints().size(), curve.getPoints().size());
  // Positions are compared exactly, so the restored walk must repeat the same arithmetic and not
  // just come close.
  for (int step = 0; step < 5; ++step) {
    EXPECT_EQ(restored.advance(17.f), curve.advance(17.f));
    EXPECT_EQ(position(restored).x, position(curve).x);
    EXPECT_EQ(position(restored).y, position(curve).y);
    EXPECT_EQ(position(restored).angle, position(curve).angle);
  }

  // A copy carries the nodes, the points and the walk.
  aCurve copy = curve;
  EXPECT_EQ(copy.advance(30.f), curve.advance(30.f));
  EXPECT_EQ(position(copy).x, position(curve).x);
}

TEST(aCurveTest, StateRecordWithTrailingBytesIsTakenButReportsFalse) {
  aCurve curve = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {10, 0}});
  auto saved = state(curve);
  saved.push_back(0);
  aCurve restored;
  // False does not mean unchanged here: the nodes have been taken, so a caller cannot rely on the
  // curve being as it was.
  EXPECT_FALSE(restored.loadState(saved.data(), saved.size()));
  EXPECT_EQ(restored.getPoints().size(), 2u);
}

TEST(aCurveTest, MalformedStateRecordsAreRefusedAndChangeNothing) {
  const auto block = Bytes().header(32, 2).node(0, 0).node(10, 0).vec();
  // A record of the block above with the given walk fields.
  auto record = [&](std::int32_t blockSize, std::int32_t segment, double distance) {
    return Bytes()
        .i32(blockSize)
        .append(block)
        .i32(1)
        .i32(-1)
        .u8(1)
        .f32(0)
        .f32(0)
        .f64(0)
        .f64(10)
        .f64(distance)
        .i32(segment)
        .i32(-1)
        .f32(0);
  };
  auto truncated = record(32 + 20, 0, 1).vec();
  truncated.resize(truncated.size() - 1);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "sizes reach past"},
      {"cut in the walk fields", truncated, "sizes reach past"},
      {"negative block size", record(-1, 0, 1).vec(), "sizes reach past"},
      {"block size past the end", record(10000, 0, 1).vec(), "sizes reach past"},
      {"block size cutting its nodes", Bytes().i32(36).append(block).append(std::vector<std::uint8_t>(53)).vec(),
       "trajectory block was refused"},
      {"segment past the polyline", record(52, 2, 1).vec(), "walk values do not fit"},
      {"segment below -1", record(52, -2, 1).vec(), "walk values do not fit"},
      {"NaN distance", record(52, 0, std::nan("")).vec(), "walk values do not fit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The curve differs from the record's and is partway through a walk, so a partly applied
    // record would show in the comparison.
    aCurve curve = makeCurve(aCurve::TYPE_POLYLINE, {{0, 0}, {0, 8}});
    curve.reset();
    curve.advance(3);
    const auto before = state(curve);
    test::LogCapture log;
    EXPECT_FALSE(curve.loadState(c.bytes.data(), c.bytes.size()));
    EXPECT_EQ(state(curve), before);
    EXPECT_TRUE(log.contains("aCurve. Incorrect state record (")) << log.raw();
    EXPECT_TRUE(log.contains(c.reason)) << log.raw();
  }

  // The same record with sound values is taken and walks on from segment 0.
  const auto good = record(52, 0, 1).vec();
  aCurve curve;
  ASSERT_TRUE(curve.loadState(good.data(), good.size()));
  EXPECT_EQ(curve.advance(2), aCurve::ADVANCE_MOVING);
  // The stored distance of 1 plus the step of 2 gives x = 3, although the record's position fields
  // hold 0.
  EXPECT_FLOAT_EQ(position(curve).x, 3.f);
}

} // namespace
