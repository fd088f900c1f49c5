#pragma once
// A file server over a fresh fixture folder: the assign "data:" names the folder, the
// private temporary folder lies inside it, the archive cache starts and ends empty, and
// the log is captured.
#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "support/TestSupport.h"
#include "support/ZipWriter.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace test {

class FileFixture : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
      m_savedRuntime = runtime;
    // A runtime folder counts only when it is this user's alone, whatever the umask made it.
    std::filesystem::permissions(runtimeDir.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtimeDir.str().c_str(), 1);
    file_closeArchives();
    server = std::make_unique<aFileServer>();
    server->setAssign("data", dir.str());
    log.clear();
  }
  void TearDown() override {
    server.reset();
    file_closeArchives();
    if (m_savedRuntime)
      setenv("XDG_RUNTIME_DIR", m_savedRuntime->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  // Writes a ZIP archive into the fixture folder.
  void zip(const std::string& relative, const std::vector<ZipEntry>& entries) { dir.write(relative, makeZip(entries)); }

  TempDir dir;
  TempDir runtimeDir;
  LogCapture log;
  std::unique_ptr<aFileServer> server;

private:
  std::optional<std::string> m_savedRuntime;
};

} // namespace test
