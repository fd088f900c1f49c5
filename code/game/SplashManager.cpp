/*
 * Plays a list of splashes one after another as a small state machine driven by Update. Load fills
 * the list once, and Show copies one entry into m_Current and opens its media. Update then counts
 * that copy's times down through fade-in, show and fade-out, setting m_Alpha and the clear colour,
 * and moves on to the next entry or to Stop. Render only reads that state, so Update must run for
 * a new splash to become visible.
 */
#include "game/SplashManager.h"

#include "game/DataRanges.h"
#include "gfx/aGraphServer.h"
#include "gfx/aTheoraVideo.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "kernel/a_file.h"
#include "platform/KeyCodes.h"
#include "util/aOptionsFile.h"

#include <cmath>
#include <cstdio>

namespace {

// A colour key read as "%x"; an absent or unreadable key keeps the value given.
std::uint32_t readColor(const aOptionsFile& ini, const char* key, std::uint32_t previous) {
  if (!ini.hasKey(key))
    return previous;
  unsigned int argb = 0;
  // A value that does not start with a hex number gives no match and keeps the previous colour;
  // text after the number is ignored.
  return std::sscanf(ini.getValue(key).c_str(), "%x", &argb) == 1 ? argb : previous;
}

std::uint8_t alphaByte(float alpha) {
  if (alpha >= 1.f)
    return 255;
  if (alpha <= 0.f)
    return 0;
  // Rounds to the nearest step: 0.5 gives 127.5, so 128.
  return static_cast<std::uint8_t>(std::lround(alpha * 255.f));
}

// The part of a fade still to run; a fade without length has none left.
float fraction(float secondsLeft, float totalSeconds) {
  return totalSeconds > 0.f ? secondsLeft / totalSeconds : 0.f;
}

} // namespace

SplashManager::SplashManager(const std::string& settingsPath) : m_GraphServer(aGraphServer::getInstance()) {
  Load(settingsPath);
}

SplashManager::~SplashManager() { ReleaseMedia(); }

void SplashManager::Load(const std::string& settingsPath) {
  aOptionsFile ini(settingsPath);
  const std::string folder = file_getDirectory(settingsPath);
  // An empty value stays empty instead of becoming the bare folder, as Show takes an empty sound
  // to mean there is none.
  auto inFolder = [&folder](const std::string& value) { return value.empty() ? value : folder + value; };
  std::uint32_t fadeInColor = 0, fadeOutColor = 0;
  for (ini.firstSection(); !ini.isSectionEnd(); ini.nextSection()) {
    if (ini.getSectionName() != kSectionName)
      continue;
    SplashInfo splash;
    splash.image = inFolder(ini.getString("image", ""));
    splash.sound = inFolder(ini.getString("sound", ""));
    splash.video = ini.getInt("video", 0) != 0;
    splash.centered = ini.getInt("centered", 0) != 0;
    // The colours carry over from section to section: if the first sets fadeincolor and the second
    // leaves it out, the second gets the first one's. Before any is set the colour is 0. The other
    // keys fall back to fixed defaults.
    splash.fadeInColor = fadeInColor = readColor(ini, "fadeincolor", fadeInColor);
    splash.fadeOutColor = fadeOutColor = readColor(ini, "fadeoutcolor", fadeOutColor);
    splash.fadeInTime = DataRange::Read(ini, "fadeintime", 0.f, DataRange::kSeconds);
    splash.fadeOutTime = DataRange::Read(ini, "fadeouttime", 0.f, DataRange::kSeconds);
    splash.skip = ini.getInt("skip", SplashInfo::kNoSkip);
    splash.showTime = DataRange::Read(ini, "showtime", 0.f, DataRange::kSeconds);
    m_Splashes.push_back(splash);
  }
}

// The stored value also reaches the sounds of later splashes, which Show sets before playing them.
void SplashManager::SetVolume(float volume) {
  m_Volume = volume;
  if (m_Sound)
    m_Sound->SetVolume(volume);
}

void SplashManager::Start(bool run) {
  if (!run) {
    Stop();
    return;
  }
  if (!m_Splashes.empty())
    Show(0);
}

// The index must lie within m_Splashes: Start checks for an empty list and Update for the end
// before calling. Working on a copy lets the times run down while the list keeps its values for
// another Start.
void SplashManager::Show(std::int32_t index) {
  m_CurrentIndex = index;
  m_Current = m_Splashes[static_cast<std::size_t>(index)];
  m_FadeInTotal = m_Current.fadeInTime;
  m_FadeOutTotal = m_Current.fadeOutTime;
  if (m_GraphServer)
    m_GraphServer->setClearColor(m_Current.fadeInColor);

  // The image and video objects are kept from splash to splash and just load the new file. Both
  // may exist at once, so m_Current.video, not a null test, tells which one belongs to this
  // splash.
  if (m_Current.video) {
    if (!m_Video)
      m_Video = std::make_unique<aTheoraVideo>();
    m_Video->open(m_Current.image, true);
  } else {
    if (!m_Image)
      m_Image = std::make_unique<aImage>();
    m_Image->load(m_Current.image, A_FMT_A4R4G4B4, A_FMT_A8R8G8B8);
  }

  // Dropped first, so a splash without a sound, or with one that fails to load, leaves GetSound
  // null and not the sound of the splash before.
  m_Sound.reset();
  if (!m_Current.sound.empty()) {
    m_Sound = std::make_unique<aSound>();
    if (m_Sound->Load(m_Current.sound, kSoundGroup, true)) {
      m_Sound->SetVolume(m_Volume);
      m_Sound->Play(false, false);
    } else {
      m_Sound.reset();
    }
  }
  // Nothing shows until the next Update sets the alpha, even when the splash has no fade-in.
  m_Alpha = 0.f;
}

