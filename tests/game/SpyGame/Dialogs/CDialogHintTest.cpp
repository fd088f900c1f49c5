// The hint tooltip: where it is placed for a point, how wide and tall its text makes it,
// and what takes it away.
#include "game/SpyGame/Dialogs/CDialogHint.h"
#include "GameDialogFixture.h"

#include <gtest/gtest.h>

namespace {

class CDialogHintTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    // 10 px characters: "one" fits a line of 180 px, "three" makes three lines of 20 px.
    addTexts("one = \"Map\"\nthree = \"aaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbb cccccccccccccccc\"\n", "GlobalMap");
    hint.Create();
  }
  aRect rect() const { return widget("Hint")->GetRect(); }

  CDialogHint hint;
};

TEST_F(CDialogHintTest, SitsAboveThePointBelowItNearTheTopAndInsideTheScreen) {
  struct Case {
    int x, y, minWidth;
    const char* key;
    aRect expected;
  };
  const Case cases[] = {
      {500, 300, 0, "one", {400, 258, 200, 40}},     // centred above, 2 px over the point
      {500, 10, 0, "three", {400, 34, 200, 80}},     // no room above: 24 px below; three lines
      {1000, 300, 0, "one", {824, 258, 200, 40}},    // pushed left to fit
      {20, 300, 0, "one", {0, 258, 200, 40}},        // kept inside on the left
      {500, 300, 300, "three", {350, 218, 300, 80}}, // a least width wider than the script's
      {500, 750, 0, "three", {400, 668, 200, 80}},   // above the point fits
  };
  for (const Case& c : cases) {
    hint.ShowAt(c.x, c.y, c.minWidth, c.key, "GlobalMap");
    const aRect r = rect();
    EXPECT_EQ(r.x, c.expected.x) << c.x << "," << c.y;
    EXPECT_EQ(r.y, c.expected.y) << c.x << "," << c.y;
    EXPECT_EQ(r.width, c.expected.width) << c.x << "," << c.y;
    EXPECT_EQ(r.height, c.expected.height) << c.x << "," << c.y;
    EXPECT_EQ(part("Hint", "text")->GetRect().width, r.width - 20);
    EXPECT_TRUE(hint.IsShown());
    EXPECT_FLOAT_EQ(widget("Hint")->GetAlpha(true), 0.f) << "fades in";
  }
  hint.ShowAt(500, 300, 0, "gone", "GlobalMap");
  EXPECT_EQ(part("Hint", "text")->GetText(), u"String 'gone' not found!");
}

TEST_F(CDialogHintTest, ShowsOnlyAfterTheMouseRestedAndGoesOnAMoveAButtonOrItsTime) {
  moveMouse(100, 100);
  hint.Update(0.02f);
  EXPECT_FALSE(hint.CanShowAt(100, 100));
  readInput();
  for (int i = 0; i < 26; ++i)
    hint.Update(0.02f);
  EXPECT_TRUE(hint.CanShowAt(100, 100)) << "rested half a second";
  hint.ShowAt(100, 100, 0, "one", "GlobalMap");
  EXPECT_FALSE(hint.CanShowAt(100, 100)) << "shown";
  hint.Update(0.1f);
  EXPECT_NEAR(widget("Hint")->GetAlpha(true), 0.5f, 1e-4f);
  hint.Hide();
  EXPECT_FALSE(hint.CanShowAt(100, 101)) << "the rest starts again on hiding";
  for (int i = 0; i < 30; ++i)
    hint.Update(0.02f);
  EXPECT_FALSE(hint.CanShowAt(100, 100)) << "not again at the same point";
  EXPECT_TRUE(hint.CanShowAt(100, 101));

  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a one-pixel move", [&] { moveMouse(1, 0); }},
      {"the left button",
       [&] {
         source.setButton(0, true);
         readInput();
       }},
      {"the right button held",
       [&] {
         source.setButton(1, true);
         readInput();
         readInput();
       }},
      {"twenty seconds",
       [&] {
         for (int i = 0; i < 200; ++i)
           hint.Update(0.1f);
       }},
  };
  for (const Case& c : cases) {
    source.setButton(0, false);
    source.setButton(1, false);
    readInput();
    readInput();
    hint.ShowAt(300, 300, 0, "one", "GlobalMap");
    hint.Update(0.02f);
    ASSERT_TRUE(hint.IsShown()) << c.what;
    c.act();
    hint.Update(0.02f);
    EXPECT_FALSE(hint.IsShown()) << c.what;
  }
}

} // namespace
