#pragma once
// Named sprite animations read from ini files: one section per animation, cut from an image
// of the image manager. Found by name, or name + ":" + group, without regard to case.
#include "gfx/a_anim.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <deque>
#include <map>
#include <string>
#include <utility>

class aImageManager;

class CAnimManager {
public:
  CAnimManager() = default;
  CAnimManager(const CAnimManager&) = delete;
  CAnimManager& operator=(const CAnimManager&) = delete;

  void SetImageManager(aImageManager* images) { m_ImageManager = images; }

  void AddFile(const std::string& file, const std::string& group) { m_Queue.emplace_back(file, group); }
  // Loads the queued files in queue order, then empties the queue.
  void LoadQueuedFiles();
  void ClearQueue() { m_Queue.clear(); }
  std::size_t GetQueuedCount() const { return m_Queue.size(); }

  // A section whose image is missing is skipped without a message; a key loaded before is
  // logged and keeps its first animation. More frames than a sprite holds are logged and
  // cut; an AnimSpeed of 0 or below is logged and holds the first frame, one under a
  // thousandth of a second is logged and raised to it.
  void LoadFile(const std::string& file, const std::string& group);
  void RemoveFile(const std::string& file, const std::string& group);
  // Null, logged, when there is none.
  aAnim* FindAnimation(const std::string& name, const std::string& group);
  bool HasAnimation(const std::string& name, const std::string& group) const;

private:
  // Reads the ini file unless it is the one read last.
  void OpenFile(const std::string& file);
  // The frame time of AnimSpeed seconds, bounded (see LoadFile); logs what it changes.
  static float FrameTime(const std::string& key, float seconds);

  std::map<std::string, aAnim, aLessNoCase> m_Animations;
  aImageManager* m_ImageManager = nullptr;
  aOptionsFile m_Ini;
  std::string m_IniName;
  bool m_IniRead = false;
  std::deque<std::pair<std::string, std::string>> m_Queue;
};
