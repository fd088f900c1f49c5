// The tip balloons: the counters per investigation and per game, the corner chosen from the
// anchor, the balloon's size and place, the close rules, the user tip, the saved counters,
// and the second balloon that any press closes.
#include "game/SpyGame/CTipManager.h"
#include "Dialogs/GameDialogFixture.h"
#include "game/Profile.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CTipManager2.h"

#include <gtest/gtest.h>

namespace {

// Checks the two tip balloons by driving their managers directly: Init reads a tips file,
// TryShowTip shows a named tip if its counters and the profile allow it, and Update moves the
// fade. The fade timer carries the state: it rises from 0 while the balloon is up and is negative
// while it fades out, its size being the seconds of fade left. Clicks count only once the timer
// has got far enough, so the tests step time between showing and clicking. The counters are
// separate from the timer, and they are what is saved.
constexpr const char* kTips = "[General]\nFadeTime = 0.5\nCloseAnywhereTime = 2\n"
                              "[notepad]\nTimesPerLevel = 2\nX = 600\nY = 500\n"
                              "[inv_cards]\nLevelsCount = 1\nQuarter = 2\nWidth = 200\n"
                              "[map_puzzle]\nQuarter = 7\n"
                              "[uv_lighter]\n";

class CTipManagerTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    // Only these two tips have a text in the table; the others show an empty balloon unless the
    // caller passes a text.
    addTexts("tip.notepad = \"Your notepad lists what to find.\"\n"
             "tip.inv_cards = \"Cards hold what you learnt.\"\n");
    dir.write("GameData/tips.ini", kTips);
    tips.Init("gamedata:tips.ini");
    tips.ResetCounts(true);
  }
  void TearDown() override {
    currentProfile().showTips = true;
    GameDialogFixture::TearDown();
  }
  aRect balloon() const { return widget("balloon")->GetRect(); }
  void run(float seconds) {
    // Stops a hair early so that rounding in the summed steps cannot add one more: 0.2 seconds
    // gives four steps, at 0, 0.05, 0.1 and 0.15.
    for (float t = 0.f; t < seconds - 1e-4f; t += 0.05f)
      tips.Update(0.05f);
  }

  CTipManager tips;
};

TEST_F(CTipManagerTest, CountersLimitTipsPerInvestigationAndPerGame) {
  EXPECT_TRUE(tips.TryShowTip("notepad", -1, -1, u""));
  tips.HideTip();
  // The second of notepad's two showings is spent with tips off, so the counter moves even though
  // nothing appears.
  currentProfile().showTips = false;
  EXPECT_FALSE(tips.TryShowTip("notepad", -1, -1, u"")) << "tips off: not shown, yet counted";
  currentProfile().showTips = true;
  EXPECT_FALSE(tips.TryShowTip("notepad", -1, -1, u"")) << "TimesPerLevel 2 used up";
  EXPECT_FALSE(tips.TryShowTip("nothing", -1, -1, u""));
  EXPECT_TRUE(log.contains("CTipManager::FindTip - tip 'nothing' not defined"));

  EXPECT_TRUE(tips.TryShowTip("inv_cards", -1, -1, u""));
  // Ending the investigation hides the balloon and takes one level from the tips shown during it:
  // inv_cards goes from 1 to 0 and is refused from then on. ResetCounts(false) gives back the
  // showings per investigation but not the levels; ResetCounts(true) gives back both.
  tips.EndInvestigation();
  EXPECT_FALSE(tips.IsTipShown());
  tips.ResetCounts(false); // the next investigation of the same game
  EXPECT_TRUE(tips.TryShowTip("notepad", -1, -1, u"")) << "a new investigation";
  EXPECT_FALSE(tips.TryShowTip("inv_cards", -1, -1, u"")) << "LevelsCount 1 used";
  EXPECT_TRUE(tips.TryShowTip("uv_lighter", -1, -1, u"")) << "not shown before: keeps its level";
  tips.EndInvestigation();
  tips.ResetCounts(true); // a new game
  EXPECT_TRUE(tips.TryShowTip("inv_cards", -1, -1, u""));
}

