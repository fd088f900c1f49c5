#include "kernel/a_file.h"

#include "kernel/aFileServer.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>
#include <zzip/lib.h>
#include <zzip/plugin.h>
#include <zlib.h>

namespace {

// A load naming thousands of files that are not there logs twenty of each kind and a count.
constexpr const char* kCannotRead = "file_readFullAndMalloc. Error open file: ";
constexpr const char* kCannotSize = "file_getSize. Error open file: ";
const bool kMissingFilesFold = aLogRepeats::foldKind(kCannotRead) && aLogRepeats::foldKind(kCannotSize);

// Linux paths may be far longer than Windows' 259 characters; this bounds the paths that
// archives are searched for.
constexpr std::size_t kMaxPathLength = 4095;

// The archive cache and every zziplib call on a cached directory (members of one archive
// share its file descriptor) run under this lock.
std::recursive_mutex g_archiveMutex;

zzip_strings_t g_archiveExtensions[] = {".zip", ".pak", nullptr};

// Files are checked to be regular before they are opened; should one be swapped for a pipe
// in between, the open still does not wait (reads of a regular file are unaffected).
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK;

// A member name as the archive reader compares names without regard to case: ASCII
// letters in lower case, and a backslash (archives made on Windows) read as a slash.
std::string foldMemberName(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    else if (c == '\\')
      c = '/';
  }
  return folded;
}

// A cached archive directory, closed when the cache lets it go, with its member names
// indexed once: a lookup finds the stored name without the reader's caseless scan of the
// whole directory, and a name the archive lacks fails without any scan.
struct ArchiveDir {
  ZZIP_DIR* dir = nullptr;
  // Folded name -> the stored names that fold to it, in directory order (the reader opens
  // the first of them when it compares without regard to case).
  std::map<std::string, std::vector<std::string>> members;
  // Stored name -> the CRC-32 the central directory records for its data.
  std::map<std::string, std::uint32_t> checksums;
  // The archive file's size, which bounds every member's (taken once, not per open).
  std::int64_t archiveBytes = 0;

  explicit ArchiveDir(ZZIP_DIR* d) : dir(d) {
    const zzip_off_t bytes = zzip_get_default_io()->fd.filesize(zzip_dirfd(dir));
    archiveBytes = bytes > 0 ? bytes : 0;
    ZZIP_DIRENT entry{};
    zzip_rewinddir(dir);
    // The directory cursor is the header zzip_dir_read is about to report.
    for (const zzip_dir_hdr* header = dir->hdr; header && zzip_dir_read(dir, &entry); header = dir->hdr) {
      if (!entry.d_name)
        continue;
      members[foldMemberName(entry.d_name)].emplace_back(entry.d_name);
      checksums.emplace(entry.d_name, header->d_crc32);
    }
    zzip_rewinddir(dir);
  }
  ~ArchiveDir() {
    if (dir)
      zzip_dir_close(dir);
  }
  ArchiveDir(const ArchiveDir&) = delete;
  ArchiveDir& operator=(const ArchiveDir&) = delete;

  // The stored name the reader would open for this name; null when there is none.
  const std::string* storedName(const std::string& name, aFileOpenMode mode) const {
    auto found = members.find(foldMemberName(name));
    if (found == members.end())
      return nullptr;
    if (mode == aFileOpenMode::Data)
      return &found->second.front();
    for (const std::string& stored : found->second)
      if (stored == name)
        return &stored;
    return nullptr;
  }

  // True when some member lies below the folder (given with its trailing "/").
  bool hasFolder(const std::string& folder) const {
    const std::string prefix = foldMemberName(folder);
    auto below = members.lower_bound(prefix);
    return below != members.end() && below->first.compare(0, prefix.size(), prefix) == 0;
  }
};

// Archive prefix (the path in front of the member name, without extension) -> directory.
std::map<std::string, std::unique_ptr<ArchiveDir>>& archiveCache() {
  static std::map<std::string, std::unique_ptr<ArchiveDir>> cache;
  return cache;
}

std::string expand(const std::string& path) {
  const aFileServer* server = aFileServer::getInstance();
  return server ? server->manglePath(path) : path;
}

