#pragma once
// What both tip managers share: the tips file, the records and their counters, the balloon
// that points from one of its four corners at a spot of the screen, and its fades.
//
// Tips file (an ini file): the first section holds FadeTime and CloseAnywhereTime (read
// from [General]); every later section is a tip of that name with the keys Quarter (corner
// 0 to 3, bit 0 left of the anchor, bit 1 above it; -1 chosen from the anchor), X and Y
// (the anchor when the caller gives -1), Width, TimesPerLevel and LevelsCount (-1: no
// limit). A tip's text is "tip.<name>" of the main text table.
#include "game/CDialogBase.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class aSound;
namespace GUI {
class Style;
}

struct TipRecord {
  std::string name;
  bool enabled = true;
  std::int32_t quarter = -1;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t textFormatting = 1;
  std::int32_t levelsCount = -1;
  std::int32_t levelsLeft = -1;
  std::int32_t timesPerLevel = -1;
  std::int32_t remaining = -1;
};

class CTipManagerBase {
public:
  // The record of free texts.
  static constexpr const char* kUserTip = "_UserTip_";
  static constexpr const char* kTextPrefix = "tip.";
  // The anchor's screen half: x from here on is the right half, y beyond here the lower.
  static constexpr std::int32_t kRightHalfX = 512;
  static constexpr std::int32_t kLowerHalfY = 384;

  CTipManagerBase() = default;
  virtual ~CTipManagerBase() = default;
  CTipManagerBase(const CTipManagerBase&) = delete;
  CTipManagerBase& operator=(const CTipManagerBase&) = delete;

  // Null (logged) for a name the tips file does not define.
  TipRecord* FindTip(const std::string& name);
  // Tries the tip: false when it is unknown, used up in this game or this investigation,
  // disabled, or tips are switched off (a try that gets that far still counts).
  bool TryShowTip(const std::string& name, std::int32_t x, std::int32_t y, const std::u16string& text);
  // A tip is shown, also while it fades out.
  bool IsTipShown() const { return m_ShownTip != nullptr; }
  // The balloon goes at once.
  void HideTip();
  // Fade in, hold and fade out.
  void Update(float dt);

  const std::map<std::string, TipRecord>& GetTips() const { return m_Tips; }
  const TipRecord* GetShownTip() const { return m_ShownTip; }
  float GetFadeTimer() const { return m_FadeTimer; }
  float GetFadeTime() const { return m_FadeTime; }
  float GetCloseAnywhereTime() const { return m_CloseAnywhereTime; }
  // The corner a balloon of the record takes at that anchor (as the caller gave it).
  static std::int32_t ChooseCorner(const TipRecord& record, std::int32_t x, std::int32_t y);

protected:
  // The balloon's parts as the derived manager found them; then the styles, the sound, the
  // geometry and the tips file.
  void Load(const std::string& path);
  void ShowBalloon(TipRecord& record, std::int32_t x, std::int32_t y, bool withButtons, const std::u16string& text);
  void StartFadeOut();
  // What the balloon adds below the text: the buttons' room, or a margin.
  virtual std::int32_t ExtraHeight(bool withButtons) const = 0;
  // Places the manager's own parts below a text of height h.
  virtual void PlaceButtons(std::int32_t textTop, std::int32_t h, bool withButtons) {}
  // The fade-in of a shown tip may be cut short by the manager (true: nothing more to do).
  virtual bool CloseOnInput() { return false; }

  GUI::Widget* m_Window = nullptr;  // shown and hidden
  GUI::Widget* m_Balloon = nullptr; // placed, styled and faded
  GUI::Widget* m_Text = nullptr;
  std::array<GUI::Style*, 4> m_Styles{};
  aSound* m_Sound = nullptr; // owned by the sound manager
  std::int32_t m_X0 = 0;
  std::int32_t m_Y0 = 0;
  std::int32_t m_Width0 = 0;
  std::int32_t m_Height0 = 0;
  std::int32_t m_TextTop = 0;
  float m_FadeTime = 0.f;
  float m_CloseAnywhereTime = 0.f;
  std::map<std::string, TipRecord> m_Tips;
  TipRecord* m_ShownTip = nullptr;
  float m_FadeTimer = 0.f;
  // The widget events, dropped with the manager.
  CDialogBase m_Events;
};
