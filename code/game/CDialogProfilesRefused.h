#pragma once
// Tells the player that the profile file (the roster of profiles and their settings) could not
// be written, and why: window "ProfilesRefused" of the main menu's GUI script, there in the
// menus and in play alike. Its "text" holds the main text table's "profiles_refused" and, on
// the line below, the reason's text (a full disk's says how much room the file needs); "Ok"
// hides it. No owner waits for the answer: the roster
// stays in memory and is written again at the next change and at exit.
#include "game/CDialogBase.h"
#include "game/SaveNotices.h"
#include "platform/AtomicFile.h"

#include <cstdint>
#include <string>

class CDialogProfilesRefused : public CDialogBase {
public:
  static constexpr const char* kWindow = "ProfilesRefused";
  static constexpr const char* kTextKey = "profiles_refused";
  static constexpr const char* kSetAsideKey = "profiles_set_aside";

  void Create() override;
  // The failure and its reason written in, the dialog in front of every other window; fileBytes:
  // the size of the profile file, which a full disk must make room for. Without its window the
  // log alone has told it.
  void ShowFailure(platform::WriteError why, std::uint64_t fileBytes);
  // The profile file kept beside (keptAs: its disk path) as it could not be read, in the text
  // "profiles_set_aside" (its "%s" the kept file's name, then its folder); read (its Ok), the
  // notice is forgotten. Before any other notice the dialog stands for.
  void ShowSetAside(const SaveNotices::Notice& notice);
  // The main text table's key that tells the reason.
  static std::string ReasonKey(platform::WriteError why);

private:
  bool OnOk(const GUI::EventArgs& args);

  // The notice shown, forgotten once read; none while a failure is told.
  SaveNotices::Notice m_Notice;

  GUI::Widget* m_Text = nullptr;
};
