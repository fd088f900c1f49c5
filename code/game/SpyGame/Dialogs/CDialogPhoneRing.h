#pragma once
// A phone conversation in the window "PhoneRing" over a screen that darkens to half in half
// a second; its text is "PhoneDialogText".
#include "game/SpyGame/Dialogs/CDialogConversation.h"

class CDialogPhoneRing : public CDialogConversation {
public:
  // Backdrop steps per second, and its darkest alpha.
  static constexpr float kBackdropSpeed = 2.f;
  static constexpr float kBackdropAlpha = 0.5f;

  CDialogPhoneRing() = default;
  ~CDialogPhoneRing() override = default;

  void Create() override;
  // The backdrop starts clear.
  void Show() override;

  // Only when created; an empty personages list is logged and refused. True when shown.
  bool StartPhoneSpeak(const std::string& conversationName, const std::string& textSection,
                       const std::string& mainPersonage, const std::vector<std::string>& personages);
  // The backdrop darkens, then the conversation's fades.
  void Update(float dt);

  float GetBackdrop() const { return m_Backdrop; }

private:
  // Shown again, and the darkened screen drawn before the window.
  bool OnBeginRender(const GUI::EventArgs& args);

  float m_Backdrop = 0.f;
};
