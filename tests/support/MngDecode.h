#pragma once
// libmng decoding a JNG or MNG held in memory onto a BGRA canvas, with the callbacks a
// reader needs and nothing of the engine: the tools' tests check jngwrite's files with it,
// and the JNG benchmark's floor is its work.
#include <libmng.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace test {

// libmng's reading callbacks over a byte buffer, drawing into a zeroed BGRA canvas.
struct MngDecode {
  const std::vector<unsigned char>* bytes = nullptr;
  size_t position = 0;
  std::uint32_t width = 0, height = 0;
  std::vector<unsigned char> canvas;

  static MngDecode& of(mng_handle handle) { return *static_cast<MngDecode*>(mng_get_userdata(handle)); }
  static mng_ptr MNG_DECL allocate(mng_size_t size) { return std::calloc(1, size); }
  static void MNG_DECL release(mng_ptr pointer, mng_size_t) { std::free(pointer); }
  static mng_bool MNG_DECL stream(mng_handle) { return MNG_TRUE; }
  static mng_bool MNG_DECL read(mng_handle handle, mng_ptr buffer, mng_uint32 wanted, mng_uint32p got) {
    MngDecode& self = of(handle);
    size_t count = std::min<size_t>(wanted, self.bytes->size() - self.position);
    std::memcpy(buffer, self.bytes->data() + self.position, count);
    self.position += count;
    *got = static_cast<mng_uint32>(count);
    return MNG_TRUE;
  }
  static mng_bool MNG_DECL header(mng_handle handle, mng_uint32 width, mng_uint32 height) {
    MngDecode& self = of(handle);
    self.width = width;
    self.height = height;
    self.canvas.assign(static_cast<size_t>(width) * height * 4, 0);
    return mng_set_canvasstyle(handle, MNG_CANVAS_BGRA8) == MNG_NOERROR;
  }
  static mng_ptr MNG_DECL line(mng_handle handle, mng_uint32 row) {
    MngDecode& self = of(handle);
    return self.canvas.data() + static_cast<size_t>(row) * self.width * 4;
  }
  static mng_uint32 MNG_DECL ticks(mng_handle) { return 0; }
  static mng_bool MNG_DECL timer(mng_handle, mng_uint32) { return MNG_TRUE; }
  static mng_bool MNG_DECL refresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) { return MNG_TRUE; }

  bool run(const std::vector<unsigned char>& file) {
    bytes = &file;
    mng_handle handle = mng_initialize(this, allocate, release, MNG_NULL);
    if (!handle)
      return false;
    bool ok = mng_setcb_openstream(handle, stream) == MNG_NOERROR &&
              mng_setcb_closestream(handle, stream) == MNG_NOERROR &&
              mng_setcb_readdata(handle, read) == MNG_NOERROR &&
              mng_setcb_processheader(handle, header) == MNG_NOERROR &&
              mng_setcb_getcanvasline(handle, line) == MNG_NOERROR &&
              mng_setcb_gettickcount(handle, ticks) == MNG_NOERROR &&
              mng_setcb_settimer(handle, timer) == MNG_NOERROR && mng_setcb_refresh(handle, refresh) == MNG_NOERROR &&
              mng_read(handle) == MNG_NOERROR;
    ok = ok && !canvas.empty();
    mng_retcode shown = ok ? mng_display(handle) : MNG_NOERROR;
    ok = ok && (shown == MNG_NOERROR || shown == MNG_NEEDTIMERWAIT);
    mng_cleanup(&handle);
    return ok;
  }
};

} // namespace test
