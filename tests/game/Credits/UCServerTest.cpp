// The credits player over small scripts: blocks grouped and ungrouped with their sizes and
// placement, settings that stay in force, start chains, labels, styles and variables, the
// cascade's elements, texts and floating texts, drawing, and the demo's own script.
#include "game/Credits/UCServer.h"
#include "game/ShellFixture.h"
#include "gfx/a_font.h"
#include "ovk7/gfx/GfxFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Pictures a (40 x 20) and b (20 x 10); "still" stands at (500, 300) and is shown for one
// second without fades.
constexpr const char* kPrototypes = "[Trajectory]\nName=still\nClass=Position\nPosition=500 300\n"
                                    "FadeUpTime=0\nFadeDnTime=0\nPeriodShow=1\nPeriodAfterDn=0\n";

class Credits : public test::ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    writePicture("images/a.bmp", 40, 20);
    writePicture("images/b.bmp", 20, 10);
    dir.write("images/_images.list", "a.bmp 0565 8888\nb.bmp 0565 8888\n");
    images().AddListToTask("data:images/_images.list", "", "");
    images().LoadAllTasks();
    images().ClearTasks();
    log.clear();
  }
  aImageManager& images() { return resources->GetImageManager(); }
  std::unique_ptr<UCServer> play(const std::string& main, const std::string& sections = "") {
    dir.write("credits.ini", std::string(kPrototypes) + sections + "[Main]\n" + main);
    return std::make_unique<UCServer>("data:credits.ini", &images());
  }
  static UC::Block& block(const UCServer& credits, std::size_t index) { return *credits.GetBlocks().at(index); }
  // One frame of the credits over black; the pixels of the frame, row by row.
  std::vector<std::uint32_t> rendered(UCServer& credits) {
    graphics->setClearColor(0xFF000000);
    EXPECT_TRUE(graphics->beginScene());
    credits.Render();
    graphics->endScene();
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(graphics->getDevice()->readTarget(pixels));
    return pixels;
  }
  static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels.at(static_cast<std::size_t>(y) * 1024 + x);
  }
  static std::vector<bool> active(const UCServer& credits) {
    std::vector<bool> out;
    for (const auto& b : credits.GetBlocks())
      out.push_back(b->IsActive());
    return out;
  }
};

TEST_F(Credits, UngroupedElementsAreBlocksOfTheirOwnAndGroupsLayOutInColumnsAndRows) {
  auto credits = play("Trajectory=still\nImage=a\nImage=b\nImage=a\n"
                      "BlockVert=1\nImage=a\nImage=b\nImage=a\nBlockEnd=1\n"
                      "Interval=1.5\nBlockHor=1\nImage=a\nImage=b\nBlockEnd=1\n"
                      "IntervalAsPix=1\nInterval=10\nBlockVert=1\nImage=a\nImage=b\nBlockEnd=1\n"
                      "BlockEnd=1\nImage=b\n");
  ASSERT_EQ(credits->GetBlocks().size(), 7u);
  struct Size {
    std::size_t elements;
    float width, height;
  } const sizes[] = {
      {1, 40, 20}, {1, 20, 10}, {1, 40, 20},
      {3, 40, 50}, // edge to edge
      {2, 80, 20}, // a gap of half of a's width
      {2, 40, 40}, // a gap of 10 pixels
      {1, 20, 10},
  };
  for (std::size_t i = 0; i < 7; ++i) {
    UC::Block& b = block(*credits, i);
    b.Layout();
    EXPECT_EQ(b.GetElements().size(), sizes[i].elements) << i;
    EXPECT_FLOAT_EQ(b.GetWidth(), sizes[i].width) << i;
    EXPECT_FLOAT_EQ(b.GetHeight(), sizes[i].height) << i;
  }
  EXPECT_EQ(block(*credits, 6).GetSettings().direction, UC::kColumn) << "the last grouping's direction stays";
  EXPECT_EQ(block(*credits, 6).GetSettings().intervalAsPix, 1);
  EXPECT_FLOAT_EQ(block(*credits, 6).GetSettings().interval, 10.f);
}

