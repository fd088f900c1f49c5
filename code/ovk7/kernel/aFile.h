#pragma once
// The whole content of one file read into memory through the file server (archives
// included). The data is not NUL-terminated.
#include <cstddef>
#include <memory>
#include <string>

class aFile {
public:
  aFile() = default;
  // Reads the file with file_readFullAndMalloc: a file that cannot be read is logged
  // there and gives no data and size 0.
  explicit aFile(const std::string& path);
  // Bytes read elsewhere (null data for none).
  aFile(std::unique_ptr<char[]> data, std::size_t size) : m_data(std::move(data)), m_size(m_data ? size : 0) {}
  aFile(aFile&&) noexcept = default;
  aFile& operator=(aFile&&) noexcept = default;
  aFile(const aFile&) = delete;
  aFile& operator=(const aFile&) = delete;

  // Null when nothing was read (missing, unreadable or empty file).
  const char* getData() const { return m_data.get(); }
  std::size_t getSize() const { return m_size; }
  // True when the read succeeded and the object owns data.
  bool isOwned() const { return m_data != nullptr; }
  // The content as a byte string ("" when nothing was read).
  std::string toString() const { return m_data ? std::string(m_data.get(), m_size) : std::string(); }

private:
  std::unique_ptr<char[]> m_data;
  std::size_t m_size = 0;
};
