// Start-up as a player meets it: the real program, splash screens off, from its start to its
// first main-menu frame on the screen, each run in a new home, as a first start. The menu's
// first frame is drawn in the loop turn that parses its script, and decodes the pictures it
// shows then: the time taken is the screenshot's, which the turn after it takes (so one frame
// and the screenshot's writing more than the menu needs). The floor is the work start-up once
// did before the menu, from a start of its own: a window of the game's size with its renderer,
// and every picture and sound the start-up lists name decoded directly (music only opened: its
// tracks are streams).
// Counters: menu_fps, the frame rate of the idle menu (held to the display's refresh rate, not
// run flat out), from the time 120 menu frames take between two screenshots; menu_cores, the
// program's CPU time over those frames per second of them (its renderer's threads included:
// about 1 is one core kept busy); run_s, the whole run, the close and the shutdown included.
#include "BenchPairs.h"
#include "DemoLists.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kMenuReady = "GUI script 'gui:index.agui' parsing finished";
constexpr const char* kLogFolder = "data/Quillmere/Tessaro";
constexpr const char* kShotFolder = "data/Quillmere/Tessaro/ScreenShots";
constexpr int kMenuFrames = 120;
constexpr auto kRunLimit = std::chrono::seconds(60);

// The CPU seconds the process has used so far, every thread's user and system time; 0 when
// it cannot be read.
double cpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold blanks; the fields after its closing parenthesis do not.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos)
    return 0;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  double ticks = 0;
  // Fields 3 to 13, then utime (14) and stime (15).
  for (int index = 3; index <= 15 && fields >> field; ++index)
    if (index >= 14)
      ticks += std::strtod(field.c_str(), nullptr);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string makeTempFolder(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// A program folder of its own: the built game (its launcher and program) and its data, with the shipped Game.ini's
// splash screens turned off.
struct ProgramCopy {
  std::string folder = makeTempFolder("ovk7-startbench-");

  ProgramCopy() {
    const fs::path program(OVK_PROGRAM_DIR);
    std::error_code error;
    // The programs themselves, not links: each finds its data beside its own file.
    for (const char* file : {"Game", "Game.bin"}) {
      error.clear();
      fs::create_hard_link(program / file, fs::path(folder) / file, error);
      if (error)
        fs::copy_file(program / file, fs::path(folder) / file, error);
    }
    for (const char* data : {"GameData", "SplashScr"})
      fs::create_directory_symlink(program / data, fs::path(folder) / data, error);
    std::ifstream shipped(program / "Game.ini");
    std::ostringstream ini;
    for (std::string line; std::getline(shipped, line);)
      ini << (line.rfind("SplashScrEnabled=", 0) == 0 ? "SplashScrEnabled=0" : line) << '\n';
    std::ofstream(fs::path(folder) / "Game.ini") << ini.str();
  }
  ~ProgramCopy() {
    std::error_code error;
    fs::remove_all(folder, error);
  }
  std::string game() const { return folder + "/Game"; }
};

// One start in a new home; false with the reason when the menu did not come up.
class Start {
public:
  explicit Start(const std::string& game) : m_home(makeTempFolder("ovk7-starthome-")), m_game(game) {}
  ~Start() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    std::error_code error;
    fs::remove_all(m_home, error);
  }

  bool run(std::string& error) {
    const std::string logFolder = m_home + "/" + kLogFolder;
    const std::string shotFolder = m_home + "/" + kShotFolder;
    fs::create_directories(shotFolder);
    const std::string log = logFolder + "/ovk7.log";
    const std::string script = m_home + "/menu.replay";
    std::ofstream(script) << "until " << log << ' ' << kMenuReady << "\nscreenshot\nwait " << kMenuFrames
                          << "\nscreenshot\nclose\n";

    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, logFolder.c_str(), IN_CREATE | IN_MODIFY) < 0 ||
        inotify_add_watch(watch, shotFolder.c_str(), IN_CREATE) < 0) {
      error = "no inotify";
      return false;
    }
    const std::string variables[] = {"HOME=" + m_home,
                                     "XDG_DATA_HOME=" + m_home + "/data",
                                     "XDG_RUNTIME_DIR=" + m_home,
                                     "SDL_VIDEODRIVER=offscreen",
                                     "SDL_AUDIODRIVER=dummy",
                                     "OVK_REPLAY=" + script};
    const char* environment[std::size(variables) + 1] = {};
    for (std::size_t i = 0; i < std::size(variables); ++i)
      environment[i] = variables[i].c_str();

    const auto start = SteadyClock::now();
    m_pid = fork();
    if (m_pid == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execle(m_game.c_str(), m_game.c_str(), static_cast<char*>(nullptr), environment);
      _exit(127);
    }
    std::string seen;
    const bool menu = m_pid > 0 && waitUntil(watch, start, [&] { return logHolds(log, seen); }) &&
                      waitUntil(watch, start, [&] { return shots(shotFolder) >= 1; });
    const auto menuShown = SteadyClock::now();
    const double menuCpu = m_pid > 0 ? cpuSecondsOf(m_pid) : 0;
    const bool shot = menu && waitUntil(watch, start, [&] { return shots(shotFolder) >= 2; });
    const auto shotTaken = SteadyClock::now();
    const double shotCpu = m_pid > 0 ? cpuSecondsOf(m_pid) : 0;
    close(watch);
    if (!menu || !shot) {
      error = menu ? "no screenshot of the idle menu" : "the main menu did not come up";
      return false;
    }
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      error = "the program did not end cleanly";
      return false;
    }
    menuSeconds = Seconds(menuShown - start).count();
    menuFps = kMenuFrames / Seconds(shotTaken - menuShown).count();
    menuCores = (shotCpu - menuCpu) / Seconds(shotTaken - menuShown).count();
    runSeconds = Seconds(SteadyClock::now() - start).count();
    return true;
  }

  double menuSeconds = 0;
  double menuFps = 0;
  double menuCores = 0;
  double runSeconds = 0;