// The index of -1 is what makes Update return false and Render draw nothing; the list stays, so
// Start can play it again.
void SplashManager::Stop() {
  m_CurrentIndex = -1;
  if (m_GraphServer)
    m_GraphServer->setClearColor(kFinishedClearColor);
  ReleaseMedia();
}

void SplashManager::ReleaseMedia() {
  m_Sound.reset();
  m_Video.reset();
  m_Image.reset();
}

bool SplashManager::SkipRequested() const {
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  if (!input)
    return false;
  return input->isAnyMouseButtonPressed() || input->getKeyState(platform::KEY_SPACE) == A_KEY_PRESSED ||
         input->getKeyState(platform::KEY_ESCAPE) == A_KEY_PRESSED;
}

// Each phase runs while its time is above 0 and returns early. A fade that drops below 0 falls
// through within the same frame: with 0.01 s of fade-in left and dt 0.05, the same 0.05 is also
// taken from showTime.
bool SplashManager::Update(float dt) {
  if (m_CurrentIndex == -1)
    return false;
  // Comes before the phases and their early returns, so the video runs on during the fades too.
  if (m_Current.video && m_Video)
    m_Video->update(dt);

  if (m_Current.fadeInTime > 0.f) {
    m_Current.fadeInTime -= dt;
    if (m_Current.fadeInTime >= 0.f) {
      // With 0.5 s left of a 2 s fade-in the fraction is 0.25 and the alpha 0.75.
      m_Alpha = 1.f - fraction(m_Current.fadeInTime, m_FadeInTotal);
      if (m_GraphServer)
        m_GraphServer->setClearColor(m_Current.fadeInColor);
      return true;
    }
  }

  if (m_Current.showTime > 0.f) {
    m_Current.showTime -= dt;
    m_Alpha = 1.f;
    if (m_GraphServer)
      m_GraphServer->setClearColor(m_Current.fadeInColor);
    // Input is asked for only in this phase, so a click during a fade does nothing. Any skip value
    // other than 0 and kSkipAll skips just this splash. The fade-out still runs from the next
    // frame.
    if (m_Current.skip != SplashInfo::kNoSkip && SkipRequested()) {
      m_Current.showTime = 0.f;
      m_Current.fadeInTime = 0.f;
      // With 4 splashes the index becomes 3, so after this splash's fade-out the test 3 + 1 >= 4
      // ends the show.
      if (m_Current.skip == SplashInfo::kSkipAll)
        m_CurrentIndex = static_cast<std::int32_t>(m_Splashes.size()) - 1;
    }
    return true;
  }

  if (m_Current.fadeOutTime > 0.f) {
    m_Current.fadeOutTime -= dt;
    if (m_Current.fadeOutTime >= 0.f) {
      m_Alpha = fraction(m_Current.fadeOutTime, m_FadeOutTotal);
      if (m_GraphServer)
        m_GraphServer->setClearColor(m_Current.fadeOutColor);
      return true;
    }
  }

  // Reached when no phase has time left, in the same frame in which the fade-out ran out.
  if (m_CurrentIndex + 1 >= static_cast<std::int32_t>(m_Splashes.size())) {
    Stop();
    return false;
  }
  Show(m_CurrentIndex + 1);
  return true;
}

void SplashManager::Render() {
  if (m_CurrentIndex == -1 || !m_GraphServer)
    return;
  // The alpha goes into the top byte over white: 0.5 gives 0x80FFFFFF.
  const std::uint32_t argb = (static_cast<std::uint32_t>(alphaByte(m_Alpha)) << 24) | 0x00FFFFFF;
  const int screenWidth = m_GraphServer->getGameWidth();
  const int screenHeight = m_GraphServer->getGameHeight();
  int width = 0, height = 0;
  if (m_Current.video) {
    // The video object is reused: one whose file failed to open still holds the size and
    // the last frame of the splash before.
    if (m_Video && m_Video->isOpen()) {
      width = m_Video->getWidth();
      height = m_Video->getHeight();
    }
  } else if (m_Image && m_Image->hasTexture()) {
    width = m_Image->getWidth();
    height = m_Image->getHeight();
  }
  // A file that failed to load has no size: the splash runs its times over the clear colour.
  if (width <= 0 || height <= 0)
    return;

  float x = 0.f, y = 0.f;
  aVector2 scale{1.f, 1.f};
  // A 640 wide picture on a 1024 wide screen starts at x 192; one wider than the screen gets a
  // negative x and loses both sides equally. Stretching scales each axis by itself, so the
  // proportions may change.
  if (m_Current.centered) {
    x = static_cast<float>((screenWidth - width) / 2);
    y = static_cast<float>((screenHeight - height) / 2);
  } else {
    scale = {static_cast<float>(screenWidth) / static_cast<float>(width),
             static_cast<float>(screenHeight) / static_cast<float>(height)};
  }
  // The pointer needs no test here: a size above 0 came from the same object.
  if (m_Current.video)
    m_Video->draw(x, y, argb, nullptr, &scale);
  else
    m_Image->drawAtF(x, y, argb, &scale);
}
