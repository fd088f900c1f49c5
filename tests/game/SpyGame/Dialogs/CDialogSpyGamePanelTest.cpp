// The game panel over a test window: its results and when they are gone, the hints button
// and its counter, the Clues pulse, the task lines drawn on the notepad, the personage's
// photo and notepad, its record, and a window that lacks its widgets.
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"
#include "GameDialogFixture.h"

#include "game/CParticleManager.h"
#include "game/SaveLoadSystem.h"
#include "gfx/aParticleSystem.h"
#include "ovk7/gui/RecordingPainter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The panel's window: the strip on the left, the controls over the room, two personages
// with a photo and a notepad each. Maren's notepad titles are 140 px wide in the ten-pixel
// font, the room list's title above the personage's.
constexpr const char* kPanelScript = R"(window SpyGameInterface
{
  AreaRect 0 0 1024 768
  Visible 0
  widget GamePanel
  {
    AreaRect 0 0 179 768
  }
  widget PersonagesFotos
  {
    AreaRect 20 80 120 150
    staticimage Maren
    {
      AreaRect 0 0 120 150
    }
    staticimage Brynn
    {
      AreaRect 0 0 120 150
    }
  }
  widget PersonagesTitles
  {
    AreaRect 20 232 120 24
  }
  widget PersonagesNotepads
  {
    AreaRect 10 270 160 280
    widget Maren
    {
      AreaRect 0 0 160 280
      statictext text2
      {
        AreaRect 10 10 140 20
        Font ten
      }
      statictext text
      {
        AreaRect 10 40 140 20
        Font ten
        TextNormalColor FF203040
        LineSpacing 2
      }
    }
    widget Brynn
    {
      AreaRect 0 0 160 280
    }
  }
  statictext LevelNumber
  {
    AreaRect 10 10 160 20
    Font ten
  }
  statictext GameScore
  {
    AreaRect 10 40 160 20
    Font ten
  }
  imagebutton Hints
  {
    AreaRect 6 654 80 54
    statictext HintsCount
    {
      AreaRect 50 5 30 20
      Font ten
    }
  }
  imagebutton Map
  {
    AreaRect 90 654 80 54
  }
  imagebutton Clues
  {
    AreaRect 6 710 80 54
  }
  imagebutton Menu
  {
    AreaRect 90 710 80 54
  }
  imagebutton ArrowLeft
  {
    AreaRect 8 620 28 26
  }
  imagebutton ArrowRight
  {
    AreaRect 136 620 28 26
  }
  widget BlockInventory
  {
    AreaRect 4 566 171 50
  }
  widget BackBtnPanel
  {
    AreaRect 196 712 150 44
    imagebutton Back
    {
      AreaRect 0 0 150 44
    }
  }
  widget ContinueBtnPanel
  {
    AreaRect 527 712 150 44
    imagebutton Continue
    {
      AreaRect 0 0 150 44
    }
  }
  widget SolveBtnPanel
  {
    AreaRect 858 712 150 44
    imagebutton Solve
    {
      AreaRect 0 0 150 44
    }
  }
  widget BlockWidget
  {
    AreaRect 0 0 179 768
  }
}
)";

using test::RecordingPainter;

// The words drawn at that height, joined by spaces (bullets left out).
std::u16string lineAt(const RecordingPainter& painter, float y) {
  // Words are drawn one by one, so they are joined in drawing order. Heights are compared exactly,
  // which works because the expected rows are at whole pixels. An empty result means that no words
  // were drawn at that height, and the tests use it to show that a row is absent.
  std::u16string line;
  for (const RecordingPainter::Drawn& d : painter.drawn)
    if (d.y == y && d.text != u"- ")
      line += (line.empty() ? u"" : u" ") + d.text;
  return line;
}

// A bullet is drawn as its own text, "- " with the space, at the left edge of the list.
bool bulletAt(const RecordingPainter& painter, float x, float y) {
  for (const RecordingPainter::Drawn& d : painter.drawn)
    if (d.text == u"- " && d.x == x && d.y == y)
      return true;
  return false;
}

