// Menus of plain items of a small test room, the mouse from a manual input source and the
// sounds on a mixer without a device: hover sounds, the press with its pressed picture and
// click, the release, disabled and locked buttons, showing, hiding and resetting, and the
// record.
#include "game/SpyGame/Rooms/cMenu.h"

#include "KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "support/SoundFixtures.h"

namespace {

// Receiver of OK's clicks. It expects each event to arrive unhandled and answers true, and the
// count lets the tests tell one click from several.
struct Owner {
  int clicks = 0;
  bool onClick(const GUI::EventArgs& args) {
    EXPECT_FALSE(args.handled);
    ++clicks;
    return true;
  }
};

class cMenuTest : public test::KitRoomFixture {
protected:
  // Builds the menu the tests share: a background, two buttons and a lamp that is an extra item,
  // not a button. The menu is given the addresses of the sounds and of the owner, which are
  // therefore members of the fixture.
  void SetUp() override {
    KitRoomFixture::SetUp();
    input = std::make_unique<aInputServer>(&source);
    for (aSound* sound : {&hoverOk, &hoverNo, &click})
      ASSERT_TRUE(sound->Load(dir.write("beep.wav", test::asString(test::makeLevelSound(aMixer::kSampleRate, 1,
                                                                                        aMixer::kSampleRate, 0.5f))),
                              "~SFX~", false));
    back = plainItem("BACK", 0.f, 0.f, 200, 100, false);
    ok = button("OK", 10.f);
    // Same place and size as OK, so the pressed picture lies under the cursor once it has replaced
    // the button.
    okDown = plainItem("OK_DOWN", 10.f, 10.f, 40, 20, false);
    no = button("NO", 60.f);
    lamp = plainItem("LAMP", 150.f, 10.f, 8, 8, false);
    menu.SetBackground(back);
    menu.GetExtraItems().push_back(lamp);
    menu.AddItem(ok, GUI::MakeSubscriber(&owner, &Owner::onClick), okDown, &click, &hoverOk);
    // NO has a hover sound only: without callback, pressed picture and click sound, it shows what
    // a press does when these are left out.
    menu.AddItem(no, nullptr, nullptr, nullptr, &hoverNo);
  }
  void TearDown() override {
    input.reset();
    for (aSound* sound : {&hoverOk, &hoverNo, &click})
      sound->Unload();
    KitRoomFixture::TearDown();
  }
  // An unlocked hidden button of 40 x 20 at (x, 10).
  CSpyItem* button(const std::string& name, float x) {
    CSpyItem* item = plainItem(name, x, 10.f, 40, 20, false);
    item->SetPosition(aVector2{x, 10.f}, false);
    // Buttons must be unlocked to react: a locked one stays silent, as the test with Lock shows.
    item->Unlock(false);
    return item;
  }
  // One frame with the left button down or up, then the menu sees the item.
  void mouse(bool down, CSpyItem* under) {
    // HandleMouse is given only the item, so the button state has to reach the input server first,
    // through the source and update.
    source.setButton(0, down);
    input->update();
    menu.HandleMouse(under);
  }
  // Stops every sound and tells which of them were playing.
  std::vector<bool> heard() {
    std::vector<bool> playing;
    for (aSound* sound : {&hoverOk, &hoverNo, &click}) {
      // Read before Stop, in the order hover OK, hover NO, click. Stopping makes the next call
      // report only what started since this one.
      playing.push_back(sound->IsPlaying());
      sound->Stop();
    }
    return playing;
  }

  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  aSound hoverOk, hoverNo, click;
  Owner owner;
  CSpyItem* back = nullptr;
  CSpyItem* ok = nullptr;
  CSpyItem* okDown = nullptr;
  CSpyItem* no = nullptr;
  CSpyItem* lamp = nullptr;
  // Declared last and so destroyed first, while the sounds and the owner it was given still exist.
  cMenu menu;
};

TEST_F(cMenuTest, AButtonSoundsItsHoverOnceEachTimeTheCursorComesToIt) {
  mouse(false, ok);
  EXPECT_EQ(heard(), (std::vector<bool>{false, false, false})) << "a hidden menu takes no mouse";
  menu.SetVisible(true);
  // The steps run in order on one menu, each depending on the item before it: OK sounds on
  // arrival, stays quiet while the cursor rests there, and sounds again after NO, nothing and the
  // lamp. The first step also shows that the frame on the hidden menu was not remembered as a
  // hover.
  struct Step {
    CSpyItem* under;
    std::vector<bool> heard; // hover OK, hover NO, click
  } steps[] = {
      {ok, {true, false, false}},       {ok, {false, false, false}},   {no, {false, true, false}},
      {nullptr, {false, false, false}}, {lamp, {false, false, false}}, {ok, {true, false, false}},
  };
  for (const Step& step : steps) {
    mouse(false, step.under);
    EXPECT_EQ(heard(), step.heard) << (step.under ? step.under->GetName() : "nothing");
    // The hovered item is whatever was passed in, so the lamp and nothing at all count too, though
    // neither makes a sound.
    EXPECT_EQ(menu.GetHoveredItem(), step.under);
  }
  EXPECT_EQ(owner.clicks, 0);

  // The hover look is the item's own highlight, which the menu turns on.
  ok->HitTest(20, 15);
  EXPECT_GT(ok->GetHighlightStrength(), 0.f);
  // OK is still the hovered item here, so removing it must also turn its highlight off, or the
  // item would stay lit with no menu to clear it. Only NO is left.
  menu.RemoveItem(ok);
  EXPECT_EQ(ok->GetHighlightStrength(), 0.f);
  EXPECT_EQ(menu.GetEntries().size(), 1u);
}

TEST_F(cMenuTest, APressClicksAndShowsThePressedPictureUntilTheButtonIsReleasedOrLeft) {
  // Each case presses OK and then gives one more frame; restored tells whether that frame brings
  // OK back in place of its pressed picture.
  struct Case {
    const char* what;
    bool down;
    CSpyItem* under;
    bool restored;
  } cases[] = {
      {"held on the pressed picture", true, okDown, false},
      {"released on the pressed picture", false, okDown, true},
      {"released over another button", false, no, true},
      {"held away from the picture", true, lamp, true},
  };
  menu.SetVisible(true);
  int clicks = 0;
  for (const Case& c : cases) {
    // A frame with the button up over nothing ends the previous case. The first case leaves the
    // button held and the pressed picture showing, and without this frame the next press would be
    // no new one.
    mouse(false, nullptr);
    mouse(true, ok);
    EXPECT_EQ(owner.clicks, ++clicks) << "the click is on the press: " << c.what;
    EXPECT_TRUE(click.IsPlaying()) << c.what;
    EXPECT_FALSE(ok->IsVisible()) << c.what;
    EXPECT_TRUE(okDown->IsVisible()) << c.what;
    mouse(c.down, c.under);
    EXPECT_EQ(ok->IsVisible(), c.restored) << c.what;
    EXPECT_EQ(okDown->IsVisible(), !c.restored) << c.what;
    EXPECT_EQ(owner.clicks, clicks) << "no click on release or hold: " << c.what;
    // Called only to stop the sounds, so that the click heard in the next case must be a new one.
    heard();
  }
  // A click sound still playing is not restarted; a button without callback only sounds.
  mouse(false, nullptr);
  mouse(true, ok);
  mouse(false, nullptr);
  mouse(true, no);
  // The click sound comes from OK's press alone, since NO has none; NO adds only its hover sound.
  EXPECT_EQ(heard(), (std::vector<bool>{true, true, true}));
}

TEST_F(cMenuTest, DisabledAndLockedButtonsStayQuietAndReenableAtReset) {
  menu.SetVisible(true);
  menu.EnableItem(ok, false);
  EXPECT_TRUE(ok->IsDisabled());
  mouse(false, nullptr);
  mouse(true, ok);
  // Disabling silences the hover sound as well as the click.
  EXPECT_EQ(heard(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(owner.clicks, 0);
  EXPECT_TRUE(ok->IsVisible()) << "no pressed picture either";
  EXPECT_FALSE(okDown->IsVisible());

  menu.EnableItem(ok, true);
  mouse(false, nullptr);
  mouse(true, ok);
  EXPECT_EQ(owner.clicks, 1);

  no->Lock();
  mouse(false, nullptr);
  mouse(true, no);
  // Only NO's entry is checked: OK's hover and click sounds were started by the press before and
  // may still be playing.
  EXPECT_EQ(heard()[1], false) << "a locked button makes no sound";

  menu.EnableItem(ok, false);
  menu.Reset();
  EXPECT_FALSE(ok->IsDisabled());
  EXPECT_FALSE(menu.IsVisible());
  EXPECT_EQ(menu.GetHoveredItem(), nullptr);
  // Reset clears the menu's own visible flag and hover but leaves its items as they are, unlike
  // SetVisible(false), which hides each of them.
  EXPECT_TRUE(back->IsVisible()) << "Reset hides nothing";
  EXPECT_TRUE(no->IsVisible());
  EXPECT_TRUE(lamp->IsVisible());
  mouse(false, nullptr);
  mouse(true, ok);
  EXPECT_EQ(owner.clicks, 1) << "the reset menu is not visible until shown again";
}

TEST_F(cMenuTest, ShowingNeverShowsAPressedPictureAndHidingHidesEverything) {
  menu.SetVisible(true);
  for (CSpyItem* shown : {back, ok, no, lamp})
    EXPECT_TRUE(shown->IsVisible()) << shown->GetName();
  EXPECT_FALSE(okDown->IsVisible());
  mouse(false, nullptr);
  mouse(true, ok);
  ASSERT_TRUE(okDown->IsVisible());
  menu.SetVisible(false);
  for (CSpyItem* hidden : {back, ok, okDown, no, lamp})
    EXPECT_FALSE(hidden->IsVisible()) << hidden->GetName();
  // The menu was hidden in the middle of a press; shown again, it starts with OK and not with the
  // pressed picture.
  menu.SetVisible(true);
  EXPECT_FALSE(okDown->IsVisible());
  EXPECT_TRUE(ok->IsVisible());

  // ReplaceItem without an old item takes the first button and keeps its callback.
  CSpyItem* yes = button("YES", 10.f);
  menu.ReplaceItem(nullptr, yes, nullptr);
  mouse(false, nullptr);
  mouse(true, yes);
  // One click from the press on OK before hiding, one from YES through the callback taken over
  // from OK.
  EXPECT_EQ(owner.clicks, 2);
  menu.Clear();
  EXPECT_TRUE(menu.GetEntries().empty());
  // Clear drops the buttons only; the background and the lamp stay.
  EXPECT_EQ(menu.GetBackground(), back);
  EXPECT_EQ(menu.GetExtraItems().size(), 1u);
}

TEST_F(cMenuTest, TheRecordHoldsTheFlagsAndReferencesAndLoadsIntoTheBuiltButtons) {
  menu.SetVisible(true);
  mouse(false, no);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  menu.Save(out, room);
  std::string expected("\x01", 1);
  // A reference is the item's name and its room's name, each ended by a zero byte; no item is two
  // empty names, so two zero bytes.
  const auto ref = [](const std::string& name) {
    return name.empty() ? std::string(2, '\0') : name + '\0' + "Office" + '\0';
  };
  // After the visible flag come the background, the hovered item and the extra items, led by their
  // count in four bytes, lowest first. Each button then gives its item and its pressed picture;
  // callbacks and sounds are not in the record.
  expected += ref("BACK") + ref("NO") + std::string("\x01\0\0\0", 4) + ref("LAMP");
  expected += ref("OK") + ref("OK_DOWN") + ref("NO") + ref("");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

  // A menu whose buttons are these items, loaded from the bytes; false when the record failed.
  const auto loadInto = [this](cMenu& into, CSpyItem* first, CSpyItem* second,
                               const std::vector<std::uint8_t>& record) {
    // The pressed picture is given to the second button, the reverse of the saved menu, so the
    // checks below can see the load both set one and clear one. Buttons must be added before Load,
    // which fills them in order.
    into.AddItem(first, nullptr, nullptr, nullptr, nullptr);
    into.AddItem(second, nullptr, okDown, nullptr, nullptr);
    SaveReader in(record.data(), record.data() + record.size());
    into.Load(in, loader);
    return !in.failed() && in.remaining() == 0;
  };
  cMenu loaded;
  ASSERT_TRUE(loadInto(loaded, ok, no, bytes));
  EXPECT_TRUE(loaded.IsVisible());
  EXPECT_EQ(loaded.GetBackground(), back);
  EXPECT_EQ(loaded.GetHoveredItem(), no);
  EXPECT_EQ(loaded.GetExtraItems(), std::vector<CSpyItem*>{lamp});
  EXPECT_EQ(loaded.GetEntries()[0].pressedItem, okDown);
  EXPECT_EQ(loaded.GetEntries()[1].pressedItem, nullptr) << "the saved empty reference";

  // A button whose saved item has gone keeps its own; a cut record changes nothing.
  std::vector<std::uint8_t> renamed = bytes;
  // The whole reference is searched for, so OK_DOWN, which starts with the same letters, cannot
  // match. The X turns the name into XK, for which this test builds no item.
  const std::string okRef = ref("OK");
  auto at = std::search(renamed.begin() + 1, renamed.end(), okRef.begin(), okRef.end());
  ASSERT_NE(at, renamed.end());
  *at = 'X';
  cMenu kept;
  EXPECT_TRUE(loadInto(kept, lamp, ok, renamed));
  EXPECT_EQ(kept.GetEntries()[0].item, lamp);
  // The second button was built with OK and takes the saved NO: one missing item neither fails the
  // record nor stops the buttons after it.
  EXPECT_EQ(kept.GetEntries()[1].item, no);

  // Only the last zero byte is missing, yet the flag and background read before it are not applied
  // either: a record is taken whole or not at all.
  cMenu untouched;
  EXPECT_FALSE(loadInto(untouched, ok, no, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)));
  EXPECT_FALSE(untouched.IsVisible());
  EXPECT_EQ(untouched.GetBackground(), nullptr);
  EXPECT_EQ(untouched.GetEntries()[0].pressedItem, nullptr);
}

} // namespace
