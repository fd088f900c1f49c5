#include "gui/Style.h"

#include <utility>

namespace GUI {

Style::Style() {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"Image", &Slots::image},
      {"AutoSlice", &Slots::autoSlice},
      {"EdgeGlobal", &Slots::edgeGlobal},
      {"FillType", &Slots::fillType},
      {"TopLeft", &Slots::topLeft},
      {"TopRight", &Slots::topRight},
      {"BottomLeft", &Slots::bottomLeft},
      {"BottomRight", &Slots::bottomRight},
      {"Left", &Slots::left},
      {"Top", &Slots::top},
      {"Right", &Slots::right},
      {"Bottom", &Slots::bottom},
      {"Interior", &Slots::interior},
      {"EdgeLeft", &Slots::edgeLeft},
      {"EdgeTop", &Slots::edgeTop},
      {"EdgeRight", &Slots::edgeRight},
      {"EdgeBottom", &Slots::edgeBottom},
  };
  for (const auto& [name, slot] : kProperties)
    AddProperty(name, &(m_slots.*slot));
}

} // namespace GUI
