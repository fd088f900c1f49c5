/*
 * Implements the tree of GUI widgets: properties read from scripts, parent and child links,
 * geometry, alpha, drawing, and input turned into events. Absolute position and alpha are cached
 * per widget; setters that affect them call Unplace, and Place recomputes them on demand. Children
 * are kept in two lists, one in the order they were added and one from back to front, which
 * drawing walks forwards and hit tests and hotkeys walk backwards. Handlers may delete the widget
 * that raised the event, so code that continues after one first checks a copy of the m_alive
 * token.
 */
#include "gui/Widget.h"

#include "gui/Hotkey.h"
#include "gui/Region.h"
#include "gui/WidgetHost.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstdarg>
#include <iterator>

namespace GUI {

namespace {

// A word of an alignment property and its value; other words give 0.
struct AlignWord {
  const char* word;
  std::int32_t value;
};
constexpr AlignWord kHorizontalWords[] = {{"left", kAlignLeft}, {"center", kAlignCenter}, {"right", kAlignRight}};
constexpr AlignWord kVerticalWords[] = {{"top", kAlignTop}, {"center", kAlignMiddle}, {"bottom", kAlignBottom}};

// The array's length is deduced, so a word table can grow without a separate count. Matching
// ignores case.
template <std::size_t N> std::int32_t alignFromWord(const std::string& word, const AlignWord (&words)[N]) {
  for (const AlignWord& entry : words)
    if (a_iequals(word, entry.word))
      return entry.value;
  return 0;
}

// The offset of an anchor inside a parent extent: 0, the middle or the far edge.
int anchorOffset(std::int32_t align, int parentExtent) {
  // Only the parent's extent counts, not the child's own size: in a parent 200 wide, a
  // right-aligned child with x = -50 starts at 150.
  switch (align) {
  case 1: return parentExtent / 2;
  case 2: return parentExtent;
  default: return 0;
  }
}

// Times read from scripts (fades, repeats, clicks), seconds: a number, and not so large
// that adding a frame's time to it is lost.
constexpr float kMostSeconds = 3600.f;
// Font sizes: a scale up to 100, or (negative) a height up to 1000 pixels; text measured
// at a larger size would not fit the integers its layout is counted in.
struct FloatRange {
  float minimum, maximum;
};
constexpr FloatRange kFontSizeRange{-1000.f, 100.f};

// A maximum of 0 means no upper limit. The maximum is applied last and so wins over a larger
// minimum: value 5 with minimum 20 and maximum 10 gives 10.
std::uint16_t clampExtent(std::uint16_t value, std::uint16_t minimum, std::uint16_t maximum) {
  if (value < minimum)
    value = minimum;
  if (maximum != 0 && value > maximum)
    value = maximum;
  return value;
}

} // namespace

std::int32_t Widget::HorizontalAlignFromWord(const std::string& word) { return alignFromWord(word, kHorizontalWords); }
std::int32_t Widget::VerticalAlignFromWord(const std::string& word) { return alignFromWord(word, kVerticalWords); }

Widget::Widget(const std::string& name) : m_name(name) {
  RegisterProperties();
  AddWidgetEvents();
}

Widget::~Widget() {
  *m_alive = false;
  // A widget deleted while still attached must not stay behind in its parent's lists.
  if (m_parent)
    m_parent->RemoveChild(this);
  // Owned children are deleted here; the others only lose their parent and live on.
  RemoveAllChildren();
  if (WidgetHost* host = WidgetHost::Get()) {
    if (m_moveSound)
      host->DeleteSound(m_moveSound);
    if (m_clickSound)
      host->DeleteSound(m_clickSound);
    host->WidgetDestroyed(this);
  }
}

void Widget::RegisterProperties() {
  // Registration order of the property table.
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"AreaRect", &Slots::areaRect},
      {"Region", &Slots::region},
      {"Visible", &Slots::visible},
      {"Enabled", &Slots::enabled},
      {"Static", &Slots::isStatic},
      {"MouseAutoRepeat", &Slots::mouseAutoRepeat},
      {"AutoRepeatRate", &Slots::autoRepeatRate},
      {"AutoRepeatDelay", &Slots::autoRepeatDelay},
      {"FadeInTime", &Slots::fadeInTime},
      {"FadeOutTime", &Slots::fadeOutTime},
      {"SoundMove", &Slots::soundMove},
      {"SoundClick", &Slots::soundClick},
      {"Parent", &Slots::parent},
      {"Font", &Slots::font},
      {"FontSize", &Slots::fontSize},
      {"Text", &Slots::text},
      {"Alpha", &Slots::alpha},
      {"InheritsAlpha", &Slots::inheritsAlpha},
      {"AlwaysOnTop", &Slots::alwaysOnTop},
      {"RiseOnClick", &Slots::riseOnClick},
      {"NotifyRender", &Slots::notifyRender},
      {"MultiClick", &Slots::multiClick},
      {"MultiClickTime", &Slots::multiClickTime},
      {"HorizontalAlign", &Slots::horizontalAlign},
      {"VerticalAlign", &Slots::verticalAlign},
      {"Modal", &Slots::modal},
      {"Cursor", &Slots::cursor},
      {"ClipByParent", &Slots::clipByParent},
      {"Tag", &Slots::tag},
      {"Hotkey", &Slots::hotkey},
  };
  // Built once and shared by all widgets. The entries are member pointers, so each widget passes
  // its own m_slots for them to refer to.
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

