/*
 * Saves a sound's settings and playback state as one record and restores them in two steps,
 * reading into a SoundState first and applying it afterwards. SaveSoundState and ReadSoundState
 * must keep the same field order, since the record carries no field names.
 */
#include "game/SpyGame/Items/SoundState.h"

#include "game/SaveLoadEntity.h"
#include "kernel/aSound.h"

#include <algorithm>

void SaveSoundState(SaveWriter& out, aSound* sound) {
  out.writeBool(sound != nullptr);
  if (!sound)
    return;
  out.writeBool(sound->IsPlaying());
  out.writeBool(sound->IsPaused());
  out.writeBool(sound->IsMute());
  out.writeBool(sound->IsLooped());
  out.writeInt32(static_cast<std::int32_t>(sound->GetPosition()));
  out.writeFloat(sound->GetPan());
  out.writeFloat(sound->GetVolume());
  out.writeByte(sound->GetPriority());
  out.writeString(sound->GetSubGroup());
}

SoundState ReadSoundState(SaveReader& in) {
  SoundState state;
  state.present = in.readBool();
  // Nothing follows the flag of an absent sound; reading on would consume the data after the
  // record.
  if (!state.present)
    return state;
  state.playing = in.readBool();
  state.paused = in.readBool();
  state.muted = in.readBool();
  state.looped = in.readBool();
  state.positionMs = in.readInt32();
  state.pan = in.readFloat();
  state.volume = in.readFloat();
  state.priority = in.readByte();
  state.subGroup = in.readString();
  return state;
}

void ApplySoundState(const SoundState& state, aSound* sound) {
  if (!state.present || !sound)
    return;
  sound->SetVolume(state.volume);
  sound->SetPan(state.pan);
  sound->SetMute(state.muted);
  sound->SetPriority(state.priority);
  sound->SetSubGroup(state.subGroup);
  if (!state.playing) {
    sound->Stop();
    return;
  }
  sound->Play(state.looped, false);
  // A negative saved position becomes 0; cast directly, -1 would turn into 4294967295 ms.
  sound->SetPosition(static_cast<std::uint32_t>(std::max(state.positionMs, 0)));
  sound->SetPaused(state.paused);
}

void LoadSoundState(SaveReader& in, aSound* sound) {
  const SoundState state = ReadSoundState(in);
  // After a failed read the state may be partly filled, so it is dropped whole and the sound stays
  // as it was.
  if (!in.failed())
    ApplySoundState(state, sound);
}
