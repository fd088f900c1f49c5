// The phone call and the conversation between personages: who speaks each line, which
// portrait shows it, the big text box of a one-speaker conversation, the cross-fades and
// the phone's darkened screen; the help page of a personage.
#include "GameDialogFixture.h"
#include "game/SpyGame/Dialogs/CDialogHelpPers.h"
#include "game/SpyGame/Dialogs/CDialogPhoneRing.h"
#include "game/SpyGame/Dialogs/CDialogSpeakPersonages.h"
#include "gfx/aImageManager.h"
#include "gfx/a_image.h"
#include "gui/StaticImage.h"

#include <gtest/gtest.h>

namespace {

// Plays short scripted conversations through the phone and the personages' dialog, and opens the
// help page. SetUp supplies the lines and portraits; a Start call then works out the speaker of
// each line from the text keys, and Continue moves the phone on by one line. Update drives the
// cross-fades and the darkened screen, so a test has to step time to see them part way. The
// results are read from the widgets' texts, pictures and alphas.
class CDialogConversationTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    addTexts("call_Maren_1 = \"Lind residence? No, the office.\"\n"
             "call_Brynn_2 = \"Brynn here. The club, now.\"\n"
             "call_Maren_3 = \"On my way.\"\n"
             "note_Brynn_1 = \"I kept the door.\"\n"
             "note_Brynn_2 = \"Nobody left.\"\n"
             "both_Brynn_1 = \"Brynn first.\"\n"
             "both_Kell_1 = \"Kell too.\"\n"
             "both_Brynn_2 = \"Brynn again.\"\n",
             "Nightingale");
    std::vector<std::string> pictures;
    // Six pictures for each of the three. The suffix _1 is the portrait of the one speaking and _0
    // the gray one of the one listening, drawn separately for either side.
    for (const char* name : {"Maren", "Brynn", "Kell"})
      for (const char* suffix : {"_Left_1", "_Left_0", "_Right_1", "_Right_0", "_name", "_name_gray"})
        pictures.push_back(std::string(name) + suffix);
    addImages(pictures, "PhoneRings");
  }
  // The widgets hold their own handles: pictures are told apart by the texture they share.
  const aImageData* shown(const std::string& window, const std::string& name) const {
    const aImage* image = dynamic_cast<GUI::StaticImage*>(part(window, name))->GetImage();
    return image ? image->getData() : nullptr;
  }
  const aImageData* picture(const std::string& name) const {
    return resources->GetImageManager().GetImage(name, "PhoneRings")->getData();
  }
  float alpha(const std::string& window, const std::string& name) const { return part(window, name)->GetAlpha(true); }
};

TEST_F(CDialogConversationTest, EachLineGoesToItsSpeakersSideAndTheLastContinueHangsUp) {
  CDialogPhoneRing phone;
  EXPECT_FALSE(phone.StartPhoneSpeak("call", "Nightingale", "Maren", {"Brynn"})) << "not created";
  phone.Create();
  ASSERT_TRUE(phone.StartPhoneSpeak("call", "Nightingale", "Maren", {"Brynn"}));
  EXPECT_EQ(phone.GetState(), CDialogBase::kShown);
  EXPECT_EQ(phone.GetOtherPersonage(), "Brynn");
  // The listed personages come first and the one passed on her own comes last, although Maren has
  // the first line.
  EXPECT_EQ(phone.GetSpeakers(), (std::vector<std::string>{"Brynn", "Maren"}));
  EXPECT_EQ(part("PhoneRing", "PhoneDialogText")->GetText(), u"Lind residence? No, the office.");
  EXPECT_EQ(shown("PhoneRing", "LeftPersPhoto"), picture("Maren_Left_1"));
  EXPECT_EQ(shown("PhoneRing", "RightPersPhotoGray"), picture("Brynn_Right_0"));
  EXPECT_FLOAT_EQ(alpha("PhoneRing", "LeftPersPhotoGray"), 0.f) << "the first line shows without a fade";
  EXPECT_FLOAT_EQ(alpha("PhoneRing", "RightPersPhoto"), 0.f);
  EXPECT_FLOAT_EQ(alpha("PhoneRing", "RightPersNameGray"), 1.f);

  clickIn("PhoneRing", "Continue");
  EXPECT_EQ(part("PhoneRing", "PhoneDialogText")->GetText(), u"Brynn here. The club, now.");
  EXPECT_TRUE(phone.GetRightPortrait().IsSpeaking());
  EXPECT_FALSE(phone.GetLeftPortrait().IsSpeaking());
  // 0.1 of a third of a second is 0.3 of the fade: what belongs to the new speaker has risen to
  // 0.3 while its counterpart has fallen to 0.7.
  phone.Update(0.1f);
  EXPECT_NEAR(alpha("PhoneRing", "RightPersPhoto"), 0.3f, 1e-4f) << "a third of a second to cross-fade";
  EXPECT_NEAR(alpha("PhoneRing", "RightPersPhotoGray"), 0.7f, 1e-4f);
  EXPECT_NEAR(alpha("PhoneRing", "LeftPersName"), 0.7f, 1e-4f);
  EXPECT_NEAR(part("PhoneRing", "PhoneDialogText")->GetAlpha(true), 0.3f, 1e-4f) << "the text follows the fade";

  clickIn("PhoneRing", "Continue"); // the fades finish at once, then the third line
  EXPECT_TRUE(phone.GetLeftPortrait().IsSpeaking());
  EXPECT_EQ(part("PhoneRing", "PhoneDialogText")->GetText(), u"On my way.");
  clickIn("PhoneRing", "Continue");
  EXPECT_EQ(phone.GetState(), CDialogBase::kHidden) << "no fourth line";
  EXPECT_FALSE(phone.IsShown());
}

