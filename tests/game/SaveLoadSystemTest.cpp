#include "game/SaveLoadSystem.h"

#include "support/FaultyFileWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An entity with one field of every payload kind and any number of owned children.
struct Node : SaveLoadEntity {
  explicit Node(std::string key) : SaveLoadEntity(std::move(key)) {}

  std::int32_t number = 0;
  float ratio = 0.0f;
  std::int16_t pair = 0;
  bool flag = false;
  std::string text;
  std::vector<std::string> list;
  std::map<std::string, std::string> map;
  std::vector<Node*> children;
  int loadChildrenCalls = 0;

  void SaveSelf(SaveLoadSystem&, SaveWriter& out) override {
    out.writeInt32(number);
    out.writeFloat(ratio);
    out.writeInt16(pair);
    out.writeBool(flag);
    out.writeString(text);
    WriteStringList(out, list);
    WriteStringMap(out, map);
  }
  void LoadSelf(SaveLoadSystem&, SaveReader& in) override {
    number = in.readInt32();
    ratio = in.readFloat();
    pair = in.readInt16();
    flag = in.readBool();
    text = in.readString();
    ReadStringList(in, list);
    ReadStringMap(in, map);
  }
  void SaveChildren(SaveLoadSystem& system) override {
    for (Node* child : children)
      system.SaveEntity(*child);
  }
  void LoadChildren(SaveLoadSystem& system) override {
    ++loadChildrenCalls;
    for (Node* child : children)
      system.LoadEntity(*child);
  }
};

// An entity whose payload is a number of raw bytes.
struct Blob : SaveLoadEntity {
  explicit Blob(std::size_t size) : SaveLoadEntity("<blob>"), bytes(size) {}
  Bytes bytes;
  void SaveSelf(SaveLoadSystem&, SaveWriter& out) override { out.writeBytes(bytes.data(), bytes.size()); }
  void LoadSelf(SaveLoadSystem&, SaveReader& in) override {
    bytes.assign(in.position(), in.position() + in.remaining());
  }
};

std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes unscrambled(const std::string& path) {
  std::string raw = test::readFile(path);
  Bytes bytes(raw.begin(), raw.end());
  SaveLoadSystem::Scramble(bytes.data(), bytes.size());
  return bytes;
}

void appendUInt32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A file as the system writes it: header, body, checksum, scrambled.
std::string frame(std::int32_t version, std::uint32_t count, const Bytes& body) {
  Bytes file;
  appendUInt32(file, static_cast<std::uint32_t>(version));
  appendUInt32(file, count);
  file.insert(file.end(), body.begin(), body.end());
  appendUInt32(file, SaveLoadSystem::Checksum(file.data(), file.size()));
  SaveLoadSystem::Scramble(file.data(), file.size());
  return asText(file);
}