void Widget::AddWidgetEvents() {
  static const EventTable kEvents(
      {EventMouseEnter,  EventMouseLeave,  EventMouseMove,   EventMouseDown, EventMouseUp,     EventMouseWheel,
       EventClick,       EventDoubleClick, EventTripleClick, EventFocusGain, EventFocusLost,   EventKeyDown,
       EventKeyUp,       EventKeyPress,    EventEnabled,     EventDisabled,  EventShow,        EventHide,
       EventTextChanged, EventFontChanged, EventMoved,       EventSized,     EventBeginRender, EventEndRender});
  AddEvents(kEvents);
}

void Widget::ReplaceSound(aSound*& slot, const std::string& name) {
  WidgetHost* host = WidgetHost::Get();
  if (!host)
    return;
  // The widget owns its sounds: the one replaced is deleted, not left behind.
  if (slot)
    host->DeleteSound(slot);
  slot = host->NewSound(name);
}

void Widget::EndFillProperties() {
  WidgetHost* host = WidgetHost::Get();
  const Slots& s = m_slots;
  // Only the properties set since BeginFillProperties, in this order.
  if (s.areaRect.IsChanged()) {
    // Written directly rather than through SetRect, so the size limits are not applied and neither
    // Moved nor Sized is raised. The cached position must therefore be dropped by hand.
    m_rect = s.areaRect.AsRect();
    Unplace();
  }
  if (s.region.IsChanged())
    m_region = host ? host->GetRegion(s.region.GetValue()) : nullptr;
  if (s.soundMove.IsChanged())
    ReplaceSound(m_moveSound, s.soundMove.GetValue());
  if (s.soundClick.IsChanged())
    ReplaceSound(m_clickSound, s.soundClick.GetValue());
  if (s.font.IsChanged())
    SetFont(host ? host->GetFont(s.font.GetValue()) : nullptr);
  if (s.fontSize.IsChanged())
    SetFontSize(CheckedFloat(s.fontSize, kFontSizeRange.minimum, kFontSizeRange.maximum, 1.f));
  if (s.text.IsChanged()) {
    // The script value is first tried as a key into the host's texts; if that finds nothing, the
    // value itself is the caption, read as UTF-8.
    std::u16string text;
    if (!host || !host->FindText(s.text.GetValue(), text))
      text = a_utf8ToWide(s.text.GetValue());
    SetText(text);
  }
  if (s.enabled.IsChanged())
    SetEnabled(s.enabled.AsBool());
  if (s.visible.IsChanged())
    SetVisible(s.visible.AsBool());
  if (s.isStatic.IsChanged())
    m_static = s.isStatic.AsBool();
  if (s.mouseAutoRepeat.IsChanged())
    m_mouseAutoRepeat = s.mouseAutoRepeat.AsBool();
  if (s.autoRepeatDelay.IsChanged())
    m_autoRepeatDelay = CheckedFloat(s.autoRepeatDelay, 0.f, kMostSeconds, 0.3f);
  if (s.autoRepeatRate.IsChanged())
    m_autoRepeatRate = CheckedFloat(s.autoRepeatRate, 0.f, kMostSeconds, 0.05f);
  if (s.fadeInTime.IsChanged())
    m_fadeInTime = CheckedFloat(s.fadeInTime, 0.f, kMostSeconds, 0.f);
  if (s.fadeOutTime.IsChanged())
    m_fadeOutTime = CheckedFloat(s.fadeOutTime, 0.f, kMostSeconds, 0.f);
  if (s.horizontalAlign.IsChanged())
    SetHorizontalAlign(alignFromWord(s.horizontalAlign.GetValue(), kHorizontalWords));
  if (s.verticalAlign.IsChanged())
    SetVerticalAlign(alignFromWord(s.verticalAlign.GetValue(), kVerticalWords));
  if (s.alwaysOnTop.IsChanged())
    m_alwaysOnTop = s.alwaysOnTop.AsBool();
  if (s.riseOnClick.IsChanged())
    m_riseOnClick = s.riseOnClick.AsBool();
  if (s.notifyRender.IsChanged())
    m_notifyRender = s.notifyRender.AsBool();
  if (s.multiClick.IsChanged())
    m_multiClick = s.multiClick.AsBool();
  if (s.multiClickTime.IsChanged())
    m_multiClickTime = CheckedFloat(s.multiClickTime, 0.f, kMostSeconds, kDefaultMultiClickSeconds);
  if (s.modal.IsChanged())
    m_modal = s.modal.AsBool();
  if (s.cursor.IsChanged())
    m_cursor = s.cursor.GetValue();
  if (s.clipByParent.IsChanged())
    m_clipByParent = s.clipByParent.AsBool();
  if (s.tag.IsChanged())
    m_tag = s.tag.AsInt();
  if (s.alpha.IsChanged())
    SetAlpha(CheckedFloat(s.alpha, 0.f, 1.f, 1.f));
  if (s.inheritsAlpha.IsChanged())
    SetInheritsAlpha(s.inheritsAlpha.AsBool());
  if (s.hotkey.IsChanged()) {
    // One script string yields both the key and its modifiers, which ProcessHotkey later compares
    // separately.
    const Hotkey hotkey = ParseHotkey(s.hotkey.GetValue());
    SetHotkey(hotkey.key, hotkey.modifiers);
  }
}

