#pragma once
// The hint tooltip "Hint": a text that shows above the point where the mouse rests (below
// it near the top of the screen), as wide as the text needs beyond a least width, fading in,
// and gone when the mouse moves, a button goes down, or after 20 seconds.
#include "game/CDialogBase.h"

#include <cstdint>
#include <string>

class aSound;

class CDialogHint : public CDialogBase {
public:
  // How long the mouse must rest before a hint may show, and how long one stays at most.
  static constexpr float kRestSeconds = 0.5f;
  static constexpr float kLongestSeconds = 20.f;
  // Fade-in steps per second.
  static constexpr float kFadeSpeed = 5.f;

  CDialogHint() = default;
  // Gives the window back its scripted size.
  ~CDialogHint() override;

  void Create() override;
  // Hidden, and the rest time starts again.
  void Hide() override;

  // Not shown, the mouse rested long enough, and another point than the last hint's.
  bool CanShowAt(int x, int y) const;
  void ShowAt(int x, int y, int minWidth, const std::string& textKey, const std::string& textSection);
  // Follows the mouse; hides the hint on a move, a button or its time.
  void Update(float dt);

  float GetRestTime() const { return m_RestTime; }
  float GetShownTime() const { return m_ShownTime; }

private:
  GUI::Widget* m_Text = nullptr;
  std::int32_t m_DefaultWidth = 0;
  std::int32_t m_DefaultHeight = 0;
  float m_FadeAlpha = 0.f;
  float m_ShownTime = 0.f;
  std::int32_t m_AnchorX = -1;
  std::int32_t m_AnchorY = -1;
  std::int32_t m_LastMouseX = 0;
  std::int32_t m_LastMouseY = 0;
  float m_RestTime = 0.f;
  aSound* m_Sound = nullptr; // owned by the sound manager
};
