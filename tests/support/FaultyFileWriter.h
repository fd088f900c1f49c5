#pragma once
// A file writer for tests that does the real work until an armed fault: one failing call,
// or a crash after which nothing reaches the disk any more (as if the process had died).
#include "platform/AtomicFile.h"

#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace test {

class FaultyFileWriter : public platform::FileWriter {
public:
  enum class Fault {
    None,
    Fail,      // the armed call fails without effect; later calls work
    Crash,     // the armed call and every later one do nothing and fail
    TornWrite, // the armed write stores half its bytes, then a crash
    ShortDisk, // every write from the armed call on stores nothing (a full disk)
  };

  FaultyFileWriter() = default;
  ~FaultyFileWriter() override;

  // Arms the fault at the call with this number (0 = the first call of any step).
  void arm(Fault fault, int atCall) {
    m_fault = fault;
    m_atCall = atCall;
  }
  // Each call made, by step name ("create", "write", "sync", "close", "rename", "syncFolder", "remove").
  const std::vector<std::string>& calls() const { return m_calls; }
  bool faultHit() const { return m_faultHit; }
  // Hands writes over in pieces of at most this many bytes (0 = whole).
  void setMaxWriteBytes(std::size_t bytes) { m_maxWriteBytes = bytes; }
  // The error number a refused call leaves in errno, as the system's would (EIO unless set).
  void setError(int systemError) { m_error = systemError; }

  Handle create(const std::string& path) override;
  std::int64_t write(Handle file, std::uint64_t offset, const void* data, std::size_t size) override;
  bool sync(Handle file) override;
  bool close(Handle file) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool syncFolder(const std::string& folder) override;
  bool remove(const std::string& path) override;

private:
  // Records the call; true when it must be refused.
  bool refuse(const char* step);

  Fault m_fault = Fault::None;
  int m_atCall = -1;
  bool m_faultHit = false;
  bool m_crashed = false;
  std::size_t m_maxWriteBytes = 0;
  int m_error = EIO;
  std::vector<std::string> m_calls;
  std::set<Handle> m_open; // closed for real at the end, as a dying process's files are
};

} // namespace test
