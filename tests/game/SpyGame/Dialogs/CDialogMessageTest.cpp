// The message dialog: its slide in and out, the same-key and timed rules, the countdown that
// pauses while the message is hidden, and its record.
#include "game/SpyGame/Dialogs/CDialogMessage.h"
#include "GameDialogFixture.h"
#include "game/SaveLoadSystem.h"
#include "gui/StaticImage.h"

#include <gtest/gtest.h>

namespace {

class CDialogMessageTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    addTexts("first = \"The brooch is gone.\"\nsecond = \"A cufflink marked F.A.\"\n", "Office");
    message.Create();
  }
  int windowY() const { return widget("Message")->GetRect().y; }
  // The holder's frame: the GUI first, then the dialog's own update, then the drawing.
  void step(float dt) {
    gui->Update(dt);
    message.Update(dt);
    renderGui();
  }

  CDialogMessage message;
};

TEST_F(CDialogMessageTest, RisesFromBelowTheScreenInAThirdOfASecondAndKeepsTheShownKey) {
  message.ShowMessage("first", "Office");
  EXPECT_EQ(part("Message", "text")->GetText(), u"The brooch is gone.");
  EXPECT_EQ(windowY(), 768) << "starts below the screen";
  EXPECT_TRUE(message.IsShown());
  step(1.f / 6);
  EXPECT_EQ(windowY(), 684) << "half way: 768 - 168 x 0.5";
  EXPECT_NEAR(widget("Message")->GetAlpha(true), 0.5f, 1e-4f);
  step(1.f / 6 + 0.001f);
  EXPECT_EQ(windowY(), 600);
  EXPECT_EQ(message.GetSlideState(), CDialogMessage::kStill);

  message.ShowMessage("first", "Office"); // the same key: nothing happens
  EXPECT_EQ(windowY(), 600);
  message.ShowMessage("second", "Office"); // another key: new text, the slide starts again
  EXPECT_EQ(part("Message", "text")->GetText(), u"A cufflink marked F.A.");
  EXPECT_EQ(windowY(), 768);
  EXPECT_EQ(message.GetSlideState(), CDialogMessage::kSlidingIn);

  message.ShowMessage("missing", "Office");
  EXPECT_EQ(part("Message", "text")->GetText(), u"String 'missing' not found!");
  EXPECT_FALSE(message.IsTimed()) << "untimed messages stay until closed";

  // Clicked while it still rises: gone at once, holding no click where it would have stood.
  step(0.1f);
  click("Message");
  EXPECT_FALSE(message.IsShown());
  EXPECT_EQ(message.GetSlideState(), CDialogMessage::kStill);
  step(0.1f);
  EXPECT_FALSE(message.IsShown());
}

// The fixture's window is 600 x 120 at (200, 600); it may stand in the room view right of
// the 179-pixel panel. It rises to its scripted place unless that covers something, else to
// the nearest place 8, 16 ... pixels above, at its own x or against either side of the view.
TEST_F(CDialogMessageTest, ItRisesToTheNearestPlaceThatCoversNoControlAndNoClue) {
  const aRect view(179, 0, 845, 768);
  const aRect back(196, 712, 150, 44);
  const aRect solve(858, 712, 150, 44);
  const struct {
    const char* what;
    std::vector<aRect> occupied;
    int x, y;
  } cases[] = {
      {"nothing", {}, 200, 600},
      {"a clue beside it", {aRect(820, 600, 100, 100)}, 200, 600},
      {"Back under its foot", {back}, 424, 600},
      {"Back and Solve under its foot", {back, solve}, 200, 592},
      {"Back, Solve and a clue above it", {back, solve, aRect(400, 500, 100, 100)}, 200, 376},
      {"a clue under its left half", {aRect(250, 400, 100, 320)}, 424, 600},
      {"Back, Solve and a clue at the top", {back, solve, aRect(300, 0, 600, 400)}, 200, 592},
      {"everything", {view}, 200, 600},
      {"everything but a strip", {aRect(179, 0, 845, 300), aRect(179, 450, 845, 318)}, 200, 328},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    message.SetPlacement(view, [&c] { return c.occupied; });
    message.ShowMessage(c.what, "Office");
    step(1.f);
    EXPECT_EQ(widget("Message")->GetRect().x, c.x);
    EXPECT_EQ(windowY(), c.y);
    EXPECT_EQ(message.GetHomeY(), c.y);
    message.Hide();
  }
  // Each time it rises it asks again: the place follows what the screen shows then.
  std::vector<aRect> shown = {back, solve};
  message.SetPlacement(view, [&shown] { return shown; });
  message.ShowMessage("first", "Office");
  step(1.f);
  EXPECT_EQ(windowY(), 592);
  message.Hide();
  shown.clear();
  message.ShowMessage("second", "Office");
  step(1.f);
  EXPECT_EQ(windowY(), 600);
  // The screen changes under a message at rest (another room shown): it moves at once.
  shown = {back, solve};
  message.PlaceAgain();
  EXPECT_EQ(windowY(), 592);
  message.Hide();
  message.PlaceAgain();
  EXPECT_EQ(windowY(), 592) << "a hidden message stays";
}