void Widget::Initialize() {
  m_clickCount = 0;
  m_focused = false;
}

void Widget::Update(float dt) {
  const auto alive = m_alive;
  UpdateSelf(dt);
  // By index: an update may add or remove children. The token first: an update may also
  // delete this widget, and then its list is gone.
  for (std::size_t i = 0; *alive && i < m_children.size(); ++i)
    m_children[i]->Update(dt);
}

// Moves the hover level towards 1 while the mouse is over the widget and towards 0 otherwise. With
// a fade-in time of 0.5 s and steps of 0.1 s, each update adds 0.2, so the full level takes five
// updates. A fade time of 0 jumps straight to the end and avoids the division.
void Widget::UpdateSelf(float dt) {
  if (m_mouseOver)
    m_hoverLevel = m_fadeInTime > 0.f ? std::min(1.f, m_hoverLevel + dt / m_fadeInTime) : 1.f;
  else
    m_hoverLevel = m_fadeOutTime > 0.f ? std::max(0.f, m_hoverLevel - dt / m_fadeOutTime) : 0.f;
  // Measured against m_multiClickTime in OnMouseDown to decide whether a press continues a click
  // sequence.
  m_timeSinceClick += dt;
}

void Widget::Render() {
  if (!IsVisible(false))
    return;
  const auto alive = m_alive;
  WidgetHost* host = WidgetHost::Get();
  // The clip rectangle in force on entry is the base for everything below: clipped children get it
  // cut down to this widget, unclipped ones get it as it was.
  const aRect savedClip = host ? host->GetClipRect() : aRect();
  const aRect absolute = GetAbsoluteRect();
  WidgetEventArgs args(this);
  OnBeginRender(args);
  if (!*alive)
    return;
  Draw();
  // Remembers which clip is set, so the host is called only when a child's flag differs from that
  // of the child before it. For flags on, on, off the clip is set twice: narrowed before the first
  // child and put back before the third.
  bool clipping = false;
  for (std::size_t i = 0; i < m_zOrder.size(); ++i) {
    Widget* child = m_zOrder[i];
    if (child->m_clipByParent != clipping) {
      clipping = child->m_clipByParent;
      if (host)
        host->SetClipRect(clipping ? savedClip.intersection(absolute) : savedClip);
    }
    // Goes by index over the live list, since handlers run during rendering may change it.
    child->Render();
    if (!*alive)
      return;
  }
  if (clipping && host)
    host->SetClipRect(savedClip);
  OnEndRender(args);
}

