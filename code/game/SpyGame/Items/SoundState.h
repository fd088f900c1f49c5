#pragma once
// The sound-state record: the saved state of one sound inside a save payload. Items keep
// their loop sound in it; the investigation, the puzzle-room kit and puzzle rooms use it for
// sounds of their own.
//
//   present      byte      0: no sound, and the record ends here
//   playing, paused, muted, looped   one byte each
//   position     int32     milliseconds into the sound
//   pan, volume  float, float
//   priority     byte
//   sub-group    the name's bytes and a NUL
#include <cstdint>
#include <string>

class SaveReader;
class SaveWriter;
class aSound;

// One record as read, before it is applied.
struct SoundState {
  bool present = false;
  bool playing = false;
  bool paused = false;
  bool muted = false;
  bool looped = false;
  std::int32_t positionMs = 0;
  float pan = 0.f;
  float volume = 0.f;
  std::uint8_t priority = 0;
  std::string subGroup;
};

// Writes the record of the sound; a null sound writes the single byte 0.
void SaveSoundState(SaveWriter& out, aSound* sound);
// Reads one record; a record of no sound reads as not present.
SoundState ReadSoundState(SaveReader& in);
// Applies a record read whole to the sound (below); nothing for a record of no sound or a
// null sound.
void ApplySoundState(const SoundState& state, aSound* sound);
// Reads one record and, unless the reader failed, applies it to the sound: volume, pan, mute, priority and sub-group,
// then a sound saved playing plays again (looped as saved) from the saved position, paused as
// saved, and any other is stopped. A record for a null sound is read and passed over.
void LoadSoundState(SaveReader& in, aSound* sound);
