/*
 * Checks how GUI::PropertySet maps names to GUI::Property slots and how a slot's text becomes
 * integers, booleans, rectangles, floats and hex numbers. A fill runs from BeginFillProperties,
 * which clears the changed marks, through Set, which stores text and marks the slot, to
 * EndFillProperties, where a class converts the marked slots. Small classes here register slots
 * one by one or through a shared table, so both ways can be compared. Conversions read the stored
 * text when asked, and the integer ones report bad text to the log at that moment.
 */
#include "gui/PropertySet.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// A configurable object with two typed fields, converted only when set since the last
// BeginFillProperties.
class Configured : public GUI::PropertySet {
public:
  // The set is given the addresses of the slots, which are members so that they live in the same
  // object as the set.
  Configured() {
    AddProperty("Width", &m_widthSlot);
    AddProperty("Title", &m_titleSlot);
  }
  // Converting marked slots only is what lets a field keep its default, or a value given by code,
  // when a fill does not mention it.
  void EndFillProperties() override {
    if (m_widthSlot.IsChanged())
      width = m_widthSlot.AsInt();
    if (m_titleSlot.IsChanged())
      title = m_titleSlot.GetValue();
  }
  int width = 7;
  std::string title = "untitled";

private:
  GUI::Property m_widthSlot, m_titleSlot;
};

// A slot filled through Set, as scripts fill them, with the set that owns it.
struct Filled : GUI::PropertySet {
  // Sets the text without a surrounding fill, as the tests call the slot's conversions directly. A
  // temporary Filled lives to the end of the full expression, so its slot can be read in the same
  // statement.
  explicit Filled(const std::string& text) {
    AddProperty("Value", &slot);
    Set("Value", text);
  }
  GUI::Property slot;
};

TEST(PropertySetTest, NamesMatchWithoutRegardToCase) {
  Configured object;
  object.BeginFillProperties();
  // The name differs in case from the registered "Width", yet reaches the same slot.
  object.Set("wIDTH", "42");
  object.EndFillProperties();
  EXPECT_EQ(object.width, 42);
  EXPECT_EQ(object.Get("width"), "42");
  EXPECT_EQ(object.Get("WIDTH"), "42");
}

TEST(PropertySetTest, UnknownNamesAreLoggedAndChangeNothing) {
  test::LogCapture log;
  Configured object;
  object.Set("Width", "5");
  // Clears the mark left by the first Set but keeps the text, so Get still answers "5" below while
  // IsChanged is false.
  object.BeginFillProperties();
  object.Set("Height", "9");
  EXPECT_TRUE(log.contains("PropertySet::Set - property 'Height' not found"));
  EXPECT_EQ(object.Get("Nothing"), "");
  EXPECT_TRUE(log.contains("PropertySet::Get - property 'Nothing' not found"));
  EXPECT_EQ(object.Get("Width"), "5");
  EXPECT_FALSE(object.FindProperty("Width")->IsChanged());
  EXPECT_FALSE(object.FindProperty("Title")->IsChanged());
}

TEST(PropertySetTest, DuplicateRegistrationKeepsTheFirstSlotAndNullSlotsAreIgnored) {
  test::LogCapture log;
  Configured object;
  GUI::Property other;
  // The name is taken in another case, so this slot is refused and the later Set goes to the
  // object's own slot.
  object.AddProperty("WIDTH", &other);
  // A null slot registers no name at all, so the lookup below finds nothing.
  object.AddProperty("Ghost", nullptr);
  EXPECT_TRUE(log.contains("PropertySet::AddProperty - property 'WIDTH' already exists"));
  object.Set("Width", "3");
  EXPECT_EQ(other.GetValue(), "");
  EXPECT_EQ(object.FindProperty("Ghost"), nullptr);
}

