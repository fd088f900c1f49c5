// GUI scripts (with the fonts, regions and scripts they name): loaded, initialised, run and
// drawn for a few frames.
#include "FuzzSupport.h"
#include "gfx/aImageManager.h"
#include "gui/Server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "in.agui");
  aImageManager images;
  GUI::Server server(&images, nullptr);
  server.load(path);
  server.InitializeWidgets();
  for (int frame = 0; frame < fuzz::kFrames; ++frame)
    server.Update(fuzz::kFrameSeconds);
  fuzz::drawFrame([&server] { server.Render(); });
  return 0;
}
