#pragma once
// A curve as it is edited and stored: a type, a closed flag and a short list of nodes.
// aCurve turns it into a walkable polyline.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class aTrajectory {
public:
  enum Type : std::int32_t {
    TYPE_SMOOTH = 0,   // Catmull-Rom through every node
    TYPE_BEZIER = 1,   // anchor, control, control, anchor, ...
    TYPE_POLYLINE = 2, // straight lines between the nodes
  };
  enum NodeKind : std::int32_t {
    NODE_ANCHOR = 0,  // a point the curve passes through
    NODE_CONTROL = 3, // a Bezier control point
  };

  // One node; also its 16-byte form in a trajectory block (little-endian).
  struct Node {
    float x = 0.f;
    float y = 0.f;
    std::int32_t kind = NODE_ANCHOR;
    std::uint8_t fixed = 0; // non-zero: moveNodes leaves it alone unless asked
    std::uint8_t reserved[3] = {0, 0, 0};
  };
  static constexpr std::size_t NODE_BYTES = 16;
  // Header count, settings size, node bytes, type, closed: the block before its nodes.
  static constexpr std::size_t BLOCK_HEADER_BYTES = 20;

  aTrajectory() = default;
  aTrajectory(const aTrajectory&) = default;
  aTrajectory& operator=(const aTrajectory&) = default;
  virtual ~aTrajectory() = default;

  // Appends an unfixed anchor; on a Bezier trajectory that has nodes, two control nodes at
  // the same place come first, so an open Bezier always holds 1 + 3k nodes.
  void addNode(float x, float y);
  // Only while there are no nodes; ignored otherwise.
  void setType(std::int32_t type);
  std::int32_t getType() const { return m_type; }
  // Removes every node and clears the closed flag.
  void clear();
  bool isClosed() const { return (m_closed & 0xFF) != 0; }
  void setClosed(bool closed) { m_closed = closed ? 1 : 0; }

  // False (outputs untouched) when the index is not that of a node.
  bool getNode(int index, float& x, float& y) const;
  std::size_t getNodeCount() const { return m_nodes.size(); }
  const std::vector<Node>& getNodes() const { return m_nodes; }

  // Moves every unfixed node (every node when includeFixed) by (dx, dy).
  void moveNodes(float dx, float dy, bool includeFixed);

  // Writes the trajectory block into buffer, which must hold the returned size; with a
  // null buffer only the size (20 + 16 x node count) is returned.
  std::size_t serialize(void* buffer) const;
  // Reads a trajectory block of the given size. A block that cannot be read safely (sizes
  // that point outside it, node bytes not a multiple of 16, a non-finite node) is logged and
  // leaves the trajectory as it was. True only when the block was read and its size is
  // exactly what its header describes; a readable block with trailing bytes is taken
  // and gives false.
  bool deserialize(const void* buffer, std::size_t size);
  // Reads a whole trajectory file (a trajectory block). False when the file cannot be read
  // (the file layer logs) or its block is rejected; true otherwise, even when the block
  // carried trailing bytes.
  bool loadFromFile(const std::string& path);

protected:
  // The outcome of reading a block, so that the curve can tell "taken" from "exact".
  enum class ReadResult { Rejected, Taken, Exact };
  // The source, when given, names the file in the log lines of a refused block.
  ReadResult readBlock(const std::uint8_t* bytes, std::size_t size, const std::string& source = std::string());
  // The block of a whole file; Rejected too when the file cannot be read.
  ReadResult readFile(const std::string& path);

  std::int32_t m_type = TYPE_SMOOTH;
  std::int32_t m_closed = 0; // only the low byte is the flag; the rest round-trips as read
  std::vector<Node> m_nodes;
};


// The numbered trajectory files of a folder (with its trailing separator): folder +
// "Curves/trajectory_%u.data" for 0, 1, 2, ... up to the first number whose file does not
// exist, plain or packed.
std::vector<std::string> a_trajectoryFiles(const std::string& folder);