// SetUp loads the window but leaves the panel uncreated, so a test can first add texts, load a
// particle template or swap the window, and then call create().
class CDialogSpyGamePanelTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    loadGuiScript("panel.agui", kPanelScript);
    // Whatever loading the script logged is dropped, so later log checks see what the test itself
    // caused.
    log.clear();
  }
  void create() {
    panel.Create();
    // The script has the window at Visible 0, so without Show the tests would work on a hidden
    // panel.
    panel.Show();
  }
  GUI::Widget* at(const std::string& name) const { return part("SpyGameInterface", name); }
  std::vector<std::uint8_t> record() {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 10);
    panel.SaveSelf(saves, out);
    return bytes;
  }
  // True only if the reader did not fail and used up every byte, so a load that reads too little
  // is caught as well as one that reads too much.
  bool load(const std::vector<std::uint8_t>& bytes) {
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    panel.LoadSelf(saves, in);
    return !in.failed() && in.remaining() == 0;
  }

  SaveLoadSystem saves;
  CDialogSpyGamePanel panel;
};

TEST_F(CDialogSpyGamePanelTest, EachControlSetsItsResultUntilTheNextRender) {
  create();
  EXPECT_EQ(panel.GetState(), CDialogBase::kShown);
  EXPECT_FALSE(at("BlockWidget")->IsVisible(true)) << "created with the block hidden";
  // The panel starts with no hints and a disabled Hints button, which would not give result 10
  // when clicked.
  panel.SetHintsCount(3);
  // Continue and Back share result 3, so the state alone does not tell which of them was clicked.
  const std::pair<const char*, int> cases[] = {
      {"Continue", 3}, {"Back", 3},       {"Map", 4},  {"Menu", 5},  {"ArrowLeft", 6},
      {"ArrowRight", 7}, {"Clues", 8}, {"Hints", 10}, {"Solve", 12},
  };
  for (const auto& [name, result] : cases) {
    clickIn("SpyGameInterface", name);
    EXPECT_EQ(panel.GetState(), result) << name;
    renderGui();
    EXPECT_EQ(panel.GetState(), CDialogBase::kShown) << name << ": gone after the render";
  }
}

TEST_F(CDialogSpyGamePanelTest, HintsCountDownToDisabledAndAPressOnTheDisabledButton) {
  create();
  EXPECT_EQ(text("HintsCount")->GetText(), u"0");
  EXPECT_FALSE(at("Hints")->IsEnabled(true)) << "created with no hints";

  panel.SetHintsCount(1);
  EXPECT_TRUE(at("Hints")->IsEnabled(true));
  EXPECT_EQ(text("HintsCount")->GetText(), u"1");
  // The click itself takes the hint: the count goes from 1 to 0 and the button is disabled at
  // once. A holder that subtracted one on reading the result would count it twice.
  clickIn("SpyGameInterface", "Hints");
  EXPECT_EQ(panel.GetState(), CDialogSpyGamePanel::kResultHint);
  EXPECT_EQ(panel.GetHintsCount(), 0);
  EXPECT_EQ(text("HintsCount")->GetText(), u"0");
  EXPECT_FALSE(at("Hints")->IsEnabled(true));

  panel.SetHintsCount(2);
  // The button needs both a count above zero and permission. Taking permission away leaves the
  // count of 2, so giving it back is enough to enable the button again.
  panel.SetHintsAllowed(false);
  EXPECT_FALSE(at("Hints")->IsEnabled(true)) << "not allowed";
  panel.SetHintsAllowed(true);
  EXPECT_TRUE(at("Hints")->IsEnabled(true));
  panel.SetHintsCount(0);

  // A press on the disabled button: 11 in that frame, only while the block is hidden, and
  // neither a held button nor a press beside it.
  renderGui();
  at("BlockWidget")->SetVisible(true);
  // (20, 670) lies in the Hints button, which covers x 6 to 86 and y 654 to 708. The block widget
  // covers the whole strip, and the press must count for nothing while it is visible.
  pressAt(20, 670);
  panel.Update(0.01f);
  EXPECT_EQ(panel.GetState(), CDialogBase::kShown) << "blocked";
  releaseButton();
  at("BlockWidget")->SetVisible(false);
  // Hints ends at x 86, so this point is on Map, which starts at 90.
  pressAt(100, 670);
  panel.Update(0.01f);
  EXPECT_EQ(panel.GetState(), CDialogBase::kShown) << "beside the button";
  releaseButton();
  pressAt(20, 670);
  panel.Update(0.01f);
  // The disabled button gives no click of its own; the panel's Update finds the press and sets
  // this separate result, so the holder can tell it from a used hint.
  EXPECT_EQ(panel.GetState(), CDialogSpyGamePanel::kResultHintDisabled);
  renderGui();
  // Reading the input again with the button still down turns the new press into a held one. The
  // render before it has cleared the earlier result, so a repeat would show.
  readInput();
  panel.Update(0.01f);
  EXPECT_EQ(panel.GetState(), CDialogBase::kShown) << "held, not pressed again";
}

