#include "game/CParticleManager.h"

#include "kernel/a_log.h"

std::string CParticleManager::MakeKey(const std::string& name, const std::string& group) {
  return group.empty() ? name : name + ":" + group;
}

void CParticleManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group) {
  if (!m_ImageManager) {
    a_log("CParticleManager. Class Not Initialized!");
    return;
  }
  const std::string name = GetFileName(line);
  const std::string file = name + ".psys";
  const std::string key = MakeKey(name, group);
  if (m_Particles.count(key) != 0) {
    a_log("CParticleManager. Particle with name \"%s\" already loaded!", file.c_str());
    return;
  }
  auto system = std::make_shared<aParticleSystem>(folder + file, m_ImageManager, m_ImageGroup);
  system->killAll();
  m_Particles.emplace(key, std::move(system));
  CallProgress(file);
}

bool CParticleManager::UnloadFile(const std::string& line, const std::string& group) {
  const std::string name = line.substr(0, line.find(' '));
  return m_Particles.erase(MakeKey(name, group)) != 0;
}

aParticleSystem* CParticleManager::FindParticle(const std::string& name, const std::string& group) {
  const auto found = m_Particles.find(MakeKey(name, group));
  if (found == m_Particles.end()) {
    a_logText("CParticleManager. Cannot find particle: " + name + (group.empty() ? "" : " : " + group));
    return nullptr;
  }
  return found->second.get();
}

bool CParticleManager::HasParticle(const std::string& name, const std::string& group) const {
  return m_Particles.count(MakeKey(name, group)) != 0;
}
