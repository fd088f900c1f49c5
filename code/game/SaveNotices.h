#pragma once
// What a player must still be told of her saved game: that it was set aside (kept beside under
// another name, where she can find it) or that a save of hers could not be made. Each notice
// stands on the disk, beside her save, from the moment it arises until she has read it (the
// notice's own button), so a run that ends first (a close, a kill, the machine's crash) leaves
// it for the next start's Play. A notice is an empty file, as a full disk still takes one:
//   <kept file>.unread    the save, kept as <kept file>, could not be read (or not whole)
//   <kept file>.unlisted  the save, kept as <kept file>, is of a case the game does not have
//   <save>.unsaved        a save of hers was not made, and the run ended before she read so
// Paths may begin with an assign; the files are found through SaveLoadSystem::DiskPath.
#include "platform/AtomicFile.h"

#include <string>
#include <vector>

class SaveNotices {
public:
  enum class Kind { Unreadable, NotListed, NotSaved };

  struct Notice {
    Kind kind = Kind::Unreadable;
    // The disk path of the file the save is kept as; "" for NotSaved.
    std::string keptAs;
    // The notice's own file.
    std::string file;
  };

  // Moves the save at savePath aside (SaveLoadSystem::KeepUnreadable, logged as the owner's
  // "unreadable <what>") with its notice standing before the move. The notice; its keptAs is
  // "" (and no notice stands) when there was no save or it could not be moved.
  static Notice SetAside(const std::string& savePath, Kind kind, const char* owner, const char* what);
  // A save to savePath that was not made, until she has read so; false (logged) when even the
  // notice's file could not be made.
  static bool RememberNotSaved(const std::string& savePath);
  // The notices standing for the save at savePath: those of saves kept beside it, in the
  // order of their names, then a save not made. A notice whose kept file is gone (the run
  // ended before the move, or the player took it) is dropped.
  static std::vector<Notice> Pending(const std::string& savePath);
  // The notice read: its file goes.
  static void Forget(const Notice& notice);
  // A save not made that a later save has made good: its notice goes.
  static void ForgetNotSaved(const std::string& savePath);
  // Every notice of the save (its profile is deleted).
  static void ForgetAll(const std::string& savePath);
};
