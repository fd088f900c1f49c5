/*
 * Keeps a pool of open question keys and shows a few of them at a time on clickable lines. AddAsk,
 * RemoveAsk and ClearAsks change the pool, but the lines take their texts and keys from it only in
 * Refresh, so a change shows after the next Refresh. Show and Hide switch the items without
 * choosing questions. Update turns mouse input into a chosen key, which waits in m_Chosen until
 * TakeChosenAsk collects it. Save and Load carry the keys, flags and cursor, while the item
 * pointers come from Init.
 */
#include "game/SpyGame/Rooms/Puzzles/CAsksDialog.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_types.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

constexpr const char* kAsksBackground = "#N_ASKS_DIALOG";
constexpr const char* kLineFormat = "#N_ASK%d";
constexpr const char* kSelectorFormat = "#N_ASK_SELECTOR%d";
constexpr const char* kClickSound = "menu_click";
// The least a saved line takes (its key's NUL and the flag), and a saved key (its NUL).
constexpr std::size_t kLineMinBytes = 5;
constexpr std::size_t kKeyMinBytes = 1;

} // namespace

CAsksDialog::CAsksDialog(CResManager* resources, CSpyItemManager& items, CRoomBase& room)
    : m_Resources(resources), m_Items(items), m_Room(room) {
  Init();
}

void CAsksDialog::Init() {
  m_TextSection = m_Room.GetClassName();
  m_Lines.clear();
  m_Background = m_Items.HasItem(kAsksBackground) ? m_Items.GetItem(kAsksBackground) : nullptr;
  if (m_Background) {
    for (int number = 1; m_Items.HasItem(a_format(kLineFormat, number)); ++number) {
      SAskLine line;
      line.askItem = m_Items.GetItem(a_format(kLineFormat, number));
      const std::string selector = a_format(kSelectorFormat, number);
      if (m_Items.HasItem(selector)) {
        line.selector = m_Items.GetItem(selector);
        line.selector->SetVisible(false);
      } else {
        // The line is kept with a null selector: Refresh can still give it a question to show, but
        // Update passes over it.
        a_log("CAsksDialog: selector item '%s' is not found.", selector.c_str());
      }
      m_Lines.push_back(line);
    }
    m_ClickSound = m_Room.GetSound(kClickSound);
  }
  // Runs with or without a background, so m_Visible ends up false even if Init is called again on
  // a shown menu.
  Hide();
}

void CAsksDialog::SetSelectorHidden(SAskLine& line, bool hidden) {
  if (line.selector)
    line.selector->SetVisible(!hidden);
  line.selectorHidden = hidden ? 1 : 0;
}

void CAsksDialog::Show() {
  if (m_Background)
    m_Background->SetVisible(true);
  for (SAskLine& line : m_Lines) {
    if (line.askItem)
      line.askItem->SetVisible(true);
    SetSelectorHidden(line, true);
  }
  m_Visible = true;
}

void CAsksDialog::Hide() {
  if (m_Background)
    m_Background->SetVisible(false);
  for (SAskLine& line : m_Lines) {
    if (line.askItem)
      line.askItem->SetVisible(false);
    SetSelectorHidden(line, true);
  }
  m_Visible = false;
}

void CAsksDialog::Update() {
  if (!m_Visible || m_Room.GetPickedItem())
    return;
  int mouseX = 0;
  int mouseY = 0;
  if (!GetMousePosition(mouseX, mouseY))
    return;
  for (SAskLine& line : m_Lines) {
    if (!line.askItem || !line.selector)
      continue;
    const aVector2 at = line.askItem->GetPosition();
    // A line placed past the 16-bit screen stays at its edge, out of the mouse's reach.
    const aRect area(a_truncTo<std::int16_t>(at.x), a_truncTo<std::int16_t>(at.y), line.askItem->GetWidth(),
                     line.askItem->GetHeight());
    // A line emptied by Refresh has no key, so it neither lights up nor takes a click, though its
    // item still covers the area.
    if (area.contains(mouseX, mouseY) && !line.askKey.empty()) {
      if (line.selectorHidden)
        SetSelectorHidden(line, false);
      // A later press before TakeChosenAsk replaces the earlier choice; nothing is queued.
      if (IsLeftButtonPressed()) {
        m_Chosen = line.askKey;
        if (m_ClickSound) {
          if (m_ClickSound->IsPlaying())
            m_ClickSound->Stop();
          m_ClickSound->Play(false, false);
        }
      }
    } else if (!line.selectorHidden) {
      // The flag spares a SetVisible call on each frame the mouse is elsewhere.
      SetSelectorHidden(line, true);
    }
  }
}

