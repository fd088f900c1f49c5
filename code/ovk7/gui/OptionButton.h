#pragma once
// A button that cycles through a list of option texts: the left button moves to the next
// option, the right button to the previous one. Its caption stands at the left, the
// current option right-aligned on the same line.
#include "gui/ButtonBase.h"

#include <string>
#include <vector>

namespace GUI {

class OptionButton : public ButtonBase {
public:
  static constexpr const char* EventOptionChanged = "OptionChanged";

  explicit OptionButton(const std::string& name);

  std::string GetClassName() const override { return "OptionButton"; }
  bool IsKindOf(const std::string& className) const override {
    return className == "OptionButton" || ButtonBase::IsKindOf(className);
  }
  // The caption on one line at the left extent, aligned vertically by the caption's
  // alignment; the current option right-aligned at the right extent on the same line.
  void Draw() override;
  // The widget's own handler first; then, with options, the left button moves to the next
  // (after the last the first) and the right button to the previous (before the first, or
  // from none, the last). A changed index calls OnOptionChanged.
  void OnClick(MouseEventArgs& args) override;
  virtual void OnOptionChanged(WidgetEventArgs& args);

  // The option texts are filled by code; no property sets them.
  void AddOption(const std::u16string& text) { m_options.push_back(text); }
  // Removes every option; the current index becomes -1 (none).
  void ClearOptions();
  // Selects an option by index without firing OptionChanged; an index outside the list
  // selects none (-1).
  void SetCurrentOption(int index);
  int GetCurrentOption() const { return m_current; }
  const std::vector<std::u16string>& GetOptions() const { return m_options; }

private:
  std::vector<std::u16string> m_options;
  int m_current = -1;
};

} // namespace GUI
