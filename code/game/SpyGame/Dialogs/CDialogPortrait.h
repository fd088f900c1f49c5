#pragma once
// One side ("Left" or "Right") of a conversation window: the personage's photo and name
// plate, with a grey photo and plate for when it is silent. Turning from speaking to silent
// and back cross-fades the two in a third of a second.
#include <string>

namespace GUI {
class Widget;
}

class CDialogPortrait {
public:
  // Fade steps per second.
  static constexpr float kFadeSpeed = 3.f;

  // Finds the side's four widgets under the window; a missing one is logged and skipped.
  void Init(GUI::Widget* window, const std::string& side);
  // The photo and the name plate of the personage, speaking; without animate at once.
  void SetSpeaking(const std::string& name, bool animate);
  // The grey photo and the grey name plate, silent; without animate at once.
  void SetSilent(const std::string& name, bool animate);
  void UpdateFade(float dt);
  void FinishFade();
  // Both photos lose their pictures.
  void ClearPhotos();
  // The alpha of the widget fading in; 1 while no fade runs.
  float GetFadingAlpha() const;
  bool IsFading() const { return m_Fading != nullptr; }
  bool IsSpeaking() const { return m_Speaking; }

  GUI::Widget* GetPhoto() const { return m_Photo; }
  GUI::Widget* GetPhotoGray() const { return m_PhotoGray; }
  GUI::Widget* GetName() const { return m_Name; }
  GUI::Widget* GetNameGray() const { return m_NameGray; }

private:
  // The other widgets follow the fading one's alpha.
  void ApplyFade(float alpha);

  GUI::Widget* m_Photo = nullptr;
  GUI::Widget* m_PhotoGray = nullptr;
  GUI::Widget* m_Name = nullptr;
  GUI::Widget* m_NameGray = nullptr;
  GUI::Widget* m_Fading = nullptr;
  bool m_Speaking = false;
  std::string m_Side;
};
