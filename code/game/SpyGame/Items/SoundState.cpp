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

void LoadSoundState(SaveReader& in, aSound* sound) {
  if (!in.readBool())
    return;
  const bool playing = in.readBool();
  const bool paused = in.readBool();
  const bool muted = in.readBool();
  const bool looped = in.readBool();
  const std::int32_t positionMs = in.readInt32();
  const float pan = in.readFloat();
  const float volume = in.readFloat();
  const std::uint8_t priority = in.readByte();
  const std::string subGroup = in.readString();
  if (!sound || in.failed())
    return;
  sound->SetVolume(volume);
  sound->SetPan(pan);
  sound->SetMute(muted);
  sound->SetPriority(priority);
  sound->SetSubGroup(subGroup);
  if (!playing) {
    sound->Stop();
    return;
  }
  sound->Play(looped, false);
  sound->SetPosition(static_cast<std::uint32_t>(std::max(positionMs, 0)));
  sound->SetPaused(paused);
}
