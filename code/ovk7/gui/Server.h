#pragma once
// The one GUI object of the application: it owns the widget tree under "__root__" and the
// named resources widgets refer to (fonts, styles, regions, mouse cursors, property
// templates), reads ".agui" scripts, turns each frame's raw input into widget
// notifications, and renders the tree. It is the widgets' WidgetHost while it exists.
//
// Resource names and template names are compared without regard to case; "#define" names
// in scripts keep their case.
#include "gui/EventArgs.h"
#include "gui/WidgetHost.h"
#include "util/aScriptLoader.h"
#include "util/a_singleton.h"
#include "util/a_string.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class aFont;
class aImage;
class aImageManager;
class aInputServer;
class aSound;
class aSoundManager;

namespace GUI {

class MouseCursor;
class PropertySet;
class Region;
class Style;
class Widget;

class Server : public aSingleton<Server>, public aScriptLoader, public WidgetHost {
public:
  // The section types of GUI scripts.
  enum SectionType : std::int32_t {
    kSectionIgnored = 0,
    kSectionFontList = 1,   // "fontlist": lines of font name and file
    kSectionRegionList = 2, // "regionlist": lines of region name and bitmap file
    kSectionStyle = 3,      // "style" name
    kSectionTemplate = 4,   // "template" name
    kSectionWidget = 5,     // class name, optional widget name, optional <template> references
    kSectionCursor = 6,     // "cursor" name
  };

  // A template: property names and values in script order.
  using Template = std::vector<std::pair<std::string, std::string>>;

  // Publishes the singleton and installs itself as the widgets' host; takes the input
  // server from the application object and sizes the root to the game screen. The
  // managers are borrowed.
  Server(aImageManager* imageManager, aSoundManager* soundManager);
  // Deletes the widget tree, then every font, template, style, region and cursor.
  ~Server() override;

  // Initialize on every widget: the root first, then depth first, each widget's children
  // from the last to the first. Then the input routing starts afresh: no focus, no
  // mouse-over widget (neither notified), no pressed button, last mouse position (0, 0),
  // no current cursor (the old one stays shown), custom cursors on, no auto-repeat key.
  void InitializeWidgets();
  // Draws the widget tree; called after the game's own drawing so the GUI lies on top.
  void Render();

  // ---- input routing ----
  // One frame: mouse buttons, keys (hotkeys first, then the focused widget), auto-repeat,
  // the widget under the mouse, moves and wheel, then the tree's Update.
  void Update(float dt);
  // A widget whose CanFocus is false is refused. The old focus always gets FocusLost (even
  // when it is the new one), once, with the focus already taken from it; a widget that a
  // FocusLost handler focused meanwhile loses it to this call. Held keys are delivered
  // again as fresh presses.
  void SetFocus(Widget* widget) override;
  Widget* GetFocus() override { return m_focused; }
  // MouseLeave along the old chain below the common ancestors (outermost first), then
  // MouseEnter along the new one (the widget last).
  void SetMouseOverWidget(Widget* widget);
  Widget* GetMouseOverWidget() const { return m_mouseOver; }
  // An empty name is ignored and an unknown one logged; shown while custom cursors are on.
  void SetMouseCursor(const std::string& name) override;
  MouseCursor* GetCurrentMouseCursor() const { return m_currentCursor; }
  // Off shows the system arrow; on shows the current cursor again.
  void EnableCustomCursor(bool on);
  bool IsCustomCursorEnabled() const { return m_customCursorOn; }
  // Shift, Ctrl and Alt from the input server's keys; the lock keys from the keyboard.
  std::int32_t GetKeyModifiers() const;
  // The same modifiers from any input server (none: the lock keys only).
  static std::int32_t KeyModifiersOf(const aInputServer* input);
  // The character the key gives on the US-English layout with these modifiers (Shift picks
  // the shifted character, Caps Lock swaps the case of letters); 0 when none.
  static char KeyToChar(std::int32_t key, std::int32_t modifiers);

  // ---- resources ----
  aFont* GetFont(const std::string& name) override;
  Style* GetStyle(const std::string& name) override;
  aImage* GetImage(const std::string& name) override;
  Region* GetRegion(const std::string& name) override;
  MouseCursor* GetMouseCursor(const std::string& name);
  // A new sound sharing the loaded sound of that name in the default group; the caller
  // owns it. Null (logged) when there is none.
  aSound* NewSound(const std::string& name) override;
  // Sets every pair of the template on the set, in the template's order.
  void ApplyTemplate(const std::string& name, PropertySet& set);

  Widget* GetRoot() const { return m_root.get(); }
  aImageManager* GetImageManager() const { return m_imageManager; }

