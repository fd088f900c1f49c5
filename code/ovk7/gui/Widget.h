#pragma once
// The base of every GUI element: a named rectangle in a tree with a stacking order,
// visibility, enabling, opacity, font and text, an optional hit mask and a hotkey. Its
// notifications are virtual operations that also fire the event of the same name.
#include "gui/EventArgs.h"
#include "gui/EventSet.h"
#include "gui/PropertySet.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aFont;
class aSound;

namespace GUI {

class Region;

enum HorizontalAlign : std::int32_t { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
enum VerticalAlign : std::int32_t { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

class Widget : public PropertySet, public EventSet {
public:
  // The event names every widget publishes.
  static constexpr const char* EventMouseEnter = "MouseEnter";
  static constexpr const char* EventMouseLeave = "MouseLeave";
  static constexpr const char* EventMouseMove = "MouseMove";
  static constexpr const char* EventMouseDown = "MouseDown";
  static constexpr const char* EventMouseUp = "MouseUp";
  static constexpr const char* EventMouseWheel = "MouseWheel";
  static constexpr const char* EventClick = "Click";
  static constexpr const char* EventDoubleClick = "DoubleClick";
  static constexpr const char* EventTripleClick = "TripleClick";
  static constexpr const char* EventFocusGain = "FocusGain";
  static constexpr const char* EventFocusLost = "FocusLost";
  static constexpr const char* EventKeyDown = "KeyDown";
  static constexpr const char* EventKeyUp = "KeyUp";
  static constexpr const char* EventKeyPress = "KeyPress";
  static constexpr const char* EventEnabled = "Enabled";
  static constexpr const char* EventDisabled = "Disabled";
  static constexpr const char* EventShow = "Show";
  static constexpr const char* EventHide = "Hide";
  static constexpr const char* EventTextChanged = "TextChanged";
  static constexpr const char* EventFontChanged = "FontChanged";
  static constexpr const char* EventMoved = "Moved";
  static constexpr const char* EventSized = "Sized";
  static constexpr const char* EventBeginRender = "BeginRender";
  static constexpr const char* EventEndRender = "EndRender";

  // The multi-click time of a new widget. Linux desktops have no one system double-click
  // time to read, so the common desktop default stands in for it.
  static constexpr float kDefaultMultiClickSeconds = 0.5f;
  // SetTextFormat cuts its output to this many characters.
  static constexpr std::size_t kTextFormatLimit = 1999;

  // The alignment of an alignment word ("left", "center", "right"; "top", "center",
  // "bottom"), compared without regard to case; any other word gives 0.
  static std::int32_t HorizontalAlignFromWord(const std::string& word);
  static std::int32_t VerticalAlignFromWord(const std::string& word);

  explicit Widget(const std::string& name);
  // Removes the widget from its parent, removes all children (deleting those owned by
  // their parent), deletes its sounds and makes the host forget its focused and
  // mouse-over widgets.
  ~Widget() override;

  // ---- virtual operations, in their fixed order ----
  void EndFillProperties() override;
  virtual std::string GetClassName() const { return "Widget"; }
  // True for the class's own name and its GUI bases below Widget (letter case kept);
  // never for "Widget".
  virtual bool IsKindOf(const std::string& className) const { return false; }
  // Called once after a whole script is loaded; composite widgets find their "_auto_"
  // parts here.
  virtual void Initialize();
  // UpdateSelf, then every child in children order, visible or not.
  virtual void Update(float dt);
  // Draws this widget and its children in z-order when it is effectively visible; children
  // that clip by parent are clipped to this widget's absolute rectangle.
  virtual void Render();
  // The widget's own drawing; nothing for a plain widget.
  virtual void Draw() {}
  // Hover fade and the time since the last click.
  virtual void UpdateSelf(float dt);
  virtual bool CanFocus() const { return false; }
  // True lets the mouse through at this local point.
  virtual bool IsTransparentAt(int x, int y) const { return false; }

