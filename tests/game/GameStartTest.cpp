// The program as a player starts it: headless, it opens, logs and ends by itself; a second
// start while it runs ends at once with 1 and leaves the log alone.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kGame = std::string(OVK_PROGRAM_DIR) + "/Game";

// Starts the game with its per-user folders under home; returns the child's id.
pid_t startGame(const test::TempDir& home) {
  // Everything the child needs is made before the fork: after it, only exec runs.
  const std::string variables[] = {"HOME=" + home.str(), "XDG_DATA_HOME=" + home.str() + "data",
                                   "XDG_RUNTIME_DIR=" + home.str(), "SDL_VIDEODRIVER=offscreen",
                                   "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=1"};
  const char* environment[std::size(variables) + 1] = {};
  for (size_t i = 0; i < std::size(variables); ++i)
    environment[i] = variables[i].c_str();
  const pid_t pid = fork();
  if (pid == 0) {
    execle(kGame.c_str(), kGame.c_str(), "one", "two words", static_cast<char*>(nullptr), environment);
    _exit(127);
  }
  return pid;
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

std::string logOf(const test::TempDir& home) { return test::readFile(home.str() + "data/Quillmere/Tessaro/ovk7.log"); }

TEST(GameStart, RunsHeadlessLogsAndEndsWhileASecondStartEndsAtOnce) {
  if (access(kGame.c_str(), X_OK) != 0)
    GTEST_SKIP() << "the game is not built";
  test::TempDir home;
  const pid_t first = startGame(home);
  ASSERT_GT(first, 0);
  // The first start has claimed the instance once its banner is in the log.
  for (int i = 0; i < 500 && logOf(home).find("System configuration") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string logBefore = logOf(home);
  ASSERT_NE(logBefore.find("\tApplication: Tessaro\n"), std::string::npos);

  const pid_t second = startGame(home);
  ASSERT_GT(second, 0);
  EXPECT_EQ(exitCodeOf(second), 1);
  EXPECT_EQ(exitCodeOf(first), 0);

  const std::string log = logOf(home);
  EXPECT_EQ(log.find(logBefore), 0u) << "the second start wrote nothing";
  EXPECT_NE(log.find("\tovk7 Engine stopped\n"), std::string::npos);
  EXPECT_EQ(log.find("ovk7 Engine v1.7 started"), log.rfind("ovk7 Engine v1.7 started")) << "one start banner";
}

} // namespace