  // ---- WidgetHost ----
  void PlaySound(aSound* sound) override;
  void DeleteSound(aSound* sound) override;
  bool FindText(const std::string& key, std::u16string& text) override;
  void WidgetDestroyed(Widget* widget) override;
  // The graphics server's clip rectangle; without one, the server keeps its own.
  aRect GetClipRect() override;
  void SetClipRect(const aRect& rect) override;

protected:
  void onLoadBegin(const std::string& file) override;
  void onLoadEnd(const std::string& file) override;
  std::int32_t beginSection(std::int32_t enclosingType, const Tokens& header) override;
  void endSection(std::int32_t type) override;
  void parseLine(std::int32_t type, const Tokens& tokens) override;

private:
  // Handlers may delete widgets; while a list of them is being walked, the server nulls the
  // destroyed ones in it (WidgetDestroyed) so the walk skips them instead of using them.
  class WatchedWidgets {
  public:
    WatchedWidgets(Server& server, std::vector<Widget*>& widgets) : m_server(server), m_widgets(widgets) {
      m_server.m_watchedLists.push_back(&m_widgets);
    }
    ~WatchedWidgets() { std::erase(m_server.m_watchedLists, &m_widgets); }
    WatchedWidgets(const WatchedWidgets&) = delete;
    WatchedWidgets& operator=(const WatchedWidgets&) = delete;

  private:
    Server& m_server;
    std::vector<Widget*>& m_widgets;
  };

  std::int32_t beginTopLevelSection(const Tokens& header);
  // endSection and parseLine without the check for complaints about the line.
  void endBlock(std::int32_t type);
  void takeLine(std::int32_t type, const Tokens& tokens);
  std::int32_t beginWidget(const Tokens& header);
  void loadFont(const std::string& name, const std::string& file);
  void loadRegion(const std::string& name, const std::string& file);

  void resetInputState();
  // The first of left, right, middle that reads as down; kMouseNone when none.
  std::int32_t firstButtonDown() const;
  void updateMouseOver(int x, int y);
  void routeMouseButtons();
  void routeKeys();
  // A key press: the latch, the auto-repeat from its time, the hotkeys, then the focus.
  void pressKey(std::int32_t key, std::int32_t modifiers, std::uint64_t timeNs);
  // Key -1 for a mouse button.
  void startRepeat(std::int32_t key, std::uint64_t pressNs);
  void autoRepeat();
  MouseEventArgs mouseArgs(Widget* widget) const;
  KeybEventArgs keybArgs(std::int32_t key, std::int32_t modifiers) const;
  static bool isEffectivelyEnabled(const Widget* widget);

  std::unique_ptr<Widget> m_root;
  std::map<std::string, Template, aLessNoCase> m_templates;
  std::map<std::string, std::unique_ptr<Style>, aLessNoCase> m_styles;
  std::map<std::string, std::unique_ptr<Region>, aLessNoCase> m_regions;
  std::map<std::string, std::unique_ptr<aFont>, aLessNoCase> m_fonts;
  std::map<std::string, std::unique_ptr<MouseCursor>, aLessNoCase> m_cursors;

  // Script reading.
  std::vector<Widget*> m_parentStack;
  Widget* m_currentWidget = nullptr;
  Style* m_currentStyle = nullptr;
  Template* m_currentTemplate = nullptr;
  MouseCursor* m_currentCursorFill = nullptr;
  std::int32_t m_autoNameCounter = 0;

  aImageManager* m_imageManager = nullptr;
  aSoundManager* m_soundManager = nullptr;
  aInputServer* m_inputServer = nullptr;
  // The clip rectangle while there is no graphics server: the whole screen at start.
  aRect m_clipRect;

  // Input routing.
  Widget* m_focused = nullptr;
  Widget* m_mouseOver = nullptr;
  std::int32_t m_pressedButton = kMouseNone;
  std::int32_t m_lastMouseX = 0;
  std::int32_t m_lastMouseY = 0;
  std::int32_t m_frameModifiers = 0;
  // The mouse movement and wheel of the frame being routed.
  std::int32_t m_frameDx = 0;
  std::int32_t m_frameDy = 0;
  float m_frameWheel = 0.f;
  std::int32_t m_autoRepeatKey = -1;
  // The press the next repeat counts from (platform::clock()), then the last repeat.
  std::uint64_t m_repeatFromNs = 0;
  bool m_repeatStarted = false;
  std::array<std::uint8_t, 256> m_keyLatches{};
  MouseCursor* m_currentCursor = nullptr;
  bool m_customCursorOn = true;
  std::vector<std::vector<Widget*>*> m_watchedLists;
};

} // namespace GUI
