/*
 * Checks aTrajectory through its public calls: nodes are added, moved, cleared and read back, and
 * whole trajectories are written to and read from binary blocks. The input blocks are built by
 * hand with Bytes, so a test can set a single header word or node byte wrong. The bytes that come
 * out of serialize also serve as a picture of the object's state, compared before and after a
 * refused read. The last tests put the same blocks into files, for loadFromFile and for the
 * numbered file search.
 */
#include "gfx/aTrajectory.h"

#include "CurveBlocks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using test::Bytes;

// Calls serialize twice: with a null buffer it only returns the size needed, then it fills a
// buffer of that size. The second call must report the same size, or the buffer was sized for
// something else.
std::vector<std::uint8_t> serialized(const aTrajectory& trajectory) {
  std::vector<std::uint8_t> bytes(trajectory.serialize(nullptr));
  EXPECT_EQ(trajectory.serialize(bytes.data()), bytes.size());
  return bytes;
}

// The first call adds a lone anchor of kind 0. Later calls add two controls of kind 3 and then
// their anchor, so three calls give 1 + 3 + 3 = 7 nodes, with anchors at indices 0, 3 and 6.
TEST(aTrajectoryTest, BezierNodesComeInGroupsOfControlControlAnchor) {
  aTrajectory trajectory;
  trajectory.setType(aTrajectory::TYPE_BEZIER);
  trajectory.addNode(1, 2);
  EXPECT_EQ(trajectory.getNodeCount(), 1u);
  trajectory.addNode(10, 20);
  trajectory.addNode(30, 40);
  ASSERT_EQ(trajectory.getNodeCount(), 7u);
  const auto& nodes = trajectory.getNodes();
  const std::int32_t kinds[7] = {0, 3, 3, 0, 3, 3, 0};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(nodes[i].kind, kinds[i]) << i;
  // The control nodes sit on the anchor they were added with.
  EXPECT_EQ(nodes[4].x, 30.f);
  // Indices 4 and 5 are the controls added by the third call, so they carry its point 30, 40 and
  // not the second call's 10, 20.
  EXPECT_EQ(nodes[5].y, 40.f);

  // Polylines add one node per call.
  aTrajectory polyline;
  polyline.setType(aTrajectory::TYPE_POLYLINE);
  polyline.addNode(0, 0);
  polyline.addNode(1, 1);
  EXPECT_EQ(polyline.getNodeCount(), 2u);
}

// A new trajectory is TYPE_SMOOTH. With one node in the list setType is silently ignored, since
// the node grouping depends on the type; after clear the same call takes effect.
TEST(aTrajectoryTest, TypeChangesOnlyWhileEmptyAndClearDropsTheClosedFlag) {
  aTrajectory trajectory;
  trajectory.addNode(0, 0);
  trajectory.setType(aTrajectory::TYPE_POLYLINE);
  EXPECT_EQ(trajectory.getType(), aTrajectory::TYPE_SMOOTH);

  trajectory.setClosed(true);
  trajectory.clear();
  EXPECT_FALSE(trajectory.isClosed());
  EXPECT_EQ(trajectory.getNodeCount(), 0u);
  trajectory.setType(aTrajectory::TYPE_POLYLINE);
  EXPECT_EQ(trajectory.getType(), aTrajectory::TYPE_POLYLINE);
}

// Both sides of the range are tried on a list of one: 1 is just past the end and -1 is below it. A
// refused call leaves the caller's x as it was.
TEST(aTrajectoryTest, GetNodeRefusesIndicesOutsideTheList) {
  aTrajectory trajectory;
  trajectory.addNode(3, 4);
  float x = -1, y = -1;
  EXPECT_FALSE(trajectory.getNode(1, x, y));
  EXPECT_FALSE(trajectory.getNode(-1, x, y));
  EXPECT_EQ(x, -1.f);
  ASSERT_TRUE(trajectory.getNode(0, x, y));
  EXPECT_EQ(x, 3.f);
  EXPECT_EQ(y, 4.f);
}

TEST(aTrajectoryTest, SerializeWritesTheDocumentedLayout) {
  aTrajectory trajectory;
  trajectory.setType(aTrajectory::TYPE_POLYLINE);
  trajectory.addNode(1.5f, -2.f);
  trajectory.addNode(100.f, 200.25f);
  trajectory.setClosed(true);

  // Twelve bytes of header words, eight of settings (type, then the closed word) and two nodes of
  // 16 bytes give 12 + 8 + 32 = 52.
  const auto expected = Bytes().header(32, 2, 1).node(1.5f, -2.f).node(100.f, 200.25f).vec();
  EXPECT_EQ(trajectory.serialize(nullptr), 52u);
  EXPECT_EQ(serialized(trajectory), expected);
}

