#pragma once
// Particle-system templates from ".psys" files named by particle lists: a list line is the
// system's name. Found by name, or name + ":" + group, without regard to case; callers
// clone the template they find.
#include "gfx/aParticleSystem.h"
#include "kernel/aBaseManager.h"
#include "util/a_string.h"

#include <map>
#include <memory>
#include <string>

class aImageManager;

class CParticleManager : public aBaseManager {
public:
  // The image group the systems' textures are looked up in.
  static constexpr const char* kImageGroup = "particles";

  CParticleManager() = default;
  ~CParticleManager() override = default;

  void SetImageManager(aImageManager* images, const std::string& imageGroup) {
    m_ImageManager = images;
    m_ImageGroup = imageGroup;
  }

  // Null, logged, when there is none.
  aParticleSystem* FindParticle(const std::string& name, const std::string& group);
  bool HasParticle(const std::string& name, const std::string& group) const;

  // The line itself: it names the system.
  std::string GetFileName(const std::string& line) override { return line; }
  // Loads folder + name + ".psys", stopped; a name loaded before is logged and kept.
  void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;
  // The name is the line up to its first blank.
  bool UnloadFile(const std::string& line, const std::string& group) override;

private:
  std::map<std::string, std::shared_ptr<aParticleSystem>, aLessNoCase> m_Particles;
  aImageManager* m_ImageManager = nullptr;
  std::string m_ImageGroup;
};
