/*
 * Writes each entry twice as it goes: a local header with name and data into the archive, and a
 * matching central record into a separate directory string. The directory is appended after the
 * last entry, followed by the end record that tells a reader where it starts. Sizes and offsets
 * are cut to 32 bits, and name lengths and the entry count to 16, so fixtures must stay within
 * those limits.
 */
#pragma once
// Builds ZIP archives in memory for fixtures and benchmarks (stored or deflated members,
// optional folder entries). Header-only so that the benchmarks can use it too; link zlib.
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace test {

struct ZipEntry {
  std::string name;   // a name ending in "/" is a folder entry
  std::string data;
  bool deflate = true;
};

namespace detail {

// ZIP fields are little-endian whatever the machine: 0x1234 goes out as 34 12.
inline void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

inline void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

inline std::string rawDeflate(const std::string& data) {
  z_stream stream{};
  // The negative window size asks for a raw deflate stream without the zlib header and checksum,
  // which is the form a ZIP member holds.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest size the result can have, so one deflate call with Z_FINISH has
  // room to complete. The string is cut to the bytes really produced afterwards.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

} // namespace detail

// The bytes of a ZIP archive holding the entries in order.
inline std::string makeZip(const std::vector<ZipEntry>& entries) {
  using detail::put16;
  using detail::put32;
  std::string archive;
  std::string directory;
  for (const ZipEntry& entry : entries) {
    // Empty data, as of a folder entry, is stored even when deflate is set, since an empty deflate
    // stream would still take bytes. The method and both sizes then agree at zero.
    const bool deflated = entry.deflate && !entry.data.empty();
    const std::string stored = deflated ? detail::rawDeflate(entry.data) : entry.data;
    // The checksum covers the data before compression, as a reader checks it after unpacking.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
    // Taken before the local header is appended, so it points at that header. After a first entry
    // with a 1-byte name and 3 stored bytes, the next offset is 30 + 1 + 3 = 34.
    const auto offset = static_cast<std::uint32_t>(archive.size());
    const std::uint32_t method = deflated ? 8 : 0;
    const std::uint32_t dosTime = 0, dosDate = (46u << 9) | (1u << 5) | 1u; // 2026-01-01

    put32(archive, 0x04034b50);
    put16(archive, 20);
    put16(archive, 0);
    put16(archive, method);
    put16(archive, dosTime);
    put16(archive, dosDate);
    put32(archive, crc);
    put32(archive, static_cast<std::uint32_t>(stored.size()));
    put32(archive, static_cast<std::uint32_t>(entry.data.size()));
    put16(archive, static_cast<std::uint32_t>(entry.name.size()));
    put16(archive, 0);
    archive += entry.name;
    archive += stored;

    put32(directory, 0x02014b50);
    put16(directory, 20);
    put16(directory, 20);
    put16(directory, 0);
    put16(directory, method);
    put16(directory, dosTime);
    put16(directory, dosDate);
    put32(directory, crc);
    put32(directory, static_cast<std::uint32_t>(stored.size()));
    put32(directory, static_cast<std::uint32_t>(entry.data.size()));
    put16(directory, static_cast<std::uint32_t>(entry.name.size()));
    // No extra field, no comment, first disk, no internal attributes.
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    // 0x10 is the DOS directory attribute.
    put32(directory, !entry.name.empty() && entry.name.back() == '/' ? 0x10 : 0);
    put32(directory, offset);
    directory += entry.name;
  }
  // Must be read before the directory is appended, or it would point past it.
  const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  put32(archive, 0x06054b50);
  put16(archive, 0);
  put16(archive, 0);
  put16(archive, static_cast<std::uint32_t>(entries.size()));
  put16(archive, static_cast<std::uint32_t>(entries.size()));
  put32(archive, static_cast<std::uint32_t>(directory.size()));
  put32(archive, directoryOffset);
  put16(archive, 0);
  return archive;
}

} // namespace test