std::string CAsksDialog::TakeChosenAsk() {
  std::string chosen;
  // The swap empties m_Chosen, so one click is handed out once.
  chosen.swap(m_Chosen);
  return chosen;
}

void CAsksDialog::Refresh() {
  // With 5 open questions and 3 lines, the first refresh shows 0, 1, 2 and leaves the cursor at 3;
  // the next shows 3, 4, 0 and leaves it at 1. With 2 questions, the third line is blanked, so no
  // question appears twice.
  const std::size_t shown = std::min(m_Pending.size(), m_Lines.size());
  for (std::size_t at = 0; at < m_Lines.size(); ++at) {
    SAskLine& line = m_Lines[at];
    if (at >= shown) {
      if (line.askItem)
        line.askItem->SetText(std::u16string());
      line.askKey.clear();
      continue;
    }
    if (!line.askItem)
      continue;
    // The cursor rests one past the last key after a full round, and may lie further out after
    // RemoveAsk, so it is wrapped before it is used. The pool cannot be empty here, because at <
    // shown.
    if (m_Cursor >= m_Pending.size())
      m_Cursor = 0;
    line.askKey = m_Pending[m_Cursor];
    line.askItem->SetText(m_Resources ? m_Resources->GetText(line.askKey, m_TextSection) : std::u16string());
    ++m_Cursor;
  }
}

void CAsksDialog::AddAsk(const std::string& askKey) { m_Pending.push_back(askKey); }

void CAsksDialog::RemoveAsk(const std::string& askKey) {
  const auto found = std::find(m_Pending.begin(), m_Pending.end(), askKey);
  // An unknown key is ignored. The lines keep showing the removed question until the next Refresh.
  if (found != m_Pending.end())
    m_Pending.erase(found);
}

void CAsksDialog::ClearAsks() {
  m_Pending.clear();
  m_Cursor = 0;
}

void CAsksDialog::Save(SaveWriter& out) const {
  out.writeBool(m_Visible);
  out.writeString(m_Chosen);
  out.writeInt32(static_cast<std::int32_t>(m_Cursor));
  out.writeInt32(static_cast<std::int32_t>(m_Lines.size()));
  for (const SAskLine& line : m_Lines) {
    out.writeString(line.askKey);
    out.writeInt32(line.selectorHidden);
  }
  out.writeInt32(static_cast<std::int32_t>(m_Pending.size()));
  for (const std::string& key : m_Pending)
    out.writeString(key);
}

void CAsksDialog::Load(SaveReader& in, const std::function<bool(const std::string&)>& isKnown) {
  const bool visible = in.readBool();
  std::string chosen = in.readString();
  const std::int32_t cursor = in.readInt32();
  // Starting from a copy keeps the item and selector pointers, which are not in the record.
  std::vector<SAskLine> lines = m_Lines;
  const std::int32_t lineCount = in.readCount(kLineMinBytes);
  for (std::int32_t at = 0; at < lineCount && !in.failed(); ++at) {
    std::string key = in.readString();
    const std::int32_t hidden = in.readInt32();
    // The surplus line has already been read at this point, which keeps the reader in step for the
    // pending keys that follow.
    if (static_cast<std::size_t>(at) >= lines.size())
      continue;
    lines[static_cast<std::size_t>(at)].askKey = std::move(key);
    lines[static_cast<std::size_t>(at)].selectorHidden = hidden != 0 ? 1 : 0;
  }
  std::vector<std::string> pending;
  const std::int32_t pendingCount = in.readCount(kKeyMinBytes);
  for (std::int32_t at = 0; at < pendingCount && !in.failed(); ++at)
    pending.push_back(in.readString());
  // A cursor equal to the pool's size is accepted, since Refresh leaves it there after the last
  // key. An empty chosen key means no choice and needs no lookup.
  bool known = (chosen.empty() || isKnown(chosen)) && cursor >= 0 && static_cast<std::size_t>(cursor) <= pending.size();
  for (const SAskLine& line : lines)
    known = known && (line.askKey.empty() || isKnown(line.askKey));
  for (const std::string& key : pending)
    known = known && isKnown(key);
  // The members are assigned only below this check, so a refused record leaves the menu as it was.
  if (in.failed() || !known) {
    in.fail();
    return;
  }
  m_Visible = visible;
  m_Chosen = std::move(chosen);
  m_Cursor = static_cast<std::uint32_t>(cursor);
  m_Lines = std::move(lines);
  m_Pending = std::move(pending);
}