Bytes record(const std::string& key, const Bytes& payload) {
  Bytes out(key.begin(), key.end());
  out.push_back(0);
  appendUInt32(out, static_cast<std::uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

bool save(const std::string& path, std::int32_t version, SaveLoadEntity& root) {
  SaveLoadSystem system;
  system.BeginSave(path, version);
  system.SaveEntity(root);
  return system.Close();
}

TEST(SaveLoadSystem, AnEmptySaveIsTheTwelveGoldenBytes) {
  test::TempDir dir;
  const std::pair<std::int32_t, Bytes> cases[] = {
      {241, {0x56, 0xA6, 0xA5, 0xA4, 0xA3, 0xA2, 0xA1, 0xA0, 0x5E, 0xAE, 0xAD, 0xAC}},
      {2, {0xA5, 0xA6, 0xA5, 0xA4, 0xA3, 0xA2, 0xA1, 0xA0, 0xAD, 0xAE, 0xAD, 0xAC}},
  };
  for (const auto& [version, golden] : cases) {
    SaveLoadSystem system;
    const std::string path = dir.str() + "empty" + std::to_string(version) + ".save";
    system.BeginSave(path, version);
    ASSERT_TRUE(system.Close());
    EXPECT_EQ(test::readFile(path), asText(golden)) << "version " << version;
    EXPECT_TRUE(system.BeginLoad(path, version));
  }
}

TEST(SaveLoadSystem, ChecksumAndScrambling) {
  const Bytes abc = {'a', 'b', 'c'};
  EXPECT_EQ(SaveLoadSystem::Checksum(abc.data(), abc.size()), 196u);
  EXPECT_EQ(SaveLoadSystem::Checksum(nullptr, 0), 0u);
  // The word-wise sum agrees with the byte-by-byte rule at every length and alignment.
  Bytes noise(300);
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<std::uint8_t>(i * 167 + (i >> 3) * 29);
  for (std::size_t start = 0; start < 9; ++start)
    for (std::size_t length = 0; start + length <= noise.size(); length += 7) {
      std::uint8_t x = 0;
      std::uint32_t sum = 0;
      for (std::size_t i = start + length; i-- > start;) {
        x ^= noise[i];
        sum += x;
      }
      ASSERT_EQ(SaveLoadSystem::Checksum(noise.data() + start, length), sum) << start << "+" << length;
    }

  Bytes bytes(600, 0);
  SaveLoadSystem::Scramble(bytes.data(), bytes.size());
  const std::uint8_t k = SaveLoadSystem::kScrambleKey;
  EXPECT_EQ(bytes[0], k);
  EXPECT_EQ(bytes[254], 254 ^ k);
  EXPECT_EQ(bytes[255], k); // the position wraps at 255, not 256
  EXPECT_EQ(bytes[256], 1 ^ k);
  EXPECT_EQ(bytes[510], k);
  SaveLoadSystem::Scramble(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, Bytes(600, 0));
}

// The one-pass form gives what Checksum and Scramble give, in every block width, at lengths
// around the widths and around the mask's 255-byte period (where the vector blocks' mask
// table wraps), saving and loading, from any start.
TEST(SaveLoadSystem, ScrambleWithChecksumMatchesTheTwoPassesInEveryBlockWidth) {
  Bytes noise(9000);
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<std::uint8_t>(i * 167 + (i >> 3) * 29);
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= 70; ++length)
    lengths.push_back(length);
  for (std::size_t length : {4079u, 4080u, 4081u, 4095u, 4096u, 4112u, 8160u, 8191u, 8999u})
    lengths.push_back(length);
  using Blocks = SaveLoadSystem::Blocks;
  for (Blocks blocks : {Blocks::Bytes, Blocks::Sse2, Blocks::Avx2, Blocks::Avx512})
    for (std::size_t start : {0u, 1u, 17u})
      for (std::size_t length : lengths) {
        if (start + length > noise.size())
          continue;
        SCOPED_TRACE(::testing::Message() << "blocks " << static_cast<int>(blocks) << ", " << start << "+" << length);
        const Bytes plain(noise.begin() + start, noise.begin() + start + length);
        Bytes scrambled = plain;
        SaveLoadSystem::Scramble(scrambled.data(), scrambled.size());
        const std::uint32_t sum = SaveLoadSystem::Checksum(plain.data(), plain.size());

        Bytes bytes = plain;
        ASSERT_EQ(SaveLoadSystem::ScrambleWithChecksum(bytes.data(), bytes.size(), true, blocks), sum);
        ASSERT_EQ(bytes, scrambled);
        ASSERT_EQ(SaveLoadSystem::ScrambleWithChecksum(bytes.data(), bytes.size(), false, blocks), sum);
        ASSERT_EQ(bytes, plain);
      }
}

// Taken in pieces of any size, each going on where the last stopped, the pass leaves the
// bytes and the checksum the one pass gives, in every block width and either direction.
TEST(SaveLoadSystem, AScrambleRunInPiecesMatchesTheOnePass) {
  Bytes noise(9000);
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<std::uint8_t>(i * 193 + (i >> 4) * 37);
  const std::vector<std::size_t> steps = {1, 7, 33, 100, 4101, 16, 64, 3};
  using Blocks = SaveLoadSystem::Blocks;
  for (Blocks blocks : {Blocks::Bytes, Blocks::Sse2, Blocks::Avx2, Blocks::Avx512})
    for (bool plainIn : {true, false})
      for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 4081u, 9000u}) {
        SCOPED_TRACE(::testing::Message()
                     << "blocks " << static_cast<int>(blocks) << ", plain in " << plainIn << ", length " << length);
        Bytes whole(noise.begin(), noise.begin() + length);
        const std::uint32_t sum = SaveLoadSystem::ScrambleWithChecksum(whole.data(), whole.size(), plainIn, blocks);

        Bytes pieces(noise.begin(), noise.begin() + length);
        SaveLoadSystem::ScrambleRun run(pieces.data(), pieces.size(), plainIn, blocks);
        for (std::size_t k = 0; run.Position() > 0; ++k) {
          const std::size_t step = steps[k % steps.size()];
          run.DownTo(run.Position() > step ? run.Position() - step : 0);
          run.DownTo(run.Position() + 1); // above where it stands: nothing
        }
        EXPECT_EQ(run.Checksum(), sum);
        EXPECT_EQ(pieces, whole);
      }
}