TEST_F(Credits, ElementsArePlacedFromTheTrajectoryByTheAlignmentsInForce) {
  auto credits = play("Trajectory=still\nStartTime=0\nIntervalAsPix=1\nInterval=10\nAlignH=Right\nAlignV=Middle\n"
                      "BlockVert=1\nImage=a\nImage=b\nBlockEnd=1\n"
                      "AlignH=Left\nAlignV=Bottom\nBlockHor=1\nImage=a\nImage=b\nBlockEnd=1\n"
                      "AlignH=Top\nBlockHor=1\nImage=a\nImage=b\nBlockEnd=1\n");
  ASSERT_EQ(credits->GetBlocks().size(), 3u);
  EXPECT_EQ(active(*credits), (std::vector<bool>{true, true, true})) << "StartTime 0 starts them together";
  EXPECT_FALSE(credits->Update(0.1f));
  struct Place {
    std::size_t block, element;
    float x, y;
  } const places[] = {
      // Column 40 x 40 centred vertically on y 300, each element right-aligned to x 500.
      {0, 0, 460, 280},
      {0, 1, 480, 310},
      // Row 70 x 20 from x 500, each element's bottom on y 300.
      {1, 0, 500, 280},
      {1, 1, 550, 290},
      // "Top" is neither left, right nor centre: the row starts at x 500 too.
      {2, 0, 500, 280},
      {2, 1, 550, 290},
  };
  for (const Place& p : places) {
    const UC::ElementBase& element = *block(*credits, p.block).GetElements()[p.element];
    EXPECT_FLOAT_EQ(element.GetX(), p.x) << p.block << "/" << p.element;
    EXPECT_FLOAT_EQ(element.GetY(), p.y) << p.block << "/" << p.element;
  }
  EXPECT_EQ(block(*credits, 0).GetSettings().alignV, UC::kAlignCenter);
  EXPECT_EQ(block(*credits, 2).GetSettings().alignH, UC::kAlignTop);
  EXPECT_EQ(UCServer::AlignCode("Bottom"), UC::kAlignBottom);
}

TEST_F(Credits, ARandomPlaceIsChosenForTheBlocksOwnSize) {
  // The rectangle leaves a 40 x 20 block no room: its centre can only be (120, 110).
  auto credits = play("Trajectory=random\nImage=a\n",
                      "[Trajectory]\nName=random\nClass=RandomPosition\nRect=100 100 140 120\n"
                      "FadeUpTime=0\nFadeDnTime=0\nPeriodShow=1\nPeriodAfterDn=0\n");
  credits->Update(0.1f);
  const UC::ElementBase& picture = *block(*credits, 0).GetElements()[0];
  EXPECT_FLOAT_EQ(picture.GetX(), 100.f);
  EXPECT_FLOAT_EQ(picture.GetY(), 100.f);
}

TEST_F(Credits, BlocksWaitForTheirPredecessorStartTogetherOrAfterADelay) {
  // 0 and 1 wait for their predecessor; 2 starts with 1; 3 starts with 2 but shows after
  // 1.5 s; 4 starts when that delay is over; 5 waits for 4 again.
  auto credits = play("Trajectory=still\nImage=a\nImage=a\nStartTime=0\nImage=a\nStartTime=1.5\nImage=a\n"
                      "StartTime=0\nImage=a\nStartTime=-1\nImage=a\n");
  using V = std::vector<bool>;
  EXPECT_EQ(active(*credits), (V{true, false, false, false, false, false}));
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(credits->Update(0.5f));
  EXPECT_EQ(active(*credits), (V{true, false, false, false, false, false}));
  credits->Update(0.5f); // block 0 done: its flag 2 starts the chain from block 1
  EXPECT_EQ(active(*credits), (V{false, true, true, true, false, false}));
  EXPECT_TRUE(block(*credits, 0).IsFinished());
  EXPECT_FLOAT_EQ(block(*credits, 3).GetDelay(), 1.f) << "delayed blocks count down from the same update";
  credits->Update(0.5f);
  EXPECT_FALSE(block(*credits, 4).IsActive());
  credits->Update(0.5f); // the delay runs out
  EXPECT_EQ(active(*credits), (V{false, true, true, true, true, false}));
  EXPECT_FLOAT_EQ(block(*credits, 3).GetDelay(), 0.f);

  int updates = 0;
  while (!credits->Update(0.5f) && updates < 100)
    ++updates;
  EXPECT_LT(updates, 100);
  for (const auto& b : credits->GetBlocks())
    EXPECT_TRUE(b->IsFinished());

  credits->Restart();
  EXPECT_EQ(active(*credits), (V{true, false, false, false, false, false}));
}

