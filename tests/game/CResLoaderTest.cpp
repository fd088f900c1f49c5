// The loading screen: its states, the texts' visibility and fade, the progress bar's span,
// and a script that lacks its widgets.
#include "game/CResLoader.h"
#include "ShellFixture.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aInputServer.h"
#include "ovk7/gui/GuiTextFixture.h"
#include "ovk7/gui/RecordingPainter.h"
#include "util/a_string.h"
#include "platform/InputSource.h"
#include "platform/RenderDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The tests write a script, give the loader its resources with Init, then call Show, fill the load
// queue, call Start, and Update once a frame until it returns kFinished; one more Update brings it
// back to kReady. Load time is made by progress callbacks that move the test clock, so a test
// decides how many frames its load takes. The script here has the window and the two texts that
// the loader finds by name.
constexpr const char* kScript = "widget LoadingScreen\n{\n  AreaRect 0 0 1024 768\n"
                                "  widget LoadInvText\n  {\n    AreaRect 300 440 200 40\n  }\n"
                                "  widget InvNumber\n  {\n    AreaRect 520 440 60 40\n  }\n}\n";

class ResLoader : public test::ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    aFileServer& files = app->getFileServer();
    files.setAssign("images", "data:images/");
    files.setAssign("language", "data:lang/");
    // Assigns build on each other: gui: leads to language:GUI/ and so to data:lang/GUI/, which is
    // why the tests write the script to lang/GUI.
    files.setAssign("gui", "language:GUI/");
    // The bar's width of 300 is what the expected spans below are worked out from.
    writePicture("images/LoadingScreen/progress_bar.bmp", 300, 20);
    dir.write("images/LoadingScreen/_images.list", "progress_bar.bmp 0565 8888\n");
    gui = std::make_unique<GUI::Server>(&resources->GetImageManager(), &resources->GetSoundManager());
  }
  void TearDown() override {
    // The server was built on the addresses of the image and sound managers, so it goes before the
    // base fixture is torn down.
    gui.reset();
    ShellFixture::TearDown();
  }
  void renderFrame() {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(graphics->beginScene());
    loader.Render();
    graphics->endScene();
  }
  // Queues two pictures that load 60 ms each, so the load takes two frames.
  void queueTwoFrameLoad(const std::string& tag) {
    // The tag gives each load of a test its own picture names, so a second load does not ask for
    // pictures the first has already loaded.
    writePicture("images/a" + tag + ".bmp", 8, 8);
    writePicture("images/b" + tag + ".bmp", 8, 8);
    dir.write("images/_two" + tag + ".list", "a" + tag + ".bmp 0565 8888\nb" + tag + ".bmp 0565 8888\n");
    resources->ClearLoadTasks();
    resources->GetImageManager().AddListToTask("images:_two" + tag + ".list", "", "");
    // The first picture ends at 60 ms. The second would end at 120 ms, past the 100 ms of a step,
    // so it waits for the next Update.
    resources->GetImageManager().SetProgressCallback([this](const std::string&) { clock.advanceMilliseconds(60); });
  }
  // Where the pixels of that colour lie in row y: first and last column, or -1 -1.
  std::pair<int, int> span(const std::vector<std::uint32_t>& pixels, int y, std::uint32_t argb) const {
    // The top byte is masked off, so alpha plays no part. Only the outer columns are kept: a gap
    // between them would not show.
    std::pair<int, int> found{-1, -1};
    for (int x = 0; x < 1024; ++x)
      if ((pixels[static_cast<std::size_t>(y) * 1024 + x] & 0xFFFFFF) == (argb & 0xFFFFFF)) {
        if (found.first < 0)
          found.first = x;
        found.second = x;
      }
    return found;
  }

  std::unique_ptr<GUI::Server> gui;
  CResLoader loader;
};

