#pragma once
// The game panel's controls that the shared rooms and the tip events switch directly: the
// panel keeps no state of its own for them, so they are found by name inside its window
// "SpyGameInterface" at each use. A missing window or control is logged and left alone.
namespace GUI {
class Widget;
} // namespace GUI

namespace GamePanelControls {

// The control of that name inside the panel's window; null (logged) without one.
GUI::Widget* Find(const char* name);
void SetEnabled(const char* name, bool enabled);
void SetVisible(const char* name, bool visible);

} // namespace GamePanelControls
