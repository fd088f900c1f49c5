// GUI scripts (with the fonts, regions and scripts they name): loaded, initialised, run and
// drawn for a few frames.
#include "FuzzSupport.h"
#include "gfx/aGraphServer.h"
#include "gfx/aImageManager.h"
#include "gui/Server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "in.agui");
  aImageManager images;
  GUI::Server server(&images, nullptr);
  server.load(path);
  server.InitializeWidgets();
  aGraphServer* graphics = aGraphServer::getInstance();
  for (int frame = 0; frame < fuzz::kFrames; ++frame) {
    server.Update(fuzz::kFrameSeconds);
    if (graphics && graphics->beginScene()) {
      server.Render();
      graphics->endScene();
    }
  }
  return 0;
}
