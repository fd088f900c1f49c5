/*
 * Loads block animations from ini files into a map and hands them out by name. Loading, lookup and
 * unloading all build their key with aImageManager::MakeKey, so they agree on which names mean the
 * same animation.
 */
#include "gfx/aAdvAnimManager.h"

#include "gfx/aImageManager.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"

namespace {

// Thousands of block animations the lists lack log twenty names and a count of the rest.
constexpr const char* kCannotFindBlockAnimation = "aAdvAnimManager. Cannot find animation: ";
const bool kCannotFindBlockAnimationFolds = aLogRepeats::foldKind(kCannotFindBlockAnimation);

} // namespace

void aAdvAnimManager::LoadFile(const std::string& folder, const std::string& line, const std::string& listName) {
  if (!m_ImageManager) {
    a_logText("aAdvAnimManager::LoadFile(). Class Not Initialized!");
    return;
  }
  const std::string key = aImageManager::MakeKey(line, listName);
  // Checked before the file is read, so a duplicate keeps the animation already loaded, and
  // pointers to it stay valid.
  if (m_Animations.count(key) != 0) {
    a_log("aAdvAnimManager::LoadFile(). Animation with name \"%s\" already loaded!", line.c_str());
    return;
  }
  auto animation = std::make_shared<aAdvAnim>();
  // Entered only after a successful Load, so a failed name leaves no entry and can be tried again.
  if (animation->Load(folder + line + ".ini", m_ImageManager, listName))
    m_Animations.emplace(key, std::move(animation));
}

bool aAdvAnimManager::UnloadFile(const std::string& line, const std::string& listName) {
  return m_Animations.erase(aImageManager::MakeKey(line, listName)) != 0;
}

aAdvAnim* aAdvAnimManager::GetAnimation(const std::string& name, const std::string& listName) {
  const auto found = m_Animations.find(aImageManager::MakeKey(name, listName));
  if (found == m_Animations.end()) {
    a_log("%s%s", kCannotFindBlockAnimation, name.c_str());
    return nullptr;
  }
  // The map keeps ownership: the pointer must not be used after UnloadFile for the same key.
  return found->second.get();
}

bool aAdvAnimManager::HasAnimation(const std::string& name, const std::string& listName) const {
  return m_Animations.count(aImageManager::MakeKey(name, listName)) != 0;
}
