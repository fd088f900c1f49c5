#pragma once
// The top-level widget of every dialog: drawn with a normal style, a hover style that fades
// in with the hover level, and a disabled style; with Drag set, the left mouse button drags
// it around inside its parent.
#include "gui/Widget.h"

#include <cstdint>

namespace GUI {

class Style;

class Window : public Widget {
public:
  static constexpr const char* EventDragStarted = "DragStarted";
  static constexpr const char* EventDragging = "Dragging";
  static constexpr const char* EventDragFinished = "DragFinished";

  explicit Window(const std::string& name);
  ~Window() override = default;

  void EndFillProperties() override;
  std::string GetClassName() const override { return "Window"; }
  bool IsKindOf(const std::string& className) const override { return className == "Window"; }
  // Enabled (with its ancestors), or without a disabled style: the normal style, then the
  // hover style at the alpha times the hover level. Disabled: only the disabled style.
  void Draw() override;
  // While dragging, moves the window with the mouse, kept inside the parent; a move without
  // the left button held ends a drag whose release never arrived.
  void OnMouseMove(MouseEventArgs& args) override;
  void OnMouseDown(MouseEventArgs& args) override;
  void OnMouseUp(MouseEventArgs& args) override;

  virtual void OnDragStarted(WidgetEventArgs& args);
  virtual void OnDragging(WidgetEventArgs& args);
  virtual void OnDragFinished(WidgetEventArgs& args);

  bool IsDragAllowed() const { return m_dragAllowed; }
  void SetDragAllowed(bool allowed) { m_dragAllowed = allowed; }
  bool IsDragging() const { return m_dragging; }
  void SetStyles(Style* normal, Style* hover, Style* disabled);

private:
  struct Slots {
    Property drag, normalStyle, hoverStyle, disabledStyle;
  };

  // The mouse position of the event in the parent's coordinates.
  int ParentX(const MouseEventArgs& args) const { return GetLocalX() + args.x; }
  int ParentY(const MouseEventArgs& args) const { return GetLocalY() + args.y; }

  Slots m_slots;
  bool m_dragAllowed = false;
  bool m_dragging = false;
  Style* m_normalStyle = nullptr;
  Style* m_hoverStyle = nullptr;
  Style* m_disabledStyle = nullptr;
  std::int32_t m_grabX = 0;
  std::int32_t m_grabY = 0;
};

} // namespace GUI
