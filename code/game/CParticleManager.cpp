/*
 * Keeps loaded particle systems in a map keyed by name and group, built by aImageManager::MakeKey.
 * SetImageManager must come before LoadFile, which otherwise logs and loads nothing.
 */
#include "game/CParticleManager.h"

#include "gfx/aImageManager.h"
#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"

namespace {

// Thousands of particle systems the lists lack log twenty names and a count of the rest.
constexpr const char* kCannotFindParticle = "CParticleManager. Cannot find particle: ";
// The constant exists for its initialiser, which registers the message prefix during static
// initialisation; FindParticle's text must start with the same prefix.
const bool kCannotFindParticleFolds = aLogRepeats::foldKind(kCannotFindParticle);

} // namespace

void CParticleManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group) {
  if (!m_ImageManager) {
    a_log("CParticleManager. Class Not Initialized!");
    return;
  }
  const std::string name = GetFileName(line);
  const std::string file = name + ".psys";
  const std::string key = aImageManager::MakeKey(name, group);
  // Tested before the file is read, so a duplicate costs no load and pointers already handed out
  // stay valid.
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
  // With no blank, find gives npos and substr takes the whole line.
  const std::string name = line.substr(0, line.find(' '));
  return m_Particles.erase(aImageManager::MakeKey(name, group)) != 0;
}

aParticleSystem* CParticleManager::FindParticle(const std::string& name, const std::string& group) {
  const auto found = m_Particles.find(aImageManager::MakeKey(name, group));
  if (found == m_Particles.end()) {
    a_logText(kCannotFindParticle + name + (group.empty() ? "" : " : " + group));
    return nullptr;
  }
  // The map keeps ownership; the pointer dies with the entry in UnloadFile.
  return found->second.get();
}

// The quiet test: unlike FindParticle, a miss is not logged.
bool CParticleManager::HasParticle(const std::string& name, const std::string& group) const {
  return m_Particles.count(aImageManager::MakeKey(name, group)) != 0;
}
