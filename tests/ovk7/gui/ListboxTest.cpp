/*
 * Drives a Listbox by calling its mouse, property and drawing methods directly, then checks
 * selection, row geometry, scrolling, sorting and painting. The items have a known height and
 * write their value and rectangle into a vector owned by the fixture, so a test can read back
 * which rows were drawn and where. Events are tallied through countEvent, so the number of
 * notifications is checked along with the final state. The last test needs no list: it asks the
 * widget factory for widgets by name.
 */
#include "gui/Listbox.h"

#include "GuiImageFixture.h"
#include "gui/Menu.h"
#include "gui/Scrollbar.h"
#include "gui/Tooltip.h"
#include "gui/WidgetFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using GUI::Listbox;
using test::nearRgb;

// An item of a given value and height that records where it was drawn.
class TestItem : public GUI::ListboxItem {
public:
  // The vector is borrowed and must outlive the item; null turns recording off.
  TestItem(int value, float height, std::vector<std::pair<int, aRect>>* drawn)
      : value(value), height(height), drawn(drawn) {}
  void GetSize(float& width, float& itemHeight) const override {
    width = 30.f;
    itemHeight = height;
  }
  void Draw(const aRect& rect) override {
    if (drawn)
      drawn->push_back({value, rect});
  }
  void Update(float dt) override { updated += dt; }
  // Both comparisons cast the other item unchecked, so a list that sorts these items must hold
  // nothing but TestItems.
  bool IsGreater(const ListboxItem& other) const override { return value > static_cast<const TestItem&>(other).value; }
  bool IsLess(const ListboxItem& other) const override { return value < static_cast<const TestItem&>(other).value; }

  int value;
  float height;
  std::vector<std::pair<int, aRect>>* drawn;
  float updated = 0.f;
};

// Lock keys are on throughout: only Ctrl and Shift may count.
constexpr std::int32_t kLocks = GUI::kModCapsLock | GUI::kModNumLock | GUI::kModScrollLock;

class ListboxTest : public test::GuiImageTest {
protected:
  // Five rows of the default height of 10 fill the 50 pixels exactly; longer lists have to scroll.
  ListboxTest() { list.SetSize(40, 50); }

  // Values count up from 0, so until something sorts the list an item's value equals its index.
  void addItems(int count, float height = 10.f) {
    for (int i = 0; i < count; ++i)
      list.AddItem(std::make_unique<TestItem>(i, height, &drawn));
  }
  // Hands the press straight to the list, with no hit test before it, so even a y below the last
  // row arrives. The row is picked by y alone, as x stays at 5.
  void click(int y, std::int32_t modifiers = 0, std::int32_t button = GUI::kMouseLeft) {
    GUI::MouseEventArgs args;
    args.widget = &list;
    args.x = 5;
    args.y = y;
    args.modifiers = modifiers;
    args.button = button;
    list.OnMouseDown(args);
  }
  // Asks about each index in range, so no range error is logged, and returns a set that compares
  // with the expected indices whatever the order of the clicks.
  std::set<int> selected() {
    std::set<int> result;
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.IsItemSelected(i))
        result.insert(i);
    return result;
  }
  void fill(const test::Properties& properties) {
    list.BeginFillProperties();
    for (const auto& [property, value] : properties)
      list.Set(property, value);
    list.EndFillProperties();
  }

  // Declared before the list so that it is destroyed after it: the list's items point into this
  // vector.
  std::vector<std::pair<int, aRect>> drawn;
  Listbox list{"list"};
};

