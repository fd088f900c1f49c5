/*
 * Shows one window for two messages: a failed write of the profile file, or an unreadable one set
 * aside. Both fill the same text widget, and m_Notice tells OnOk what to forget.
 */
#include "game/CDialogProfilesRefused.h"

#include "game/SpyGame/Dialogs/CDialogSaveRefused.h"
#include "gui/Widget.h"

#include <cstring>

void CDialogProfilesRefused::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow(kWindow);
  m_Text = FindInWindow("text");
  Subscribe(FindNeeded("Ok"), GUI::Widget::EventClick, &CDialogProfilesRefused::OnOk);
  CDialogBase::Create();
}

// A reason's key ends as the game save's key of the same reason does.
std::string CDialogProfilesRefused::ReasonKey(platform::WriteError why) {
  // Swaps the save key's prefix for this dialog's. Each save key must start with
  // CDialogSaveRefused::kTextKey; substr throws on a shorter one.
  const std::string saveKey = CDialogSaveRefused::ReasonKey(why);
  return kTextKey + saveKey.substr(std::strlen(CDialogSaveRefused::kTextKey));
}

void CDialogProfilesRefused::ShowSetAside(const SaveNotices::Notice& notice) {
  m_Notice = notice;
  SetTextNow(m_Text, CDialogSaveRefused::KeptText(kSetAsideKey, notice.keptAs, m_Text));
  Show();
}

void CDialogProfilesRefused::ShowFailure(platform::WriteError why, std::uint64_t fileBytes) {
  // Cleared so that Ok on a failure does not forget a notice shown earlier.
  m_Notice = SaveNotices::Notice();
  SetTextNow(m_Text, GetLocalizedText(kTextKey, "") + u"\n" + CDialogSaveRefused::ReasonText(ReasonKey(why), fileBytes));
  Show();
}

bool CDialogProfilesRefused::OnOk(const GUI::EventArgs&) {
  SaveNotices::Forget(m_Notice);
  m_Notice = SaveNotices::Notice();
  Hide();
  return true;
}
