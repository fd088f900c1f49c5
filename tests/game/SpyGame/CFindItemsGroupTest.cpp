// Find tasks: marking entries by action, completion, reset, and the records of an entry, a
// group and a list of groups inside another entity's payload.
#include "game/SpyGame/CFindItemsGroup.h"

#include "game/SaveLoadEntity.h"
#include "game/SaveLoadSystem.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Goes through a SaveLoadSystem made for this one call, so the returned bytes depend on the groups
// alone and two calls can be compared byte for byte.
Bytes saveList(const std::vector<CFindItemsGroup>& groups) {
  SaveLoadSystem system;
  Bytes bytes;
  SaveWriter out(bytes, 1 << 16);
  CFindItemsGroup::SaveList(system, out, groups);
  return bytes;
}

// Two rules are held apart here: SetFlag accepts each of the four actions whatever the entry's
// kind is, while IsCompleted looks at the one flag that matches the kind. A pick entry marked
// kApply therefore returns true from SetFlag and still stays open.
TEST(CFindItemTest, IsCompleteOnlyWithTheFlagOfItsKind) {
  struct Case {
    std::int32_t kind;
    std::int32_t flag;
    bool complete;
  };
  const Case cases[] = {
      {CFindItem::kPick, CFindItem::kPick, true},   {CFindItem::kClick, CFindItem::kClick, true},
      {CFindItem::kUse, CFindItem::kUse, true},     {CFindItem::kApply, CFindItem::kApply, true},
      {CFindItem::kPick, CFindItem::kApply, false}, {CFindItem::kUse, CFindItem::kClick, false},
      {3, CFindItem::kPick, false}, // no such kind: never complete
  };
  for (const Case& c : cases) {
    // A new entry for each row, so no flag from the row before can complete it.
    CFindItem entry("KEY", c.kind);
    EXPECT_FALSE(entry.IsCompleted());
    // The result tells whether the value names an action, not whether the entry got completed; the
    // mismatched rows expect true here as well.
    EXPECT_TRUE(entry.SetFlag(c.flag));
    EXPECT_EQ(entry.IsCompleted(), c.complete) << c.kind << " marked " << c.flag;
    entry.Reset();
    EXPECT_FALSE(entry.picked || entry.clicked || entry.used || entry.applied);
  }
  CFindItem entry("KEY", CFindItem::kPick);
  EXPECT_FALSE(entry.SetFlag(16)) << "not an action";
}

// The group's marks return true just for the call that completes an entry, and openCount falls by
// one in that same call. Code that reacts to a completion can rely on seeing true once per entry.
TEST(CFindItemsGroupTest, EachMarkCompletesOnlyAnEntryOfItsKindOnce) {
  struct Case {
    const char* what;
    std::function<bool(CFindItemsGroup&, const std::string&)> mark;
    std::int32_t kind;
  };
  const Case cases[] = {
      {"pick", [](CFindItemsGroup& g, const std::string& n) { return g.MarkPicked(n); }, CFindItem::kPick},
      {"click", [](CFindItemsGroup& g, const std::string& n) { return g.MarkClicked(n); }, CFindItem::kClick},
      {"use", [](CFindItemsGroup& g, const std::string& n) { return g.MarkUsed(n); }, CFindItem::kUse},
      {"apply", [](CFindItemsGroup& g, const std::string& n) { return g.MarkApplied(n); }, CFindItem::kApply},
  };
  for (const Case& c : cases) {
    // Flags and openCount change with each mark, so every action starts from its own group of two
    // open entries.
    CFindItemsGroup group;
    group.name = "BOOKS";
    group.AddItem("RED", c.kind);
    // BLUE must differ in kind from the action under test. For pick it becomes an apply entry, for
    // the other three a pick entry.
    group.AddItem("BLUE", c.kind == CFindItem::kPick ? CFindItem::kApply : CFindItem::kPick);
    ASSERT_EQ(group.openCount, 2);
    EXPECT_FALSE(c.mark(group, "GREEN")) << c.what << ": no such entry";
    EXPECT_FALSE(c.mark(group, "BLUE")) << c.what << ": another kind only gets the flag";
    EXPECT_EQ(group.openCount, 2) << c.what;
    EXPECT_TRUE(c.mark(group, "RED")) << c.what;
    EXPECT_EQ(group.openCount, 1) << c.what;
    // A repeated mark must not lower openCount again: it would reach 0 here while BLUE is still
    // open, and the group would look finished.
    EXPECT_FALSE(c.mark(group, "RED")) << c.what << ": complete already";
    EXPECT_EQ(group.openCount, 1) << c.what;
  }
}

