#pragma once
// The project's one random generator for game rules: the classic 15-bit linear
// congruential generator (x = x * 214013 + 2531011; result (x >> 16) & 0x7FFF).
#include <cstdint>

constexpr int A_RAND_MAX = 32767;

void a_srand(std::uint32_t seed);
int a_rand();
