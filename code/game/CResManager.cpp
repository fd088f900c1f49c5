/*
 * Loads the queued resources in time-limited steps and measures progress by estimated cost, not by
 * file count. StartLoading weighs the queues, rewinds them and starts the read-ahead; each
 * LoadStep then passes the weights and one time budget from manager to manager and adds up what
 * was done, which GetProgress sets against the total. Particles and animations use images, so they
 * load last, and they are destroyed before the image manager they point to.
 */
#include "game/CResManager.h"

#include "kernel/aDeferredDecoding.h"
#include "kernel/a_file.h"

namespace {

struct ExtensionWeight {
  const char* extension;
  float weight;
};

// Seconds of loading per byte, relative to each other, measured per kind of file.
constexpr ExtensionWeight kImageWeights[] = {
    {"png", 15.230181f}, {"jpg", 40.593037f}, {"jng", 126.943245f}, {"bmp", 17.628851f}};
constexpr ExtensionWeight kSoundWeights[] = {{"ogg", 90.618645f}, {"mp3", 38.645351f}, {"wav", 2.711985f}};
constexpr ExtensionWeight kMusicWeights[] = {{"ogg", 8.430028f}, {"mp3", 1.0f}, {"wav", 2.622646f}};
constexpr ExtensionWeight kParticleWeights[] = {{"psys", 1.0f}};

template <std::size_t N> void registerWeights(aBaseManager& manager, const ExtensionWeight (&weights)[N]) {
  for (const ExtensionWeight& entry : weights)
    manager.SetExtensionWeight(entry.extension, entry.weight, CResManager::kMinimumWeighedSize);
}

} // namespace

CResManager::CResManager()
    : m_ImageManager(std::make_unique<aImageManager>()), m_SoundManager(std::make_unique<aSoundManager>()),
      m_TextTable(std::make_unique<aLocaleServer>()), m_MusicManager(std::make_unique<aMusicManager>()),
      m_ParticleManager(std::make_unique<CParticleManager>()), m_AnimManager(std::make_unique<CAnimManager>()),
      m_AdvAnimManager(std::make_unique<aAdvAnimManager>()), m_WhiteImage(1, 1) {
  registerWeights(*m_ImageManager, kImageWeights);
  registerWeights(*m_SoundManager, kSoundWeights);
  registerWeights(*m_MusicManager, kMusicWeights);
  registerWeights(*m_ParticleManager, kParticleWeights);
  m_ParticleManager->SetImageManager(m_ImageManager.get(), CParticleManager::kImageGroup);
  m_AnimManager->SetImageManager(m_ImageManager.get());
  m_AdvAnimManager->SetImageManager(m_ImageManager.get());

  aImage::LockInfo pixels;
  // The single pixel is opaque white so that the colour given to a draw decides what is seen. If
  // the lock fails the pixel is not written and construction goes on.
  if (m_WhiteImage.lock(pixels, nullptr, false)) {
    pixels.SetColorAt(0, 0, 0xFFFFFFFF);
    m_WhiteImage.unlock();
  }
}

CResManager::~CResManager() {
  m_LoadFolding.reset();
  file_stopReadingAhead();
  // The users of images go before the images, and the text table last.
  m_ParticleManager.reset();
  m_AnimManager.reset();
  m_AdvAnimManager.reset();
  m_ImageManager.reset();
  m_MusicManager.reset();
  m_SoundManager.reset();
  m_TextTable.reset();
}

std::u16string CResManager::GetText(const std::string& key, const std::string& section) const {
  return m_TextTable->getText(key, section);
}

// Only the queues are emptied. The weights, the progress and the loaded flag keep their values
// until StartLoading begins a new count.
void CResManager::ClearLoadTasks() {
  m_LoadFolding.reset();
  file_stopReadingAhead();
  m_ImageManager->ClearTasks();
  m_SoundManager->ClearTasks();
  m_MusicManager->ClearTasks();
  m_ParticleManager->ClearTasks();
  m_AdvAnimManager->ClearTasks();
  m_AnimManager->ClearQueue();
}

void CResManager::BeginLoading() {
  m_LoadedWeight = 0.f;
  m_Loaded = false;
  m_Weights.clear();
  // Files left to decode count only when the coming steps will decode them, that is, when nothing
  // is deferring. They lead the deque because DecodeDeferred takes one weight from its front for
  // each file.
  if (!aDeferredDecoding::isDeferring())
    for (const auto& [kind, file] : aDeferredDecoding::waiting()) {
      aBaseManager& manager = kind == aDeferredDecoding::Kind::Sound ? static_cast<aBaseManager&>(*m_SoundManager)
                                                                     : *m_ImageManager;
      m_Weights.push_back(manager.GetFileWeight(file));
    }
  // Only images, sounds and music are weighed here; the particles and animations loaded at the end
  // do not move the progress.
  m_ImageManager->GetTaskWeights(m_Weights);
  m_SoundManager->GetTaskWeights(m_Weights);
  m_MusicManager->GetTaskWeights(m_Weights);
  m_TotalWeight = 0.f;
  for (float weight : m_Weights)
    m_TotalWeight += weight;
}

