/*
 * Writes lists and a packed mask into a byte vector through SaveWriter, then reads them back from
 * a pointer range with SaveReader. Neither side names its fields, so loads must follow the order
 * of the saves. The first test pins the exact bytes, the second gives the loaders counts that
 * their records cannot back, and the last two do the same for the run-length block. Errors are
 * sticky state on the writer or reader, which is why the tests ask failed() after the calls.
 */
#include "game/SpyGame/Rooms/KitSave.h"

#include "game/SaveLoadEntity.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the value in the machine's own byte order, so on a little-endian machine -1 gives four
// 0xFF bytes and 1 would give 1, 0, 0, 0.
Bytes int32Bytes(std::int32_t value) {
  Bytes bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

TEST(KitSaveTest, WritesEachListAsItsCountAndElementsAndReadsItBack) {
  const std::vector<std::int32_t> ints = {1, -2, 70000};
  const std::vector<std::int16_t> shorts = {-1, 300};
  const IntList intList = {5, 6};
  const std::vector<IntList> lists = {{}, {1, 2, 3}};
  const NameCountList names = {{"key", 2}, {"", -3}};
  Bytes bytes;
  SaveWriter out(bytes, 4096);
  SaveIntVector(out, ints);
  SaveShortVector(out, shorts);
  SaveIntList(out, intList);
  SaveIntListVector(out, lists);
  SaveNameCountList(out, names);
  // Numbers are little-endian: 70000 is 0x11170, hence 0x70, 0x11, 1, 0. A name ends with a NUL
  // and its number takes two bytes, so the empty name with -3 is just 0, 0xFD, 0xFF.
  const Bytes expected = {3, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 1, 0, // ints
                          2, 0, 0, 0, 0xFF, 0xFF, 0x2C, 0x01,                                // shorts
                          2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0,                                 // int list
                          2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, // lists
                          2, 0, 0, 0, 'k', 'e', 'y', 0, 2, 0, 0, 0xFD, 0xFF};              // names
  EXPECT_EQ(bytes, expected);

  // The targets start with other contents, so a loader that appended instead of replacing would
  // fail the comparisons.
  std::vector<std::int32_t> ints2 = {9, 9, 9, 9};
  std::vector<std::int16_t> shorts2;
  IntList intList2 = {8};
  std::vector<IntList> lists2(5);
  NameCountList names2 = {{"old", 1}};
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  LoadIntVector(in, ints2);
  LoadShortVector(in, shorts2);
  LoadIntList(in, intList2);
  LoadIntListVector(in, lists2);
  LoadNameCountList(in, names2);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(ints2, ints);
  EXPECT_EQ(shorts2, shorts);
  EXPECT_EQ(intList2, intList);
  EXPECT_EQ(lists2, lists);
  EXPECT_EQ(names2, names);
}

TEST(KitSaveTest, ACountTheRecordCannotHoldEmptiesTheListAndFailsTheReader) {
  // Read as lists, the third record promises three: the first takes count 1 and element 2, and
  // nothing is left for the second's count.
  const Bytes cases[] = {
      int32Bytes(-1),
      int32Bytes(0x7FFFFFFF),
      {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, // one element short
      {1, 0, 0, 0},
  };
  for (const Bytes& record : cases) {
    std::vector<std::int32_t> ints = {1};
    SaveReader in(record.data(), record.data() + record.size());
    LoadIntVector(in, ints);
    EXPECT_TRUE(in.failed());
    EXPECT_TRUE(ints.empty());

    std::vector<IntList> lists(2);
    SaveReader again(record.data(), record.data() + record.size());
    LoadIntListVector(again, lists);
    EXPECT_TRUE(again.failed());
    EXPECT_TRUE(lists.empty());
  }
  // A name without its NUL.
  const Bytes unterminated = {1, 0, 0, 0, 'a', 'b', 'c'};
  NameCountList names = {{"x", 1}};
  SaveReader in(unterminated.data(), unterminated.data() + unterminated.size());
  LoadNameCountList(in, names);
  EXPECT_TRUE(in.failed());
  EXPECT_TRUE(names.empty());
}

TEST(KitSaveTest, PacksAMaskInPlaceAtTheEndOfTheRecordAndReadsItBack) {
  // The 33800 bytes are mostly zero, with steps of 1 to 300 between the written ones; the fixed
  // seed repeats the same mask on each run.
  Bytes mask(845 * 40, 0);
  std::mt19937 random(3);
  for (std::size_t i = 0; i < mask.size(); i += 1 + random() % 300)
    mask[i] = static_cast<std::uint8_t>(random());
  Bytes bytes;
  SaveWriter out(bytes, 1 << 20);
  // The numbers on both sides of the block show that loading it consumes exactly its own bytes.
  out.writeInt32(77);
  SaveRleBlock(out, mask.data(), mask.size());
  out.writeInt32(-5);
  ASSERT_FALSE(out.failed());
  EXPECT_LT(bytes.size(), mask.size() / 4);

  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(in.readInt32(), 77);
  Bytes loaded = {1};
  EXPECT_TRUE(LoadRleBlock(in, loaded));
  EXPECT_EQ(loaded, mask);
  EXPECT_EQ(in.readInt32(), -5);
  EXPECT_FALSE(in.failed());
}

TEST(KitSaveTest, AMaskPastTheSaveLimitOrADamagedBlockFails) {
  const Bytes mask(1000, 0x33);
  Bytes bytes;
  SaveWriter small(bytes, 100);
  SaveRleBlock(small, mask.data(), mask.size());
  EXPECT_TRUE(small.failed());

  Bytes good;
  SaveWriter out(good, 4096);
  SaveRleBlock(out, mask.data(), mask.size());
  // One byte short is enough: the load must also empty the target, not leave a half-decoded mask.
  Bytes cut(good.begin(), good.end() - 1);
  test::LogCapture log;
  Bytes loaded = {1, 2};
  SaveReader in(cut.data(), cut.data() + cut.size());
  EXPECT_FALSE(LoadRleBlock(in, loaded));
  EXPECT_TRUE(in.failed());
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(log.contains("aRleCodec::decode(). Bad block"));
}

} // namespace
