#include "gui/PropertySet.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A configurable object with two typed fields, converted only when set since the last
// BeginFillProperties.
class Configured : public GUI::PropertySet {
public:
  Configured() {
    AddProperty("Width", &m_widthSlot);
    AddProperty("Title", &m_titleSlot);
  }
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

GUI::Property withText(const std::string& text) {
  // A free-standing set hands out a slot filled through Set, as scripts fill them.
  GUI::PropertySet set;
  GUI::Property slot;
  set.AddProperty("value", &slot);
  set.Set("value", text);
  return slot;
}

TEST(PropertySetTest, NamesMatchWithoutRegardToCase) {
  Configured object;
  object.BeginFillProperties();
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
  object.AddProperty("WIDTH", &other);
  object.AddProperty("Ghost", nullptr);
  EXPECT_TRUE(log.contains("PropertySet::AddProperty - property 'WIDTH' already exists"));
  object.Set("Width", "3");
  EXPECT_EQ(other.GetValue(), "");
  EXPECT_EQ(object.FindProperty("Ghost"), nullptr);
}

// A class registering its properties as one table, after a base that has its own.
class Tabled : public Configured {
public:
  struct Slots {
    GUI::Property height, title, depth;
  };
  Tabled() {
    static constexpr std::pair<const char*, GUI::Property Slots::*> kProperties[] = {
        {"Height", &Slots::height}, {"TITLE", &Slots::title}, {"Depth", &Slots::depth}, {"height", &Slots::depth}};
    static const GUI::PropertyTable kTable(kProperties);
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
  Tabled second;
  EXPECT_TRUE(log.lines().empty()) << "a table is checked when first used";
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
  object.BeginFillProperties();
  object.Set("Width", "12");
  object.EndFillProperties();
  EXPECT_EQ(object.width, 12);
  EXPECT_EQ(object.title, "changed in code");
}

TEST(PropertySetTest, IntegerAndBooleanConversions) {
  struct Case {
    const char* text;
    int asInt;
    bool asBool;
  };
  const Case cases[] =
      {
          {"42", 42, true},     {"010", 8, true},   {"0x1F", 31, true}, {"-5", -5, true},
          {"  12px", 12, true}, {"2", 2, true},     {"0", 0, false},    {"abc", 0, false},
          {"", 0, false},       {"true", 0, false}, {"09", 0, false}, // octal stops at the 9
      };
  for (const Case& c : cases) {
    const GUI::Property slot = withText(c.text);
    EXPECT_EQ(slot.AsInt(), c.asInt) << c.text;
    EXPECT_EQ(slot.AsBool(), c.asBool) << c.text;
  }
}

TEST(PropertySetTest, RectangleConversionZeroesMissingNumbersAndCutsTo16Bits) {
  EXPECT_EQ(withText("10 20").AsRect(), aRect(10, 20, 0, 0));
  EXPECT_EQ(withText("1 2 3 4").AsRect(), aRect(1, 2, 3, 4));
  EXPECT_EQ(withText("-5 0x10 010 7 99").AsRect(), aRect(-5, 16, 8, 7));
  EXPECT_EQ(withText("5,6 7 8").AsRect(), aRect(5, 0, 0, 0));
  EXPECT_EQ(withText("").AsRect(), aRect());
  const aRect cut = withText("70000 0 65535 -1").AsRect();
  EXPECT_EQ(cut.x, 4464);
  EXPECT_EQ(cut.width, 65535);
  EXPECT_EQ(cut.height, 65535);
}

TEST(PropertySetTest, FloatAndHexConversions) {
  EXPECT_FLOAT_EQ(withText("1.5").AsFloat(), 1.5f);
  EXPECT_FLOAT_EQ(withText(" -0.25s").AsFloat(), -0.25f);
  EXPECT_FLOAT_EQ(withText("fast").AsFloat(), 0.f);

  float first = 3.f, second = 4.f;
  withText("0.5").AsFloat2(first, second);
  EXPECT_FLOAT_EQ(first, 0.5f);
  EXPECT_FLOAT_EQ(second, 4.f);
  first = 3.f;
  withText("x 9").AsFloat2(first, second);
  EXPECT_FLOAT_EQ(first, 3.f);
  EXPECT_FLOAT_EQ(second, 4.f);
  withText("1 2").AsFloat2(first, second);
  EXPECT_FLOAT_EQ(first, 1.f);
  EXPECT_FLOAT_EQ(second, 2.f);

  EXPECT_EQ(withText("FFFF0000").AsHex(), 0xFFFF0000u);
  EXPECT_EQ(withText("0x10").AsHex(), 0x10u);
  EXPECT_EQ(withText("zz").AsHex(), 0u);
  const std::array<std::uint32_t, 4> four = withText("ff 80000000").AsHex4();
  EXPECT_EQ(four, (std::array<std::uint32_t, 4>{0xFFu, 0x80000000u, 0u, 0u}));
}

} // namespace
