#pragma once
// The second archive search terminal: the same boxes and rule as the first, every keyword a
// typed word equals marked in all its groups. A successful search shows "TEXT_RESULT" and a
// "HYPERLINK"; the link swaps the search screen for the "ARTICLE" and "CONTINUE_BTN", which
// completes the puzzle. Solve is offered from the start.
#include "game/SpyGame/Rooms/Puzzles/CSearchTerminal.h"

#include <cstdint>
#include <string>

class CSFRegisterComputer2 : public CSearchTerminal {
public:
  CSFRegisterComputer2();
  ~CSFRegisterComputer2() override = default;

  static std::string GetClassStaticName() { return "CSFRegisterComputer2"; }
  static CRoomBase* Create() { return new CSFRegisterComputer2(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
  // The first box gets the first keyword group (stays empty without one) and the search
  // runs; its result shows even when it fails.
  void Solve() override;
  // A fresh press on "HYPERLINK" opens the article; then the base as usual. Nothing at all
  // once complete.
  void OnMouseClick(float dt) override;

protected:
  // The items its screen needs.
  void SetUpScreen() override;
  // Solve is offered again.
  void ResetScreen() override;
  void ShowSearchResult() override;
  void OnContinue() override;

private:
  // After the room record: the boxes' record, bytes first enter, boxes active, many articles,
  // solved, then the sound states of the wrong, right and click sounds. A damaged record
  // changes nothing.
  void SaveState(SaveWriter& out) override;
  void LoadState(SaveReader& in) override;
};
