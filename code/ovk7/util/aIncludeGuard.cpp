#include "util/aIncludeGuard.h"

#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "platform/FileSystem.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace {

// The size the file (or, for a member, its archive) states, asked before reading; -1 when
// it cannot be opened or states none. Quiet: the read that may follow logs what is wrong.
std::int64_t statedSize(const std::string& path) {
  std::string expanded = path;
  if (const aFileServer* server = aFileServer::getInstance())
    server->expandAssign(path, expanded);
  const auto stream = file_open(expanded);
  return stream ? stream->size() : -1;
}

} // namespace

std::string aIncludeGuard::identity(const std::string& path) {
  std::string expanded = path;
  if (const aFileServer* server = aFileServer::getInstance())
    server->expandAssign(path, expanded); // an unknown assign is logged once, by the read
  expanded = file_withSlashes(expanded);
  const std::string real = platform::realPath(platform::resolveCaseless(expanded));
  if (!real.empty())
    return real;
  return a_toLower(std::filesystem::path(expanded).lexically_normal().generic_string());
}

void aIncludeGuard::begin(const std::string& file, std::size_t bytes) {
  m_open.assign(1, identity(file));
  m_top = file;
  m_reads = 0;
  m_bytes = bytes;
  m_budget = kReadFactor * bytes + kReadAllowance;
  m_spent = false;
}

aIncludeGuard::Verdict aIncludeGuard::enter(const std::string& file, aFile& content) {
  content = aFile();
  const std::string id = identity(file);
  if (std::find(m_open.begin(), m_open.end(), id) != m_open.end())
    return Verdict::Cycle;
  if (m_open.size() >= kMaxDepth)
    return Verdict::TooDeep;
  if (m_spent)
    return Verdict::OverBudget;
  if (m_reads >= kMaxReads)
    return Verdict::TooMany;
  ++m_reads;
  // An include too large for what is left is refused by its size, before its read costs the
  // time and memory of the whole file.
  const std::int64_t stated = statedSize(file);
  if (stated >= 0 && static_cast<std::uint64_t>(stated) > m_budget - m_bytes) {
    m_spent = true;
    return Verdict::OverBudget;
  }
  // The bytes really read count too: a file whose size is unknown is measured by its read.
  content = aFile(file);
  if (content.getSize() > m_budget - m_bytes) {
    content = aFile();
    m_spent = true;
    return Verdict::OverBudget;
  }
  m_bytes += content.getSize();
  m_open.push_back(id);
  return Verdict::Read;
}

void aIncludeGuard::leave() {
  if (!m_open.empty())
    m_open.pop_back();
}

std::string aIncludeGuard::overBudget(const std::string& file) const {
  return "'" + file + "' (the load of '" + m_top + "' reads at most " + std::to_string(m_budget) + " bytes)";
}
