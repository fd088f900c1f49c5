// The program players start. The game's allocator takes its settings only when the game
// starts, and the game links some eighty libraries, whose loading is most of what a start
// costs before the game's own code runs: starting the game a second time to change them
// cost a tenth of its start-up. This file links the C library alone, sets what the game's
// start needs, and becomes the game (Game.bin beside it): the same process, the same
// arguments and environment otherwise.
#include "platform/Process.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kGameFile = "Game.bin";

} // namespace

int main(int, char** argv) {
  platform::askForHugePages();
  // The game is looked for beside this file only, never in the working folder.
  const std::string self = platform::programPath();
  if (self.empty()) {
    std::fprintf(stderr, "Cannot start the game: the launcher's own folder is unknown\n");
    return 1;
  }
  const std::string game = self.substr(0, self.find_last_of('/') + 1) + kGameFile;
  execv(game.c_str(), argv);
  std::fprintf(stderr, "Cannot start the game (%s): %s\n", game.c_str(), std::strerror(errno));
  return 1;
}
