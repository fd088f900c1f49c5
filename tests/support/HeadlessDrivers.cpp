// Every test runs headless: the offscreen video driver and the dummy audio driver, unless
// the environment names others. Set here, before main, rather than only in the CTest
// environment, so that a test binary started by hand never opens the real sound card and
// the tests of the audio device always have one to open.
//
// The sound engine itself plays without a device: a device's thread plays sounds on the wall
// clock, so whether a sound a test started still plays when it looks would hang on how fast
// the machine ran the test. Without one, a sound's time passes only with the mix a test pulls
// or the engine's update on the platform clock, which the game's fixtures fake.
#include "kernel/aSound.h"

#include <cstdlib>

namespace {
struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The GL driver's software rasteriser draws a test's frames in the calling thread: the
    // same pixels, for less processor time than its threads take together while every core
    // runs a test of its own.
    setenv("LP_NUM_THREADS", "1", 0);
    aSound::GetEngine().SetOutput(aMixer::Output::NoDevice);
  }
};
const HeadlessDrivers g_headless;
} // namespace
