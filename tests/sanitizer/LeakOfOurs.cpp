// A program that loses a block of its own. Built with the sanitized programs' defaults (their
// leak suppressions for system libraries included), its run must still end in the leak
// checker's report of that block.
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

void* volatile last = nullptr;

__attribute__((noinline)) void loseABlockOfOurOwn() {
  char* block = new char[4096];
  std::memset(block, 1, 4096);
  last = block;
  last = nullptr;
}

// Writes over the stack the block's address may still stand on.
__attribute__((noinline)) void coverTheStack() {
  volatile char cover[8192];
  for (std::size_t i = 0; i < sizeof cover; ++i)
    cover[i] = 0;
}

} // namespace

int main() {
  loseABlockOfOurOwn();
  coverTheStack();
  std::puts("a block of ours lost");
  return 0;
}
