// Edit boxes on text items of a small test room, with keys from a manual input source: what
// a box types and refuses, held keys, cursor keys at the ends, the maximum length, Tab and a
// locked box, the caret's place per format, and the records of a box and of the manager.
#include "game/SpyGame/Rooms/cEditBox.h"

#include "KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "kernel/aInputServer.h"
#include "platform/KeyCodes.h"
#include "util/a_string.h"
#include "platform/LockKeys.h"
#include "support/TypedText.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

using namespace platform;

constexpr float kFrame = 0.125f;

struct Calls {
  int enter = 0;
  int locked = 0;
  // The box's text as each Enter found it.
  const cEditBox* box = nullptr;
  std::vector<std::string> entered;
  bool onEnter(const GUI::EventArgs& args) {
    EXPECT_FALSE(args.handled);
    ++enter;
    if (box)
      entered.push_back(box->GetText());
    return true;
  }
  bool onLocked(const GUI::EventArgs&) {
    ++locked;
    return true;
  }
};

class cEditBoxTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    platform::setLockKeysForTest(&locks);
    input = std::make_unique<aInputServer>(&source);
    addBlockFont("body", 8, 16);
    // Fields at (100, 50), 200 x 40, one per horizontal format; FontSize 0.9 gives scale 1.
    std::string objects;
    const char* formats[][3] = {{"name_field", "left", "top"}, {"pass_field", "center", "center"},
                                {"code_field", "right", "bottom"}};
    for (const auto& format : formats)
      objects += std::string("[") + format[0] + "]\nClass=text\nX=100\nY=50\nWidth=200\nHeight=40\nFont=body\n" +
                 "FontSize=0.9\nHorzBorders=4\nVertBorders=2\nHorzFormat=" + format[1] + "\nVertFormat=" +
                 format[2] + "\n";
    buildItems(objects, "[NAME]\nObject=name_field\n[PASS]\nObject=pass_field\n[CODE]\nObject=code_field\n");
    ASSERT_NE(item("NAME"), nullptr);
  }
  void TearDown() override {
    input.reset();
    platform::setLockKeysForTest(nullptr);
    KitRoomFixture::TearDown();
  }
  // One frame with exactly these keys down, then the update.
  template <class Box> void frame(Box& box, std::initializer_list<std::uint8_t> down) {
    // A key down in this frame and the last stays down (released in between, it would be a new
    // press); the others go down in the order given.
    for (int key = 0; key < aInputServer::kKeyCount; ++key)
      if (std::find(down.begin(), down.end(), key) == down.end())
        source.setKey(static_cast<std::uint8_t>(key), false);
    for (const std::uint8_t key : down)
      source.setKey(key, true);
    input->update();
    box.Update(kFrame);
  }
  // Each key pressed in a frame of its own (with Shift when asked), released in the next.
  void type(cEditBox& box, std::initializer_list<std::uint8_t> keys, bool shift = false) {
    for (const std::uint8_t key : keys) {
      if (shift)
        frame(box, {KEY_LSHIFT, key});
      else
        frame(box, {key});
      frame(box, {});
    }
  }
  static std::u16string shown(CSpyItem* item) { return item->GetText(); }
  // The text typed on the keyboard at that pace, each frame read and then the box updated.
  template <class Box> void typeText(Box& box, const std::string& text, test::TypingPace pace) {
    test::typeText(source, text, pace, [&] { frame(box, {}); });
  }
  // The keys pressed and released in this order within one frame.
  template <class Box> void burst(Box& box, std::initializer_list<std::uint8_t> keys) {
    for (const std::uint8_t key : keys) {
      source.setKey(key, true);
      source.setKey(key, false);
    }
    frame(box, {});
  }

  platform::LockKeys locks;
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  cEditBoxManager boxes;
  Calls calls;
};

TEST_F(cEditBoxTest, TypesLettersDigitsBlanksDashesAndDotsOnly) {
  cEditBox& box = boxes.AddBox(item("NAME"), true);
  box.SetOnEnter(GUI::MakeSubscriber(&calls, &Calls::onEnter));
  type(box, {KEY_A});
  type(box, {KEY_B}, true);
  type(box, {KEY_1}, true); // "!"
  type(box, {KEY_MINUS, KEY_PERIOD, KEY_NUMPAD7, KEY_SPACE, KEY_SLASH, KEY_SUBTRACT});
  EXPECT_EQ(box.GetText(), "aB-.7 ");
  EXPECT_EQ(box.GetCursor(), 6);
  EXPECT_EQ(shown(item("NAME")), u"aB-.7 ");

  locks.capsLock = true;
  type(box, {KEY_Q});
  type(box, {KEY_Q}, true);
  EXPECT_EQ(box.GetText(), "aB-.7 Qq");

  type(box, {KEY_NUMPADENTER, KEY_RETURN});
  EXPECT_EQ(calls.enter, 2);
  EXPECT_EQ(box.GetText(), "aB-.7 Qq");
}

