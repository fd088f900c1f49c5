// The program entry: seeds the game's random generator and runs the one application object.
#include "game/cMain.h"
#include "kernel/aCmdLine.h"
#include "kernel/a_rand.h"
#include "platform/Clock.h"
#include "platform/Process.h"

#include <cstdint>
#include <string>

int main(int argc, char** argv) {
  platform::restartForHugePages(argv);
  a_srand(static_cast<std::uint32_t>(platform::clock().nowNanoseconds() / 1000000ull));

  const std::string commandLine = aCmdLine::joinArguments(argc, argv);
  static cMain app;
  int result = app.init("Tessaro", commandLine.c_str(), "Quillmere");
  // Only a finished start-up runs the loop: a second instance, a missing language or a
  // failed graphics device ends here, and a failure is not reported as success.
  if (result == 0)
    result = app.IsStarted() ? app.run() : 1;
  else
    result = 1;
  app.shutdown();
  return result;
}