// A class registering its properties as one table, after a base that has its own.
class Tabled : public Configured {
public:
  // Keeping the slots in one struct lets the table name them by pointer to member, without the
  // address of any object.
  struct Slots {
    GUI::Property height, title, depth;
  };
  Tabled() {
    // Two entries collide on purpose: "TITLE" with the base's "Title", and the last "height" with
    // the first entry. The last one points to the depth slot, so a wrong winner would show up
    // there.
    static constexpr std::pair<const char*, GUI::Property Slots::*> kProperties[] = {
        {"Height", &Slots::height}, {"TITLE", &Slots::title}, {"Depth", &Slots::depth}, {"height", &Slots::depth}};
    // Being static, the table is built once, when the first Tabled is constructed, and serves each
    // later object.
    static const GUI::PropertyTable kTable(kProperties);
    // The base constructor has already run, so its names come first and win. The slots passed here
    // tie the shared table to this object.
    AddProperties(kTable, &slots);
  }
  Slots slots;
};

TEST(PropertySetTest, ClassTablesRegisterInOneStepAndKeepEarlierNamesLoggingOnce) {
  test::LogCapture log;
  Tabled first;
  EXPECT_TRUE(log.contains("PropertySet::AddProperty - property 'height' already exists")) << "inside the table";
  EXPECT_TRUE(log.contains("PropertySet::AddProperty - property 'TITLE' already exists")) << "the base's name";
  log.clear();
  // Neither collision is reported again, not even the one with the base's name.
  Tabled second;
  EXPECT_TRUE(log.lines().empty()) << "a table is checked when first used";
  // Both objects are filled, to show that sharing a table does not share slots.
  for (Tabled* object : {&first, &second}) {
    object->BeginFillProperties();
    object->Set("height", "12");
    object->Set("depth", "3");
    object->Set("title", "kept");
    object->EndFillProperties();
    EXPECT_EQ(object->slots.height.GetValue(), "12");
    EXPECT_TRUE(object->slots.height.IsChanged());
    EXPECT_EQ(object->slots.depth.GetValue(), "3") << "the slots are the object's own";
    EXPECT_EQ(object->title, "kept") << "the base's slot stays the name's";
    EXPECT_FALSE(object->slots.title.IsChanged());
    // A new fill clears the marks of slots registered through a table too.
    object->BeginFillProperties();
    EXPECT_FALSE(object->slots.height.IsChanged());
  }
  EXPECT_EQ(first.FindProperty("HEIGHT"), &first.slots.height);
  EXPECT_EQ(second.FindProperty("HEIGHT"), &second.slots.height);
}

TEST(PropertySetTest, UnmentionedPropertiesKeepTheirDefaultsAcrossFills) {
  Configured object;
  object.BeginFillProperties();
  object.Set("Title", "Main");
  object.EndFillProperties();
  EXPECT_EQ(object.width, 7);
  EXPECT_EQ(object.title, "Main");

  // A second fill converts only what was set since its own BeginFillProperties.
  object.title = "changed in code";
  // Without this the title would still be marked from the first fill, and "Main" would overwrite
  // the text changed in code.
  object.BeginFillProperties();
  object.Set("Width", "12");
  object.EndFillProperties();
  EXPECT_EQ(object.width, 12);
  EXPECT_EQ(object.title, "changed in code");
}

// Integers follow the data's one rule: a text that is no integer reads as 0, one beyond its
// field stays at the field's end, and either is logged with the property and the text.
TEST(PropertySetTest, IntegerAndBooleanConversions) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* text;
    std::int32_t asInt;
    bool logged;
  };
  // Blanks around the number and a plus sign are accepted, and "010" is decimal 10, not octal 8.
  // 2147483648 is one above the largest value, so it stays at 2147483647 and is logged.
  const Case cases[] = {
      {"42", 42, false},  {" -5 ", -5, false}, {"+7", 7, false},
      {"010", 10, false}, {"0", 0, false},     {"2147483648", kMost, true},
      {"0x1F", 0, true},  {"12px", 0, true},   {"-99999999999999999999", kLeast, true},
      {"", 0, true},      {"true", 0, true},   {"nan", 0, true},
      {"1e3", 0, true},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    EXPECT_EQ(Filled(c.text).slot.AsInt(), c.asInt) << c.text;
    // The boolean is the integer compared with 0, so even "true" reads as false.
    EXPECT_EQ(Filled(c.text).slot.AsBool(), c.asInt != 0) << c.text;
    // A bad text gives two lines because AsInt and AsBool each convert it and each log it.
    EXPECT_EQ(log.lines().size(), c.logged ? 2u : 0u) << log.raw();
  }
  test::LogCapture log;
  Filled("0x1F").slot.AsInt();
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "GUI property: Value = 0x1F is not an integer in -2147483648..2147483647, 0 used"});
  log.clear();
  // Differs from a slot filled with an empty text, which the table above expects to be logged.
  const GUI::Property unfilled;
  EXPECT_EQ(unfilled.AsInt(), 0);
  EXPECT_TRUE(log.lines().empty()) << "a slot no one filled reads 0 quietly";
}

