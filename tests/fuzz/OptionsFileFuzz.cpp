// Ini files (with their includes) and text-line files: every getter over every value.
#include "FuzzSupport.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A getter finds its key by walking the section's keys, and getSectionInt its section by
// walking the sections: asking the whole file for every key grows with the square of its keys
// (18,408 keys in 64 KB took twenty seconds). What a getter makes of a key is its value's
// doing, so each distinct value is asked for once, in a file of that one key (includes repeat
// values hundreds of thousands of times; an input's bytes hold few distinct ones), and the
// whole file only for the first keys of its first sections.
constexpr int kSectionsLookedUp = 8;
constexpr int kKeysLookedUp = 8;

void askEveryGetter(const aOptionsFile& ini, const std::string& section, const std::string& key) {
  ini.getString(key, std::string());
  ini.getBool(key, false);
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
  ini.getSectionInt(section, key, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "in.ini");
  aOptionsFile ini(path);
  aOptionsFile one;
  one.setName(ini.getName());
  std::unordered_set<std::string> asked;
  int sections = 0;
  for (ini.firstSection(); !ini.isSectionEnd(); ini.nextSection(), ++sections) {
    const std::string section = ini.getSectionName();
    int keys = 0;
    for (ini.firstKey(); !ini.isKeyEnd(); ini.nextKey(), ++keys) {
      const std::string key = ini.getKeyName();
      std::string value = ini.getKeyValue();
      if (sections < kSectionsLookedUp && keys < kKeysLookedUp)
        askEveryGetter(ini, section, key);
      if (asked.count(value) != 0)
        continue;
      one.clear();
      one.addSection(aOptionsFile::Section{section, {{key, value}}});
      one.firstSection();
      askEveryGetter(one, section, key);
      asked.insert(std::move(value));
    }
  }
  aStringList lines(path);
  for (lines.first(); !lines.isEnd(); lines.next())
    lines.getCurrent();
  return 0;
}
