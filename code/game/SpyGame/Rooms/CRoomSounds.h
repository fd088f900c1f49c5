#pragma once
// Sound series of a room that stands for several places: each place has its series of sounds,
// played one after another with random pauses, read from the section "RoomSounds" of the
// room's options file. The owner reports a change of place; the switch waits until the sound
// that plays has ended. Owned by the room, updated every frame and saved in its record.
//
//   [RoomSounds]
//   room1 = drip, creak          the series of place 1 (places 1..19)
//   waitBeforeFirstPlay = 5      a started series waits 1 to this - 1 seconds
//   waitDownRange = 2            then, between two sounds, this many seconds
//   waitUpRange = 6              up to this - 1
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SaveReader;
class SaveWriter;
class aOptionsFile;
class aSound;
class aSoundManager;

// One series: its sounds in order, the pause before the first and the pauses between them.
// A started series plays each sound once and stops after the last.
class CRoomSound {
public:
  // options has the section of the timing keys selected. The sounds are the names of the
  // key's list that the sound manager knows in the room's group, in order; others are left
  // out without a log line. A pause minimum not below the maximum is logged and both become 0.
  CRoomSound(const aOptionsFile& options, aSoundManager& sounds, const std::string& roomName, const std::string& key);

  // From the beginning: a first pause of 1 to first pause - 1 seconds (1 s when that range
  // is empty), then the first sound.
  void Start();
  // Stops the sound started last; the series waits for the next Start.
  void Stop();
  bool IsPlaying() const;
  // The next sound once, on its own channel; past the last one the series stops.
  void PlayNext();
  // Nothing while stopped. A running pause counts down and plays the next sound when it
  // ends; a sound that has ended starts the pause before the next one.
  void Update(float dt);

  // The record's part of this series: float countdown, byte stopped, int32 current.
  void Save(SaveWriter& out) const;
  // A countdown that is not a number or a current sound the series does not have fails the
  // reader and changes nothing. No sound is restarted.
  void Load(SaveReader& in);

  std::size_t GetSoundCount() const { return m_Sounds.size(); }
  bool IsStopped() const { return m_Stopped; }
  std::int32_t GetCurrent() const { return m_Current; }
  float GetCountdown() const { return m_Countdown; }

private:
  // Whole seconds from minimum up to maximum - 1; an empty range gives the minimum, and 1 s
  // when that is not above 0 (a pause of 0 would never end).
  static float RandomPause(std::int64_t minimum, std::int64_t maximum);

  std::vector<aSound*> m_Sounds;
  float m_Countdown = 0.f;
  std::int32_t m_PauseMin = 0;
  std::int32_t m_PauseMax = 0;
  std::int32_t m_FirstPause = 0;
  bool m_Stopped = true;
  std::int32_t m_Current = -1;
};

class CRoomSounds {
public:
  static constexpr int kFirstPlace = 1;
  static constexpr int kLastPlace = 19;

  // One series for every place key of the section "RoomSounds"; none without the section.
  // The sounds are looked up in the group named after the room.
  CRoomSounds(const std::string& roomName, const aOptionsFile& options, aSoundManager& sounds);

  // While a sound plays the place waits as the pending one. Otherwise every series stops
  // and the place's series (when there is one) starts; place 0 only stops.
  void SwitchToRoom(std::int32_t place);
  // Every series in place order, then a pending place once nothing plays.
  void Update(float dt);
  bool IsAnyPlaying() const;
  void StopAll();

  // int32 pending place, then every series' part in place order (9 bytes each).
  void Save(SaveWriter& out) const;
  // Into the series the constructor built; a damaged record fails the reader.
  void Load(SaveReader& in);

  std::int32_t GetPendingPlace() const { return m_PendingPlace; }
  // The series of a place, or null.
  const CRoomSound* GetSeries(std::int32_t place) const;

private:
  std::map<std::int32_t, std::unique_ptr<CRoomSound>> m_Series;
  std::int32_t m_PendingPlace = 0;
};