// The steps build on each other, so their order matters. Shift selects from the anchor to the
// clicked row and leaves the anchor alone: anchor 1 and a click on 3 give 1 to 3, and later anchor
// 4 and a click on 0 give 0 to 4. Ctrl toggles one row; switching row 2 off leaves neither anchor
// nor current item, both -1.
TEST_F(ListboxTest, CtrlAndShiftClicksBuildAMultipleSelection) {
  addItems(5);
  fill({{"Multiselect", "1"}});
  auto changes = test::countEvent(list, "SelectionChanged");
  struct Step {
    int item;
    std::int32_t modifiers;
    std::set<int> expected;
    int anchor, current, changes;
  };
  const Step steps[] = {
      {1, 0, {1}, 1, 1, 1},
      {3, GUI::kModShift, {1, 2, 3}, 1, 3, 1},
      {2, GUI::kModCtrl, {1, 3}, -1, -1, 1},
      {4, GUI::kModCtrl, {1, 3, 4}, 4, 4, 1},
      {0, GUI::kModShift, {0, 1, 2, 3, 4}, 4, 0, 1},
      // A plain click on one of several selected items keeps only that one.
      {2, 0, {2}, 2, 2, 1},
      // Ctrl on the only selected item leaves it selected.
      {2, GUI::kModCtrl, {2}, 2, 2, 0},
      // Ctrl wins over Shift.
      {0, GUI::kModCtrl | GUI::kModShift, {0, 2}, 0, 0, 1},
  };
  // The counter is reset for each step, so the expected number is that of a single click, even
  // when it changes several rows.
  for (const Step& step : steps) {
    *changes = 0;
    click(step.item * 10 + 5, step.modifiers | kLocks);
    EXPECT_EQ(selected(), step.expected) << "item " << step.item << " modifiers " << step.modifiers;
    EXPECT_EQ(list.GetAnchorIndex(), step.anchor) << "item " << step.item;
    EXPECT_EQ(list.GetCurrentIndex(), step.current) << "item " << step.item;
    EXPECT_EQ(*changes, step.changes) << "item " << step.item;
  }

  // Turning multiselect off keeps the selection; then clicks select one item.
  fill({{"Multiselect", "0"}});
  EXPECT_EQ(selected(), (std::set<int>{0, 2}));
  // Row 3 replaces both selected rows although Ctrl is held: without multiselect the modifier no
  // longer toggles.
  click(35, GUI::kModCtrl | kLocks);
  EXPECT_EQ(selected(), std::set<int>{3});
}

TEST_F(ListboxTest, SingleSelectionMovesWithOneNotificationPerClick) {
  addItems(3);
  auto changes = test::countEvent(list, "SelectionChanged");
  auto downs = test::countEvent(list, "MouseDown");
  click(5);
  click(25);
  EXPECT_EQ(selected(), std::set<int>{2});
  EXPECT_EQ(*changes, 2);
  click(25);
  EXPECT_EQ(*changes, 2) << "clicking the only selected item changes nothing";
  // Three rows end at 30, so 45 hits the empty space below them. The right click that follows
  // lands on row 0, which must stay unselected.
  click(45);
  click(5, 0, GUI::kMouseRight);
  EXPECT_EQ(selected(), std::set<int>{2}) << "past the last row and other buttons select nothing";
  EXPECT_EQ(*downs, 4) << "the empty row ignores the press; the right button goes to the widget";

  list.DeselectAll(true);
  EXPECT_EQ(*changes, 3);
  EXPECT_EQ(list.GetCurrentIndex(), -1);
  list.DeselectAll(true);
  EXPECT_EQ(*changes, 3) << "nothing was selected";

  // Bad indices are reported in the log and otherwise harmless: the query answers false and the
  // setter returns.
  EXPECT_FALSE(list.IsItemSelected(7));
  list.SetItemSelected(-1, true);
  EXPECT_TRUE(log.contains("Listbox::IsItemSelected - item index 7 is out of range"));
  EXPECT_TRUE(log.contains("Listbox::SetItemSelected - item index -1 is out of range"));
}

// The first bound, 10, reads as 16 pixels on the left, while AreaRect is decimal. A row is 4 + 10
// + 4 = 18 high, so three rows make 54.
TEST_F(ListboxTest, BoundsAreHexadecimalMarginsAroundEachItem) {
  fill({{"Bounds", "10 0 4 4"}, {"AreaRect", "2 3 40 50"}});
  addItems(3);
  EXPECT_EQ(list.GetLeftMargin(), 16);
  EXPECT_EQ(list.GetRowHeight(0), 18);
  // ItemAt takes coordinates relative to the widget: row 1 starts at 18 although the widget itself
  // lies at y 3. An x inside the left margin still hits the row, but x 40 is just past the width.
  EXPECT_EQ(list.ItemAt(5, 17), 0);
  EXPECT_EQ(list.ItemAt(5, 18), 1);
  EXPECT_EQ(list.ItemAt(40, 5), -1);
  list.Draw();
  ASSERT_EQ(drawn.size(), 3u);
  // Items are drawn in screen coordinates with the margins taken off, so each gets its own 10
  // pixels of height, not the row's 18.
  EXPECT_EQ(drawn[0].second, aRect(2 + 16, 3 + 4, 40 - 16, 10));
  EXPECT_EQ(drawn[1].second, aRect(2 + 16, 3 + 18 + 4, 40 - 16, 10));
  EXPECT_FLOAT_EQ(list.GetContentHeight(), 54.f);
}

