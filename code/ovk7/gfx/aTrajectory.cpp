/*
 * Keeps an editable list of curve nodes and converts it to and from a flat binary block. Reads
 * from a buffer or a file all end in readBlock, which replaces type, closed flag and nodes
 * together, so a refused block changes nothing. serialize writes the one header layout that
 * readBlock accepts without a warning. The type has to be set before the first node, because
 * addNode lays out its nodes by it.
 */
#include "gfx/aTrajectory.h"

#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/a_string.h"
#include "util/a_bytes.h"

#include <cmath>

namespace {

constexpr std::int32_t HEADER_COUNT = 2;
constexpr std::int32_t SETTINGS_BYTES = 8;

// Why a block was refused; each is logged as "aTrajectory. Incorrect block (%s), ignored."
constexpr const char* REJECT_TOO_SHORT = "shorter than its header";
constexpr const char* REJECT_HEADER = "header count below 2 or settings size below 8";
constexpr const char* REJECT_NODE_BYTES = "node bytes negative or not a multiple of 16";
constexpr const char* REJECT_OUTSIDE = "sizes reach past its end";
constexpr const char* REJECT_NOT_FINITE = "a node is not a finite number";

// A line of the reader, followed by the file's name when the block came from a file.
void logLine(const std::string& text, const std::string& source) {
  a_logText(source.empty() ? text : text + " File: " + source);
}

void logRejected(const char* reason, const std::string& source) {
  logLine(a_format("aTrajectory. Incorrect block (%s), ignored.", reason), source);
}

bool readNode(aByteReader& in, aTrajectory::Node& node) {
  std::int32_t kind = 0;
  std::uint8_t fixed = 0;
  if (!in.readFloat(node.x) || !in.readFloat(node.y) || !in.readInt32(kind) || !in.readUInt8(fixed) ||
      !in.skip(3))
    return false;
  node.kind = kind;
  node.fixed = fixed;
  return true;
}

} // namespace

void aTrajectory::addNode(float x, float y) {
  // The controls start on the new anchor, so three calls on a Bezier give 1, 4 and then 7 nodes.
  // The first node gets none, as no segment leads to it.
  if (m_type == TYPE_BEZIER && !m_nodes.empty()) {
    Node control;
    control.x = x;
    control.y = y;
    control.kind = NODE_CONTROL;
    m_nodes.push_back(control);
    m_nodes.push_back(control);
  }
  Node anchor;
  anchor.x = x;
  anchor.y = y;
  m_nodes.push_back(anchor);
}

void aTrajectory::setType(std::int32_t type) {
  // Only a Bezier holds control nodes between its anchors, so nodes laid out for one type would be
  // misread under another. clear keeps the type but lets it be changed again.
  if (m_nodes.empty())
    m_type = type;
}

void aTrajectory::clear() {
  m_nodes.clear();
  m_closed = 0;
}

bool aTrajectory::getNode(int index, float& x, float& y) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size())
    return false;
  x = m_nodes[static_cast<std::size_t>(index)].x;
  y = m_nodes[static_cast<std::size_t>(index)].y;
  return true;
}

void aTrajectory::moveNodes(float dx, float dy, bool includeFixed) {
  for (Node& node : m_nodes) {
    // The flag is tested node by node, so a fixed anchor does not hold back its control nodes.
    if (includeFixed || node.fixed == 0) {
      node.x += dx;
      node.y += dy;
    }
  }
}

std::size_t aTrajectory::serialize(void* buffer) const {
  const std::size_t nodeBytes = m_nodes.size() * NODE_BYTES;
  const std::size_t size = BLOCK_HEADER_BYTES + nodeBytes;
  // Call with null first, then with a buffer of that size: 4 nodes need 20 + 4 x 16 = 84 bytes.
  if (buffer == nullptr)
    return size;
  aByteWriter out(buffer, size);
  out.writeInt32(HEADER_COUNT);
  out.writeInt32(SETTINGS_BYTES);
  out.writeInt32(static_cast<std::int32_t>(nodeBytes));
  out.writeInt32(m_type);
  // The whole word is written, not just the byte isClosed tests, so a loaded value survives until
  // setClosed or clear replaces it.
  out.writeInt32(m_closed);
  for (const Node& node : m_nodes) {
    out.writeFloat(node.x);
    out.writeFloat(node.y);
    out.writeInt32(node.kind);
    out.writeUInt8(node.fixed);
    const std::uint8_t reserved[3] = {0, 0, 0};
    out.writeBytes(reserved, sizeof reserved);
  }
  return size;
}

