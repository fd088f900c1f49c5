/*
 * Fits the evidence window to an item and its text. Create records the scripted rectangles once,
 * SetContent computes each layout from those records and not from the current sizes, and the
 * destructor puts them back. Growth passes from the item box to the panel, then to the text window
 * and to the window around them.
 */
#include "game/SpyGame/Dialogs/CDialogPickEvidence.h"

#include "gui/StaticText.h"
#include "kernel/a_log.h"

#include <algorithm>
#include <cmath>

namespace {

GUI::Widget* findDialogWidget(GUI::Widget* parent, const char* name) {
  GUI::Widget* widget = parent ? parent->FindChild(name, true) : nullptr;
  if (!widget)
    a_log("CDialogBase: widget \"%s\" not found", name);
  return widget;
}

void setRect(GUI::Widget* widget, int x, int y, int width, int height) {
  if (widget)
    widget->SetRect(aRect(x, y, width, height));
}

} // namespace

CDialogPickEvidence::~CDialogPickEvidence() {
  // The parts are raw pointers into the window's tree, so they may be touched only while that
  // window lives.
  if (m_State == kNotCreated || !IsWindowAlive())
    return;
  for (std::size_t part = 0; part < kPartCount; ++part)
    if (m_Parts[part])
      m_Parts[part]->SetRect(m_Recorded[part]);
}

void CDialogPickEvidence::Create() {
  // A second run would record rectangles that SetContent has already changed as if they were the
  // scripted ones.
  if (m_State != kNotCreated)
    return;
  FindWindow("PickEvidence");
  m_Parts[kWindow] = m_Window;
  m_Parts[kPanel] = FindInWindow("panel");
  m_Parts[kItemBox] = findDialogWidget(m_Parts[kPanel], "item_box");
  m_Parts[kOverStyle] = findDialogWidget(m_Parts[kPanel], "over_style");
  BindButton("Continue", kContinue);
  m_Parts[kTextWindow] = findDialogWidget(m_Parts[kPanel], "text_window");
  m_Parts[kTextWindowOverStyle] = findDialogWidget(m_Parts[kTextWindow], "text_window_over_style");
  m_Parts[kText] = findDialogWidget(m_Parts[kTextWindow], "text");
  for (std::size_t part = 0; part < kPartCount; ++part)
    m_Recorded[part] = m_Parts[part] ? m_Parts[part]->GetRect() : aRect();
  CDialogBase::Create();
}

void CDialogPickEvidence::SetContent(unsigned boxWidth, unsigned boxHeight, const std::u16string& text) {
  if (m_State == kNotCreated)
    return;
  const aRect& window = m_Recorded[kWindow];
  const aRect& box = m_Recorded[kItemBox];
  const aRect& panel = m_Recorded[kPanel];
  const aRect& textWindow = m_Recorded[kTextWindow];
  const aRect& textRect = m_Recorded[kText];
  GUI::Widget* textWidget = m_Parts[kText];

  // The layout is 16-bit: a size beyond that is taken at the largest.
  const int boxW = std::max<int>(box.width, static_cast<int>(std::min(boxWidth, 0xFFFFu)));
  const int boxH = std::max<int>(box.height, static_cast<int>(std::min(boxHeight, 0xFFFFu)));
  setRect(m_Parts[kItemBox], box.x, box.y, boxW, boxH);

  if (textWidget)
    textWidget->SetText(text);
  const bool hasText = !text.empty();
  if (m_Parts[kTextWindow])
    m_Parts[kTextWindow]->SetVisible(hasText);

  const int panelW = std::max<int>(panel.width + (boxW - box.width), panel.width);
  // The text parts widen by what the panel gained: a box 40 wider than scripted makes the panel,
  // the text window and the text 40 wider too.
  const int textWindowW = textWindow.width + (panelW - panel.width);
  const int textW = textRect.width + (textWindowW - textWindow.width);

  int textH = 0;
  int textWindowH = 0;
  if (hasText) {
    if (textWidget) {
      // The wrapped height depends on the width, so the final width is set first with a
      // provisional height; the measured one replaces it below.
      textWidget->SetSize(textW, 1000);
      SetTextNow(textWidget, text);
      auto* laidOut = dynamic_cast<GUI::StaticText*>(textWidget);
      textH = laidOut ? static_cast<int>(std::lround(laidOut->GetTextHeight())) : 0;
    }
    // The scripted margins around the text are kept: a window of 100 with a text of 60 and a
    // measured height of 90 becomes 130.
    textWindowH = textWindow.height - textRect.height + textH;
  }

  const int textWindowY = textWindow.y + (boxH - box.height);
  setRect(m_Parts[kTextWindow], textWindow.x, textWindowY, textWindowW, textWindowH);
  if (m_Parts[kTextWindowOverStyle])
    m_Parts[kTextWindowOverStyle]->SetSize(textWindowW, textWindowH);
  setRect(textWidget, textRect.x, textRect.y, textW, textH);

  const int bottomGap = panel.height - textWindow.y - textWindow.height;
  // The panel ends the scripted gap below its last visible part, which is the item box when there
  // is no text.
  const int panelH = (hasText ? textWindowY + textWindowH : box.y + boxH) + bottomGap;
  setRect(m_Parts[kPanel], panel.x, panel.y, panelW, panelH);
  if (m_Parts[kOverStyle])
    m_Parts[kOverStyle]->SetSize(panelW, panelH);

  const int growW = panelW - panel.width;
  const int growH = panelH - panel.height;
  // Half the growth goes to each side, which keeps the centre: 70 more in height moves the top up
  // by 35. growH is negative when the content needs less than the scripted panel, and the top then
  // moves down.
  setRect(m_Window, window.x - growW / 2, window.y - growH / 2, window.width + growW, window.height + growH);
}

aRect CDialogPickEvidence::GetItemBoxPosition() const {
  const GUI::Widget* box = m_Parts[kItemBox];
  if (!box || !m_Window)
    return {};
  return aRect(box->GetRect().x + m_Window->GetRect().x, box->GetRect().y + m_Window->GetRect().y, box->GetRect().width,
               box->GetRect().height);
}
