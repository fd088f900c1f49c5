// The program entry: seeds the game's random generator and runs the application.
#include "kernel/a_crash.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "platform/Clock.h"
#include "platform/Folders.h"

#include <string>

int main(int argc, char** argv) {
  a_srand(static_cast<std::uint32_t>(platform::clock().nowNanoseconds() / 1000000ull));

  // Until the application object exists: the per-user folder, the log and the crash handler.
  const std::string product = "SpyGame";
  const std::string userFolder =
      platform::specialFolder(platform::SpecialFolder::UserAppData).value_or(platform::privateTempFolder()) +
      product + "/";
  platform::makeFolders(userFolder);
  a_installCrashHandler(userFolder);
  if (a_openLog(userFolder + "ovk7.log")) {
    a_logStartBanner(product);
    a_logSystemConfiguration(platform::executableFolder());
    a_logStopBanner();
    a_closeLog();
  }
  return 0;
}
