/*
 * Samples the graphics server's clip rectangle from inside a render pass to check how nested
 * widgets are clipped, with subscribers on two scripted widgets recording it as each begins to
 * render.
 */
#include "gui/Server.h"

#include "FakeWidgetHost.h"
#include "gfx/aGraphServer.h"
#include "gui/Widget.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ServerRenderTest, TheRootCoversTheGameScreenAndClippedChildrenUseTheGraphicsServersClip) {
  test::LogCapture log;
  test::TempDir dir;
  aGraphServer graphics(640, 480, false, true, "gui test", 0, false, false);
  ASSERT_EQ(graphics.getErrorCode(), 0u);
  GUI::Server server(nullptr, nullptr);
  EXPECT_EQ(server.GetRoot()->GetRect(), aRect(0, 0, 640, 480));

  server.load(dir.write("render.agui", "Widget box\n{\nAreaRect 10 20 100 50\n"
                                       "Widget inner\n{\nAreaRect 0 0 500 500\nNotifyRender 1\n}\n"
                                       "Widget free\n{\nAreaRect 0 0 500 500\nNotifyRender 1\nClipByParent 0\n}\n}\n"));
  const aRect screen = graphics.getClipRect();
  std::vector<aRect> clips;
  for (const char* name : {"inner", "free"})
    server.GetRoot()
        ->FindChild(name, true)
        ->SubscribeEvent(GUI::Widget::EventBeginRender,
                         std::make_shared<test::FunctionSubscriber>([&](const GUI::EventArgs&) {
                           clips.push_back(graphics.getClipRect());
                           return false;
                         }));
  ASSERT_TRUE(graphics.beginScene());
  server.Render();
  graphics.endScene();
  // box covers 100 x 50 from 10, 20, so inner is cut from 500 x 500 to that, while free, with
  // ClipByParent 0, still sees the whole screen. The order of the entries is the order the two are
  // rendered in.
  EXPECT_EQ(clips, (std::vector<aRect>{aRect(10, 20, 100, 50), screen}));
  EXPECT_EQ(graphics.getClipRect(), screen);
}

} // namespace
