/*
 * Packs lists, item references and byte blocks into a save record, and reads the lists and blocks
 * back. The list functions share saveSequence and loadSequence and differ in the element callback,
 * so both halves of a pair must keep the same element layout and order. Byte blocks are packed by
 * aRleCodec inside the writer's own buffer. A read error stays set in the SaveReader, so callers
 * can read several things in a row and test failed() once.
 */
#include "game/SpyGame/Rooms/KitSave.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "util/aRleCodec.h"

#include <cstring>

namespace {

constexpr std::size_t kInt32Bytes = 4;
constexpr std::size_t kInt16Bytes = 2;
// The least a (name, count) pair takes: an empty name's NUL and the count.
constexpr std::size_t kNameCountMinBytes = 1 + kInt16Bytes;

template <typename Container, typename WriteElement>
void saveSequence(SaveWriter& out, const Container& elements, WriteElement writeElement) {
  // The count goes first because loadSequence needs it to know where the elements end; {7, 9} as
  // an int vector becomes 2, 7, 9.
  out.writeInt32(static_cast<std::int32_t>(elements.size()));
  for (const auto& element : elements)
    writeElement(out, element);
}

// Reads the count, then the elements into the emptied container; a failure leaves it empty.
template <typename Container, typename ReadElement>
void loadSequence(SaveReader& in, Container& elements, std::size_t minElementBytes, ReadElement readElement) {
  elements.clear();
  // The element minimum bounds the count by the bytes left: with 10 bytes remaining, a list of
  // pairs of at least 3 bytes can hold no more than 3.
  const std::int32_t count = in.readCount(minElementBytes);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i)
    elements.push_back(readElement(in));
  // A failure halfway would otherwise leave the elements read so far looking like a complete,
  // shorter list.
  if (in.failed())
    elements.clear();
}

void writeInt32(SaveWriter& out, std::int32_t value) { out.writeInt32(value); }
void writeInt16(SaveWriter& out, std::int16_t value) { out.writeInt16(value); }
std::int32_t readInt32(SaveReader& in) { return in.readInt32(); }
std::int16_t readInt16(SaveReader& in) { return in.readInt16(); }

} // namespace

void SaveIntVector(SaveWriter& out, const std::vector<std::int32_t>& values) { saveSequence(out, values, writeInt32); }

void LoadIntVector(SaveReader& in, std::vector<std::int32_t>& values) {
  loadSequence(in, values, kInt32Bytes, readInt32);
}

void SaveShortVector(SaveWriter& out, const std::vector<std::int16_t>& values) {
  saveSequence(out, values, writeInt16);
}

void LoadShortVector(SaveReader& in, std::vector<std::int16_t>& values) {
  loadSequence(in, values, kInt16Bytes, readInt16);
}

void SaveIntList(SaveWriter& out, const IntList& values) { saveSequence(out, values, writeInt32); }

void LoadIntList(SaveReader& in, IntList& values) { loadSequence(in, values, kInt32Bytes, readInt32); }

void SaveIntListVector(SaveWriter& out, const std::vector<IntList>& lists) { saveSequence(out, lists, SaveIntList); }

void LoadIntListVector(SaveReader& in, std::vector<IntList>& lists) {
  // An inner list takes at least its own int32 count, even when empty, which is why the minimum is
  // 4 bytes here too.
  loadSequence(in, lists, kInt32Bytes, [](SaveReader& reader) {
    IntList values;
    LoadIntList(reader, values);
    return values;
  });
}

void SaveNameCountList(SaveWriter& out, const NameCountList& entries) {
  saveSequence(out, entries, [](SaveWriter& writer, const NameCountList::value_type& entry) {
    writer.writeString(entry.first);
    writer.writeInt16(entry.second);
  });
}

void LoadNameCountList(SaveReader& in, NameCountList& entries) {
  loadSequence(in, entries, kNameCountMinBytes, [](SaveReader& reader) {
    std::string name = reader.readString();
    const std::int16_t count = reader.readInt16();
    return NameCountList::value_type{std::move(name), count};
  });
}

void WriteItemPath(const ItemPath& path, SaveWriter& out) {
  out.writeString(path.item);
  out.writeString(path.room);
}

void WriteItemRef(SaveWriter& out, const CSpyItem* item) { WriteItemPath(item ? item->GetItemPath() : ItemPath(), out); }

void SaveRleBlock(SaveWriter& out, const std::uint8_t* bytes, std::size_t count) {
  // Kept as an offset, not a pointer, since truncate() takes a length counted from the start of
  // the record.
  const std::size_t start = out.position();
  std::uint8_t* room = out.extend(aRleCodec::maxEncodedSize(count));
  if (room == nullptr)
    return;
  // An empty block may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0)
    std::memcpy(room, bytes, count);
  const std::uint8_t* blockEnd = aRleCodec::encode(room, room + count);
  out.truncate(start + static_cast<std::size_t>(blockEnd - room));
}

bool LoadRleBlock(SaveReader& in, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (in.failed())
    return false;
  // The decoder moves cursor past the block it has read; the reader itself stays put until skip()
  // advances it by that distance, so whatever follows the block is read from the right place.
  const std::uint8_t* cursor = in.position();
  auto decoded = aRleCodec::decode(cursor, in.position() + in.remaining());
  if (!decoded) {
    in.fail();
    return false;
  }
  in.skip(static_cast<std::size_t>(cursor - in.position()));
  bytes = std::move(*decoded);
  return true;
}
