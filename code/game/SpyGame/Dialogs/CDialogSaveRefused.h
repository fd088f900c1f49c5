#pragma once
// Tells the player what became of her saved game, window "SaveRefused", with "Ok" (3). A save
// that could not be written: its "text" holds the main text table's "save_refused" and, on the
// line below, the text of the reason (a full disk's says how much room the save needs); where
// the game cannot be left as it stands (after the last case), "TryAgain" 4 and "GoOn" 5 stand in
// place of Ok. The save before is kept whole, so the owner goes on as it was. A save set aside:
// "save_set_aside" (it could not be read) or "save_set_aside_unlisted" (its case is not one of
// the game's), with the name of the file it is kept as and its folder. A save of hers that the
// run before could not make: "save_not_made".
#include "game/CDialogBase.h"
#include "platform/AtomicFile.h"

#include <cstdint>
#include <string>

class CDialogSaveRefused : public CDialogBase {
public:
  static constexpr std::int32_t kOk = 3;
  static constexpr std::int32_t kTryAgain = 4;
  static constexpr std::int32_t kGoOn = 5;
  static constexpr const char* kTextKey = "save_refused";
  // Their first "%s" stands for the kept file's name, the second for its folder; a text without
  // them has the name and the folder on the lines below.
  static constexpr const char* kSetAsideKey = "save_set_aside";
  static constexpr const char* kNotListedKey = "save_set_aside_unlisted";
  static constexpr const char* kNotSavedKey = "save_not_made";

  void Create() override;
  // The text of the failure and its reason set, the dialog shown. saveBytes: the size of the
  // save, which a full disk must make room for. retry: Try again and Go on stand in place of
  // Ok (Ok alone where the window lacks either).
  void ShowFailure(platform::WriteError why, std::uint64_t saveBytes, bool retry = false);
  // The text of a save kept beside (keptAs: its disk path) set, the dialog shown with Ok. A
  // name or folder too long for the paper shows its head and its end about "...".
  void ShowSetAside(const std::string& keptAs, bool notListed);
  // The text of a save the run before could not make, the dialog shown with Ok.
  void ShowNotSaved();
  // The text of a file kept beside (keptAs: its disk path): the text table's key, its first
  // "%s" the file's name, its second the folder (from "~" under the home). A name or folder too
  // long for the paper (the static text the text is set in, to measure it) shows its head and
  // its end about "...".
  static std::u16string KeptText(const std::string& key, const std::string& keptAs, GUI::Widget* paper);
  // The main text table's key that tells the reason.
  static const char* ReasonKey(platform::WriteError why);
  // The reason's text from the main text table, its "%s" (the full disk's) the room needed.
  static std::u16string ReasonText(const std::string& key, std::uint64_t bytesNeeded);
  // The room a file of so many bytes takes on a disk, in words: "12 KB", "1.3 MB".
  static std::u16string RoomText(std::uint64_t bytes);

private:
  void ShowButtons(bool retry);

  GUI::Widget* m_Ok = nullptr;
  GUI::Widget* m_TryAgain = nullptr;
  GUI::Widget* m_GoOn = nullptr;
};
