/*
 * Keeps a vertical list of rows in one vector and derives the rest from it: the content size for
 * the scroll container and the first visible row with its pixel offset. Adding or removing items
 * and setting margins go through ContentsChanged, which measures all rows, passes on the size and
 * finds the first visible row again. Hit testing, scrolling into view and drawing start from that
 * row and offset, so the two must match the scroll position. The selected flags live in the items,
 * while the current and anchor rows are plain indices.
 */
#include "gui/Listbox.h"

#include "gfx/aGDI.h"
#include "gui/ClipScope.h"
#include "gui/Scrollbar.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>
#include <utility>

namespace GUI {

Listbox::Listbox(const std::string& name) : ScrollContainer(name) {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"Sorting", &Slots::sorting},
      {"Multiselect", &Slots::multiselect},
      {"Bounds", &Slots::bounds},
      {"SelectionColor", &Slots::selectionColor},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
  for (const char* event :
       {EventListContentsChanged, EventSelectionChanged, EventSortingModeChanged, EventMultiselectModeChanged})
    AddEvent(event);
}

Listbox::~Listbox() = default;

aGDI& Listbox::SharedGDI() {
  static std::unique_ptr<aGDI> gdi = std::make_unique<aGDI>();
  return *gdi;
}

void Listbox::EndFillProperties() {
  ScrollContainer::EndFillProperties();
  if (m_slots.sorting.IsChanged()) {
    const std::string& word = m_slots.sorting.GetValue();
    // Case does not matter, and a word other than these two turns sorting off.
    SetSorting(a_iequals(word, "ascend") ? kAscending : a_iequals(word, "descend") ? kDescending : kUnsorted);
  }
  if (m_slots.multiselect.IsChanged())
    SetMultiselect(m_slots.multiselect.AsBool());
  if (m_slots.bounds.IsChanged()) {
    const auto bounds = m_slots.bounds.AsHex4();
    // Only the low 16 bits of each number count, read as signed: FFFF gives a margin of -1.
    m_marginLeft = static_cast<std::int16_t>(bounds[0]);
    m_marginRight = static_cast<std::int16_t>(bounds[1]);
    m_marginTop = static_cast<std::int16_t>(bounds[2]);
    m_marginBottom = static_cast<std::int16_t>(bounds[3]);
    ContentsChanged();
  }
  if (m_slots.selectionColor.IsChanged())
    SetSelectionColor(m_slots.selectionColor.AsHex());
}

void Listbox::Initialize() {
  ScrollContainer::Initialize();
  if (Scrollbar* bar = GetHorzScrollbar())
    bar->SetPageSize(static_cast<float>(GetWidth()));
  if (Scrollbar* bar = GetVertScrollbar())
    bar->SetPageSize(static_cast<float>(GetHeight()));
}

// ---- items ----

ListboxItem* Listbox::GetItem(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

void Listbox::AddItem(std::unique_ptr<ListboxItem> item) {
  if (!item)
    return;
  m_items.push_back(std::move(item));
  // The sort is stable, so in a sorted list the new item, appended last, ends up behind the items
  // equal to it.
  Sort();
  ContentsChanged();
}

void Listbox::RemoveItem(int index) {
  if (index < 0 || index >= GetItemCount()) {
    a_log("Listbox::RemoveItem - item index %i is out of range", index);
    return;
  }
  // With the current index at 4, removing row 2 makes it 3, removing row 4 makes it -1, and
  // removing row 6 leaves it at 4.
  m_items.erase(m_items.begin() + index);
  // Indices past the removed item move up; one that pointed at it points at nothing.
  for (int* kept : {&m_current, &m_anchor})
    *kept = *kept == index ? -1 : *kept > index ? *kept - 1 : *kept;
  ContentsChanged();
}

void Listbox::ClearItems() {
  m_items.clear();
  m_current = -1;
  m_anchor = -1;
  ContentsChanged();
}

// The content is as wide as the widest item with its side margins and as high as all rows
// together. Items 50 and 80 wide with side margins of 3 and 2 give a width of 85.
void Listbox::ContentsChanged() {
  float width = 0.f, height = 0.f;
  for (int i = 0; i < GetItemCount(); ++i) {
    float itemWidth = 0.f, itemHeight = 0.f;
    m_items[static_cast<std::size_t>(i)]->GetSize(itemWidth, itemHeight);
    width = std::max(width, static_cast<float>(static_cast<int>(itemWidth) + m_marginLeft + m_marginRight));
    height += static_cast<float>(GetRowHeight(i));
  }
  SetContentSize(width, height);
  // The scroll position may now lie past the content; the first visible row follows it.
  SetScrollPosition(GetScrollX(), GetScrollY());
  FindFirstVisible();
  WidgetEventArgs args(this);
  OnListContentsChanged(args);
}

void Listbox::Sort() {
  if (m_sorting == kAscending)
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) { return a->IsLess(*b); });
  else if (m_sorting == kDescending)
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) { return a->IsGreater(*b); });
}

