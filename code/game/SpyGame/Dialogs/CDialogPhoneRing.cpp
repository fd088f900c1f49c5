/*
 * Runs a phone conversation over a screen that darkens behind it. Create hooks the window's
 * begin-render event, so OnBeginRender paints a rectangle over the game area before the window
 * itself. Update moves the shared m_Backdrop from 0 up to 1, and the render handler turns it into
 * an alpha. StartPhoneSpeak needs Create to have run.
 */
#include "game/SpyGame/Dialogs/CDialogPhoneRing.h"

#include "game/CResManager.h"
#include "gfx/aGraphServer.h"
#include "gui/Widget.h"
#include "kernel/a_log.h"

#include <algorithm>

void CDialogPhoneRing::Create() {
  if (m_State != kNotCreated)
    return;
  m_Window = FindUnderRoot("PhoneRing");
  if (m_Window)
    m_Window->SetNotifyRender(true);
  FindParts("PhoneDialogText");
  Subscribe(m_Window, GUI::Widget::EventBeginRender, &CDialogPhoneRing::OnBeginRender);
  CDialogBase::Create();
}

void CDialogPhoneRing::Show() {
  // Cleared before the base shows the window, so a second call does not open with the darkness the
  // last one ended on.
  m_Backdrop = 0.f;
  CDialogBase::Show();
}

bool CDialogPhoneRing::StartPhoneSpeak(const std::string& conversationName, const std::string& textSection,
                                       const std::string& mainPersonage, const std::vector<std::string>& personages) {
  if (m_State == kNotCreated)
    return false;
  // Without a first personage there is no one to stand on the right.
  if (personages.empty()) {
    a_softAssertFailed("!dialogWithPersonages.empty()", __PRETTY_FUNCTION__,
                       "code/game/SpyGame/Dialogs/DialogPhoneRing", 140);
    return false;
  }
  return Start(conversationName, textSection, mainPersonage, personages);
}

void CDialogPhoneRing::Update(float dt) {
  if (m_State != kShown)
    return;
  m_Backdrop = std::min(m_Backdrop + dt * kBackdropSpeed, 1.f);
  CDialogConversation::Update(dt);
}

bool CDialogPhoneRing::OnBeginRender(const GUI::EventArgs&) {
  m_State = kShown;
  CResManager* resources = aSingleton<CResManager>::getSingleton();
  const aGraphServer* graphics = aGraphServer::getInstance();
  if (!resources || !graphics)
    return true;
  aGDI& gdi = resources->GetGDI();
  // The alpha fills the top byte and the colour stays black: a quarter of a second in, m_Backdrop
  // is 0.5 and 0.5 * 0.5 * 255 is cut to 63.
  const auto alpha = static_cast<std::uint32_t>(m_Backdrop * kBackdropAlpha * 255.f);
  gdi.setColor(alpha << 24);
  gdi.drawRect(0.f, 0.f, static_cast<float>(graphics->getGameWidth()), static_cast<float>(graphics->getGameHeight()),
               true);
  return true;
}