TEST_F(CDialogSpyGamePanelTest, ThePulseRunsTwoUnitsInAbout286HundredthsAndStopsUnderTheBlock) {
  create();
  int steps = 0;
  float last = 0.f;
  // The limit makes a pulse that never wraps fail the count below instead of hanging the test.
  while (steps < 1000) {
    panel.Update(0.01f);
    ++steps;
    // The phase only grows between wraps, so a smaller value marks the wrap, and that step is
    // already counted.
    if (panel.GetPulsePhase() < last)
      break;
    last = panel.GetPulsePhase();
  }
  // Each step adds 0.7 x 0.01 = 0.007, and 2 / 0.007 is about 285.7, so step 286 passes 2. The
  // phase goes back to exactly 0; the excess of about 0.002 is not carried over.
  EXPECT_EQ(panel.GetPulsePhase(), 0.f);
  EXPECT_EQ(steps, 286) << "0.7 a second up to 2";

  panel.Update(0.5f);
  EXPECT_NEAR(panel.GetPulsePhase(), 0.35f, 1e-6f);
  at("BlockWidget")->SetVisible(true);
  panel.Update(0.5f);
  EXPECT_NEAR(panel.GetPulsePhase(), 0.35f, 1e-6f) << "held while blocked";
}

TEST_F(CDialogSpyGamePanelTest, TaskLinesCarryTheOpenCountAndAFinishedOneIsStruckThrough) {
  RecordingPainter painter;
  // The text key is the task's name and its open count: task X with three open items looks up X_3.
  addTexts("X_3 = \"Three left\"\nX_1 = \"All found\"\nTITLE = \"Tasks\"\n", "Case");
  create();
  panel.SetPersonage("Maren");
  // The panel is given a pointer to this list and reads it when it draws, so the list must outlive
  // its binding. That is why the change to openCount further down shows without binding it again.
  CDialogSpyGamePanel::TaskList tasks(2);
  tasks[0].name = "X";
  for (const char* item : {"A", "B", "C"})
    tasks[0].AddItem(item, CFindItem::kPick);
  tasks[1].AddItem("PEN", CFindItem::kPick); // no name, no text: its item's name
  CFindItemsGroup hidden("GONE", CFindItem::kPick, false);
  tasks.push_back(hidden);
  panel.SetPersonageTaskList("", &tasks, "Case");
  EXPECT_TRUE(at("text")->IsVisible(true)) << "some task is visible";

  // The personage list starts at the notepads' origin plus its title's place: (10 + 10,
  // 270 + 40); a line is 20 high, the lines 2 apart and the groups 3 (the spacing and 1).
  const aVector2 start = panel.GetPersonageListPosition("Maren");
  EXPECT_EQ(start.x, 20.f);
  EXPECT_EQ(start.y, 310.f);
  // On a white background a black pixel at a probed point can only come from something drawn
  // there.
  graphics->setClearColor(0xFFFFFFFF);
  renderGui();
  EXPECT_TRUE(bulletAt(painter, 20.f, 310.f));
  EXPECT_EQ(lineAt(painter, 310.f), u"Three left");
  EXPECT_TRUE(bulletAt(painter, 20.f, 333.f));
  // With neither a name nor a text, the row falls back to the item's name, and the "@" marks it as
  // such.
  EXPECT_EQ(lineAt(painter, 333.f), u"@PEN");
  EXPECT_EQ(lineAt(painter, 356.f), u"") << "a hidden task is not drawn";
  for (const RecordingPainter::Drawn& d : painter.drawn) {
    if (d.y == 310.f) {
      EXPECT_EQ(d.argb, 0xFF203040u) << "the notepad text's colour";
    }
  }
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  // A black pixel at the column within a pixel of the row.
  const auto inked = [&pixels](int x, int y) {
    // The neighbouring rows are checked too, since the thin line may land a pixel off. The mask
    // leaves out alpha, so only the colour has to be black.
    for (int row = y - 1; row <= y + 1; ++row)
      if ((pixels[static_cast<std::size_t>(row) * 1024 + x] & 0xFFFFFF) == 0)
        return true;
    return false;
  };
  EXPECT_FALSE(inked(60, 324)) << "open: not struck";

  // A finished task does not look for X_0: with nothing open it takes the text of X_1 and gets the
  // line through it.
  tasks[0].openCount = 0;
  // The painter keeps adding to its list, so without this lineAt would join the words of both
  // frames.
  painter.drawn.clear();
  renderGui();
  EXPECT_EQ(lineAt(painter, 310.f), u"All found");
  // The pixels are a copy of the target, so they must be read again after each render that is to
  // be checked.
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  // The line is at 310 + (20 + 2) / 2 + 3 = 324. It runs from x 20 over the text's 140 px to 160,
  // which is why 150 is struck and 170 is not. The second row, at 333, would have its line at 347.
  EXPECT_TRUE(inked(60, 324)) << "struck through at half a line (and its spacing) + 3";
  EXPECT_TRUE(inked(150, 324)) << "across the notepad text's width";
  EXPECT_FALSE(inked(170, 324)) << "not beyond it";
  EXPECT_FALSE(inked(60, 347)) << "the next task stays open";

  // A room list with a title: the personage's title moves below it and the room's lines
  // follow the personage's.
  CDialogSpyGamePanel::TaskList room(1);
  room[0].AddItem("LAMP", CFindItem::kClick);
  panel.SetTaskList("TITLE", &room, "Case");
  EXPECT_EQ(text("text2")->GetText(), u"Tasks");
  // The room title is at y 10 and 20 high, with a gap of 5 below it, so the personage's text moves
  // from 40 to 35 and its list from 310 to 305.
  EXPECT_EQ(at("text")->GetRect().y, 10 + 20 + 5);
  EXPECT_EQ(panel.GetPersonageListPosition("Maren").y, 270.f + 35.f);
  painter.drawn.clear();
  renderGui();
  // The room's list starts after the two visible personage rows of 23 px each, at 351. The hidden
  // third task takes no room.
  EXPECT_EQ(lineAt(painter, 305.f + 23.f + 23.f), u"@LAMP");

  panel.ClearTaskLists();
  EXPECT_EQ(text("text")->GetText(), u"");
  EXPECT_EQ(text("text2")->GetText(), u"");
  // An Update of zero time brings the text's visibility up to date without moving the pulse.
  panel.Update(0.f);
  EXPECT_FALSE(at("text")->IsVisible(true)) << "no list, nothing to show";
}

