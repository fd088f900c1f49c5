/*
 * Turns a button's text properties into a caption and draws it in the colour and place its state
 * calls for. Property strings land in the slots, and EndFillProperties copies the changed ones
 * into the members that painting reads. The mouse handlers keep one pushed flag, which the text
 * colour, the choice of faces and the line placement all consult. Drawing and LayoutCaption share
 * one path: the font is prepared, the text is split and measured into a cache, then each line is
 * placed. The face choice is only computed here, for derived classes to use.
 */
#include "gui/ButtonBase.h"

#include "gui/FontPainter.h"

#include <utility>

namespace GUI {

// The table holds pointers to members, not to one button's slots, so a single static table serves
// every instance; the address of this button's slots is passed beside it.
ButtonBase::ButtonBase(const std::string& name) : Widget(name) {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"TextHorzAlign", &Slots::horzAlign},
      {"TextVertAlign", &Slots::vertAlign},
      {"TextPushOffset", &Slots::pushOffset},
      {"TextExtent", &Slots::extent},
      {"TextColor", &Slots::color},
      {"TextNormalColor", &Slots::normalColor},
      {"TextDisabledColor", &Slots::disabledColor},
      {"TextHoverColor", &Slots::hoverColor},
      {"TextPushedColor", &Slots::pushedColor},
      {"LineSpacing", &Slots::lineSpacing},
      {"ForceIntXY", &Slots::forceIntXY},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
  // White in every state until a property or a setter says otherwise.
  SetTextColors(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
}

void ButtonBase::EndFillProperties() {
  Widget::EndFillProperties();
  const Slots& s = m_slots;
  if (s.color.IsChanged()) {
    // The four values are taken in the order normal, hover, pushed, disabled, which differs from
    // the order of ButtonState.
    const auto colors = s.color.AsHex4();
    SetTextColors(colors[0], colors[1], colors[2], colors[3]);
  }
  const std::pair<const Property*, ButtonState> singleColors[] = {
      {&s.normalColor, kNormal}, {&s.disabledColor, kDisabled}, {&s.hoverColor, kHover}, {&s.pushedColor, kPushed}};
  for (const auto& [slot, state] : singleColors)
    if (slot->IsChanged())
      m_colors[state] = Color::FromArgb(slot->AsHex());
  const std::pair<const Property*, std::pair<float*, float*>> pairs[] = {{&s.extent, {&m_extentX, &m_extentY}},
                                                                         {&s.pushOffset, {&m_pushDx, &m_pushDy}}};
  for (const auto& [slot, target] : pairs)
    if (slot->IsChanged()) {
      // Numbers that cannot be read give 0.
      *target.first = *target.second = 0.f;
      slot->AsFloat2(*target.first, *target.second);
    }
  if (s.horzAlign.IsChanged())
    m_horzAlign = HorizontalAlignFromWord(s.horzAlign.GetValue());
  if (s.vertAlign.IsChanged())
    m_vertAlign = VerticalAlignFromWord(s.vertAlign.GetValue());
  if (s.lineSpacing.IsChanged())
    m_lineSpacing = s.lineSpacing.AsFloat();
  if (s.forceIntXY.IsChanged())
    m_textFlags = s.forceIntXY.AsBool() ? kForceIntXY : 0;
}

void ButtonBase::SetTextColors(std::uint32_t normal, std::uint32_t hover, std::uint32_t pushed,
                               std::uint32_t disabled) {
  SetNormalTextColor(normal);
  SetHoverTextColor(hover);
  SetPushedTextColor(pushed);
  SetDisabledTextColor(disabled);
}

void ButtonBase::SetTextAlign(std::int32_t horizontal, std::int32_t vertical) {
  m_horzAlign = horizontal;
  m_vertAlign = vertical;
}

void ButtonBase::SetTextExtent(float x, float y) {
  m_extentX = x;
  m_extentY = y;
}

void ButtonBase::SetTextPushOffset(float dx, float dy) {
  m_pushDx = dx;
  m_pushDy = dy;
}

// The disabled test comes first, so a button disabled while held down shows the disabled colour,
// not the pushed one.
std::uint32_t ButtonBase::GetTextColor() const {
  Color color = m_colors[kNormal].Blend(m_colors[kHover], GetHoverLevel());
  if (!IsEnabled(false))
    color = m_colors[kDisabled];
  else if (m_pushed)
    color = m_colors[kPushed];
  // The caption fades with its face: a button faded out leaves no words behind.
  color.a *= GetAlpha(false);
  return color.ToArgb();
}

void ButtonBase::OnMouseDown(MouseEventArgs& args) {
  // Assigned, not only set: pressing another button while the left one is held ends the pushed
  // state.
  m_pushed = args.button == kMouseLeft;
  Widget::OnMouseDown(args);
}

void ButtonBase::OnMouseUp(MouseEventArgs& args) {
  // Cleared before the base handler runs, so code called from there already sees the button as not
  // pushed. The release of any mouse button clears it.
  m_pushed = false;
  Widget::OnMouseUp(args);
}

void ButtonBase::OnMouseMove(MouseEventArgs& args) {
  if (args.button != kMouseLeft)
    m_pushed = false;
  Widget::OnMouseMove(args);
}

// Layers are listed bottom to top, at most two. A disabled or pushed state without its own face
// falls through to the later cases. The cross-fade and the final normal face are added without
// consulting the present flags, so a caller must cope with a layer whose face is absent. With a
// fade time set and a hover level of 0.25, the result is normal at 1 and hover at 0.25.
ButtonBase::FaceLayers ButtonBase::ChooseFaces(const std::array<bool, kStateCount>& present) const {
  FaceLayers faces;
  auto add = [&faces](ButtonState state, float alphaFactor) { faces.layers[faces.count++] = {state, alphaFactor}; };
  if (!IsEnabled(false) && present[kDisabled]) {
    add(kDisabled, 1.f);
  } else if (m_pushed && present[kPushed]) {
    add(kPushed, 1.f);
  } else if (GetFadeInTime() != 0.f || GetFadeOutTime() != 0.f) {
    // A cross-fade: the hover face over the normal one at the hover level.
    add(kNormal, 1.f);
    add(kHover, GetHoverLevel());
  } else if (GetHoverLevel() == 1.f && present[kHover]) {
    add(kHover, 1.f);
  } else {
    add(kNormal, 1.f);
  }
  return faces;
}

aFont* ButtonBase::PrepareFont(FontPainter*& painter) const {
  painter = FontPainter::Get();
  aFont* font = GetFont(false);
  if (!painter || !font)
    return nullptr;
  painter->Prepare(*font, GetFontSize(false));
  return font;
}

// The font is prepared on every call, even when the cached lines still hold. The result points
// into the cache, so a later call may change what it shows.
const ButtonBase::MeasuredCaption* ButtonBase::MeasureCaption(FontPainter*& painter, aFont*& font) const {
  font = GetText().empty() ? nullptr : PrepareFont(painter);
  if (!font)
    return nullptr;
  const std::u16string& text = GetText();
  const float fontSize = GetFontSize(false);
  // The spacing is part of the line height, so comparing that one number also catches a changed
  // spacing.
  const float lineHeight = painter->LineHeight(*font) + m_lineSpacing;
  MeasuredCaption& measured = m_measured;
  if (measured.font != font || measured.fontSize != fontSize || measured.lineHeight != lineHeight ||
      measured.text != text) {
    measured.text = text;
    measured.font = font;
    measured.fontSize = fontSize;
    measured.lineHeight = lineHeight;
    measured.lines.clear();
    measured.widths.clear();
    // Split at LF only: a CR stays in its line.
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find(u'\n', start);
      // On the last line end is npos, and substr cuts the oversized count at the end of the text.
      // "OK\n" gives two lines, "OK" and an empty one, since a start equal to the length is still
      // valid.
      measured.lines.push_back(text.substr(start, end - start));
      float width = 0.f, height = 0.f;
      painter->TextSize(*font, measured.lines.back(), width, height);
      measured.widths.push_back(width);
      if (end == std::u16string::npos)
        break;
      start = end + 1;
    }
  }
  return &measured;
}

