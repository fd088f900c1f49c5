#include "gui/Window.h"

#include "FakeWidgetHost.h"
#include "GuiImageFixture.h"
#include "gui/WidgetFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GUI::Window;

// A window of 50 x 40 at (100, 30) inside a parent of 200 x 100 that starts at the origin.
class WindowDragTest : public ::testing::Test {
protected:
  void SetUp() override {
    parent.SetRect(aRect(0, 0, 200, 100));
    window->SetRect(aRect(100, 30, 50, 40));
    window->SetDragAllowed(true);
    parent.AddChild(window.get());
    for (const char* event : {Window::EventDragStarted, Window::EventDragging, Window::EventDragFinished})
      window->SubscribeEvent(event, std::make_shared<test::FunctionSubscriber>([this, event](const GUI::EventArgs&) {
                               events.push_back(event);
                               return false;
                             }));
  }
  void TearDown() override { parent.RemoveChild(window.get()); }

  // Mouse arguments for a point in the parent's coordinates, relative to the window as the
  // GUI server gives them.
  GUI::MouseEventArgs at(int parentX, int parentY, int button = GUI::kMouseLeft, int dx = 1) {
    GUI::MouseEventArgs args;
    args.widget = window.get();
    args.button = button;
    args.x = parentX - window->GetLocalX();
    args.y = parentY - window->GetLocalY();
    args.dx = dx;
    return args;
  }
  void down(int x, int y, int button = GUI::kMouseLeft) {
    auto args = at(x, y, button);
    window->OnMouseDown(args);
  }
  void move(int x, int y, int dx = 1) {
    auto args = at(x, y, GUI::kMouseLeft, dx);
    window->OnMouseMove(args);
  }
  void up(int x, int y, int button = GUI::kMouseLeft) {
    auto args = at(x, y, button);
    window->OnMouseUp(args);
  }
  int windowX() const { return window->GetRect().x; }
  int windowY() const { return window->GetRect().y; }

  test::FakeWidgetHost host;
  GUI::Widget parent{"parent"};
  std::unique_ptr<Window> window = std::make_unique<Window>("dlg");
  std::vector<std::string> events;
};

TEST_F(WindowDragTest, TheWindowFollowsTheMouseAndStopsWhereTheMouseLeavesTheParent) {
  down(110, 40);
  EXPECT_TRUE(window->IsDragging());
  move(60, 45);
  EXPECT_EQ(windowX(), 50);
  EXPECT_EQ(windowY(), 35);
  // Past the left edge the grab point stays at column 0.
  move(-30, 45);
  EXPECT_EQ(windowX(), -10);
  move(-80, 45);
  EXPECT_EQ(windowX(), -10);
  // Back toward the parent: nothing until the mouse is inside again.
  move(-5, 45);
  EXPECT_EQ(windowX(), -10);
  move(15, 45);
  EXPECT_EQ(windowX(), 5);
  // Below the bottom edge the grab point stays at the last row.
  move(15, 500);
  EXPECT_EQ(windowY(), 35 + 99 - 45);
  // A frame without movement changes nothing and is no drag step.
  move(100, 20, 0);
  EXPECT_EQ(windowX(), 5);
  up(100, 20);
  EXPECT_FALSE(window->IsDragging());
  EXPECT_EQ(events, (std::vector<std::string>{"DragStarted", "Dragging", "Dragging", "Dragging", "Dragging", "Dragging",
                                              "Dragging", "DragFinished"}));
  // After the release moves do not drag.
  move(50, 50);
  EXPECT_EQ(windowX(), 5);
}

