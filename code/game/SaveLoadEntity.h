#pragma once
// The base of every object whose state survives from one run to the next, and the
// payload writer and reader its record is made with.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SaveLoadSystem;

// Appends little-endian fields to a save under construction. The buffer grows as needed up
// to a byte limit; a write that would pass it is dropped and marks the writer failed, which
// fails the whole save.
class SaveWriter {
public:
  SaveWriter(std::vector<std::uint8_t>& buffer, std::size_t limitBytes) : m_buffer(buffer), m_limit(limitBytes) {}

  void writeInt32(std::int32_t value) { writeUInt32(static_cast<std::uint32_t>(value)); }
  void writeUInt32(std::uint32_t value);
  void writeInt16(std::int16_t value);
  void writeFloat(float value);
  void writeByte(std::uint8_t value) { writeBytes(&value, 1); }
  void writeBool(bool value) { writeByte(value ? 1 : 0); }
  // The text's bytes up to its first NUL, then one NUL.
  void writeString(const std::string& text);
  // A UTF-16 text as its 16-bit units up to its first zero unit, then one zero unit.
  void writeWString(const std::u16string& text);
  void writeBytes(const void* data, std::size_t size);
  // Appends size bytes for the caller to fill in place and returns them; null (and the
  // writer failed) past the limit. The pointer is good until the next write.
  std::uint8_t* extend(std::size_t size);
  // Drops the bytes written from the position on; a position past the end changes nothing.
  void truncate(std::size_t position);

  // Bytes written to the buffer so far (whole save, not only this payload).
  std::size_t position() const { return m_buffer.size(); }
  bool failed() const { return m_failed; }

private:
  std::vector<std::uint8_t>& m_buffer;
  std::size_t m_limit;
  bool m_failed = false;
};

// Reads little-endian fields from one record's payload and never past its end. A read that
// does not fit gives 0 (or an empty text) and marks the reader failed.
class SaveReader {
public:
  SaveReader(const std::uint8_t* begin, const std::uint8_t* end) : m_pos(begin), m_end(end) {}

  std::int32_t readInt32() { return static_cast<std::int32_t>(readUInt32()); }
  std::uint32_t readUInt32();
  std::int16_t readInt16();
  float readFloat();
  // A float that must lie in [minimum, maximum]: one outside, or no number, fails the reader.
  float readFloatIn(float minimum, float maximum);
  // A float that must be a finite number; any other fails the reader.
  float readFiniteFloat();
  std::uint8_t readByte();
  bool readBool() { return readByte() != 0; }
  // The bytes up to the next NUL; a text without its NUL fails.
  std::string readString();
  // The 16-bit units up to the next zero unit; a text without its zero unit fails and gives "".
  std::u16string readWString();
  // A count of items that each take at least minItemBytes: fails (and gives 0) when it is
  // negative or when the rest of the payload cannot hold that many.
  std::int32_t readCount(std::size_t minItemBytes);
  // Steps over bytes read by other means; fails when fewer remain.
  bool skip(std::size_t size);

  const std::uint8_t* position() const { return m_pos; }
  std::size_t remaining() const { return static_cast<std::size_t>(m_end - m_pos); }
  bool failed() const { return m_failed; }
  // Marks the payload as unusable (a value the entity cannot accept).
  void fail() { m_failed = true; }

private:
  bool take(void* into, std::size_t size);

  const std::uint8_t* m_pos;
  const std::uint8_t* m_end;
  bool m_failed = false;
};

class SaveLoadEntity {
public:
  explicit SaveLoadEntity(std::string key = std::string()) : m_key(std::move(key)) {}
  virtual ~SaveLoadEntity() = default;

  // Reads this entity's payload; the reader ends at the payload's end.
  virtual void LoadSelf(SaveLoadSystem& system, SaveReader& payload) = 0;
  // Appends this entity's payload.
  virtual void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) = 0;
  // Saves the entities this one owns through system.SaveEntity; their records precede this one's.
  virtual void SaveChildren(SaveLoadSystem& system) {}
  // Loads the entities this one owns through system.LoadEntity.
  virtual void LoadChildren(SaveLoadSystem& system) {}

  // The record's name in the file, compared byte for byte.
  const std::string& GetKey() const { return m_key; }

  // int32 count, then each string with its NUL, in list order.
  static void WriteStringList(SaveWriter& out, const std::vector<std::string>& list);
  // Clears the list first; a damaged list leaves it empty and fails the reader.
  static void ReadStringList(SaveReader& in, std::vector<std::string>& list);
  // int32 count, then key and value of each entry in the map's order.
  static void WriteStringMap(SaveWriter& out, const std::map<std::string, std::string>& map);
  // Clears the map first and assigns each entry; a damaged map leaves it empty and fails the reader.
  static void ReadStringMap(SaveReader& in, std::map<std::string, std::string>& map);

  // Why a record cannot hold a name so that its reader finds the same thing again: "holds a
  // NUL byte" (a record keeps a text only up to its first NUL) or "is empty" (a saved empty
  // name stands for none); null for a name a record holds whole. The loaders of names that
  // records save refuse such a name where they read it.
  static const char* NameFault(const std::string& name);
  // The name as a log line shows it: each NUL byte as "\0" (the line would end at it).
  static std::string LogName(const std::string& name);

protected:
  void SetKey(std::string key) { m_key = std::move(key); }

private:
  std::string m_key;
};
