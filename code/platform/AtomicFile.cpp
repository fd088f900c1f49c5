#include "platform/AtomicFile.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

class SystemFileWriter : public FileWriter {
public:
  Handle create(const std::string& path) override {
    int fd;
    do
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    return fd < 0 ? kNoHandle : fd;
  }

  std::int64_t write(Handle file, std::uint64_t offset, const void* data, std::size_t size) override {
    ssize_t written;
    do
      written = ::pwrite(file, data, size, static_cast<off_t>(offset));
    while (written < 0 && errno == EINTR);
    // The device starts on what was written while the next piece is copied, so the sync at
    // the end waits for the last piece rather than the whole file. Only a hint: the sync
    // still reports every error.
    if (written > 0)
      ::sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);
    return written;
  }

  bool sync(Handle file) override { return ::fsync(file) == 0; }

  // A failed close still releases the descriptor, so it is never retried.
  bool close(Handle file) override { return ::close(file) == 0; }

  bool rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }

  bool syncFolder(const std::string& folder) override {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
      return false;
    // Some file systems cannot sync a folder at all (EINVAL): their renames are as durable as they get.
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
  }

  bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
};

SystemFileWriter g_systemWriter;
FileWriter* g_writer = &g_systemWriter;

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A step that failed: why, read from errno before anything else can change it.
WriteError failedStep() { return writeErrorOf(errno); }

WriteError writeAll(FileWriter& writer, FileWriter::Handle file, const std::uint8_t* data, std::size_t from,
                    std::size_t to) {
  while (from < to) {
    std::int64_t written = writer.write(file, from, data + from, to - from);
    if (written == 0)
      return WriteError::DiskFull; // 0 bytes from a regular file means no space: waiting will not help
    if (written < 0)
      return failedStep();
    from += static_cast<std::size_t>(written);
  }
  return WriteError::None;
}

// The pieces, each made ready just before it is written: from the end of the body towards its
// start, then the trailer.
WriteError writePieces(FileWriter& writer, FileWriter::Handle file, const std::uint8_t* data, std::size_t size,
                       std::size_t trailer, const std::function<void(std::size_t, std::size_t)>& ready) {
  const std::size_t body = size - std::min(trailer, size);
  for (std::size_t to = body; to > 0;) {
    const std::size_t from = (to - 1) / kReplacementPieceBytes * kReplacementPieceBytes;
    if (ready)
      ready(from, to);
    if (const WriteError why = writeAll(writer, file, data, from, to); why != WriteError::None)
      return why;
    to = from;
  }
  if (body == size)
    return WriteError::None;
  if (ready)
    ready(body, size);
  return writeAll(writer, file, data, body, size);
}

// The system's error numbers a player can be told about, by kind.
constexpr struct {
  int systemError;
  WriteError kind;
} kWriteErrors[] = {
    {ENOSPC, WriteError::DiskFull},  {EDQUOT, WriteError::DiskFull},   {EACCES, WriteError::NotAllowed},
    {EPERM, WriteError::NotAllowed}, {EROFS, WriteError::ReadOnly},    {ENOENT, WriteError::NoFolder},
    {ENOTDIR, WriteError::NoFolder}, {EFBIG, WriteError::TooLarge},
};

// In the order of WriteError.
constexpr const char* kWriteErrorWords[] = {
    "",
    "the disk is full",
    "this user may not write there",
    "the disk is read-only",
    "the folder does not exist",
    "the file is too large",
    "the system could not write it",
};
static_assert(std::size(kWriteErrorWords) == static_cast<std::size_t>(WriteError::Failed) + 1);

} // namespace

WriteError writeErrorOf(int systemError) {
  for (const auto& known : kWriteErrors)
    if (known.systemError == systemError)
      return known.kind;
  return WriteError::Failed;
}

const char* describe(WriteError error) { return kWriteErrorWords[static_cast<std::size_t>(error)]; }

FileWriter& fileWriter() { return *g_writer; }

FileWriter& systemFileWriter() { return g_systemWriter; }

void setFileWriter(FileWriter* replacement) { g_writer = replacement ? replacement : &g_systemWriter; }

std::string replacementTempPath(const std::string& path) { return path + ".tmp"; }

bool replaceFileDurably(const std::string& path, const void* data, std::size_t size) {
  return replaceFileDurably(path, data, size, 0, nullptr, nullptr);
}