// Files of every length modulo the word sizes the checksum and the scrambling work in (and
// ones longer than the scrambling period many times over, one of them written in several
// pieces) hold exactly the bytes the byte-by-byte rules give, and read back.
TEST(SaveLoadSystem, SavesOfAnyLengthFollowTheByteRules) {
  test::TempDir dir;
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= 33; ++length)
    lengths.push_back(length);
  lengths.push_back(70'001);
  // A body of exactly one piece (15 bytes of header and key, 4 of length), and one of three.
  lengths.push_back(platform::kReplacementPieceBytes - 19);
  lengths.push_back(2 * platform::kReplacementPieceBytes + 13);
  for (std::size_t length : lengths) {
    SCOPED_TRACE(length);
    Blob blob(length);
    for (std::size_t i = 0; i < length; ++i)
      blob.bytes[i] = static_cast<std::uint8_t>(i * 151 + (i >> 5));
    const std::string path = dir.str() + "b" + std::to_string(length) + ".save";
    ASSERT_TRUE(save(path, 241, blob));

    Bytes expected = {241, 0, 0, 0, 1, 0, 0, 0, '<', 'b', 'l', 'o', 'b', '>', 0};
    appendUInt32(expected, static_cast<std::uint32_t>(length));
    expected.insert(expected.end(), blob.bytes.begin(), blob.bytes.end());
    std::uint8_t x = 0;
    std::uint32_t sum = 0;
    for (std::size_t i = expected.size(); i-- > 0;) {
      x ^= expected[i];
      sum += x;
    }
    appendUInt32(expected, sum);
    for (std::size_t j = 0; j < expected.size(); ++j)
      expected[j] ^= static_cast<std::uint8_t>(j % 255) ^ SaveLoadSystem::kScrambleKey;
    ASSERT_EQ(test::readFile(path), asText(expected));

    SaveLoadSystem system;
    Blob loaded(0);
    ASSERT_TRUE(system.BeginLoad(path, 241));
    ASSERT_TRUE(system.LoadEntity(loaded));
    EXPECT_EQ(loaded.bytes, blob.bytes);
  }
}

TEST(SaveLoadSystem, NestedEntitiesRoundTripWithChildrenBeforeTheirOwner) {
  test::TempDir dir;
  const std::string path = dir.str() + "game.save";
  Node root("<SpyMain>"), a("RoomsManager : a"), b("SpyItemManager : b"), c("<Personage:Kell>");
  root.children = {&a, &b};
  b.children = {&c};
  root.number = -7;
  root.ratio = 0.25f;
  root.pair = -2;
  root.flag = true;
  root.text = "caf\xE9";
  root.list = {"one", "", "three"};
  root.map = {{"k1", "v1"}, {"k2", ""}};
  a.number = 1;
  b.number = 2;
  c.number = 3;
  c.text = "deep";
  ASSERT_TRUE(save(path, 241, root));

  // Records lie in the order they were produced: a, then b's child c, then b, then the root.
  const Bytes file = unscrambled(path);
  std::vector<std::string> order;
  for (const char* key : {"<SpyMain>", "RoomsManager : a", "SpyItemManager : b", "<Personage:Kell>"})
    order.push_back(key);
  std::vector<std::size_t> at;
  for (const std::string& key : order)
    at.push_back(asText(file).find(key + '\0'));
  EXPECT_LT(at[1], at[3]);
  EXPECT_LT(at[3], at[2]);
  EXPECT_LT(at[2], at[0]);
  EXPECT_EQ(file[4], 4); // record count

  Node root2("<SpyMain>"), a2("RoomsManager : a"), b2("SpyItemManager : b"), c2("<Personage:Kell>");
  root2.children = {&a2, &b2};
  b2.children = {&c2};
  SaveLoadSystem system;
  ASSERT_TRUE(system.BeginLoad(path, 241));
  EXPECT_EQ(system.GetMode(), SaveLoadSystem::ModeLoad);
  ASSERT_TRUE(system.LoadEntity(root2));
  EXPECT_TRUE(system.Close());
  EXPECT_EQ(root2.number, -7);
  EXPECT_EQ(root2.ratio, 0.25f);
  EXPECT_EQ(root2.pair, -2);
  EXPECT_TRUE(root2.flag);
  EXPECT_EQ(root2.text, "caf\xE9");
  EXPECT_EQ(root2.list, root.list);
  EXPECT_EQ(root2.map, root.map);
  EXPECT_EQ(a2.number, 1);
  EXPECT_EQ(b2.number, 2);
  EXPECT_EQ(c2.number, 3);
  EXPECT_EQ(c2.text, "deep");
}

