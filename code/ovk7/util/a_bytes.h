#pragma once
// Little-endian fields in byte buffers: a bounded reader for outside data and a writer
// for records whose size was asked for first.
#include "kernel/a_log.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads fields from a buffer of known size. A read that would pass the end reads nothing,
// leaves its output untouched and returns false; the cursor stays where it was.
class aByteReader {
public:
  aByteReader(const void* data, std::size_t size) : m_data(static_cast<const std::uint8_t*>(data)), m_size(size) {}

  std::size_t position() const { return m_position; }
  std::size_t remaining() const { return m_size - m_position; }

  // Moves the cursor to an absolute offset; false (cursor unchanged) past the end.
  bool seek(std::uint64_t offset) {
    if (offset > m_size)
      return false;
    m_position = static_cast<std::size_t>(offset);
    return true;
  }
  bool skip(std::size_t count) { return seek(std::uint64_t{m_position} + count); }

  bool readUInt8(std::uint8_t& out) { return readRaw(out); }
  bool readInt32(std::int32_t& out) {
    std::uint32_t bits;
    if (!readRaw(bits))
      return false;
    out = static_cast<std::int32_t>(bits);
    return true;
  }
  bool readFloat(float& out) {
    std::uint32_t bits;
    if (!readRaw(bits))
      return false;
    out = std::bit_cast<float>(bits);
    return true;
  }
  bool readDouble(double& out) {
    std::uint64_t bits;
    if (!readRaw(bits))
      return false;
    out = std::bit_cast<double>(bits);
    return true;
  }

private:
  template <typename Unsigned> bool readRaw(Unsigned& out) {
    if (remaining() < sizeof(Unsigned))
      return false;
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
      value |= static_cast<Unsigned>(static_cast<Unsigned>(m_data[m_position + i]) << (8 * i));
    out = value;
    m_position += sizeof(Unsigned);
    return true;
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

// Writes fields into a buffer the caller sized; writing past the capacity it was given is
// a hard assertion, never a silent overrun.
class aByteWriter {
public:
  aByteWriter(void* data, std::size_t capacity) : m_data(static_cast<std::uint8_t*>(data)), m_capacity(capacity) {}

  std::size_t position() const { return m_position; }

  void writeUInt8(std::uint8_t value) { writeRaw(value); }
  void writeInt32(std::int32_t value) { writeRaw(static_cast<std::uint32_t>(value)); }
  void writeFloat(float value) { writeRaw(std::bit_cast<std::uint32_t>(value)); }
  void writeDouble(double value) { writeRaw(std::bit_cast<std::uint64_t>(value)); }
  void writeBytes(const void* bytes, std::size_t count) {
    A_HARD_ASSERT(m_capacity - m_position >= count);
    std::memcpy(m_data + m_position, bytes, count);
    m_position += count;
  }

private:
  template <typename Unsigned> void writeRaw(Unsigned value) {
    A_HARD_ASSERT(m_capacity - m_position >= sizeof(Unsigned));
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
      m_data[m_position + i] = static_cast<std::uint8_t>(value >> (8 * i));
    m_position += sizeof(Unsigned);
  }

  std::uint8_t* m_data;
  std::size_t m_capacity;
  std::size_t m_position = 0;
};