TEST_F(Credits, ALabelledBlockStartsTheNextFinishedBlockWithIt) {
  auto credits = play("Trajectory=still\nImage=a\nLabel=pair\nImage=a\nImage=a\nStartFromLabel=pair\nImage=a\n"
                      "StartFromLabel=nowhere\nLabel=ahead\nStartFromLabel=ahead\nImage=a\n");
  EXPECT_TRUE(log.contains("UC: label 'nowhere' not found!")) << log.raw();
  EXPECT_TRUE(log.contains("UC: label 'ahead' has no block yet!")) << log.raw();
  ASSERT_EQ(credits->GetBlocks().size(), 5u);
  EXPECT_EQ(block(*credits, 1).GetSettings().link, 3);
  for (int i = 0; i < 5; ++i)
    credits->Update(0.5f);
  EXPECT_EQ(active(*credits), (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(Credits, StylesApplyInKeyOrderAndVariablesAreReplacedOnce) {
  auto credits = play("Trajectory=still\nStyle=pic\nImage=a\nColor=ALIAS\nImage=a\nStyle=missing\nStyle=loop\n",
                      "[Variables]\nGREEN=FF00FF00\nALIAS=GREEN\n"
                      "[Style]\nName=pic\nImageSize=2 2\nImage=a\nColor=GREEN\n"
                      "[Style]\nName=loop\nStyle=loop\n");
  EXPECT_TRUE(log.contains("UC: style 'missing' not found!")) << log.raw();
  ASSERT_EQ(credits->GetBlocks().size(), 3u);
  // Color, then Image, then ImageSize: the style's own picture is green but not scaled.
  const UC::ElementBase& styled = *block(*credits, 0).GetElements()[0];
  EXPECT_EQ(styled.GetBaseColour(), 0xFF00FF00u);
  EXPECT_FLOAT_EQ(styled.GetWidth(), 40.f);
  const UC::ElementBase& after = *block(*credits, 1).GetElements()[0];
  EXPECT_EQ(after.GetBaseColour(), 0xFF00FF00u);
  EXPECT_FLOAT_EQ(after.GetWidth(), 80.f);
  EXPECT_EQ(block(*credits, 2).GetElements()[0]->GetBaseColour(), 0xFFFFFFFFu)
      << "ALIAS gives the text GREEN, which is not replaced again and is no colour";
}

TEST_F(Credits, DottedKeysSetTheCurrentTrajectoryAndErrorsAreLoggedAndSkipped) {
  auto credits = play("Image=a\nany.PeriodShow=1\nTrajectory=nothing\nTrajectory=still\nstill.PeriodShow=3\n"
                      "Image=a\n",
                      "[Trajectory]\nName=odd\nClass=Spiral\n");
  EXPECT_TRUE(log.contains("UC: trajectory class 'Spiral' not found!")) << log.raw();
  EXPECT_TRUE(log.contains("UC: trajectory 'nothing' not found!")) << log.raw();
  EXPECT_TRUE(log.contains("UC: block 0 has no trajectory!")) << log.raw();
  EXPECT_TRUE(log.contains("UC: no trajectory for 'any.PeriodShow'!")) << log.raw();
  // Each complaint is followed by a line naming the script, and the command when there is one.
  EXPECT_TRUE(log.contains("UC: errors in the sections of \"data:credits.ini\"")) << log.raw();
  EXPECT_TRUE(log.contains("UC: error in \"data:credits.ini\" at Image = a")) << log.raw();
  EXPECT_TRUE(log.contains("UC: error in \"data:credits.ini\" at Trajectory = nothing")) << log.raw();
  EXPECT_TRUE(log.contains("UC: error in \"data:credits.ini\" at any.PeriodShow = 1")) << log.raw();
  ASSERT_EQ(credits->GetBlocks().size(), 2u);
  EXPECT_EQ(credits->Update(0.5f), false);
  EXPECT_TRUE(block(*credits, 0).IsFinished()) << "a block without trajectory ends at once";
  EXPECT_TRUE(block(*credits, 1).IsActive()) << "and lets the next one start";
  int updates = 1;
  while (!credits->Update(0.5f))
    ++updates;
  EXPECT_EQ(updates, 9) << "one update for block 0, then 3 s shown and three more phases";
}

TEST_F(Credits, InACascadeTheSecondElementIsInvisibleForTheFirstSecond) {
  auto credits = play("Trajectory=steps\nBlockVert=1\nImage=a\nImage=b\nImage=a\nBlockEnd=1\n",
                      "[Trajectory]\nName=steps\nClass=CascadePosition\nPosition=100 100\nItemsCount=3\nPause=1\n"
                      "FadeUpTime=0.25\nPeriodShow=5\nFadeDnTime=1\nPeriodAfterDn=0\n");
  const UC::Block& cascade = block(*credits, 0);
  auto alpha = [&cascade](int element) { return cascade.GetElements()[element]->GetColour() >> 24; };
  for (int i = 0; i < 4; ++i) {
    credits->Update(0.25f);
    EXPECT_EQ(alpha(0), 0xFFu) << i;
    EXPECT_EQ(alpha(1), 0u) << i;
    EXPECT_EQ(alpha(2), 0u) << i;
  }
  credits->Update(0.25f);
  EXPECT_EQ(alpha(1), 0xFFu);
  EXPECT_EQ(alpha(2), 0u);
}

// The shell draws the credits in the frame that restarts them, before their first update, and
// a delayed block's elements only move in the update after the one its delay runs out in:
// neither may show the pictures where they were last left (the top-left corner at first).
TEST_F(Credits, ABlockIsDrawnOnlyOnceItsTrajectoryHasPlacedIt) {
  // Picture a rises from (500, 300) to (500, 200) and stays opaque: it ends on 480..519 x 190..209.
  auto credits = play("Trajectory=up\nImage=a\n",
                      "[Trajectory]\nName=up\nClass=Curve\nVector=500 300 500 200\nSpeed=100\n");
  EXPECT_TRUE(test::nearRgb(at(rendered(*credits), 5, 5), 0xFF000000)) << "restarted, not yet updated";
  credits->Update(0.1f);
  EXPECT_TRUE(test::nearRgb(at(rendered(*credits), 500, 290), 0xFF808080));
  int updates = 0;
  while (!credits->Update(0.5f) && ++updates < 10) {
  }
  credits->Restart();
  EXPECT_TRUE(test::nearRgb(at(rendered(*credits), 500, 200), 0xFF000000)) << "not where the last run left it";

  auto delayed = play("Trajectory=still\nStartTime=0.5\nImage=a\n");
  delayed->Update(0.5f);
  ASSERT_EQ(block(*delayed, 0).GetDelay(), 0.f);
  EXPECT_TRUE(test::nearRgb(at(rendered(*delayed), 5, 5), 0xFF000000)) << "the update the delay ran out in";
  delayed->Update(0.1f);
  EXPECT_TRUE(test::nearRgb(at(rendered(*delayed), 500, 300), 0xFF808080));
}

TEST_F(Credits, BlocksDrawWithTheirBlendModeUnlessDelayed) {
  auto credits = play("Trajectory=still\nBlendMode=1\nImage=a\nStartTime=5\nImage=b\n");
  credits->Update(0.1f);
  graphics->setClearColor(0xFF000000);
  ASSERT_TRUE(graphics->beginScene());
  graphics->setBlendMode(0x100);
  credits->Render();
  EXPECT_EQ(graphics->getBlendMode(), 0x100) << "restored";
  graphics->setBlendMode(0);
  graphics->endScene();
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * 1024 + x]; };
  EXPECT_TRUE(test::nearRgb(at(500, 300), 0xFF808080)) << std::hex << at(500, 300); // a: 480..519 x 290..309
  EXPECT_TRUE(test::nearRgb(at(470, 300), 0xFF000000));
  EXPECT_TRUE(block(*credits, 1).IsActive());
  EXPECT_TRUE(test::nearRgb(at(5, 5), 0xFF000000)) << "b, never placed, waits for its delay";
}

// Texts need a bitmap font: the demo's own, when the demo data is built.
class CreditsTexts : public Credits {
protected:
  void SetUp() override {
    Credits::SetUp();
    fontFile = std::string(OVK_PROGRAM_DIR) + "/GameData/Language/English/Fonts/menu_button.ini";
    if (!std::filesystem::exists(fontFile))
      GTEST_SKIP() << "the demo data is not built";
    dir.write("texts.txt", "\xEF\xBB\xBF" "hello \"Hello\"\nbye \"Bye now\"\n");
  }
  std::string fontFile;
};

TEST_F(CreditsTexts, TextsMeasureInTheirFontAndSizeAndFloatingTextsDrift) {
  auto credits = play("Trajectory=still\nStartTime=0\nFont=menu\nText=hello\nFontSize=2\nColor=80FFFFFF\n"
                      "FT_DX=-5\nFT_SpeedVert=-4\nFloatText=bye\nFont=none\nText=hello\n",
                      "[Loc]\nFile=data:texts.txt\n[Fonts]\nmenu=" + fontFile + "\n");
  EXPECT_TRUE(log.contains("UC: font 'none' not found!")) << log.raw();
  ASSERT_EQ(credits->GetBlocks().size(), 3u);
  aFont font(fontFile);
  float helloWidth = 0, helloHeight = 0, byeWidth = 0, byeHeight = 0;
  font.getTextSize(helloWidth, helloHeight, u"Hello");
  font.setSize(2.f);
  font.getTextSize(byeWidth, byeHeight, u"Bye now");
  ASSERT_GT(helloWidth, 0.f);

  const UC::ElementBase& hello = *block(*credits, 0).GetElements()[0];
  EXPECT_FLOAT_EQ(hello.GetWidth(), helloWidth);
  EXPECT_FLOAT_EQ(hello.GetHeight(), helloHeight);
  // Reset at the start: offset (-5, 20); after one second drifting (10, -4) per second.
  const UC::ElementBase& bye = *block(*credits, 1).GetElements()[0];
  EXPECT_FLOAT_EQ(bye.GetWidth(), byeWidth + 5.f);
  EXPECT_FLOAT_EQ(bye.GetHeight(), byeHeight + 20.f);
  credits->Update(1.f);
  const auto& floating = static_cast<const UC::ElementFloatText&>(bye);
  EXPECT_FLOAT_EQ(floating.GetOffsetX(), 5.f);
  EXPECT_FLOAT_EQ(floating.GetOffsetY(), 16.f);
  EXPECT_FLOAT_EQ(bye.GetWidth(), byeWidth + 5.f);
  EXPECT_EQ(bye.GetColour(), 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(block(*credits, 2).GetElements()[0]->GetWidth(), 0.f) << "no font measures nothing";

  ASSERT_TRUE(graphics->beginScene());
  credits->Render();
  graphics->endScene();
}

} // namespace

// The demo's credits script, as the shell plays it: it reads without a complaint and every
// block rises or fades through to the end.
class DemoCredits : public test::ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    const std::string program = std::string(OVK_PROGRAM_DIR) + "/";
    if (!std::filesystem::exists(program + "GameData/Language/English/credits.ini"))
      GTEST_SKIP() << "the demo data is not built";
    aFileServer& files = app->getFileServer();
    files.setAssign("gamedata", program + "GameData/");
    files.setAssign("images", "gamedata:Images/");
    files.setAssign("language", "gamedata:Language/English/");
    files.setAssign("fonts", "language:Fonts/");
    aImageManager& images = resources->GetImageManager();
    images.AddListToTask("language:Images/_images.list", "", "");
    images.LoadAllTasks();
    images.ClearTasks();
    log.clear();
  }
};

TEST_F(DemoCredits, PlaysThroughEveryBlock) {
  UCServer credits("language:credits.ini", &resources->GetImageManager());
  EXPECT_TRUE(log.lines().empty()) << log.raw();
  ASSERT_EQ(credits.GetBlocks().size(), 8u);
  for (const auto& block : credits.GetBlocks())
    for (const auto& element : block->GetElements())
      EXPECT_GT(element->GetWidth(), 0.f);
  int frames = 0;
  bool rendered = false;
  for (; frames < 200 * 20 && !credits.Update(0.05f); ++frames) {
    if (frames % 200 == 0) {
      ASSERT_TRUE(graphics->beginScene());
      credits.Render();
      graphics->endScene();
      rendered = true;
    }
  }
  EXPECT_TRUE(rendered);
  EXPECT_LT(frames, 200 * 20) << "over within 200 seconds";
  for (const auto& block : credits.GetBlocks())
    EXPECT_TRUE(block->IsFinished());
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}