  virtual void OnMouseEnter(WidgetEventArgs& args);
  virtual void OnMouseLeave(WidgetEventArgs& args);
  virtual void OnMouseMove(MouseEventArgs& args);
  virtual void OnMouseDown(MouseEventArgs& args);
  virtual void OnMouseUp(MouseEventArgs& args);
  virtual void OnMouseWheel(MouseEventArgs& args);
  virtual void OnClick(MouseEventArgs& args);
  virtual void OnDoubleClick(MouseEventArgs& args);
  virtual void OnTripleClick(MouseEventArgs& args);
  virtual void OnFocusGain(WidgetEventArgs& args);
  virtual void OnFocusLost(WidgetEventArgs& args);
  virtual void OnKeyDown(KeybEventArgs& args);
  virtual void OnKeyUp(KeybEventArgs& args);
  virtual void OnKeyPress(KeybEventArgs& args);
  virtual void OnEnabled(WidgetEventArgs& args);
  virtual void OnDisabled(WidgetEventArgs& args);
  virtual void OnShow(WidgetEventArgs& args);
  virtual void OnHide(WidgetEventArgs& args);
  virtual void OnTextChanged(WidgetEventArgs& args);
  virtual void OnFontChanged(WidgetEventArgs& args);
  virtual void OnMoved(WidgetEventArgs& args);
  virtual void OnSized(WidgetEventArgs& args);
  virtual void OnBeginRender(WidgetEventArgs& args);
  virtual void OnEndRender(WidgetEventArgs& args);

  // ---- tree ----
  const std::string& GetName() const { return m_name; }
  // "GUI widget 'NAME'": what the log lines about its properties name.
  std::string GetLogSource() const override { return "GUI widget '" + m_name + "'"; }
  Widget* GetParent() const { return m_parent; }
  // Children in insertion order, and the same children in stacking order, bottom first.
  const std::vector<Widget*>& GetChildren() const { return m_children; }
  const std::vector<Widget*>& GetZOrder() const { return m_zOrder; }
  // Takes the child from its old parent and puts it on top of this widget's z-order.
  // A null child, this widget itself or one of its ancestors is refused with a log line.
  void AddChild(Widget* child);
  // Takes the child out of both lists; a widget that is not a child is ignored.
  void RemoveChild(Widget* child);
  // Removes every child, deleting those whose owned-by-parent flag is set.
  void RemoveAllChildren();
  void SetParent(Widget* parent);
  // Re-inserts this widget on top of its parent's z-order (below always-on-top siblings
  // unless it is always-on-top itself).
  void BringToFront();
  // The first child in children order whose name matches without regard to case; with
  // recursive, each child's subtree is searched right after the child itself.
  Widget* FindChild(const std::string& name, bool recursive) const;
  // True when the widget lies somewhere below this one.
  bool IsAncestorOf(const Widget* widget) const;
  bool IsOwnedByParent() const { return m_ownedByParent; }
  void SetOwnedByParent(bool owned) { m_ownedByParent = owned; }

  // ---- geometry ----
  const aRect& GetRect() const { return m_rect; }
  // Stores the rectangle, clamps the size to the minimum and maximum (a maximum of 0 is
  // none), then calls OnMoved when the position changed and OnSized when the size did.
  void SetRect(const aRect& rect);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);
  void SetWidth(int width);
  void SetHeight(int height);
  int GetWidth() const { return m_rect.width; }
  int GetHeight() const { return m_rect.height; }
  void SetMinSize(int width, int height);
  void SetMaxSize(int width, int height);
  std::int32_t GetHorizontalAlign() const { return m_horizontalAlign; }
  std::int32_t GetVerticalAlign() const { return m_verticalAlign; }
  void SetHorizontalAlign(std::int32_t align);
  void SetVerticalAlign(std::int32_t align);
  // The position in the parent's coordinates, counted from the anchor the alignment picks.
  int GetLocalX() const;
  int GetLocalY() const;
  // The screen position. Worked out from the top down and kept until this widget or one
  // above it moves, resizes, realigns or changes parents, so asking costs no walk up.
  int GetAbsoluteX() const;
  int GetAbsoluteY() const;
  aRect GetAbsoluteRect() const;
  // A point in widget coordinates: outside the widget's rectangle never hits; inside, the
  // region's mask scaled to the widget decides when there is a region.
  bool HitTest(int x, int y) const;

