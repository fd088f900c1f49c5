#include "platform/FileSystem.h"

#include "platform/AtomicFile.h"

#include "platform/Folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace platform {
namespace {

// A listing is trusted from the cache only when the folder had been quiet this long when
// it was read: file times are coarse, so a change right after a read can leave the
// folder's modification time unchanged.
constexpr time_t kQuietSeconds = 2;
// Beyond this many cached folders the cache starts afresh.
constexpr std::size_t kMaxCachedFolders = 4096;

struct Listing {
  timespec modified{};
  bool trusted = false;
  std::vector<std::string> names;
};

std::mutex g_listingMutex;
std::unordered_map<std::string, Listing> g_listings;

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The cached listing of a folder, re-read when the folder changed. Null when the folder
// cannot be read. The caller holds g_listingMutex.
const Listing* cachedListing(const std::string& folder) {
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return nullptr;
  auto found = g_listings.find(folder);
  if (found != g_listings.end() && found->second.trusted && sameTime(found->second.modified, st.st_mtim))
    return &found->second;
  if (g_listings.size() >= kMaxCachedFolders)
    g_listings.clear();
  Listing& listing = g_listings[folder];
  listing.modified = st.st_mtim;
  listing.names = listFolder(folder);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  listing.trusted = now.tv_sec - st.st_mtim.tv_sec >= kQuietSeconds;
  return &listing;
}

// The entry of the folder named `name`: itself when present, else the first caseless match.
const std::string* findEntry(const Listing& listing, const std::string& name) {
  if (std::binary_search(listing.names.begin(), listing.names.end(), name)) {
    return &*std::lower_bound(listing.names.begin(), listing.names.end(), name);
  }
  for (const std::string& entry : listing.names) {
    if (strcasecmp(entry.c_str(), name.c_str()) == 0)
      return &entry;
  }
  return nullptr;
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

} // namespace

std::vector<std::string> listFolder(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.empty() ? "." : path.c_str());
  if (!dir)
    return names;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// True when the deepest folder of the path whose listing is cached and trusted is still
// unchanged and lacks the path's next component in any case: the path cannot exist, and one
// system call told so instead of one per missing folder level. The caller holds
// g_listingMutex.
bool missingBelowCachedFolder(const std::string& path) {
  for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
       slash = path.rfind('/', slash - 1)) {
    auto found = g_listings.find(path.substr(0, slash + 1)); // listings are kept by folder with its "/"
    if (found == g_listings.end())
      continue;
    const Listing& listing = found->second;
    struct stat st {};
    if (!listing.trusted || stat(found->first.c_str(), &st) != 0 || !sameTime(listing.modified, st.st_mtim))
      return false;
    const std::size_t end = path.find('/', slash + 1);
    const std::string component = path.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
    return !component.empty() && component != "." && component != ".." && !findEntry(listing, component);
  }
  return false;
}

} // namespace

std::string resolveCaseless(const std::string& path) {
  if (path.empty())
    return {};
  struct stat st {};
  if (stat(path.c_str(), &st) == 0)
    return path;
  {
    std::lock_guard<std::mutex> lock(g_listingMutex);
    if (missingBelowCachedFolder(path))
      return {};
  }

  // The deepest folder that exists as written; only the levels below it are matched from
  // listings, so a missing file costs listings of its own folders, never of "/" or "/tmp".
  std::size_t known = path.size();
  std::string resolved;
  while (resolved.empty()) {
    known = known == 0 ? std::string::npos : path.rfind('/', known - 1);
    if (known == std::string::npos) {
      known = 0;
      break;
    }
    const std::string folder = path.substr(0, known == 0 ? 1 : known);
    if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      resolved = path.substr(0, known + 1);
    else if (known == 0)
      return {};
  }

  std::lock_guard<std::mutex> lock(g_listingMutex);
  std::size_t pos = resolved.size();
  while (pos < path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string::npos)
      end = path.size();
    const std::string component = path.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty())
      continue;
    if (component == "." || component == "..") {
      resolved += component;
    } else {
      const Listing* listing = cachedListing(resolved.empty() ? "." : resolved);
      const std::string* entry = listing ? findEntry(*listing, component) : nullptr;
      if (!entry)
        return {};
      resolved += *entry;
    }
    if (end < path.size())
      resolved += '/';
  }
  return resolved;
}

void forgetFolderListings() {
  std::lock_guard<std::mutex> lock(g_listingMutex);
  g_listings.clear();
}

std::optional<PathInfo> statPath(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0)
    return std::nullopt;
  return PathInfo{S_ISDIR(st.st_mode), S_ISREG(st.st_mode), static_cast<std::uint64_t>(st.st_size)};
}

bool isSymbolicLink(const std::string& path) {
  struct stat st {};
  return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

MakeFolderResult makeFolder(const std::string& path, unsigned mode) {
  if (mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0)
    return MakeFolderResult::Made;
  switch (errno) {
  case EEXIST: return MakeFolderResult::Exists;
  case ENOENT: return MakeFolderResult::ParentMissing;
  default: return MakeFolderResult::Failed;
  }
}

bool makePrivateFolder(const std::string& path) {
  const std::string folder = withoutTrailingSlash(path);
  if (folder.empty())
    return false;
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0) {
    const auto slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0)
      makeFolders(folder.substr(0, slash));
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
    if (lstat(folder.c_str(), &st) != 0)
      return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid())
    return false;
  if ((st.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0)
    return false;
  return true;
}

bool replaceFile(const std::string& path, const void* data, std::size_t length) {
  // A file that is replaced keeps its permissions; a new one is this user's only.
  struct stat old {};
  const bool hadFile = stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (!replaceFileDurably(path, data, length))
    return false;
  if (hadFile)
    chmod(path.c_str(), old.st_mode & 0777);
  return true;
}

bool removeFile(const std::string& path) { return !path.empty() && unlink(path.c_str()) == 0; }

std::string realPath(const std::string& path) {
  if (path.empty())
    return {};
  char* real = realpath(path.c_str(), nullptr);
  if (!real)
    return {};
  std::string result = real;
  std::free(real);
  return result;
}

bool removeFolder(const std::string& path) { return !path.empty() && rmdir(withoutTrailingSlash(path).c_str()) == 0; }

} // namespace platform