TEST_F(CTipManagerTest, TheCornerFollowsTheAnchorAndTheBalloonPointsAtIt) {
  // Balloon script: 30, 20, 300 x 100 (x0 30, y0 20); text top 12; box top 40, 24 high: a
  // line of text makes it 20 + 2 x 12 + 20 + 24 + 40 = 128 high.
  struct Case {
    const char* tip;
    int x, y;
    int corner;
    aRect expected;
  };
  // Without a usable Quarter, x from 512 on adds 1 to the corner and y beyond 384 adds 2. The 1
  // puts the balloon left of the anchor, at x + 30 - width: 600 + 30 - 300 = 330; otherwise it
  // starts at x - 30. The 2 puts it above, at y - height: 500 - 128 = 372; otherwise its top is at
  // y.
  const Case cases[] = {
      {"uv_lighter", 600, 500, 3, {330, 372, 300, 128}}, // left of and above the anchor
      {"uv_lighter", 512, 384, 1, {242, 384, 300, 128}}, // x 512 is the right half, y 384 not yet the lower
      {"uv_lighter", 100, 100, 0, {70, 100, 300, 128}},
      {"notepad", -1, -1, 0, {570, 500, 300, 128}},      // the tip's X and Y; the corner of -1, -1
      {"inv_cards", 600, 500, 2, {570, 372, 200, 128}},  // its Quarter and Width
      {"map_puzzle", 600, 100, 1, {330, 100, 300, 128}}, // a Quarter of 7 is taken as -1
  };
  for (const Case& c : cases) {
    // The rows use some tips again, so the counters start afresh in each. The balloon of the row
    // before is still up and is simply replaced.
    tips.ResetCounts(true);
    ASSERT_TRUE(tips.TryShowTip(c.tip, c.x, c.y, u"Short")) << c.tip;
    ASSERT_NE(tips.GetShownTip(), nullptr);
    const aRect r = balloon();
    SCOPED_TRACE(std::string(c.tip) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
    EXPECT_EQ(CTipManagerBase::ChooseCorner(*tips.GetShownTip(), c.x, c.y), c.corner);
    // A balloon below its anchor has its text 20 further down, at 32 and not 12.
    EXPECT_EQ(CTipManagerBase::ChooseCorner(*tips.GetShownTip(), c.x, c.y) & 2 ? 12 : 32,
              part("ToolTip", "text")->GetRect().y);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_TRUE(part("ToolTip", "close")->IsVisible(true));
    EXPECT_TRUE(widget("dont_show")->IsVisible(true));
    EXPECT_EQ(part("ToolTip", "text")->GetText(), u"Short");
  }
  EXPECT_EQ(widget("dont_show")->GetRect().y, 32 + 40 + 20) << "the text's top + box top + its height";
  EXPECT_FALSE(widget("dont_show_auto_check")->IsVisible(true));
}

TEST_F(CTipManagerTest, BalloonClicksCloseOnlyAfterItsTimeTheCloseButtonAtOnce) {
  ASSERT_TRUE(tips.TryShowTip("uv_lighter", 100, 100, u""));
  EXPECT_EQ(part("ToolTip", "text")->GetText(), u"") << "no text given, none in the table";
  tips.Update(0.05f);
  click("balloon");
  EXPECT_EQ(tips.GetFadeTimer(), 0.05f) << "too early for the balloon";
  // Brings the timer to 2.45, just short of the 2.5 that a click on the balloon needs; the next
  // 0.2 seconds take it past.
  run(2.4f);
  click("balloon");
  EXPECT_GT(tips.GetFadeTimer(), 0.f) << "still not 0.5 + 2 seconds";
  run(0.2f);
  click("balloon");
  EXPECT_LT(tips.GetFadeTimer(), 0.f) << "fading out";
  // The fade-out starts from the whole FadeTime and not from the 2.65 seconds gone. After another
  // 0.25 seconds half of it is left, hence the alpha of 0.5.
  EXPECT_FLOAT_EQ(tips.GetFadeTimer(), -0.5f);
  run(0.25f);
  EXPECT_NEAR(widget("balloon")->GetAlpha(true), 0.5f, 1e-3f);
  run(0.3f);
  EXPECT_FALSE(tips.IsTipShown());
  EXPECT_FALSE(widget("ToolTip")->IsVisible(true));

  tips.ResetCounts(true);
  ASSERT_TRUE(tips.TryShowTip("uv_lighter", 100, 100, u""));
  clickIn("ToolTip", "close"); // the fade-in has not started
  EXPECT_TRUE(tips.IsTipShown());
  // Gets 0.2 seconds into the fade-in of 0.5, so closing has just 0.2 seconds to fade out again.
  tips.Update(0.1f);
  tips.Update(0.1f);
  clickIn("ToolTip", "close");
  EXPECT_FLOAT_EQ(tips.GetFadeTimer(), -0.2f) << "fades out from where it stood";
}

TEST_F(CTipManagerTest, TheBoxSwitchesTipsOffOnceTheBalloonIsUp) {
  ASSERT_TRUE(tips.TryShowTip("uv_lighter", 100, 100, u""));
  click("dont_show");
  EXPECT_TRUE(currentProfile().showTips) << "not yet faded in";
  EXPECT_FALSE(widget("dont_show_auto_check")->IsVisible(true));
  tips.Update(0.1f);
  tips.Update(0.1f);
  click("dont_show");
  EXPECT_FALSE(currentProfile().showTips);
  EXPECT_TRUE(widget("dont_show_auto_check")->IsVisible(true));
  EXPECT_TRUE(tips.IsTipShown()) << "the shown tip stays";
  EXPECT_FALSE(tips.TryShowTip("notepad", -1, -1, u""));

  // A user tip shows whatever the option, without buttons, at the script's width.
  tips.ShowUserTip(u"Drag the platform", 100, 600, -1, 1, 0);
  EXPECT_TRUE(tips.IsTipShown());
  EXPECT_EQ(balloon().width, 300);
  // This comes to -170: the balloon is not pushed back onto the screen.
  EXPECT_EQ(balloon().x, 100 + 30 - 300) << "corner 1: left of the anchor, below it";
  EXPECT_EQ(balloon().y, 600);
  EXPECT_FALSE(part("ToolTip", "close")->IsVisible(true));
  EXPECT_FALSE(widget("dont_show")->IsVisible(true));
  EXPECT_EQ(balloon().height, 100) << "20 + 24 + 20 + 20 is under the script's 100";
  click("balloon");
  EXPECT_TRUE(tips.IsTipShown()) << "without the close button only after the fade-in";
  // Just past the fade-in of 0.5 seconds; CloseAnywhereTime is not waited for when there is no
  // close button.
  run(0.55f);
  click("balloon");
  EXPECT_LT(tips.GetFadeTimer(), 0.f);
}

TEST_F(CTipManagerTest, TheCountersAreSavedInNameOrderNineBytesATip) {
  tips.TryShowTip("notepad", -1, -1, u"");
  tips.TryShowTip("inv_cards", -1, -1, u"");
  tips.EndInvestigation();
  SaveLoadSystem system;
  std::vector<std::uint8_t> buffer;
  SaveWriter writer(buffer, 4096);
  tips.SaveSelf(system, writer);
  ASSERT_EQ(buffer.size(), 4u + 5 * 9) << "four tips and the user tip";
  // Name order: _UserTip_, inv_cards, map_puzzle, notepad, uv_lighter.
  const std::uint8_t invCards[9] = {1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  // The underscore sorts before the small letters, so after the count _UserTip_ has bytes 4 to 12
  // and inv_cards 13 to 21. Its -1 is the showings left, without limit as the file sets no
  // TimesPerLevel; its 0 is the levels left.
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 13, buffer.begin() + 22),
            std::vector<std::uint8_t>(std::begin(invCards), std::end(invCards)));

  // The nine bytes hold no tip name, so the loading manager must have read the same tips first for
  // each record to fall on the right one.
  CTipManager loaded;
  loaded.Init("gamedata:tips.ini");
  SaveReader reader(buffer.data(), buffer.data() + buffer.size());
  loaded.LoadSelf(system, reader);
  EXPECT_FALSE(loaded.TryShowTip("inv_cards", -1, -1, u""));
  // Without LevelsCount the number starts at -1 and still drops by one after an investigation that
  // showed the tip; below 0 it limits nothing.
  EXPECT_EQ(loaded.GetTips().at("notepad").levelsLeft, -2);

  std::vector<std::uint8_t> lying = buffer;
  lying[0] = 0x7F; // far more tips than the record holds
  CTipManager refused;
  refused.Init("gamedata:tips.ini");
  SaveReader lyingReader(lying.data(), lying.data() + lying.size());
  // The bytes still say that inv_cards has no level left, so its showing below proves that nothing
  // was taken from them.
  refused.LoadSelf(system, lyingReader);
  EXPECT_TRUE(refused.TryShowTip("inv_cards", -1, -1, u"")) << "a damaged record changes nothing";
}

