#pragma once
// The first archive search terminal. room_ext.ini's [SETUP] "inv" names the investigation
// (2, 3 or 5) whose title, result, messages and follow-up the room shows; other numbers get
// the search, its failures and the completion alone. Solve is offered only once the events
// show "SOLVE_BTN"; "CONTINUE_BTN" completes the puzzle.
#include "game/SpyGame/Rooms/Puzzles/CSearchTerminal.h"

#include <cstdint>
#include <string>

class CSFRegisterComputer : public CSearchTerminal {
public:
  CSFRegisterComputer();
  ~CSFRegisterComputer() override = default;

  static std::string GetClassStaticName() { return "CSFRegisterComputer"; }
  static CRoomBase* Create() { return new CSFRegisterComputer(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
  // Box k gets keyword group k and the search runs; its result shows even when it fails.
  void Solve() override;
  // The animated index items play on a press; nothing at all once complete.
  void OnMouseClick(float dt) override;

  std::int32_t GetInvestigationNumber() const { return m_InvestigationNumber; }
  bool IsMessageShownFlag() const { return m_MessageShown; }
  bool IsIndexInPlayed() const { return m_IndexInPlayed; }

protected:
  // The investigation's number, and the items its screen needs.
  void SetUpScreen() override;
  void ResetScreen() override;
  // The first visit since Reset shows "#H_INDEX_IN" (not in investigation 5).
  void OnFirstEnter() override;
  // The solve signal, the investigation's follow-up steps.
  void UpdateScreen() override;
  void ShowSearchResult() override;
  // Investigation 3 hides the panel's Back; investigation 5 says the fax goes to Maren.
  void OnContinue() override;

private:
  void UpdateInvestigation2();
  void UpdateInvestigation5();
  // "TITLE_TEXT" gets the investigation's title once its input signal shows.
  void ShowTitleOn(const char* signal, const char* titleKey);
  void PlayItem(const char* name);
  // After the room record: the boxes' record, int32 investigation, bytes first enter, boxes
  // active, message shown, index played, many articles, solved, then the sound states of the
  // wrong, right and click sounds. A damaged record changes nothing.
  void SaveState(SaveWriter& out) override;
  void LoadState(SaveReader& in) override;

  std::int32_t m_InvestigationNumber = 0;
  bool m_MessageShown = false;
  bool m_IndexInPlayed = false;
};