// Four integers: places in 16 signed bits, sizes in 16 unsigned bits. "nan" no longer stops
// the reading, and a number beyond a field no longer wraps round.
TEST(PropertySetTest, RectangleConversionTakesTheIntegerRuleAndHoldsEachField) {
  struct Case {
    const char* text;
    aRect rect;
    std::vector<std::string> lines;
  };
  const std::string at = "GUI property: Value = ";
  // Numbers left out stay 0 without a log line, and a fifth one is ignored. A bad number costs
  // only its own field: after "nan" the 30 and 40 still land in width and height.
  const Case cases[] = {
      {"10 20", aRect(10, 20, 0, 0), {}},
      {"1 2 3 4 99", aRect(1, 2, 3, 4), {}},
      {"", aRect(), {}},
      {"-5 0x10 010 7", aRect(-5, 0, 10, 7), {at + "0x10 is not an integer in -32768..32767, 0 used"}},
      {"10 nan 30 40", aRect(10, 0, 30, 40), {at + "nan is not an integer in -32768..32767, 0 used"}},
      {"2147483647 -2147483648 70000 -1",
       aRect(32767, -32768, 65535, 0),
       {at + "2147483647 is not an integer in -32768..32767, 32767 used",
        at + "-2147483648 is not an integer in -32768..32767, -32768 used",
        at + "70000 is not an integer in 0..65535, 65535 used", at + "-1 is not an integer in 0..65535, 0 used"}},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    EXPECT_EQ(Filled(c.text).slot.AsRect(), c.rect) << c.text;
    // Comparing whole lists also fixes the order, which is that of the fields in the text.
    EXPECT_EQ(log.lines(), c.lines);
  }
}

TEST(PropertySetTest, FloatAndHexConversions) {
  EXPECT_FLOAT_EQ(Filled("1.5").slot.AsFloat(), 1.5f);
  // Leading blanks are skipped, and reading ends at the "s" with the number kept.
  EXPECT_FLOAT_EQ(Filled(" -0.25s").slot.AsFloat(), -0.25f);
  EXPECT_FLOAT_EQ(Filled("fast").slot.AsFloat(), 0.f);

  float first = 3.f, second = 4.f;
  // A number not given leaves its variable alone, so second keeps 4.
  Filled("0.5").slot.AsFloat2(first, second);
  EXPECT_FLOAT_EQ(first, 0.5f);
  EXPECT_FLOAT_EQ(second, 4.f);
  first = 3.f;
  // Reading stops at the first word that is no number, so the 9 behind it is not used and both
  // variables stay.
  Filled("x 9").slot.AsFloat2(first, second);
  EXPECT_FLOAT_EQ(first, 3.f);
  EXPECT_FLOAT_EQ(second, 4.f);
  Filled("1 2").slot.AsFloat2(first, second);
  EXPECT_FLOAT_EQ(first, 1.f);
  EXPECT_FLOAT_EQ(second, 2.f);

  EXPECT_EQ(Filled("FFFF0000").slot.AsHex(), 0xFFFF0000u);
  // The 0x prefix is optional here, whereas the integer conversion refuses it.
  EXPECT_EQ(Filled("0x10").slot.AsHex(), 0x10u);
  EXPECT_EQ(Filled("zz").slot.AsHex(), 0u);
  const std::array<std::uint32_t, 4> four = Filled("ff 80000000").slot.AsHex4();
  // Entries not given are 0.
  EXPECT_EQ(four, (std::array<std::uint32_t, 4>{0xFFu, 0x80000000u, 0u, 0u}));
}

} // namespace
