// The program entry: seeds the game's random generator and runs the application.
// Until the game's own application class exists, a minimal one opens the window (or runs
// without one when no display can be reached) for a few seconds and ends.
#include "kernel/aApplication.h"
#include "kernel/aCmdLine.h"
#include "kernel/aInputServer.h"
#include "kernel/aWindowDisplay.h"
#include "kernel/a_rand.h"
#include "platform/Clock.h"

#include <memory>
#include <string>

namespace {

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;
constexpr double kRunSeconds = 3.0;

class cProvisionalMain final : public aApplication {
public:
  int update() override { return m_runTimer.getTime() < kRunSeconds ? 0 : -1; }

private:
  aTimer m_runTimer{false};
};

} // namespace

int main(int argc, char** argv) {
  a_srand(static_cast<std::uint32_t>(platform::clock().nowNanoseconds() / 1000000ull));

  const std::string commandLine = aCmdLine::joinArguments(argc, argv);
  cProvisionalMain app;
  int result = app.init("Tessaro", commandLine.c_str(), "Quillmere");
  if (result == 0) {
    auto display = std::make_unique<aWindowDisplay>(kGameWidth, kGameHeight, false, true);
    new aInputServer(); // owned by the application from here on
    auto cmdLine = std::make_unique<aCmdLine>();
    result = app.run();
    app.deleteInputServer();
    display.reset();
  }
  app.shutdown();
  return result;
}