// ---- notifications ----

void Widget::OnMouseEnter(WidgetEventArgs& args) {
  m_mouseOver = true;
  LaunchEvent(EventMouseEnter, args);
}

void Widget::OnMouseLeave(WidgetEventArgs& args) {
  m_mouseOver = false;
  LaunchEvent(EventMouseLeave, args);
}

void Widget::OnMouseMove(MouseEventArgs& args) {
  if (WidgetHost* host = WidgetHost::Get())
    host->SetMouseCursor(m_cursor);
  if (!LaunchEvent(EventMouseMove, args))
    return;
  // Any movement ends a multi-click sequence.
  m_timeSinceClick = m_multiClickTime + 1.f;
}

void Widget::OnMouseDown(MouseEventArgs& args) {
  const auto alive = m_alive;
  if (!LaunchEvent(EventMouseDown, args))
    return;
  if (args.button == kMouseLeft) {
    // The sequence restarts when multi-clicks are off, after a third click, or when too much time
    // has passed. Four quick presses count 1, 2, 3, 1.
    if (!m_multiClick || m_clickCount > 2 || m_timeSinceClick > m_multiClickTime)
      m_clickCount = 0;
    ++m_clickCount;
    if (m_clickCount == 2)
      OnDoubleClick(args);
    else if (m_clickCount == 3)
      OnTripleClick(args);
    // The double or triple click handler may have deleted the widget, so members are read again
    // only if the token still holds.
    if (!*alive)
      return;
    m_timeSinceClick = 0.f;
  }
  if (WidgetHost* host = WidgetHost::Get())
    host->SetFocus(this);
}

void Widget::OnMouseUp(MouseEventArgs& args) {
  if (!LaunchEvent(EventMouseUp, args))
    return;
  // Only the first press of a sequence gives a click on release; the second and third were already
  // reported on the press. Releasing outside the widget or its region cancels the click.
  if (args.button == kMouseLeft && m_clickCount == 1 && HitTest(args.x, args.y))
    OnClick(args);
}

void Widget::OnMouseWheel(MouseEventArgs& args) { LaunchEvent(EventMouseWheel, args); }

void Widget::OnClick(MouseEventArgs& args) {
  WidgetHost* host = WidgetHost::Get();
  // The sound starts before the event is launched, while the widget and its m_clickSound certainly
  // still exist.
  if (host && m_clickSound)
    host->PlaySound(m_clickSound);
  LaunchEvent(EventClick, args);
}

void Widget::OnDoubleClick(MouseEventArgs& args) { LaunchEvent(EventDoubleClick, args); }
void Widget::OnTripleClick(MouseEventArgs& args) { LaunchEvent(EventTripleClick, args); }

void Widget::OnFocusGain(WidgetEventArgs& args) {
  m_focused = true;
  LaunchEvent(EventFocusGain, args);
}

void Widget::OnFocusLost(WidgetEventArgs& args) {
  m_focused = false;
  LaunchEvent(EventFocusLost, args);
}

void Widget::OnKeyDown(KeybEventArgs& args) { LaunchEvent(EventKeyDown, args); }
void Widget::OnKeyUp(KeybEventArgs& args) { LaunchEvent(EventKeyUp, args); }
void Widget::OnKeyPress(KeybEventArgs& args) { LaunchEvent(EventKeyPress, args); }
void Widget::OnEnabled(WidgetEventArgs& args) { LaunchEvent(EventEnabled, args); }
void Widget::OnDisabled(WidgetEventArgs& args) { LaunchEvent(EventDisabled, args); }
void Widget::OnShow(WidgetEventArgs& args) { LaunchEvent(EventShow, args); }

