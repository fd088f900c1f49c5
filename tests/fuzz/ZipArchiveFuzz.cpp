// ZIP archives: every member the directory names read whole, as a folder, and extracted
// to a disk copy.
#include "FuzzSupport.h"
#include "kernel/aFile.h"
#include "kernel/aFileServer.h"
#include "kernel/a_file.h"

#include <zzip/lib.h>

#include <string>
#include <vector>

namespace {

// The member names the archive's directory lists (at most a few).
std::vector<std::string> memberNames(const std::string& archive) {
  std::vector<std::string> names;
  ZZIP_DIR* dir = zzip_opendir(archive.c_str());
  if (!dir)
    return names;
  while (ZZIP_DIRENT* entry = zzip_readdir(dir)) {
    if (entry->d_name && names.size() < 8)
      names.emplace_back(entry->d_name);
  }
  zzip_closedir(dir);
  return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeFiles({{"pack.zip", std::string(fuzz::bytesOf(data, size))}});
  aFileServer* files = aFileServer::getInstance();
  for (const std::string& name : memberNames(files->manglePath(path))) {
    const std::string member = "fuzz:pack/" + name;
    const aFile content(member);
    file_getSize(member);
    file_folderExists(member);
    files->getRealPath(member);
  }
  const aFile missing("fuzz:pack/no such member");
  return 0;
}
