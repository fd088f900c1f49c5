#pragma once
// Tells the player what became of her saved game, window "SaveRefused". A save that could not
// be written: its "text" holds the main text table's "save_refused" and, on the line below, the
// text of the reason; "Ok" reports 3, or, where the game cannot be left as it stands (after the
// last case), "TryAgain" 4 and "GoOn" 5 in its place. The save before is kept whole, so the
// owner goes on as it was. A save set aside as unreadable: "save_set_aside" with the name of
// the file it is kept as, and "Ok".
#include "game/CDialogBase.h"
#include "platform/AtomicFile.h"

#include <string>

class CDialogSaveRefused : public CDialogBase {
public:
  static constexpr std::int32_t kOk = 3;
  static constexpr std::int32_t kTryAgain = 4;
  static constexpr std::int32_t kGoOn = 5;
  static constexpr const char* kTextKey = "save_refused";
  // Its "%s" stands for the kept file's name; a text without one has the name on a line below.
  static constexpr const char* kSetAsideKey = "save_set_aside";

  void Create() override;
  // The text of the failure and its reason set, the dialog shown. retry: Try again and Go on
  // stand in place of Ok (Ok alone where the window lacks either).
  void ShowFailure(platform::WriteError why, bool retry = false);
  // The text of a save kept beside under the file name set, the dialog shown with Ok. A name
  // too long for the paper shows its head and its end about "...".
  void ShowSetAside(const std::string& keptAs);
  // The main text table's key that tells the reason.
  static const char* ReasonKey(platform::WriteError why);

private:
  void ShowButtons(bool retry);

  GUI::Widget* m_Ok = nullptr;
  GUI::Widget* m_TryAgain = nullptr;
  GUI::Widget* m_GoOn = nullptr;
};