void Widget::OnHide(WidgetEventArgs& args) {
  // A hidden widget must not keep the keyboard: neither it nor anything inside it.
  const auto alive = m_alive;
  if (WidgetHost* host = WidgetHost::Get()) {
    Widget* focused = host->GetFocus();
    if (focused && (focused == this || IsAncestorOf(focused)))
      host->SetFocus(nullptr);
  }
  // The token was copied before the focus change, so a widget that ended during it is not touched
  // again.
  if (*alive)
    LaunchEvent(EventHide, args);
}

void Widget::OnTextChanged(WidgetEventArgs& args) { LaunchEvent(EventTextChanged, args); }
void Widget::OnFontChanged(WidgetEventArgs& args) { LaunchEvent(EventFontChanged, args); }
void Widget::OnMoved(WidgetEventArgs& args) { LaunchEvent(EventMoved, args); }
void Widget::OnSized(WidgetEventArgs& args) { LaunchEvent(EventSized, args); }

void Widget::OnBeginRender(WidgetEventArgs& args) {
  if (m_notifyRender)
    LaunchEvent(EventBeginRender, args);
}

void Widget::OnEndRender(WidgetEventArgs& args) {
  if (m_notifyRender)
    LaunchEvent(EventEndRender, args);
}

// ---- tree ----

void Widget::AddChild(Widget* child) {
  if (!child || child == this || child->IsAncestorOf(this)) {
    // A widget inside itself would make every walk of the tree endless.
    a_log("Widget::AddChild - widget '%s' cannot become a child of '%s'", child ? child->m_name.c_str() : "(null)",
          m_name.c_str());
    return;
  }
  // A widget has at most one parent, so it leaves the old one first. Adding it again to the same
  // parent moves it to the end of the child list and to the front of its layer.
  if (child->m_parent)
    child->m_parent->RemoveChild(child);
  child->m_parent = this;
  child->Unplace();
  m_children.push_back(child);
  InsertIntoZOrder(child);
}

// Only detaches: the child is not deleted, even when it is owned. A widget that is not a child
// here is left unchanged.
void Widget::RemoveChild(Widget* child) {
  std::erase(m_zOrder, child);
  auto found = std::find(m_children.begin(), m_children.end(), child);
  if (found == m_children.end())
    return;
  m_children.erase(found);
  child->m_parent = nullptr;
  child->Unplace();
}

void Widget::RemoveAllChildren() {
  // Every child detached at once, then the owned ones deleted (but one a sibling's end took
  // with it): taken one at a time, the lists' shifting would cost the square of their number.
  std::vector<Widget*> children;
  children.swap(m_children);
  m_zOrder.clear();
  // Deleting one child can delete a sibling too. These shared flags outlive the widgets, so the
  // loop below can tell which pointers still refer to something.
  std::vector<std::shared_ptr<bool>> alive;
  alive.reserve(children.size());
  for (Widget* child : children) {
    // With the parent cleared, a child's destructor does not call back into RemoveChild on this
    // widget.
    child->m_parent = nullptr;
    child->Unplace();
    alive.push_back(child->m_alive);
  }
  for (std::size_t i = 0; i < children.size(); ++i)
    if (*alive[i] && children[i]->m_ownedByParent)
      delete children[i];
}

void Widget::SetParent(Widget* parent) {
  if (parent == m_parent)
    return;
  if (parent)
    parent->AddChild(this);
  else
    m_parent->RemoveChild(this);
}

void Widget::BringToFront() {
  if (!m_parent)
    return;
  // Only the stacking order changes; m_children keeps its order, so updates and name lookups are
  // not affected.
  std::erase(m_parent->m_zOrder, this);
  m_parent->InsertIntoZOrder(this);
}

// Keeps the z-order split in two: ordinary widgets first, always-on-top ones at the end, which is
// the front. With A, B and a topmost T, an ordinary C goes in as A, B, C, T, while a topmost D
// goes in as A, B, T, D.
void Widget::InsertIntoZOrder(Widget* child) {
  auto position = m_zOrder.end();
  if (!child->m_alwaysOnTop)
    while (position != m_zOrder.begin() && (*std::prev(position))->m_alwaysOnTop)
      --position;
  m_zOrder.insert(position, child);
}

