/*
 * Expands "name:rest" paths through a table of folders and, on request, writes a file's content to
 * a disk folder private to the user so that it has a real path. The constructor publishes the
 * instance and then fills the table in order, since each new folder may be written in terms of
 * earlier names. makeDir, deleteFile and getRealPath expand their path first. getRealPath records
 * the copies it writes, and the destructor removes them from that record.
 */
#include "kernel/aFileServer.h"

#include "kernel/aFile.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"

#include <cstdint>
#include <cstdio>

namespace {

aFileServer* g_fileServer = nullptr;

struct BuiltInAssign {
  const char* name;
  platform::SpecialFolder folder;
};

// After "home" and "temp", in the order the constructor makes them.
constexpr BuiltInAssign kSpecialAssigns[] = {
    {"userprof", platform::SpecialFolder::UserProfile},
    {"userdocs", platform::SpecialFolder::UserDocuments},
    {"usermusic", platform::SpecialFolder::UserMusic},
    {"uservideo", platform::SpecialFolder::UserVideo},
    {"userdesktop", platform::SpecialFolder::UserDesktop},
    {"userstart", platform::SpecialFolder::UserStartMenu},
    {"userprogs", platform::SpecialFolder::UserPrograms},
    {"userappdata", platform::SpecialFolder::UserAppData},
    {"alldocs", platform::SpecialFolder::AllDocuments},
    {"allmusic", platform::SpecialFolder::AllMusic},
    {"allvideo", platform::SpecialFolder::AllVideo},
    {"allstart", platform::SpecialFolder::AllStartMenu},
    {"allprogs", platform::SpecialFolder::AllPrograms},
    {"allappdata", platform::SpecialFolder::AllAppData},
};

// A file-name part that cannot leave its folder: no separators, no control bytes, never
// "." or ".." (callers prefix it anyway), at most 120 bytes.
std::string safeNamePart(const std::string& name) {
  std::string safe;
  for (char c : name.substr(0, 120)) {
    // Compared unsigned, because where char is signed the bytes of a UTF-8 name would be negative,
    // fall below 0x20 and turn into underscores.
    const auto byte = static_cast<unsigned char>(c);
    safe += (byte < 0x20 || c == '/' || c == '\\' || c == ':' || byte == 0x7F) ? '_' : c;
  }
  // The extraction folder uses this result with nothing in front, so ".." would climb out of the
  // temp folder and an empty name would be the temp folder itself.
  if (safe.empty() || safe == "." || safe == "..")
    safe = "file";
  return safe;
}

// The copy's name: a hash of the whole data path (compared without regard to case, as the
// extraction map is) in front of the file's own name, which keeps its extension for the
// readers that look at it.
std::string extractedName(const std::string& expandedPath) {
  // 64-bit FNV-1a: each byte is mixed in by xor and then multiplied, wrapping around as unsigned
  // arithmetic does. Slashes and case are evened out first, so two such spellings of one path hash
  // alike.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : a_toLower(file_withSlashes(expandedPath))) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // 16 hex digits, the underscore and the terminating NUL take 18 of the 20 bytes.
  char prefix[20];
  std::snprintf(prefix, sizeof prefix, "%016llx_", static_cast<unsigned long long>(hash));
  return prefix + safeNamePart(file_getName(expandedPath));
}

} // namespace

aFileServer::aFileServer() {
  g_fileServer = this;
  // This call passes the "home" check in setAssign because the table is still empty. "temp" must
  // be in place before the loop, whose fallback "temp:" is expanded through it.
  setAssign("home", file_getExeFolder());
  setAssign("temp", file_getTempPath());
  for (const BuiltInAssign& assign : kSpecialAssigns) {
    const auto folder = platform::specialFolder(assign.folder);
    setAssign(assign.name, folder ? *folder : "temp:");
  }
}

aFileServer::~aFileServer() {
  // The copies go before the folder, which can be removed only when empty.
  for (const auto& entry : m_extracted)
    platform::removeFile(entry.second);
  if (!m_extractFolder.empty())
    platform::removeFolder(m_extractFolder);
  // An instance built later has published itself over this one and must stay published.
  if (g_fileServer == this)
    g_fileServer = nullptr;
}

aFileServer* aFileServer::getInstance() { return g_fileServer; }