TEST(aTrajectoryTest, BlockRoundTripKeepsTypeClosedWordKindsAndFixedFlags) {
  // Reserved bytes are ignored on reading and written back as zeros; the closed word's
  // upper bytes are not part of the flag but survive the round trip.
  const auto block = Bytes()
                         .header(48, 1, 0x100)
                         .node(0, 0, 0, 1, 0xAB)
                         .node(5, 9, 3, 0, 0xCD)
                         .node(-7.25f, 1e6f, 3, 2)
                         .vec();
  // The closed word 0x100 has a zero low byte, so the trajectory reads as open, yet the whole word
  // must be kept to be written back.
  aTrajectory trajectory;
  ASSERT_TRUE(trajectory.deserialize(block.data(), block.size()));
  EXPECT_EQ(trajectory.getType(), aTrajectory::TYPE_BEZIER);
  EXPECT_FALSE(trajectory.isClosed());
  ASSERT_EQ(trajectory.getNodeCount(), 3u);
  EXPECT_EQ(trajectory.getNodes()[0].fixed, 1);
  EXPECT_EQ(trajectory.getNodes()[1].kind, 3);
  EXPECT_EQ(trajectory.getNodes()[2].y, 1e6f);

  // Nodes start at byte 20 and are 16 long; the fixed flag is byte 12 of a node and bytes 13 to 15
  // are reserved. Only the first two nodes were given non-zero reserved bytes, so only those six
  // offsets differ from the input.
  auto expected = block;
  for (std::size_t reserved : {20u + 13, 20u + 14, 20u + 15, 36u + 13, 36u + 14, 36u + 15})
    expected[reserved] = 0;
  EXPECT_EQ(serialized(trajectory), expected);

  // Once the reserved bytes are zero, another read and write must change nothing at all.
  aTrajectory copy;
  const auto again = serialized(trajectory);
  ASSERT_TRUE(copy.deserialize(again.data(), again.size()));
  EXPECT_EQ(serialized(copy), again);
}

// Node 0 is fixed and node 1 is not. The first move takes node 1 from 10, 10 to 15, 9 and leaves
// node 0 alone; with the last argument true node 0 moves as well, to 1, 1.
TEST(aTrajectoryTest, MoveNodesLeavesFixedNodesUnlessAsked) {
  const auto block = Bytes().header(32, 2).node(0, 0, 0, 1).node(10, 10).vec();
  aTrajectory trajectory;
  ASSERT_TRUE(trajectory.deserialize(block.data(), block.size()));
  trajectory.moveNodes(5, -1, false);
  float x, y;
  trajectory.getNode(0, x, y);
  EXPECT_EQ(x, 0.f);
  trajectory.getNode(1, x, y);
  EXPECT_EQ(x, 15.f);
  EXPECT_EQ(y, 9.f);

  trajectory.moveNodes(1, 1, true);
  trajectory.getNode(0, x, y);
  EXPECT_EQ(x, 1.f);
  EXPECT_EQ(y, 1.f);
}