// ---- selection ----

void Listbox::SetSorting(std::int32_t mode) {
  if (mode == m_sorting)
    return;
  m_sorting = mode;
  Sort();
  WidgetEventArgs args(this);
  OnSortingModeChanged(args);
}

void Listbox::SetMultiselect(bool multiselect) {
  if (multiselect == m_multiselect)
    return;
  m_multiselect = multiselect;
  WidgetEventArgs args(this);
  OnMultiselectModeChanged(args);
}

bool Listbox::IsItemSelected(int index) const {
  if (index < 0 || index >= GetItemCount()) {
    a_log("Listbox::IsItemSelected - item index %i is out of range", index);
    return false;
  }
  return m_items[static_cast<std::size_t>(index)]->selected;
}

// Changes this one flag and fires only on a real change. It neither clears other items nor moves
// the current index, even in single selection, so callers do that themselves.
void Listbox::SetItemSelected(int index, bool selected) {
  if (index < 0 || index >= GetItemCount()) {
    a_log("Listbox::SetItemSelected - item index %i is out of range", index);
    return;
  }
  ListboxItem& item = *m_items[static_cast<std::size_t>(index)];
  if (item.selected == selected)
    return;
  item.selected = selected;
  WidgetEventArgs args(this);
  OnSelectionChanged(args);
}

// Passing false lets a caller that selects an item next, as OnMouseDown does, cause one event
// instead of two.
void Listbox::DeselectAll(bool notify) {
  bool anySelected = false;
  for (const auto& item : m_items) {
    anySelected = anySelected || item->selected;
    item->selected = false;
  }
  m_current = -1;
  if (anySelected && notify) {
    WidgetEventArgs args(this);
    OnSelectionChanged(args);
  }
}

int Listbox::GetSelectedCount() const {
  return static_cast<int>(
      std::count_if(m_items.begin(), m_items.end(), [](const auto& item) { return item->selected; }));
}

// The index is not checked, so it must be in range. An item height of 17.9 with margins of 2 and 1
// gives 20.
int Listbox::GetRowHeight(int index) const {
  float width = 0.f, height = 0.f;
  m_items[static_cast<std::size_t>(index)]->GetSize(width, height);
  return static_cast<int>(height) + m_marginTop + m_marginBottom;
}

// Walks down from the first visible row, whose offset is zero or negative. With an offset of -5
// and rows of 20, that row answers for y from 0 to 14 and the next one from 15 on.
int Listbox::ItemAt(int x, int y) const {
  if (x < 0 || x > GetWidth() - 1 || y < 0 || y > GetHeight() - 1)
    return -1;
  int top = m_firstOffset;
  for (int i = static_cast<int>(m_firstVisible); i < GetItemCount(); ++i) {
    top += GetRowHeight(i);
    if (y < top)
      return i;
  }
  return -1;
}

// ---- mouse and scrolling ----

void Listbox::OnMouseDown(MouseEventArgs& args) {
  if (args.button != kMouseLeft) {
    ScrollContainer::OnMouseDown(args);
    return;
  }
  const int index = ItemAt(args.x, args.y);
  if (index < 0)
    return;
  // Lock keys may be on: only the Ctrl and Shift bits count.
  const bool ctrl = (args.modifiers & kModCtrl) != 0;
  const bool shift = (args.modifiers & kModShift) != 0;
  if (m_multiselect && ctrl) {
    if (!IsItemSelected(index)) {
      SetItemSelected(index, true);
      m_current = m_anchor = index;
    } else if (GetSelectedCount() > 1) {
      // Reached only with more than one item selected, so Ctrl cannot remove the last selection.
      SetItemSelected(index, false);
      m_current = m_anchor = -1;
    }
  } else if (m_multiselect && shift) {
    // Without an anchor the clicked row becomes it and is selected alone. The anchor then stays
    // for further Shift clicks: anchor 5 and a click on 2 select rows 2 to 5.
    if (m_anchor < 0)
      m_anchor = index;
    const int first = std::min(m_anchor, index), last = std::max(m_anchor, index);
    for (int i = 0; i < GetItemCount(); ++i)
      m_items[static_cast<std::size_t>(i)]->selected = i >= first && i <= last;
    m_current = index;
    WidgetEventArgs changed(this);
    OnSelectionChanged(changed);
  } else if (!IsItemSelected(index) || GetSelectedCount() > 1) {
    // DeselectAll resets the current index, so it has to run before the new one is set. A plain
    // click on the only selected item does not get here.
    DeselectAll(false);
    m_current = m_anchor = index;
    SetItemSelected(index, true);
  }
  ScrollIntoView(index);
  ScrollContainer::OnMouseDown(args);
}

