/*
 * Builds sprite animations from ini sections and keeps them in a map whose keys join section name
 * and group. Queued files go through LoadQueuedFiles to LoadFile, which cuts the frames out of an
 * image the image manager has. Loading and removal share one parsed ini file, so consecutive work
 * on the same file parses it once. The image manager must be set before loading, while lookup and
 * removal work without it.
 */
#include "game/CAnimManager.h"

#include "gfx/aImageManager.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"

namespace {

// Thousands of animations the lists lack log twenty names and a count of the rest.
constexpr const char* kCannotFindAnimation = "AnimManager. Cannot find animation: ";
// FindAnimation starts its message with this same constant, so the registered kind and the logged
// text cannot drift apart.
const bool kCannotFindAnimationFolds = aLogRepeats::foldKind(kCannotFindAnimation);

} // namespace

void CAnimManager::OpenFile(const std::string& file) {
  // Changes made on disk to the file read last are not seen until another file has been opened in
  // between.
  if (m_IniRead && m_IniName == file)
    return;
  m_Ini.load(file);
  m_IniName = file;
  m_IniRead = true;
}

void CAnimManager::LoadQueuedFiles() {
  // Loading never queues, but a copy keeps the loop safe if it ever does.
  const auto queue = std::move(m_Queue);
  // A moved-from deque is valid but its content is unspecified, so it is emptied explicitly.
  m_Queue.clear();
  for (const auto& [file, group] : queue)
    LoadFile(file, group);
}

void CAnimManager::LoadFile(const std::string& file, const std::string& group) {
  if (!m_ImageManager) {
    a_log("CAnimManager. Class Not Initialized!");
    return;
  }
  OpenFile(file);
  for (const aOptionsFile::Section& section : m_Ini.getSections()) {
    const std::string key = aImageManager::MakeKey(section.name, group);
    // The map ignores case, so "Walk" and "walk" in one group count as the same animation.
    if (m_Animations.count(key) != 0) {
      a_logText("AnimManager. Animation with name \"" + key + "\" already exist!");
      continue;
    }
    m_Ini.selectSection(section.name);
    const std::string texture = m_Ini.getString("TextureName", "");
    aImage* image = m_ImageManager->HasImage(texture, group) ? m_ImageManager->GetImage(texture, group) : nullptr;
    if (!image)
      continue;
    const aRect first = m_Ini.getRect("RectFirstSprite", aRect());
    short x = first.x, y = first.y;
    const int w = first.width, h = first.height;
    int frameCount = m_Ini.getInt("FramesCount", 0);
    if (frameCount > aSprite::kMaxFrames) {
      a_log("AnimManager. Animation \"%s\": FramesCount %d, only %d are cut", key.c_str(), frameCount,
            aSprite::kMaxFrames);
      frameCount = aSprite::kMaxFrames;
    }
    const float frameSeconds = FrameTime(key, m_Ini.getFloat("AnimSpeed", 0.025f));
    const int mode = m_Ini.getInt("AnimMode", aAnim::LOOP);
    const int step = m_Ini.getInt("PixelsStep", 0);
    const int textureWidth = image->getWidth();

    aAnim anim;
    anim.clearFrames();
    const short firstX = x;
    for (int i = 0; i < frameCount; ++i) {
      anim.addFrame(1, image, aRect(x, y, w, h));
      // Frames run left to right across the texture and wrap to the next row.
      x = static_cast<short>(x + w + step);
      // With a 256 wide texture, 64 wide frames, no step and a start at 0, frames lie at 0, 64,
      // 128 and 192. The next would end at 320, so it moves down a row and back to the first
      // frame's x, which need not be 0.
      if (x + w > textureWidth) {
        y = static_cast<short>(y + h + step);
        x = firstX;
      }
    }
    anim.setFrame(0, 0);
    anim.setFrameTime(frameSeconds);
    anim.setMode(mode);
    anim.play();
    m_Animations.emplace(key, anim);
  }
}

float CAnimManager::FrameTime(const std::string& key, float seconds) {
  // A time of 0 or below (or not a number) is a rate of 0 or below: the animation is held.
  aAnim::RateCheck check = aAnim::RateCheck::Ok;
  // AnimSpeed is seconds per frame but the call takes a rate: 0.025 goes in as 40. The comparison
  // also keeps 0 out of the division.
  const float frameTime = aAnim::frameTimeOfRate(seconds > 0.f ? 1.f / seconds : -1.f, check);
  if (check == aAnim::RateCheck::Held)
    a_log("AnimManager. Animation \"%s\": AnimSpeed %g, the first frame is held", key.c_str(),
          static_cast<double>(seconds));
  else if (check == aAnim::RateCheck::Capped)
    a_log("AnimManager. Animation \"%s\": AnimSpeed %g, %g is used", key.c_str(), static_cast<double>(seconds),
          static_cast<double>(frameTime));
  return frameTime;
}

void CAnimManager::RemoveFile(const std::string& file, const std::string& group) {
  OpenFile(file);
  // The keys are rebuilt from the file's sections, so the group must be the one used for loading.
  // Erasing an absent key does nothing.
  for (const aOptionsFile::Section& section : m_Ini.getSections())
    m_Animations.erase(aImageManager::MakeKey(section.name, group));
}

aAnim* CAnimManager::FindAnimation(const std::string& name, const std::string& group) {
  const auto found = m_Animations.find(aImageManager::MakeKey(name, group));
  if (found == m_Animations.end()) {
    a_logText(kCannotFindAnimation + name + (group.empty() ? "" : " : " + group));
    return nullptr;
  }
  // Points into the map itself. Later loads leave it valid, but removing the animation ends it.
  return &found->second;
}

bool CAnimManager::HasAnimation(const std::string& name, const std::string& group) const {
  return m_Animations.count(aImageManager::MakeKey(name, group)) != 0;
}
