#pragma once
// The engine's file functions: every read of game data goes through file_open, which finds
// a path as a plain file first and then as a member of a ".zip" or ".pak" archive standing
// in place of one of its parent folders.
//
// Path handling shared by all functions below (unless a function says "expanded path"):
// - the path is first expanded with aFileServer::manglePath when a file server exists;
// - backslashes are read as slashes (data written on Windows);
// - a plain path that does not exist exactly is resolved without regard to case, folder by
//   folder; archive members are compared without regard to case for data reads.
// Failures give neutral results (null, 0, false, "") and never throw. Main thread use is
// expected; the archive cache is nevertheless locked, so a worker thread may read too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An open readable file: a plain file on disk or a member of an archive.
class aFileStream {
public:
  virtual ~aFileStream() = default;
  // Up to `length` bytes; the count read, 0 at the end or on an error.
  virtual std::size_t read(void* buffer, std::size_t length) = 0;
  // whence: SEEK_SET, SEEK_CUR or SEEK_END. The new position, or -1 on failure.
  virtual std::int64_t seek(std::int64_t offset, int whence) = 0;
  virtual std::int64_t tell() = 0;
  // The size in bytes (for a member, as its archive records it); -1 when unknown.
  virtual std::int64_t size() = 0;
  // The most bytes a reader may set aside before reading: the size of a plain file; for a
  // member, its recorded size but never more than its archive file's length, since the
  // record may be forged (a larger member's buffer grows with the data really read). -1
  // for a member whose recorded sizes cannot be true (more than deflate can make of its
  // packed bytes, or a stored member whose two sizes differ).
  virtual std::int64_t trustedSize() = 0;
  // True for a member of an archive.
  virtual bool isArchiveMember() const = 0;
  // The CRC-32 its archive records for a member's data; a plain file has none (false).
  virtual bool recordedChecksum(std::uint32_t& crc) const = 0;
};

// How members are compared: data reads ignore case; file_getSize compares exactly.
enum class aFileOpenMode { Data, ExactMembers };

// Opens an already expanded path (see the lookup order above). Null when it cannot be
// opened; errno then tells why (ENOENT, ENAMETOOLONG, or the archive reader's error).
std::unique_ptr<aFileStream> file_open(const std::string& expandedPath, aFileOpenMode mode = aFileOpenMode::Data);

// Files larger than this are refused as unreadable, so that a damaged size never leads
// to a huge allocation.
constexpr std::uint64_t kFileMaxReadBytes = std::uint64_t{1} << 30;

// The whole file in a new array and its size. The data is read in bounded chunks into a
// buffer that grows with it, so a forged size costs nothing before the data is there; a
// file whose data ends short of its size, or goes on past it, is damaged and not read, and
// so is a member whose data does not match the checksum its archive records (deflated data
// that would outgrow its stated size is cut there by the archive reader; the checksum
// tells).
// When it cannot be opened (or read whole):
// null, size 0 and the log line "file_readFullAndMalloc. Error open file: %s" with the path
// as given. An empty file gives null and size 0 without a log line.
std::unique_ptr<char[]> file_readFullAndMalloc(const std::string& path, std::size_t& size);

// The path as file_open is given it: expanded with the file server's aliases (main thread).
std::string file_expandPath(const std::string& path);
// The whole file at an expanded path, read as file_readFullAndMalloc reads it but on any
// thread and quietly: no log line, and no file read ahead is taken. Null and size 0 when it
// cannot be read, `failed` then true, or when it is empty.
std::unique_ptr<char[]> file_readExpanded(const std::string& expandedPath, std::size_t& size, bool& failed);

// Reading ahead: a worker reads the files, in this order, while the caller goes on, and the
// next file_readFullAndMalloc of each takes the bytes it read (waiting for a file it is
// reading), so that a loader's reading overlaps its other work. A file the worker has not
// reached when it is asked for is read there and then, and passed by; one it could not read
// is read again, and logged, when asked for. At most 64 MB wait to be asked for. A new list
// replaces the last one; file_stopReadingAhead drops what was not asked for.
void file_readAhead(const std::vector<std::string>& paths);
void file_stopReadingAhead();
// The bytes read ahead and not yet asked for.
std::size_t file_readAheadBytes();

// Size in bytes; 0 with "file_getSize. Error open file: %s" when it cannot be opened.
std::uint64_t file_getSize(const std::string& path);

// True when file_open succeeds (plain file or archive member).
bool file_exists(const std::string& path);

// Whether a data file can be read, for loaders that take a file's absence for "none" and
// must not take a file they cannot read for absent.
enum class aFileState {
  Readable,   // file_open succeeds
  Absent,     // nothing of that name (in any case) on disk or in an archive
  Unreadable, // something stands there that cannot be read
};
// The file's state; for an unreadable one `why` says what is wrong: "it is a folder", "it is a
// link that leads nowhere", "it is not a plain file" (a pipe, a device) or the system's reason
// (a file this account may not open, a damaged archive).
aFileState file_state(const std::string& path, std::string* why = nullptr);

// Whether a loader cannot do without the file.
enum class aFileNeed { Needed, Optional };
// The loaders' one rule: true when the file can be read. Otherwise false with one line
// "<reader>. '<path>' cannot be read (<why>)" (the path as given, `why` file_state's) or, for a
// needed file that is absent, "<reader>. '<path>' is missing"; an optional file that is absent
// gives false silently. `state`, when given, receives file_state's answer.
bool file_canRead(const std::string& path, aFileNeed need, const std::string& reader, aFileState* state = nullptr);

// True when the path exists on disk (plain files and folders only).
bool file_existsOnDisk(const std::string& path);
// After removing one trailing slash or backslash, true when the path is a folder on disk.
bool file_isDirectory(const std::string& path);
// False for ""; true for a folder on disk, or a folder inside an archive (an explicit
// folder entry, or any member below it).
bool file_folderExists(const std::string& path);

// Writes the bytes to a new file; true only when every byte was written and the file closed.
bool file_write(const std::string& path, const void* data, std::size_t length);

// The expanded path up to and including its last slash or backslash; "" when none.
std::string file_getDirectory(const std::string& path);
// The part of the expanded path after its last slash or backslash (all when none).
std::string file_getName(const std::string& path);
// The text after the last "." when no slash or backslash follows it; "" otherwise.
std::string file_getExtension(const std::string& path);

// The path with every backslash turned into a slash (the disk form of Windows-authored paths).
std::string file_withSlashes(std::string path);

// The executable's folder with its trailing "/", computed once.
const std::string& file_getExeFolder();
// The temporary folder: private to this user (mode 0700), with its trailing "/".
std::string file_getTempPath();

// Closes every cached archive directory and empties the cache (at exit, or in tests).
void file_closeArchives();
// The number of archive directories held open in the cache.
std::size_t file_cachedArchiveCount();
