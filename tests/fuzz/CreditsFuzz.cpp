// Credits scripts (with their fonts, texts and trajectory files): built, run and drawn.
#include "FuzzSupport.h"
#include "game/Credits/UCServer.h"
#include "gfx/aImageManager.h"
#include "util/aLocaleServer.h"

// Builds credits from the input, updates them until they report an end or the frame limit is
// reached, then renders, restarts and updates once more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "credits.ini");
  aLocaleServer texts;
  aImageManager images;
  images.LoadList("fuzz:_images.list", "");
  // Declared after images, so it is destroyed before the manager it points to.
  UCServer credits(path, &images);
  for (int frame = 0; frame < 4 * fuzz::kFrames; ++frame)
    if (credits.Update(fuzz::kFrameSeconds))
      break;
  fuzz::drawFrame([&credits] { credits.Render(); });
  credits.Restart();
  credits.Update(fuzz::kFrameSeconds);
  return 0;
}
