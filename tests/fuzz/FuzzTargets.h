#pragma once
// The fuzz targets of the replay program, by name (tests/fuzz/CMakeLists.txt makes the table
// from the *Fuzz.cpp files: target "Font" is FontFuzz.cpp's entry point).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

struct Target {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<Target>& targets();

} // namespace fuzz
