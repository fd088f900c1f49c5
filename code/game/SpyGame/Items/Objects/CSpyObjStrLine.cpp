/*
 * Shows one line of text over a picture or a plain box, with the text kept here as a string and
 * drawn through a font borrowed from the GUI. Init reads the settings, and ResetToInitial turns
 * them into the current text and colour, so an object shows its configured text only after a
 * reset. Drawing has two passes: Render paints the background and RenderOverlay the text, placed
 * from the same scaled size. Saving covers the current text and colour, while font, formats and
 * borders come from Init or CopyFrom.
 */
#include "game/SpyGame/Items/Objects/CSpyObjStrLine.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/a_font.h"
#include "gui/WidgetHost.h"
#include "util/aOptionsFile.h"

namespace {

const bool kSpyObjStrLineRegistered = aObjFactory<CSpyObject>::RegisterClass<CSpyObjStrLine>();

} // namespace

CSpyObjStrLine::CSpyObjStrLine() = default;
CSpyObjStrLine::~CSpyObjStrLine() = default;

CSpyObject* CSpyObjStrLine::Create() { return new CSpyObjStrLine(); }

void CSpyObjStrLine::Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
                          const std::string& folder) {
  static constexpr FormatWord kHorzWords[] = {{"left", kLeft}, {"center", kCenter}, {"right", kRight}};
  static constexpr FormatWord kVertWords[] = {{"top", kTop}, {"center", kMiddle}, {"bottom", kBottom}};

  CSpyObject::Init(name, room, ini, folder);
  InitCaptionPicture(ini);
  InitCaptionSize(ini);
  m_HorzBorder = ini.getInt("HorzBorders", 0);
  m_VertBorder = ini.getInt("VertBorders", 0);
  m_FontName = ini.getValue("Font");
  GUI::WidgetHost* gui = GUI::WidgetHost::Get();
  m_Font = gui ? gui->GetFont(m_FontName) : nullptr;
  m_FontSize = DataRange::Read(ini, "FontSize", 1.f, DataRange::kFontSize);
  // An absent or unknown word falls back to left, and to top for the vertical format.
  m_HorzFormat = FormatFromWord(ini.getString("HorzFormat", ""), kHorzWords, kLeft);
  m_VertFormat = FormatFromWord(ini.getString("VertFormat", ""), kVertWords, kTop);
  m_TextKey = ini.getString("StringID", "");
  m_InitialTextColor = ReadColor(ini, "TextColor");
}

void CSpyObjStrLine::CopyFrom(const CSpyObject& other) {
  CSpyObjImage::CopyFrom(other);
  const auto* line = dynamic_cast<const CSpyObjStrLine*>(&other);
  if (!line)
    return;
  m_FontName = line->m_FontName;
  m_Font = line->m_Font;
  m_FontSize = line->m_FontSize;
  m_HorzFormat = line->m_HorzFormat;
  m_VertFormat = line->m_VertFormat;
  m_TextKey = line->m_TextKey;
  m_InitialTextColor = line->m_InitialTextColor;
  m_HorzBorder = line->m_HorzBorder;
  m_VertBorder = line->m_VertBorder;
  m_TextColor = line->m_TextColor;
  // Assigned directly and not through SetText, so copying neither measures the text nor logs about
  // its size.
  m_Text = line->m_Text;
}

float CSpyObjStrLine::GetScaledWidth() const {
  // An icon's size is its image's own and ignores the zoom. Otherwise a width of 200 at zoom 0.5
  // gives 100.
  if (IsIconMode() && GetIconImage())
    return static_cast<float>(GetIconImage()->getWidth());
  return (GetImage() ? PictureWidth() : static_cast<float>(GetWidth())) * GetZoom().x;
}

float CSpyObjStrLine::GetScaledHeight() const {
  if (IsIconMode() && GetIconImage())
    return static_cast<float>(GetIconImage()->getHeight());
  return (GetImage() ? PictureHeight() : static_cast<float>(GetHeight())) * GetZoom().y;
}

bool CSpyObjStrLine::HitTest(int x, int y) const { return HitCaption(x, y); }

