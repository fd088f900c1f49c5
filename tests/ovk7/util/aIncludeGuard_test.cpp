#include "util/aIncludeGuard.h"

#include "support/FileFixture.h"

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

} // namespace
