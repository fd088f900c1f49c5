#include "platform/Folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/')
    path += '/';
  return path;
}

std::optional<std::string> envFolder(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value || value[0] != '/')
    return std::nullopt;
  return withSlash(value);
}

std::optional<std::string> home() { return envFolder("HOME"); }

std::optional<std::string> underHome(const char* relative) {
  auto h = home();
  if (!h)
    return std::nullopt;
  return withSlash(*h + relative);
}

// user-dirs.dirs is a few lines; a larger file is not one.
constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

// The value of a user-dirs.dirs line "KEY=value" for the key: a double-quoted path (with
// backslash escapes) that is absolute or starts with $HOME. Nothing for another key or form.
std::optional<std::string> userDirsValue(const std::string& line, const std::string& key) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
    return std::nullopt;
  at += key.size();
  if (line.compare(at, 2, "=\"") != 0)
    return std::nullopt;
  std::string value;
  bool closed = false;
  for (at += 2; at < line.size() && !closed; ++at) {
    if (line[at] == '\\' && at + 1 < line.size())
      value += line[++at];
    else if (line[at] == '"')
      closed = true;
    else
      value += line[at];
  }
  if (!closed)
    return std::nullopt;
  if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
    auto h = home();
    if (!h)
      return std::nullopt;
    value = *h + value.substr(value.size() > 5 ? 6 : 5);
  }
  if (value.empty() || value[0] != '/')
    return std::nullopt;
  return withSlash(value);
}

// The folder the user's user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config) names under the
// key; the last line naming it counts, as when the shell reads the file.
std::optional<std::string> userDirsFolder(const char* key) {
  std::optional<std::string> config = envFolder("XDG_CONFIG_HOME");
  if (!config)
    config = underHome(".config");
  if (!config)
    return std::nullopt;
  const std::string path = *config + "user-dirs.dirs";
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kMaxUserDirsBytes)
    return std::nullopt;
  std::ifstream in(path);
  std::optional<std::string> found;
  std::string line;
  std::size_t read = 0;
  while (read <= kMaxUserDirsBytes && std::getline(in, line)) {
    read += line.size() + 1;
    if (auto value = userDirsValue(line, key))
      found = value;
  }
  return found;
}

// The environment's value, else user-dirs.dirs', else the folder under the home folder.
std::optional<std::string> xdgUserDir(const char* envName, const char* fallback) {
  if (auto fromEnv = envFolder(envName))
    return fromEnv;
  if (auto fromFile = userDirsFolder(envName))
    return fromFile;
  return underHome(fallback);
}

// The folder's own status (a link is not followed).
bool folderStatus(const std::string& path, struct stat& st) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A real folder (not a link) owned by this user.
bool isOwnFolder(const std::string& path) {
  struct stat st {};
  return folderStatus(path, st) && st.st_uid == getuid();
}

// A real folder of this user that no one else may write to.
bool isUnsharedOwnFolder(const std::string& path) {
  struct stat st {};
  return folderStatus(path, st) && st.st_uid == getuid() && (st.st_mode & 022) == 0;
}

// Makes the folder with its parents; true when it then is a real folder of this user, whose
// mode is set to 0700.
bool makePrivate(const std::string& path) {
  makeFolders(path, 0700);
  return isOwnFolder(path) && chmod(path.c_str(), 0700) == 0;
}

} // namespace

std::string executableFolder() {
  char buffer[PATH_MAX + 1];
  ssize_t length = readlink("/proc/self/exe", buffer, PATH_MAX);
  if (length <= 0)
    return "./";
  std::string path(buffer, static_cast<size_t>(length));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::optional<std::string> specialFolder(SpecialFolder which) {
  switch (which) {
  case SpecialFolder::UserProfile: return home();
  case SpecialFolder::UserDocuments: return xdgUserDir("XDG_DOCUMENTS_DIR", "Documents");
  case SpecialFolder::UserMusic: return xdgUserDir("XDG_MUSIC_DIR", "Music");
  case SpecialFolder::UserVideo: return xdgUserDir("XDG_VIDEOS_DIR", "Videos");
  case SpecialFolder::UserDesktop: return xdgUserDir("XDG_DESKTOP_DIR", "Desktop");
  case SpecialFolder::UserStartMenu:
  case SpecialFolder::UserPrograms: {
    auto data = specialFolder(SpecialFolder::UserAppData);
    if (!data)
      return std::nullopt;
    return *data + "applications/";
  }
  case SpecialFolder::UserAppData: return xdgUserDir("XDG_DATA_HOME", ".local/share");
  default: return std::nullopt;
  }
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolders(const std::string& path, unsigned mode) {
  if (path.empty())
    return false;
  std::string current;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos)
      next = path.size();
    current = path.substr(0, next);
    if (!current.empty() && !isDirectory(current)) {
      if (mkdir(current.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return false;
    }
    pos = next + 1;
  }
  return isDirectory(path);
}

std::string privateTempFolder() {
  // The first candidate that is, or becomes, a real folder of this user with mode 0700; a
  // folder someone else made (or a link planted in its place) is passed over. The runtime
  // folder counts only when it is what the XDG rules promise: this user's, and writable by
  // no one else (some systems point it at a shared folder such as /tmp).
  std::string base;
  if (auto runtime = envFolder("XDG_RUNTIME_DIR"); runtime && isUnsharedOwnFolder(*runtime) &&
                                                   makePrivate(*runtime + "ovk7/"))
    base = *runtime + "ovk7/";
  else if (auto cache = envFolder("XDG_CACHE_HOME"); cache && makePrivate(*cache + "ovk7/tmp/"))
    base = *cache + "ovk7/tmp/";
  else if (auto h = home(); h && makePrivate(*h + ".cache/ovk7/tmp/"))
    base = *h + ".cache/ovk7/tmp/";
  else
    base = executableFolder() + ".tmp/";
  return base;
}

} // namespace platform