// Searches depth first: a child's whole subtree is tried before its next sibling, so with
// duplicate names a deep match under an early child beats a direct later child. Names match
// without regard to case, and the widget itself is not considered.
Widget* Widget::FindChild(const std::string& name, bool recursive) const {
  for (Widget* child : m_children) {
    if (a_iequals(child->m_name, name))
      return child;
    if (recursive)
      if (Widget* found = child->FindChild(name, true))
        return found;
  }
  return nullptr;
}

// Starts at the parent, so a widget is not its own ancestor, and null gives false.
bool Widget::IsAncestorOf(const Widget* widget) const {
  for (const Widget* up = widget ? widget->m_parent : nullptr; up; up = up->m_parent)
    if (up == this)
      return true;
  return false;
}

// ---- geometry ----

void Widget::SetRect(const aRect& rect) {
  const aRect previous = m_rect;
  m_rect = rect;
  m_rect.width = clampExtent(rect.width, m_minWidth, m_maxWidth);
  m_rect.height = clampExtent(rect.height, m_minHeight, m_maxHeight);
  // A change of size matters as well as a change of place, because aligned children are offset by
  // this widget's extent. The comparison uses the clamped rectangle, so a request that the limits
  // bring back to the old size raises no event.
  if (m_rect != previous)
    Unplace();
  const auto alive = m_alive;
  WidgetEventArgs args(this);
  if (m_rect.x != previous.x || m_rect.y != previous.y)
    OnMoved(args);
  // The Moved handler may have deleted the widget. Both tests compare against the copy taken
  // before the change.
  if (!*alive)
    return;
  if (m_rect.width != previous.width || m_rect.height != previous.height)
    OnSized(args);
}

void Widget::SetPosition(int x, int y) { SetRect(aRect(x, y, m_rect.width, m_rect.height)); }
void Widget::SetSize(int width, int height) { SetRect(aRect(m_rect.x, m_rect.y, width, height)); }
void Widget::SetWidth(int width) { SetSize(width, m_rect.height); }
void Widget::SetHeight(int height) { SetSize(m_rect.width, height); }

// The limits only take effect at the next SetRect; the current size is not adjusted here.
void Widget::SetMinSize(int width, int height) {
  m_minWidth = static_cast<std::uint16_t>(width);
  m_minHeight = static_cast<std::uint16_t>(height);
}

void Widget::SetMaxSize(int width, int height) {
  m_maxWidth = static_cast<std::uint16_t>(width);
  m_maxHeight = static_cast<std::uint16_t>(height);
}

// The position within the parent, with the alignment's anchor added. Without a parent there is
// nothing to align to and the plain coordinate is used.
int Widget::GetLocalX() const {
  return m_parent ? m_rect.x + anchorOffset(m_horizontalAlign, m_parent->m_rect.width) : m_rect.x;
}

int Widget::GetLocalY() const {
  return m_parent ? m_rect.y + anchorOffset(m_verticalAlign, m_parent->m_rect.height) : m_rect.y;
}

void Widget::SetHorizontalAlign(std::int32_t align) {
  m_horizontalAlign = align;
  Unplace();
}

void Widget::SetVerticalAlign(std::int32_t align) {
  m_verticalAlign = align;
  Unplace();
}

int Widget::GetAbsoluteX() const {
  Place();
  return m_absoluteX;
}

int Widget::GetAbsoluteY() const {
  Place();
  return m_absoluteY;
}

// Fills the cached position and alpha. It climbs to the nearest ancestor that is already placed,
// then works back down so that each parent is ready before its child. With local x values of 10, 5
// and 2 from the root down, the innermost widget ends at 17. The rule kept is that a placed widget
// has only placed ancestors.
void Widget::Place() const {
  if (m_placed)
    return;
  std::vector<const Widget*> unplaced;
  for (const Widget* widget = this; widget && !widget->m_placed; widget = widget->m_parent)
    unplaced.push_back(widget);
  for (auto widget = unplaced.rbegin(); widget != unplaced.rend(); ++widget) {
    const Widget& w = **widget;
    const Widget* parent = w.m_parent;
    w.m_absoluteX = w.GetLocalX() + (parent ? parent->m_absoluteX : 0);
    w.m_absoluteY = w.GetLocalY() + (parent ? parent->m_absoluteY : 0);
    // Alphas multiply along the chain: 0.5 inside 0.5 gives 0.25. A widget that does not inherit
    // starts afresh with its own alpha, and its children build on that.
    w.m_absoluteAlpha = parent && w.m_inheritsAlpha ? w.m_alpha * parent->m_absoluteAlpha : w.m_alpha;
    w.m_placed = true;
  }
}

