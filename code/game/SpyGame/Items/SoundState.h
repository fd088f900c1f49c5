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
class SaveReader;
class SaveWriter;
class aSound;

// Writes the record of the sound; a null sound writes the single byte 0.
void SaveSoundState(SaveWriter& out, aSound* sound);
// Reads one record and applies it to the sound: volume, pan, mute, priority and sub-group,
// then a sound saved playing plays again (looped as saved) from the saved position, paused as
// saved, and any other is stopped. A record for a null sound is read and passed over.
void LoadSoundState(SaveReader& in, aSound* sound);
