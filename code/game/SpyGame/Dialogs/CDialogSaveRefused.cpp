#include "game/SpyGame/Dialogs/CDialogSaveRefused.h"

#include "game/SpyGame/Dialogs/CDialogPickItem.h"
#include "gui/Widget.h"
#include "util/a_string.h"

namespace {

using platform::WriteError;

// The reason's key in the main text table, by kind of failure.
constexpr struct {
  WriteError why;
  const char* key;
} kReasons[] = {
    {WriteError::DiskFull, "save_refused_disk_full"}, {WriteError::NotAllowed, "save_refused_not_allowed"},
    {WriteError::ReadOnly, "save_refused_read_only"}, {WriteError::NoFolder, "save_refused_no_folder"},
    {WriteError::TooLarge, "save_refused_too_large"},
};
// Every other failure, and one that is none (a caller's slip: still said as a failure).
constexpr const char* kOtherReason = "save_refused_other";

} // namespace

void CDialogSaveRefused::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("SaveRefused");
  // Looked up again when a failure is told; without it the reason goes unsaid, so it is named now.
  FindInWindow("text");
  m_Ok = BindButton("Ok", kOk);
  // Only the end of the game offers them: without them it offers Ok, as before.
  m_TryAgain = FindInWindow("TryAgain");
  m_GoOn = FindInWindow("GoOn");
  BindResult(m_TryAgain, GUI::Widget::EventClick, kTryAgain);
  BindResult(m_GoOn, GUI::Widget::EventClick, kGoOn);
  CDialogBase::Create();
}

const char* CDialogSaveRefused::ReasonKey(WriteError why) {
  for (const auto& reason : kReasons)
    if (reason.why == why)
      return reason.key;
  return kOtherReason;
}

void CDialogSaveRefused::ShowButtons(bool retry) {
  retry = retry && m_TryAgain && m_GoOn;
  if (m_Ok)
    m_Ok->SetVisible(!retry);
  if (m_TryAgain)
    m_TryAgain->SetVisible(retry);
  if (m_GoOn)
    m_GoOn->SetVisible(retry);
}

void CDialogSaveRefused::ShowFailure(WriteError why, bool retry) {
  CDialogPickItem::SetWindowText(m_Window, GetLocalizedText(kTextKey, "") + u"\n" + GetLocalizedText(ReasonKey(why), ""));
  ShowButtons(retry);
  Show();
}

void CDialogSaveRefused::ShowSetAside(const std::string& keptAs) {
  std::u16string text = GetLocalizedText(kSetAsideKey, "");
  const std::u16string name = a_utf8ToWide(keptAs);
  const std::size_t at = text.find(u"%s");
  if (at == std::u16string::npos)
    text += u"\n" + name;
  else
    text.replace(at, 2, name);
  CDialogPickItem::SetWindowText(m_Window, text);
  ShowButtons(false);
  Show();
}
