/*
 * Stores a profile as consecutive bytes and reads it back; nothing in the bytes marks a field, so
 * both methods must keep the same order.
 */
#include "game/Profile.h"

#include "game/SaveLoadEntity.h"

void Profile::Write(SaveWriter& out) const {
  out.writeString(name);
  out.writeFloat(soundVolume);
  out.writeFloat(musicVolume);
  out.writeFloat(ambientVolume);
  out.writeInt32(reserved);
  // Tips on with a reserved flag of 1 give 0x0101, tips off 0x0001.
  out.writeInt16(static_cast<std::int16_t>(reservedFlag | (showTips ? 1 : 0) << 8));
  out.writeBool(fullScreen);
}

void Profile::Read(SaveReader& in) {
  name = in.readString();
  soundVolume = in.readFloat();
  musicVolume = in.readFloat();
  ambientVolume = in.readFloat();
  reserved = in.readInt32();
  const auto flags = static_cast<std::uint16_t>(in.readInt16());
  reservedFlag = static_cast<std::uint8_t>(flags);
  showTips = (flags >> 8) != 0;
  fullScreen = in.readBool();
}

Profile& currentProfile() {
  static Profile current;
  return current;
}