void ButtonBase::PlaceCaptionLine(const MeasuredCaption& measured, const aRect& area, std::size_t index, float& x,
                                  float& y) const {
  // Spacing counts after the last line too: three lines of 20 with spacing 4 make a block of 72,
  // which in an area 100 high starts 14 below the top when centred. The extent is an inset from
  // the aligned edge and has no effect on a centred axis.
  const float blockHeight = static_cast<float>(measured.lines.size()) * measured.lineHeight;
  float top = area.y + m_extentY;
  if (m_vertAlign == kAlignMiddle)
    top = area.y + (area.height - blockHeight) * 0.5f;
  else if (m_vertAlign == kAlignBottom)
    top = area.y + area.height - m_extentY - blockHeight;
  // Each line is aligned by its own width, while the vertical position is worked out for the whole
  // block.
  const float width = measured.widths[index];
  x = area.x + m_extentX;
  if (m_horzAlign == kAlignCenter)
    x = area.x + (area.width - width) * 0.5f;
  else if (m_horzAlign == kAlignRight)
    x = area.x + area.width - m_extentX - width;
  y = top + static_cast<float>(index) * measured.lineHeight;
  if (m_pushed) {
    x += m_pushDx;
    y += m_pushDy;
  }
}

std::vector<ButtonBase::CaptionLine> ButtonBase::LayoutCaption(const aRect& area) const {
  std::vector<CaptionLine> lines;
  FontPainter* painter = nullptr;
  aFont* font = nullptr;
  const MeasuredCaption* measured = MeasureCaption(painter, font);
  if (!measured)
    return lines;
  for (std::size_t i = 0; i < measured->lines.size(); ++i) {
    CaptionLine& line = lines.emplace_back(CaptionLine{measured->lines[i]});
    PlaceCaptionLine(*measured, area, i, line.x, line.y);
  }
  return lines;
}

// The measured lines drawn where they belong, without copying them every frame.
void ButtonBase::DrawCaption(const aRect& area) {
  FontPainter* painter = nullptr;
  aFont* font = nullptr;
  const MeasuredCaption* measured = MeasureCaption(painter, font);
  if (!measured)
    return;
  const std::uint32_t color = GetTextColor();
  for (std::size_t i = 0; i < measured->lines.size(); ++i) {
    float x = 0.f, y = 0.f;
    PlaceCaptionLine(*measured, area, i, x, y);
    painter->DrawText(*font, x, y, measured->lines[i], color, m_textFlags);
  }
}

void ButtonBase::Draw() { DrawCaption(GetAbsoluteRect()); }

} // namespace GUI
