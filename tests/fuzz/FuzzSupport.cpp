#include "FuzzSupport.h"

#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fuzz {

namespace {

constexpr std::string_view kFileMark = "@@file ";
// The assign of the inputs, and the data assigns of the game, so that the files a script
// names through them are looked for among the input's own files.
constexpr const char* kAssigns[] = {"fuzz",      "gamedata", "images",   "sounds", "ambients", "music",
                                    "particles", "video",    "language", "flash",  "fonts",    "gui"};

struct Environment {
  std::unique_ptr<aApplication> application;
  std::unique_ptr<aGraphServer> graphics;
  std::filesystem::path scratch;

  Environment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* log = std::getenv("FUZZ_LOG");
    a_openLog(log ? log : "/dev/null");
    char folder[] = "/tmp/ovk_fuzz_XXXXXX";
    scratch = mkdtemp(folder) ? folder : "/tmp";
    application = std::make_unique<aApplication>();
    aFileServer& files = application->getFileServer();
    for (const char* assign : kAssigns)
      files.setAssign(assign, scratch.string() + "/");
    files.setAssign("temp", scratch.string() + "/temp/");
    graphics = std::make_unique<aGraphServer>(64, 48, false, true, "fuzz", 0, false, false);
  }
  // Runs at exit, after statics made later (the archive cache) are gone already.
  ~Environment() {
    graphics.reset();
    application.reset();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    a_closeLog();
  }
};

Environment& environment() {
  static Environment made;
  return made;
}

// A file name of the input kept inside the scratch folder: no folders, no way up.
std::string safeName(std::string name) {
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
      c = '_';
  if (name.empty() || name == "." || name == "..")
    name = "_";
  return name.substr(0, 100);
}

} // namespace

void setUp() { environment(); }

std::vector<std::pair<std::string, std::string>> splitFiles(std::string_view input, const std::string& mainName) {
  std::vector<std::pair<std::string, std::string>> files{{mainName, {}}};
  std::size_t at = 0;
  while (at <= input.size()) {
    std::size_t end = input.find('\n', at);
    if (end == std::string_view::npos)
      end = input.size();
    const std::string_view line = input.substr(at, end - at);
    if (line.substr(0, kFileMark.size()) == kFileMark) {
      files.emplace_back(safeName(std::string(line.substr(kFileMark.size()))), std::string());
    } else {
      files.back().second.append(line);
      if (end < input.size())
        files.back().second += '\n';
    }
    at = end + 1;
  }
  return files;
}

void emptyScratch() {
  Environment& env = environment();
  // Archives cached from the last input would stand for files it no longer has.
  file_closeArchives();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(env.scratch, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

void writeScratchFile(const std::string& relative, const std::string& content) {
  const std::filesystem::path path = environment().scratch / relative;
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream(path, std::ios::binary) << content;
}

std::string writeFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  emptyScratch();
  for (const auto& [name, content] : files)
    writeScratchFile(name, content);
  return "fuzz:" + files.front().first;
}

std::string writeInput(const std::uint8_t* data, std::size_t size, const std::string& mainName) {
  return writeFiles(splitFiles(bytesOf(data, size), mainName));
}

} // namespace fuzz