// Marks this widget and its subtree as stale, using a list instead of recursion so that depth
// costs no stack. A widget already unplaced has no placed descendants, so its branch can be
// skipped; repeated setter calls are therefore cheap.
void Widget::Unplace() {
  if (!m_placed)
    return;
  std::vector<Widget*> pending{this};
  while (!pending.empty()) {
    Widget* widget = pending.back();
    pending.pop_back();
    if (!widget->m_placed)
      continue;
    widget->m_placed = false;
    pending.insert(pending.end(), widget->m_children.begin(), widget->m_children.end());
  }
}

aRect Widget::GetAbsoluteRect() const { return aRect(GetAbsoluteX(), GetAbsoluteY(), m_rect.width, m_rect.height); }

bool Widget::RegionHit(const Region& region, int x, int y, int width, int height) {
  // A widget of no width or height has nothing to scale the mask to.
  if (width <= 0 || height <= 0)
    return false;
  // Scales the point from widget size to mask size: x = 50 in a width of 100 falls on column 16 of
  // a mask 32 wide. The product is taken in 64 bits so that it cannot overflow before the
  // division.
  const long long maskX = static_cast<long long>(x) * region.GetWidth() / width;
  const long long maskY = static_cast<long long>(y) * region.GetHeight() / height;
  return region.Test(static_cast<int>(maskX), static_cast<int>(maskY));
}

bool Widget::HitTest(int x, int y) const {
  // Checked before scaling: integer division would map points just left of or above the
  // widget onto the mask's first column or row.
  if (x < 0 || y < 0 || x >= m_rect.width || y >= m_rect.height)
    return false;
  return m_region ? RegionHit(*m_region, x, y, m_rect.width, m_rect.height) : true;
}

// ---- state ----

void Widget::SetEnabled(bool enabled) {
  if (enabled == m_enabled)
    return;
  // Changed before the event is launched, so handlers already see the new state. Children get no
  // event of their own.
  m_enabled = enabled;
  WidgetEventArgs args(this);
  if (enabled)
    OnEnabled(args);
  else
    OnDisabled(args);
}

void Widget::SetVisible(bool visible) {
  if (visible == m_visible)
    return;
  m_visible = visible;
  WidgetEventArgs args(this);
  if (visible)
    OnShow(args);
  else
    OnHide(args);
}

bool Widget::IsEnabled(bool selfOnly) const {
  // With selfOnly the widget's own flag decides; otherwise one disabled ancestor is enough to
  // disable it.
  if (selfOnly)
    return m_enabled;
  for (const Widget* widget = this; widget; widget = widget->m_parent)
    if (!widget->m_enabled)
      return false;
  return true;
}

bool Widget::IsVisible(bool selfOnly) const {
  if (selfOnly)
    return m_visible;
  for (const Widget* widget = this; widget; widget = widget->m_parent)
    if (!widget->m_visible)
      return false;
  return true;
}

// ---- appearance ----

float Widget::GetAlpha(bool selfOnly) const {
  if (selfOnly)
    return m_alpha;
  Place();
  return m_absoluteAlpha;
}

void Widget::SetAlpha(float alpha) {
  m_alpha = alpha;
  Unplace();
}

void Widget::SetInheritsAlpha(bool inherits) {
  m_inheritsAlpha = inherits;
  Unplace();
}

void Widget::SetFadeTimes(float fadeInSeconds, float fadeOutSeconds) {
  m_fadeInTime = fadeInSeconds;
  m_fadeOutTime = fadeOutSeconds;
}

// The event is raised even when the font stays the same, unlike in SetFontSize, which returns
// early on an equal size.
void Widget::SetFont(aFont* font) {
  m_font = font;
  WidgetEventArgs args(this);
  OnFontChanged(args);
}

void Widget::SetFontSize(float size) {
  if (size == m_fontSize)
    return;
  m_fontSize = size;
  WidgetEventArgs args(this);
  OnFontChanged(args);
}

