#pragma once
// The sounds of the sound lists ("sounds:_sounds.list", "ambients:_sounds.list" and the
// lists of rooms), found by file stem, or stem + ":" + list name, without regard to case.
//
// A line: the file name with its extension, a blank, then optionally settings between
// braces, comma-separated name=value pairs:
//   click.ogg {Volume = 0.5, StreamPlay = 0, Priority = 128, SoundGroup = ui}
// A value its setting does not take (a Volume that is no number in 0..1: "0,8" with its decimal
// comma, "0.8 loud", nothing, 1.5; a Priority that is no integer in 0..255) is the setting's
// default, logged with the sound's path and the value, and with the list's file and line: after
// the path for a list queued as tasks, on a line of its own for a list loaded at once.
#include "kernel/aBaseManager.h"
#include "kernel/aSound.h"
#include "util/a_string.h"

#include <map>
#include <memory>
#include <string>

class aSoundManager : public aBaseManager {
public:
  aSoundManager() = default;
  ~aSoundManager() override = default;

  // The sound of that name (and list); logs "aSoundManager. Cannot find sound" and gives
  // null when there is none.
  aSound* GetSound(const std::string& name, const std::string& listName);
  bool IsSoundExist(const std::string& name, const std::string& listName) const;
  // Plays the sound on its single channel; a missing sound plays nothing.
  void PlaySound(const std::string& name, const std::string& listName, bool loop);

  // The line up to the first blank after its first "."; "" (logged) when there is none.
  std::string GetFileName(const std::string& line) override;
  // Loads the line's sound into the main group named by the running task's extra value.
  void LoadFile(const std::string& folder, const std::string& line, const std::string& listName) override;
  // Removes the sound of a line (or of a bare file name) under the same key it was loaded
  // with; false when there is none.
  bool UnloadFile(const std::string& line, const std::string& listName) override;

  // The key of a file: its stem (up to the last "."), + ":" + list name when one is given.
  static std::string MakeKey(const std::string& file, const std::string& listName);
  // GetFileName without the log line: "" when the line has no blank after its first ".".
  static std::string LineFileName(const std::string& line);
  // aSound::prefetch for the file of every line of the list, as a load of it names the file.
  // Quiet: a missing list or a bad line is passed by, for the load itself to report.
  static void PrefetchList(const std::string& listFile);

private:
  std::map<std::string, std::unique_ptr<aSound>, aLessNoCase> m_Sounds;
};