// The disk form of a path: expanded, with slashes.
std::string diskPath(const std::string& path) { return file_withSlashes(expand(path)); }

class PlainStream final : public aFileStream {
public:
  explicit PlainStream(int fd) : m_io(zzip_get_default_io()), m_fd(fd) {}
  ~PlainStream() override { m_io->fd.close(m_fd); }
  std::size_t read(void* buffer, std::size_t length) override {
    const zzip_ssize_t count = m_io->fd.read(m_fd, buffer, length);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }
  std::int64_t seek(std::int64_t offset, int whence) override { return m_io->fd.seeks(m_fd, offset, whence); }
  std::int64_t tell() override { return m_io->fd.seeks(m_fd, 0, SEEK_CUR); }
  std::int64_t size() override { return m_io->fd.filesize(m_fd); }
  std::int64_t trustedSize() override { return size(); }
  bool isArchiveMember() const override { return false; }
  bool recordedChecksum(std::uint32_t&) const override { return false; }

private:
  zzip_plugin_io_t m_io;
  int m_fd;
};

// Deflate turns at most 1032 bytes into one, and stores what it cannot shrink with a few
// bytes per block: a member whose recorded sizes no deflate stream can have is damaged or
// forged (a stored member's two sizes are one).
constexpr std::int64_t kMaxDeflateRatio = 1032;
constexpr std::int64_t kSizeSlackBytes = 1024;

bool plausibleSizes(const ZZIP_STAT& st) {
  const std::int64_t stated = st.st_size, packed = st.d_csize;
  if (stated < 0 || packed < 0)
    return false;
  if (st.d_compr == 0)
    return stated == packed;
  return stated <= packed * kMaxDeflateRatio + kSizeSlackBytes && packed <= stated + stated / 1024 + kSizeSlackBytes;
}

class MemberStream final : public aFileStream {
public:
  MemberStream(ZZIP_FILE* file, std::int64_t archiveBytes, std::optional<std::uint32_t> crc)
      : m_file(file), m_archiveBytes(archiveBytes), m_crc(crc) {}
  ~MemberStream() override {
    std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
    zzip_close(m_file);
  }
  std::size_t read(void* buffer, std::size_t length) override {
    std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
    const zzip_ssize_t count = zzip_read(m_file, buffer, length);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }
  std::int64_t seek(std::int64_t offset, int whence) override {
    std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
    return zzip_seek(m_file, offset, whence);
  }
  std::int64_t tell() override {
    std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
    return zzip_tell(m_file);
  }
  // The uncompressed size the archive records, so that no inflating is needed to learn it.
  std::int64_t size() override {
    std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
    ZZIP_STAT st{};
    return zzip_fstat(m_file, &st) == 0 ? st.st_size : -1;
  }
  std::int64_t trustedSize() override {
    std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
    ZZIP_STAT st{};
    if (zzip_fstat(m_file, &st) != 0 || !plausibleSizes(st))
      return -1;
    return std::min<std::int64_t>(st.st_size, m_archiveBytes);
  }
  bool isArchiveMember() const override { return true; }
  bool recordedChecksum(std::uint32_t& crc) const override {
    crc = m_crc.value_or(0);
    return m_crc.has_value();
  }

private:
  ZZIP_FILE* m_file;
  std::int64_t m_archiveBytes;
  std::optional<std::uint32_t> m_crc;
};

// The program folder: for paths inside it, archives are looked for only below it (Windows
// writes this folder with backslashes, which the search never split at): "GameData.zip"
// beside the executable counts, an archive named after the program folder or above it not.
const std::string& searchFloor() {
  static const std::string floor = file_getExeFolder();
  return floor;
}