TEST_F(CDialogConversationTest, ThePhoneDarkensTheScreenToHalfInHalfASecond) {
  CDialogPhoneRing phone;
  phone.Create();
  ASSERT_TRUE(phone.StartPhoneSpeak("call", "Nightingale", "Maren", {"Brynn"}));
  graphics->setClearColor(0xFFFFFFFF);
  phone.Update(0.25f);
  EXPECT_FLOAT_EQ(phone.GetBackdrop(), 0.5f);
  // This makes 0.75 seconds in all, beyond the half second the darkening takes, so the value has
  // to stop at 1.
  phone.Update(0.5f);
  EXPECT_FLOAT_EQ(phone.GetBackdrop(), 1.f);
  renderGui();
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  // Row 5, column 5 of a 1024 wide target. One colour byte is enough, as white under black gives a
  // gray: 255 - 127 = 128.
  const std::uint32_t corner = pixels[5 * 1024 + 5] & 0xFF; // outside the window
  EXPECT_NEAR(static_cast<int>(corner), 128, 2) << "white under black at alpha 127";
  // Showing the phone again starts the darkening over from nothing.
  phone.Show();
  EXPECT_FLOAT_EQ(phone.GetBackdrop(), 0.f);
}

TEST_F(CDialogConversationTest, OneSpeakerFillsTheBigTextBoxAndListOrderPicksTheSpeaker) {
  CDialogSpeakPersonages talk;
  talk.Create();
  ASSERT_TRUE(talk.StartPersonagesDialog("note", "Nightingale", "Maren", {"Brynn"}));
  EXPECT_TRUE(talk.IsBigText());
  EXPECT_TRUE(part("PersDialog", "BigTextBack")->IsVisible(true));
  EXPECT_EQ(part("PersDialog", "DialogTextBig")->GetText(), u"I kept the door.");
  EXPECT_TRUE(talk.GetLeftPortrait().IsSpeaking()) << "the only speaker stands on the left";
  EXPECT_EQ(shown("PersDialog", "LeftPersPhoto"), picture("Brynn_Left_1"));
  click("PersDialog");
  talk.Update(0.02f);
  EXPECT_EQ(talk.GetState(), CDialogBase::kShown) << "no render binding: stays shown";

  // Brynn and Kell both speak line 1: the earlier of the list speaks it.
  ASSERT_TRUE(talk.StartPersonagesDialog("both", "Nightingale", "Maren", {"Kell", "Brynn"}));
  EXPECT_FALSE(talk.IsBigText());
  EXPECT_FALSE(part("PersDialog", "BigTextBack")->IsVisible(true));
  EXPECT_EQ(part("PersDialog", "DialogText")->GetText(), u"Kell too.");
  EXPECT_EQ(talk.GetOtherPersonage(), "Kell");
  ASSERT_TRUE(talk.StartPersonagesDialog("both", "Nightingale", "Maren", {"Brynn", "Kell"}));
  EXPECT_TRUE(talk.IsBigText()) << "Brynn speaks both lines";
  EXPECT_EQ(part("PersDialog", "DialogTextBig")->GetText(), u"Brynn first.");

  EXPECT_FALSE(talk.StartPersonagesDialog("silence", "Nightingale", "Maren", {"Brynn"})) << "no line 1";
  // An empty list is refused like a missing first line, but it also logs the failed condition with
  // a fixed path and number, which is matched here word for word.
  EXPECT_FALSE(talk.StartPersonagesDialog("note", "Nightingale", "Maren", {}));
  EXPECT_TRUE(log.contains("CDialogSpeakPersonages::StartPersonagesDialog: !dialogWithPersonages.empty() "
                           "(code/game/SpyGame/Dialogs/DialogSpeakPersonages, line 137)"));
  CDialogPhoneRing phone;
  phone.Create();
  EXPECT_FALSE(phone.StartPhoneSpeak("call", "Nightingale", "Maren", {}));
  EXPECT_TRUE(log.contains("CDialogPhoneRing::StartPhoneSpeak: !dialogWithPersonages.empty() "
                           "(code/game/SpyGame/Dialogs/DialogPhoneRing, line 140)"));
  EXPECT_FALSE(phone.IsShown());
}

TEST_F(CDialogConversationTest, TheHelpPageShowsTheBoxOfItsPersonageOnly) {
  CDialogHelpPers help;
  help.Create();
  // A personage without a page leaves the dialog hidden, so a caller may pass whichever one is
  // selected.
  help.ShowForPersonage("Kell");
  EXPECT_FALSE(help.IsShown()) << "no help page of his own";
  help.ShowForPersonage("Brynn");
  EXPECT_TRUE(help.IsShown());
  EXPECT_TRUE(widget("BrynnBox")->IsVisible(true));
  EXPECT_FALSE(widget("MarenBox")->IsVisible(true));
  // The boxes of the other personages are looked up in order to hide them; one that is missing is
  // logged and does not stop the page from showing.
  EXPECT_TRUE(log.contains("Widget 'OdetteBox' not found")) << "a box the scripts lack is skipped";
  // Called while Brynn's page is still open: the boxes are switched without a Hide in between.
  help.ShowForPersonage("Maren");
  EXPECT_TRUE(widget("MarenBox")->IsVisible(true));
  EXPECT_FALSE(widget("BrynnBox")->IsVisible(true));
  click("PersonagesHelp");
  EXPECT_EQ(help.GetState(), CDialogBase::kShown) << "the window itself reports nothing";
}

} // namespace
