#include "game/SpyGame/Dialogs/CDialogSaveRefused.h"

#include "game/SpyGame/Dialogs/CDialogPickItem.h"
#include "gui/StaticText.h"
#include "gui/Widget.h"
#include "util/a_string.h"

#include <algorithm>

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

// A kept file's name too long for the paper loses this many more letters of its middle at each
// try, down to the shortest that still shows its head and its end.
constexpr std::size_t kNameCutStep = 4;
constexpr std::size_t kShortestName = 16;

// The name's head and end, `keep` letters in all, about "..."; the name itself when it is no
// longer.
std::u16string WithoutMiddle(const std::u16string& name, std::size_t keep) {
  if (name.size() <= keep)
    return name;
  const std::size_t tail = keep / 2;
  return name.substr(0, keep - tail) + u"..." + name.substr(name.size() - tail);
}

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
  const std::u16string format = GetLocalizedText(kSetAsideKey, "");
  const auto said = [&format](const std::u16string& name) {
    std::u16string text = format;
    const std::size_t at = text.find(u"%s");
    if (at == std::u16string::npos)
      text += u"\n" + name;
    else
      text.replace(at, 2, name);
    return text;
  };
  // A name longer than the paper holds (a profile's name in another script is written as
  // escapes) is shown without its middle: its head names the player and its end the ".old"
  // beside her save. The log names it whole.
  const std::u16string name = a_utf8ToWide(keptAs);
  auto* text = dynamic_cast<GUI::StaticText*>(m_Window ? m_Window->FindChild("text", true) : nullptr);
  for (std::size_t keep = name.size();; keep -= std::min(keep - kShortestName, kNameCutStep)) {
    CDialogPickItem::SetWindowText(m_Window, said(WithoutMiddle(name, keep)));
    if (!text || keep <= kShortestName || text->GetTextHeight() <= static_cast<float>(text->GetHeight()))
      break;
  }
  ShowButtons(false);
  Show();
}