// Takes the font of the nearest widget up the chain that has one. The result is null if none does,
// or if selfOnly is set and this widget has none.
aFont* Widget::GetFont(bool selfOnly) const {
  const Widget* widget = this;
  while (!widget->m_font && !selfOnly && widget->m_parent)
    widget = widget->m_parent;
  return widget->m_font;
}

float Widget::GetFontSize(bool selfOnly) const {
  const Widget* widget = this;
  // A size of 0 means not set here, so the search goes on to the parent. Font and size are looked
  // up independently and may come from different ancestors.
  while (widget->m_fontSize == 0.f && !selfOnly && widget->m_parent)
    widget = widget->m_parent;
  return widget->m_fontSize;
}

void Widget::SetText(const std::u16string& text) {
  m_text = text;
  WidgetEventArgs args(this);
  OnTextChanged(args);
}

void Widget::SetTextFormat(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string text = a_vformatW(format, args);
  va_end(args);
  // The limit counts UTF-16 units; longer results are cut off at the end.
  if (text.size() > kTextFormatLimit)
    text.resize(kTextFormatLimit);
  SetText(text);
}

void Widget::SetHotkey(std::int32_t key, std::int32_t modifiers) {
  m_hotkeyKey = key;
  m_hotkeyModifiers = modifiers;
}

// ---- input helpers ----

Widget* Widget::GetWidgetAt(int x, int y, bool recursive, bool skipStatic) {
  if (!IsVisible(false))
    return nullptr;
  const aRect own(0, 0, m_rect.width, m_rect.height);
  for (std::size_t i = m_zOrder.size(); i-- > 0;) {
    Widget* child = m_zOrder[i];
    if (!child->m_visible || (skipStatic && child->m_static))
      continue;
    const int localX = child->GetLocalX();
    const int localY = child->GetLocalY();
    // Descendants are asked before the child's own area is tested, so one that reaches outside its
    // parent can still be found. For a child at (10, 5), the point (30, 20) is passed on as (20,
    // 15).
    if (recursive)
      if (Widget* inner = child->GetWidgetAt(x - localX, y - localY, true, skipStatic))
        return inner;
    aRect area(localX, localY, child->m_rect.width, child->m_rect.height);
    // Parts of a clipped child beyond this widget are not drawn, so they must not be hit either.
    if (child->m_clipByParent)
      area = area.intersection(own);
    if (area.contains(x, y)) {
      const int childX = x - localX;
      const int childY = y - localY;
      // A region decides by its mask alone; IsTransparentAt is consulted only for children without
      // one.
      const bool hit = child->m_region
                           ? RegionHit(*child->m_region, childX, childY, child->m_rect.width, child->m_rect.height)
                           : !child->IsTransparentAt(childX, childY);
      if (hit)
        return child;
    }
    // Nothing below a visible modal sibling can be hit, even outside its rectangle.
    if (child->m_modal)
      return nullptr;
  }
  return nullptr;
}

bool Widget::ProcessHotkey(std::int32_t key, std::int32_t modifiers) {
  for (std::size_t i = m_zOrder.size(); i-- > 0;) {
    Widget* child = m_zOrder[i];
    if (!child->m_visible)
      continue;
    // A disabled child is passed over together with its whole subtree, yet if it is modal it still
    // stops the search below.
    if (child->m_enabled && child->ProcessHotkey(key, modifiers))
      return true;
    // Siblings behind a visible modal child get no chance, but breaking out instead of returning
    // still lets this widget's own hotkey be tried.
    if (child->m_modal)
      break;
  }
  // Key 0 means no hotkey. Modifier bits outside the mask are ignored, while those inside must
  // match exactly, so a hotkey without modifiers does not fire while a masked one is held.
  if (m_hotkeyKey == 0 || m_hotkeyKey != key || m_hotkeyModifiers != (modifiers & kHotkeyModifierMask))
    return false;
  MouseEventArgs args;
  args.handled = true;
  // Click subscribers read the sender, so it is named here as for a mouse click.
  args.widget = this;
  OnClick(args);
  return true;
}

// Goes up the whole chain, so every flagged ancestor also rises among its own siblings, not just
// the widget clicked.
void Widget::RaiseOnClick() {
  for (Widget* widget = this; widget; widget = widget->m_parent)
    if (widget->m_riseOnClick)
      widget->BringToFront();
}

} // namespace GUI