private:
  static std::size_t shots(const std::string& folder) {
    std::error_code error;
    const fs::directory_iterator files(folder, error);
    return error ? 0 : static_cast<std::size_t>(std::distance(fs::begin(files), fs::end(files)));
  }

  // The log read on from where it was last read: true once it holds the menu's line.
  static bool logHolds(const std::string& log, std::string& seen) {
    std::ifstream file(log, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(seen.size()));
    seen.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return seen.find(kMenuReady) != std::string::npos;
  }

  // Looks again at every change in the watched folders until done says so, the program ends
  // or the limit passes.
  template <typename Done> bool waitUntil(int watch, SteadyClock::time_point start, Done done) {
    char events[4096];
    while (SteadyClock::now() - start < kRunLimit) {
      if (done())
        return true;
      pollfd ready{watch, POLLIN, 0};
      if (poll(&ready, 1, 100) > 0 && read(watch, events, sizeof events) <= 0)
        return false;
      if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        m_pid = 0;
        return done();
      }
    }
    return false;
  }

  std::string m_home;
  std::string m_game;
  pid_t m_pid = 0;
};

void BM_GameStartToMainMenu(benchmark::State& state) {
  const ProgramCopy program;
  double fps = 0, cores = 0, runSeconds = 0;
  for (auto _ : state) {
    Start start(program.game());
    std::string error;
    if (!start.run(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(start.menuSeconds);
    fps += start.menuFps;
    cores += start.menuCores;
    runSeconds += start.runSeconds;
  }
  state.counters["menu_fps"] = fps / static_cast<double>(state.iterations());
  state.counters["menu_cores"] = cores / static_cast<double>(state.iterations());
  state.counters["run_s"] = runSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameStartToMainMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

constexpr const char* kFloorChild = "OVK_BENCH_START_FLOOR";

// The floor's work: the game's window and renderer made, the start-up's pictures and sounds
// decoded directly, one frame shown.
void runFloor(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  bench::DemoLists demo;
  const auto pictures = bench::DemoLists::filesOf(bench::DemoLists::kStartImages);
  auto sounds = bench::DemoLists::filesOf(bench::DemoLists::kMenuSounds);
  bench::DemoLists::append(bench::DemoLists::kMusicList, true, sounds);
  for (auto _ : state) {
    aApplication application;
    aGraphServer server(1024, 768, false, true, "bench", 0, false, false);
    if (server.getErrorCode() != 0) {
      state.SkipWithError("no graphics device");
      return;
    }
    bench::DemoLists::decodePictures(pictures);
    bench::DemoLists::decodeSounds(sounds);
    server.beginScene();
    server.endScene();
  }
  // Tells the parent the work was done (the variable names the file to write).
  if (const char* done = std::getenv(kFloorChild))
    std::ofstream(done) << "done\n";
}

// The floor from a start of its own, as the program's is: this benchmark program run again to
// do the floor's work once, so that it pays for starting a process and loading the graphics
// driver as the program does. (Done in this process, every start after the first found the
// driver loaded by an earlier benchmark and took a third less.)
void BM_GameStart_DirectFloor(benchmark::State& state) {
  std::string program(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", program.data(), program.size() - 1);
  if (length <= 0) {
    state.SkipWithError("cannot find this program");
    return;
  }
  program.resize(static_cast<std::size_t>(length));
  const std::string filter = "--benchmark_filter=^BM_GameStart_FloorOnce/";
  const std::string folder = makeTempFolder("ovk7-startfloor-");
  const std::string done = folder + "/done";
  for (auto _ : state) {
    std::error_code error;
    fs::remove(done, error);
    const auto start = SteadyClock::now();
    const pid_t child = fork();
    if (child == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      setenv(kFloorChild, done.c_str(), 1);
      execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    state.SetIterationTime(Seconds(SteadyClock::now() - start).count());
    if (!ended || !fs::exists(done, error)) {
      state.SkipWithError("the floor's own process did not do its work");
      break;
    }
  }
  std::error_code error;
  fs::remove_all(folder, error);
}
BENCHMARK(BM_GameStart_DirectFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Only in the floor's own process.
const bool kFloorOnce = std::getenv(kFloorChild) &&
                        benchmark::RegisterBenchmark("BM_GameStart_FloorOnce", runFloor)->Iterations(1);

const bool kPair = bench::addPair({"start-up to the first main-menu frame against its decoding",
                                   {"BM_GameStartToMainMenu"},
                                   {"BM_GameStart_DirectFloor"},
                                   3.0});

} // namespace