TEST_F(CDialogSpyGamePanelTest, ScoreCaseNumberAndPersonage) {
  addTexts("game_score = \"Score: %05d pts\"\ninvestigation = \"Case\"\n");
  create();
  panel.SetScore(120);
  EXPECT_EQ(text("GameScore")->GetText(), u"Score: 00120 pts");
  panel.SetInvestigationNumber(1);
  EXPECT_EQ(text("LevelNumber")->GetText(), u"Case 1");

  // A format that asks for more than the one number shows the number alone.
  addTexts("game_score = \"%s and %d\"\n");
  // The format comes from a text file, so it is checked before the number is put in: a "%s" would
  // take the number for an address. The fallback keeps the score readable and the log names the
  // method.
  panel.SetScore(7);
  EXPECT_EQ(text("GameScore")->GetText(), u"7");
  EXPECT_TRUE(log.contains("CDialogSpyGamePanel::SetScore()"));

  panel.SetPersonage("Brynn");
  EXPECT_TRUE(at("PersonagesFotos")->FindChild("Brynn", false)->IsVisible(true));
  EXPECT_FALSE(at("PersonagesFotos")->FindChild("Maren", false)->IsVisible(true));
  EXPECT_EQ(panel.GetPersonage(), "Brynn");
  log.clear();
  // The photo and the notepad are looked up separately, so a wrong name logs a line for each.
  panel.SetPersonage("maren");
  EXPECT_TRUE(log.contains("CDialogSpyGamePanel::SetPersonage(). Foto for personage 'maren' not exist"));
  EXPECT_TRUE(log.contains("CDialogSpyGamePanel::SetPersonage(). Notepad for personage 'maren' not exist"));
  EXPECT_EQ(panel.GetPersonage(), "Brynn") << "names match exactly; the last one stays";
}