// AddItem does not merge equal names, and both entries count as open. Since the look-up by name
// gives the last one, marks by name can bring openCount from 2 to 1 but not to 0.
TEST(CFindItemsGroupTest, TheLastEntryOfANameTakesTheMarksAndAnApplyOnAPickOnlySetsItsFlag) {
  CFindItemsGroup group;
  group.AddItem("CUP", CFindItem::kPick);
  group.AddItem("CUP", CFindItem::kPick);
  // The result points into the items vector itself, so it must not be kept across an AddItem,
  // which may move the entries.
  EXPECT_EQ(group.FindItem("CUP"), &group.items[1]);
  EXPECT_EQ(group.FindItem("cup"), nullptr) << "names compare exactly";

  // The flag is stored on the pick entry although the call returns false; the open count has to
  // stay at 2.
  EXPECT_FALSE(group.MarkApplied("CUP"));
  EXPECT_TRUE(group.items[1].applied);
  EXPECT_EQ(group.openCount, 2);
  EXPECT_TRUE(group.MarkPicked("CUP"));
  EXPECT_FALSE(group.MarkPicked("CUP")) << "the first CUP is never reached";
  EXPECT_FALSE(group.items[0].picked);
  EXPECT_EQ(group.openCount, 1);
}

// The three-argument constructor makes a group with one entry of the same name, and its last
// argument becomes both the current and the initial visibility.
TEST(CFindItemsGroupTest, NamesResetsAndTheEmptyGroup) {
  CFindItemsGroup named("LAMP", CFindItem::kClick, false);
  EXPECT_EQ(named.GetName(), "LAMP");
  ASSERT_EQ(named.items.size(), 1u);
  EXPECT_EQ(named.items[0].kind, CFindItem::kClick);
  EXPECT_EQ(named.openCount, 1);
  EXPECT_FALSE(named.visible);

  CFindItemsGroup unnamed;
  EXPECT_EQ(unnamed.GetName(), "");
  unnamed.AddItem("PEN", CFindItem::kPick);
  // With no name of its own, the group answers with its entry's name. IsSameGroup goes by that
  // answer too, so it matches a group that is named PEN and has no entries.
  EXPECT_EQ(unnamed.GetName(), "PEN");
  CFindItemsGroup other;
  other.name = "PEN";
  EXPECT_TRUE(unnamed.IsSameGroup(other));
  EXPECT_FALSE(unnamed.IsSameGroup(named));

  CFindItemsGroup empty;
  // A wrong count is put in on purpose: Reset must work it out from the entries and not keep the
  // old number.
  empty.openCount = 4;
  empty.Reset();
  EXPECT_EQ(empty.openCount, 0) << "a group without entries is done";

  // Completed by name: the open count goes to 0 and the flags stay until a reset.
  named.MarkPicked("LAMP");
  // LAMP is a click entry, so the pick above set a flag without lowering the count. The count is
  // set to 0 by hand to give the state of a finished group with flags left on it.
  named.openCount = 0;
  named.visible = true;
  EXPECT_TRUE(named.items[0].picked);
  named.Reset();
  EXPECT_EQ(named.openCount, 1);
  EXPECT_FALSE(named.items[0].picked);
  EXPECT_FALSE(named.visible) << "back to its initial visibility";
}

