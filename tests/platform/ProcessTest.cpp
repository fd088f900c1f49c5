#include "platform/Process.h"

#include <gtest/gtest.h>

namespace {

// The program starts itself again for huge pages only where the system gives them to memory
// that asks and the player's own allocator settings do not already say otherwise.
TEST(Process, RestartsForHugePagesOnlyWhereAskingGetsThem) {
  struct Case {
    const char* tunables;
    const char* modes;
    bool restart;
  };
  const Case cases[] = {
      {nullptr, "always [madvise] never\n", true},
      {"", "always [madvise] never\n", true},
      {"glibc.malloc.check=3", "always [madvise] never\n", true},
      {nullptr, "[always] madvise never\n", false},
      {nullptr, "always madvise [never]\n", false},
      {nullptr, "", false}, // no such file: a kernel without transparent huge pages
      {"glibc.malloc.hugetlb=0", "always [madvise] never\n", false},
      {"glibc.malloc.check=3:glibc.malloc.hugetlb=1", "always [madvise] never\n", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::wantsHugePageRestart(c.tunables, c.modes), c.restart)
        << (c.tunables ? c.tunables : "(unset)") << " / " << c.modes;

  EXPECT_EQ(platform::tunablesWithHugePages(nullptr), "glibc.malloc.hugetlb=1");
  EXPECT_EQ(platform::tunablesWithHugePages(""), "glibc.malloc.hugetlb=1");
  EXPECT_EQ(platform::tunablesWithHugePages("glibc.malloc.check=3"), "glibc.malloc.check=3:glibc.malloc.hugetlb=1");
}

} // namespace
