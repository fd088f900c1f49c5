/*
 * Turns the lines of picture lists into images held in one map. ParseLine splits a line into a
 * name, a file name and two format codes; LoadFile turns these into a map entry, and the lookups
 * and UnloadFile find it again through the same MakeKey. Prefetching parses the same lines earlier
 * and leaves the map untouched.
 */
#include "gfx/aImageManager.h"

#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"

namespace {

// A load naming thousands of pictures the group lacks logs twenty and a count of the rest.
constexpr const char* kCannotFindImage = "aImageManager. Cannot find image: ";
// Exists so that the call runs during static initialisation; GetImage must start its message with
// this same constant.
const bool kCannotFindImageFolds = aLogRepeats::foldKind(kCannotFindImage);

bool isListBlank(char c) { return c == ' ' || c == '\t'; }

// The word starting at or after `at` (blanks skipped); `at` moves past it.
std::string nextWord(const std::string& line, std::size_t& at) {
  while (at < line.size() && isListBlank(line[at]))
    ++at;
  const std::size_t start = at;
  while (at < line.size() && !isListBlank(line[at]))
    ++at;
  return line.substr(start, at - start);
}

} // namespace

// Splits at the last dot, so names may hold blanks and dots: "my pic.v2.png A B" gives name "my
// pic.v2", file "my pic.v2.png" and codes "A" and "B". On false, out may be partly filled.
bool aImageManager::ParseLine(const std::string& line, Line& out) {
  const std::size_t dot = line.rfind('.');
  if (dot == std::string::npos)
    return false;
  out.name = line.substr(0, dot);
  std::size_t at = dot;
  while (at < line.size() && !isListBlank(line[at]))
    ++at;
  if (at == line.size())
    return false;
  out.fileName = line.substr(0, at);
  out.code16 = nextWord(line, at);
  out.code32 = nextWord(line, at);
  return !out.code16.empty() && !out.code32.empty();
}

std::string aImageManager::MakeKey(const std::string& name, const std::string& group) {
  return group.empty() ? name : name + ":" + group;
}

// Malformed lines are skipped without a log entry. The path must be joined exactly as in LoadFile.
void aImageManager::PrefetchLists(const std::vector<std::string>& listFiles) {
  for (const std::string& listFile : listFiles)
    ForEachListedLineQuietly(listFile, [](const std::string& folder, const std::string& line) {
      Line fields;
      if (ParseLine(line, fields))
        aImage::prefetch(folder + fields.fileName);
    });
}

// Needs a blank after the extension but, unlike ParseLine, no format codes.
std::string aImageManager::GetFileName(const std::string& line) {
  const std::size_t dot = line.rfind('.');
  const std::size_t end = dot == std::string::npos ? std::string::npos : line.find_first_of(" \t", dot);
  if (end == std::string::npos) {
    a_logText("aImageManager: Error in line: " + line);
    return "";
  }
  return line.substr(0, end);
}

void aImageManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group) {
  Line fields;
  if (!ParseLine(line, fields)) {
    a_logText("aImageManager: Error in line: " + line);
    return;
  }
  std::int32_t format16 = A_FMT_UNKNOWN, format32 = A_FMT_UNKNOWN;
  const bool known16 = a_imageFormatFromCode(fields.code16, format16);
  const bool known32 = a_imageFormatFromCode(fields.code32, format32);
  // An unknown code is only logged; the image is still added.
  if (!known16 || !known32)
    a_logText("aImageManager. Unknown image format: " + line);
  const std::string key = MakeKey(fields.name, group);
  // The key lacks the extension, so "a.png" and "a.jpg" clash within a group; the first one stays
  // and no progress is reported.
  if (m_Images.count(key) != 0) {
    a_logText("aImageManager. Image with name \"" + fields.fileName + "\" already loaded!");
    return;
  }
  m_Images.emplace(key, aImage(folder + fields.fileName, format16, format32));
  CallProgress(fields.fileName);
}

// Takes a whole list line or a bare name without a dot. Erasing destroys the image, so pointers
// GetImage gave for it become invalid.
bool aImageManager::UnloadFile(const std::string& line, const std::string& group) {
  const std::size_t dot = line.rfind('.');
  const auto found = m_Images.find(MakeKey(dot == std::string::npos ? line : line.substr(0, dot), group));
  if (found == m_Images.end())
    return false;
  m_Images.erase(found);
  return true;
}

aImage* aImageManager::GetImage(const std::string& name, const std::string& group) {
  const auto found = m_Images.find(MakeKey(name, group));
  if (found != m_Images.end())
    return &found->second;
  a_logText(kCannotFindImage + name + (group.empty() ? "" : " : " + group));
  return nullptr;
}

// Unlike GetImage, logs nothing when the image is absent.
bool aImageManager::HasImage(const std::string& name, const std::string& group) const {
  return m_Images.count(MakeKey(name, group)) != 0;
}