TEST_F(ResLoader, RunsThroughItsStatesAndShowsTheNumberOnlyWhenGiven) {
  dir.write("lang/GUI/LoadingScreen.agui", kScript);
  loader.Init(resources.get());
  ASSERT_EQ(loader.GetState(), CResLoader::kReady);
  ASSERT_NE(loader.GetWindow(), nullptr);
  EXPECT_FALSE(loader.GetWindow()->IsVisible());

  // With -1 there is no case number: the window shows, but the number and its caption stay hidden.
  loader.Show(-1);
  EXPECT_EQ(loader.GetState(), CResLoader::kShown);
  EXPECT_TRUE(loader.GetWindow()->IsVisible());
  EXPECT_FALSE(loader.GetNumberText()->IsVisible(true));
  EXPECT_FALSE(loader.GetCaptionText()->IsVisible(true));

  loader.Show(3); // allowed again only after a load: nothing changes while shown
  EXPECT_FALSE(loader.GetNumberText()->IsVisible(true));

  // A queue of two equal pictures, 60 ms each: one per step.
  writePicture("images/a.bmp", 8, 8);
  writePicture("images/b.bmp", 8, 8);
  dir.write("images/_images.list", "a.bmp 0565 8888\nb.bmp 0565 8888\n");
  resources->ClearLoadTasks();
  resources->GetImageManager().AddListToTask("images:_images.list", "", "");
  resources->GetImageManager().SetProgressCallback([this](const std::string&) { clock.advanceMilliseconds(60); });
  loader.Start();
  EXPECT_EQ(loader.GetState(), CResLoader::kLoading);
  EXPECT_EQ(loader.Update(0.1f), CResLoader::kLoading);
  // The fade grows by 4 a second: 0.1 s gives 0.4. The 0.5 s of the next Update would bring it to
  // 2.4, and it is held at 1.
  EXPECT_FLOAT_EQ(loader.GetFade(), 0.4f);
  EXPECT_FLOAT_EQ(loader.GetNumberText()->GetAlpha(true), 0.4f);
  EXPECT_FLOAT_EQ(resources->GetProgress(), 0.5f);
  renderFrame();
  EXPECT_EQ(loader.Update(0.5f), CResLoader::kFinished);
  EXPECT_FLOAT_EQ(loader.GetFade(), 1.f);
  renderFrame();
  // kFinished lasts until the next Update, even one of no time, and only from kReady does Show
  // take effect again.
  EXPECT_EQ(loader.Update(0.f), CResLoader::kReady);

  log.clear();
  loader.Show(3);
  // The script defines no fonts: the number asks for its own one by name.
  EXPECT_TRUE(log.contains("Server::GetFont - font 'kokila26' not found!")) << log.raw();
  EXPECT_TRUE(loader.GetNumberText()->IsVisible(true));
  EXPECT_TRUE(loader.GetCaptionText()->IsVisible(true));
  EXPECT_EQ(loader.GetNumberText()->GetText(), u"3");
  // Show starts the fade afresh: the number is visible but still fully transparent, although the
  // last load ended at 1.
  EXPECT_FLOAT_EQ(loader.GetNumberText()->GetAlpha(true), 0.f);
}

