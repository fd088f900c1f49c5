#pragma once
// A conversation between personages in the window "PersDialog", its text in "DialogText".
// A conversation in which only one personage speaks is shown in the big text box
// "BigTextBack" (text "DialogTextBig"), with that personage speaking on the left.
#include "game/SpyGame/Dialogs/CDialogConversation.h"

class CDialogSpeakPersonages : public CDialogConversation {
public:
  CDialogSpeakPersonages() = default;
  ~CDialogSpeakPersonages() override = default;

  void Create() override;

  // Only when created; an empty personages list is logged and refused. True when shown.
  bool StartPersonagesDialog(const std::string& conversationName, const std::string& textSection,
                             const std::string& mainPersonage, const std::vector<std::string>& personages);

  bool IsBigText() const { return m_BigText; }

protected:
  void ChooseLayout() override;
  void ShowSpeaker(const std::string& speaker, bool animate) override;
  GUI::Widget* LineTextWidget() const override { return m_BigText ? m_BigTextWidget : m_Text; }

private:
  void SetBigText(bool on);

  GUI::Widget* m_BigTextBack = nullptr;
  GUI::Widget* m_BigTextWidget = nullptr;
  bool m_BigText = false;
};
