// The program entry: seeds the game's random generator and runs the application.
// Until the game's own application class exists, a minimal one opens the graphics server's
// window, draws empty frames for a few seconds and ends.
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "kernel/aCmdLine.h"
#include "kernel/aInputServer.h"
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
  int render() override {
    auto* graphics = dynamic_cast<aGraphServer*>(getGraphServer());
    if (graphics && graphics->beginScene())
      graphics->endScene();
    return 0;
  }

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
    auto graphics = std::make_unique<aGraphServer>(kGameWidth, kGameHeight, false, true, nullptr, 101, true, false);
    if (graphics->getErrorCode() != 0) {
      app.fatalError(graphics->getErrorCode());
      result = 1;
    } else {
      graphics->setFrameRatePosition(10, 10);
      new aInputServer(); // owned by the application from here on
      auto cmdLine = std::make_unique<aCmdLine>();
      result = app.run();
      app.deleteInputServer();
    }
    graphics.reset();
  }
  app.shutdown();
  return result;
}