// True when the path begins with the prefix, compared without regard to ASCII case.
bool startsWithCaseless(const std::string& path, const std::string& prefix) {
  if (path.size() < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = path[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z')
      a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z')
      b = static_cast<char>(b - 'A' + 'a');
    if (a != b)
      return false;
  }
  return true;
}

// The longest cached prefix that the path continues with a "/" (compared without regard to
// case), so ".../Menu" never captures ".../MenuExtra/x.png" and a deeper archive wins over
// one above it. The caller holds g_archiveMutex.
const std::pair<const std::string, std::unique_ptr<ArchiveDir>>* cachedArchiveFor(const std::string& path) {
  const std::pair<const std::string, std::unique_ptr<ArchiveDir>>* best = nullptr;
  for (const auto& entry : archiveCache()) {
    const std::string& prefix = entry.first;
    if (path.size() > prefix.size() && path[prefix.size()] == '/' &&
        (!best || prefix.size() > best->first.size()) && startsWithCaseless(path, prefix))
      best = &entry;
  }
  return best;
}

// Opens prefix + ".zip" or ".pak" (the archive file itself found without regard to case)
// and caches its directory. Null with errno set when there is none or it is damaged.
const ArchiveDir* openArchive(const std::string& prefix) {
  zzip_plugin_io_t io = zzip_get_default_io();
  for (zzip_strings_t* extension = g_archiveExtensions; *extension; ++extension) {
    const std::string archivePath = platform::resolveCaseless(prefix + *extension);
    if (archivePath.empty())
      continue;
    const auto info = platform::statPath(archivePath);
    if (!info || !info->isRegularFile)
      continue;
    static zzip_strings_t noExtension[] = {"", nullptr};
    const int fd = __zzip_try_open(archivePath.c_str(), kReadFlags, noExtension, io);
    if (fd < 0)
      continue;
    zzip_error_t error = ZZIP_NO_ERROR;
    ZZIP_DIR* dir = zzip_dir_fdopen_ext_io(fd, &error, g_archiveExtensions, io);
    if (!dir) {
      io->fd.close(fd);
      errno = zzip_errno(error);
      return nullptr;
    }
    auto& cached = archiveCache()[prefix];
    cached = std::make_unique<ArchiveDir>(dir);
    return cached.get();
  }
  errno = ENOENT;
  return nullptr;
}

// The archive that stands for the path (cached or found from the deepest folder up) and
// the member name inside it. Null with errno set when there is none. Holds g_archiveMutex.
const ArchiveDir* findArchive(const std::string& path, std::string& member) {
  if (path.size() > kMaxPathLength) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  if (const auto* cached = cachedArchiveFor(path)) {
    member = path.substr(cached->first.size() + 1);
    return cached->second.get();
  }
  const std::size_t floor = path.compare(0, searchFloor().size(), searchFloor()) == 0 ? searchFloor().size() : 1;
  for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash >= floor; slash = path.rfind('/', slash - 1)) {
    const std::string prefix = path.substr(0, slash);
    errno = 0;
    if (const ArchiveDir* archive = openArchive(prefix)) {
      member = path.substr(slash + 1);
      return archive;
    }
    if (errno != ENOENT)
      return nullptr; // a damaged archive fails the open; no other archive is tried
  }
  errno = ENOENT;
  return nullptr;
}

// Only regular files are read: a pipe or a device planted under a data name would block
// the open or the read, or never end.
bool isPlainFile(const std::string& resolved) {
  const auto info = platform::statPath(resolved);
  return info && info->isRegularFile;
}

// The stream's `length` bytes, read in chunks into a buffer that starts at the size the
// stream can vouch for and grows with the data. Null when the data ends short of the length
// or goes on past it (a damaged or forged size).
std::unique_ptr<char[]> readWhole(aFileStream& stream, std::size_t length, std::size_t& done) {
  constexpr std::size_t kChunkBytes = 256 * 1024;
  const std::int64_t trusted = stream.trustedSize();
  if (trusted < 0)
    return nullptr;
  std::size_t capacity = std::min(length, std::max(kChunkBytes, static_cast<std::size_t>(trusted)));
  std::unique_ptr<char[]> data(new (std::nothrow) char[capacity]);
  done = 0;
  while (data && done < length) {
    if (done == capacity) {
      const std::size_t grown = std::min(length, capacity * 2);
      std::unique_ptr<char[]> larger(new (std::nothrow) char[grown]);
      if (!larger)
        return nullptr;
      std::memcpy(larger.get(), data.get(), done);
      data = std::move(larger);
      capacity = grown;
    }
    const std::size_t step = stream.read(data.get() + done, std::min(kChunkBytes, capacity - done));
    if (step == 0)
      return nullptr; // shorter than it claimed
    done += step;
  }
  char beyond = 0;
  if (stream.read(&beyond, 1) != 0)
    return nullptr; // longer than it claimed
  std::uint32_t recorded = 0;
  if (stream.recordedChecksum(recorded)) {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t at = 0; at < done; at += kChunkBytes)
      crc = crc32(crc, reinterpret_cast<const Bytef*>(data.get() + at),
                  static_cast<uInt>(std::min(kChunkBytes, done - at)));
    if (crc != recorded)
      return nullptr; // damaged, or cut at a forged size
  }
  return data;
}

} // namespace

