// Theora videos: played (looping) into their texture and drawn for a few frames.
#include "FuzzSupport.h"
#include "gfx/aTheoraVideo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeFiles({{"in.ogv", std::string(fuzz::bytesOf(data, size))}});
  aTheoraVideo video;
  if (!video.open(path, true))
    return 0;
  for (int frame = 0; frame < fuzz::kFrames; ++frame)
    video.update(fuzz::kFrameSeconds);
  fuzz::drawFrame([&video] { video.draw(0.f, 0.f); });
  return 0;
}
