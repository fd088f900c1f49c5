#include "game/SpyGame/Dialogs/CDialogSaveRefused.h"

#include "game/SpyGame/Dialogs/CDialogPickItem.h"
#include "gui/StaticText.h"
#include "platform/Folders.h"
#include "gui/Widget.h"
#include "util/a_string.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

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

// A kept file's name or folder too long for the paper loses this many more letters of its
// middle at each try, down to the shortest that still shows its head and its end.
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

// The text with each "%s" in turn replaced by the next value; the values left over (a text
// that has fewer) go on lines of their own below it.
std::u16string FillIn(std::u16string text, std::initializer_list<std::u16string> values) {
  std::size_t from = 0;
  for (const std::u16string& value : values) {
    const std::size_t at = text.find(u"%s", from);
    if (at == std::u16string::npos) {
      text += u"\n" + value;
      from = text.size();
      continue;
    }
    text.replace(at, 2, value);
    from = at + value.size();
  }
  return text;
}

// The folder as the player finds it: under her home, written from "~".
std::u16string ShownFolder(const std::string& folder) {
  const std::optional<std::string> home = platform::specialFolder(platform::SpecialFolder::UserProfile);
  std::string shown = folder;
  if (home && !home->empty()) {
    const std::string homeFolder = home->back() == '/' ? home->substr(0, home->size() - 1) : *home;
    if (shown == homeFolder || shown.starts_with(homeFolder + "/"))
      shown = "~" + shown.substr(homeFolder.size());
  }
  return a_utf8ToWide(shown);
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

std::u16string CDialogSaveRefused::RoomText(std::uint64_t bytes) {
  // A disk gives a file whole blocks of 4 KB.
  const std::uint64_t kilobytes = std::max<std::uint64_t>(4, (bytes + 4095) / 4096 * 4);
  if (kilobytes < 1024)
    return a_utf8ToWide(std::to_string(kilobytes) + " KB");
  const std::uint64_t tenths = (kilobytes * 10 + 1023) / 1024; // of a megabyte, rounded up
  return a_utf8ToWide(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB");
}

std::u16string CDialogSaveRefused::ReasonText(const std::string& key, std::uint64_t bytesNeeded) {
  std::u16string text = GetLocalizedText(key, "");
  const std::size_t at = text.find(u"%s");
  if (at != std::u16string::npos)
    text.replace(at, 2, RoomText(bytesNeeded));
  return text;
}

void CDialogSaveRefused::ShowFailure(WriteError why, std::uint64_t saveBytes, bool retry) {
  CDialogPickItem::SetWindowText(m_Window, GetLocalizedText(kTextKey, "") + u"\n" + ReasonText(ReasonKey(why), saveBytes));
  ShowButtons(retry);
  Show();
}

std::u16string CDialogSaveRefused::KeptText(const std::string& key, const std::string& keptAs, GUI::Widget* paper) {
  const std::u16string format = GetLocalizedText(key, "");
  const std::size_t slash = keptAs.rfind('/');
  const std::u16string name = a_utf8ToWide(slash == std::string::npos ? keptAs : keptAs.substr(slash + 1));
  const std::u16string folder = ShownFolder(slash == std::string::npos ? std::string(".") : keptAs.substr(0, slash));
  // A name or folder longer than the paper holds (a profile's name in another script is
  // written as escapes) is shown without its middle, the name first: its head names the
  // player and its end the ".old" beside her file. The log names them whole.
  auto* text = dynamic_cast<GUI::StaticText*>(paper);
  std::size_t keepName = name.size();
  std::size_t keepFolder = folder.size();
  for (;;) {
    const std::u16string said = FillIn(format, {WithoutMiddle(name, keepName), WithoutMiddle(folder, keepFolder)});
    SetTextNow(text, said);
    if (!text || text->GetTextHeight() <= static_cast<float>(text->GetHeight()))
      return said;
    if (keepName > kShortestName)
      keepName -= std::min(keepName - kShortestName, kNameCutStep);
    else if (keepFolder > kShortestName)
      keepFolder -= std::min(keepFolder - kShortestName, kNameCutStep);
    else
      return said;
  }
}

void CDialogSaveRefused::ShowSetAside(const std::string& keptAs, bool notListed) {
  GUI::Widget* text = m_Window ? m_Window->FindChild("text", true) : nullptr;
  CDialogPickItem::SetWindowText(m_Window, KeptText(notListed ? kNotListedKey : kSetAsideKey, keptAs, text));
  ShowButtons(false);
  Show();
}

void CDialogSaveRefused::ShowNotSaved() {
  CDialogPickItem::SetWindowText(m_Window, GetLocalizedText(kNotSavedKey, ""));
  ShowButtons(false);
  Show();
}
