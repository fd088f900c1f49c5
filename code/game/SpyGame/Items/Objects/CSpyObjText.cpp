/*
 * Shows a block of text by driving a GUI text widget that each object owns, over a picture or a
 * filled box. Init creates the widget and reads the settings, and ResetToInitial hands it the
 * font, formats, wrapping and text. The current width and height hold the box with the zoom
 * already applied; SetZoom updates them and derives the widget's font size, spacing and inner
 * size, while SetPosition places the widget inside the borders. Render paints the background from
 * that box and RenderOverlay draws the widget.
 */
#include "game/SpyGame/Items/Objects/CSpyObjText.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SpyGame/aObjFactory.h"
#include "gui/StaticText.h"
#include "gui/WidgetHost.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cmath>

namespace {

const bool kSpyObjTextRegistered = aObjFactory<CSpyObject>::RegisterClass<CSpyObjText>();

// A widget extent: truncated and kept within what a widget rectangle holds.
int WidgetExtent(double value) { return std::clamp(a_truncTo<int>(value), 0, 0xFFFF); }

} // namespace

// The format defaults are set here because the header only forward-declares the widget class and
// cannot use its constants.
CSpyObjText::CSpyObjText()
    : m_HorzFormatting(GUI::StaticText::kFormatLeft), m_VertFormatting(GUI::StaticText::kFormatTop) {}
CSpyObjText::~CSpyObjText() = default;

CSpyObject* CSpyObjText::Create() { return new CSpyObjText(); }

void CSpyObjText::Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
                       const std::string& folder) {
  // Only the horizontal format knows "width". Unknown or absent words fall back to left and top.
  static constexpr FormatWord kHorzWords[] = {{"left", GUI::StaticText::kFormatLeft},
                                              {"center", GUI::StaticText::kFormatCenter},
                                              {"right", GUI::StaticText::kFormatRight},
                                              {"width", GUI::StaticText::kFormatWidth}};
  static constexpr FormatWord kVertWords[] = {{"top", GUI::StaticText::kFormatTop},
                                              {"center", GUI::StaticText::kFormatCenter},
                                              {"bottom", GUI::StaticText::kFormatBottom}};

  CSpyObject::Init(name, room, ini, folder);
  InitCaptionPicture(ini);
  m_Widget = std::make_shared<GUI::StaticText>(name);
  m_Widget->Initialize();
  InitCaptionSize(ini);
  m_HorzBorder = ini.getInt("HorzBorders", 0);
  m_VertBorder = ini.getInt("VertBorders", 0);
  m_FontName = ini.getString("Font", "");
  m_FontSize = ReadNumber(ini, "FontSize", 1.f, name, DataRange::kFontSize.minimum, DataRange::kFontSize.maximum);
  m_LineSpacing =
      ReadNumber(ini, "LineSpacing", 0.f, name, DataRange::kPosition.minimum, DataRange::kPosition.maximum);
  m_HorzFormatting = FormatFromWord(ini.getString("HorzFormat", ""), kHorzWords, GUI::StaticText::kFormatLeft);
  m_VertFormatting = FormatFromWord(ini.getString("VertFormat", ""), kVertWords, GUI::StaticText::kFormatTop);
  m_WordWrap = ini.getInt("WordWrap", 1) != 0;
  m_TextKey = ini.getString("StringID", "");
  m_InitialTextColor = ReadColor(ini, "TextColor");
  CResManager* resources = CResManager::getSingleton();
  // Borrowed from the resource manager. It stays null without one, and Render then skips the
  // filled box.
  m_GDI = resources ? &resources->GetGDI() : nullptr;
}

