#pragma once
// The message dialog: a text of a room or of the investigation in the window "Message",
// which rises from below the screen to its place while it fades in, and, when its countdown
// runs out, sinks and fades away the same way. Its place is the scripted one unless that
// covers a control or a clue of the screen: then the nearest place above it (or beside it)
// that covers none. A click anywhere on it hides it at
// once. The countdown only runs while the message is shown, so a message closed early keeps
// the rest of its time for the next one. Saved under "<DialogMessage>".
#include "game/CDialogBase.h"
#include "game/SaveLoadEntity.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class aSound;

class CDialogMessage : public CDialogBase, public SaveLoadEntity {
public:
  enum SlideState : std::int32_t { kStill = 0, kSlidingIn = 1, kSlidingOut = 2 };
  // Slide steps per second: a slide takes a third of a second.
  static constexpr float kSlideSpeed = 3.f;
  // The places tried above the scripted one lie this far apart.
  static constexpr int kRiseStepPx = 8;
  static constexpr const char* kSaveKey = "<DialogMessage>";

  CDialogMessage();
  ~CDialogMessage() override;

  void Create() override;
  // Starts the slide in from the bottom of the screen and plays the appear sound.
  void Show() override;
  // Visible, or still sliding in; a suspended message is not shown.
  bool IsShown() const override;
  // Also ends a suspension.
  void Hide() override;
  // Gone at once, also while it still rises (a plain Hide lets a rise run on unseen).
  void Close();
  // A shown message out of sight, its countdown and its rise held; nothing otherwise.
  void Suspend();
  // A suspended message back as it stood (without its sound, and behind any window shown
  // meanwhile); nothing otherwise.
  void Resume();
  bool IsSuspended() const { return m_Suspended; }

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
  // The screen rectangles of what the message must leave clear, asked each time it rises.
  using OccupiedAreas = std::function<std::vector<aRect>()>;
  // Where the message may stand (a screen rectangle) and what it must not cover there. Without
  // them it stands at its scripted place.
  void SetPlacement(const aRect& area, OccupiedAreas occupied);
  // A shown message chooses its place again (the screen changed under it) and moves there.
  void PlaceAgain();
  // Where the window stands once it has risen.
  std::int32_t GetHomeX() const { return m_HomeX; }
  std::int32_t GetHomeY() const { return m_HomeY; }

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

  float GetRemainingTime() const { return m_RemainingTime; }
  // A countdown longer than that many seconds is cut to them (the player has moved on from
  // the message).
  void CutRemainingTime(float seconds);
  // The countdown of the message shown was cut.
  bool IsCut() const { return m_Cut; }
  bool IsTimed() const { return m_Timed; }
  float GetSlideValue() const { return m_SlideValue; }
  std::int32_t GetSlideState() const { return m_SlideState; }
  const std::string& GetTextKey() const { return m_TextKey; }
  const std::string& GetPersonage() const { return m_Personage; }

private:
  bool OnClick(const GUI::EventArgs& args);
  // Alpha and height of the window for the slide value.
  void PlaceWindow();
  // The home the window rises to: the scripted place, else the first place from there up (at
  // the scripted x, the area's left edge, then its right edge) that covers nothing occupied;
  // when every place covers something, the one that covers least.
  void ChooseHome();

  GUI::Widget* m_Text = nullptr;
  float m_RemainingTime = 0.f;
  bool m_Timed = false;
  std::int32_t m_ScriptedX = 0;
  std::int32_t m_ScriptedY = 0;
  std::int32_t m_HomeX = 0;
  std::int32_t m_HomeY = 0;
  aRect m_Area;
  OccupiedAreas m_Occupied;
  std::int32_t m_ScreenHeight = 768;
  float m_InitialAlpha = 1.f;
  float m_SlideValue = 0.f;
  std::int32_t m_SlideState = kStill;
  std::string m_TextKey;
  std::string m_Personage;
  aSound* m_Sound = nullptr; // owned by the sound manager
  bool m_Suspended = false;
  bool m_Cut = false;
};
