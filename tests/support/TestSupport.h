#pragma once
// Shared helpers for the tests: private temporary folders and a captured log.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

// A fresh folder under the build's test area, removed when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  // The folder as text with a trailing "/".
  std::string str() const { return m_path.string() + "/"; }
  // Writes a file (folders made as needed) and returns its full path.
  std::string write(const std::string& relative, const std::string& content) const;

private:
  std::filesystem::path m_path;
};

std::string readFile(const std::string& path);

// A text of exactly `bytes` bytes (or head alone when it is longer): head, then comment lines
// (";" and filler, none longer than a line may be) that ini files and scripts skip.
std::string paddedText(const std::string& head, std::size_t bytes);

// Opens the engine log into a temporary file for the life of the object.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  // The log lines so far, without their time stamps.
  std::vector<std::string> lines() const;
  // The whole file as written.
  std::string raw() const;
  // True when some line contains the text.
  bool contains(const std::string& text) const;
  void clear();
  const std::string& path() const { return m_path; }

private:
  TempDir m_dir;
  std::string m_path;
};

} // namespace test
