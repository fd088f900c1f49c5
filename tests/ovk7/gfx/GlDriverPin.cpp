// The offscreen renderer loads Mesa's GL driver on demand and unloads it with the last
// window. Its allocations that outlive it would then be reported as leaks of an unknown
// module; keeping the driver loaded lets tests/lsan.supp name and ignore them.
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