TEST_F(CTipManagerTest, WithoutAFadeTimeTheCloseButtonHidesTheBalloonAtOnce) {
  dir.write("GameData/tips.ini", "[General]\nFadeTime = 0\nCloseAnywhereTime = -3\n[uv_lighter]\n");
  CTipManager quick;
  quick.Init("gamedata:tips.ini");
  EXPECT_FLOAT_EQ(quick.GetCloseAnywhereTime(), 0.f) << "no negative times";
  ASSERT_TRUE(quick.TryShowTip("uv_lighter", 100, 100, u"Look"));
  quick.Update(0.05f);
  EXPECT_FLOAT_EQ(widget("balloon")->GetAlpha(true), 1.f) << "no fade in";
  quick.Update(0.05f);
  // A fade-out is a negative timer no larger than FadeTime. With a FadeTime of 0 there is no such
  // value, so closing has to hide the balloon directly.
  clickIn("ToolTip", "close");
  EXPECT_FALSE(quick.IsTipShown()) << "nothing to fade: gone, not left fading in again";
  EXPECT_FALSE(widget("ToolTip")->IsVisible(true));
}

// Times of the tips file that are no times: not numbers read as none (0), numbers out of
// range clamped, each with a line naming the file; the balloon then fades as they say.
TEST_F(CTipManagerTest, FadeTimesThatAreNoTimesAreLoggedAndBounded) {
  struct Case {
    std::string value;
    float used;
    // 1e39 is beyond a float and counts as no number, while 1e30 fits and is clamped. The message
    // quotes the file's text for the first kind but the number as read for the second, hence
    // 1e+30.
    std::string line; // after "gamedata:tips.ini [General]: FadeTime = "
  } cases[] = {
      {"0.5", 0.5f, ""},
      {"nan", 0.f, "nan is not a number, 0 used"},
      {"inf", 0.f, "inf is not a number, 0 used"},
      {"-inf", 0.f, "-inf is not a number, 0 used"},
      {"1e39", 0.f, "1e39 is not a number, 0 used"},
      {"-2", 0.f, "-2 is not a number in 0..86400, 0 used"},
      {"1e30", 86400.f, "1e+30 is not a number in 0..86400, 86400 used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    dir.write("GameData/tips.ini", "[General]\nFadeTime = " + c.value + "\nCloseAnywhereTime = 2\n[uv_lighter]\n");
    log.clear();
    CTipManager read;
    read.Init("gamedata:tips.ini");
    EXPECT_EQ(read.GetFadeTime(), c.used);
    // For the row that expects no message this searches for the bare start of one, so any
    // complaint about FadeTime fails it.
    EXPECT_EQ(log.contains("gamedata:tips.ini [General]: FadeTime = " + c.line), !c.line.empty()) << log.raw();
    ASSERT_TRUE(read.TryShowTip("uv_lighter", 100, 100, u"Look"));
    read.Update(0.05f);
    const float alpha = widget("balloon")->GetAlpha(true);
    // Both ends matter here: a fade of 0 must not turn the alpha into a division by zero, and 0.05
    // of 86400 seconds gives almost 0.
    EXPECT_TRUE(alpha >= 0.f && alpha <= 1.f) << alpha;
    read.HideTip();
  }
}

// A tip's place that is no integer (nan, inf, 1e39, 12abc) reads as 0, with a line naming the
// file, the tip, the key and the value; the tip still shows.
TEST_F(CTipManagerTest, APlaceThatIsNoIntegerIsLoggedAndReadAsZero) {
  // The last value starts with digits but must not pass as 12.
  for (const char* x : {"nan", "inf", "1e39", "12abc"}) {
    SCOPED_TRACE(x);
    dir.write("GameData/tips.ini", std::string("[General]\nFadeTime = 0.5\nCloseAnywhereTime = 2\n[notepad]\nX = ") +
                                       x + "\nY = 500\n");
    log.clear();
    CTipManager read;
    read.Init("gamedata:tips.ini");
    EXPECT_TRUE(log.contains(std::string("gamedata:tips.ini [notepad]: X = ") + x +
                             " is not an integer in -2147483648..2147483647, 0 used"))
        << log.raw();
    ASSERT_TRUE(read.TryShowTip("notepad", -1, -1, u"Short"));
    EXPECT_EQ(read.GetShownTip()->x, 0);
    EXPECT_EQ(read.GetShownTip()->y, 500);
    read.HideTip();
  }
}

class CTipManager2Test : public test::GameDialogFixture {};

TEST_F(CTipManager2Test, APressOfTheLeftButtonFadesTheBalloonOut) {
  dir.write("GameData/tips.ini", kTips);
  CTipManager2 tips;
  tips.Init("gamedata:tips.ini");
  ASSERT_TRUE(tips.TryShowTip("uv_lighter", 300, 200, u"Try the lamp here"));
  EXPECT_EQ(widget("balloon2")->GetRect().height, 80) << "at least the scripted height";
  EXPECT_TRUE(widget("balloon2")->IsVisible(true));
  tips.Update(0.2f);
  tips.Update(0.1f);
  // The 0.4 is 0.2 / 0.5: during the fade-in Update sets the alpha before it adds its own time, so
  // the last 0.1 is not seen yet, though the timer already stands at 0.3.
  EXPECT_NEAR(widget("balloon2")->GetAlpha(true), 0.4f, 1e-4f);
  pressLeftButton();
  readInput();
  // The press has to go through readInput first. The Update that sees it turns the timer from 0.3
  // to -0.3 and leaves its own 0.05 out.
  tips.Update(0.05f);
  EXPECT_FLOAT_EQ(tips.GetFadeTimer(), -0.3f);
  releaseLeftButton();
  readInput();
  for (int i = 0; i < 10; ++i)
    tips.Update(0.05f);
  EXPECT_FALSE(tips.IsTipShown());
  EXPECT_FALSE(widget("balloon2")->IsVisible(true));
  EXPECT_TRUE(tips.TryShowTip("notepad", -1, -1, u"")) << "counters start as in a new game";
}

} // namespace
