#pragma once
// The puzzle kit's save-buffer helpers: lists and vectors of numbers and of (name, count)
// pairs inside a save record, each an int32 count followed by the elements, and large byte
// stretches packed in place with the run-length codec. A damaged or cut list leaves the
// container empty and fails the reader; a count is never trusted beyond what the rest of
// the record can hold.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

class CSpyItem;
class SaveReader;
class SaveWriter;
struct ItemPath;

using IntList = std::list<std::int32_t>;
using NameCountList = std::list<std::pair<std::string, std::int16_t>>;

void SaveIntVector(SaveWriter& out, const std::vector<std::int32_t>& values);
// The vector is resized to the count and overwritten.
void LoadIntVector(SaveReader& in, std::vector<std::int32_t>& values);
void SaveShortVector(SaveWriter& out, const std::vector<std::int16_t>& values);
void LoadShortVector(SaveReader& in, std::vector<std::int16_t>& values);
void SaveIntList(SaveWriter& out, const IntList& values);
// The list is emptied, then the values appended.
void LoadIntList(SaveReader& in, IntList& values);
// int32 count, then each list as SaveIntList writes it.
void SaveIntListVector(SaveWriter& out, const std::vector<IntList>& lists);
void LoadIntListVector(SaveReader& in, std::vector<IntList>& lists);
// int32 count, then each name with its NUL and its int16.
void SaveNameCountList(SaveWriter& out, const NameCountList& entries);
void LoadNameCountList(SaveReader& in, NameCountList& entries);


// The item reference of a path: the item name and NUL, then the room name and NUL.
void WriteItemPath(const ItemPath& path, SaveWriter& out);
// The item reference of an item (CItemRefLoader reads it back); two NULs for none.
void WriteItemRef(SaveWriter& out, const CSpyItem* item);

// Writes the bytes as one run-length block, packed in place at the end of the record: the
// raw bytes are written with room for the largest block, packed, and the record cut back to
// the block's end.
void SaveRleBlock(SaveWriter& out, const std::uint8_t* bytes, std::size_t count);
// Reads one such block into bytes (exactly its decoded size). A damaged block is logged by
// the codec, empties bytes and fails the reader: false.
bool LoadRleBlock(SaveReader& in, std::vector<std::uint8_t>& bytes);