TEST(SaveLoadSystem, RecordsAreFoundByKeyAndTheFirstOfTwoEqualKeysWins) {
  test::TempDir dir;
  const std::string path = dir.str() + "dup.save";
  Node root("<root>"), first("<same>"), second("<same>"), other("<other>");
  first.number = 1;
  second.number = 2;
  other.number = 9;
  root.children = {&first, &second, &other};
  ASSERT_TRUE(save(path, 241, root));

  Node same("<same>"), onlyOther("<other>"), absent("<absent>");
  SaveLoadSystem system;
  ASSERT_TRUE(system.BeginLoad(path, 241));
  EXPECT_TRUE(system.LoadEntity(onlyOther)); // in another order than saved
  EXPECT_TRUE(system.LoadEntity(same));
  absent.number = 5;
  EXPECT_FALSE(system.LoadEntity(absent));
  system.Close();
  EXPECT_EQ(onlyOther.number, 9);
  EXPECT_EQ(same.number, 1);
  EXPECT_EQ(absent.number, 5); // keeps its state
}

// Every rejected file gives the one "load failed" line, no loaded state, and an idle system.
TEST(SaveLoadSystem, DamagedFilesFailTheLoadCleanly) {
  test::TempDir dir;
  const std::string good = dir.str() + "good.save";
  Node root("<root>");
  root.text = "payload";
  ASSERT_TRUE(save(good, 241, root));
  const std::string goodBytes = test::readFile(good);
  std::string flipped = goodBytes;
  flipped[19] = static_cast<char>(flipped[19] ^ 0x10); // a payload byte: only the checksum can tell

  const Bytes payload = {1, 2, 3, 4};
  Bytes noNul = {'<', 'k', '>'};
  Bytes pastEnd = record("<k>", payload);
  pastEnd[4] = 5; // length 5 with 4 bytes left
  Bytes negative = record("<k>", payload);
  negative[4 + 3] = 0x80; // length below zero
  Bytes trailing = record("<k>", payload);
  trailing.push_back(0);
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"missing", ""},
      {"eleven bytes", goodBytes.substr(0, 11)},
      {"other version", frame(240, 0, {})},
      {"flipped byte", flipped},
      {"key without NUL", frame(241, 1, noNul)},
      {"length past the end", frame(241, 1, pastEnd)},
      {"negative length", frame(241, 1, negative)},
      {"count the file cannot hold", frame(241, 0xFFFFFFFFu, record("<k>", payload))},
      {"fewer records than counted", frame(241, 2, record("<k>", payload))},
      {"bytes after the last record", frame(241, 1, trailing)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string(c.name) == "missing" ? dir.str() + "none.save"
                                                              : dir.write(std::string(c.name) + ".save", c.content);
    test::LogCapture log;
    SaveLoadSystem system;
    Node reader("<root>");
    EXPECT_FALSE(system.BeginLoad(path, 241));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"SaveLoadSystem: file \"" + path + "\" load failed!"});
    EXPECT_EQ(system.GetMode(), SaveLoadSystem::ModeIdle);
    EXPECT_FALSE(system.LoadEntity(reader));
    EXPECT_EQ(reader.text, "");
  }
  // The same frame with a count that fits loads: the cases above fail for their one fault.
  SaveLoadSystem system;
  EXPECT_TRUE(system.BeginLoad(dir.write("fits.save", frame(241, 1, record("<k>", payload))), 241));
}

TEST(SaveLoadSystem, PayloadReadersStopAtTheRecordsEnd) {
  test::TempDir dir;
  // Two records: a payload too short for a Node, and a list whose count the payload cannot hold.
  Bytes shortPayload = {7, 0, 0, 0, 1};
  Bytes hugeList = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  hugeList[15] = 0x7F; // the string list's count, after the fixed fields and an empty text
  Bytes body = record("<short>", shortPayload);
  Bytes second = record("<huge>", hugeList);
  body.insert(body.end(), second.begin(), second.end());
  const std::string path = dir.write("short.save", frame(241, 2, body));

  test::LogCapture log;
  SaveLoadSystem system;
  ASSERT_TRUE(system.BeginLoad(path, 241));
  Node shortNode("<short>"), hugeNode("<huge>");
  hugeNode.list = {"stale"};
  EXPECT_FALSE(system.LoadEntity(shortNode));
  EXPECT_FALSE(system.LoadEntity(hugeNode));
  EXPECT_EQ(shortNode.number, 7);
  EXPECT_EQ(shortNode.ratio, 0.0f); // read past the end gives zero, not the bytes behind the record
  EXPECT_TRUE(hugeNode.list.empty());
  EXPECT_TRUE(log.contains("SaveLoadSystem: record \"<short>\" of file \"" + path + "\" is damaged!"));
}

