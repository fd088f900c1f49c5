#pragma once
// The tooltip kind scripts can create by name. It behaves as a plain widget; showing it
// near the pointer is left to its owner.
#include "gui/Widget.h"

namespace GUI {

class Tooltip : public Widget {
public:
  using Widget::Widget;
  std::string GetClassName() const override { return "Tooltip"; }
  bool IsKindOf(const std::string& className) const override { return className == "Tooltip"; }
};

} // namespace GUI
