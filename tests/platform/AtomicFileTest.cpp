#include "platform/AtomicFile.h"

#include "support/FaultyFileWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

using Fault = test::FaultyFileWriter::Fault;

bool replaceWith(const std::string& path, const std::string& content) {
  return platform::replaceFileDurably(path, content.data(), content.size());
}

TEST(AtomicFile, ReplacesThroughASyncedTemporaryFileAndSyncsTheFolder) {
  test::TempDir dir;
  const std::string path = dir.write("save.dat", "old");
  test::FaultyFileWriter writer;
  platform::ScopedFileWriter scope(writer);

  ASSERT_TRUE(replaceWith(path, "new content"));
  EXPECT_EQ(test::readFile(path), "new content");
  EXPECT_FALSE(std::filesystem::exists(platform::replacementTempPath(path)));
  // The data reaches the disk before the rename makes it visible, and the rename before success.
  const std::vector<std::string> expected = {"create", "write", "sync", "close", "rename", "syncFolder"};
  EXPECT_EQ(writer.calls(), expected);
}

TEST(AtomicFile, CreatesAMissingFileAndWritesInPieces) {
  test::TempDir dir;
  const std::string path = dir.str() + "fresh.dat";
  std::string content(100000, 'x');
  content[99999] = 'y';
  test::FaultyFileWriter writer;
  writer.setMaxWriteBytes(4096); // the system may accept fewer bytes than asked
  platform::ScopedFileWriter scope(writer);

  ASSERT_TRUE(replaceWith(path, content));
  EXPECT_EQ(test::readFile(path), content);
}

// A large file goes to the system a piece at a time, from its end towards its start, each
// made ready just before it is written (so that the device can start on it while the next is
// made ready), and the trailer last of all; the pieces join into the whole file.
TEST(AtomicFile, ALargeFileIsMadeReadyAndHandedOverInPieces) {
  constexpr std::size_t kPiece = platform::kReplacementPieceBytes;
  test::TempDir dir;
  const std::string path = dir.write("save.dat", "old");
  std::string content(2 * kPiece + 12345, 'a');
  test::FaultyFileWriter writer;
  platform::ScopedFileWriter scope(writer);
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  const auto ready = [&](std::size_t from, std::size_t to) {
    pieces.emplace_back(from, to);
    // What is written is what the piece was made: its first byte marks its place in the order.
    content[from] = static_cast<char>('0' + pieces.size());
  };

  ASSERT_TRUE(platform::replaceFileDurably(path, content.data(), content.size(), 4, ready));
  const std::size_t body = content.size() - 4;
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {
      {2 * kPiece, body}, {kPiece, 2 * kPiece}, {0, kPiece}, {body, content.size()}};
  EXPECT_EQ(pieces, expected);
  EXPECT_EQ(std::count(writer.calls().begin(), writer.calls().end(), "write"), 4);
  const std::string written = test::readFile(path);
  EXPECT_EQ(written, content);
  EXPECT_EQ(std::string({written[0], written[kPiece], written[2 * kPiece], written[body]}), "3214");
}

// A failure at any step up to the rename is reported and leaves the old file untouched; the
// folder's sync after it (step 5) fails nothing, the new file being whole in place. The
// temporary file never stays behind.
TEST(AtomicFile, AFailureAtEveryStepIsReportedAndLeavesAWholeFile) {
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE("failing call " + std::to_string(step));
    test::TempDir dir;
    const std::string path = dir.write("save.dat", "old");
    test::FaultyFileWriter writer;
    writer.arm(Fault::Fail, step);
    platform::ScopedFileWriter scope(writer);

    EXPECT_EQ(replaceWith(path, "new"), step == 5);
    EXPECT_TRUE(writer.faultHit());
    EXPECT_EQ(test::readFile(path), step < 5 ? "old" : "new");
    EXPECT_FALSE(std::filesystem::exists(platform::replacementTempPath(path)));
  }
}

TEST(AtomicFile, AFullDiskFailsAndKeepsTheOldFile) {
  test::TempDir dir;
  const std::string path = dir.write("save.dat", "old");
  test::FaultyFileWriter writer;
  writer.arm(Fault::ShortDisk, 1);
  platform::ScopedFileWriter scope(writer);

  EXPECT_FALSE(replaceWith(path, std::string(5000, 'n')));
  EXPECT_EQ(test::readFile(path), "old");
  EXPECT_FALSE(std::filesystem::exists(platform::replacementTempPath(path)));
}

// A crash (nothing after the fault reaches the disk, no clean-up runs) at any step, including
// one in the middle of a write, leaves the old content or the new one, whole.
TEST(AtomicFile, ACrashAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const std::string fresh(3000, 'n');
  for (Fault fault : {Fault::Crash, Fault::TornWrite}) {
    for (int step = 0;; ++step) {
      SCOPED_TRACE("fault at call " + std::to_string(step));
      test::TempDir dir;
      const std::string path = dir.write("save.dat", "old");
      test::FaultyFileWriter writer;
      writer.arm(fault, step);
      {
        platform::ScopedFileWriter scope(writer);
        replaceWith(path, fresh);
      }
      const std::string after = test::readFile(path);
      EXPECT_TRUE(after == "old" || after == fresh);
      // After a crash the next save still succeeds over the stale temporary file.
      ASSERT_TRUE(replaceWith(path, "again"));
      EXPECT_EQ(test::readFile(path), "again");
      if (!writer.faultHit())
        break;
    }
  }
}

