// The offscreen video driver loads Mesa's EGL and GL driver on demand and unloads them
// when video stops; what the driver still held then shows up as leaks of an unknown
// module. Kept loaded for the whole run, that memory stays reachable from the driver.
#include <dlfcn.h>

#include <initializer_list>

namespace {
struct GlDriverPin {
  GlDriverPin() {
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
};
const GlDriverPin g_pin;
} // namespace
