#include "util/aIncludeGuard.h"

#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "platform/FileSystem.h"
#include "util/a_string.h"

#include <algorithm>
#include <filesystem>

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

void aIncludeGuard::begin(const std::string& file) {
  m_open.assign(1, identity(file));
  m_reads = 0;
}

aIncludeGuard::Verdict aIncludeGuard::enter(const std::string& file) {
  const std::string id = identity(file);
  if (std::find(m_open.begin(), m_open.end(), id) != m_open.end())
    return Verdict::Cycle;
  if (m_open.size() >= kMaxDepth)
    return Verdict::TooDeep;
  if (m_reads >= kMaxReads)
    return Verdict::TooMany;
  ++m_reads;
  m_open.push_back(id);
  return Verdict::Read;
}

void aIncludeGuard::leave() {
  if (!m_open.empty())
    m_open.pop_back();
}