void CSpyObjText::CopyFrom(const CSpyObject& other) {
  CSpyObjImage::CopyFrom(other);
  const auto* text = dynamic_cast<const CSpyObjText*>(&other);
  if (!text)
    return;
  m_GDI = text->m_GDI;
  m_FontName = text->m_FontName;
  m_FontSize = text->m_FontSize;
  m_LineSpacing = text->m_LineSpacing;
  m_HorzFormatting = text->m_HorzFormatting;
  m_VertFormatting = text->m_VertFormatting;
  m_TextKey = text->m_TextKey;
  m_InitialTextColor = text->m_InitialTextColor;
  m_HorzBorder = text->m_HorzBorder;
  m_VertBorder = text->m_VertBorder;
  m_WordWrap = text->m_WordWrap;
  m_CurrentWidth = text->m_CurrentWidth;
  m_CurrentHeight = text->m_CurrentHeight;
  m_TextColor = text->m_TextColor;
  // The other object has no widget until its Init has run. This object still gets one, named after
  // itself, so later calls have a widget to work on.
  if (!text->m_Widget) {
    m_Widget = std::make_shared<GUI::StaticText>(GetName());
    return;
  }
  const GUI::StaticText& source = *text->m_Widget;
  // A widget of its own keeps later text, size and position changes from reaching the source
  // object.
  m_Widget = std::make_shared<GUI::StaticText>(source.GetName());
  m_Widget->Initialize();
  m_Widget->SetFont(source.GetFont(true));
  m_Widget->SetFontSize(source.GetFontSize(true));
  m_Widget->SetRect(source.GetRect());
  m_Widget->CopyTextFrom(source);
}

void CSpyObjText::ResetToInitial() {
  // Set before the base reset because SetZoom measures growth from the current size. Starting at
  // the unscaled size, a Width of 200 taken to zoom 1.5 grows by 100, whatever the zoom was before
  // the reset.
  m_CurrentWidth = static_cast<float>(GetWidth());
  m_CurrentHeight = static_cast<float>(GetHeight());
  CSpyObjImage::ResetToInitial();
  SetTextColor(m_InitialTextColor);
  if (m_Widget) {
    GUI::WidgetHost* gui = GUI::WidgetHost::Get();
    m_Widget->SetFont(!m_FontName.empty() && gui ? gui->GetFont(m_FontName) : nullptr);
    m_Widget->SetHorzFormatting(m_HorzFormatting);
    m_Widget->SetVertFormatting(m_VertFormatting);
    m_Widget->SetSnapToPixels(false);
    m_Widget->SetWordWrap(m_WordWrap);
  }
  CResManager* resources = CResManager::getSingleton();
  // The text goes in last, since SetText lays it out at once and needs the font, formats and
  // wrapping in place.
  SetText(!m_TextKey.empty() && resources ? resources->GetText(m_TextKey, "") : std::u16string());
}

void CSpyObjText::SetPosition(const aVector2& position) {
  CSpyObject::SetPosition(position);
  if (!m_Widget)
    return;
  const aVector2 zoom = GetZoom();
  const aVector2 held = GetPosition();
  // The widget takes whole coordinates, so the sum is truncated: a border of 10 at zoom 1.5 and a
  // position of 100.7 give 115.7, so 115.
  m_Widget->SetPosition(a_truncTo<std::int16_t>(static_cast<float>(m_HorzBorder) * zoom.x + held.x),
                        a_truncTo<std::int16_t>(static_cast<float>(m_VertBorder) * zoom.y + held.y));
}

void CSpyObjText::SetZoom(const aVector2& requested, bool keepCentre) {
  // The base is told not to keep the centre because that shift is made below, from this object's
  // own box. The zoom is then read back, as the base may hold other values than those requested.
  CSpyObject::SetZoom(requested, false);
  const aVector2 zoom = GetZoom();
  // Growth is the target size less the current one, so repeating the same zoom gives about 0 and
  // does not shift the object again. From 200 to a target of 300 it is 100, and keeping the centre
  // moves the position left by 50.
  const float growX = static_cast<float>(GetWidth()) * zoom.x - m_CurrentWidth;
  const float growY = static_cast<float>(GetHeight()) * zoom.y - m_CurrentHeight;
  const float fontScale = (zoom.y + zoom.x) * kFontZoomFactor;
  m_CurrentWidth += growX;
  m_CurrentHeight += growY;
  if (m_Widget) {
    m_Widget->SetFontSize(m_FontSize * fontScale);
    m_Widget->SetLineSpacing(m_LineSpacing * fontScale);
    // The widget gets the box less both scaled borders. Here the factor serves as a rounding term
    // before truncation: 300 with borders of 10 at zoom 1.5 gives 270.56, so 270.
    m_Widget->SetSize(
        WidgetExtent(m_CurrentWidth - 2.f * static_cast<float>(m_HorzBorder) * zoom.x + kFontZoomFactor),
        WidgetExtent(m_CurrentHeight - 2.f * static_cast<float>(m_VertBorder) * zoom.y + kFontZoomFactor));
  }
  const aVector2 position = GetPosition();
  if (keepCentre)
    SetPosition({position.x - growX * 0.5f, position.y - growY * 0.5f});
  else if (m_HorzBorder != 0 || m_VertBorder != 0)
    SetPosition(position); // the borders scale with the zoom
}

