#pragma once
// The file server: path assigns ("gamedata:Images/bg.png"), folder and file helpers, and
// disk copies of packed files for components that need a real file.
//
// One instance, a member of the application object, built before anything reads a file.
// Its constructor publishes it (aFileServer::getInstance) and its destructor withdraws it;
// the file_* functions (kernel/a_file.h) expand their paths through it whenever it exists.
//
// Built-in assigns, made by the constructor in this order (every folder ends with "/"):
//   home         the executable's folder
//   temp         a folder private to this user (mode 0700)
//   userprof     $HOME
//   userdocs, usermusic, uservideo, userdesktop   the XDG user folders
//   userstart, userprogs                          $XDG_DATA_HOME/applications/
//   userappdata  $XDG_DATA_HOME (default ~/.local/share)
//   alldocs, allmusic, allvideo, allstart, allprogs, allappdata
//                the all-users folders, which do not exist here: they are "temp:"
// A folder the system does not have is "temp:" as well.
#include "util/a_string.h"

#include <map>
#include <string>

class aFileServer {
public:
  aFileServer();
  // Deletes every extracted copy and then the extraction folder (when empty).
  ~aFileServer();
  aFileServer(const aFileServer&) = delete;
  aFileServer& operator=(const aFileServer&) = delete;

  // The live file server, or null.
  static aFileServer* getInstance();

  // Names shorter than 2 characters are refused ("aFileServer::setAssign(%s) less than 2
  // chars, ignored"); "home" cannot be redefined ("aFileServer::setAssign(%s) override
  // failed!"). The folder is expanded now (it may use earlier assigns) and stored,
  // replacing an earlier value. Names are compared without regard to case.
  void setAssign(const std::string& name, const std::string& folder);
  // The folder of an assign (already expanded); "" when there is no such assign.
  std::string getAssign(const std::string& name) const;

  // A colon at index 2 or later (the first colon counts) ends an assign name: a known
  // name gives its folder followed by the rest; an unknown one logs
  // "aFileServer::manglePath(%s) not valid!" and gives the path unchanged. Paths with
  // the first colon at index 0 or 1, or with none, are returned unchanged. Separators
  // are not rewritten.
  std::string manglePath(const std::string& path) const;
  // manglePath without the log line: false (and `expanded` = the path) for an unknown assign.
  bool expandAssign(const std::string& path, std::string& expanded) const;

  // file_exists (archives too) when withArchives, else file_existsOnDisk.
  bool isFileExist(const std::string& path, bool withArchives = true) const;
  // file_folderExists (archives too) when withArchives, else file_isDirectory.
  bool isFolderExist(const std::string& path, bool withArchives = true) const;

  // Makes every missing level of the expanded path. A level whose parent is missing logs
  // "aFileServer::makeDir(%s...) failed!" with the path up to that level and gives false.
  bool makeDir(const std::string& path);
  // True when the file was removed; otherwise false and "aFileServer::deleteFile(%s)
  // failed!" with the path as given.
  bool deleteFile(const std::string& path);

  // A disk path holding the file's content (callers use it for packed files; a plain
  // file is copied the same way). The copy is written once per run into a folder private
  // to this user ("temp:" + product name + "/", mode 0700) under a name unique to the data
  // path, so two files of the same name never share a copy and no member name can reach
  // outside that folder. A later call for the same path (compared without regard to case)
  // gives the same copy without reading again. "" when the file cannot be read or the
  // copy cannot be written.
  std::string getRealPath(const std::string& path);

  // The product name that names the extraction folder ("Unnamed" until set); the
  // application object sets it at init.
  void setProductName(const std::string& product);

private:
  std::map<std::string, std::string, aLessNoCase> m_assigns;
  std::map<std::string, std::string, aLessNoCase> m_extracted;
  std::string m_extractFolder;
  std::string m_productName = "Unnamed";
};