// Checks the record's exact layout first and then loads it over used groups, so that fields
// outside the record can be told from those it replaces.
TEST(CFindItemsGroupTest, RecordBytesAndListRoundTrip) {
  CFindItemsGroup group("AB", CFindItem::kPick, true);
  group.AddItem("C", CFindItem::kApply);
  group.MarkPicked("AB");
  // Written straight to the field, and not the flag an apply entry needs, so the entry stays open:
  // two entries less the picked AB leave the stored count at 1.
  group.items[1].used = true;
  group.visible = false;
  const Bytes bytes = saveList({group});
  // Numbers are stored low byte first. After the name and its NUL come two bytes of open count,
  // one byte of visibility and four bytes of entry count; an entry is its name, four bytes of kind
  // and four flag bytes.
  const Bytes expected = {1, 0, 0, 0,                            // one group
                          'A', 'B', 0, 1, 0, 0, 2, 0, 0, 0,     // name, open 1, hidden, 2 entries
                          'A', 'B', 0, 1, 0, 0, 0, 1, 0, 0, 0,  // AB, pick, picked
                          'C', 0, 8, 0, 0, 0, 0, 0, 1, 0};      // C, apply, used
  EXPECT_EQ(bytes, expected);

  // Loaded over a longer list whose first group started hidden: the list shrinks to the
  // count and the group keeps that initial visibility.
  std::vector<CFindItemsGroup> loaded(3);
  // The record holds the current visibility but not the initial one, so this value must survive
  // the load. The OLD entry must not: two entries are expected afterwards, not three.
  loaded[0].initialVisible = false;
  loaded[0].AddItem("OLD", CFindItem::kUse);
  SaveLoadSystem system;
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  EXPECT_TRUE(CFindItemsGroup::LoadList(system, in, loaded));
  EXPECT_EQ(in.remaining(), 0u);
  ASSERT_EQ(loaded.size(), 1u);
  const CFindItemsGroup& back = loaded[0];
  EXPECT_EQ(back.name, "AB");
  EXPECT_EQ(back.openCount, 1);
  EXPECT_FALSE(back.visible);
  EXPECT_FALSE(back.initialVisible);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_TRUE(back.items[0].picked);
  EXPECT_EQ(back.items[1].name, "C");
  EXPECT_EQ(back.items[1].kind, CFindItem::kApply);
  EXPECT_TRUE(back.items[1].used);
  EXPECT_FALSE(back.items[1].applied);
  EXPECT_EQ(saveList(loaded), bytes);
}

// Loading is all or nothing: on failure the reader is marked failed and the target list keeps its
// old content, which means groups can't be written into it while they are still being read.
TEST(CFindItemsGroupTest, ADamagedListFailsAndLeavesTheListAsItWas) {
  CFindItemsGroup group("AB", CFindItem::kPick, true);
  // Two groups, so the record cut by one byte breaks in the second after the first was read whole.
  // Even that complete group must not reach the list.
  const Bytes good = saveList({group, group});
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // As a signed low-byte-first number this is 2147483647, and the next one is -1. Both have to be
  // refused before they are used as a size.
  Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F};
  Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF};
  // One valid group header, name A, open 1, visible, followed by an entry count of 0x0FFFFFFF with
  // no bytes behind it.
  Bytes manyEntries = {1, 0, 0, 0, 'A', 0, 1, 0, 1, 0xFF, 0xFF, 0xFF, 0x0F};
  const Case cases[] = {
      {"a group count beyond the payload", huge},
      {"a negative count", negative},
      {"an entry count beyond the payload", manyEntries},
      {"a cut last entry", Bytes(good.begin(), good.end() - 1)},
      {"a name without its NUL", Bytes{1, 0, 0, 0, 'A', 'B'}},
  };
  for (const Case& c : cases) {
    std::vector<CFindItemsGroup> list = {CFindItemsGroup("KEEP", CFindItem::kUse, true)};
    SaveLoadSystem system;
    SaveReader in(c.bytes.data(), c.bytes.data() + c.bytes.size());
    EXPECT_FALSE(CFindItemsGroup::LoadList(system, in, list)) << c.what;
    EXPECT_TRUE(in.failed()) << c.what;
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list[0].name, "KEEP") << c.what;
    EXPECT_EQ(list[0].items.size(), 1u) << c.what;
  }
}

} // namespace
