/*
 * Stores what the player must be told about her save as marker files, with the whole message in
 * the file's name: a path plus an ending for the kind. SetAside and RememberNotSaved make the
 * markers, Pending rebuilds the notices by listing the save's folder, and the Forget methods
 * delete them. Nothing is held in memory between calls, so the folder is the only record.
 */
#include "game/SaveNotices.h"

#include "game/SaveLoadSystem.h"
#include "kernel/a_log.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <iterator>

namespace {

// Each kind's ending of its notice's file name, in the order of SaveNotices::Kind.
constexpr const char* kNoticeEndings[] = {".unread", ".unlisted", ".unsaved"};

const char* noticeEnding(SaveNotices::Kind kind) { return kNoticeEndings[static_cast<int>(kind)]; }

bool standNotice(const std::string& file) {
  if (platform::replaceFileDurably(file, nullptr, 0))
    return true;
  a_log("SaveNotices: the notice \"%s\" could not be made: the player is told this run only", file.c_str());
  return false;
}

void removeNotice(const std::string& file) {
  // The file is looked for first, so forgetting a notice that never stood is silent and only a
  // failed removal is logged.
  if (platform::isFile(file) && !platform::removeFile(file))
    a_log("SaveNotices: the notice \"%s\" could not be removed", file.c_str());
}

std::string folderOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

SaveNotices::Notice SaveNotices::SetAside(const std::string& savePath, Kind kind, const char* owner, const char* what) {
  Notice notice;
  notice.kind = kind;
  const std::string save = SaveLoadSystem::DiskPath(savePath);
  if (!platform::isFile(save))
    return notice;
  // The notice stands before the save moves: a run ended between the two leaves a notice
  // without its kept file, which the next start drops, and the save still in its place.
  const std::string expected = platform::freeAsideName(save);
  // The name is only foretold here. With none foretold the move is still tried, and the notice is
  // made after it.
  const bool standing = !expected.empty() && standNotice(expected + noticeEnding(kind));
  notice.keptAs = SaveLoadSystem::KeepUnreadable(savePath, owner, what);
  if (notice.keptAs.empty()) {
    if (standing)
      removeNotice(expected + noticeEnding(kind));
    return notice;
  }
  // The name the save really got decides. Pending finds the kept file by cutting the ending off
  // the marker's name, so a marker made under another foretold name is renamed, or made afresh
  // when the rename fails.
  notice.file = notice.keptAs + noticeEnding(kind);
  if (!standing)
    standNotice(notice.file);
  else if (notice.keptAs != expected && std::rename((expected + noticeEnding(kind)).c_str(), notice.file.c_str()) != 0)
    standNotice(notice.file);
  return notice;
}

bool SaveNotices::RememberNotSaved(const std::string& savePath) {
  return standNotice(SaveLoadSystem::DiskPath(savePath) + noticeEnding(Kind::NotSaved));
}

std::vector<SaveNotices::Notice> SaveNotices::Pending(const std::string& savePath) {
  const std::string save = SaveLoadSystem::DiskPath(savePath);
  const std::string folder = folderOfPath(save);
  const std::string saveName = save.substr(folder.size() + 1);
  std::vector<Notice> notices;
  Notice notSaved;
  for (const std::string& name : platform::listFolder(folder)) {
    // For the save "p.sav" this passes "p.sav.old.unread" but not "p.sav2.old.unread", which
    // belongs to another save.
    if (name.size() <= saveName.size() || name.compare(0, saveName.size(), saveName) != 0 ||
        name[saveName.size()] != '.')
      continue;
    for (int kind = 0; kind < static_cast<int>(std::size(kNoticeEndings)); ++kind) {
      const std::string ending = kNoticeEndings[kind];
      if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
        continue;
      Notice notice;
      notice.kind = static_cast<Kind>(kind);
      notice.file = folder + "/" + name;
      if (notice.kind == Kind::NotSaved) {
        if (name == saveName + ending)
          notSaved = notice;
        break;
      }
      notice.keptAs = notice.file.substr(0, notice.file.size() - ending.size());
      // A marker "p.sav.unread" would name the save itself as the kept file; it lacks ".old", so
      // it is neither listed nor removed.
      if (notice.keptAs.compare(0, save.size() + 4, save + ".old") != 0)
        break;
      if (platform::isFile(notice.keptAs))
        notices.push_back(notice);
      else
        removeNotice(notice.file);
      break;
    }
  }
  if (!notSaved.file.empty())
    notices.push_back(notSaved);
  return notices;
}

void SaveNotices::Forget(const Notice& notice) {
  if (!notice.file.empty())
    removeNotice(notice.file);
}

void SaveNotices::ForgetNotSaved(const std::string& savePath) {
  removeNotice(SaveLoadSystem::DiskPath(savePath) + noticeEnding(Kind::NotSaved));
}

void SaveNotices::ForgetAll(const std::string& savePath) {
  // Pending returns its own list, so removing files does not disturb the loop. The kept saves
  // themselves stay.
  for (const Notice& notice : Pending(savePath))
    Forget(notice);
}
