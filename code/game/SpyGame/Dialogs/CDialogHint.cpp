/*
 * Shows a tooltip once the mouse has rested. Update must run also while the hint is hidden,
 * because it gathers the rest time that CanShowAt tests; ShowAt then sizes, places and shows the
 * window without testing again. Hide clears the rest time, so the next hint needs a new rest.
 */
#include "game/SpyGame/Dialogs/CDialogHint.h"

#include "game/CResManager.h"
#include "gfx/aGraphServer.h"
#include "gui/StaticText.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"

#include <algorithm>
#include <cmath>

CDialogHint::~CDialogHint() {
  // The window may be gone before this dialog, so it is touched only while alive.
  if (m_State != kNotCreated && IsWindowAlive())
    m_Window->SetSize(m_DefaultWidth, m_DefaultHeight);
}

void CDialogHint::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("Hint");
  m_Text = FindInWindow("text");
  if (m_Window) {
    m_DefaultWidth = m_Window->GetWidth();
    m_DefaultHeight = m_Window->GetHeight();
  }
  if (CResManager* resources = aSingleton<CResManager>::getSingleton())
    m_Sound = resources->GetSoundManager().GetSound("show_hint", "");
  CDialogBase::Create();
}

void CDialogHint::Hide() {
  CDialogBase::Hide();
  m_RestTime = 0.f;
}

bool CDialogHint::CanShowAt(int x, int y) const {
  return !IsShown() && m_RestTime >= kRestSeconds && (x != m_AnchorX || y != m_AnchorY);
}

void CDialogHint::ShowAt(int x, int y, int minWidth, const std::string& textKey, const std::string& textSection) {
  if (m_State == kNotCreated || !m_Window)
    return;
  m_AnchorX = x;
  m_AnchorY = y;
  const int width = std::max(minWidth, m_DefaultWidth);
  m_Window->SetWidth(width);
  const int inset = m_Text ? m_Text->GetRect().x : 0;
  int textHeight = 0;
  if (m_Text) {
    // The text's x serves as the margin on all four sides. The text is wrapped at the final width
    // first, as its height depends on that.
    m_Text->SetSize(width - 2 * inset, 1000);
    m_Text->SetText(GetLocalizedText(textKey, textSection));
    auto* text = dynamic_cast<GUI::StaticText*>(m_Text);
    textHeight = text ? static_cast<int>(std::lround(text->GetTextHeight())) : 0;
    m_Text->SetHeight(textHeight);
  }
  const int height = textHeight + 2 * inset;
  m_Window->SetHeight(height);

  const aGraphServer* graphics = aGraphServer::getInstance();
  const int screenWidth = graphics ? graphics->getGameWidth() : 1024;
  const int screenHeight = graphics ? graphics->getGameHeight() : 768;
  // Two pixels above the point: y 300 and height 60 give 238. With y 40 the result is -22, so the
  // hint goes below, to 64.
  int top = y - height - 2;
  if (top < 0)
    top = y + 24;
  if (top + height > screenHeight)
    top = screenHeight - height;
  // Centred on x, then pushed back inside: x 1000 and width 200 give 900, which on a screen 1024
  // wide becomes 824.
  int left = std::max(x - width / 2, 0);
  if (left + width > screenWidth)
    left = screenWidth - width;
  m_Window->SetPosition(left, top);

  m_FadeAlpha = 0.f;
  m_ShownTime = 0.f;
  m_Window->SetAlpha(0.f);
  if (m_Sound)
    m_Sound->Play(false, false);
  Show();
}

void CDialogHint::Update(float dt) {
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  int x = m_LastMouseX, y = m_LastMouseY;
  // Without an input server the position counts as unchanged and the rest time goes on growing.
  if (input)
    input->getMousePos(x, y);
  if (x == m_LastMouseX && y == m_LastMouseY)
    m_RestTime += dt;
  else
    m_RestTime = 0.f;
  m_LastMouseX = x;
  m_LastMouseY = y;
  if (!IsShown())
    return;
  auto down = [input](int button) { return input && input->getMouseButtonState(button) >= A_KEY_PRESSED; };
  // A rest time of zero is how a mouse move shows here.
  if (m_RestTime == 0.f || down(0) || down(1) || m_ShownTime >= kLongestSeconds) {
    Hide();
    return;
  }
  // At 5 per second the hint is opaque after 0.2 seconds.
  m_FadeAlpha = std::min(m_FadeAlpha + dt * kFadeSpeed, 1.f);
  if (m_Window)
    m_Window->SetAlpha(m_FadeAlpha);
  m_ShownTime += dt;
}
