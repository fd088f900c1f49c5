#pragma once
// A vertical list of owner-drawn items with single or multiple selection (Ctrl toggles an
// item, Shift selects the range from the anchor), optional sorting and scrolling by the
// scroll bars of its scroll container. Each row is the item's height plus the top and bottom
// margins; the item draws itself inside the row less the margins.
#include "gui/Color.h"
#include "gui/ScrollContainer.h"

#include <memory>
#include <vector>

class aGDI;

namespace GUI {

// An entry of a list box, drawn and measured by itself. The list box reads and writes the
// selected flag directly.
class ListboxItem {
public:
  virtual ~ListboxItem() = default;
  // Only the height is used, truncated toward zero.
  virtual void GetSize(float& width, float& height) const = 0;
  virtual void Draw(const aRect& rect) = 0;
  virtual void Update(float dt) {}
  // The two orderings of descending and ascending sorting.
  virtual bool IsGreater(const ListboxItem& other) const = 0;
  virtual bool IsLess(const ListboxItem& other) const = 0;

  bool selected = false;
};

class Listbox : public ScrollContainer {
public:
  static constexpr const char* EventListContentsChanged = "ListContentsChanged";
  static constexpr const char* EventSelectionChanged = "SelectionChanged";
  static constexpr const char* EventSortingModeChanged = "SortingModeChanged";
  static constexpr const char* EventMultiselectModeChanged = "MultiselectModeChanged";

  enum Sorting : std::int32_t { kAscending = 0, kDescending = 1, kUnsorted = 2 };

  explicit Listbox(const std::string& name);
  ~Listbox() override;

  // After the scroll container's: Sorting, Multiselect, Bounds (four hexadecimal numbers:
  // left, right, top and bottom margin) and SelectionColor.
  void EndFillProperties() override;
  std::string GetClassName() const override { return "Listbox"; }
  bool IsKindOf(const std::string& className) const override {
    return className == "Listbox" || ScrollContainer::IsKindOf(className);
  }
  // The scroll container's, then the bars' pages take the widget's size.
  void Initialize() override;
  // The rows from the first visible one down to the widget's bottom, clipped to the widget.
  void Draw() override;
  // Every item's update, and nothing else.
  void UpdateSelf(float dt) override;
  bool CanFocus() const override { return true; }
  // Left button: selects by the modifiers, scrolls the item into view, then the widget's.
  void OnMouseDown(MouseEventArgs& args) override;
  // Finds the first visible row for the new scroll position, then fires the event.
  void OnPositionChanged(WidgetEventArgs& args) override;

  // ---- appended virtual operations ----
  // Fills the row with the selection colour.
  virtual void DrawSelection(const aRect& rect);
  virtual void OnListContentsChanged(WidgetEventArgs& args);
  virtual void OnSelectionChanged(WidgetEventArgs& args);
  virtual void OnSortingModeChanged(WidgetEventArgs& args);
  virtual void OnMultiselectModeChanged(WidgetEventArgs& args);

  // ---- items ----
  // The list box owns its items. Adding or removing one keeps the sorting, updates the
  // content size (and with it the bars) and fires "ListContentsChanged".
  void AddItem(std::unique_ptr<ListboxItem> item);
  // Out of range: logged, nothing happens.
  void RemoveItem(int index);
  void ClearItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  ListboxItem* GetItem(int index) const;

  // ---- selection ----
  void SetSorting(std::int32_t mode);
  std::int32_t GetSorting() const { return m_sorting; }
  // Turning it off keeps the current selection.
  void SetMultiselect(bool multiselect);
  bool IsMultiselect() const { return m_multiselect; }
  bool IsItemSelected(int index) const;
  void SetItemSelected(int index, bool selected);
  // Clears every flag and the current index (not the anchor); notifies only when asked and
  // something was selected.
  void DeselectAll(bool notify);
  int GetSelectedCount() const;
  int GetCurrentIndex() const { return m_current; }
  int GetAnchorIndex() const { return m_anchor; }
  // The item at a point relative to the widget, or -1.
  int ItemAt(int x, int y) const;
  void SetSelectionColor(std::uint32_t argb) { m_selectionColor = Color::FromArgb(argb); }
  const Color& GetSelectionColor() const { return m_selectionColor; }

  // ---- rows ----
  int GetRowHeight(int index) const;
  int GetFirstVisibleItem() const { return static_cast<int>(m_firstVisible); }
  int GetFirstVisibleOffset() const { return m_firstOffset; }
  int GetLeftMargin() const { return m_marginLeft; }
  int GetRightMargin() const { return m_marginRight; }
  int GetTopMargin() const { return m_marginTop; }
  int GetBottomMargin() const { return m_marginBottom; }

  // The primitives drawer all list boxes share, made on first use.
  static aGDI& SharedGDI();

private:
  struct Slots {
    Property sorting, multiselect, bounds, selectionColor;
  } m_slots;

  void Sort();
  void ContentsChanged();
  void ScrollIntoView(int index);
  // The first row whose bottom lies below the scroll position, and how far its top lies
  // above the widget's.
  void FindFirstVisible();

  std::vector<std::unique_ptr<ListboxItem>> m_items;
  std::int32_t m_sorting = kUnsorted;
  bool m_multiselect = false;
  std::int16_t m_marginLeft = 0, m_marginRight = 0, m_marginTop = 0, m_marginBottom = 0;
  int m_current = -1;
  int m_anchor = -1;
  unsigned m_firstVisible = 0;
  int m_firstOffset = 0;
  Color m_selectionColor;
};

} // namespace GUI
