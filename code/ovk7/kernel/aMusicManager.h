#pragma once
// The music tracks: one stream per file of the music list, in the main channel group
// "~Music~". One track is current at a time; tracks fade in and out at 1.0 a second,
// stepped every 20 ms by a worker thread of the manager's own.
//
// Threads: the main thread calls the public operations, the worker calls Update. Both take
// the manager's re-entrant lock (the aCriticalSection base). Only the main thread adds or
// removes tracks and moves the current index; the worker changes only states, fades and
// channel volumes.
#include "kernel/aBaseManager.h"
#include "kernel/a_types.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class aSound;

class aMusicManager : public aBaseManager, public aCriticalSection {
public:
  // A track's state.
  enum TrackState : std::int32_t {
    kStopped = 0,       // never played, stopped, or finished
    kFadingToStop = 1,  // fade reaching 0 -> kStopped
    kPaused = 2,        // PlayTrack resumes it
    kFadingToPause = 3, // fade reaching 0 -> kPaused
    kPlaying = 4,       // the sound ending by itself -> kStopped
    kFadingIn = 5,      // fade reaching 1 -> kPlaying
  };

  // The main channel group of every track.
  static constexpr const char* kMainGroup = "~Music~";
  // The worker's tick, and the fixed fade step it makes per tick (not the measured time).
  static constexpr std::uint32_t kStepMilliseconds = 20;
  static constexpr float kStepSeconds = 0.02f;
  // Channel priority of the tracks. 0 is the most important sound to the mixer, so when all
  // channels are busy effects and ambient sounds are taken before the music is.
  static constexpr std::uint8_t kTrackPriority = 0;

  // Tells whether the application is paused (its window inactive); the worker makes no step
  // while it is. Without one, the application object's pause flag is read (none: active).
  using PausedQuery = bool (*)();
  static void SetApplicationPausedQuery(PausedQuery query);
  // aSound::prefetch for the track of every line of a playlist, as a load of it names the
  // file. Quiet: a missing playlist is passed by, for the load itself to report.
  static void PrefetchPlaylist(const std::string& listFile);

  // Starts the worker thread.
  aMusicManager();
  // Stops and joins the worker before the tracks go, then deletes them last first.
  ~aMusicManager() override;

  // Index of the first track of exactly that name and list name; -1 when none.
  std::int16_t FindTrack(const std::string& name, const std::string& listName);
  // Switches tracks: nothing when that track is already current; otherwise stops the
  // current one (fading out when asked), sets the new track's volume and plays it looped.
  void Play(const std::string& name, float volume, bool fadeOutCurrent, bool fadeIn, const std::string& listName);
  // Starts, resumes, or reverses the fade-out of a track and makes it current. False when
  // it is not loaded; true and nothing else when it is already playing or fading in.
  bool PlayTrack(const std::string& name, const std::string& listName, bool fadeIn, bool loop);
  // Stops the current track (a fade-out runs on by itself); false when none is current.
  bool Stop(bool fade);
  // Pauses the current track, which stays current so that PlayTrack resumes it. False when
  // none is current or it is fading out to stop.
  bool Pause(bool fade);
  // Every track's volume (kept within 0..1). A track fading in or out to stop takes a louder
  // volume at its next fade step, a quieter one at once.
  void SetVolume(float volume);
  // The same for one track; false when it is not loaded.
  bool SetTrackVolume(const std::string& name, float volume, const std::string& listName);
  // The current track's name and list name; "" and "" when none.
  std::string GetCurrentTrack(std::string& listName);
  // AddFileToTask (with no extra value) under the lock.
  virtual void AddFileToTaskLocked(const std::string& folder, const std::string& line, const std::string& listName);

  // AddTrack of folder + line, then the progress callback with the line.
  void LoadFile(const std::string& folder, const std::string& line, const std::string& listName) override;
  // Loads a file as a stream into "~Music~" and appends it as a stopped track named after
  // the file without folder and extension. A file that is not a sound is logged; false.
  bool AddTrack(const std::string& path, const std::string& listName);
  // Deletes a track, named by its track name or by its list line. False when there is none.
  bool UnloadFile(const std::string& name, const std::string& listName) override;
  // The part of a line after its last slash or backslash.
  std::string GetFileName(const std::string& line) override;
  // One fade step of dt seconds for every track; nothing while the sound engine's global
  // pause is on. The worker calls it; tests step it directly.
  void Update(float dt);

  // A track's state and fade factor; -1 and 0 for an index that names no track.
  std::int32_t GetTrackState(std::int16_t index);
  float GetTrackFade(std::int16_t index);

private:
  struct Track {
    std::unique_ptr<aSound> sound;
    std::string name;
    std::string listName;
    std::int32_t state = kStopped;
    float volume = 1.f;
    float fade = 0.f;
  };

  void ThreadProc();
  // The track at the current index; null when none.
  Track* currentTrack();
  Track* trackAt(std::int16_t index);
  // Stores the volume and sets the channel's volume by the rule of SetVolume.
  static void applyVolume(Track& track, float volume);
  static void stepTrack(Track& track, float dt);

  std::vector<Track> m_Tracks;
  std::int16_t m_Current = -1;

  // The worker waits on m_Wake between steps, so that the destructor ends it at once.
  std::mutex m_WakeMutex;
  std::condition_variable m_Wake;
  bool m_StopFlag = false;
  std::thread m_Thread;
};
