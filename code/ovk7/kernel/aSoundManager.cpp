#include "kernel/aSoundManager.h"

#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"
#include "util/a_checked.h"

#include <vector>

namespace {

// Thousands of sounds the lists lack log twenty names and a count of the rest.
constexpr const char* kCannotFindSound = "aSoundManager. Cannot find sound \"";
const bool kCannotFindSoundFolds = aLogRepeats::foldKind(kCannotFindSound);

struct SoundSettings {
  float volume = 1.f;
  bool stream = false;
  std::uint8_t priority = 128;
  std::string subGroup;
};

// The end of the file name in a line: the first blank after the first "."; npos when the
// line has no "." or no blank after it.
std::size_t fileNameEnd(const std::string& line) {
  const std::size_t dot = line.find('.');
  return dot == std::string::npos ? std::string::npos : line.find(' ', dot);
}

std::string trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The settings of the braces, parted at their commas. A piece without "=" that begins with a
// digit, after a setting whose value ends with one, is no setting but the rest of that value
// written with a decimal comma ("Volume = 0,8"): it stays with it, for the value's reader to
// refuse, rather than "0" being read and the "8" passed by.
std::vector<std::string> splitSettings(const std::string& body) {
  std::vector<std::string> pieces;
  a_split(body, pieces, ",");
  std::vector<std::string> items;
  for (const std::string& piece : pieces) {
    const std::string text = trim(piece);
    const bool fraction = !items.empty() && items.back().find('=') != std::string::npos &&
                          isDigit(trim(items.back()).back()) && piece.find('=') == std::string::npos && !text.empty() &&
                          isDigit(text.front());
    if (fraction)
      items.back() += "," + piece;
    else
      items.push_back(piece);
  }
  return items;
}

// The settings between braces after the file name; unknown names are logged.
// A volume that is no number in 0..1 (a decimal comma, trailing text, an empty value, a number
// out of range) and a priority that is no integer in 0..255 take their defaults, logged with
// the sound's path (source) and the value.
SoundSettings readSettings(const std::string& line, std::size_t from, const std::string& source) {
  const SoundSettings defaults;
  SoundSettings settings;
  const std::size_t open = line.find('{', from);
  if (open == std::string::npos)
    return settings;
  const std::size_t close = line.find('}', open);
  const std::string body = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  for (const std::string& item : splitSettings(body)) {
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos)
      continue;
    const std::string name = trim(item.substr(0, equals));
    const std::string value = trim(item.substr(equals + 1));
    if (name == "Volume")
      settings.volume =
          a_checkedFloat(a_dataFloat(value, defaults.volume, source, name), 0.f, 1.f, defaults.volume, source, name);
    else if (name == "StreamPlay")
      settings.stream = a_strToUInt(value) != 0;
    else if (name == "Priority")
      settings.priority = a_dataIntOf<std::uint8_t>(value, defaults.priority, source, name);
    else if (name == "SoundGroup")
      settings.subGroup = value;
    else
      a_log("aSoundManager. Error in line: %s", line.c_str());
  }
  return settings;
}

} // namespace

std::string aSoundManager::MakeKey(const std::string& file, const std::string& listName) {
  std::string key = file.substr(0, file.rfind('.'));
  if (!listName.empty())
    key += ":" + listName;
  return key;
}

aSound* aSoundManager::GetSound(const std::string& name, const std::string& listName) {
  const std::string key = listName.empty() ? name : name + ":" + listName;
  auto found = m_Sounds.find(key);
  if (found == m_Sounds.end()) {
    a_log("%s%s\"", kCannotFindSound, key.c_str());
    return nullptr;
  }
  return found->second.get();
}

bool aSoundManager::IsSoundExist(const std::string& name, const std::string& listName) const {
  return m_Sounds.count(listName.empty() ? name : name + ":" + listName) != 0;
}

void aSoundManager::PlaySound(const std::string& name, const std::string& listName, bool loop) {
  if (aSound* sound = GetSound(name, listName))
    sound->Play(loop, false);
}

std::string aSoundManager::LineFileName(const std::string& line) {
  const std::size_t end = fileNameEnd(line);
  return end == std::string::npos ? std::string() : line.substr(0, end);
}

void aSoundManager::PrefetchList(const std::string& listFile) {
  ForEachListedLineQuietly(listFile, [](const std::string& folder, const std::string& line) {
    const std::string file = LineFileName(line);
    if (!file.empty())
      aSound::prefetch(folder + file);
  });
}

std::string aSoundManager::GetFileName(const std::string& line) {
  if (fileNameEnd(line) == std::string::npos) {
    a_logText("aSoundManager: Error in line: " + line);
    return "";
  }
  return LineFileName(line);
}

void aSoundManager::LoadFile(const std::string& folder, const std::string& line, const std::string& listName) {
  const std::string file = GetFileName(line);
  // A line without a usable file name has been reported; there is nothing to load, but the
  // entry still counts for the progress.
  if (file.empty()) {
    CallProgress(file);
    return;
  }
  const std::string key = MakeKey(file, listName);
  // A queued list's line is named with the sound, as a list loaded at once names it after.
  const std::string place = GetRunningTaskPlace();
  const SoundSettings settings =
      readSettings(line, file.size(), folder + file + (place.empty() ? std::string() : " (" + place + ")"));
  if (m_Sounds.count(key) != 0) {
    a_log("aSoundManager. Sound with name \"%s\" already loaded!", file.c_str());
    return;
  }
  auto sound = std::make_unique<aSound>();
  if (sound->Load(folder + file, GetRunningTaskExtra(), settings.stream)) {
    sound->SetVolume(settings.volume);
    sound->SetPriority(settings.priority);
    sound->SetSubGroup(settings.subGroup);
    m_Sounds.emplace(key, std::move(sound));
  }
  CallProgress(file);
}

bool aSoundManager::UnloadFile(const std::string& line, const std::string& listName) {
  // The same key as loading: the file name's stem up to its last ".", so "door.open.ogg"
  // is found and a sound named "door" is never taken for it. A bare file name (as the
  // ambient system passes) counts as the whole line.
  const std::size_t end = fileNameEnd(line);
  auto found = m_Sounds.find(MakeKey(end == std::string::npos ? line : line.substr(0, end), listName));
  if (found == m_Sounds.end())
    return false;
  m_Sounds.erase(found);
  return true;
}