TEST_F(CDialogSpyGamePanelTest, RecordBytesAndRoundTrip) {
  create();
  panel.SetHintsCount(4);
  panel.SetScore(300);
  // One step of half a second gives 0.7 x 0.5, the same bits as 0.35f below; many small steps
  // could round differently and break the byte comparison.
  panel.Update(0.5f);
  panel.m_InventoryEnabled = false;
  panel.m_NewCard = true;
  at("SolveBtnPanel")->SetVisible(false);
  at("Map")->SetEnabled(false);
  at("ArrowLeft")->SetVisible(false);
  const std::vector<std::uint8_t> bytes = record();
  ASSERT_EQ(bytes.size(), CDialogSpyGamePanel::kRecordBytes);
  std::vector<std::uint8_t> expected(4);
  const float phase = 0.35f;
  std::memcpy(expected.data(), &phase, 4);
  // Whole numbers are stored low byte first: the score 300 is 0x12C and becomes 2C 01 00 00. With
  // the phase's 4 bytes, these 12 and the 9 for the window and its controls, the record has 25
  // bytes.
  expected.insert(expected.end(), {4, 0, 0, 0, 1, 0, 0, 1, 0x2C, 1, 0, 0, // hints, flags, score
                                   1, 1, 1, 0, 1, 0, 1, 0, 1});        // window, block hidden, controls
  EXPECT_EQ(bytes, expected);

  CDialogSpyGamePanel::TaskList tasks(1);
  tasks[0].AddItem("PEN", CFindItem::kPick);
  panel.SetPersonage("Maren");
  // A list is bound so that loading can be seen to drop it. The record holds no list, so the
  // investigation has to bind its own again after a load.
  panel.SetPersonageTaskList("", &tasks, "Case");
  // From here the panel is moved away from the recorded state, so that a value the load forgets
  // cannot pass by chance.
  panel.Hide();
  panel.SetHintsCount(9);
  panel.m_InventoryEnabled = true;
  at("SolveBtnPanel")->SetVisible(true);
  at("Map")->SetEnabled(true);
  at("BlockWidget")->SetVisible(true);
  EXPECT_TRUE(load(bytes));
  // Writing the record again compares every stored field at once, also those without a check of
  // their own below.
  EXPECT_EQ(record(), bytes);
  EXPECT_TRUE(panel.IsShown());
  EXPECT_EQ(text("HintsCount")->GetText(), u"4");
  EXPECT_FALSE(panel.m_InventoryEnabled);
  EXPECT_TRUE(panel.m_NewCard) << "the lists are cleared first, then the flags read";
  EXPECT_FALSE(at("BlockWidget")->IsVisible(true));
  EXPECT_FALSE(at("SolveBtnPanel")->IsVisible(true));
  EXPECT_FALSE(at("Map")->IsEnabled(true));
  panel.Update(0.f);
  EXPECT_FALSE(at("text")->IsVisible(true)) << "no list until the investigation binds one again";
  // A record cut short changes nothing.
  panel.SetHintsCount(2);
  // Only the last byte is missing, so the hint count near the front could be read. It still stays
  // at 2, which requires the whole record to be read before any of it is applied.
  EXPECT_FALSE(load(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)));
  EXPECT_EQ(panel.GetHintsCount(), 2);
}