TEST(SaveLoadSystem, AWideTextEndsAtItsZeroUnitAndOneWithoutItFails) {
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  out.writeWString(std::u16string(u"\u0416a") + u'\0' + u"cut");
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x16, 0x04, 'a', 0, 0, 0}));
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(in.readWString(), u"\u0416a");
  EXPECT_FALSE(in.failed());

  const std::vector<std::uint8_t> unended = {'a', 0, 'b'};
  SaveReader cut(unended.data(), unended.data() + unended.size());
  EXPECT_EQ(cut.readWString(), u"");
  EXPECT_TRUE(cut.failed());
}

TEST(SaveLoadSystem, AReaderOverNoBytesFailsEveryRead) {
  const std::vector<std::uint8_t> none;
  SaveReader in(none.data(), none.data() + none.size()); // an empty vector may have no buffer at all
  EXPECT_EQ(in.readString(), "");
  EXPECT_TRUE(in.failed());
}

TEST(SaveLoadSystem, WrongModeCallsAreRefusedAndLogged) {
  test::TempDir dir;
  const std::string path = dir.str() + "mode.save";
  Node root("<root>"), child("<child>");
  root.children = {&child};
  root.number = 4;
  ASSERT_TRUE(save(path, 241, root));
  test::LogCapture log;

  SaveLoadSystem system;
  system.BeginSave(path, 241);
  EXPECT_FALSE(system.LoadEntity(root));
  EXPECT_EQ(root.loadChildrenCalls, 0);
  EXPECT_TRUE(log.contains("SaveLoadSystem: Error call to LoadEntity() in save progress!"));
  // A failed load during a save frees the save's buffer; the system must not write into it.
  EXPECT_FALSE(system.BeginLoad(dir.str() + "none.save", 241));
  system.SaveEntity(root);
  EXPECT_TRUE(log.contains("SaveLoadSystem: Error call to SaveEntity() without BeginSave()!"));
  EXPECT_TRUE(system.Close());

  ASSERT_TRUE(system.BeginLoad(path, 241));
  system.SaveEntity(root);
  EXPECT_TRUE(log.contains("SaveLoadSystem: Error call to SaveEntity() in load progress!"));
  system.Close();
  SaveLoadSystem idle;
  idle.SaveEntity(root); // never begun
  EXPECT_FALSE(idle.LoadEntity(root));
  EXPECT_TRUE(idle.Close());

  Node again("<root>");
  ASSERT_TRUE(system.BeginLoad(path, 241));
  EXPECT_TRUE(system.LoadEntity(again));
  EXPECT_EQ(again.number, 4); // the refused save wrote nothing into the file
}

TEST(SaveLoadSystem, TheBufferGrowsPastTenMegabytesUpToItsLimit) {
  test::TempDir dir;
  const std::string path = dir.str() + "big.save";
  Blob big(10'500'000);
  for (std::size_t i = 0; i < big.bytes.size(); ++i)
    big.bytes[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(save(path, 241, big));
  Blob loaded(0);
  SaveLoadSystem system;
  ASSERT_TRUE(system.BeginLoad(path, 241));
  ASSERT_TRUE(system.LoadEntity(loaded));
  EXPECT_EQ(loaded.bytes, big.bytes);
  system.Close();

  // Past the limit the save fails with a line of its own and the old file stays.
  test::LogCapture log;
  Blob tooBig(1000);
  system.SetMaxFileBytes(1000);
  system.BeginSave(path, 241);
  system.SaveEntity(tooBig);
  EXPECT_FALSE(system.Close());
  EXPECT_EQ(system.GetSaveError(), platform::WriteError::TooLarge);
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path + "\" is larger than 1000 bytes!"));
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path + "\" save failed!"));
  // The limit bounds loading too.
  EXPECT_FALSE(system.BeginLoad(path, 241));
  system.SetMaxFileBytes(SaveLoadSystem::kMaxFileBytes);
  EXPECT_TRUE(system.BeginLoad(path, 241));
}

