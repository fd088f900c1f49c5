// The item dialogs: the evidence dialog's layout growing around an item and its text, the
// card that loses its picture on hiding, the texts and the item spots of the pick and
// identification dialogs.
#include "GameDialogFixture.h"
#include "game/SpyGame/Dialogs/CDialogInvCard.h"
#include "game/SpyGame/Dialogs/CDialogItemIdent.h"
#include "game/SpyGame/Dialogs/CDialogPickEvidence.h"
#include "game/SpyGame/Dialogs/CDialogPickItem.h"
#include "gfx/a_image.h"
#include "gui/StaticImage.h"

#include <gtest/gtest.h>

namespace {

using Part = CDialogPickEvidence::Part;

class CDialogPickEvidenceTest : public test::GameDialogFixture {
protected:
  // Rectangles are relative to the parent widget: the panel's 20,20 counts from the window's
  // corner, the window's own from the screen's.
  aRect rect(Part part) const { return evidence.GetPart(part)->GetRect(); }
  CDialogPickEvidence evidence;
};

// The widget sizes depend on each other. For the 140 px box the extra 40 px widen the text, its
// window, the panel and the dialog window, 400 to 440, and x moves back by half, 300 to 280. One
// 20 px line makes a 40 px text window, so the panel is 140 + 40 + 20 = 200 high and the window 80
// more, 280. Its centre stays at 350, which gives y = 350 - 140 = 210.
TEST_F(CDialogPickEvidenceTest, ThePanelAndTheWindowGrowAroundTheirCentreToFitItemAndText) {
  evidence.Create();
  // Recorded: window 300,200 400x300; panel 20,20 360x220; item box 130,20 100x100; text
  // window 20,140 320x60 with the text 10,10 300x40 in it; 20 px below the text window.
  struct Case {
    const char* what;
    unsigned boxWidth, boxHeight;
    std::u16string content;
    aRect itemBox, textWindow, text, panel, window;
  };
  // No two of these words fit side by side in 300 px, so each takes a line of its own.
  const std::u16string threeLines = u"aaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbb cccccccccccccccccccccccc";
  // The rows run in order on one dialog. The third follows a wider one and still expects 400 px,
  // so each call must lay out from the scripted rectangles, not from the last result. A box
  // smaller than the scripted 100x100 does not shrink it. Without text the panel ends at 140, with
  // no 20 px margin below the empty text window.
  const Case cases[] = {
      {"a small item, no text",
       60,
       40,
       u"",
       {130, 20, 100, 100},
       {20, 140, 320, 0},
       {10, 10, 300, 0},
       {20, 20, 360, 140},
       {300, 240, 400, 220}},
      {"40 px wider, one line",
       140,
       100,
       u"Cufflink",
       {130, 20, 140, 100},
       {20, 140, 360, 40},
       {10, 10, 340, 20},
       {20, 20, 400, 200},
       {280, 210, 440, 280}},
      {"three lines",
       100,
       100,
       threeLines,
       {130, 20, 100, 100},
       {20, 140, 320, 80},
       {10, 10, 300, 60},
       {20, 20, 360, 240},
       {300, 190, 400, 320}},
      {"taller item, one line",
       100,
       130,
       u"Ticket",
       {130, 20, 100, 130},
       {20, 170, 320, 40},
       {10, 10, 300, 20},
       {20, 20, 360, 230},
       {300, 195, 400, 310}},
  };
  for (const Case& c : cases) {
    evidence.SetContent(c.boxWidth, c.boxHeight, c.content);
    for (const auto& [part, expected] :
         {std::pair{Part::kItemBox, c.itemBox}, std::pair{Part::kTextWindow, c.textWindow},
          std::pair{Part::kText, c.text}, std::pair{Part::kPanel, c.panel}, std::pair{Part::kWindow, c.window}}) {
      const aRect got = rect(part);
      EXPECT_TRUE(got.x == expected.x && got.y == expected.y && got.width == expected.width &&
                  got.height == expected.height)
          << c.what << ", part " << part << ": " << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
    // An empty text hides its window as well as making it 0 px high.
    EXPECT_EQ(evidence.GetPart(Part::kTextWindow)->IsVisible(true), !c.content.empty()) << c.what;
    // The over-style widgets are separate from what they cover, so they have to be resized along
    // with it.
    EXPECT_EQ(rect(Part::kOverStyle).width, c.panel.width) << c.what;
    EXPECT_EQ(rect(Part::kOverStyle).height, c.panel.height) << c.what;
    EXPECT_EQ(rect(Part::kTextWindowOverStyle).height, c.textWindow.height) << c.what;
    const aRect box = evidence.GetItemBoxPosition();
    EXPECT_EQ(box.x, c.window.x + 130) << "the panel's offset is not added";
    EXPECT_EQ(box.width, c.itemBox.width);
  }
}

TEST_F(CDialogPickEvidenceTest, TheScriptedRectanglesComeBackWhenTheDialogGoes) {
  {
    // The inner scope ends the dialog before the checks below. The widgets belong to the GUI and
    // outlive it, so a grown layout would otherwise stay on them.
    CDialogPickEvidence grown;
    grown.Create();
    // A 300 px box is 200 wider than the scripted one, which takes the window from 400 to 600.
    grown.SetContent(300, 300, u"Pawn ticket, Gaslight Row");
    EXPECT_NE(widget("PickEvidence")->GetRect().width, 400);
  }
  EXPECT_EQ(widget("PickEvidence")->GetRect().width, 400);
  EXPECT_EQ(widget("PickEvidence")->GetRect().x, 300);
  EXPECT_EQ(part("PickEvidence", "item_box")->GetRect().height, 100);
}

class CDialogInvCardTest : public test::GameDialogFixture {};

TEST_F(CDialogInvCardTest, TheCardTakesThePicturesSizeAndLosesItOnHiding) {
  addImages({"card_vera"}, "", 120);
  CDialogInvCard card;
  card.Create();
  // The picture is 120 px square, and the area takes that size from it.
  card.SetCardImage(resources->GetImageManager().GetImage("card_vera", ""));
  card.Show();
  auto* area = dynamic_cast<GUI::StaticImage*>(widget("InvCardArea"));
  ASSERT_NE(area->GetImage(), nullptr);
  EXPECT_EQ(area->GetWidth(), 120);
  EXPECT_EQ(area->GetHeight(), 120);
  clickIn("InvCard", "Continue");
  EXPECT_EQ(card.GetState(), CDialogInvCard::kContinue);
  card.Hide();
  EXPECT_EQ(area->GetImage(), nullptr);
  // Show brings back the window only; whoever opens the card must call SetCardImage before each
  // showing.
  card.Show();
  EXPECT_EQ(area->GetImage(), nullptr) << "showing again needs the picture again";
}

class CDialogPickItemTest : public test::GameDialogFixture {};

TEST_F(CDialogPickItemTest, TextsGoToTheWindowsTextAndTheItemSpotsAreOnTheScreen) {
  addTexts("lamp = \"The UV lamp.\"\n", "Office");
  CDialogPickItem pick;
  pick.Create();
  // This call takes the finished text itself, while the identification dialog below is given a key
  // and a table to look it up in.
  pick.SetText(u"A sapphire brooch");
  EXPECT_EQ(part("PickItem", "text")->GetText(), u"A sapphire brooch");
  const aRect area = pick.GetWidgetRect();
  EXPECT_TRUE(area.x == 450 && area.y == 240 && area.width == 100 && area.height == 100);

  CDialogItemIdent ident;
  ident.Create();
  ident.SetText("lamp", "Office");
  EXPECT_EQ(part("ItemIdent", "text")->GetText(), u"The UV lamp.");
  ident.SetText("nothing", "Office");
  EXPECT_EQ(part("ItemIdent", "text")->GetText(), u"String 'nothing' not found!");
  const aRect spot = ident.GetIdentItemRect();
  // Its own rectangle moved by the window's position only, as the investigation draws it.
  EXPECT_TRUE(spot.x == 440 && spot.y == 210 && spot.width == 100 && spot.height == 100);
}

} // namespace