TEST_F(CDialogSpyGamePanelTest, MagicStarsCoverContinueAndRunOnlyWhileItCanBeClicked) {
  create();
  EXPECT_EQ(panel.GetMagicStars(), nullptr) << "no template, no stars";

  // The template's own emitter size and rate, 5 by 5 and 3 a second, differ from all the expected
  // values, so these must come from the button.
  dir.write("fx/MagicStars.psys", "max_particles 200\nfps 30\nemitter_type 1\nemitter_life -1\nemitter_size 5 5\n"
                                  "emit_per_sec 3\nparticle_life 2 3\nvelocity 5 5\nsize 1 2 0.5\n");
  resources->GetParticleManager().LoadFile("data:fx/", "MagicStars", "");
  // A wider Continue makes more stars a second: 200 x 60 gives 100 x 30 / 400, 7.5, at least 12;
  // 400 x 100 gives 200 x 50 / 400 = 25.
  const struct {
    int width, height;
    float x, y;
    int perSecond;
  } cases[] = {{200, 60, 627.f, 742.f, 12}, {400, 100, 727.f, 762.f, 25}};
  std::unique_ptr<CDialogSpyGamePanel> starred;
  for (const auto& c : cases) {
    at("Continue")->SetSize(c.width, c.height);
    // Place, size and rate are expected right after Create, so each button size gets a new panel.
    // The last one is kept for the checks after the loop.
    starred = std::make_unique<CDialogSpyGamePanel>();
    starred->Create();
    const aParticleSystem* stars = starred->GetMagicStars();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getPosition().x, c.x) << "the panel's corner and half the button";
    EXPECT_EQ(stars->getPosition().y, c.y);
    EXPECT_EQ(stars->getParams().emitterSize[0], c.width / 2.f);
    EXPECT_EQ(stars->getParams().emitterSize[1], c.height / 2.f);
    EXPECT_EQ(stars->getParams().emitPerSec, c.perSecond);
  }
  // With the window visible, Continue's panel and the button itself are what decides whether the
  // stars run, and each is switched off on its own below.
  widget("SpyGameInterface")->SetVisible(true);
  at("ContinueBtnPanel")->SetVisible(false);
  const float before = starred->GetMagicStars()->getTime();
  starred->Update(0.5f);
  EXPECT_EQ(starred->GetMagicStars()->getTime(), before) << "Continue hidden: the stars wait";
  at("ContinueBtnPanel")->SetVisible(true);
  at("Continue")->SetEnabled(false);
  starred->Update(0.5f);
  EXPECT_EQ(starred->GetMagicStars()->getTime(), before) << "Continue disabled: the stars wait";
  at("Continue")->SetEnabled(true);
  starred->Update(0.5f);
  EXPECT_GT(starred->GetMagicStars()->getTime(), before);
}