std::unique_ptr<aFileStream> file_open(const std::string& expandedPath, aFileOpenMode mode) {
  const std::string path = file_withSlashes(expandedPath);
  if (path.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  const std::string resolved = platform::resolveCaseless(path);
  if (!resolved.empty() && isPlainFile(resolved)) {
    const int fd = zzip_get_default_io()->fd.open(resolved.c_str(), kReadFlags);
    if (fd >= 0)
      return std::make_unique<PlainStream>(fd);
  }

  std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
  std::string member;
  const ArchiveDir* archive = findArchive(path, member);
  if (!archive)
    return nullptr;
  const std::string* stored = archive->storedName(member, mode);
  if (!stored) {
    errno = ENOENT;
    return nullptr;
  }
  ZZIP_FILE* file = zzip_file_open(archive->dir, stored->c_str(), 0);
  if (!file) {
    errno = zzip_errno(zzip_error(archive->dir));
    return nullptr;
  }
  const auto checksum = archive->checksums.find(*stored);
  std::optional<std::uint32_t> crc;
  if (checksum != archive->checksums.end())
    crc = checksum->second;
  return std::make_unique<MemberStream>(file, archive->archiveBytes, crc);
}

namespace {

// The whole file at an expanded path; null and size 0 when it cannot be read (or is empty).
// `failed` tells the two apart.
std::unique_ptr<char[]> readExpanded(const std::string& expandedPath, std::size_t& size, bool& failed) {
  size = 0;
  failed = false;
  auto stream = file_open(expandedPath);
  const std::int64_t length = stream ? stream->size() : -1;
  if (length == 0)
    return nullptr;
  std::unique_ptr<char[]> data;
  std::size_t done = 0;
  if (length > 0 && static_cast<std::uint64_t>(length) <= kFileMaxReadBytes)
    data = readWhole(*stream, static_cast<std::size_t>(length), done);
  failed = !data;
  if (data)
    size = done;
  return data;
}

// The worker of file_readAhead and the files it holds. A file asked for is looked up by its
// expanded path: read, it is handed over; being read, the asker waits for it; still queued,
// the asker reads it itself and the worker passes it by; one the worker could not read is
// read again by the asker, whose failure is logged as always. An asker waiting while the list
// is dropped still gets the file it waits for.
class ReadAhead {
public:
  ~ReadAhead() { stop(); }

  void start(std::vector<std::string> expandedPaths) {
    stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.clear();
    for (std::string& path : expandedPaths)
      m_files.push_back(std::make_shared<File>(File{std::move(path)}));
    m_next = 0;
    m_askFrom = 0;
    m_held = 0;
    m_stopping = false;
    try {
      m_worker = std::thread([this] { work(); });
    } catch (const std::system_error&) {
      m_files.clear(); // no thread: every file is read where it is asked for
    }
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
      m_worker.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::shared_ptr<File>& file : m_files)
      file->counted = false;
    m_files.clear();
    m_held = 0;
  }

  // True with the bytes (null for an empty file) when the file was read ahead for this ask.
  bool take(const std::string& expandedPath, std::unique_ptr<char[]>& data, std::size_t& size) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Files are mostly asked for in the list's order: the search starts after the last one taken.
    const auto matches = [&](const std::shared_ptr<File>& candidate) {
      return candidate->state != State::Taken && candidate->path == expandedPath;
    };
    const auto from = m_files.begin() + static_cast<std::ptrdiff_t>(std::min(m_askFrom, m_files.size()));
    auto found = std::find_if(from, m_files.end(), matches);
    if (found == m_files.end()) {
      found = std::find_if(m_files.begin(), from, matches);
      if (found == from)
        return false;
    }
    m_askFrom = static_cast<std::size_t>(found - m_files.begin()) + 1;
    const std::shared_ptr<File> file = *found;
    m_changed.wait(lock, [&] { return file->state != State::Reading; });
    const bool read = file->state == State::Read;
    if (read) {
      data = std::move(file->data);
      size = file->size;
    }
    if (file->counted)
      m_held -= file->size;
    file->counted = false;
    file->state = State::Taken;
    m_changed.notify_all(); // room for the worker, when it waits for some
    return read;
  }

  std::size_t held() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
  }

