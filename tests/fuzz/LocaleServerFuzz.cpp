// Text tables, loaded bare and under a section, read and removed again.
#include "FuzzSupport.h"
#include "util/aLocaleServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "Main.txt");
  aLocaleServer texts;
  texts.addFile(path, "");
  texts.addFile(path, "Room");
  for (const char* key : {"app_name", "a", "Room:a", "x"})
    texts.findText(key, "");
  texts.removeFile(path, "Room");
  return 0;
}