bool aTrajectory::deserialize(const void* buffer, std::size_t size) {
  return readBlock(static_cast<const std::uint8_t*>(buffer), size) == ReadResult::Exact;
}

// The settings lie at 4 x (header count + 1) and the nodes at 4 x header count + settings
// size + 4, so a block with extra header words or settings is still read in place. Nothing
// is taken until every field has been read and checked.
aTrajectory::ReadResult aTrajectory::readBlock(const std::uint8_t* bytes, std::size_t size, const std::string& source) {
  // A null buffer counts as empty and is refused as too short.
  aByteReader in(bytes, bytes == nullptr ? 0 : size);
  std::int32_t headerCount = 0, settingsBytes = 0, nodeBytes = 0;
  if (!in.readInt32(headerCount) || !in.readInt32(settingsBytes) || !in.readInt32(nodeBytes)) {
    logRejected(REJECT_TOO_SHORT, source);
    return ReadResult::Rejected;
  }
  // These two checks only warn: a header count of 3 is still read, while 1 is warned about and
  // then refused below.
  if (headerCount != HEADER_COUNT)
    logLine("aTrajectory. Possibly incorrect file, try converting...", source);
  if (settingsBytes != SETTINGS_BYTES)
    logLine("aTrajectory. Incorrect structure size, try converting...", source);
  if (headerCount < HEADER_COUNT || settingsBytes < SETTINGS_BYTES) {
    logRejected(REJECT_HEADER, source);
    return ReadResult::Rejected;
  }
  if (nodeBytes < 0 || nodeBytes % static_cast<std::int32_t>(NODE_BYTES) != 0) {
    logRejected(REJECT_NODE_BYTES, source);
    return ReadResult::Rejected;
  }
  // The usual 2 and 8 put the settings at byte 12 and the nodes at 20; a header count of 3 moves
  // them to 16 and 24. The sums are 64-bit so that large values cannot wrap round and pass the
  // size check.
  const std::uint64_t settingsAt = 4 * (std::uint64_t(headerCount) + 1);
  const std::uint64_t nodesAt = 4 * std::uint64_t(headerCount) + std::uint64_t(settingsBytes) + 4;
  const std::uint64_t end = nodesAt + std::uint64_t(nodeBytes);
  if (end > size) {
    logRejected(REJECT_OUTSIDE, source);
    return ReadResult::Rejected;
  }

  std::int32_t type = 0, closed = 0;
  // Results need no check from here on: the settings, at least 8 bytes, end no later than the
  // nodes begin, and the nodes end within the block.
  in.seek(settingsAt);
  in.readInt32(type);
  in.readInt32(closed);
  // The size check above bounds this allocation by the size of the block.
  std::vector<Node> nodes(static_cast<std::size_t>(nodeBytes) / NODE_BYTES);
  in.seek(nodesAt);
  for (Node& node : nodes) {
    readNode(in, node);
    if (!std::isfinite(node.x) || !std::isfinite(node.y)) {
      logRejected(REJECT_NOT_FINITE, source);
      return ReadResult::Rejected;
    }
  }
  m_type = type;
  m_closed = closed;
  m_nodes = std::move(nodes);
  return end == size ? ReadResult::Exact : ReadResult::Taken;
}

aTrajectory::ReadResult aTrajectory::readFile(const std::string& path) {
  std::size_t size = 0;
  // An empty or unreadable file is refused as a block shorter than its header, named.
  const std::unique_ptr<char[]> data = file_readFullAndMalloc(path, size);
  return readBlock(reinterpret_cast<const std::uint8_t*>(data.get()), size, path);
}

bool aTrajectory::loadFromFile(const std::string& path) { return readFile(path) != ReadResult::Rejected; }

std::vector<std::string> a_trajectoryFiles(const std::string& folder) {
  std::vector<std::string> paths;
  for (unsigned index = 0;; ++index) {
    std::string path = folder + a_format("Curves/trajectory_%u.data", index);
    // The first gap ends the list: with files 0, 1 and 3, only 0 and 1 are returned.
    if (!file_exists(path))
      break;
    paths.push_back(std::move(path));
  }
  return paths;
}
