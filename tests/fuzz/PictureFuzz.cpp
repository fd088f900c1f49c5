// Pictures: any bytes under a picture's name (".tga", which has no signature, or ".png"),
// made into a texture in both colour depths' formats and read back; the second time with
// the decoding put off, as start-up makes its pictures, until the picture is drawn.
#include "FuzzSupport.h"
#include "gfx/a_image.h"
#include "kernel/aDeferredDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  // The last byte picks the name, so one input reaches both ways of telling the format.
  const bool tga = size > 0 && (data[size - 1] & 1) != 0;
  const std::string path = fuzz::writeFiles({{tga ? "in.tga" : "in.png", std::string(fuzz::bytesOf(data, size))}});
  for (const std::int32_t format : {A_FMT_A8R8G8B8, A_FMT_A4R4G4B4}) {
    aImage image(path, format, format);
    image.getPixel(0, 0);
    image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    fuzz::drawFrame([&image] { image.drawAtF(0.f, 0.f, 0xFFFFFFFF); });
  }
  aDeferredDecoding::setDeferring(true);
  aImage deferred(path, A_FMT_A8R8G8B8, A_FMT_R5G6B5);
  aDeferredDecoding::setDeferring(false);
  fuzz::drawFrame([&deferred] { deferred.drawAtF(0.f, 0.f, 0xFFFFFFFF); });
  deferred.getPixel(deferred.getWidth() - 1, deferred.getHeight() - 1);
  return 0;
}