// Made on demand, because the end of a load and ClearLoadTasks both drop it and a later step still
// needs one.
aLogRepeats& CResManager::LoadFolding() {
  if (!m_LoadFolding)
    m_LoadFolding = std::make_unique<aLogRepeats>(aLogRepeats::Spanning{});
  return *m_LoadFolding;
}

void CResManager::StartLoading() {
  // A load started again begins its own count.
  m_LoadFolding.reset();
  const aLogRepeats::Slice folding(LoadFolding());
  BeginLoading();
  m_ImageManager->RewindTasks();
  m_SoundManager->RewindTasks();
  m_MusicManager->RewindTasks();
  // The files are read on a worker while the steps check, decode and store them, in the
  // steps' order.
  std::vector<std::string> paths;
  m_MusicManager->AppendTaskPaths(paths);
  m_ImageManager->AppendTaskPaths(paths);
  m_SoundManager->AppendTaskPaths(paths);
  file_readAhead(paths);
}

// The inner scope ends the slice before the folding is destroyed; the slice was built on that
// object and must not outlive it.
void CResManager::LoadStep() {
  {
    const aLogRepeats::Slice folding(LoadFolding());
    RunLoadStep();
  }
  if (m_Loaded)
    m_LoadFolding.reset();
}

void CResManager::RunLoadStep() {
  aBaseManager::LoadProgress progress;
  progress.startTick = aBaseManager::GetTickCount();
  progress.doneWeight = 0.f;
  progress.budgetMs = kStepBudgetMs;
  // What an earlier load left to decode goes first: it was queued first.
  if (!aDeferredDecoding::isDeferring() && !DecodeDeferred(progress)) {
    // The queues wait for the next step while deferred files remain, but what was decoded in this
    // one still counts.
    m_LoadedWeight += progress.doneWeight;
    return;
  }
  // Music first, so that the menu music can start while the rest loads.
  if (!m_MusicManager->IsTasksDone())
    m_MusicManager->RunTasks(m_Weights, progress);
  // The checks are made afresh within the step and share one budget: if the music ends after 30
  // ms, the images go on with the remaining 70.
  if (m_MusicManager->IsTasksDone() && !m_ImageManager->IsTasksDone())
    m_ImageManager->RunTasks(m_Weights, progress);
  if (m_MusicManager->IsTasksDone() && m_ImageManager->IsTasksDone() && !m_SoundManager->IsTasksDone())
    m_SoundManager->RunTasks(m_Weights, progress);
  // These loads take no budget, so the last step can run longer than kStepBudgetMs.
  if (m_MusicManager->IsTasksDone() && m_ImageManager->IsTasksDone() && m_SoundManager->IsTasksDone()) {
    m_ParticleManager->LoadAllTasks();
    m_AnimManager->LoadQueuedFiles();
    m_AdvAnimManager->LoadAllTasks();
    m_Loaded = true;
    file_stopReadingAhead();
  }
  m_LoadedWeight += progress.doneWeight;
}

// The time is checked after a file, not before, so each call decodes at least one waiting file
// even if that file alone exceeds the budget. A file decoded when no weights are left adds nothing
// to the progress.
bool CResManager::DecodeDeferred(aBaseManager::LoadProgress& progress) {
  while (aDeferredDecoding::decodeNext()) {
    if (!m_Weights.empty()) {
      progress.doneWeight += m_Weights.front();
      m_Weights.pop_front();
    }
    if (!progress.HasTimeFor(m_Weights.empty() ? 0.f : m_Weights.front()))
      return aDeferredDecoding::empty();
  }
  return true;
}

float CResManager::GetProgress() const {
  // An empty queue has nothing to show but is complete once loaded.
  if (m_TotalWeight <= 0.f)
    return m_Loaded ? 1.f : 0.f;
  // With 30 of a total weight of 120 done this gives 0.25.
  return m_LoadedWeight / m_TotalWeight;
}

void CResManager::DrawSolidRect(const aVector2& position, float width, float height, std::uint32_t argb, float angle,
                                const aVector2* centre) {
  // The source is one pixel, so the scale equals the size in pixels: {200, 10} fills 200 by 10.
  const aVector2 scale{width, height};
  m_WhiteImage.draw(position, aRect(0, 0, 1, 1), argb, &scale, angle, centre, false);
}

aParticleSystem* CResManager::FindParticle(const std::string& name, const std::string& group) {
  return m_ParticleManager->FindParticle(name, group);
}
