#pragma once
// Background sounds of one room or menu. An ini file has one section per sound, named
// after the sound; each is played at random moments with a random volume and pan, either
// once per turn or looped for a random play time with a fade in and a fade out:
//
//   [wind]
//   volume   0.5/1.0, 0.8   ; ranges: "min/max" or one number, comma- or blank-separated
//   pan      -1/1
//   delay    0/5            ; seconds before the first play
//   pause    10/20          ; seconds of silence after a play
//   loop     1
//   playtime 5/10           ; looped plays only; negative or missing = endless
//   fade     0.5            ; looped plays only; seconds, 0.1 when missing
//
// The samples live in the sound manager under the list name "~Ambients~"; every entry plays
// its own copy. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class aSound;
class aOptionsFile;
class aSoundManager;

class aAmbientSoundSystem {
public:
  enum State : std::int32_t { kEmpty = 0, kConfigured = 1, kSoundsCreated = 2, kPlaying = 3 };

  // The sound manager's list name and the main channel group of every ambient sound.
  static constexpr const char* kListName = "~Ambients~";

  // A random range: one of its (min, max) pairs, then a value in it; the default without pairs.
  struct Range {
    float defaultValue = 0.f;
    std::vector<std::pair<float, float>> pairs;

    // Index first, then the value (two draws of the 15-bit generator). min may exceed max.
    float Pick() const;
    // One pair per piece: "min/max", or a single number for min = max. A piece that is not
    // a number is skipped; a number that is not a finite float reads as 0, logged with the
    // source ("<file> [<section>]") and the key.
    void Read(const std::vector<std::string>& pieces, const std::string& source, const std::string& key);
  };

  struct Entry {
    std::string name;              // the section name and the sound's name in the sound manager
    std::string file;              // the file name from the sound list
    std::unique_ptr<aSound> sound; // null when the manager had no such sound
    std::uint8_t loop = 0;
    Range playtime{-1.f, {}};
    Range volume{1.f, {}};
    Range pan{0.f, {}};
    Range pause{0.f, {}};
    Range delay{0.f, {}};
    float fade = 0.1f;
    std::uint8_t playing = 0;
    float duration = 0.f;   // waiting: the wait before the next play; looped play: its play time
    float elapsed = 0.f;    // seconds since the wait or the looped play began
    float playVolume = 0.f; // drawn for the current play
  };

  aAmbientSoundSystem() = default;
  aAmbientSoundSystem(const aAmbientSoundSystem&) = delete;
  aAmbientSoundSystem& operator=(const aAmbientSoundSystem&) = delete;
  // Clear, then the list goes.
  virtual ~aAmbientSoundSystem();

  // Empty -> configured: reads the ini file and queues in the sound manager each sound the
  // sound list names that is neither loaded nor queued yet. A section whose sound the list
  // lacks is logged and dropped.
  void CreateResLoadingLists(const std::string& iniFile, const std::string& soundListFile, aSoundManager* soundManager);
  // Configured -> sounds created, after the queued sounds are loaded: each entry takes its
  // own copy of the manager's sound (an entry without one stays silent).
  void CreateSounds();
  // Sounds created -> playing: every entry waits its delay.
  void Play();
  // Playing only: advances every entry by dt seconds.
  void Update(float dt);
  // Playing -> sounds created: every sound stops.
  void Stop();
  // Stops when playing; then, from sounds created, deletes the sounds and entries -> empty.
  // Empty and configured systems are left as they are.
  void Clear();

  // Unloads from the sound manager every ambient file no entry of any system uses.
  static void ReleaseUnusedSounds(aSoundManager& soundManager);
  // Volume of the "~Ambients~" group; nothing before the group exists.
  static void SetVolume(float volume);
  // How many entries of all systems hold a copy of the file's sound; -1 when it is not counted.
  static std::int32_t GetUseCount(const std::string& file);

  State GetState() const { return m_State; }
  const std::vector<Entry>& GetEntries() const { return m_Entries; }

private:
  // The sound-list line whose file stem is the name (compared as the sound manager compares
  // keys); null when none.
  static const std::string* findListLine(const std::vector<std::string>& lines, const std::string& name);
  static void readEntryKeys(const aOptionsFile& ini, Entry& entry);
  static void updateLoop(Entry& entry);

  State m_State = kEmpty;
  aSoundManager* m_SoundManager = nullptr; // borrowed
  std::vector<Entry> m_Entries;
};