// The driver runs no GUI update while a case loads: the number shows from the first frame the
// screen is drawn, the first case's as well as the next one's.
TEST_F(ResLoader, TheCaseNumberIsDrawnWithoutAGuiUpdate) {
  dir.write("lang/Fonts/kokila26.ini", test::tenPixelFontIni());
  dir.write("lang/GUI/LoadingScreen.agui",
            "fontlist\n{\n  kokila26 language:Fonts/kokila26.ini\n}\n"
            "widget LoadingScreen\n{\n  AreaRect 0 0 1024 768\n"
            "  statictext LoadInvText\n  {\n    AreaRect 300 440 200 40\n    Font kokila26\n  }\n"
            "  statictext InvNumber\n  {\n    AreaRect 520 440 60 40\n  }\n}\n");
  loader.Init(resources.get());
  test::RecordingPainter painter;
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    loader.Show(number);
    resources->ClearLoadTasks();
    loader.Start();
    // Drops the texts of the pass before, or its number would be counted with this one.
    painter.drawn.clear();
    // This frame comes after Start but before any Update, and the GUI server's own Update is not
    // called in this test.
    renderFrame();
    EXPECT_EQ(loader.Update(0.1f), CResLoader::kFinished);
    renderFrame();
    std::vector<std::u16string> words;
    // The caption's box begins at x 300 and the number's at 520, so this limit keeps the number
    // alone.
    for (const auto& drawn : painter.drawn)
      if (drawn.x >= 520.f)
        words.push_back(drawn.text);
    EXPECT_EQ(words, (std::vector<std::u16string>(2, a_utf8ToWide(std::to_string(number)))))
        << "in both frames, the number of this load";
    EXPECT_EQ(loader.Update(0.f), CResLoader::kReady);
  }
}

TEST_F(ResLoader, AnEmptyQueueFinishesOnTheFirstFrame) {
  dir.write("lang/GUI/LoadingScreen.agui", kScript);
  loader.Init(resources.get());
  loader.Show(-1);
  resources->ClearLoadTasks();
  loader.Start();
  // Nothing to load still gives one kFinished step; the loader does not jump straight to kReady.
  EXPECT_EQ(loader.Update(0.02f), CResLoader::kFinished);
  EXPECT_EQ(loader.Update(0.02f), CResLoader::kReady);
}

TEST_F(ResLoader, TheBarGrowsFromItsCentreAndSpansTheImageFromItsLeftEdgeWhenFull) {
  dir.write("lang/GUI/LoadingScreen.agui", kScript);
  loader.Init(resources.get());
  // The picture's left edge is at 169 and its centre at 169 + 300 / 2 = 319. Half progress is 150
  // wide and starts at 319 - 75 = 244; no progress is an empty span at the centre.
  struct Case {
    float progress;
    int left, width;
  } cases[] = {{0.f, 319, 0}, {0.5f, 244, 150}, {1.f, 169, 300}};
  for (const Case& c : cases) {
    int left = -1, width = -1;
    loader.GetBarSpan(c.progress, left, width);
    EXPECT_EQ(left, c.left) << c.progress;
    EXPECT_EQ(width, c.width) << c.progress;
  }
}

TEST_F(ResLoader, RenderDrawsTheMiddleOfTheBarAtItsProgressAndAllOfItWhenFinished) {
  // A bar red on its left half and blue on its right, so the drawn part shows which part
  // of the picture was taken.
  std::vector<std::uint32_t> bar(300 * 20);
  // The remainder is the column: 0 to 149 are red and 150 to 299 blue in every row.
  for (std::size_t i = 0; i < bar.size(); ++i)
    bar[i] = i % 300 < 150 ? 0xFFFF0000u : 0xFF0000FFu;
  const auto bytes = aGraphServer::encodeBmp24(300, 20, bar.data());
  // Takes the place of the bar written by SetUp, in the same size, so the spans stay the same.
  dir.write("images/LoadingScreen/progress_bar.bmp", std::string(bytes.begin(), bytes.end()));
  dir.write("lang/GUI/LoadingScreen.agui", kScript);
  loader.Init(resources.get());
  // A black background holds neither of the bar's colours, so any red or blue read back belongs to
  // the bar.
  graphics->setClearColor(0xFF000000);
  loader.Show(-1);
  queueTwoFrameLoad("");
  loader.Start();

  // At half progress the columns 75 to 224 of the picture are drawn in their own places: red ends
  // at 169 + 149 = 318 and blue starts at 319. A picture squeezed into the span would meet at the
  // same column, so the finished case checks the outer edges too.
  struct Case {
    std::int32_t state;
    std::pair<int, int> red, blue;
  } cases[] = {
      {CResLoader::kLoading, {244, 318}, {319, 393}},  // half loaded: the middle 150 pixels
      {CResLoader::kFinished, {169, 318}, {319, 468}}, // the whole picture from x 169
  };
  for (const Case& c : cases) {
    ASSERT_EQ(loader.Update(0.1f), c.state);
    renderFrame();
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
    // The first and last of the bar's 20 rows; 559 and 580, checked below, lie just outside it.
    for (int y : {560, 579}) {
      EXPECT_EQ(span(pixels, y, 0xFFFF0000u), c.red) << c.state << " row " << y;
      EXPECT_EQ(span(pixels, y, 0xFF0000FFu), c.blue) << c.state << " row " << y;
    }
    EXPECT_EQ(span(pixels, 559, 0xFFFF0000u), std::make_pair(-1, -1)) << c.state;
    EXPECT_EQ(span(pixels, 580, 0xFF0000FFu), std::make_pair(-1, -1)) << c.state;
  }
}

