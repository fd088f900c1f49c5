#pragma once
// Where the mixed sound goes: an audio device that pulls frames on its own thread, or
// the no-device output that pulls them as the clock advances and throws them away.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Fills frameCount interleaved stereo float frames. Called on the device's thread
// (device output) or on the thread that calls pump (no-device output).
using AudioPullFunction = std::function<void(float* stereoFrames, std::uint32_t frameCount)>;

class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  // Frames per second the pull function must produce.
  virtual int sampleRate() const = 0;
  // True for a real device.
  virtual bool isDevice() const = 0;
  // Called once per frame of the main loop. A device ignores it; the no-device output
  // pulls the frames that came due since the last call by the platform clock (at most
  // ten seconds of them, so a long stall costs bounded work).
  virtual void pump() = 0;
};

// Opens the default output device, stereo float at sampleRate. The device starts pulling
// at once and stops before the returned object is gone. Null and the reason in error
// when no device can be opened.
std::unique_ptr<AudioOutput> openAudioDevice(int sampleRate, AudioPullFunction pull, std::string* error);

// An output without a device: time still advances through pump.
std::unique_ptr<AudioOutput> openNoDeviceOutput(int sampleRate, AudioPullFunction pull);

} // namespace platform