  // ---- state ----
  void SetEnabled(bool enabled);
  void SetVisible(bool visible);
  // The own flag; unless selfOnly, every ancestor's flag must be set too.
  bool IsEnabled(bool selfOnly = false) const;
  bool IsVisible(bool selfOnly = false) const;
  bool IsFocused() const { return m_focused; }
  bool IsMouseOver() const { return m_mouseOver; }
  float GetHoverLevel() const { return m_hoverLevel; }
  std::int32_t GetClickCount() const { return m_clickCount; }

  // ---- appearance ----
  // The own alpha; unless selfOnly, multiplied by the parent's when it inherits alpha (kept
  // like the absolute position).
  float GetAlpha(bool selfOnly = false) const;
  void SetAlpha(float alpha);
  bool GetInheritsAlpha() const { return m_inheritsAlpha; }
  void SetInheritsAlpha(bool inherits);
  float GetFadeInTime() const { return m_fadeInTime; }
  float GetFadeOutTime() const { return m_fadeOutTime; }
  void SetFadeTimes(float fadeInSeconds, float fadeOutSeconds);
  // Always calls OnFontChanged, even for the current font.
  void SetFont(aFont* font);
  // Calls OnFontChanged only when the size changes.
  void SetFontSize(float size);
  // The own value; unless selfOnly, the nearest ancestor's non-null font or non-zero size.
  aFont* GetFont(bool selfOnly = false) const;
  float GetFontSize(bool selfOnly = false) const;
  const std::u16string& GetText() const { return m_text; }
  void SetText(const std::u16string& text);
  // Wide printf (a_formatW's rules), cut to kTextFormatLimit characters, then SetText.
  void SetTextFormat(const char16_t* format, ...);
  const std::string& GetCursorName() const { return m_cursor; }
  void SetCursorName(const std::string& name) { m_cursor = name; }
  Region* GetRegion() const { return m_region; }
  void SetRegion(Region* region) { m_region = region; }

  // ---- behaviour ----
  bool IsStatic() const { return m_static; }
  void SetStatic(bool isStatic) { m_static = isStatic; }
  bool IsModal() const { return m_modal; }
  void SetModal(bool modal) { m_modal = modal; }
  // Read when the widget is inserted into its parent's z-order (AddChild, BringToFront).
  bool IsAlwaysOnTop() const { return m_alwaysOnTop; }
  void SetAlwaysOnTop(bool onTop) { m_alwaysOnTop = onTop; }
  bool GetRiseOnClick() const { return m_riseOnClick; }
  void SetRiseOnClick(bool rise) { m_riseOnClick = rise; }
  bool GetClipByParent() const { return m_clipByParent; }
  void SetClipByParent(bool clip) { m_clipByParent = clip; }
  bool GetNotifyRender() const { return m_notifyRender; }
  void SetNotifyRender(bool notify) { m_notifyRender = notify; }
  bool GetMouseAutoRepeat() const { return m_mouseAutoRepeat; }
  void SetMouseAutoRepeat(bool repeat) { m_mouseAutoRepeat = repeat; }
  float GetAutoRepeatDelay() const { return m_autoRepeatDelay; }
  float GetAutoRepeatRate() const { return m_autoRepeatRate; }
  bool GetMultiClick() const { return m_multiClick; }
  void SetMultiClick(bool multiClick) { m_multiClick = multiClick; }
  float GetMultiClickTime() const { return m_multiClickTime; }
  void SetMultiClickTime(float seconds) { m_multiClickTime = seconds; }
  std::int32_t GetHotkeyKey() const { return m_hotkeyKey; }
  std::int32_t GetHotkeyModifiers() const { return m_hotkeyModifiers; }
  void SetHotkey(std::int32_t key, std::int32_t modifiers);
  std::int32_t GetTag() const { return m_tag; }
  void SetTag(std::int32_t tag) { m_tag = tag; }
  aSound* GetMoveSound() const { return m_moveSound; }
  aSound* GetClickSound() const { return m_clickSound; }

