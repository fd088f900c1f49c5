/*
 * Turns values into the bytes of a save record and back, low byte first on any machine, with
 * strings ended by a zero. Failure sticks on both sides: after a write past the limit or a read
 * past the end, further writes add nothing and further reads give zeros or empty strings, so a
 * caller can go through a whole record and check once. The entity helpers build on this and store
 * lists and maps as a count followed by strings.
 */
#include "game/SaveLoadEntity.h"

#include "util/a_string.h"

#include <cstring>
#include <limits>

void SaveWriter::writeUInt32(std::uint32_t value) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  writeBytes(bytes, sizeof bytes);
}

void SaveWriter::writeInt16(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
  writeBytes(bytes, sizeof bytes);
}

// The bit pattern is copied unchanged, so the value comes back exactly.
void SaveWriter::writeFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  writeUInt32(bits);
}

// Stops at the first NUL, as readString does. Bytes written after an embedded NUL would be taken
// for the next field and shift the rest of the record.
void SaveWriter::writeString(const std::string& text) {
  writeBytes(text.c_str(), std::strlen(text.c_str()) + 1);
}

void SaveWriter::writeWString(const std::u16string& text) {
  for (const char16_t unit : text) {
    if (unit == 0)
      break;
    writeInt16(static_cast<std::int16_t>(unit));
  }
  writeInt16(0);
}

void SaveWriter::writeBytes(const void* data, std::size_t size) {
  // Testing size against the limit first keeps the subtraction from wrapping. With a limit of 100
  // and 90 bytes held, 10 more fit; 11 fail and none of them is written.
  if (m_failed || size > m_limit || m_buffer.size() > m_limit - size) {
    m_failed = true;
    return;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

std::uint8_t* SaveWriter::extend(std::size_t size) {
  if (m_failed || size > m_limit || m_buffer.size() > m_limit - size) {
    m_failed = true;
    return nullptr;
  }
  m_buffer.resize(m_buffer.size() + size);
  // Points into the buffer, so it is good only until the next write or extend, which may move the
  // storage.
  return m_buffer.data() + m_buffer.size() - size;
}

// Only shortens, and does not clear an earlier failure.
void SaveWriter::truncate(std::size_t position) {
  if (position < m_buffer.size())
    m_buffer.resize(position);
}

bool SaveReader::skip(std::size_t size) {
  if (m_failed || remaining() < size) {
    m_failed = true;
    return false;
  }
  m_pos += size;
  return true;
}

bool SaveReader::take(void* into, std::size_t size) {
  if (m_failed || remaining() < size) {
    m_failed = true;
    // The callers pass uninitialised buffers and use them without looking at the result, so a
    // failed read has to leave zeros.
    std::memset(into, 0, size);
    return false;
  }
  std::memcpy(into, m_pos, size);
  m_pos += size;
  return true;
}

std::uint32_t SaveReader::readUInt32() {
  std::uint8_t b[4];
  take(b, sizeof b);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::int16_t SaveReader::readInt16() {
  std::uint8_t b[2];
  take(b, sizeof b);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}

float SaveReader::readFloat() {
  std::uint32_t bits = readUInt32();
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float SaveReader::readFloatIn(float minimum, float maximum) {
  const float value = readFloat();
  if (!(value >= minimum && value <= maximum)) // also for "nan"
    fail();
  // A value out of range is still returned; only the failed state tells the caller.
  return value;
}

float SaveReader::readFiniteFloat() {
  // Infinities lie outside these bounds and are refused along with "nan".
  return readFloatIn(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

std::uint8_t SaveReader::readByte() {
  std::uint8_t value;
  take(&value, 1);
  return value;
}

std::string SaveReader::readString() {
  // An empty payload may have no buffer at all: memchr must not see its null pointer.
  const void* nul = m_failed || remaining() == 0 ? nullptr : std::memchr(m_pos, 0, remaining());
  if (!nul) {
    m_failed = true;
    return std::string();
  }
  const auto* stop = static_cast<const std::uint8_t*>(nul);
  std::string text(reinterpret_cast<const char*>(m_pos), static_cast<std::size_t>(stop - m_pos));
  m_pos = stop + 1;
  return text;
}

std::u16string SaveReader::readWString() {
  std::u16string text;
  while (!m_failed && remaining() >= 2) {
    const auto unit = static_cast<char16_t>(static_cast<std::uint16_t>(readInt16()));
    if (unit == 0)
      return text;
    text += unit;
  }
  // Reached when the data ends without a zero unit, also with one odd byte left; the text gathered
  // so far is dropped.
  m_failed = true;
  return {};
}

std::int32_t SaveReader::readCount(std::size_t minItemBytes) {
  std::int32_t count = readInt32();
  // Dividing the bytes left avoids a product that could overflow: 45 bytes left at 20 an item
  // allow 2 items, and 3 fail. A minimum of 0 counts as 1.
  if (count < 0 || static_cast<std::size_t>(count) > remaining() / (minItemBytes ? minItemBytes : 1)) {
    m_failed = true;
    return 0;
  }
  return count;
}

void SaveLoadEntity::WriteStringList(SaveWriter& out, const std::vector<std::string>& list) {
  out.writeInt32(static_cast<std::int32_t>(list.size()));
  for (const std::string& text : list)
    out.writeString(text);
}

void SaveLoadEntity::ReadStringList(SaveReader& in, std::vector<std::string>& list) {
  list.clear();
  // An empty string still takes its NUL, hence at least 1 byte an item.
  const std::int32_t count = in.readCount(1);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i)
    list.push_back(in.readString());
  if (in.failed())
    list.clear();
}

void SaveLoadEntity::WriteStringMap(SaveWriter& out, const std::map<std::string, std::string>& map) {
  out.writeInt32(static_cast<std::int32_t>(map.size()));
  for (const auto& [key, value] : map) {
    out.writeString(key);
    out.writeString(value);
  }
}

void SaveLoadEntity::ReadStringMap(SaveReader& in, std::map<std::string, std::string>& map) {
  map.clear();
  // Each pair takes at least the two NULs of its strings.
  const std::int32_t count = in.readCount(2);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    // The key is read in a statement of its own: in a single assignment the right side is
    // evaluated first, and key and value would change places.
    std::string key = in.readString();
    map[key] = in.readString();
  }
  if (in.failed())
    map.clear();
}

const char* SaveLoadEntity::NameFault(const std::string& name) {
  if (name.empty())
    return "is empty";
  // A NUL matters because writeString would cut the name there; a null result means the name can
  // be used.
  return name.find('\0') != std::string::npos ? "holds a NUL byte" : nullptr;
}

std::string SaveLoadEntity::LogName(const std::string& name) { return a_showNuls(name); }
