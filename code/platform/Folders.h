#pragma once
// Where the program and the per-user data live. Every folder text ends with "/".
#include <optional>
#include <string>

namespace platform {

// The folder of the running executable ("home:").
std::string executableFolder();

// The per-user and all-users folders the engine's assigns are built from.
enum class SpecialFolder {
  UserProfile,   // $HOME
  UserDocuments, // $XDG_DOCUMENTS_DIR, then user-dirs.dirs, then ~/Documents (so for the
                 // next three with their own keys)
  UserMusic,
  UserVideo,
  UserDesktop,
  UserStartMenu, // ~/.local/share/applications
  UserPrograms,  // ~/.local/share/applications
  UserAppData,   // $XDG_DATA_HOME or ~/.local/share
  AllDocuments,  // the all-users folders do not exist here: they fail
  AllMusic,
  AllVideo,
  AllStartMenu,
  AllPrograms,
  AllAppData,
};

// The folder, or nothing when the system has none (the caller falls back).
std::optional<std::string> specialFolder(SpecialFolder which);

// A temporary folder private to this user (mode 0700), made when missing:
// $XDG_RUNTIME_DIR/ovk7/ when the runtime folder is this user's alone, else
// $XDG_CACHE_HOME/ovk7/tmp/ or ~/.cache/ovk7/tmp/. A candidate that exists but is not a real
// folder of this user is passed over. Never a shared /tmp path.
std::string privateTempFolder();

// Makes a folder and every missing parent. True when it exists afterwards.
bool makeFolders(const std::string& path, unsigned mode = 0755);

// True when the path names an existing directory.
bool isDirectory(const std::string& path);

} // namespace platform