TEST_F(ListboxTest, ClickedItemsScrollIntoView) {
  list.SetHeight(35);
  addItems(10);
  click(35 - 1); // item 3, rows 30..40: five pixels below the bottom
  EXPECT_FLOAT_EQ(list.GetScrollY(), 5.f);
  EXPECT_EQ(list.GetFirstVisibleItem(), 0);
  EXPECT_EQ(list.GetFirstVisibleOffset(), -5);
  // With the view scrolled by 5, y 4 is content row position 9, still item 0, and y 5 is position
  // 10, the start of item 1.
  EXPECT_EQ(list.ItemAt(5, 4), 0);
  EXPECT_EQ(list.ItemAt(5, 5), 1);

  click(0); // item 0 sticks out above: scroll up by its offset
  EXPECT_FLOAT_EQ(list.GetScrollY(), 0.f);
  EXPECT_EQ(list.GetFirstVisibleOffset(), 0);

  // 42 falls in item 4, which starts at 40, hence the offset of -2. Rows then start at -2, 8, 18
  // and 28; the next would start at 38, below the height of 35, and is not drawn.
  list.SetScrollPosition(0.f, 42.f);
  EXPECT_EQ(list.GetFirstVisibleItem(), 4);
  EXPECT_EQ(list.GetFirstVisibleOffset(), -2);
  drawn.clear();
  list.Draw();
  std::vector<int> values;
  for (const auto& [value, rect] : drawn)
    values.push_back(value);
  EXPECT_EQ(values, (std::vector<int>{4, 5, 6, 7})) << "from the first visible row to the bottom";
  EXPECT_EQ(drawn[0].second.y, -2);
}

TEST_F(ListboxTest, TheVerticalBarScrollsTheRows) {
  // The list finds its bar by name, its own name followed by "_auto_vscroll", when Initialize
  // runs, so the child has to be added first.
  GUI::Scrollbar bar("list_auto_vscroll");
  list.AddChild(&bar);
  list.Initialize();
  EXPECT_FLOAT_EQ(bar.GetPageSize(), 50.f);
  addItems(10);
  EXPECT_FLOAT_EQ(bar.GetDocumentSize(), 100.f);
  auto positions = test::countEvent(list, "PositionChanged");
  // Moving the bar scrolls the list, not the other way round as in a click, and announces the new
  // position once.
  bar.SetPosition(42.f);
  EXPECT_FLOAT_EQ(list.GetScrollY(), 42.f);
  EXPECT_EQ(list.GetFirstVisibleItem(), 4);
  EXPECT_EQ(list.GetFirstVisibleOffset(), -2);
  EXPECT_EQ(*positions, 1);
  EXPECT_EQ(list.ItemAt(5, 7), 4);
  EXPECT_EQ(list.ItemAt(5, 8), 5);
  // The bar is a local and dies before the fixture's list, so it is taken out while both exist.
  list.RemoveChild(&bar);
}

