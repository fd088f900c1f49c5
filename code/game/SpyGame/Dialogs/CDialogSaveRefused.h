#pragma once
// Tells the player that the game could not be saved, and why, window "SaveRefused": its "text"
// holds the main text table's "save_refused" and, on the line below, the text of the reason;
// "Ok" reports 3. The save before is kept whole, so the owner leaves play as it was.
#include "game/CDialogBase.h"
#include "platform/AtomicFile.h"

class CDialogSaveRefused : public CDialogBase {
public:
  static constexpr std::int32_t kOk = 3;
  static constexpr const char* kTextKey = "save_refused";

  void Create() override;
  // The text of the failure and its reason set, the dialog shown.
  void ShowFailure(platform::WriteError why);
  // The main text table's key that tells the reason.
  static const char* ReasonKey(platform::WriteError why);
};
