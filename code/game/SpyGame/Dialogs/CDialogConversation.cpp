#include "game/SpyGame/Dialogs/CDialogConversation.h"

#include "game/CResManager.h"
#include "gui/StaticText.h"
#include "util/a_string.h"

#include <algorithm>

bool CDialogConversation::GetLineKey(std::uint32_t n, std::string& speaker, std::string& key) const {
  CResManager* resources = aSingleton<CResManager>::getSingleton();
  if (!resources)
    return false;
  for (const std::string& name : m_Speakers) {
    const std::string candidate = a_format("%s_%s_%u", m_ConversationName.c_str(), name.c_str(), n);
    if (resources->GetTextTable().findText(candidate, m_TextSection)) {
      speaker = name;
      key = candidate;
      return true;
    }
  }
  return false;
}

void CDialogConversation::FindParts(const char* textName) {
  m_Left.Init(m_Window, "Left");
  m_Right.Init(m_Window, "Right");
  m_Text = FindInWindow(textName);
  if (auto* text = dynamic_cast<GUI::StaticText*>(m_Text))
    text->SetHorzFormatting(GUI::StaticText::kFormatCenter);
  Subscribe(FindNeeded("Continue"), GUI::Widget::EventClick, &CDialogConversation::OnContinue);
}

void CDialogConversation::ShowSpeaker(const std::string& speaker, bool animate) {
  if (speaker == m_MainPersonage) {
    m_Left.SetSpeaking(m_MainPersonage, animate);
    m_Right.SetSilent(m_OtherPersonage, animate);
  } else {
    // Any speaker but the main one takes over the right side, so more than two personages can take
    // part.
    m_OtherPersonage = speaker;
    m_Left.SetSilent(m_MainPersonage, animate);
    m_Right.SetSpeaking(m_OtherPersonage, animate);
  }
}

bool CDialogConversation::ShowNextLine(bool animate) {
  std::string speaker, key;
  ++m_LineNumber;
  if (!GetLineKey(m_LineNumber, speaker, key))
    return false;
  ShowSpeaker(speaker, animate);
  if (GUI::Widget* text = LineTextWidget())
    text->SetText(GetLocalizedText(key, m_TextSection));
  return true;
}

bool CDialogConversation::Start(const std::string& conversationName, const std::string& textSection,
                                const std::string& mainPersonage, const std::vector<std::string>& personages) {
  m_ConversationName = conversationName;
  m_TextSection = textSection;
  m_MainPersonage = mainPersonage;
  m_Speakers = personages;
  // The main personage is searched last, so a given personage wins when both have a text for the
  // same line.
  m_Speakers.push_back(mainPersonage);
  m_LineNumber = 0;
  m_Left.ClearPhotos();
  m_Right.ClearPhotos();

  // Needs a list that is not empty. The first personage stands in when the search meets only lines
  // of the main one; the search ends at the first missing number.
  m_OtherPersonage = personages.front();
  std::string speaker, key;
  for (std::uint32_t n = 1; n <= kLastLineSearched && GetLineKey(n, speaker, key); ++n)
    if (speaker != mainPersonage) {
      m_OtherPersonage = speaker;
      break;
    }
  ChooseLayout();
  if (!ShowNextLine(false))
    return false;
  Show();
  return true;
}

void CDialogConversation::Update(float dt) {
  if (m_State != kShown)
    return;
  m_Left.UpdateFade(dt);
  m_Right.UpdateFade(dt);
  if (m_Text)
    m_Text->SetAlpha(std::min(m_Left.GetFadingAlpha(), m_Right.GetFadingAlpha()));
}

bool CDialogConversation::OnContinue(const GUI::EventArgs&) {
  // Fades still running are completed first, so a quick second click starts the next cross-fade
  // from finished portraits.
  m_Left.FinishFade();
  m_Right.FinishFade();
  if (!ShowNextLine(true))
    Hide();
  return true;
}
