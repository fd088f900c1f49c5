// Every test runs headless: the offscreen video driver and the dummy audio driver, unless
// the environment names others. Set here, before main, rather than only in the CTest
// environment, so that a test binary started by hand never opens the real sound card and
// the tests of the audio device always have one to open.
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
  }
};
const HeadlessDrivers g_headless;
} // namespace
