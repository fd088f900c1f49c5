// Runs a fuzz target over files, as libFuzzer runs it over a corpus, in builds without
// libFuzzer: "fuzz_replay TARGET PATH...": each file named, and each file below each folder
// named, once, in name order. A fault ends the program through the sanitizers; otherwise it
// prints how many inputs ran.
#include "FuzzTargets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const auto& targets = fuzz::targets();
  const auto target = argc > 1 ? std::find_if(targets.begin(), targets.end(),
                                              [&](const fuzz::Target& t) { return std::strcmp(t.name, argv[1]) == 0; })
                               : targets.end();
  if (target == targets.end()) {
    std::fprintf(stderr, "usage: %s TARGET PATH...; the targets:", argv[0]);
    for (const auto& t : targets)
      std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (entry.is_regular_file())
          inputs.push_back(entry.path());
    } else {
      inputs.push_back(path);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 1;
  }
  for (const auto& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s\n", input.c_str());
    target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs ran\n", inputs.size());
  return 0;
}