// A partly hidden first row has a negative offset, and adding it scrolls back to the row's top:
// position 45 and offset -5 give 40. A row ending at 115 in a widget 100 high scrolls on by 15.
// Rows above the first visible one are left alone; ItemAt does not return them.
void Listbox::ScrollIntoView(int index) {
  const int first = static_cast<int>(m_firstVisible);
  if (index == first) {
    if (m_firstOffset != 0)
      SetScrollPosition(GetScrollX(), GetScrollY() + static_cast<float>(m_firstOffset));
    return;
  }
  if (index < first)
    return;
  int bottom = m_firstOffset;
  for (int i = first; i <= index; ++i)
    bottom += GetRowHeight(i);
  if (bottom > GetHeight())
    SetScrollPosition(GetScrollX(), GetScrollY() + static_cast<float>(bottom - GetHeight()));
}

void Listbox::OnPositionChanged(WidgetEventArgs& args) {
  FindFirstVisible();
  ScrollContainer::OnPositionChanged(args);
}

// With rows of 20 and a scroll position of 45, row 2 spans 40 to 60 and is the first to end below
// 45, so the offset is 40 - 45 = -5. A row ending exactly at the position counts as hidden. If no
// row qualifies, row 0 with offset 0 remains.
void Listbox::FindFirstVisible() {
  const int scrollY = static_cast<int>(GetScrollY());
  m_firstVisible = 0;
  m_firstOffset = 0;
  int top = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const int bottom = top + GetRowHeight(i);
    if (bottom > scrollY) {
      m_firstVisible = static_cast<unsigned>(i);
      m_firstOffset = top - scrollY;
      break;
    }
    top = bottom;
  }
}

// ---- drawing ----

void Listbox::Draw() {
  if (m_items.empty())
    return;
  const aRect absolute = GetAbsoluteRect();
  const ClipScope clip(absolute);
  const int x = absolute.x - static_cast<int>(GetScrollX());
  // Starts and steps just as ItemAt does, so a click hits the row that is seen there.
  int y = absolute.y + m_firstOffset;
  for (int i = static_cast<int>(m_firstVisible); i < GetItemCount() && y < absolute.bottom(); ++i) {
    const int rowHeight = GetRowHeight(i);
    ListboxItem& item = *m_items[static_cast<std::size_t>(i)];
    if (item.selected)
      DrawSelection(aRect(x, y, GetWidth(), rowHeight));
    item.Draw(aRect(x + m_marginLeft, y + m_marginTop, GetWidth() - m_marginLeft - m_marginRight,
                    rowHeight - m_marginTop - m_marginBottom));
    y += rowHeight;
  }
}

void Listbox::DrawSelection(const aRect& rect) {
  aGDI& gdi = SharedGDI();
  gdi.setColor(m_selectionColor.ToArgb());
  gdi.drawRect(rect, true);
}

void Listbox::UpdateSelf(float dt) {
  for (const auto& item : m_items)
    item->Update(dt);
}

// ---- events ----

void Listbox::OnListContentsChanged(WidgetEventArgs& args) { LaunchEvent(EventListContentsChanged, args); }
void Listbox::OnSelectionChanged(WidgetEventArgs& args) { LaunchEvent(EventSelectionChanged, args); }
void Listbox::OnSortingModeChanged(WidgetEventArgs& args) { LaunchEvent(EventSortingModeChanged, args); }
void Listbox::OnMultiselectModeChanged(WidgetEventArgs& args) { LaunchEvent(EventMultiselectModeChanged, args); }

} // namespace GUI
