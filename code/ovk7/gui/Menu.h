#pragma once
// The menu kinds scripts can create by name: a main menu, a popup menu and their items.
// They behave as plain widgets; opening, closing and choosing are left to their owners.
#include "gui/Widget.h"

namespace GUI {

class MenuBase : public Widget {
public:
  using Widget::Widget;
  std::string GetClassName() const override { return "MenuBase"; }
  bool IsKindOf(const std::string& className) const override { return className == "MenuBase"; }
};

class MainMenu : public MenuBase {
public:
  using MenuBase::MenuBase;
  std::string GetClassName() const override { return "MainMenu"; }
  bool IsKindOf(const std::string& className) const override {
    return className == "MainMenu" || MenuBase::IsKindOf(className);
  }
};

class PopupMenu : public MenuBase {
public:
  using MenuBase::MenuBase;
  std::string GetClassName() const override { return "PopupMenu"; }
  bool IsKindOf(const std::string& className) const override {
    return className == "PopupMenu" || MenuBase::IsKindOf(className);
  }
};

class MenuItem : public Widget {
public:
  using Widget::Widget;
  std::string GetClassName() const override { return "MenuItem"; }
  bool IsKindOf(const std::string& className) const override { return className == "MenuItem"; }
};

} // namespace GUI
