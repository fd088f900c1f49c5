// Ini files (with their includes) and text-line files: every getter over every key.
#include "FuzzSupport.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"

#include <unordered_set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "in.ini");
  aOptionsFile ini(path);
  for (ini.firstSection(); !ini.isSectionEnd(); ini.nextSection()) {
    // A getter reads the first key of its name: the keys after it under that name are read
    // by none, and asking again for each would make a section's walk grow with its square.
    std::unordered_set<std::string> asked;
    for (ini.firstKey(); !ini.isKeyEnd(); ini.nextKey()) {
      const std::string key = ini.getKeyName();
      if (!asked.insert(key).second)
        continue;
      ini.getInt(key, 0);
      ini.getFloat(key, 0.f);
      ini.getDouble(key, 0.0);
      ini.getShort(key, 0);
      ini.getUInt(key, 0);
      ini.getUChar(key, 0);
      ini.getRect(key, aRect());
      ini.getFloatPair(key, 0.f, 0.f);
      std::vector<std::string> items;
      ini.getList(key, items);
      std::vector<int> numbers;
      ini.getIntList(key, numbers);
      ini.getSectionInt(ini.getSectionName(), key, 0);
    }
  }
  aStringList lines(path);
  for (lines.first(); !lines.isEnd(); lines.next())
    lines.getCurrent();
  return 0;
}
