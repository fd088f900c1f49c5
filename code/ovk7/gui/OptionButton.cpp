/*
 * Keeps a list of option texts and the index of the current one, steps through them on clicks and
 * draws the choice beside the caption. m_current is either -1 or a valid index, which lets Draw
 * use it after a single sign test. Clicks report a changed index through OnOptionChanged, while
 * SetCurrentOption and ClearOptions change it silently.
 */
#include "gui/OptionButton.h"

#include "gui/FontPainter.h"

namespace GUI {

OptionButton::OptionButton(const std::string& name) : ButtonBase(name) { AddEvent(EventOptionChanged); }

void OptionButton::ClearOptions() {
  m_options.clear();
  m_current = -1;
}

void OptionButton::SetCurrentOption(int index) {
  m_current = index >= 0 && static_cast<std::size_t>(index) < m_options.size() ? index : -1;
}

void OptionButton::OnClick(MouseEventArgs& args) {
  // Taken before the base handler runs, since that may destroy this button; no member may be
  // touched until the token is checked.
  const auto alive = AliveToken();
  Widget::OnClick(args);
  if (!*alive || m_options.empty())
    return;
  const int count = static_cast<int>(m_options.size());
  int next = m_current;
  // With three options, left goes from 2 to 0 and from none (-1) to 0.
  if (args.button == kMouseLeft)
    next = (m_current + 1) % count;
  else if (args.button == kMouseRight)
    next = m_current <= 0 ? count - 1 : m_current - 1;
  // Other buttons, or a single option already selected, end here without an event.
  if (next == m_current)
    return;
  // Stored before the event fires, so subscribers read the new index.
  m_current = next;
  WidgetEventArgs changed(this);
  OnOptionChanged(changed);
}

void OptionButton::OnOptionChanged(WidgetEventArgs& args) { LaunchEvent(EventOptionChanged, args); }

void OptionButton::Draw() {
  FontPainter* painter = nullptr;
  aFont* font = PrepareFont(painter);
  if (!font)
    return;
  const aRect rect = GetAbsoluteRect();
  const std::u16string& caption = GetText();
  float width = 0.f, height = 0.f;
  painter->TextSize(*font, caption, width, height);
  float x = rect.x + ExtentX();
  float y = rect.y + ExtentY();
  if (GetTextVertAlign() == kAlignMiddle)
    y = rect.y + (rect.height - height) * 0.5f;
  else if (GetTextVertAlign() == kAlignBottom)
    y = rect.y + rect.height - ExtentY() - height;
  if (IsEnabled(false) && IsPushed()) {
    x += PushDx();
    y += PushDy();
  }
  const std::uint32_t color = GetTextColor();
  painter->DrawText(*font, x, y, caption, color, GetTextDrawFlags());
  if (m_current < 0)
    return;
  const std::u16string& option = m_options[static_cast<std::size_t>(m_current)];
  float optionWidth = 0.f, optionHeight = 0.f;
  painter->TextSize(*font, option, optionWidth, optionHeight);
  // Only x is shifted again; y already holds the pushed offset.
  float optionX = rect.x + rect.width - ExtentX() - optionWidth;
  if (IsEnabled(false) && IsPushed())
    optionX += PushDx();
  painter->DrawText(*font, optionX, y, option, color, GetTextDrawFlags());
}

} // namespace GUI