TEST_F(ListboxTest, SortingOrdersItemsAndKeepsTheirSelection) {
  auto sortings = test::countEvent(list, "SortingModeChanged");
  auto contents = test::countEvent(list, "ListContentsChanged");
  auto positions = test::countEvent(list, "PositionChanged");
  for (int value : {2, 0, 1})
    list.AddItem(std::make_unique<TestItem>(value, 10.f, &drawn));
  EXPECT_EQ(*contents, 3);
  EXPECT_EQ(*positions, 0) << "the content changed, not the position";
  // Selection belongs to the item, not the index: value 2 is selected at index 0 and must be found
  // selected at index 2 after the ascending sort.
  list.SetItemSelected(0, true); // value 2
  auto valueAt = [this](int i) { return static_cast<TestItem*>(list.GetItem(i))->value; };
  fill({{"Sorting", "Ascend"}});
  EXPECT_EQ((std::vector<int>{valueAt(0), valueAt(1), valueAt(2)}), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(list.IsItemSelected(2));
  fill({{"Sorting", "descend"}});
  EXPECT_EQ((std::vector<int>{valueAt(0), valueAt(1), valueAt(2)}), (std::vector<int>{2, 1, 0}));
  list.AddItem(std::make_unique<TestItem>(5, 10.f, &drawn));
  EXPECT_EQ(valueAt(0), 5) << "new items take their sorted place";
  fill({{"Sorting", "none"}});
  fill({{"Sorting", "whatever"}});
  // Ascend, descend and none count one each; the unknown word after none changes no mode and fires
  // nothing.
  EXPECT_EQ(*sortings, 3);

  list.Update(0.5f);
  EXPECT_FLOAT_EQ(static_cast<TestItem*>(list.GetItem(1))->updated, 0.5f);
  list.RemoveItem(9);
  EXPECT_TRUE(log.contains("Listbox::RemoveItem - item index 9 is out of range"));
  list.ClearItems();
  EXPECT_EQ(list.GetItemCount(), 0);
  // A click on the emptied list must not find a row from before, so the current index stays -1.
  click(5);
  EXPECT_EQ(list.GetCurrentIndex(), -1);
}

// Row 1 covers y 10 to 20, so the pixel at y 15 shows the selection and the one at y 5 the
// untouched background. The pixel at x 45 lies beyond the width of 40.
TEST_F(ListboxTest, SelectedRowsArePaintedInTheSelectionColour) {
  fill({{"AreaRect", "0 0 40 30"}, {"SelectionColor", "FF00FF00"}});
  list.SetAlpha(0.f); // the selection does not fade with the widget
  addItems(3);
  list.SetItemSelected(1, true);
  beginWith(0xFF000000);
  list.Draw();
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(20, 15), 0xFF00FF00));
  EXPECT_TRUE(nearRgb(pixelAt(20, 5), 0xFF000000));
  EXPECT_TRUE(nearRgb(pixelAt(45, 15), 0xFF000000)) << "clipped to the widget";
}

// Runs without a fixture, so no widget host is installed while these widgets are made. IsKindOf
// knows the class words listed here, matched by case, and does not count the common base Widget as
// a kind.
TEST(WidgetKindsTest, EveryKindIsMadeByTheFactoryUnderItsName) {
  struct Kind {
    const char* factoryName;
    const char* className;
    std::vector<const char*> kinds;
  };
  const Kind kinds[] = {
      {"listbox", "Listbox", {"Listbox", "ScrollContainer"}},
      {"shape", "Shape", {"Shape"}},
      {"staticanim", "StaticAnim", {"StaticAnim"}},
      {"mainmenu", "MainMenu", {"MainMenu", "MenuBase"}},
      {"popupmenu", "PopupMenu", {"PopupMenu", "MenuBase"}},
      {"menuitem", "MenuItem", {"MenuItem"}},
      {"tooltip", "Tooltip", {"Tooltip"}},
  };
  for (const Kind& kind : kinds) {
    auto widget = GUI::WidgetFactory::GetInstance().NewWidget(kind.factoryName, "w");
    ASSERT_NE(widget, nullptr) << kind.factoryName;
    EXPECT_EQ(widget->GetClassName(), kind.className);
    for (const char* name : kind.kinds)
      EXPECT_TRUE(widget->IsKindOf(name)) << kind.className << " is a " << name;
    EXPECT_FALSE(widget->IsKindOf("Widget"));
    EXPECT_FALSE(widget->IsKindOf("menubase")) << "class words keep their case";
  }
  // A menu item goes into menus but is not one itself, unlike the main and popup menus above.
  EXPECT_FALSE(GUI::MenuItem("item").IsKindOf("MenuBase"));
}

} // namespace
