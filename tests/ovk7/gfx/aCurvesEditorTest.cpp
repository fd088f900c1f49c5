/*
 * Drives the curves editor against a fake graphics server: the menus it builds on construction,
 * curves loaded from fixture files, their shift when the area moves, and what a bad file or index
 * gives. The fixture hands the display to the application before it creates the editor, and
 * destroys the editor before it takes the display away again.
 */
#include "gfx/aCurvesEditor.h"

#include "kernel/aApplication.h"
#include "support/FakeDisplay.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class aCurvesEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    app.setGraphServer(&display);
    editor = std::make_unique<aCurvesEditor>();
  }
  void TearDown() override {
    editor.reset();
    app.setGraphServer(nullptr);
  }

  static std::string curveFile(int index) {
    return std::string(OVK_GFX_FIXTURES) + "/Curves/trajectory_" + std::to_string(index) + ".data";
  }

  // Declared first, so it is constructed before the application and the editor and catches what
  // they log while being created.
  test::LogCapture log;
  aApplication app;
  test::FakeDisplay display;
  std::unique_ptr<aCurvesEditor> editor;
};

TEST_F(aCurvesEditorTest, BuildsItsMenusWithTheSelectedNodesShown) {
  EXPECT_TRUE(log.contains("aCurvesEditor. Error, aInputServer object not created!"));
  EXPECT_EQ(editor->GetArea().width, 1024);
  EXPECT_EQ(editor->GetArea().height, 768);
  EXPECT_EQ(editor->GetCommandTexts().size(), 21u);
  EXPECT_EQ(editor->GetCommandTexts().at(aCurvesEditor::CMD_DISPLAY), "Отображение");

  // This local name hides the fixture's fake display for the rest of the test.
  const auto& display = editor->GetDisplayMenu().GetEntries();
  ASSERT_EQ(display.size(), 3u);
  EXPECT_EQ(display[0].id, aCurvesEditor::CMD_SHOW_ALL_NODES);
  EXPECT_EQ(display[2].id, aCurvesEditor::CMD_SHOW_SELECTED_NODES);
  EXPECT_FALSE(display[0].checked);
  EXPECT_TRUE(display[2].checked);

  const aContextMenu& main = editor->GetMainMenu();
  // The main menu lists no entries at this point, yet GetItem finds its items, so the two are
  // checked separately.
  EXPECT_TRUE(main.GetEntries().empty());
  EXPECT_EQ(main.GetItem(aCurvesEditor::CMD_CLOSED_CURVE)->kind, aContextMenu::KIND_CHECK);
  EXPECT_EQ(main.GetItem(aCurvesEditor::CMD_CORNER_NODE)->kind, aContextMenu::KIND_RADIO);
  EXPECT_EQ(main.GetItem(aCurvesEditor::CMD_SAVE)->kind, aContextMenu::KIND_PLAIN);
  EXPECT_EQ(main.GetItem(aCurvesEditor::CMD_DISPLAY)->kind, aContextMenu::KIND_SUBMENU);
  EXPECT_EQ(main.GetItem(aCurvesEditor::CMD_DISPLAY)->submenu, &editor->GetDisplayMenu());
}

TEST_F(aCurvesEditorTest, AddsCurvesAtTheAreaAndMovesThemWithIt) {
  editor->SetArea(aRect(100, 50, 845, 768));
  ASSERT_TRUE(editor->AddCurveFromFile(curveFile(0)));
  ASSERT_TRUE(editor->AddCurveFromFile(curveFile(1)));
  ASSERT_EQ(editor->GetCurveCount(), 2u);
  EXPECT_EQ(*editor->GetCurveName(0), curveFile(0));
  // The pointer is used again after later SetArea calls, so curves must be moved in place, not
  // replaced.
  const aCurve* first = editor->GetCurve(0);
  ASSERT_NE(first, nullptr);
  // The fixed third node moves too.
  EXPECT_EQ(first->getNodes()[0].x, 110.f);
  EXPECT_EQ(first->getNodes()[2].x, 210.f);
  EXPECT_EQ(first->getNodes()[2].y, 120.f);

  aCurve* second = editor->GetCurve(1);
  second->reset();
  second->advance(20.f);
  float x = 0.f, y = 0.f;
  second->getPosition(x, y);
  // 20 along the path plus the area's left edge at 100.
  EXPECT_EQ(x, 120.f);

  // Setting the same area again must shift nothing; adding the origin a second time would give
  // 210.
  editor->SetArea(aRect(100, 50, 845, 768));
  EXPECT_EQ(first->getNodes()[0].x, 110.f);
  // The shift is the new origin minus the old, here -100 and -50, so x goes from 110 to 10.
  editor->SetArea(aRect(0, 0, 845, 768));
  EXPECT_EQ(first->getNodes()[0].x, 10.f);
  EXPECT_EQ(first->getPoints().front().y, 20.f);
  EXPECT_EQ(second->getPoints().back().x, 50.f);
  // A walk under way goes on along the moved path.
  second->advance(1.f);
  second->getPosition(x, y);
  EXPECT_EQ(y, 0.f);
}

TEST_F(aCurvesEditorTest, AnUnreadableFileAddsNothingAndIndicesPastTheEndGiveNone) {
  EXPECT_FALSE(editor->AddCurveFromFile(curveFile(9)));
  EXPECT_EQ(editor->GetCurveCount(), 0u);
  // The failed load took no index, so this curve gets 0 and 1 is the first index past the end.
  ASSERT_TRUE(editor->AddCurveFromFile(curveFile(1)));
  EXPECT_EQ(editor->GetCurve(1), nullptr);
  EXPECT_EQ(editor->GetCurve(-1), nullptr);
  EXPECT_EQ(editor->GetCurveName(1), nullptr);
}

} // namespace
