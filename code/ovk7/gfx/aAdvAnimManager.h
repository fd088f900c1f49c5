#pragma once
// The block animations of the animation lists, found by name, or name + ":" + list name,
// without regard to case. A list line is the animation's name; its file is
// <list folder><name>.ini. The owner sets the image manager before loading.
#include "gfx/aAdvAnim.h"
#include "kernel/aBaseManager.h"
#include "util/a_string.h"

#include <map>
#include <memory>
#include <string>

class aImageManager;

class aAdvAnimManager : public aBaseManager {
public:
  aAdvAnimManager() = default;
  ~aAdvAnimManager() override = default;

  void SetImageManager(aImageManager* images) { m_ImageManager = images; }

  // Null, logged, when there is none.
  aAdvAnim* GetAnimation(const std::string& name, const std::string& listName);
  bool HasAnimation(const std::string& name, const std::string& listName) const;

  // The line itself: it names the animation.
  std::string GetFileName(const std::string& line) override { return line; }
  void LoadFile(const std::string& folder, const std::string& line, const std::string& listName) override;
  bool UnloadFile(const std::string& line, const std::string& listName) override;

private:
  aImageManager* m_ImageManager = nullptr;
  std::map<std::string, std::shared_ptr<aAdvAnim>, aLessNoCase> m_Animations;
};
