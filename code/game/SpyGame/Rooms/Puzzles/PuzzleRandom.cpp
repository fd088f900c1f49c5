/*
 * Joins 15-bit draws into a number below a given range.
 */
#include "game/SpyGame/Rooms/Puzzles/PuzzleRandom.h"

#include "kernel/a_rand.h"

std::uint32_t RandomBelow(std::uint32_t range) {
  constexpr std::uint32_t kDrawBits = 15;
  constexpr auto kDrawMax = static_cast<std::uint32_t>(A_RAND_MAX);
  std::uint32_t largest = kDrawMax;
  auto value = static_cast<std::uint32_t>(a_rand()) & kDrawMax;
  // The all-ones test ends the loop once 32 bits are full: largest grows from 2^15 - 1 to 2^30 -
  // 1, then 2^32 - 1.
  while (largest < range && largest != ~std::uint32_t{0}) {
    largest = largest << kDrawBits | kDrawMax;
    value = value << kDrawBits | (static_cast<std::uint32_t>(a_rand()) & kDrawMax);
  }
  return range == 0 ? 0 : value % range;
}