// Faster than one key a frame, or a key every frame with none held across a frame: every key
// reaches the box, a doubled letter twice, each capital by the Shift of its own press.
TEST_F(cEditBoxTest, EveryKeyTypedReachesTheBoxInTheOrderTyped) {
  for (const test::TypingPace pace : {test::TypingPace::Burst, test::TypingPace::KeyAFrame}) {
    for (const char* text : {"Ossian Crane", "Reddle", "aaaaaaaaaaaaaaaaaaaa", "Wenna-Hale 2.0"}) {
      SCOPED_TRACE(std::string(text) + " typed " + test::paceName(pace));
      cEditBox& box = boxes.AddBox(item("NAME"), true);
      typeText(box, text, pace);
      EXPECT_EQ(box.GetText(), text);
      EXPECT_EQ(box.GetCursor(), static_cast<int>(std::string(text).size()));
      EXPECT_EQ(shown(item("NAME")), a_cp1251ToWide(text));
    }
  }
}

TEST_F(cEditBoxTest, CommandKeysKeepTheirPlaceAmongTheLettersOfAFrame) {
  cEditBox& box = boxes.AddBox(item("NAME"), true);
  calls.box = &box;
  box.SetOnEnter(GUI::MakeSubscriber(&calls, &Calls::onEnter));
  // "abc", two steps left, x, End, Backspace, Home, Delete: all within one frame.
  burst(box, {KEY_A, KEY_B, KEY_C, KEY_LEFT, KEY_LEFT, KEY_X, KEY_END, KEY_BACK, KEY_HOME, KEY_DELETE});
  EXPECT_EQ(box.GetText(), "xb");
  EXPECT_EQ(box.GetCursor(), 0);
  EXPECT_EQ(shown(item("NAME")), u"xb");
  // Enter finds what was typed before it; what follows it is typed after.
  box.SetText("");
  typeText(box, "Oss\nian\n", test::TypingPace::Burst);
  EXPECT_EQ(calls.entered, (std::vector<std::string>{"Oss", "Ossian"}));
  EXPECT_EQ(box.GetText(), "Ossian");
}

TEST_F(cEditBoxTest, ShiftAndCapsLockAreThoseOfEachPress) {
  cEditBox& box = boxes.AddBox(item("NAME"), true);
  typeText(box, "oSSian", test::TypingPace::Burst);
  EXPECT_EQ(box.GetText(), "oSSian") << "Shift went down and up within the frame, around the S keys only";
  // Caps Lock is on once the frame is read: the letters before its press were typed with it off.
  box.SetText("");
  locks.capsLock = true;
  burst(box, {KEY_A, KEY_CAPITAL, KEY_B});
  typeText(box, "C", test::TypingPace::Burst);
  EXPECT_EQ(box.GetText(), "aBc") << "Shift with Caps Lock types small letters";
}

TEST_F(cEditBoxTest, TabInABurstSendsTheKeysAfterItToTheNextBox) {
  cEditBox& name = boxes.AddBox(item("NAME"), true);
  cEditBox& pass = boxes.AddBox(item("PASS"), true);
  boxes.SetFocus(item("NAME"));
  typeText(boxes, "Ossian\tCrane", test::TypingPace::Burst);
  EXPECT_EQ(name.GetText(), "Ossian");
  EXPECT_EQ(pass.GetText(), "Crane");
  EXPECT_EQ(shown(item("NAME")), u"Ossian");
  EXPECT_EQ(shown(item("PASS")), u"Crane");
  EXPECT_EQ(boxes.GetFocused(), &pass);
  typeText(boxes, "\t\tx", test::TypingPace::KeyAFrame);
  EXPECT_EQ(pass.GetText(), "Cranex") << "round the two boxes and back";
}

// Only a key held past the first delay repeats: a key tapped again and again, each tap within
// its frame, reads as down frame after frame but types once a tap; a tap on a frame that lasts
// a second types once.
TEST_F(cEditBoxTest, OnlyAKeyStillHeldRepeats) {
  cEditBox& box = boxes.AddBox(item("NAME"), true);
  box.SetOnEnter(GUI::MakeSubscriber(&calls, &Calls::onEnter));
  for (int tap = 0; tap < 12; ++tap) {
    source.setKey(KEY_S, true);
    source.setKey(KEY_S, false);
    frame(box, {});
  }
  EXPECT_EQ(box.GetText(), std::string(12, 's')) << "1.5 s of taps, past the first delay";
  typeText(box, "\n\n", test::TypingPace::KeyAFrame);
  EXPECT_EQ(calls.enter, 2);

  box.SetText("");
  source.setKey(KEY_T, true);
  source.setKey(KEY_T, false);
  input->update();
  box.Update(1.f);
  for (int i = 0; i < 3; ++i) {
    input->update();
    box.Update(1.f);
  }
  EXPECT_EQ(box.GetText(), "t");
}

