/*
 * Paints a button's face as nine-part frames, one frame style per state, and lets the button base
 * draw over it. Four script properties carry style names; once a script block is read, the changed
 * names become style pointers through the GUI host. Drawing then layers the states picked by
 * ChooseFaces.
 */
#include "gui/StyleButton.h"

#include "gui/Style.h"
#include "gui/WidgetHost.h"

#include <utility>

namespace GUI {

StyleButton::StyleButton(const std::string& name) : ButtonBase(name) {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"NormalStyle", &Slots::normal},
      {"DisabledStyle", &Slots::disabled},
      {"HoverStyle", &Slots::hover},
      {"PushedStyle", &Slots::pushed},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

void StyleButton::EndFillProperties() {
  ButtonBase::EndFillProperties();
  WidgetHost* host = WidgetHost::Get();
  // Kept in the order of the state indices, because one index serves both this array and m_styles.
  const Property* slots[kStateCount] = {&m_slots.normal, &m_slots.disabled, &m_slots.hover, &m_slots.pushed};
  for (std::size_t state = 0; state < kStateCount; ++state)
    if (slots[state]->IsChanged())
      m_styles[state] = host ? host->GetStyle(slots[state]->GetValue()) : nullptr;
}

void StyleButton::Draw() {
  const std::array<bool, kStateCount> present = {m_styles[kNormal] != nullptr, m_styles[kDisabled] != nullptr,
                                                 m_styles[kHover] != nullptr, m_styles[kPushed] != nullptr};
  const FaceLayers faces = ChooseFaces(present);
  const aRect rect = GetAbsoluteRect();
  const float alpha = GetAlpha(false);
  // Layers are painted in sequence, so later ones cover earlier ones. With widget alpha 0.5 and a
  // layer factor of 0.5, that layer is drawn at 0.25.
  for (int i = 0; i < faces.count; ++i)
    if (const Style* style = m_styles[faces.layers[i].state])
      style->Draw(rect, WhiteWithAlpha(alpha * faces.layers[i].alphaFactor));
  ButtonBase::Draw();
}

} // namespace GUI