  // ---- input helpers of the GUI server ----
  // The topmost visible child under the point (this widget's coordinates), the deepest one
  // when recursive; skipStatic ignores static children and their subtrees. Nothing below a
  // visible modal child can be hit. Never returns this widget.
  Widget* GetWidgetAt(int x, int y, bool recursive, bool skipStatic);
  // Offers a key to the visible children from the top (recursing into enabled ones, stopping
  // at a modal one), then to this widget's own hotkey. True when a widget took it.
  bool ProcessHotkey(std::int32_t key, std::int32_t modifiers);
  // Brings this widget and each ancestor with rise-on-click to the front of its parent.
  void RaiseOnClick();
  // A token that turns false when the widget is destroyed: code that runs handlers and then
  // goes on with the widget keeps a copy and checks it.
  std::shared_ptr<bool> AliveToken() const { return m_alive; }

private:
  // All the property slots, registered by the constructor.
  struct Slots {
    Property areaRect, region, visible, enabled, isStatic, mouseAutoRepeat, autoRepeatRate, autoRepeatDelay, fadeInTime,
        fadeOutTime, soundMove, soundClick, parent, font, fontSize, text, alpha, inheritsAlpha, alwaysOnTop,
        riseOnClick, notifyRender, multiClick, multiClickTime, horizontalAlign, verticalAlign, modal, cursor,
        clipByParent, tag, hotkey;
  };

  void RegisterProperties();
  void AddWidgetEvents();
  void InsertIntoZOrder(Widget* child);
  // Works out the absolute position and alpha of this widget and of every ancestor whose
  // values are not kept, from the top down.
  void Place() const;
  // Forgets the kept values of this widget and everything below it. A widget whose values
  // are kept has its parent's kept too, so the walk stops at widgets already forgotten.
  void Unplace();
  // Replaces an owned sound, deleting the one it held.
  void ReplaceSound(aSound*& slot, const std::string& name);
  // The region mask at a point of a widget of the given size, scaled to the mask's size.
  static bool RegionHit(const Region& region, int x, int y, int width, int height);

  std::string m_name;
  Widget* m_parent = nullptr;
  std::vector<Widget*> m_children;
  std::vector<Widget*> m_zOrder;
  bool m_ownedByParent = false;

  aRect m_rect{0, 0, 1, 1};
  std::uint16_t m_minWidth = 0, m_maxWidth = 0, m_minHeight = 0, m_maxHeight = 0;
  std::int32_t m_horizontalAlign = kAlignLeft;
  std::int32_t m_verticalAlign = kAlignTop;

  bool m_enabled = true;
  bool m_visible = true;
  bool m_focused = false;
  bool m_mouseOver = false;
  float m_hoverLevel = 0.f;
  std::int32_t m_clickCount = 0;
  float m_timeSinceClick = 0.f;

  float m_alpha = 1.f;
  bool m_inheritsAlpha = true;
  // Kept by Place: absolute position and alpha, valid while m_placed.
  mutable bool m_placed = false;
  mutable int m_absoluteX = 0, m_absoluteY = 0;
  mutable float m_absoluteAlpha = 1.f;
  float m_fadeInTime = 0.f;
  float m_fadeOutTime = 0.f;
  aFont* m_font = nullptr;
  float m_fontSize = 1.f;
  std::u16string m_text;
  std::string m_cursor = "default";
  Region* m_region = nullptr;

  bool m_static = false;
  bool m_modal = false;
  bool m_alwaysOnTop = false;
  bool m_riseOnClick = false;
  bool m_clipByParent = true;
  bool m_notifyRender = false;
  bool m_mouseAutoRepeat = false;
  float m_autoRepeatDelay = 0.3f;
  float m_autoRepeatRate = 0.05f;
  bool m_multiClick = false;
  float m_multiClickTime = kDefaultMultiClickSeconds;
  std::int32_t m_hotkeyKey = 0;
  std::int32_t m_hotkeyModifiers = 0;
  std::int32_t m_tag = 0;
  aSound* m_moveSound = nullptr;
  aSound* m_clickSound = nullptr;

  Slots m_slots;
  // Cleared by the destructor. Code that runs handlers and then goes on with this widget
  // holds a copy, so a handler that deletes the widget ends that code instead of crashing it.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace GUI
