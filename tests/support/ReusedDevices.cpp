// A test program makes a graphics device for nearly every test, and the GL driver's making
// of a window's renderer is most of a short test's time: here the window and renderer of one
// test's device go to the next test's. The platform's own tests make theirs afresh.
#include "platform/RenderDevice.h"

namespace {
struct ReusedDevices {
  ReusedDevices() { platform::RenderDevice::keepForReuse(true); }
};
const ReusedDevices g_reused;
} // namespace
