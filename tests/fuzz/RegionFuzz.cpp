// Region masks (1-bit bitmaps): read and hit-tested all over.
#include "FuzzSupport.h"
#include "gui/Region.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "mask.bmp");
  GUI::Region region;
  region.LoadFromBitmap(path);
  for (int y = -1; y <= region.GetHeight(); y += 3)
    for (int x = -1; x <= region.GetWidth(); x += 3)
      region.Test(x, y);
  return 0;
}