private:
  // Read ahead but not yet asked for: the worker waits while this much waits.
  static constexpr std::size_t kMostHeldBytes = 64u << 20;

  enum class State { Queued, Reading, Read, Failed, Taken };
  struct File {
    std::string path;
    State state = State::Queued;
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    bool counted = false; // its size is in m_held
  };

  void work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_changed.wait(lock, [&] { return m_stopping || m_next == m_files.size() || m_held < kMostHeldBytes; });
      if (m_stopping || m_next == m_files.size())
        return;
      const std::shared_ptr<File> file = m_files[m_next++];
      if (file->state != State::Queued)
        continue;
      file->state = State::Reading;
      lock.unlock();
      std::size_t size = 0;
      bool failed = false;
      std::unique_ptr<char[]> data = readExpanded(file->path, size, failed);
      lock.lock();
      file->data = std::move(data);
      file->size = size;
      file->state = failed ? State::Failed : State::Read;
      file->counted = true;
      m_held += size;
      m_changed.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::shared_ptr<File>> m_files;
  std::size_t m_next = 0;    // the worker's next file
  std::size_t m_askFrom = 0; // where the next ask's search starts
  std::size_t m_held = 0;
  bool m_stopping = false;
  std::thread m_worker;
};

ReadAhead& readAhead() {
  static ReadAhead instance;
  return instance;
}

} // namespace

std::unique_ptr<char[]> file_readFullAndMalloc(const std::string& path, std::size_t& size) {
  size = 0;
  const std::string expanded = expand(path);
  std::unique_ptr<char[]> data;
  if (readAhead().take(expanded, data, size))
    return data;
  bool failed = false;
  data = readExpanded(expanded, size, failed);
  if (failed)
    a_log("%s%s", kCannotRead, path.c_str());
  return data;
}

std::string file_expandPath(const std::string& path) { return expand(path); }

std::unique_ptr<char[]> file_readExpanded(const std::string& expandedPath, std::size_t& size, bool& failed) {
  return readExpanded(expandedPath, size, failed);
}

void file_readAhead(const std::vector<std::string>& paths) {
  std::vector<std::string> expanded;
  expanded.reserve(paths.size());
  for (const std::string& path : paths)
    expanded.push_back(expand(path));
  readAhead().start(std::move(expanded));
}

void file_stopReadingAhead() { readAhead().stop(); }

std::size_t file_readAheadBytes() { return readAhead().held(); }

std::uint64_t file_getSize(const std::string& path) {
  auto stream = file_open(expand(path), aFileOpenMode::ExactMembers);
  const std::int64_t length = stream ? stream->size() : -1;
  if (length < 0) {
    a_log("%s%s", kCannotSize, path.c_str());
    return 0;
  }
  return static_cast<std::uint64_t>(length);
}

bool file_exists(const std::string& path) { return file_open(expand(path)) != nullptr; }

