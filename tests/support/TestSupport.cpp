/*
 * Gives tests private folders and a log they can read back. A log capture keeps its file in a
 * temporary folder it owns, and each query reads that file again from the start, so the answers
 * follow what has been written to it by then.
 */
#include "support/TestSupport.h"

#include "kernel/a_log.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::filesystem::path base = std::filesystem::temp_directory_path() / ("ovk7-test-" + std::to_string(getuid()));
  std::filesystem::create_directories(base);
  std::filesystem::permissions(base, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  m_path = base / (std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a folder left under the same name by an earlier process is
  // removed before the new one is made.
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Removal needs write permission on the folder, which a test may have taken away. Errors go into
  // the ignored code, as a destructor must not throw.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& content) const {
  std::filesystem::path full = m_path / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out << content;
  return full.string();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string paddedText(const std::string& head, std::size_t bytes) {
  std::string text = head;
  while (text.size() < bytes) {
    const std::size_t lineBytes = std::min<std::size_t>(bytes - text.size(), 1000);
    // With a 10-byte head and 2011 bytes asked for, two lines of 1000 leave one byte, which
    // becomes a bare newline; lineBytes - 2 would wrap around there.
    text += lineBytes == 1 ? "\n" : ";" + std::string(lineBytes - 2, 'x') + "\n";
  }
  return text;
}

LogCapture::LogCapture() : m_path(m_dir.str() + "ovk7.log") { a_openLog(m_path); }

// This body runs before m_dir is destroyed, so the log is closed by the time its folder is
// removed.
LogCapture::~LogCapture() { a_closeLog(); }

std::vector<std::string> LogCapture::lines() const {
  std::vector<std::string> result;
  std::istringstream in(raw());
  std::string line;
  while (std::getline(in, line)) {
    auto tab = line.find('\t');
    result.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
  }
  return result;
}

std::string LogCapture::raw() const { return readFile(m_path); }

bool LogCapture::contains(const std::string& text) const {
  for (const std::string& line : lines())
    if (line.find(text) != std::string::npos)
      return true;
  return false;
}

void LogCapture::clear() {
  a_closeLog();
  std::ofstream(m_path, std::ios::trunc);
  a_openLog(m_path);
}

} // namespace test