TEST_F(WindowDragTest, OnlyTheLeftButtonOfAnAllowedWindowWithAParentDrags) {
  down(110, 40, GUI::kMouseRight);
  EXPECT_FALSE(window->IsDragging());
  window->SetDragAllowed(false);
  down(110, 40);
  EXPECT_FALSE(window->IsDragging());
  window->SetDragAllowed(true);
  down(110, 40);
  ASSERT_TRUE(window->IsDragging());
  // Another button's release does not end the drag.
  up(110, 40, GUI::kMouseRight);
  EXPECT_TRUE(window->IsDragging());
  up(110, 40);

  parent.RemoveChild(window.get());
  down(110, 40);
  EXPECT_FALSE(window->IsDragging());
  parent.AddChild(window.get());
  EXPECT_EQ(events, (std::vector<std::string>{"DragStarted", "DragFinished"}));
}

TEST_F(WindowDragTest, TheFactoryMakesWindowsThatReadDragAndTheirStyles) {
  GUI::Style normal;
  host.styles["frame"] = &normal;
  std::unique_ptr<GUI::Widget> made = GUI::WidgetFactory::GetInstance().NewWidget("WINDOW", "w");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetClassName(), "Window");
  EXPECT_TRUE(made->IsKindOf("Window"));
  EXPECT_FALSE(made->IsKindOf("window"));
  made->BeginFillProperties();
  made->Set("Drag", "1");
  made->Set("NormalStyle", "frame");
  made->EndFillProperties();
  EXPECT_TRUE(static_cast<Window*>(made.get())->IsDragAllowed());
}

// Three styles over one window: normal fills the interior red, hover fills it green,
// disabled draws only blue corners.
class WindowDrawTest : public test::GuiImageTest {
protected:
  void SetUp() override {
    GuiImageTest::SetUp();
    solidImage("red", 30, 30, 0xFFFF0000);
    solidImage("green", 30, 30, 0xFF00FF00);
    solidImage("blue", 30, 30, 0xFF0000FF);
    normal = makeStyle("normal", {{"Image", "red"}, {"AutoSlice", "all"}, {"FillType", "stretch"}});
    hover = makeStyle("hover", {{"Image", "green"}, {"AutoSlice", "all"}, {"FillType", "stretch"}});
    disabled = makeStyle("disabled", {{"Image", "blue"}, {"AutoSlice", "all"}});
    window.SetRect(aRect(4, 4, 40, 40));
  }
  // The window's corner pixel and interior pixel.
  std::pair<std::uint32_t, std::uint32_t> render() {
    beginWith(0xFF000000);
    window.Render();
    server->endScene();
    return {pixelAt(6, 6), pixelAt(24, 24)};
  }

  GUI::Style *normal = nullptr, *hover = nullptr, *disabled = nullptr;
  Window window{"win"};
};

TEST_F(WindowDrawTest, ADisabledWindowDrawsOnlyItsDisabledStyle) {
  window.SetStyles(normal, hover, disabled);
  auto [corner, interior] = render();
  EXPECT_TRUE(test::nearRgb(corner, 0xFFFF0000)) << std::hex << corner;
  EXPECT_TRUE(test::nearRgb(interior, 0xFFFF0000)) << "hover level 0 draws no hover";

  window.SetEnabled(false);
  std::tie(corner, interior) = render();
  EXPECT_TRUE(test::nearRgb(corner, 0xFF0000FF)) << std::hex << corner;
  EXPECT_TRUE(test::nearRgb(interior, 0xFF000000)) << std::hex << interior;

  // Without a disabled style the normal style stands in.
  window.SetStyles(normal, hover, nullptr);
  std::tie(corner, interior) = render();
  EXPECT_TRUE(test::nearRgb(interior, 0xFFFF0000)) << std::hex << interior;
}

TEST_F(WindowDrawTest, TheHoverStyleFadesInOverTheNormalOne) {
  window.SetStyles(normal, hover, disabled);
  window.SetFadeTimes(1.f, 1.f);
  GUI::WidgetEventArgs args(&window);
  window.OnMouseEnter(args);
  window.UpdateSelf(0.5f);
  const std::uint32_t interior = render().second;
  // Green at alpha 128 over red.
  EXPECT_TRUE(test::nearRgb(interior, 0xFF7F8000)) << std::hex << interior;
}

} // namespace