TEST_F(cEditBoxTest, CursorKeysEditAtTheCursorAndStopSilentlyAtTheEnds) {
  cEditBox& box = boxes.AddBox(item("NAME"), true);
  box.SetText("ABCD");
  EXPECT_EQ(shown(item("NAME")), u"ABCD");
  struct Step {
    std::uint8_t key;
    const char* text;
    int cursor;
  } steps[] = {{KEY_BACK, "ABCD", 0},  {KEY_RIGHT, "ABCD", 1}, {KEY_BACK, "BCD", 0},  {KEY_END, "BCD", 3},
               {KEY_DELETE, "BCD", 3}, {KEY_RIGHT, "BCD", 3},  {KEY_LEFT, "BCD", 2},  {KEY_DELETE, "BC", 2},
               {KEY_HOME, "BC", 0},    {KEY_LEFT, "BC", 0},    {KEY_DELETE, "C", 0}};
  for (const Step& step : steps) {
    type(box, {step.key});
    EXPECT_EQ(box.GetText(), step.text) << int{step.key};
    EXPECT_EQ(box.GetCursor(), step.cursor) << int{step.key};
  }
  EXPECT_EQ(shown(item("NAME")), u"C");

  box.SetText("ABCDEFG");
  type(box, {KEY_END});
  box.SetMaxLength(5);
  EXPECT_EQ(box.GetText(), "ABCDE");
  EXPECT_EQ(box.GetCursor(), 5);
  EXPECT_EQ(shown(item("NAME")), u"ABCDEFG") << "the item shows the old text until the next change";
  type(box, {KEY_X});
  EXPECT_EQ(box.GetText(), "ABCDE") << "a full box swallows the key";
}

TEST_F(cEditBoxTest, AHeldKeyTypesOnceThenAfterTheFirstDelayOncePerFrame) {
  cEditBox& box = boxes.AddBox(item("NAME"), true);
  std::vector<std::size_t> lengths;
  for (int i = 0; i < 9; ++i) {
    frame(box, {KEY_B});
    lengths.push_back(box.GetText().size());
  }
  // 0.7 s of silence after the press: the sixth frame of 0.125 s repeats, then every frame.
  EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 1, 1, 1, 1, 1, 2, 3, 4}));
  frame(box, {});
  frame(box, {KEY_B});
  EXPECT_EQ(box.GetText().size(), 5u) << "a new press after the release types at once";
}

TEST_F(cEditBoxTest, TabCyclesTheFocusAndALockedBoxKeepsItAndCallsBack) {
  cEditBox& name = boxes.AddBox(item("NAME"), true);
  cEditBox& pass = boxes.AddBox(item("PASS"), true);
  cEditBox& code = boxes.AddBox(item("CODE"), true);
  EXPECT_EQ(boxes.GetFocused(), nullptr) << "adding a box does not focus it";
  boxes.SetFocus(item("CODE"));
  ASSERT_EQ(boxes.GetFocused(), &code);
  frame(boxes, {KEY_TAB});
  EXPECT_EQ(boxes.GetFocused(), &name) << "from the last box to the first";
  frame(boxes, {});
  frame(boxes, {KEY_TAB});
  EXPECT_EQ(boxes.GetFocused(), &pass);
  frame(boxes, {KEY_C});
  EXPECT_EQ(pass.GetText(), "c");
  EXPECT_EQ(name.GetText(), "") << "only the focused box gets keys";

  pass.SetEditable(false);
  pass.SetOnLockedKey(GUI::MakeSubscriber(&calls, &Calls::onLocked));
  frame(boxes, {});
  frame(boxes, {KEY_TAB});
  EXPECT_EQ(boxes.GetFocused(), &pass);
  EXPECT_EQ(calls.locked, 2) << "the manager's Tab test, then the box's own scan of the keys";
  frame(boxes, {});
  frame(boxes, {KEY_D});
  EXPECT_EQ(pass.GetText(), "c");
  EXPECT_EQ(calls.locked, 3);

  boxes.Reset();
  EXPECT_EQ(boxes.GetFocused(), nullptr);
  EXPECT_TRUE(pass.IsEditable());
  EXPECT_EQ(pass.GetText(), "");
}