// The current width already includes the zoom and must not be multiplied by it again; an icon's
// width is unscaled.
float CSpyObjText::GetScaledWidth() const {
  return IsIconMode() && GetIconImage() ? static_cast<float>(GetIconImage()->getWidth()) : m_CurrentWidth;
}

float CSpyObjText::GetScaledHeight() const {
  return IsIconMode() && GetIconImage() ? static_cast<float>(GetIconImage()->getHeight()) : m_CurrentHeight;
}

void CSpyObjText::SetText(const std::u16string& text) {
  if (!m_Widget)
    return;
  m_Widget->SetText(text);
  m_Widget->Update(0.f);
}

std::u16string CSpyObjText::GetText() const { return m_Widget ? m_Widget->GetText() : std::u16string(); }

aFont* CSpyObjText::GetFont() const { return m_Widget ? m_Widget->GetFont(true) : nullptr; }

float CSpyObjText::GetFontScale() const { return m_Widget ? m_Widget->GetFontSize(true) : 0.f; }

void CSpyObjText::GetTextFormat(std::int32_t& horzFormatting, std::int32_t& vertFormatting, std::int32_t& horzBorder,
                                std::int32_t& vertBorder) const {
  horzFormatting = m_HorzFormatting;
  vertFormatting = m_VertFormatting;
  horzBorder = m_HorzBorder;
  vertBorder = m_VertBorder;
}

void CSpyObjText::Update(float dt) {
  if (m_Widget)
    m_Widget->Update(dt);
}

void CSpyObjText::Render() {
  if (GetColor() == 0)
    return;
  if (GetImage()) {
    CSpyObjImage::Render();
    return;
  }
  if (!m_GDI)
    return;
  m_GDI->setColor(GetDrawColor());
  const aVector2 position = GetPosition();
  // The rectangle covers the whole box, borders included, and is drawn without the object's angle.
  m_GDI->drawRect(position.x, position.y, m_CurrentWidth, m_CurrentHeight, true);
}

void CSpyObjText::RenderOverlay() {
  if (!m_Widget)
    return;
  // The scaled colour goes only to the widget. The stored text colour stays unscaled, so alpha
  // does not build up from frame to frame.
  m_Widget->SetTextColor(ScaleAlpha(m_TextColor, GetAlpha()));
  m_Widget->Draw();
}

void CSpyObjText::SaveSelf(SaveLoadSystem& system, SaveWriter& out) {
  CSpyObjImage::SaveSelf(system, out);
  out.writeWString(GetText());
  out.writeFloat(m_CurrentWidth);
  out.writeFloat(m_CurrentHeight);
  out.writeUInt32(m_TextColor);
}

void CSpyObjText::LoadSelf(SaveLoadSystem& system, SaveReader& in) {
  CSpyObjImage::LoadSelf(system, in);
  // Reading follows the write order of SaveSelf. Everything goes to locals first, so a failed read
  // changes none of this class's own values.
  const std::u16string text = in.readWString();
  const float width = in.readFloat();
  const float height = in.readFloat();
  const std::uint32_t color = in.readUInt32();
  if (in.failed())
    return;
  // A size that is no number would stay one through every later zoom.
  m_CurrentWidth = std::isfinite(width) ? width : 0.f;
  m_CurrentHeight = std::isfinite(height) ? height : 0.f;
  // Recomputes the size from Width, Height and the loaded zoom and passes it to the widget.
  // Without borders SetZoom does not move the widget, hence the separate SetPosition; the text
  // follows so that it is laid out in the final box.
  SetZoom(GetZoom(), false);
  SetPosition(GetPosition());
  SetText(text);
  SetTextColor(color);
}
