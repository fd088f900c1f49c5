// The program as a player starts it: headless, it opens, loads and logs until it is asked to
// close; a second start while it runs ends at once with 1 and leaves the log alone; a
// language without its text table ends start-up with the error, before the loop; the
// launcher players start fails, saying so, without the game beside it.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kGame = std::string(OVK_PROGRAM_DIR) + "/Game";

// Starts the game with its per-user folders under home; returns the child's id.
pid_t startGame(const test::TempDir& home, const std::string& game = kGame) {
  // Everything the child needs is made before the fork: after it, only exec runs.
  const std::string variables[] = {"HOME=" + home.str(),
                                   "XDG_DATA_HOME=" + home.str() + "data",
                                   "XDG_RUNTIME_DIR=" + home.str(),
                                   "SDL_VIDEODRIVER=offscreen",
                                   "SDL_AUDIODRIVER=dummy",
                                   "ASAN_OPTIONS=detect_leaks=1"};
  const char* environment[std::size(variables) + 1] = {};
  for (size_t i = 0; i < std::size(variables); ++i)
    environment[i] = variables[i].c_str();
  const pid_t pid = fork();
  if (pid == 0) {
    execle(game.c_str(), game.c_str(), "one", "two words", static_cast<char*>(nullptr), environment);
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

bool waitForLog(const test::TempDir& home, const std::string& text) {
  // Generous: a loaded machine running sanitized builds can take long; a pass returns early.
  for (int i = 0; i < 6000; ++i) {
    if (logOf(home).find(text) != std::string::npos)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A program folder of its own: the game's executable and data with a Game.ini of our own;
// without languages, its data has no Language folder.
std::string programWithLanguage(const test::TempDir& folder, const std::string& language, bool withLanguages = true) {
  namespace fs = std::filesystem;
  const fs::path program = fs::path(OVK_PROGRAM_DIR);
  // The launcher and the game, each found by the other beside its own file.
  for (const char* file : {"Game", "Game.bin"}) {
    std::error_code error;
    fs::create_hard_link(program / file, folder.path() / file, error);
    if (error)
      fs::copy_file(program / file, folder.path() / file);
  }
  const fs::path game = folder.path() / "Game";
  if (withLanguages) {
    fs::create_directory_symlink(program / "GameData", folder.path() / "GameData");
  } else {
    fs::create_directory(folder.path() / "GameData");
    for (const fs::directory_entry& entry : fs::directory_iterator(program / "GameData"))
      if (entry.path().filename() != "Language")
        fs::create_symlink(entry.path(), folder.path() / "GameData" / entry.path().filename());
  }
  folder.write("Game.ini", "[Graphics]\nFullScr=0\n[Other]\nLanguage=" + language + "\nSplashScrEnabled=0\n");
  return game.string();
}

// Runs after the first test: every start of the game claims the one instance of its user.
// Only when English is missing too (a missing language is played in English).
void expectMissingLanguageEndsStartUp() {
  test::TempDir home;
  test::TempDir program;
  const pid_t game = startGame(home, programWithLanguage(program, "Atlantean", false));
  ASSERT_GT(game, 0);
  EXPECT_EQ(exitCodeOf(game), 1);
  const std::string log = logOf(home);
  EXPECT_NE(log.find("\tError: language \"Atlantean\" not found.\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("LoadingScreen.agui"), std::string::npos) << "no GUI server, no flow";
  EXPECT_NE(log.find("\tovk7 Engine stopped\n"), std::string::npos) << "shut down cleanly";
}

TEST(GameStart, RunsHeadlessUntilClosedWhileASecondStartOrAMissingLanguageEndsAtOnce) {
  if (access(kGame.c_str(), X_OK) != 0)
    GTEST_SKIP() << "the game is not built";
  test::TempDir home;
  // Without the splash screens, which would outlast the wait for the main menu's script.
  test::TempDir program;
  const pid_t first = startGame(home, programWithLanguage(program, "English"));
  ASSERT_GT(first, 0);
  // The first start has claimed the instance once its banner is in the log.
  for (int i = 0; i < 3000 && logOf(home).find("System configuration") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string logBefore = logOf(home);
  ASSERT_NE(logBefore.find("\tApplication: Tessaro\n"), std::string::npos);

  const pid_t second = startGame(home);
  ASSERT_GT(second, 0);
  EXPECT_EQ(exitCodeOf(second), 1);
  // The loading screen has run and the flow reached the main menu's script.
  EXPECT_TRUE(waitForLog(home, "GUI script 'gui:index.agui' parsing finished"));
  kill(first, SIGTERM); // the window system's close request
  EXPECT_EQ(exitCodeOf(first), 0);

  const std::string log = logOf(home);
  EXPECT_EQ(log.find(logBefore), 0u) << "the second start wrote nothing";
  EXPECT_NE(log.find("\tovk7 Engine stopped\n"), std::string::npos);
  EXPECT_EQ(log.find("ovk7 Engine v1.7 started"), log.rfind("ovk7 Engine v1.7 started")) << "one start banner";

  expectMissingLanguageEndsStartUp();
}

// The launcher players start becomes the game beside it; without that file it says which one
// it could not start, and fails.
TEST(GameStart, TheLauncherWithoutTheGameBesideItNamesTheMissingFileAndFails) {
  if (access(kGame.c_str(), X_OK) != 0)
    GTEST_SKIP() << "the game is not built";
  test::TempDir home;
  test::TempDir folder;
  // The launcher looks beside its own file, links resolved.
  const std::string place = std::filesystem::canonical(folder.path()).string() + "/";
  const std::string launcher = place + "Game";
  std::error_code error;
  std::filesystem::create_hard_link(kGame, launcher, error);
  if (error)
    std::filesystem::copy_file(kGame, launcher);
  const std::string messages = place + "stderr.txt";
  const int output = open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(output, 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(output, STDERR_FILENO);
    execl(launcher.c_str(), launcher.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(output);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(exitCodeOf(pid), 1);
  const std::string said = test::readFile(messages);
  EXPECT_NE(said.find("Cannot start the game (" + place + "Game.bin)"), std::string::npos) << said;
}

} // namespace