bool replaceFileDurably(const std::string& path, const void* data, std::size_t size, std::size_t trailer,
                        const std::function<void(std::size_t from, std::size_t to)>& ready, WriteError* error,
                        WriteError* folderUnsynced) {
  const auto finish = [error](WriteError why) {
    if (error)
      *error = why;
    return why == WriteError::None;
  };
  if (folderUnsynced)
    *folderUnsynced = WriteError::None;
  FileWriter& writer = fileWriter();
  const std::string temp = replacementTempPath(path);
  FileWriter::Handle file = writer.create(temp);
  if (file == FileWriter::kNoHandle)
    return finish(failedStep());
  WriteError why = writePieces(writer, file, static_cast<const std::uint8_t*>(data), size, trailer, ready);
  if (why == WriteError::None && !writer.sync(file))
    why = failedStep();
  if (!writer.close(file) && why == WriteError::None)
    why = failedStep();
  if (why == WriteError::None && !writer.rename(temp, path))
    why = failedStep();
  if (why != WriteError::None) {
    writer.remove(temp);
    return finish(why);
  }
  // The new file stands whole under its name: a folder that cannot be synced fails nothing.
  if (!writer.syncFolder(folderOf(path)) && folderUnsynced)
    *folderUnsynced = failedStep();
  return finish(WriteError::None);
}

namespace {

template <typename Buffer>
ReadStatus readWholeFileInto(const std::string& path, std::size_t maxBytes, Buffer& out) {
  out.clear();
  int fd;
  do
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a FIFO planted here must not block us
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;

  ReadStatus status = ReadStatus::Ok;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    status = ReadStatus::Failed;
  else if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
    status = ReadStatus::TooLarge;
  else {
    // The size is only a hint: the file may change under us, so the read stays bounded by maxBytes.
    auto readSome = [fd](std::uint8_t* into, std::size_t count) {
      ssize_t got;
      do
        got = ::read(fd, into, count);
      while (got < 0 && errno == EINTR);
      return got;
    };
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
      if (filled == out.size()) {
        // Full: a one-byte probe tells the end (the usual case) from a file that grew,
        // without growing the buffer for nothing.
        std::uint8_t probe;
        const ssize_t extra = readSome(&probe, 1);
        if (extra <= 0) {
          status = extra < 0 ? ReadStatus::Failed : ReadStatus::Ok;
          break;
        }
        if (out.size() >= maxBytes) {
          status = ReadStatus::TooLarge;
          break;
        }
        out.resize(std::min(maxBytes, out.size() + 65536));
        out[filled++] = probe;
        continue;
      }
      ssize_t got = readSome(out.data() + filled, out.size() - filled);
      if (got <= 0) {
        status = got < 0 ? ReadStatus::Failed : ReadStatus::Ok;
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
    out.resize(filled);
  }
  ::close(fd);
  if (status != ReadStatus::Ok) {
    out.clear();
    out.shrink_to_fit();
  }
  return status;
}

} // namespace

ReadStatus readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
  return readWholeFileInto(path, maxBytes, out);
}

ReadStatus readWholeFile(const std::string& path, std::size_t maxBytes, ByteBuffer& out) {
  return readWholeFileInto(path, maxBytes, out);
}

bool isFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

constexpr int kAsideNames = 1000;

std::string asideName(const std::string& path, int number) {
  return path + ".old" + (number == 1 ? std::string() : std::to_string(number));
}

} // namespace

std::string freeAsideName(const std::string& path) {
  for (int number = 1; number < kAsideNames; ++number) {
    std::string target = asideName(path, number);
    if (::access(target.c_str(), F_OK) != 0 && errno == ENOENT)
      return target;
  }
  return "";
}

std::string moveFileAside(const std::string& path) {
  for (int number = 1; number < kAsideNames; ++number) {
    std::string target = asideName(path, number);
    // A hard link never replaces an existing name, so an earlier copy is never lost.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      fileWriter().syncFolder(folderOf(path));
      return target;
    }
    if (errno == EEXIST)
      continue;
    // File systems without hard links: rename, after checking that the name is still free.
    if ((errno == EPERM || errno == EOPNOTSUPP) && ::access(target.c_str(), F_OK) != 0 &&
        ::rename(path.c_str(), target.c_str()) == 0) {
      fileWriter().syncFolder(folderOf(path));
      return target;
    }
    break;
  }
  return "";
}

} // namespace platform
