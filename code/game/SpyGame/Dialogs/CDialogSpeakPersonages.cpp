/*
 * Runs a conversation in one of two layouts, a normal text box or a big one for a single speaker.
 * Create finds both boxes, StartPersonagesDialog checks its input and hands over to the base
 * class's Start, and ChooseLayout sets the m_BigText flag that ShowSpeaker and LineTextWidget then
 * follow.
 */
#include "game/SpyGame/Dialogs/CDialogSpeakPersonages.h"

#include "gui/Widget.h"
#include "kernel/a_log.h"

void CDialogSpeakPersonages::Create() {
  if (m_State != kNotCreated)
    return;
  m_Window = FindUnderRoot("PersDialog");
  if (m_Window)
    m_Window->SetNotifyRender(true);
  FindParts("DialogText");
  m_BigTextBack = FindInWindow("BigTextBack");
  m_BigTextWidget = m_BigTextBack ? m_BigTextBack->FindChild("DialogTextBig", true) : nullptr;
  if (m_BigTextBack && !m_BigTextWidget)
    a_log("CDialogBase: widget \"%s\" not found", "DialogTextBig");
  CDialogBase::Create();
}

bool CDialogSpeakPersonages::StartPersonagesDialog(const std::string& conversationName, const std::string& textSection,
                                                   const std::string& mainPersonage,
                                                   const std::vector<std::string>& personages) {
  if (m_State == kNotCreated)
    return false;
  // Without a first personage there is no one to stand on the right.
  if (personages.empty()) {
    a_softAssertFailed("!dialogWithPersonages.empty()", __PRETTY_FUNCTION__,
                       "code/game/SpyGame/Dialogs/DialogSpeakPersonages", 137);
    return false;
  }
  return Start(conversationName, textSection, mainPersonage, personages);
}

void CDialogSpeakPersonages::SetBigText(bool on) {
  m_BigText = on;
  if (m_BigTextBack)
    m_BigTextBack->SetVisible(on);
}

void CDialogSpeakPersonages::ChooseLayout() {
  SetBigText(true);
  std::string first, speaker, key;
  for (std::uint32_t n = 1; n <= kLastLineSearched && GetLineKey(n, speaker, key); ++n) {
    if (first.empty())
      first = speaker;
    else if (speaker != first) {
      SetBigText(false);
      return;
    }
  }
}

void CDialogSpeakPersonages::ShowSpeaker(const std::string& speaker, bool animate) {
  if (m_BigText && speaker != m_MainPersonage)
    m_Left.SetSpeaking(speaker, animate);
  else
    CDialogConversation::ShowSpeaker(speaker, animate);
}
