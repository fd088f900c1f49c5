#pragma once
// The puzzle rooms' one random shuffle, on the project's generator (a_srand/a_rand), so a
// seeded generator deals every room's shuffle the same way on every machine.
#include <cstdint>
#include <iterator>
#include <utility>

// A draw below range (range >= 1; 0 gives 0): one 15-bit a_rand value and, while the largest
// value the draws so far can make is below range, a further draw shifted in under them (15
// bits more each time, kept to 32 bits); the result is that value modulo range.
std::uint32_t RandomBelow(std::uint32_t range);

// Each element from the second on (index i) changes places with the element at
// RandomBelow(i + 1): i draws for i + 1 elements, more where a range passes 32767.
template <class RandomIt> void RandomShuffle(RandomIt first, RandomIt last) {
  using Difference = typename std::iterator_traits<RandomIt>::difference_type;
  const Difference count = std::distance(first, last);
  for (Difference i = 1; i < count; ++i) {
    const auto j = static_cast<Difference>(RandomBelow(static_cast<std::uint32_t>(i + 1)));
    using std::swap;
    swap(first[i], first[j]);
  }
}
template <class Container> void RandomShuffle(Container& values) {
  RandomShuffle(std::begin(values), std::end(values));
}