TEST_F(ResLoader, InAWindowTheMouseGoesFreeWhileLoadingAndStaysFree) {
  dir.write("lang/GUI/LoadingScreen.agui", kScript);
  loader.Init(resources.get());
  platform::ManualInputSource source;
  aInputServer input(&source);
  // Starting from an exclusive mouse shows that the loader frees it; starting from a shared one
  // shows that it leaves it so.
  for (bool startsShared : {true, false}) {
    input.setMouseMode(startsShared, false);
    loader.Show(-1);
    queueTwoFrameLoad(startsShared ? "s" : "x");
    loader.Start();
    // The custom cursor is off from Start until the load has finished.
    EXPECT_FALSE(gui->IsCustomCursorEnabled()) << startsShared;
    ASSERT_EQ(loader.Update(0.1f), CResLoader::kLoading) << startsShared;
    EXPECT_TRUE(input.isMouseShared()) << startsShared;
    EXPECT_FALSE(source.isExclusive()) << startsShared;
    ASSERT_EQ(loader.Update(0.1f), CResLoader::kFinished) << startsShared;
    EXPECT_TRUE(input.isMouseShared()) << startsShared;
    EXPECT_TRUE(gui->IsCustomCursorEnabled()) << startsShared;
    // Back to kReady, without which Show would change nothing in the second pass.
    loader.Update(0.f);
  }
}

TEST_F(ResLoader, MissingWidgetsAreLoggedAndSkipped) {
  dir.write("lang/GUI/LoadingScreen.agui", "widget Elsewhere\n{\n  AreaRect 0 0 10 10\n}\n");
  loader.Init(resources.get());
  EXPECT_TRUE(log.contains("CResLoader::Init(). Cannot find widget: LoadingScreen")) << log.raw();
  EXPECT_EQ(loader.GetWindow(), nullptr);
  // Without a window the loader still goes through its states, so a bad script cannot keep a load
  // from finishing.
  loader.Show(7);
  resources->ClearLoadTasks();
  loader.Start();
  renderFrame();
  EXPECT_EQ(loader.Update(0.02f), CResLoader::kFinished);

  // A second loader reads the script anew: this time the window is there and only its two texts
  // are missing.
  CResLoader partial;
  dir.write("lang/GUI/LoadingScreen.agui", "widget LoadingScreen\n{\n  AreaRect 0 0 10 10\n}\n");
  log.clear();
  partial.Init(resources.get());
  EXPECT_TRUE(log.contains("CResLoader::Init(). Cannot find widget: InvNumber")) << log.raw();
  EXPECT_TRUE(log.contains("CResLoader::Init(). Cannot find widget: LoadInvText")) << log.raw();
  // A number is asked for with no text to put it in, and the window is shown all the same.
  partial.Show(2);
  EXPECT_EQ(partial.GetState(), CResLoader::kShown);
}

} // namespace