aFileState file_state(const std::string& path, std::string* why) {
  const std::string expanded = expand(path);
  if (file_open(expanded))
    return aFileState::Readable;
  const int openError = errno;
  const std::string disk = file_withSlashes(expanded);
  // A link that leads nowhere is still listed in its folder, so it resolves.
  const std::string resolved = disk.empty() ? std::string() : platform::resolveCaseless(disk);
  std::string reason;
  if (!resolved.empty()) {
    const auto info = platform::statPath(resolved);
    if (!info && platform::isSymbolicLink(resolved)) {
      reason = "it is a link that leads nowhere";
    } else if (info && info->isDirectory) {
      reason = "it is a folder";
    } else if (info && !info->isRegularFile) {
      reason = "it is not a plain file";
    } else {
      // Opened again for the system's reason: file_open went on to the archives after it.
      const int fd = zzip_get_default_io()->fd.open(resolved.c_str(), kReadFlags);
      const int error = errno;
      if (fd >= 0)
        zzip_get_default_io()->fd.close(fd);
      reason = std::strerror(fd >= 0 ? EIO : error);
    }
  } else if (openError != ENOENT) {
    reason = std::strerror(openError);
  }
  if (reason.empty())
    return aFileState::Absent;
  if (why)
    *why = reason;
  return aFileState::Unreadable;
}

bool file_canRead(const std::string& path, aFileNeed need, const std::string& reader, aFileState* state) {
  std::string why;
  const aFileState found = file_state(path, &why);
  if (state)
    *state = found;
  switch (found) {
  case aFileState::Readable: return true;
  case aFileState::Absent:
    if (need == aFileNeed::Needed)
      a_log("%s. '%s' is missing", reader.c_str(), path.c_str());
    return false;
  case aFileState::Unreadable: break;
  }
  a_log("%s. '%s' cannot be read (%s)", reader.c_str(), path.c_str(), why.c_str());
  return false;
}

bool file_existsOnDisk(const std::string& path) {
  return platform::statPath(platform::resolveCaseless(diskPath(path))).has_value();
}

bool file_isDirectory(const std::string& path) {
  std::string disk = diskPath(path);
  if (!disk.empty() && disk.back() == '/' && disk.size() > 1)
    disk.pop_back();
  const auto info = platform::statPath(platform::resolveCaseless(disk));
  return info && info->isDirectory;
}

bool file_folderExists(const std::string& path) {
  if (path.empty())
    return false;
  if (file_isDirectory(path))
    return true;
  std::string disk = diskPath(path);
  if (disk.empty()) // an assign that stands for no folder at all
    return false;
  if (disk.back() != '/')
    disk += '/';
  if (file_open(disk))
    return true;
  // Archives made without folder entries still hold the folder when a member lies below it.
  std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
  std::string member;
  const ArchiveDir* archive = findArchive(disk, member);
  return archive && archive->hasFolder(member);
}

bool file_write(const std::string& path, const void* data, std::size_t length) {
  const std::string disk = diskPath(path);
  std::string target = platform::resolveCaseless(disk);
  if (target.empty()) {
    const std::string folder = file_getDirectory(disk);
    const std::string resolvedFolder = folder.empty() ? std::string() : platform::resolveCaseless(folder);
    target = (resolvedFolder.empty() ? folder : resolvedFolder) + file_getName(disk);
  }
  return platform::replaceFile(target, data, length);
}

std::string file_getDirectory(const std::string& path) {
  const std::string expanded = expand(path);
  const auto separator = expanded.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : expanded.substr(0, separator + 1);
}

std::string file_getName(const std::string& path) {
  const std::string expanded = expand(path);
  const auto separator = expanded.find_last_of("/\\");
  return separator == std::string::npos ? expanded : expanded.substr(separator + 1);
}

std::string file_getExtension(const std::string& path) {
  const std::string expanded = expand(path);
  const auto dot = expanded.rfind('.');
  if (dot == std::string::npos || expanded.find_first_of("/\\", dot) != std::string::npos)
    return {};
  return expanded.substr(dot + 1);
}

std::string file_withSlashes(std::string path) {
  for (char& c : path) {
    if (c == '\\')
      c = '/';
  }
  return path;
}

const std::string& file_getExeFolder() {
  static const std::string folder = platform::executableFolder();
  return folder;
}

std::string file_getTempPath() { return platform::privateTempFolder(); }

void file_closeArchives() {
  std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
  archiveCache().clear();
}

std::size_t file_cachedArchiveCount() {
  std::lock_guard<std::recursive_mutex> lock(g_archiveMutex);
  return archiveCache().size();
}
