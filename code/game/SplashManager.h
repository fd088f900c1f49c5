#pragma once
// The splash screens played at start-up, before the loading screen: still images or videos
// listed in a settings file (one "[splash]" section each, in file order), each faded in from
// a colour, shown for a while (optionally skippable by a click, Space or Escape), faded out
// to a colour, with an optional sound. The screen flow starts it, updates and renders it
// every frame until the current index is -1 again, then releases it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aGraphServer;
class aImage;
class aSound;
class aTheoraVideo;

// One splash as the settings file describes it.
struct SplashInfo {
  enum Skip : std::int32_t { kNoSkip = 0, kSkipThis = 1, kSkipAll = 2 };

  std::string image; // image or video file: the settings file's folder + the value; "" when none
  std::string sound; // sound file, the same way
  std::uint8_t video = 0;
  std::uint8_t centered = 0; // drawn at its own size in the centre; else stretched over the screen
  std::uint32_t fadeInColor = 0;  // clear colour during the fade-in and the show
  std::uint32_t fadeOutColor = 0; // clear colour during the fade-out
  float fadeInTime = 0.f;         // seconds
  float fadeOutTime = 0.f;
  std::int32_t skip = kNoSkip;
  float showTime = 0.f;
};

class SplashManager {
public:
  static constexpr const char* kSectionName = "splash";
  static constexpr const char* kSoundGroup = "~SFX~";
  static constexpr std::uint32_t kFinishedClearColor = 0xFF000000;

  // Reads the list; a missing or empty file gives an empty list.
  explicit SplashManager(const std::string& settingsPath);
  virtual ~SplashManager();
  SplashManager(const SplashManager&) = delete;
  SplashManager& operator=(const SplashManager&) = delete;

  // Stores the volume and applies it to the sound now playing.
  void SetVolume(float volume);
  float GetVolume() const { return m_Volume; }
  // True: shows the first splash (nothing for an empty list). False: stops at once.
  void Start(bool run);
  // One frame; true while splashes are running.
  bool Update(float dt);
  void Render();

  // -1 while not running.
  std::int32_t GetCurrentIndex() const { return m_CurrentIndex; }
  // The splash being shown; its times count down.
  const SplashInfo& GetCurrentSplash() const { return m_Current; }
  float GetAlpha() const { return m_Alpha; }
  const std::vector<SplashInfo>& GetSplashes() const { return m_Splashes; }
  // The current splash's sound; null when it has none or it could not be loaded.
  aSound* GetSound() const { return m_Sound.get(); }

private:
  void Load(const std::string& settingsPath);
  void Show(std::int32_t index);
  void Stop();
  void ReleaseMedia();
  bool SkipRequested() const;

  aGraphServer* m_GraphServer = nullptr;
  std::int32_t m_CurrentIndex = -1;
  SplashInfo m_Current;
  // The full fade times of the splash being shown: a skip to the end moves the index to
  // the last splash, but the fade-out still runs over this splash's own time.
  float m_FadeInTotal = 0.f;
  float m_FadeOutTotal = 0.f;
  std::unique_ptr<aImage> m_Image;
  std::unique_ptr<aTheoraVideo> m_Video;
  std::unique_ptr<aSound> m_Sound;
  float m_Alpha = 0.f;
  float m_Volume = 1.f;
  std::vector<SplashInfo> m_Splashes;
};