TEST_F(CDialogSpyGamePanelTest, HitTestCoversTheStripAndTheShownControls) {
  create();
  // The strip is 179 px wide and covers x 0 to 178, so 178 hits and 179 misses. The three points
  // at y 720 are on Back, Continue and Solve, outside the strip.
  const struct {
    short x, y;
    bool hit;
  } cases[] = {{10, 10, true}, {178, 767, true}, {179, 10, false}, {200, 720, true}, {600, 720, true},
               {900, 720, true}, {500, 300, false}};
  for (const auto& c : cases)
    EXPECT_EQ(panel.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  // Back is hidden through the panel around it and Solve by itself. Either is enough to end the
  // hit, so a visible panel around a hidden button does not count.
  at("BackBtnPanel")->SetVisible(false);
  at("Solve")->SetVisible(false);
  EXPECT_FALSE(panel.HitTest(200, 720));
  EXPECT_FALSE(panel.HitTest(900, 720));
}

TEST_F(CDialogSpyGamePanelTest, AWindowWithoutItsWidgetsLogsEachOnceAndGoesOn) {
  // The full window is set aside for one that has the strip and a hints button only.
  GUI::Widget* full = widget("SpyGameInterface");
  // RemoveChild detaches the window without deleting it. Until it is added back at the end,
  // nothing in the GUI holds it, so the test must reach that line.
  gui->GetRoot()->RemoveChild(full);
  dir.write("GameData/Language/English/GUI/bare.agui",
            "window SpyGameInterface\n{\n  AreaRect 0 0 179 768\n  widget GamePanel\n  {\n    AreaRect 0 0 179 768\n"
            "  }\n  imagebutton Hints\n  {\n    AreaRect 6 654 80 54\n  }\n}\n");
  gui->load("gui:bare.agui");
  // The new window's widgets have to be initialized before the panel is created over them.
  gui->InitializeWidgets();
  log.clear();
  create();
  EXPECT_TRUE(log.contains("CDialogSpyGamePanel: widget \"HintsCount\" not found"));
  EXPECT_TRUE(log.contains("CDialogSpyGamePanel: widget \"ContinueBtnPanel\" not found"));
  EXPECT_FALSE(log.contains("\"Hints\" not found"));

  CDialogSpyGamePanel::TaskList tasks(1);
  tasks[0].AddItem("PEN", CFindItem::kPick);
  panel.SetPersonageTaskList("T", &tasks, "");
  // Lines logged from here on are counted at the end. Creation has already named the missing
  // widgets, so none may be named again.
  const std::size_t lines = log.lines().size();
  panel.SetPersonage("Maren");
  panel.SetPersonageTaskList("T", &tasks, "");
  panel.SetTaskList("T", &tasks, "");
  panel.SetHintsCount(1);
  clickIn("SpyGameInterface", "Hints");
  EXPECT_EQ(panel.GetState(), CDialogSpyGamePanel::kResultHint);
  panel.SetScore(5);
  panel.SetInvestigationNumber(2);
  panel.m_InventoryEnabled = false;
  panel.m_NewCard = true;
  // The click above used the only hint, so this press meets a disabled button; the render then
  // clears whatever result Update set.
  pressAt(20, 670);
  panel.Update(0.1f);
  renderGui();
  EXPECT_EQ(panel.GetState(), CDialogBase::kShown);
  EXPECT_TRUE(panel.HitTest(10, 10));
  EXPECT_FALSE(panel.HitTest(600, 720));
  const std::vector<std::uint8_t> bytes = record();
  // The record has the same size without the widgets, so its layout does not depend on what the
  // window contains.
  EXPECT_EQ(bytes.size(), CDialogSpyGamePanel::kRecordBytes);
  EXPECT_TRUE(load(bytes));
  // Since the first list: the personage's missing photo and notepad are told once by
  // SetPersonage; with no notepad shown the lists are written nowhere and nothing else is
  // logged, nothing twice.
  EXPECT_TRUE(log.contains("CDialogSpyGamePanel::SetPersonage(). Notepad for personage 'Maren' not exist"));
  const std::vector<std::string> after = log.lines();
  std::size_t missing = 0;
  // The text searched for has one colon and a space, as in the "widget not found" lines. The
  // SetPersonage messages have "::" after the class name and are not counted.
  for (std::size_t i = lines; i < after.size(); ++i)
    missing += after[i].find("CDialogSpyGamePanel: ") != std::string::npos;
  EXPECT_EQ(missing, 0u);

  // The full window goes back under the root, so that the GUI owns it again when the fixture is
  // taken down.
  gui->GetRoot()->AddChild(full);
}

} // namespace
