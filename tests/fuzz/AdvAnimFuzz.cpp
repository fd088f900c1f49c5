// Block animations: loaded (with the pictures they cut), played, stepped to frames, hit
// and drawn.
#include "FuzzSupport.h"
#include "gfx/aAdvAnim.h"
#include "gfx/aImageManager.h"

// Loads the input as an animation, plays it while probing a pixel just inside each frame's
// rectangle, then draws it and updates it once more in reverse from frame 3.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "in.ini");
  aImageManager images;
  images.LoadList("fuzz:_images.list", "fuzz");
  aAdvAnim anim;
  // Input that does not load is an ordinary outcome, not a failure.
  if (!anim.Load(path, &images, "fuzz"))
    return 0;
  for (int frame = 0; frame < fuzz::kFrames; ++frame) {
    anim.Update(fuzz::kFrameSeconds);
    aRect rect;
    anim.GetFrameRect(rect);
    anim.GetPixel(rect.x + 1, rect.y + 1);
  }
  fuzz::drawFrame([&anim] { anim.Draw(aVector2{4.f, 4.f}, 0xFFFFFFFF, nullptr); });
  anim.SetFrame(3);
  anim.SetReverse(true);
  anim.Update(fuzz::kFrameSeconds);
  return 0;
}