TEST_F(CDialogMessageTest, ATimedMessageSinksAwayAndAClickPausesItsCountdown) {
  message.ShowTimedMessage("first", "Office", 30.f);
  for (int i = 0; i < 100; ++i)
    step(0.1f);                                      // 10 seconds
  message.ShowTimedMessage("first", "Office", 30.f); // shown with that key: only the countdown restarts
  EXPECT_FLOAT_EQ(message.GetRemainingTime(), 30.f);
  EXPECT_EQ(windowY(), 600) << "no new slide";
  for (int i = 0; i < 100; ++i)
    step(0.1f);
  click("Message"); // closed at once after 10 of its 30 seconds
  EXPECT_FALSE(message.IsShown());
  EXPECT_EQ(message.GetState(), CDialogBase::kHidden);
  for (int i = 0; i < 100; ++i)
    step(0.1f);
  EXPECT_NEAR(message.GetRemainingTime(), 20.f, 0.01f) << "the countdown waits while hidden";

  message.ShowMessage("second", "Office"); // untimed, yet the old countdown goes on
  for (int i = 0; i < 199; ++i)
    step(0.1f);
  EXPECT_EQ(message.GetSlideState(), CDialogMessage::kStill);
  step(0.2f); // the countdown ends and the slide out makes its first step in this frame
  EXPECT_EQ(message.GetSlideState(), CDialogMessage::kSlidingOut);
  EXPECT_EQ(windowY(), 700) << "768 - 168 x 0.4";
  EXPECT_TRUE(message.IsShown());
  step(0.2f);
  EXPECT_FALSE(message.IsShown());
  EXPECT_EQ(windowY(), 768);
}

TEST_F(CDialogMessageTest, TheRecordKeepsTheWideTextAndAShownMessageSlidesInAgain) {
  addImages({"Maren_icon"}, "");
  message.ShowTimedMessage("first", "Office", 12.f);
  part("Message", "text")->SetText(u"\u0412\u0435\u0440\u0430 & Felix"); // not of the table: the text itself is saved
  part("Message", "text")->SetPosition(24, 18);
  message.SetPersonage("Maren");
  step(0.5f);

  SaveLoadSystem system;
  std::vector<std::uint8_t> buffer;
  SaveWriter writer(buffer, 1 << 16);
  message.SaveSelf(system, writer);
  ASSERT_FALSE(writer.failed());
  EXPECT_EQ(buffer.size(), 4u + 4 + 1 + 4 + 4 + 2 * 13 + 6 + 6 + 4 + 4);

  CDialogMessage loaded; // a second dialog on the same window
  loaded.Create();
  SaveReader reader(buffer.data(), buffer.data() + buffer.size());
  loaded.LoadSelf(system, reader);
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(part("Message", "text")->GetText(), u"\u0412\u0435\u0440\u0430 & Felix");
  EXPECT_EQ(loaded.GetTextKey(), "first");
  EXPECT_EQ(loaded.GetPersonage(), "Maren");
  EXPECT_NE(dynamic_cast<GUI::StaticImage*>(widget("PersIcon"))->GetImage(), nullptr);
  EXPECT_FLOAT_EQ(loaded.GetRemainingTime(), 11.5f);
  EXPECT_TRUE(loaded.IsTimed());
  EXPECT_EQ(part("Message", "text")->GetRect().x, 24);
  EXPECT_EQ(loaded.GetSlideState(), CDialogMessage::kSlidingIn) << "a shown message comes back sliding in";

  // Every cut of the record fails without touching the dialog.
  for (std::size_t size = 0; size < buffer.size(); ++size) {
    CDialogMessage cut;
    cut.Create();
    SaveReader cutReader(buffer.data(), buffer.data() + size);
    cut.LoadSelf(system, cutReader);
    EXPECT_TRUE(cutReader.failed()) << size;
    EXPECT_EQ(cut.GetTextKey(), "") << size;
  }
}

} // namespace