TEST_F(cEditBoxTest, TheCaretFollowsTheTextBeforeTheCursorInEachFormat) {
  struct Case {
    const char* item;
    int x; // of the caret's left edge, with "AB|CD" (16 + 32 pixels wide)
    int y;
  } cases[] = {
      {"NAME", 100 + 16 + 4, 52},            // left, top
      {"PASS", 100 + 16 + 100 - 16, 62},     // centre, centre
      {"CODE", 100 + 16 + 200 - 32 - 4, 72}, // right, bottom
  };
  for (const Case& c : cases) {
    cEditBox& box = boxes.AddBox(item(c.item), true);
    box.SetText("ABCD");
    type(box, {KEY_RIGHT, KEY_RIGHT});
    ASSERT_GT(box.GetBlinkPhase(), 0.f);
    const std::vector<std::uint32_t> pixels = drawFrame([&box] { box.RenderCaret(); });
    int left = test::kScreenWidth, top = 768;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < test::kScreenWidth; ++x)
        if (at(pixels, x, y) != 0xFF000000u) {
          left = std::min(left, x);
          top = std::min(top, y);
        }
    EXPECT_NEAR(left, c.x, 1) << c.item;
    EXPECT_NEAR(top, c.y, 1) << c.item;
  }
  cEditBox& hidden = boxes.GetBoxes().front();
  hidden.SetVisible(false);
  const std::vector<std::uint32_t> pixels = drawFrame([&hidden] { hidden.RenderCaret(); });
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF000000u), static_cast<std::ptrdiff_t>(pixels.size()));
}

TEST_F(cEditBoxTest, RecordsHoldEachBoxAndTheFocusedPosition) {
  cEditBox& name = boxes.AddBox(item("NAME"), true);
  boxes.AddBox(item("PASS"), true);
  name.SetText("AGENT");
  boxes.SetFocus(item("PASS"));
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  name.Save(out, room);
  const std::size_t boxBytes = bytes.size();
  // Caret, scale, colour, "NAME" "Office", "AGENT", cursor, key, three floats, two bytes, length.
  EXPECT_EQ(boxBytes, 1u + 4u + 4u + 5u + 7u + 6u + 4u + 4u + 12u + 2u + 2u);
  EXPECT_EQ(bytes[0], '|');
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 9), "NAME");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 14), "Office");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 21), "AGENT");

  bytes.clear();
  SaveWriter all(bytes, 4096);
  boxes.Save(all, room);
  ASSERT_EQ(bytes.size(), 2 * boxBytes + 4 - 5) << "the second box is empty";
  EXPECT_EQ(bytes.back(), 0);
  EXPECT_EQ(bytes[bytes.size() - 4], 2) << "the focused box's 1-based position";

  boxes.Reset();
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  boxes.Load(in, loader);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(name.GetText(), "AGENT");
  EXPECT_EQ(name.GetCursor(), 0);
  EXPECT_EQ(name.GetItem(), item("NAME"));
  EXPECT_EQ(shown(item("NAME")), u"AGENT");
  EXPECT_EQ(boxes.GetFocused(), &boxes.GetBoxes().back());

  for (const std::int32_t position : {0, 3, -1}) {
    std::vector<std::uint8_t> moved = bytes;
    std::memcpy(moved.data() + moved.size() - 4, &position, 4);
    SaveReader movedIn(moved.data(), moved.data() + moved.size());
    boxes.Load(movedIn, loader);
    EXPECT_EQ(movedIn.failed(), position != 0) << "only 0 means no focus; others name no box: " << position;
    EXPECT_EQ(boxes.GetFocused(), nullptr) << position;
  }
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
  SaveReader cutIn(cut.data(), cut.data() + cut.size());
  boxes.Load(cutIn, loader);
  EXPECT_TRUE(cutIn.failed());
}

TEST_F(cEditBoxTest, ABoxBoundToAnItemOfAnotherRoomNamesThatRoomAndFindsItAgain) {
  dir.write("GameData/_Locations/Rooms/Desk/room.ini", "[Room]\nClass=RoomBase\n");
  ASSERT_TRUE(rooms->AddRoom("Desk", "", nullptr));
  CSpyItem* field = rooms->GetRoom("Desk")->GetItemManager().CreateEmptyItem(ItemPath("Desk", "FIELD"),
                                                                             aVector2{0.f, 0.f}, 40, 10, true);
  ASSERT_NE(field, nullptr);
  cEditBox& box = boxes.AddBox(field, false);
  box.SetText("KEY");
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  box.Save(out, room);
  // Caret, scale, colour, then the item's own room after its name, not the saving room's.
  ASSERT_EQ(bytes.size(), 1u + 4u + 4u + 6u + 5u + 4u + 4u + 4u + 12u + 2u + 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 9), "FIELD");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 15), "Desk");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 20), "KEY");

  cEditBox& other = boxes.AddBox(item("NAME"), false);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  other.Load(in, loader);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(other.GetItem(), field);
  EXPECT_EQ(other.GetText(), "KEY");
}

} // namespace
