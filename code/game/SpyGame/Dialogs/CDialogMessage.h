#pragma once
// The message dialog: a text of a room or of the investigation in the window "Message",
// which rises from below the screen to its scripted place while it fades in, and, when its
// countdown runs out, sinks and fades away the same way. A click anywhere on it hides it at
// once. The countdown only runs while the message is shown, so a message closed early keeps
// the rest of its time for the next one. Saved under "<DialogMessage>".
#include "game/CDialogBase.h"
#include "game/SaveLoadEntity.h"

#include <algorithm>
#include <cstdint>
#include <string>

class aSound;

class CDialogMessage : public CDialogBase, public SaveLoadEntity {
public:
  enum SlideState : std::int32_t { kStill = 0, kSlidingIn = 1, kSlidingOut = 2 };
  // Slide steps per second: a slide takes a third of a second.
  static constexpr float kSlideSpeed = 3.f;
  static constexpr const char* kSaveKey = "<DialogMessage>";

  CDialogMessage();
  ~CDialogMessage() override;

  void Create() override;
  // Starts the slide in from the bottom of the screen and plays the appear sound.
  void Show() override;
  // Visible, or still sliding in.
  bool IsShown() const override;

  // Keeps the key and shows its text.
  void ShowText(const std::string& textKey, const std::string& textSection);
  // Nothing when that key is shown already; a running countdown stays in force.
  void ShowMessage(const std::string& textKey, const std::string& textSection);
  // With the key already shown only the countdown starts again.
  void ShowTimedMessage(const std::string& textKey, const std::string& textSection, float seconds);
  // The small portrait "PersIcon" shows "<name>_icon" when there is such an image.
  void SetPersonage(const std::string& name);
  // The countdown, then the slide.
  void Update(float dt);

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

  float GetRemainingTime() const { return m_RemainingTime; }
  // A countdown longer than that many seconds is cut to them.
  void CutRemainingTime(float seconds) { m_RemainingTime = std::min(m_RemainingTime, seconds); }
  bool IsTimed() const { return m_Timed; }
  float GetSlideValue() const { return m_SlideValue; }
  std::int32_t GetSlideState() const { return m_SlideState; }
  const std::string& GetTextKey() const { return m_TextKey; }
  const std::string& GetPersonage() const { return m_Personage; }

private:
  bool OnClick(const GUI::EventArgs& args);
  // Alpha and height of the window for the slide value.
  void PlaceWindow();

  GUI::Widget* m_Text = nullptr;
  float m_RemainingTime = 0.f;
  bool m_Timed = false;
  std::int32_t m_HomeX = 0;
  std::int32_t m_HomeY = 0;
  std::int32_t m_ScreenHeight = 768;
  float m_InitialAlpha = 1.f;
  float m_SlideValue = 0.f;
  std::int32_t m_SlideState = kStill;
  std::string m_TextKey;
  std::string m_Personage;
  aSound* m_Sound = nullptr; // owned by the sound manager
};
