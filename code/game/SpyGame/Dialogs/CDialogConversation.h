#pragma once
// What the phone call and the conversation between personages share: a conversation is a
// numbered series of lines in the text tables, the key of line n spoken by personage P being
// "<conversation>_<P>_<n>"; which personage speaks a line is the first of the speakers (the
// given personages, then the main one) that has a key for it. The main personage stands on
// the left, the other one on the right; each "Continue" shows the next line with a
// cross-fade of the portraits, and the first missing line ends the conversation (hidden).
#include "game/CDialogBase.h"
#include "game/SpyGame/Dialogs/CDialogPortrait.h"

#include <cstdint>
#include <string>
#include <vector>

class CDialogConversation : public CDialogBase {
public:
  // Line numbers looked at when choosing the other personage and the big-text mode.
  static constexpr std::uint32_t kLastLineSearched = 99;

  // The first speaker with a text for line n, and its key; false when none has one.
  bool GetLineKey(std::uint32_t n, std::string& speaker, std::string& key) const;
  // The next line; false when there is none.
  bool ShowNextLine(bool animate);
  // Both portrait fades advance, and the text follows the slower one. Only while shown.
  void Update(float dt);

  const std::string& GetMainPersonage() const { return m_MainPersonage; }
  const std::string& GetOtherPersonage() const { return m_OtherPersonage; }
  const std::vector<std::string>& GetSpeakers() const { return m_Speakers; }
  std::uint32_t GetLineNumber() const { return m_LineNumber; }
  const CDialogPortrait& GetLeftPortrait() const { return m_Left; }
  const CDialogPortrait& GetRightPortrait() const { return m_Right; }

protected:
  // The window's portraits, its text widget (horizontally centred) and its "Continue".
  void FindParts(const char* textName);
  // Steps 2 to 5 of a start, after the caller checked its personages list (not empty).
  bool Start(const std::string& conversationName, const std::string& textSection, const std::string& mainPersonage,
             const std::vector<std::string>& personages);
  // A conversation between personages may choose its big-text mode once the other
  // personage is known.
  virtual void ChooseLayout() {}
  // Where a line spoken by the other personage goes, and which widget shows the text.
  virtual void ShowSpeaker(const std::string& speaker, bool animate);
  virtual GUI::Widget* LineTextWidget() const { return m_Text; }

  CDialogPortrait m_Left;
  CDialogPortrait m_Right;
  GUI::Widget* m_Text = nullptr;
  std::string m_ConversationName;
  std::string m_TextSection;
  std::string m_MainPersonage;
  std::string m_OtherPersonage;
  std::vector<std::string> m_Speakers;
  std::uint32_t m_LineNumber = 0;

private:
  bool OnContinue(const GUI::EventArgs& args);
};
