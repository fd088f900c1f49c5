// Particle definitions: a template copied, fired, run and drawn.
#include "FuzzSupport.h"
#include "gfx/aImageManager.h"
#include "gfx/aParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "in.psys");
  aImageManager images;
  const aParticleSystem loaded(path, &images, "");
  aParticleSystem system(loaded);
  system.setBoundsTracking(true);
  system.fireAt(aVector2{20.f, 20.f});
  // Frames of a thirtieth of a second: a file's rate may make a thousand steps a second,
  // each over a thousand particles.
  for (int frame = 0; frame < fuzz::kFrames; ++frame) {
    system.update(1.f / 30.f);
    system.moveTo(aVector2{20.f + static_cast<float>(frame), 20.f});
    system.getBounds();
  }
  fuzz::drawFrame([&system] { system.render(); });
  return 0;
}
