#pragma once
// The one owner of every loaded resource: the image, sound, text, music, particle,
// animation and block-animation managers, the shared primitives drawer, and the white
// image solid rectangles are drawn with. It weighs the queued files by kind for the
// loading screen's progress and loads the queues in slices of about 100 ms, one slice per
// frame, on the main thread.
#include "game/CAnimManager.h"
#include "game/CParticleManager.h"
#include "gfx/aAdvAnimManager.h"
#include "gfx/aGDI.h"
#include "gfx/aImageManager.h"
#include "gfx/a_image.h"
#include "kernel/aLogRepeats.h"
#include "kernel/aMusicManager.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_types.h"
#include "util/aLocaleServer.h"
#include "util/a_singleton.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CResManager : public aSingleton<CResManager>, public aCriticalSection {
public:
  // The time one load step may spend.
  static constexpr std::uint32_t kStepBudgetMs = 100;
  // Files smaller than this weigh as much as a file of this size.
  static constexpr std::uint32_t kMinimumWeighedSize = 1024;

  CResManager();
  ~CResManager() override;

  aImageManager& GetImageManager() { return *m_ImageManager; }
  aSoundManager& GetSoundManager() { return *m_SoundManager; }
  aLocaleServer& GetTextTable() { return *m_TextTable; }
  aMusicManager& GetMusicManager() { return *m_MusicManager; }
  CParticleManager& GetParticleManager() { return *m_ParticleManager; }
  CAnimManager& GetAnimManager() { return *m_AnimManager; }
  aAdvAnimManager& GetAdvAnimManager() { return *m_AdvAnimManager; }
  aGDI& GetGDI() { return m_GDI; }
  aImage& GetWhiteImage() { return m_WhiteImage; }

  // Empty text (and the text table's log line) when the key is missing.
  std::u16string GetText(const std::string& key, const std::string& section) const;

  // Empties the queues of every manager.
  void ClearLoadTasks();
  // Weighs the queued images, sounds and music and rewinds their task cursors.
  void StartLoading();
  // One slice: what an earlier load left to decode, music, then images, then sounds
  // within the budget; when all are done,
  // particles, animations and block animations at once, and the loaded flag is set.
  // Repeated log lines fold across the slices of a load (aLogRepeats), from StartLoading on;
  // their counts follow when it is loaded or its queues are cleared.
  void LoadStep();
  // Loaded weight / total weight; 0 while nothing weighed has loaded.
  float GetProgress() const;
  bool IsLoaded() const { return m_Loaded; }
  float GetTotalWeight() const { return m_TotalWeight; }
  float GetLoadedWeight() const { return m_LoadedWeight; }

  // Fills a rectangle by stretching the white image.
  void DrawSolidRect(const aVector2& position, float width, float height, std::uint32_t argb, float angle,
                     const aVector2* centre);
  aParticleSystem* FindParticle(const std::string& name, const std::string& group);

private:
  void BeginLoading();
  void RunLoadStep();
  // The folding of the load in progress, made when missing.
  aLogRepeats& LoadFolding();
  // Decodes what an earlier load put off (aDeferredDecoding) while the step has time; true
  // when nothing waits any more.
  bool DecodeDeferred(aBaseManager::LoadProgress& progress);

  std::unique_ptr<aImageManager> m_ImageManager;
  std::unique_ptr<aSoundManager> m_SoundManager;
  std::unique_ptr<aLocaleServer> m_TextTable;
  std::unique_ptr<aMusicManager> m_MusicManager;
  std::unique_ptr<CParticleManager> m_ParticleManager;
  std::unique_ptr<CAnimManager> m_AnimManager;
  std::unique_ptr<aAdvAnimManager> m_AdvAnimManager;
  aGDI m_GDI;
  aImage m_WhiteImage;
  float m_TotalWeight = 0.f;
  float m_LoadedWeight = 0.f;
  bool m_Loaded = false;
  std::deque<float> m_Weights;
  std::unique_ptr<aLogRepeats> m_LoadFolding;
};
