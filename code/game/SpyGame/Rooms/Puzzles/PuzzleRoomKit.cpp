/*
 * Gives puzzle rooms short calls into the dialogs, GUI, text table and item objects around them,
 * so that a room need not test for each missing piece. Most helpers look up their target at each
 * call and do nothing, or return an empty value, when a link in the chain is absent. LoadOrKeep
 * stands apart: it wraps a room's own save and load functions to undo a failed read.
 */
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/CTipManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/Objects/CSpyObjStrLine.h"
#include "game/SpyGame/Items/Objects/CSpyObjText.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "gui/Server.h"
#include "gui/Widget.h"

namespace {

// Where a room's hint balloon points, and how its text is laid out (1: the balloon's default).
constexpr std::int32_t kHintX = 160;
constexpr std::int32_t kHintY = 60;
constexpr std::int32_t kBalloonDefault = -1;
constexpr std::int32_t kHintFormatting = 1;

} // namespace

bool IsMessageShown(const CRoomBase& room) {
  const CSpyGameDialogs* dialogs = room.GetDialogs();
  return dialogs && dialogs->GetDialogMessage().IsShown();
}

namespace {
// The room's flag and the panel's button change together here, so both public calls keep them in
// step.
void SetSolveOffered(CRoomBase& room, bool offered) {
  room.GetPropertys()->Set(CRoomPropertys::kSolveAllowed, offered);
  ShowPanelWidget("SolveBtnPanel", offered);
}
} // namespace

void ShowPanelWidget(const std::string& name, bool shown) {
  const auto* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  if (GUI::Widget* root = gui ? gui->GetRoot() : nullptr)
    if (GUI::Widget* widget = root->FindChild(name, true))
      widget->SetVisible(shown);
}

void WithdrawSolve(CRoomBase& room) { SetSolveOffered(room, false); }

void OfferSolve(CRoomBase& room) { SetSolveOffered(room, true); }

void ShowRoomHint(CRoomBase& room, const std::u16string& text) {
  if (CSpyGameDialogs* dialogs = room.GetDialogs())
    dialogs->GetTipManager().ShowUserTip(text, kHintX, kHintY, kBalloonDefault, kBalloonDefault, kHintFormatting);
}

aFont* GetGuiFont(const std::string& name) {
  GUI::WidgetHost* host = GUI::WidgetHost::Get();
  return host ? host->GetFont(name) : nullptr;
}

std::u16string GetRoomText(const std::string& key, const std::string& section) {
  const CResManager* resources = CResManager::getSingleton();
  return resources ? resources->GetText(key, section) : std::u16string();
}

bool HasRoomText(const std::string& key, const std::string& section) {
  CResManager* resources = CResManager::getSingleton();
  // The table is asked directly for a pointer, which tells a missing text from a present one; an
  // empty text then counts as missing too.
  const std::u16string* text = resources ? resources->GetTextTable().findText(key, section) : nullptr;
  return text && !text->empty();
}

// The two text classes are tried in turn because each is cast to and coloured through its own
// type. An item without a main object fails both casts and is left alone.
void SetItemTextColor(const CSpyItem& item, std::uint32_t argb) {
  if (auto* text = dynamic_cast<CSpyObjText*>(item.GetMainObject()))
    text->SetTextColor(argb);
  else if (auto* line = dynamic_cast<CSpyObjStrLine*>(item.GetMainObject()))
    line->SetTextColor(argb);
}

std::uint32_t GetItemTextColor(const CSpyItem& item) {
  if (const auto* text = dynamic_cast<const CSpyObjText*>(item.GetMainObject()))
    return text->GetTextColor();
  if (const auto* line = dynamic_cast<const CSpyObjStrLine*>(item.GetMainObject()))
    return line->GetTextColor();
  return 0;
}

// The two functions must mirror each other, since load has to read back what save wrote. On
// failure load runs twice, so it must be repeatable and set again whatever the first run may have
// changed.
void LoadOrKeep(SaveReader& in, const std::function<void(SaveWriter&)>& save,
                const std::function<void(SaveReader&)>& load) {
  // The room's own state is far below this; the limit only bounds a runaway writer.
  constexpr std::size_t kBackupLimit = 64u << 20;
  std::vector<std::uint8_t> before;
  SaveWriter backup(before, kBackupLimit);
  // The backup has to be written before load runs, as load may change some fields before the
  // reader fails.
  save(backup);
  load(in);
  if (in.failed()) {
    // The second read uses its own reader over the backup bytes. The caller's reader stays failed,
    // so the caller can still see that the record was bad.
    SaveReader again(before.data(), before.data() + before.size());
    load(again);
  }
}