void CSpyObjStrLine::Render() {
  // A colour of 0 hides only the background; RenderOverlay does not test it, so the text still
  // shows.
  if (GetColor() == 0)
    return;
  if (GetImage()) {
    CSpyObjImage::Render();
    return;
  }
  if (CResManager* resources = CResManager::getSingleton())
    resources->DrawSolidRect(GetPosition(), GetScaledWidth(), GetScaledHeight(), GetDrawColor(), GetAngle(), nullptr);
}

void CSpyObjStrLine::RenderOverlay() {
  if (!m_Font)
    return;
  const aVector2 zoom = GetZoom(), position = GetPosition();
  const float width = GetScaledWidth(), height = GetScaledHeight();
  const float insetX = static_cast<float>(m_HorzBorder) * zoom.x, insetY = static_cast<float>(m_VertBorder) * zoom.y;
  // The font belongs to the GUI and SetText also changes its size and rotation, so colour,
  // rotation and size are all set again before each draw.
  m_Font->setColor(ScaleAlpha(m_TextColor, GetAlpha()));
  m_Font->setRotation(GetAngle());
  m_Font->setSize((zoom.y + zoom.x) * kFontZoomFactor * m_FontSize);
  // This is the anchor the text is aligned to, not always its left edge. With a width of 200, a
  // border of 10 and zoom 1, left anchors at 10, centre at 100 and right at 190 from the position.
  // The borders do not affect a centred anchor.
  const float x = position.x + (m_HorzFormat == kCenter  ? width * 0.5f
                                : m_HorzFormat == kRight ? width - insetX
                                                         : insetX);
  const float y = position.y + (m_VertFormat == kMiddle   ? height * 0.5f
                                : m_VertFormat == kBottom ? height - insetY
                                                          : insetY);
  // The two formats use separate bits, so adding them equals combining the flags: centre 1 and
  // bottom 8 give 9.
  m_Font->drawText(x, y, m_Text, static_cast<std::uint32_t>(m_HorzFormat + m_VertFormat));
}

void CSpyObjStrLine::SetText(const std::u16string& text) {
  // Stored before the font check, so GetText and saving work even without a font.
  m_Text = text;
  if (!m_Font)
    return;
  m_Font->setSize(m_FontSize);
  m_Font->setRotation(GetAngle());
  float textWidth = 0.f, textHeight = 0.f;
  m_Font->getTextSize(textWidth, textHeight, text);
  const aVector2 zoom = GetZoom();
  // Adding 0.55 before truncation rounds to a whole size, going up from a fraction of about 0.45.
  // A width of 200 with borders of 10 at zoom 1 gives 180.55, so 180.
  const int boxWidth = a_truncTo<int>(GetScaledWidth() - 2.f * static_cast<float>(m_HorzBorder) * zoom.x + 0.55);
  const int boxHeight = a_truncTo<int>(GetScaledHeight() - 2.f * static_cast<float>(m_VertBorder) * zoom.y + 0.55);
  if (static_cast<float>(boxWidth) < textWidth || static_cast<float>(boxHeight) < textHeight)
    a_log("CSpyObjStrLine::SetText(). Warning, set text for object '%s' is too big!", GetName().c_str());
}

void CSpyObjStrLine::ResetToInitial() {
  // The base reset comes first because SetText measures against the box at the current zoom.
  CSpyObjImage::ResetToInitial();
  SetTextColor(m_InitialTextColor);
  CResManager* resources = CResManager::getSingleton();
  SetText(!m_TextKey.empty() && resources ? resources->GetText(m_TextKey, "") : std::u16string());
}

void CSpyObjStrLine::SaveSelf(SaveLoadSystem& system, SaveWriter& out) {
  CSpyObjImage::SaveSelf(system, out);
  out.writeWString(m_Text);
  out.writeUInt32(m_TextColor);
}

void CSpyObjStrLine::LoadSelf(SaveLoadSystem& system, SaveReader& in) {
  CSpyObjImage::LoadSelf(system, in);
  // Both values are read in the order SaveSelf wrote them and kept in locals, so a failed read
  // leaves the text and colour as they were. The base part has been loaded by then.
  std::u16string text = in.readWString();
  const std::uint32_t color = in.readUInt32();
  if (in.failed())
    return;
  m_Text = std::move(text);
  m_TextColor = color;
}
