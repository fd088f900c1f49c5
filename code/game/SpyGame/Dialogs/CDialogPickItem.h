#pragma once
// The dialog of a picked-up item, window "PickItem": the investigation draws the item into
// the area "ItemArea"; "Continue" reports 3.
#include "game/CDialogBase.h"

#include <string>

class CDialogPickItem : public CDialogBase {
public:
  static constexpr std::int32_t kContinue = 3;

  void Create() override;
  // The window's "text" takes the text, laid out at once.
  void SetText(const std::u16string& text);
  // Where the item is drawn, in screen pixels; empty without the area.
  aRect GetWidgetRect() const;

  // The same for any dialog: the window's "text", looked up now, takes the text.
  static void SetWindowText(GUI::Widget* window, const std::u16string& text);

private:
  GUI::Widget* m_ItemArea = nullptr;
};
