// Image lists (and the pictures they name): loaded at once and through queued tasks.
#include "FuzzSupport.h"
#include "gfx/aImageManager.h"

#include <list>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "_images.list");
  aImageManager images;
  images.LoadList(path, "fuzz");
  std::list<std::string> files;
  images.GetListFiles(path, files);
  images.AddListToTask(path, "queued", "");
  images.LoadAllTasks();
  for (const char* name : {"a", "b", "a.png"})
    if (aImage* image = images.GetImage(name, "fuzz"))
      image->getPixel(1, 1);
  images.UnloadList(path, "fuzz");
  return 0;
}
