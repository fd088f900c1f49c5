#pragma once
// One player profile, and the process-wide current profile that volumes and switches are read from.
#include <cstdint>
#include <string>

class SaveReader;
class SaveWriter;

struct Profile {
  std::string name = "Player"; // Windows-1251 bytes
  float soundVolume = 1.0f;    // the sound-effects group "~SFX~"
  float musicVolume = 0.5f;
  float ambientVolume = 1.0f;
  std::int32_t reserved = 0;       // stored and restored only
  std::uint8_t reservedFlag = 1;   // stored and restored only
  bool showTips = true;
  bool fullScreen = true;

  // Name bytes and NUL, three floats, the int32, reserved flag and show-tips as one
  // little-endian int16 (reserved flag first), the full-screen byte: name length + 20 bytes.
  void Write(SaveWriter& out) const;
  // Reads the same layout; a damaged one fails the reader.
  void Read(SaveReader& in);

  // The smallest a stored profile can be (an empty name).
  static constexpr std::size_t kMinStoredBytes = 20;
};

// The current profile, built-in values until the profile file is loaded.
Profile& currentProfile();
