/*
 * Passes file steps on to the system's writer and makes chosen ones fail. Each step first goes
 * through refuse(), which records it and numbers it in one count shared by every kind of step; a
 * refused step never reaches the real writer. write() adds the faults that cut data short.
 */
#include "support/FaultyFileWriter.h"

#include <algorithm>

namespace test {
namespace {
platform::FileWriter& real() { return platform::systemFileWriter(); }
} // namespace

FaultyFileWriter::~FaultyFileWriter() {
  for (Handle file : m_open)
    real().close(file);
}

bool FaultyFileWriter::refuse(const char* step) {
  // Taken before the step is recorded, so counting starts at 0: with Crash armed at 2, a create
  // and a write go through, and the sync after them is refused.
  const int number = static_cast<int>(m_calls.size());
  m_calls.emplace_back(step);
  bool refused = m_crashed;
  if (!refused && number >= m_atCall && m_fault != Fault::None) {
    if (number == m_atCall)
      m_faultHit = true;
    // The write faults are handled by write().
    refused = (m_fault == Fault::Fail && number == m_atCall) || m_fault == Fault::Crash;
    m_crashed = m_crashed || m_fault == Fault::Crash;
  }
  if (refused)
    errno = m_error;
  return refused;
}

platform::FileWriter::Handle FaultyFileWriter::create(const std::string& path) {
  if (refuse("create"))
    return kNoHandle;
  Handle file = real().create(path);
  if (file != kNoHandle)
    m_open.insert(file);
  return file;
}

std::int64_t FaultyFileWriter::write(Handle file, std::uint64_t offset, const void* data, std::size_t size) {
  // Must be read before refuse() lengthens the list, or it would be one too high.
  const int number = static_cast<int>(m_calls.size());
  if (refuse("write"))
    return -1;
  if (m_maxWriteBytes)
    size = std::min(size, m_maxWriteBytes);
  if (number >= m_atCall && m_fault == Fault::ShortDisk) {
    m_faultHit = true;
    return 0;
  }
  // The cap has already been applied: with a cap of 100, a 4096-byte write stores 50 bytes.
  if (number == m_atCall && m_fault == Fault::TornWrite) {
    real().write(file, offset, data, size / 2);
    m_crashed = true;
    errno = m_error;
    return -1;
  }
  return real().write(file, offset, data, size);
}

bool FaultyFileWriter::sync(Handle file) { return !refuse("sync") && real().sync(file); }

bool FaultyFileWriter::close(Handle file) {
  // The handle stays in m_open, so the destructor still closes it.
  if (refuse("close"))
    return false;
  m_open.erase(file);
  return real().close(file);
}

bool FaultyFileWriter::rename(const std::string& from, const std::string& to) {
  return !refuse("rename") && real().rename(from, to);
}

bool FaultyFileWriter::syncFolder(const std::string& folder) {
  return !refuse("syncFolder") && real().syncFolder(folder);
}

bool FaultyFileWriter::remove(const std::string& path) { return !refuse("remove") && real().remove(path); }

} // namespace test