// A save that cannot be written is logged with why, and the system tells its caller why; the
// next save that is written clears it.
TEST(SaveLoadSystem, AFailedWriteIsReportedWithWhy) {
  test::TempDir dir;
  test::LogCapture log;
  const std::string path = dir.str() + "no/folder/x.save";
  Node root("<root>");
  SaveLoadSystem system;
  system.BeginSave(path, 241);
  system.SaveEntity(root);
  EXPECT_FALSE(system.Close());
  EXPECT_EQ(system.GetSaveError(), platform::WriteError::NoFolder);
  const std::vector<std::string> lines = {"SaveLoadSystem: file \"" + path + "\" save failed!",
                                          "SaveLoadSystem: file \"" + path + "\" not saved: the folder does not exist"};
  EXPECT_EQ(log.lines(), lines);

  test::FaultyFileWriter writer;
  writer.arm(test::FaultyFileWriter::Fault::ShortDisk, 1);
  {
    platform::ScopedFileWriter scope(writer);
    system.BeginSave(dir.str() + "x.save", 241);
    system.SaveEntity(root);
    EXPECT_FALSE(system.Close());
  }
  EXPECT_EQ(system.GetSaveError(), platform::WriteError::DiskFull);
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + dir.str() + "x.save\" not saved: the disk is full"));
  system.BeginSave(dir.str() + "x.save", 241);
  system.SaveEntity(root);
  EXPECT_TRUE(system.Close());
  EXPECT_EQ(system.GetSaveError(), platform::WriteError::None);
}

// A save that stands whole under its name is written, though its folder cannot be synced
// after the rename: the log says so, and nothing is told as a failure.
TEST(SaveLoadSystem, AFolderThatCannotBeSyncedAfterTheRenameFailsNoSave) {
  test::TempDir dir;
  const std::string path = dir.str() + "Tessaro_Ann.save";
  Node root("<SpyMain>");
  root.text = "new";
  // The folder's sync is the last call a save makes.
  test::FaultyFileWriter counter;
  {
    platform::ScopedFileWriter scope(counter);
    ASSERT_TRUE(save(path, 241, root));
  }
  ASSERT_EQ(counter.calls().back(), "syncFolder");
  test::LogCapture log;
  test::FaultyFileWriter writer;
  writer.arm(test::FaultyFileWriter::Fault::Fail, static_cast<int>(counter.calls().size()) - 1);
  SaveLoadSystem system;
  {
    platform::ScopedFileWriter scope(writer);
    system.BeginSave(path, 241);
    system.SaveEntity(root);
    EXPECT_TRUE(system.Close());
  }
  EXPECT_TRUE(writer.faultHit());
  EXPECT_EQ(system.GetSaveError(), platform::WriteError::None);
  const std::vector<std::string> lines = {"SaveLoadSystem: file \"" + path +
                                          "\" saved; its folder could not be synced: the system could not write it"};
  EXPECT_EQ(log.lines(), lines);
  Node loaded("<SpyMain>");
  ASSERT_TRUE(system.BeginLoad(path, 241));
  EXPECT_TRUE(system.LoadEntity(loaded));
  system.Close();
  EXPECT_EQ(loaded.text, "new");
}

// A save stopped at any write step, by a failure or by a crash, leaves a file that loads with
// either the old state or the new one.
TEST(SaveLoadSystem, AnInterruptedSaveLeavesTheOldOrTheNewSave) {
  using Fault = test::FaultyFileWriter::Fault;
  for (Fault fault : {Fault::Fail, Fault::Crash, Fault::TornWrite, Fault::ShortDisk}) {
    for (int step = 0;; ++step) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)) + " at call " + std::to_string(step));
      test::TempDir dir;
      const std::string path = dir.str() + "Tessaro_Ann.save";
      Node root("<SpyMain>");
      root.text = "old";
      ASSERT_TRUE(save(path, 241, root));
      root.text = std::string(5000, 'n');
      test::FaultyFileWriter writer;
      writer.arm(fault, step);
      {
        platform::ScopedFileWriter scope(writer);
        save(path, 241, root);
      }
      Node loaded("<SpyMain>");
      SaveLoadSystem system;
      ASSERT_TRUE(system.BeginLoad(path, 241));
      ASSERT_TRUE(system.LoadEntity(loaded));
      EXPECT_TRUE(loaded.text == "old" || loaded.text == root.text);
      if (!writer.faultHit())
        break;
    }
  }
}

} // namespace
