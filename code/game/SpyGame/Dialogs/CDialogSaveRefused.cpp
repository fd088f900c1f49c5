#include "game/SpyGame/Dialogs/CDialogSaveRefused.h"

#include "game/SpyGame/Dialogs/CDialogPickItem.h"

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
  BindButton("Ok", kOk);
  CDialogBase::Create();
}

const char* CDialogSaveRefused::ReasonKey(WriteError why) {
  for (const auto& reason : kReasons)
    if (reason.why == why)
      return reason.key;
  return kOtherReason;
}

void CDialogSaveRefused::ShowFailure(WriteError why) {
  CDialogPickItem::SetWindowText(m_Window, GetLocalizedText(kTextKey, "") + u"\n" + GetLocalizedText(ReasonKey(why), ""));
  Show();
}
