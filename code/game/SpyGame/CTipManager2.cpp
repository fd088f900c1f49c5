/*
 * Finds the balloon2 window and its text for the shared tip logic, and starts the fade-out when
 * mouse button 0 is pressed, wherever the pointer is.
 */
#include "game/SpyGame/CTipManager2.h"

#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_log.h"

CTipManager2::CTipManager2() : SaveLoadEntity("<tip_manager>") {}

CTipManager2::~CTipManager2() = default;

void CTipManager2::Init(const std::string& path) {
  const GUI::Server* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  m_Window = gui && gui->GetRoot() ? gui->GetRoot()->FindChild("balloon2", true) : nullptr;
  // The window is itself the balloon here, so both pointers name one widget.
  m_Balloon = m_Window;
  m_Text = m_Window ? m_Window->FindChild("text", true) : nullptr;
  if (!m_Window || !m_Text)
    a_log("CTipManager2::Init(). Widget '%s' not found", m_Window ? "text" : "balloon2");
  Load(path);
}

bool CTipManager2::CloseOnInput() {
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  if (!input || input->getMouseButtonState(0) != A_KEY_PRESSED)
    return false;
  StartFadeOut();
  return true;
}
