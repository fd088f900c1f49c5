// The button dialogs of play (the in-game menu, the confirmations, the finish notices, the
// yes/no question and the item dialogs): each button's result lasts until the window is
// drawn again, and the notices' texts.
#include "game/SpyGame/Dialogs/CDialogInGameMenu.h"
#include "GameDialogFixture.h"
#include "game/SpyGame/Dialogs/CDialogConfirmSaveExit.h"
#include "game/SpyGame/Dialogs/CDialogEventForItem.h"
#include "game/SpyGame/Dialogs/CDialogItemIdent.h"
#include "game/SpyGame/Dialogs/CDialogLocFinish.h"
#include "game/SpyGame/Dialogs/CDialogPickItem.h"
#include "game/SpyGame/Dialogs/CDialogSearchFinish.h"
#include "game/SpyGame/Dialogs/CDialogSolveConfirm.h"
#include "game/SpyGame/Dialogs/CDialogYesNo.h"
#include "gui/StaticImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives nine button dialogs through the test GUI: each is created over its scripted window, a
// named button is clicked and the dialog's state is read back. That one state holds hidden, shown
// and the button results, so a result replaces kShown until drawing puts it back. The second test
// follows text keys through the text table to the window's text widget, and an image to the NPC
// picture.
class CDialogInGameMenuTest : public test::GameDialogFixture {};

TEST_F(CDialogInGameMenuTest, AButtonsResultLastsUntilTheWindowIsDrawnAgain) {
  CDialogInGameMenu menu;
  CDialogConfirmSaveExit confirmExit;
  CDialogSolveConfirm solve;
  CDialogSearchFinish search;
  CDialogLocFinish location;
  CDialogYesNo yesNo;
  CDialogEventForItem eventForItem;
  CDialogPickItem pick;
  CDialogItemIdent ident;
  struct Case {
    CDialogBase* dialog;
    const char* window;
    const char* button;
    std::int32_t result;
  };
  // Results start at 3 and each dialog numbers its own buttons, so 3 is "resume" in the menu and
  // "Yes" in a question. A result means something only together with the dialog it was read from.
  const Case cases[] = {
      {&menu, "InGameMenu", "resume", 3},
      {&menu, "InGameMenu", "options", 4},
      {&menu, "InGameMenu", "exit", 5},
      {&menu, "InGameMenu", "help", 6},
      {&confirmExit, "ConfirmSaveExit", "btn_yes", 3},
      {&confirmExit, "ConfirmSaveExit", "btn_no", 4},
      {&solve, "SolveConfirm", "Yes", 3},
      {&solve, "SolveConfirm", "No", 4},
      {&search, "SearchFinish", "Ok", 3},
      {&location, "LocFinish", "Ok", 3},
      {&yesNo, "DialogYesNo", "Yes", 3},
      {&yesNo, "DialogYesNo", "No", 4},
      {&eventForItem, "EventForItem", "Continue", 3},
      {&pick, "PickItem", "Continue", 3},
      {&ident, "ItemIdent", "Continue", 3},
  };
  for (const Case& c : cases) {
    c.dialog->Create();
    c.dialog->Create(); // a second creation changes nothing
    ASSERT_EQ(c.dialog->GetState(), CDialogBase::kHidden) << c.window;
    c.dialog->Show();
    clickIn(c.window, c.button);
    EXPECT_EQ(c.dialog->GetState(), c.result) << c.window << " " << c.button;
    // The holder may read the result after the GUI's update in the same frame, so this update must
    // not clear it; the drawing below does.
    gui->Update(0.02f);
    EXPECT_EQ(c.dialog->GetState(), c.result) << c.window << " " << c.button << ": the rest of the frame";
    renderGui();
    EXPECT_EQ(c.dialog->GetState(), CDialogBase::kShown) << c.window << " " << c.button << ": lost unread";
    // The menu has four rows in the table and other dialogs two. Without hiding, the next row for
    // the same dialog would fail the kHidden check above.
    c.dialog->Hide();
  }
}

TEST_F(CDialogInGameMenuTest, TheNoticesAndTheQuestionTakeTheirLocalizedTexts) {
  addTexts("found = \"Search finished.\"\nask = \"Solve the room?\"\nitem = \"A brass key.\"\n", "Office");
  CDialogSearchFinish search;
  search.Create();
  search.SetText("found", "Office");
  EXPECT_EQ(part("SearchFinish", "text")->GetText(), u"Search finished.");
  // A key missing from the table is no error for the caller: the window shows a message naming the
  // key.
  search.SetText("lost", "Office");
  EXPECT_EQ(part("SearchFinish", "text")->GetText(), u"String 'lost' not found!");

  CDialogLocFinish location; // its window has no text: the notice shows none
  location.Create();
  location.SetText("found", "Office");
  EXPECT_TRUE(log.contains("Window 'LocFinish' has no text"));

  CDialogYesNo yesNo;
  yesNo.Create();
  // Ask both sets the text and shows the window, so no Show is needed; SetText on the notices
  // above is used without showing them.
  yesNo.Ask("ask", "Office");
  EXPECT_TRUE(yesNo.IsShown());
  EXPECT_EQ(part("DialogYesNo", "text")->GetText(), u"Solve the room?");

  addImages({"Vera"}, "NpcDialogs");
  CDialogEventForItem eventForItem;
  eventForItem.Create();
  eventForItem.SetText("item", "Office");
  eventForItem.SetNpcImage(resources->GetImageManager().GetImage("Vera", "NpcDialogs"));
  EXPECT_EQ(part("EventForItem", "text")->GetText(), u"A brass key.");
  EXPECT_NE(dynamic_cast<GUI::StaticImage*>(widget("NPC"))->GetImage(), nullptr);
  // Null is a valid argument and empties the picture, so one person's image need not stay for the
  // next event.
  eventForItem.SetNpcImage(nullptr);
  EXPECT_EQ(dynamic_cast<GUI::StaticImage*>(widget("NPC"))->GetImage(), nullptr);
}

} // namespace
