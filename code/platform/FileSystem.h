#pragma once
// Disk access the file layer needs beyond standard C: caseless path resolution for data
// authored on Windows, folder listings, private folders and atomic file replacement.
// Every path here uses "/" separators; callers convert backslashes first.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The path as it exists on disk: the path itself when it exists exactly; otherwise the
// first entry (in byte order) matching each component without regard to A-Z case, folder
// by folder. "" when some component has no match. Folder listings are cached and re-read
// when the folder changes. "." and ".." components are taken as written.
std::string resolveCaseless(const std::string& path);

// The absolute path of an existing file or folder with every symbolic link, "." and ".."
// worked out (realpath(3)): two spellings of one file give the same text. "" when the path
// does not exist.
std::string realPath(const std::string& path);

// Drops every cached folder listing (after the caller changed folders behind our back).
void forgetFolderListings();

// The names in a folder (no "." or ".."), sorted by bytes; empty when it cannot be read.
std::vector<std::string> listFolder(const std::string& path);

struct PathInfo {
  bool isDirectory = false;
  // A regular file: neither a folder nor a pipe, socket or device, so opening and reading
  // it never waits for another process.
  bool isRegularFile = false;
  std::uint64_t sizeBytes = 0;
};
// What stat(2) reports for the path (symbolic links followed); nothing when it fails.
std::optional<PathInfo> statPath(const std::string& path);
// True when the path itself is a symbolic link (lstat(2)), wherever it leads.
bool isSymbolicLink(const std::string& path);

enum class MakeFolderResult { Made, Exists, ParentMissing, Failed };
// One mkdir(2) of exactly this path.
MakeFolderResult makeFolder(const std::string& path, unsigned mode = 0755);

// Makes the folder (and missing parents) for this user only: mode 0700, owned by this
// user, a real folder (not a symbolic link). An existing folder of ours is set to 0700;
// false when the folder belongs to someone else or is not a folder.
bool makePrivateFolder(const std::string& path);

// replaceFileDurably (the temporary file beside the target, synced, renamed over it, the
// folder synced), so readers see the old file or the whole new one and a link planted at the
// target is replaced, never followed. A replaced regular file keeps its permissions; a new
// file gets mode 0600. False when the new file could not be put in place (the temporary file
// is removed).
bool replaceFile(const std::string& path, const void* data, std::size_t length);

// unlink(2) and rmdir(2); true on success.
bool removeFile(const std::string& path);
bool removeFolder(const std::string& path);

} // namespace platform