// The first header word counts the words that follow it and the second gives the settings size in
// bytes, so both may be larger than usual. With a count of 3 the settings start at byte 16, and
// with settings of 12 bytes the nodes start at byte 24.
TEST(aTrajectoryTest, UnusualButReadableBlocksAreTaken) {
  struct Case {
    const char* name;
    Bytes block;
    bool exact;
    const char* logged; // nullptr: nothing is logged
  };
  const Case cases[] = {
      {"extra header word", Bytes().i32(3).i32(8).i32(16).i32(77).i32(2).i32(0).node(4, 5), true,
       "aTrajectory. Possibly incorrect file, try converting..."},
      {"larger settings", Bytes().i32(2).i32(12).i32(16).i32(2).i32(0).i32(99).node(4, 5), true,
       "aTrajectory. Incorrect structure size, try converting..."},
      {"trailing bytes", Bytes().header(16, 2).node(4, 5).i32(0), false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    aTrajectory trajectory;
    // The result tells whether the block was used up exactly, not whether it was taken: trailing
    // bytes give false, yet the type and the node are loaded.
    EXPECT_EQ(trajectory.deserialize(c.block.data(), c.block.size()), c.exact);
    EXPECT_EQ(trajectory.getType(), aTrajectory::TYPE_POLYLINE);
    float x = 0, y = 0;
    ASSERT_TRUE(trajectory.getNode(0, x, y));
    EXPECT_EQ(x, 4.f);
    EXPECT_EQ(y, 5.f);
    if (c.logged)
      EXPECT_TRUE(log.contains(c.logged));
    else
      EXPECT_TRUE(log.lines().empty());
  }
}

// The old node must survive every refusal, including the NaN case, where the first node of the
// block is good and the second is not. So nothing may be replaced before the whole block has been
// checked.
TEST(aTrajectoryTest, MalformedBlocksAreRefusedAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Bytes block;
    const char* reason;
  };
  // The huge sizes probe the bounds arithmetic: 12 + 0x7FFFFFF0 + 16 no longer fits a signed
  // 32-bit number, and a wrapped sum would look small enough. A size of -16 divides evenly by 16
  // and must be refused for its sign.
  const Case cases[] = {
      {"empty", Bytes(), "shorter than its header"},
      {"cut inside the header", Bytes().i32(2).i32(8), "shorter than its header"},
      {"header count 1", Bytes().i32(1).i32(8).i32(0).i32(2).i32(0), "header count below 2"},
      {"settings size 4", Bytes().i32(2).i32(4).i32(0).i32(2).i32(0), "header count below 2"},
      {"node bytes not a multiple of 16", Bytes().header(17, 2).node(1, 1).u8(0), "not a multiple of 16"},
      {"negative node bytes", Bytes().header(-16, 2), "not a multiple of 16"},
      {"more nodes than the block holds", Bytes().header(32, 2).node(1, 1), "reach past its end"},
      {"header count past the block", Bytes().i32(0x7FFFFFFF).i32(8).i32(0), "reach past its end"},
      {"settings past the block", Bytes().i32(2).i32(0x7FFFFFF0).i32(16).node(1, 1), "reach past its end"},
      {"only the header, nodes missing", Bytes().header(16, 2), "reach past its end"},
      {"NaN node", Bytes().header(32, 2).node(1, 1).node(nan, 0), "not a finite number"},
      {"infinite node", Bytes().header(16, 2).node(0, -inf), "not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aTrajectory trajectory;
    trajectory.addNode(7, 8);
    const auto before = serialized(trajectory);
    test::LogCapture log;
    EXPECT_FALSE(trajectory.deserialize(c.block.data(), c.block.size()));
    EXPECT_EQ(serialized(trajectory), before);
    EXPECT_TRUE(log.contains("aTrajectory. Incorrect block (")) << log.raw();
    EXPECT_TRUE(log.contains(c.reason)) << log.raw();
  }

  // A null block is refused even when the given length is not zero.
  aTrajectory trajectory;
  EXPECT_FALSE(trajectory.deserialize(nullptr, 64));
}

// Built from iterators because blocks are full of zero bytes, at which a C string would end.
std::string text(const Bytes& bytes) { return std::string(bytes.vec().begin(), bytes.vec().end()); }

TEST(aTrajectoryTest, LoadFromFileTakesReadableBlocksOnly) {
  test::TempDir dir;
  struct Case {
    const char* name;
    const char* file; // nullptr: no such file
    std::string content;
    bool loaded;
  };
  const Case cases[] = {
      {"missing file", nullptr, "", false},
      {"empty file", "empty.data", "", false},
      {"malformed block", "bad.data", text(Bytes().header(17, 2).node(1, 1).u8(0)), false},
      {"trailing bytes", "long.data", text(Bytes().header(16, 2).node(1, 2).i32(5)), true},
      {"exact block", "good.data", text(Bytes().header(16, 2).node(1, 2)), true},
  };
  // The node at 7, 8 shows what happened: x becomes 1 after a load and stays 7 after a refusal.
  // One node in either case means that loading replaces the list and does not append to it.
  // Trailing bytes count as loaded here, although deserialize returns false for them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.file ? dir.write(c.file, c.content) : dir.str() + "none.data";
    aTrajectory trajectory;
    trajectory.addNode(7, 8);
    test::LogCapture log;
    EXPECT_EQ(trajectory.loadFromFile(path), c.loaded);
    float x = 0, y = 0;
    ASSERT_TRUE(trajectory.getNode(0, x, y));
    EXPECT_EQ(x, c.loaded ? 1.f : 7.f);
    EXPECT_EQ(trajectory.getNodeCount(), 1u);
    // A missing file leaves two messages, one from opening it and one from refusing the block that
    // was never read.
    if (!c.file) {
      EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: " + path)) << log.raw();
    }
    // Every refusal names the file.
    if (!c.loaded) {
      EXPECT_TRUE(log.contains("aTrajectory. Incorrect block (")) << log.raw();
      EXPECT_TRUE(log.contains("), ignored. File: " + path)) << log.raw();
    }
  }
}

// Numbers 0, 1 and 3 exist. The search ends at the missing 2, so file 3 is not listed, and a
// folder that does not exist gives an empty list.
TEST(aTrajectoryTest, NumberedTrajectoryFilesStopAtTheFirstGap) {
  test::TempDir dir;
  const std::string block = text(Bytes().header(0, 2));
  dir.write("Curves/trajectory_0.data", block);
  dir.write("Curves/trajectory_1.data", block);
  dir.write("Curves/trajectory_3.data", block);
  const auto files = a_trajectoryFiles(dir.str());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1], dir.str() + "Curves/trajectory_1.data");
  EXPECT_TRUE(a_trajectoryFiles(dir.str() + "Nowhere/").empty());
}

} // namespace