void aFileServer::setAssign(const std::string& name, const std::string& folder) {
  // expandAssign takes a colon at index 1 as part of a plain path, so a one-letter name could
  // never be looked up.
  if (name.size() < 2) {
    a_log("aFileServer::setAssign(%s) less than 2 chars, ignored", name.c_str());
    return;
  }
  if (a_iequals(name, "home") && m_assigns.count(name)) {
    a_log("aFileServer::setAssign(%s) override failed!", name.c_str());
    return;
  }
  // With temp as "/tmp/u/", the folder "temp:save/" is stored as "/tmp/u/save/", and redefining
  // temp later does not move it.
  const std::string expanded = manglePath(folder);
  auto found = m_assigns.find(name);
  if (found != m_assigns.end())
    found->second = expanded;
  else
    m_assigns.emplace(name, expanded);
}

std::string aFileServer::getAssign(const std::string& name) const {
  auto found = m_assigns.find(name);
  return found == m_assigns.end() ? std::string() : found->second;
}

std::string aFileServer::manglePath(const std::string& path) const {
  std::string expanded;
  if (!expandAssign(path, expanded))
    a_log("aFileServer::manglePath(%s) not valid!", path.c_str());
  return expanded;
}

bool aFileServer::expandAssign(const std::string& path, std::string& expanded) const {
  expanded = path;
  const auto colon = path.find(':');
  if (colon == std::string::npos || colon < 2)
    return true;
  auto found = m_assigns.find(path.substr(0, colon));
  if (found == m_assigns.end())
    return false;
  // The parts are joined with no separator added, so an assign's folder must end in one: "/g/" and
  // "a.png" give "/g/a.png", while "/g" would give "/ga.png". The result is not expanded again.
  expanded = found->second + path.substr(colon + 1);
  return true;
}

bool aFileServer::isFileExist(const std::string& path, bool withArchives) const {
  return withArchives ? file_exists(path) : file_existsOnDisk(path);
}

bool aFileServer::isFolderExist(const std::string& path, bool withArchives) const {
  return withArchives ? file_folderExists(path) : file_isDirectory(path);
}

bool aFileServer::makeDir(const std::string& path) {
  const std::string expanded = file_withSlashes(manglePath(path));
  // Every level after the root, and the whole path when it does not end in a separator.
  for (std::size_t pos = 1; pos <= expanded.size(); ++pos) {
    // For "/a/b" the levels are "/a" at pos 2, where the next character is a slash, and "/a/b" at
    // pos 4, the end of the path.
    if (pos < expanded.size() && expanded[pos] != '/')
      continue;
    // Skips the empty level of a doubled slash and the one after a trailing slash.
    if (expanded[pos - 1] == '/')
      continue;
    const std::string level = expanded.substr(0, pos);
    if (platform::makeFolder(level) == platform::MakeFolderResult::ParentMissing) {
      a_log("aFileServer::makeDir(%s...) failed!", level.c_str());
      return false;
    }
  }
  // A level that could not be made for another reason (a file in the way, no permission)
  // must not be reported as made.
  if (!file_isDirectory(expanded)) {
    a_log("aFileServer::makeDir(%s...) failed!", expanded.c_str());
    return false;
  }
  return true;
}

bool aFileServer::deleteFile(const std::string& path) {
  const std::string disk = platform::resolveCaseless(file_withSlashes(manglePath(path)));
  if (!platform::removeFile(disk)) {
    a_log("aFileServer::deleteFile(%s) failed!", path.c_str());
    return false;
  }
  return true;
}

std::string aFileServer::getRealPath(const std::string& path) {
  // The key is the path as given. An assign path and its written-out form are two entries, but the
  // copy's name comes from the expanded path, so both lead to one target.
  auto known = m_extracted.find(path);
  if (known != m_extracted.end())
    return known->second;
  const aFile content(path);
  // An empty file owns no data either, so it also gives "".
  if (!content.isOwned())
    return {};
  if (m_extractFolder.empty())
    m_extractFolder = file_getTempPath() + safeNamePart(m_productName) + "/";
  if (!platform::makePrivateFolder(m_extractFolder)) {
    a_log("aFileServer::getRealPath(%s) failed!", path.c_str());
    return {};
  }
  const std::string target = m_extractFolder + extractedName(manglePath(path));
  if (!platform::replaceFile(target, content.getData(), content.getSize())) {
    a_log("aFileServer::getRealPath(%s) failed!", path.c_str());
    return {};
  }
  // Recorded only after the write succeeded, so a failed call is tried afresh next time.
  m_extracted.emplace(path, target);
  return target;
}

// Takes effect only before the first extraction, because getRealPath fixes the folder's name then
// and keeps it.
void aFileServer::setProductName(const std::string& product) {
  m_productName = product;
}