TEST(AtomicFile, AMissingFolderFailsTheReplacement) {
  test::TempDir dir;
  EXPECT_FALSE(replaceWith(dir.str() + "no/such/folder/save.dat", "x"));
}

// A failed replacement says why, from the first step that failed, in the terms a player is
// told: the error the system gave (the real writer's with a path under a file), or a write
// that took no byte. The folder's sync after the rename is told apart: the file is replaced.
TEST(AtomicFile, AFailureSaysWhyFromTheFirstStepThatFailed) {
  using platform::WriteError;
  const struct {
    Fault fault;
    int atCall;
    int error;
    WriteError why;
    WriteError unsynced;
  } cases[] = {
      {Fault::Fail, 0, EACCES, WriteError::NotAllowed, WriteError::None}, // create
      {Fault::Fail, 0, EROFS, WriteError::ReadOnly, WriteError::None},
      {Fault::Fail, 0, ENOENT, WriteError::NoFolder, WriteError::None},
      {Fault::Fail, 1, ENOSPC, WriteError::DiskFull, WriteError::None}, // write
      {Fault::ShortDisk, 1, 0, WriteError::DiskFull, WriteError::None}, // a write that stores nothing
      {Fault::Fail, 2, EDQUOT, WriteError::DiskFull, WriteError::None}, // sync
      {Fault::Fail, 3, EFBIG, WriteError::TooLarge, WriteError::None},  // close
      {Fault::Fail, 4, EIO, WriteError::Failed, WriteError::None},      // rename
      {Fault::Fail, 5, EIO, WriteError::None, WriteError::Failed},      // the folder's sync, after the rename
      {Fault::None, -1, 0, WriteError::None, WriteError::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("call " + std::to_string(c.atCall) + ", error " + std::to_string(c.error));
    test::TempDir dir;
    const std::string path = dir.write("save.dat", "old");
    test::FaultyFileWriter writer;
    writer.arm(c.fault, c.atCall);
    writer.setError(c.error);
    platform::ScopedFileWriter scope(writer);
    WriteError why = WriteError::Failed;
    WriteError unsynced = WriteError::Failed;
    const std::string fresh(3000, 'n');
    EXPECT_EQ(platform::replaceFileDurably(path, fresh.data(), fresh.size(), 0, nullptr, &why, &unsynced),
              c.why == WriteError::None);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(unsynced, c.unsynced);
    EXPECT_EQ(test::readFile(path), c.why == WriteError::None ? fresh : "old");
  }
  test::TempDir dir;
  const std::string file = dir.write("file", "");
  WriteError why = WriteError::None;
  EXPECT_FALSE(platform::replaceFileDurably(file + "/save.dat", "x", 1, 0, nullptr, &why));
  EXPECT_EQ(why, WriteError::NoFolder);
}

TEST(AtomicFile, ReadsAreBoundedAndTellWhyTheyFailed) {
  test::TempDir dir;
  const std::string path = dir.write("data.bin", std::string(1000, 'a'));
  std::vector<std::uint8_t> bytes{1, 2, 3};

  EXPECT_EQ(platform::readWholeFile(path, 1000, bytes), platform::ReadStatus::Ok);
  EXPECT_EQ(bytes.size(), 1000u);
  EXPECT_EQ(platform::readWholeFile(path, 999, bytes), platform::ReadStatus::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(platform::readWholeFile(dir.str() + "none.bin", 1000, bytes), platform::ReadStatus::Missing);
  EXPECT_EQ(platform::readWholeFile(dir.str(), 1000, bytes), platform::ReadStatus::Failed);
  const std::string fifo = dir.str() + "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(platform::readWholeFile(fifo, 1000, bytes), platform::ReadStatus::Failed); // and does not block
  EXPECT_EQ(platform::readWholeFile(dir.write("empty.bin", ""), 10, bytes), platform::ReadStatus::Ok);
  EXPECT_TRUE(bytes.empty());
}

TEST(AtomicFile, MovingAsideNeverReplacesAnEarlierCopy) {
  test::TempDir dir;
  const std::string path = dir.write("Tessaro_Ann.save", "first");
  EXPECT_EQ(platform::moveFileAside(path), path + ".old");
  dir.write("Tessaro_Ann.save", "second");
  EXPECT_EQ(platform::moveFileAside(path), path + ".old2");

  EXPECT_FALSE(platform::isFile(path));
  EXPECT_EQ(test::readFile(path + ".old"), "first");
  EXPECT_EQ(test::readFile(path + ".old2"), "second");
  EXPECT_EQ(platform::moveFileAside(path), ""); // nothing left to move
}

} // namespace
