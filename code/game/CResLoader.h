#pragma once
// The loading screen: the window "LoadingScreen" of "gui:LoadingScreen.agui" with an optional
// investigation number and caption, and a progress bar that grows from its centre while the
// resource manager loads its queues one slice per frame.
#include "util/a_singleton.h"

#include <cstdint>
#include <string>

class CResManager;
class aImage;
namespace GUI {
class Widget;
class Server;
} // namespace GUI

class CResLoader : public aSingleton<CResLoader> {
public:
  enum State : std::int32_t { kNotInitialised = 0, kReady = 1, kShown = 2, kLoading = 3, kFinished = 4 };

  static constexpr int kBarLeftPx = 169;
  static constexpr int kBarTopPx = 560;
  static constexpr const char* kNumberFont = "kokila26";
  // The screen's image lists, in load order (group "LoadingScreen").
  static constexpr const char* kImageLists[] = {"images:LoadingScreen/_images.list",
                                                "language:Images/LoadingScreen/_images.list"};

  CResLoader() = default;

  // Loads the screen's images and GUI script and finds its widgets; only once. A widget or
  // image that is missing is logged and the screen goes on without it.
  void Init(CResManager* resources);
  // Number -1 hides the number and the caption. Only when ready or finished.
  void Show(int investigationNumber);
  // Starts the load of everything queued. Only when shown.
  void Start();
  // One frame; gives the state after the frame: kFinished exactly once, on the frame the
  // load completed, then kReady.
  std::int32_t Update(float dt);
  void Render();

  std::int32_t GetState() const { return m_State; }
  float GetFade() const { return m_Fade; }
  GUI::Widget* GetWindow() const { return m_Window; }
  GUI::Widget* GetNumberText() const { return m_NumberText; }
  GUI::Widget* GetCaptionText() const { return m_CaptionText; }
  // Where Render draws the bar at a progress: its left edge and its drawn width.
  void GetBarSpan(float progress, int& leftPx, int& widthPx) const;

private:
  GUI::Widget* FindWidget(GUI::Widget* parent, const char* name) const;
  void SetTextsAlpha(float alpha);
  void UpdateMouseMode(bool loading);

  std::int32_t m_State = kNotInitialised;
  CResManager* m_ResManager = nullptr;
  GUI::Widget* m_Window = nullptr;
  aImage* m_ProgressImage = nullptr;
  GUI::Widget* m_NumberText = nullptr;
  GUI::Widget* m_CaptionText = nullptr;
  float m_Fade = 0.f;
  std::int16_t m_BarCentreX = 0;
  std::int16_t m_BarTopY = 0;
  std::uint16_t m_BarWidth = 0;
  std::uint16_t m_BarHeight = 0;
};
