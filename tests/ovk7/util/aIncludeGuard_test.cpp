#include "util/aIncludeGuard.h"

#include "support/FileFixture.h"

#include <filesystem>

namespace {

using IncludeGuard = test::FileFixture;
using Verdict = aIncludeGuard::Verdict;

TEST_F(IncludeGuard, SpellingsOfOneFileAreOneFile) {
  dir.write("Sub/x.ini", "[S]\n");
  server->setAssign("sub", dir.str() + "Sub/");
  const std::string real = aIncludeGuard::identity("data:Sub/x.ini");
  for (const std::string spelling : {"data:./Sub/x.ini", "data:Sub/./x.ini", "data:Sub//x.ini", "DATA:sub/X.INI",
                                     "sub:x.ini", "sub:../Sub/x.ini", "data:Sub\\x.ini"})
    EXPECT_EQ(aIncludeGuard::identity(spelling), real) << spelling;
  EXPECT_NE(aIncludeGuard::identity("data:Sub/y.ini"), real);
  // A member of an archive has no disk path: its path is worked out by its text.
  EXPECT_EQ(aIncludeGuard::identity("data:Pack/./a/../B.ini"), aIncludeGuard::identity("data:pack/b.ini"));
}

TEST_F(IncludeGuard, RefusesCyclesDepthAndReadsBeyondTheCap) {
  dir.write("a.ini", "");
  dir.write("b.ini", "[B]\n");
  aIncludeGuard guard;
  aFile content;
  guard.begin("data:a.ini", 0);
  EXPECT_EQ(guard.enter("data:./A.ini", content), Verdict::Cycle);
  ASSERT_EQ(guard.enter("data:b.ini", content), Verdict::Read);
  EXPECT_EQ(content.toString(), "[B]\n");
  EXPECT_EQ(guard.enter("data:b.ini", content), Verdict::Cycle);
  EXPECT_EQ(content.getSize(), 0u) << "a refused include hands over nothing";
  guard.leave();
  // Open files nest no deeper than the cap (the top-level file is one of them).
  for (std::size_t depth = 1; depth < aIncludeGuard::kMaxDepth; ++depth)
    ASSERT_EQ(guard.enter(a_format("data:f%zu.ini", depth), content), Verdict::Read);
  EXPECT_EQ(guard.enter("data:deeper.ini", content), Verdict::TooDeep);
  for (std::size_t depth = 1; depth < aIncludeGuard::kMaxDepth; ++depth)
    guard.leave();
  // Reads of one load are counted whatever their nesting; a new load starts afresh.
  std::size_t reads = aIncludeGuard::kMaxDepth;
  for (; reads < aIncludeGuard::kMaxReads; ++reads) {
    ASSERT_EQ(guard.enter("data:b.ini", content), Verdict::Read);
    guard.leave();
  }
  EXPECT_EQ(guard.enter("data:b.ini", content), Verdict::TooMany);
  guard.begin("data:a.ini", 0);
  EXPECT_EQ(guard.enter("data:b.ini", content), Verdict::Read);
}

// The archive with the checksum it records for its one member (in the member's header and in
// the directory) made wrong.
std::string withWrongChecksum(std::string archive) {
  const std::size_t end = archive.size() - 22;
  std::size_t directory = 0;
  for (int byte = 3; byte >= 0; --byte)
    directory = directory << 8 | static_cast<unsigned char>(archive[end + 16 + static_cast<std::size_t>(byte)]);
  for (const std::size_t at : {std::size_t{14}, directory + 16})
    archive[at] = static_cast<char>(archive[at] ^ 0x5A);
  return archive;
}

// An include larger than what is left of the budget is refused by the size its file states,
// before it is read. Both files here would fail their read loudly (one past the largest file
// read at all, a member whose recorded checksum is wrong): nothing is logged, so neither was
// read. The refusal spends the budget, as one after a read does.
TEST_F(IncludeGuard, RefusesAnIncludeOverTheBudgetByItsSizeUnread) {
  dir.write("top.ini", "[Top]\n");
  dir.write("small.ini", "[Small]\n");
  const std::string huge = dir.write("huge.ini", "");
  std::filesystem::resize_file(huge, kFileMaxReadBytes * 2); // sparse: no disk space taken
  zip("Pack.zip", {{"big.ini", std::string(2 * aIncludeGuard::kReadAllowance, 'k'), false}});
  dir.write("Pack.zip", withWrongChecksum(test::readFile(dir.str() + "Pack.zip")));
  for (const char* file : {"data:huge.ini", "data:Pack/big.ini"}) {
    aIncludeGuard guard;
    guard.begin("data:top.ini", 6);
    log.clear();
    aFile content;
    EXPECT_EQ(guard.enter(file, content), Verdict::OverBudget) << file;
    EXPECT_EQ(content.getSize(), 0u) << file;
    EXPECT_EQ(log.lines(), std::vector<std::string>{}) << file << " was read";
    EXPECT_EQ(guard.enter("data:small.ini", content), Verdict::OverBudget) << file;
  }
}

} // namespace
