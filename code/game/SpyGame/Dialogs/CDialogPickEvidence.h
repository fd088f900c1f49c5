#pragma once
// The dialog of a found piece of evidence, window "PickEvidence": the item in "item_box" on
// the "panel" and its text in "text_window" below it. The panel and the window grow around
// their centre to fit a larger item and the text; the scripted sizes are the least ones.
// "Continue" reports 3.
#include "game/CDialogBase.h"

#include <array>
#include <string>

class CDialogPickEvidence : public CDialogBase {
public:
  static constexpr std::int32_t kContinue = 3;
  // The widgets whose scripted rectangles the layout starts from, in this order.
  enum Part : std::size_t {
    kWindow,
    kItemBox,
    kPanel,
    kOverStyle,
    kTextWindow,
    kTextWindowOverStyle,
    kText,
    kPartCount
  };

  CDialogPickEvidence() = default;
  // Gives every part its scripted rectangle back.
  ~CDialogPickEvidence() override;

  void Create() override;
  // Lays the dialog out for an item of that size (with the caller's margins) and the text;
  // without text the text window is hidden.
  void SetContent(unsigned boxWidth, unsigned boxHeight, const std::u16string& text);
  // The item box with the window's position added (not the panel's), where the item is drawn.
  aRect GetItemBoxPosition() const;

  GUI::Widget* GetPart(Part part) const { return m_Parts[part]; }
  const aRect& GetRecordedRect(Part part) const { return m_Recorded[part]; }

private:
  std::array<GUI::Widget*, kPartCount> m_Parts{};
  std::array<aRect, kPartCount> m_Recorded{};
};
