#pragma once
// Builds little-endian trajectory blocks and curve state records byte by byte, so tests
// can write the exact layouts, malformed ones included.
#include <bit>
#include <cstdint>
#include <vector>

namespace test {

class Bytes {
public:
  Bytes& i32(std::int32_t value) { return put(static_cast<std::uint32_t>(value), 4); }
  Bytes& f32(float value) { return put(std::bit_cast<std::uint32_t>(value), 4); }
  Bytes& f64(double value) { return put(std::bit_cast<std::uint64_t>(value), 8); }
  Bytes& u8(std::uint8_t value) { return put(value, 1); }
  Bytes& append(const std::vector<std::uint8_t>& more) {
    m_bytes.insert(m_bytes.end(), more.begin(), more.end());
    return *this;
  }
  // A node record: x, y, kind, fixed and three reserved bytes.
  Bytes& node(float x, float y, std::int32_t kind = 0, std::uint8_t fixed = 0, std::uint8_t reserved = 0) {
    return f32(x).f32(y).i32(kind).u8(fixed).u8(reserved).u8(reserved).u8(reserved);
  }
  // The standard header: count 2, settings 8, node bytes, type, closed.
  Bytes& header(std::int32_t nodeBytes, std::int32_t type, std::int32_t closed = 0) {
    return i32(2).i32(8).i32(nodeBytes).i32(type).i32(closed);
  }

  const std::vector<std::uint8_t>& vec() const { return m_bytes; }
  const std::uint8_t* data() const { return m_bytes.data(); }
  std::size_t size() const { return m_bytes.size(); }

private:
  Bytes& put(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
      m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  std::vector<std::uint8_t> m_bytes;
};

} // namespace test
