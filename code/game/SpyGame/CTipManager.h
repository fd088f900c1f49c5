#pragma once
// The tip balloon "ToolTip": its balloon "balloon" with the text "text", a close button
// "close" and a check box "dont_show" that switches every tip off. Clicks on the balloon
// close it only once it has been up for FadeTime + CloseAnywhereTime; the close button
// closes it as soon as it fades in. Puzzle rooms show free texts in it as the user tip. The
// per-tip counters are saved under "<tip_manager>": an int32 count, then for every tip in
// name order its enabled byte, remaining appearances and investigations left (9 bytes).
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CTipManagerBase.h"
#include "util/a_singleton.h"

class CTipManager : public CTipManagerBase, public SaveLoadEntity, public aSingleton<CTipManager> {
public:
  static constexpr const char* kSaveKey = "<tip_manager>";
  static constexpr std::size_t kRecordBytes = 9;

  CTipManager();
  ~CTipManager() override;

  // Finds the balloon and its parts, then reads the tips file.
  void Init(const std::string& path);
  // The text in the user tip's balloon, without buttons and whatever the counters or the
  // option say; a width of -1 is the balloon's scripted one.
  void ShowUserTip(const std::u16string& text, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t quarter,
                   std::int32_t textFormatting);
  // Every tip may show TimesPerLevel times again; in a new game also in LevelsCount
  // investigations, and enabled.
  void ResetCounts(bool newGame);
  // Hides a shown tip; every tip used in this investigation has one investigation less.
  void EndInvestigation();

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;

protected:
  std::int32_t ExtraHeight(bool withButtons) const override;
  void PlaceButtons(std::int32_t textTop, std::int32_t h, bool withButtons) override;

private:
  bool OnClose(const GUI::EventArgs& args);
  bool OnDontShow(const GUI::EventArgs& args);
  // The box and its mark show whether tips are off.
  void ShowTipsOption();

  GUI::Widget* m_Close = nullptr;
  GUI::Widget* m_DontShow = nullptr;
  std::int32_t m_BoxTop = 0;
};
