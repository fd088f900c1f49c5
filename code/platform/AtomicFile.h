#pragma once
// Files that hold a player's data: replaced whole or not at all, and read with a size bound.
#include "platform/UninitialisedAllocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Why a file could not be written, in terms a player can be told.
enum class WriteError {
  None,
  DiskFull,   // no space left on the disk, or the user's share of it used up
  NotAllowed, // this user may not write there
  ReadOnly,   // the disk takes no writes at all
  NoFolder,   // the folder is missing (or a part of its path is a file)
  TooLarge,   // the file is larger than the disk or the program takes
  Failed,     // anything else: the device failed, ...
};

// The kind of failure a system error number stands for (Failed for one it does not know,
// and for 0).
WriteError writeErrorOf(int systemError);
// The failure in plain words for the log ("the disk is full"); "" for None.
const char* describe(WriteError error);

// The steps a file replacement is made of, one call each. The real writer performs them
// with the operating system; tests install one that fails, or stops dead as in a crash,
// at any step. Paths are disk paths (no assigns). A step that fails leaves errno saying why.
class FileWriter {
public:
  using Handle = int;
  static constexpr Handle kNoHandle = -1;

  virtual ~FileWriter() = default;
  // Creates the file for writing, readable by this user only, emptying one that exists
  // (never following a link); kNoHandle on failure.
  virtual Handle create(const std::string& path) = 0;
  // Writes at most size bytes at the offset; returns how many were written (possibly fewer,
  // as on a full disk), or -1 on failure.
  virtual std::int64_t write(Handle file, std::uint64_t offset, const void* data, std::size_t size) = 0;
  // Returns once the file's content is on the storage device.
  virtual bool sync(Handle file) = 0;
  // Releases the handle; false when the system reports a deferred write error.
  virtual bool close(Handle file) = 0;
  // Puts the file from in place of to in one step, replacing to when it exists.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Returns once the folder's entries (a rename inside it) are on the storage device.
  virtual bool syncFolder(const std::string& folder) = 0;
  // Removes a file; false when it could not be removed.
  virtual bool remove(const std::string& path) = 0;
};

// The writer in force: the operating system's unless a test installed another.
FileWriter& fileWriter();
// The operating system's writer, whichever is installed (test writers delegate to it).
FileWriter& systemFileWriter();
// Installs a writer (null restores the real one). The caller keeps ownership.
void setFileWriter(FileWriter* replacement);

// Installs a writer for the length of a scope.
class ScopedFileWriter {
public:
  explicit ScopedFileWriter(FileWriter& replacement) { setFileWriter(&replacement); }
  ~ScopedFileWriter() { setFileWriter(nullptr); }
  ScopedFileWriter(const ScopedFileWriter&) = delete;
  ScopedFileWriter& operator=(const ScopedFileWriter&) = delete;
};

// The temporary file a replacement of path writes first: path + ".tmp", beside it, so the
// rename stays inside one file system.
std::string replacementTempPath(const std::string& path);

// The pieces a replacement hands over, from the end of the file towards its start; the real
// writer has the device start on each piece while the next is made ready and copied.
inline constexpr std::size_t kReplacementPieceBytes = std::size_t{1} << 20;

// Replaces the file at path with the bytes, never overwriting it in place: writes the
// temporary file beside it, syncs it, renames it over path and syncs the folder, each step
// through fileWriter() so tests can stop it anywhere. For a player's data. Whatever
// stops the program at any moment, path then holds either its old content or the new,
// whole. False when a step up to the rename failed (the temporary file is removed when
// possible; the old file is untouched). The folder's sync after the rename fails nothing:
// the new file is whole in place, only its name may not yet be on the device.
bool replaceFileDurably(const std::string& path, const void* data, std::size_t size);

// The same for bytes made ready piece by piece: ready(from, to) is called just before the
// bytes from `from` to `to` are written, and may change them (a save scrambles them there,
// while they are in the processor's cache). The pieces come from the end towards the start,
// at multiples of kReplacementPieceBytes, except that the last `trailer` bytes come last of
// all, so that they may depend on every other byte (a checksum). On failure, error (when
// given) says why: the first step that failed. folderUnsynced (when given) says why the
// folder's sync after the rename failed, None when it did not.
bool replaceFileDurably(const std::string& path, const void* data, std::size_t size, std::size_t trailer,
                        const std::function<void(std::size_t from, std::size_t to)>& ready, WriteError* error = nullptr,
                        WriteError* folderUnsynced = nullptr);

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

// Reads the whole file into out, refusing files larger than maxBytes (nothing larger is
// ever allocated). out is empty unless the result is Ok.
ReadStatus readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);
// The same into a buffer that is not zeroed first.
ReadStatus readWholeFile(const std::string& path, std::size_t maxBytes, ByteBuffer& out);

// True when a plain file (or a link to one) exists at the path.
bool isFile(const std::string& path);

// Renames the file to the first free name among path + ".old", path + ".old2",
// path + ".old3", ... without replacing anything, so no earlier copy is lost. Returns the
// new path, or "" when the file could not be moved (it then stays where it was).
std::string moveFileAside(const std::string& path);
// The name moveFileAside would give the file now: the first of those names that is free; ""
// when none is.
std::string freeAsideName(const std::string& path);

} // namespace platform
