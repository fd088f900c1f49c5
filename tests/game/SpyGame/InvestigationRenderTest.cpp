// What the investigation draws: a close-up over the dimmed room below it, framed, both
// following its fade; a close-up that covers the view alone; the intro's timing and its
// skip; and the developer command that jumps to a room.
#include "game/SpyGame/InvestigationPlayFixture.h"

#include <cmath>
#include <cstdlib>

namespace {

using State = CInvestigation::State;

// The office's grey, and what 176 of black over it leaves (fade factor 1) or 88 (0.5).
constexpr int kOffice = 0x40;
constexpr int kOfficeDimmed = kOffice * (255 - 176) / 255;
constexpr int kOfficeHalfDimmed = kOffice * (255 - 88) / 255;
// The frame picture's grey.
constexpr int kFrame = 0x80;

class InvestigationRenderTest : public test::InvestigationPlayFixture {
protected:
  void SetUp() override {
    InvestigationPlayFixture::SetUp();
    addImages({"frame"}, "", 12);
    loadGuiScript("frame.agui", "style tavik_style_gb\n{\n  Image frame\n  AutoSlice all\n  EdgeGlobal stretch\n"
                                "  FillType none\n}\n");
  }
  void play() {
    InvestigationPlayFixture::play();
    room("Office").colour = 0xFF000000u | kOffice * 0x010101u;
    room("Hall").colour = 0xFF0000FFu;
  }
  static void expectNear(int actual, int expected, const char* what) {
    EXPECT_LE(std::abs(actual - expected), 2) << what << ": " << actual << " for " << expected;
  }
};

TEST_F(InvestigationRenderTest, AFramedCloseUpLiesOverTheDimmedRoomAndBothFollowItsFade) {
  writeCase({});
  play();
  ASSERT_TRUE(investigation->JumpToRoom("Desk", true));
  // The desk (600 x 450 at 301, 159) in a frame 5 pixels wider on each side.
  const int frameX = 297, deskX = 600, y = 384, officeX = 200, panelX = 100;

  std::vector<std::uint32_t> pixels = drawn();
  expectNear(red(pixels, officeX, 50), kOffice, "nothing dimmed at the start of the fade");
  expectNear(red(pixels, frameX, y), kOffice, "no frame yet");
  expectNear(red(pixels, deskX, y), kOffice, "no desk yet");

  frameMove(0.125f);
  pixels = drawn();
  expectNear(red(pixels, officeX, 50), kOfficeHalfDimmed, "half dimmed");
  EXPECT_GT(red(pixels, frameX, y), kOfficeHalfDimmed + 10);
  EXPECT_LT(red(pixels, frameX, y), kFrame - 10) << "the frame half shown";
  expectNear(red(pixels, deskX, y), (kOfficeHalfDimmed + 255) / 2, "the desk half shown");

  frameMove(0.125f);
  ASSERT_EQ(investigation->GetState(), State::kPlay);
  pixels = drawn();
  expectNear(red(pixels, officeX, 50), kOfficeDimmed, "dimmed");
  expectNear(red(pixels, frameX, y), kFrame, "framed");
  expectNear(red(pixels, deskX, y), 255, "the desk");
  EXPECT_EQ(at(pixels, panelX, 50), 0u) << "only the room view is dimmed";
}

TEST_F(InvestigationRenderTest, ACloseUpThatCoversTheViewHidesTheRoomsBelowIt) {
  writeCase({});
  play();
  ASSERT_TRUE(investigation->JumpToRoom("Hall", true));
  EXPECT_EQ(at(drawn(), 200, 50), 0u) << "the office is not drawn under the faded-out hall";
  frameMove(1.f);
  EXPECT_EQ(at(drawn(), 200, 50), 0x0000FFu);
}

// Both captions empty: nothing is drawn, yet the intro takes the title's fade in (0.5 s),
// the pause (0.25 s) and the title's fade out (0.5 s).
TEST_F(InvestigationRenderTest, AnIntroWithoutTextsDrawsNothingButKeepsItsTiming) {
  extraIni = "[Intro]\nFont=ten\nTitleString=NO_TITLE\nNameString=NO_NAME\nTitleTime=0.5\nNameTime=2\n"
             "PauseTime=0.25\n";
  dir.write("GameData/Language/English/_Investigations/Case/investigation.txt",
            "\xEF\xBB\xBFNO_TITLE = \"\"\nNO_NAME = \"\"\n");
  writeCase({});
  play();
  restoreState(State::kIntro);
  ASSERT_TRUE(investigation->GetIntro().running);
  ASSERT_TRUE(investigation->GetIntro().titleText.empty() && investigation->GetIntro().nameText.empty());
  float seconds = 0.f;
  while (frameMove(0.05f) == State::kIntro && seconds < 5.f) {
    seconds += 0.05f;
    for (std::uint32_t pixel : drawn())
      ASSERT_EQ(pixel & 0xFFFFFF, 0u) << "at " << seconds << " s";
  }
  EXPECT_NEAR(seconds, 1.25f, 0.11f);
  EXPECT_EQ(investigation->GetState(), State::kPlay) << "no fade from black was asked for";
}

// Caption times that are not numbers take their default and negative ones 0, each with a line
// naming the file; a time of 0 shows the caption whole in the first frame that takes time, and a
// frame of no time before it leaves every alpha a number: the intro always ends.
TEST_F(InvestigationRenderTest, IntroTimesThatAreNoTimesAreLoggedAndTheIntroEnds) {
  // The title's time in, the name's (1 s), the pause (0.25 s) and the title's time out.
  struct Case {
    std::string title;
    std::string line; // after "_investigation.ini [Intro]: "
    float shortest, longest;
  } cases[] = {
      {"0", "", 1.2f, 1.6f},
      {"nan", "TitleTime = nan is not a number, 1 used", 3.2f, 3.6f},
      {"inf", "TitleTime = inf is not a number, 1 used", 3.2f, 3.6f},
      {"1e39", "TitleTime = 1e39 is not a number, 1 used", 3.2f, 3.6f},
      {"-1", "TitleTime = -1 is not a number in 0..86400, 0 used", 1.2f, 1.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    extraIni = "[Intro]\nFont=ten\nTitleTime=" + c.title + "\nPauseTime=0.25\n";
    writeCase({});
    log.clear();
    start();
    if (!c.line.empty()) {
      EXPECT_TRUE(log.contains("_investigation.ini [Intro]: " + c.line)) << log.raw();
    }
    investigation->Entry();
    restoreState(State::kIntro);
    EXPECT_EQ(frameMove(0.f), State::kIntro);
    float seconds = 0.f;
    while (frameMove(0.05f) == State::kIntro && seconds < 5.f) {
      seconds += 0.05f;
      ASSERT_TRUE(std::isfinite(investigation->GetIntro().titleAlpha)) << seconds;
      ASSERT_TRUE(std::isfinite(investigation->GetIntro().nameAlpha)) << seconds;
    }
    EXPECT_GE(seconds, c.shortest);
    EXPECT_LE(seconds, c.longest);
  }
}

TEST_F(InvestigationRenderTest, AClickSkipsTheIntroWithoutTheFadeFromBlackThatItsEndWouldBring) {
  extraIni = "[Intro]\nFont=ten\nTitleTime=0.5\nNameTime=0.5\nPauseTime=0.25\n";
  writeCase({});
  play();
  room("Office").colour = 0xFFFFFFFF;

  // Not skipped: the intro ends in black that thins at 0.6 a second.
  restoreState(State::kIntro, true);
  while (frameMove(0.1f) == State::kIntro) {
  }
  EXPECT_EQ(investigation->GetState(), State::kFadeFromBlack);
  EXPECT_EQ(red(drawn(), 500, 300), 0) << "all black at first";
  frameMove(0.5f);
  expectNear(red(drawn(), 500, 300), 255 - static_cast<int>(0.7f * 255.f), "the black thins");
  EXPECT_EQ(frameMove(1.f), State::kFadeFromBlack);
  EXPECT_EQ(frameMove(0.2f), State::kPlay) << "in about 1.7 s";

  investigation->Start(false);
  investigation->Entry();
  restoreState(State::kIntro, true);
  ASSERT_TRUE(investigation->GetIntro().running);
  pressAt(500, 300);
  EXPECT_EQ(investigation->FrameMove(0.01f), State::kIntro);
  EXPECT_TRUE(investigation->GetIntro().skipped);
  releaseButton();
  EXPECT_EQ(frameMove(0.01f), State::kPlay) << "a skipped intro does not fade from black";
  EXPECT_EQ(red(drawn(), 500, 300), 255);
}

TEST_F(InvestigationRenderTest, TheDeveloperCommandGoesToARoomOnlyWithCheatKeysInPlay) {
  writeCase({"GlobalMap"});
  play();
  auto type = [this](const std::u16string& command, int message = CInvestigation::kDebugMessage) {
    investigation->OnDebugInput(message, 0, 0);
    for (char16_t character : command)
      investigation->OnDebugInput(message, 1, character);
    investigation->OnDebugInput(message, 2, 0);
  };
  settings.enableCheatKeys = false;
  type(u"Hall");
  EXPECT_EQ(current(), &room("Office")) << "no cheat keys";

  settings.enableCheatKeys = true;
  type(u"Hall", CInvestigation::kDebugMessage - 1);
  EXPECT_EQ(current(), &room("Office")) << "another message";
  ASSERT_TRUE(investigation->JumpToRoom("Desk", true));
  type(u"Hall");
  EXPECT_EQ(current(), &room("Desk")) << "not while a close-up appears";
  frameMove(1.f);

  type(u"Hall.ini");
  EXPECT_EQ(current(), &room("Hall")) << "the name ends at its first dot";
  EXPECT_EQ(room("Hall").GetState(), CRoomBase::kActive);
  EXPECT_EQ(history(), (std::vector<std::string>{"Office", "Desk"}));
  EXPECT_EQ(investigation->GetState(), State::kPlay);
  type(u"Nowhere");
  EXPECT_EQ(current(), &room("Hall"));
  type(u"GlobalMap");
  EXPECT_EQ(investigation->GetState(), State::kLocationMap);
  EXPECT_TRUE(history().empty()) << "the map is opened as the map";
}

} // namespace
