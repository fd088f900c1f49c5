#pragma once
// A trajectory tessellated into a dense polyline and walked along by distance.
//
// Every operation that changes the nodes rebuilds the polyline and stops the walk, except
// moveNodes with all set, which shifts the polyline with the nodes. Drawing a curve (its
// nodes and polyline, for the developer curve editor) belongs to the primitive drawer:
// it reads getNodes() and getPoints() and needs nothing else from the curve.
#include "gfx/aTrajectory.h"

class aCurve : public aTrajectory {
public:
  struct Point {
    float x = 0.f;
    float y = 0.f;
  };

  // Subdivision stops this many halvings below each starting interval even when the
  // half-pixel test never passes (huge or degenerate coordinates), so a segment yields at
  // most 2^MAX_SUBDIVISION_DEPTH points per starting interval.
  static constexpr int MAX_SUBDIVISION_DEPTH = 12;
  // Past this many points every chord is accepted, so a file or save of many wild nodes
  // cannot make a path of gigabytes; each starting interval still adds its end point.
  static constexpr std::size_t MAX_PATH_POINTS = std::size_t{1} << 18;
  // saveState writes the trajectory block's size, the block, then this many bytes.
  static constexpr std::size_t STATE_TAIL_BYTES = 53;

  enum AdvanceResult : int {
    ADVANCE_MOVING = 0,
    ADVANCE_END = 1,         // the walk stopped on the last point
    ADVANCE_NOT_RUNNING = 2, // no walk under way
  };

  aCurve() = default;
  aCurve(const aCurve&) = default;
  aCurve& operator=(const aCurve&) = default;
  ~aCurve() override = default;

  void addNode(float x, float y);
  void addIntNode(int x, int y);
  void clear();
  // Ignored, walk included, while the curve has nodes.
  void setType(std::int32_t type);
  void setClosed(bool closed);
  // Copies the type, the closed flag and the nodes.
  void setTrajectory(const aTrajectory& trajectory);
  // As aTrajectory::deserialize, then rebuilds when the block was taken.
  bool deserialize(const void* buffer, std::size_t size);
  // False when the file could not be read or its block was rejected; nothing changes then.
  bool loadFromFile(const std::string& path);
  // With all, every node moves and the polyline is shifted too, so a walk goes on (its
  // current position is not shifted); otherwise only unfixed nodes move and the polyline
  // is rebuilt.
  void moveNodes(float dx, float dy, bool all);

  // Starts a walk at the first point. With fewer than two points the walk starts too and
  // the next advance ends it at once (on the only point, if there is one), so callers that
  // advance until the end never wait forever.
  void reset();
  // Walks on by distance (pixels); see AdvanceResult.
  int advance(float distance);
  // The current position; the heading (radians, atan2 of the current segment) when asked.
  void getPosition(float& x, float& y, float* angle = nullptr) const;
  bool isRunning() const { return m_running != 0; }
  const std::vector<Point>& getPoints() const { return m_points; }

  // Writes the state record (block size, trajectory block, walk fields; 16 x nodes + 77
  // bytes) into buffer, which must hold the returned size; a null buffer only gives it.
  std::size_t saveState(void* buffer) const;
  // Restores a state record. Everything is checked before anything changes: the sizes,
  // the trajectory block, finite walk values and a segment index inside the rebuilt
  // polyline; a record that fails is logged and leaves the curve as it was. True when
  // the record was taken and its size is exactly block size + 57.
  bool loadState(const void* buffer, std::size_t size);

private:
  void rebuildPath();
  void buildSmooth();
  void buildBezier();
  void buildPolyline();
  template <typename Eval> void subdivide(const Eval& eval, float t0, float t1, Point p0, Point p1, int depth);
  void enterSegment(int segment);

  std::vector<Point> m_points;
  std::uint8_t m_running = 0;
  float m_x = 0.f;
  float m_y = 0.f;
  double m_angle = 0.0;
  double m_segmentLength = 0.0;
  double m_distance = 0.0;
  std::int32_t m_segment = -1;
  // Kept in the state record; nothing reads them.
  std::int32_t m_reserved1 = 1;
  std::int32_t m_reserved2 = -1;
  std::int32_t m_reserved3 = -1;
  float m_reservedFloat = 0.f;
};
